#!/bin/bash
# make demo: installs what is missing, builds, and creates the embedded demo
# installation under demo/ (install folder, settings, shared database and
# company 001), replacing an earlier one.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/build.sh"

demo="$root/demo"
tool="$root/build/src/tools/dbtool/norvale-db"
# The installation's settings live in the demo folder, not in /etc.
export XDG_CONFIG_DIRS="$demo/etc"

rm -rf "$demo/datos"
mkdir -p "$demo/etc"
"$tool" install "$demo" "$demo"
"$tool" demo "$demo"

echo
echo "Instalación de demostración en $demo (compañía 001, usuario ADMIN)."
if [ -x "$root/build/src/app/compras" ]; then
  password="$(printf 'masterkey\n' | "$tool" scramble)"
  exec "$root/build/src/app/compras" ENTRADA ADMIN 001 "$password"
else
  echo "La ventana del módulo llega con el ingreso al sistema; por ahora la demostración deja listas las bases de datos."
fi
