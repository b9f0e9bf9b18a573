#!/bin/bash
# Pictures of the module's windows with the demo data, taken under xvfb-run,
# into build/screenshots/ (not kept in git).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/build.sh"
out="$root/build/screenshots"
mkdir -p "$out"

demo="$root/build/screenshots-demo"
tool="$root/build/src/tools/dbtool/norvale-db"
export XDG_CONFIG_DIRS="$demo/etc"
rm -rf "$demo"
mkdir -p "$demo/etc"
"$tool" install --random-keys "$demo" "$demo" >/dev/null
"$tool" demo "$demo" >/dev/null
password="$(printf 'masterkey\n' | "$tool" scramble)"

# shoot <picture> <user> [<route>]: signs in and, when a route is given,
# opens it (NORVALE_ABRIR, route names in src/app/navegacion/Rutas.cpp)
# before the picture is taken. NORVALE_TECLAS and NORVALE_MAXIMIZAR, when
# set by the caller, act after that (src/app/GuionArranque.h); message boxes
# go to the console unless MENSAJES=ventana.
shoot() {
  local name="$1" user="$2" route="${3:-}" mensajes=consola
  [ "${MENSAJES:-}" = ventana ] && mensajes=
  NORVALE_MENSAJES="$mensajes" NORVALE_CAPTURA="$out/$name.png" NORVALE_ABRIR="$route" \
    xvfb-run -a -s "-screen 0 1366x768x24" "$root/build/src/app/compras" ENTRADA "$user" 001 "$password"
  echo "$out/$name.png"
}

shoot principal ADMIN
shoot principal-agencia COMPRAS1
for menu in menu_mantenimiento menu_informes menu_informes_articulo menu_informes_proveedor \
            menu_informes_documento tasa_cambio numeracion; do
  shoot "$menu" ADMIN "$menu"
done
# Several menu windows open at once, cascaded in the client area.
shoot menus-en-cascada ADMIN menu_mantenimiento,menu_informes,menu_informes_articulo,menu_informes_proveedor,menu_informes_documento
# The numbering window maximised, the calendar of a date field opened from
# the keyboard, and a refusal in its message box.
NORVALE_MAXIMIZAR=1 shoot numeracion-maximizada ADMIN numeracion
NORVALE_TECLAS="Shift+Tab,Shift+Tab,F4" shoot calendario ADMIN tasa_cambio
MENSAJES=ventana NORVALE_TECLAS="F2" shoot mensaje ADMIN tasa_cambio
# The two searches from the menu, browsing the demo's suppliers and articles.
for busqueda in busqueda_proveedores busqueda_articulos; do
  shoot "$busqueda" ADMIN "$busqueda"
done
# The print options dialog and the preview of a sample two-page job.
xvfb-run -a -s "-screen 0 1366x768x24" "$root/build/src/tools/printshots/norvale-print-shots" "$out"
echo "$out/opciones.png $out/opciones-sin-impresora.png $out/vista-previa.png"
# The purchase invoice window with three lines typed from the keyboard (code,
# Enter, the warehouse kept with Enter, quantity, Down) and with its line panel open (F5) on the last one.
# The demo company verifies invoices against orders and has none: the copy
# pictured here lets its invoices be typed without one.
printf "%s\n" "UPDATE CONFIGURACION SET CONF_VALOR = 'NO' WHERE CONF_MODULO = 'COMPRAS'" \
  "AND CONF_CATEGORIA = 'FACTURAS' AND CONF_PROPIEDAD = 'VERIFICAR CODIGOS DE LA ORDEN';" "COMMIT;" |
  isql-fb -q -u SYSDBA "$demo/datos/001/norvale.fdb"
factura="4,5,6,Return,Return,9,0,0,4,5,6,7,8,9,Return,Return,Return,Return,Return,Return,Return"
factura="$factura,A,R,R,5,0,0,Return,Return,2,5,Down,G,A,S,1,5,0,0,Return,Return,1,2,Down,J,A,R,1,2,0,Return,Return,4,Down"
NORVALE_TECLAS="$factura" shoot factura ADMIN factura
NORVALE_TECLAS="$factura,Up,F5" shoot factura-panel ADMIN factura
# The chart of accounts, the purchase interfaces and one of them being edited.
shoot cuentas ADMIN cuentas
shoot interfaces ADMIN interfaz_contable
NORVALE_TECLAS="F4" shoot interfaz-edicion ADMIN interfaz_contable
# The review window on a voucher prepared as the posting of a purchase leaves
# it (the window opened without a document reads the one filed under 0).
printf "%s\n" \
  "INSERT INTO CONTABILIZACION (CNTB_ID, CNTB_TIPOREF, CNTB_IDREF, CNTB_PREFREF, CNTB_NUMREF, CNTB_FECHA, CNTB_TIPOCOMP," \
  " CNTB_PREFCNT, CNTB_NUMERO, CNTB_REF, CNTB_CONCEPTO) VALUES (9000, '0', 0, '0000', '000012', '20260115', 'CC', '0000'," \
  " '000001', 'FC 0000-000012', 'COMPRA DISTRIBUIDORA ANDINA');" \
  "INSERT INTO CONTABILIZACION_DET (CNTB_ID, CNDE_ITEM, CNDE_CUENTA, CNDE_TERC, CNDE_PROY, CNDE_CENTRO, CNDE_CONC," \
  " CNDE_REF, CNDE_BASE, CNDE_PORC, CNDE_DEBITOS, CNDE_CREDITOS) VALUES" \
  " (9000, 1, '14350101', NULL, NULL, NULL, 'INVENTARIO ARROZ X 500G', 'FC12', NULL, NULL, 1250000, 0);" \
  "INSERT INTO CONTABILIZACION_DET (CNTB_ID, CNDE_ITEM, CNDE_CUENTA, CNDE_TERC, CNDE_PROY, CNDE_CENTRO, CNDE_CONC," \
  " CNDE_REF, CNDE_BASE, CNDE_PORC, CNDE_DEBITOS, CNDE_CREDITOS) VALUES" \
  " (9000, 2, '240810', '900456789', NULL, NULL, 'IVA DESCONTABLE', 'FC12', NULL, NULL, 237500, 0);" \
  "INSERT INTO CONTABILIZACION_DET (CNTB_ID, CNDE_ITEM, CNDE_CUENTA, CNDE_TERC, CNDE_PROY, CNDE_CENTRO, CNDE_CONC," \
  " CNDE_REF, CNDE_BASE, CNDE_PORC, CNDE_DEBITOS, CNDE_CREDITOS) VALUES" \
  " (9000, 3, '236540', '900456789', NULL, NULL, 'RETENCION EN LA FUENTE', 'FC12', 1250000, 2.5, 0, 31250);" \
  "INSERT INTO CONTABILIZACION_DET (CNTB_ID, CNDE_ITEM, CNDE_CUENTA, CNDE_TERC, CNDE_PROY, CNDE_CENTRO, CNDE_CONC," \
  " CNDE_REF, CNDE_BASE, CNDE_PORC, CNDE_DEBITOS, CNDE_CREDITOS) VALUES" \
  " (9000, 4, '220505', '900456789', NULL, NULL, 'CUENTA POR PAGAR', 'FC12', NULL, NULL, 0, 1456250);" \
  "COMMIT;" | isql-fb -q -u SYSDBA "$demo/datos/001/norvale.fdb"
shoot contabilizacion ADMIN revisar_contabilizacion
