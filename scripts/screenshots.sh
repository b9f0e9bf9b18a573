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
# The cash payment voucher of that invoice (F4) with two payment lines: the
# first lowered to 500 and the remainder proposed on the second.
NORVALE_TECLAS="$factura,F4,Tab,Tab,Tab,Tab,Right,Right,Right,Right,Right,5,0,0,Down" shoot egreso ADMIN factura
