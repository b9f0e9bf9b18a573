#!/bin/bash
# make demo: installs what is missing, builds, creates (or upgrades) the
# embedded demo installation under demo/ (install folder, settings, shared
# database and company 001), stores its first purchases through the
# invoice's save (once: an existing demo keeps its own), and opens the module
# signed in as ADMIN.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/build.sh"

demo="$root/demo"
tool="$root/build/src/tools/dbtool/norvale-db"
# The installation's settings live in the demo folder, not in /etc.
export XDG_CONFIG_DIRS="$demo/etc"
mkdir -p "$demo/etc"

"$tool" install --random-keys "$demo" "$demo" >/dev/null
if [ -f "$demo/datos/001/norvale.fdb" ]; then
  "$tool" upgrade "$demo" 001
else
  "$tool" demo "$demo"
fi
"$root/build/src/purchasing/invoice/norvale-demo-compras" "$demo/datos/001/norvale.fdb"

echo "Instalación de demostración en $demo (compañía 001, usuario ADMIN)."
password="$(printf 'masterkey\n' | "$tool" scramble)"
exec "$root/build/src/app/compras" ENTRADA ADMIN 001 "$password"
