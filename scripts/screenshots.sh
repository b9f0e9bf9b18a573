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
# The new-supplier window with a NIT typed (its check digit computed), and
# with its accounting panel (F11).
NORVALE_TECLAS="9,0,0,1,2,3,4,5,6,Return" shoot nuevo_proveedor ADMIN nuevo_proveedor
NORVALE_TECLAS="9,0,0,1,2,3,4,5,6,Return,F11" shoot nuevo_proveedor-contabilidad ADMIN nuevo_proveedor
shoot grupos_acreedores ADMIN grupos_acreedores
# The general third-party search and its new-third-party window.
shoot terceros ADMIN terceros
NORVALE_TECLAS="8,1,1,0,2,2,0,3,3,Return" shoot nuevo_tercero ADMIN nuevo_tercero
# The print options dialog and the preview of a sample two-page job.
xvfb-run -a -s "-screen 0 1366x768x24" "$root/build/src/tools/printshots/norvale-print-shots" "$out"
echo "$out/opciones.png $out/opciones-sin-impresora.png $out/vista-previa.png"
# The purchase invoice window with five lines typed from the keyboard (code,
# Enter, the warehouse kept with Enter, quantity, Enter, a unit typed over
# the proposed one on two lines, Enter past the lot cells of the lot-managed
# syrup, the cost, Down), with its line panel open (F5) on the last one, and
# the question about what an interrupted save left.
# The demo company verifies invoices against orders and has none: the copy
# pictured here lets its invoices be typed without one.
printf "%s\n" "UPDATE CONFIGURACION SET CONF_VALOR = 'NO' WHERE CONF_MODULO = 'COMPRAS'" \
  "AND CONF_CATEGORIA = 'FACTURAS' AND CONF_PROPIEDAD = 'VERIFICAR CODIGOS DE LA ORDEN';" "COMMIT;" |
  isql-fb -q -u SYSDBA "$demo/datos/001/norvale.fdb"
letras() { local c; for c in $(echo "$1" | grep -o .); do printf ',%s' "$c"; done; }
# linea <code> <quantity> <unit typed over, or ''> <Returns past the lot cells> <cost>
linea() {
  printf '%s,Return,Return%s,Return%s,Return' "$(letras "$1")" "$(letras "$2")" "$(letras "$3")"
  local i; for ((i = 0; i < $4; i++)); do printf ',Return'; done
  printf '%s,Down' "$(letras "$5")"
}
factura="4,5,6,Return,Return,9,0,0,4,5,6,7,8,9,Return,Return,Return,Return,Return,Return,Return"
factura="$factura$(linea ARR500 25 '' 0 1800)$(linea GAS1500 2 CAJA 0 24000)$(linea JAR120 12 '' 2 6500)"
factura="$factura$(linea ARR500 2 PACA 0 43000)$(linea FLETE 1 '' 0 35000)"
NORVALE_TECLAS="$factura" shoot factura ADMIN factura
NORVALE_TECLAS="$factura,Up,F5" shoot factura-panel ADMIN factura
# The print formats: the list, its copy panel, the modification window of
# the demo's first format (the invoice's), with its data items' filter row,
# the move window beside it, and a new format.
shoot formatos ADMIN formatos_impresion
NORVALE_TECLAS="F8" shoot formatos-copia ADMIN formatos_impresion
NORVALE_TECLAS="F4" shoot formato-modificar ADMIN formatos_impresion
NORVALE_MAXIMIZAR=1 NORVALE_TECLAS="F4" shoot formato-modificar-maximizada ADMIN formatos_impresion
NORVALE_TECLAS="F4,F5" shoot formato-mover ADMIN formatos_impresion
# The picture of the logo item (the first drawing item), from the keyboard.
NORVALE_TECLAS="F4,Ctrl+G" shoot formato-grafico ADMIN formatos_impresion
shoot formato-nuevo ADMIN nuevo_formato
# Two print windows as the documents open them (no document pending here).
shoot imprimir_factura ADMIN imprimir_factura
shoot imprimir_orden ADMIN imprimir_orden
# The article labels, from the article search with F11 on its first article.
NORVALE_TECLAS="F11" shoot imprimir_articulo ADMIN busqueda_articulos
# A purchase invoice printed on a letter-size format through the print engine.
NORVALE_MUESTRAS="$out" QT_QPA_PLATFORM=offscreen "$root/build/src/printing/engine/printing_engine_test" --gtest_filter='FacturaImpresa.*' >/dev/null
echo "$out/factura-impresa.png"
# The chart of accounts, the purchase interfaces and one of them being edited.
shoot cuentas ADMIN cuentas
shoot centros ADMIN centros
shoot conceptos ADMIN conceptos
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
# The article windows: a new article, the demo's rice in the edit window
# (typed into its code box) and, opened from it, its additional data, units,
# barcodes, prices, accounts and composition; the VAT rates and the plain list.
shoot nuevo_articulo ADMIN nuevo_articulo
arroz="A,R,R,5,0,0,Return"
NORVALE_TECLAS="$arroz" shoot editar_articulo ADMIN editar_articulo
for ventana in F3:datos_adicionales_articulo F6:unidades_articulo F7:barras_articulo F9:precios_articulo \
               F11:contabilizacion_articulo F12:composicion_articulo; do
  NORVALE_TECLAS="$arroz,${ventana%%:*}" shoot "${ventana#*:}" ADMIN editar_articulo
done
for ventana in tarifas_iva lista_articulos; do
  shoot "$ventana" ADMIN "$ventana"
done
# The cash payment voucher of that invoice (F4) with two payment lines: the
# first lowered to 500 and the remainder proposed on the second.
NORVALE_TECLAS="$factura,F4,Tab,Tab,Tab,Tab,Right,Right,Right,Right,Right,5,0,0,Down" shoot egreso ADMIN factura
# An electronic invoice imported into the invoice window, and the list of
# its lines without article, left by the import's tests.
NORVALE_MUESTRAS="$out" QT_QPA_PLATFORM=offscreen "$root/build/src/purchasing/einvoice/importacion_factura_electronica_test" \
  --gtest_filter='ImportacionFacturaElectronica.DelArchivoALaVentanaLlena:ImportacionFacturaElectronica.LineaSinArticulo*' >/dev/null
echo "$out/factura-importada.png"
echo "$out/lineas-sin-articulo.png"
# Keep the leftover invoice last: every invoice window opened after it asks about it.
# What an interrupted save leaves: an invoice with identifier 0 and its
# lines; opening the window asks whether to delete or recover it.
printf "%s\n" "INSERT INTO FACTURAS_COMPRA (FACO_ID, TIDO_COD, BODE_COD, TERC_NIT, PREF_PRE, FACO_NUMERO," \
  "FACO_FECHA, FACO_VENCE, FACO_IMPTOS) VALUES (0, 21, '01', '900456789', '0000', '000001', CURRENT_DATE," \
  "CURRENT_DATE, 'N');" \
  "INSERT INTO FACTURAS_COMPRAS_DETALLE (FACO_ID, FCDE_ITEM, ARTI_COD, BODE_COD, FCDE_CANT, FCDE_CODBAR," \
  "FCDE_UNIDAD, FCDE_FACTOR, FCDE_PRUNIT) VALUES (0, 1, 'ARR500', '01', 25, 'ARR500', 'UND', 1, 1800);" "COMMIT;" |
  isql-fb -q -u SYSDBA "$demo/datos/001/norvale.fdb"
# Opened from its button (Alt+F) so that the picture is taken while the
# question waits.
MENSAJES=ventana NORVALE_TECLAS="Alt+F" shoot factura-pendiente ADMIN
