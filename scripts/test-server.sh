# Sourced by the test scripts: a Firebird server of our own for the tests
# labelled "server". It runs from a private root made for the run (its own
# firebird.conf, security database, lock folder and log) on 127.0.0.1 and a
# free port, so it neither needs nor disturbs the machine's Firebird service
# (which may hold 3050) and never writes the system's security database.
# start_test_server exports NORVALE_TEST_SERVER=127.0.0.1/<port> (and
# NORVALE_TEST_SERVER_PORT), the test user, its password, the folder for
# databases and SYSDBA's password; stop_test_server removes the whole root.

FB_SERVER_BIN=/usr/sbin/firebird
FB_SERVER_PID=""
FB_SERVER_ROOT=""

fb_system_root() {
  local c
  for c in "${NORVALE_FIREBIRD_SYSTEM_ROOT:-}" /usr/lib/x86_64-linux-gnu/firebird/3.0 \
           /usr/lib/aarch64-linux-gnu/firebird/3.0 /usr/lib/firebird/3.0; do
    if [ -n "$c" ] && [ -d "$c/plugins" ] && [ -f "$c/firebird.msg" ]; then
      echo "$c"
      return 0
    fi
  done
  return 1
}

# The package's own script for a new security database (what its install
# step runs); the installed database as a fallback when readable.
FB_SECURITY_SQL=/usr/share/firebird/3.0/security.sql
FB_SYSTEM_SECURITY_DB=/var/lib/firebird/3.0/system/security3.fdb

# Runs isql-fb with the embedded engine of our root.
fb_embedded_isql() {
  FIREBIRD="$FB_SERVER_ROOT" FIREBIRD_LOCK="$FB_SERVER_ROOT/lock" FIREBIRD_TMP="$FB_SERVER_ROOT/tmp" \
    isql-fb -q -user SYSDBA "$@" >>"$FB_SERVER_ROOT/isql.log" 2>&1
}

make_security_db() {
  local db="$FB_SERVER_ROOT/security3.fdb"
  if [ -f "$FB_SECURITY_SQL" ]; then
    echo "create database '$db';" | fb_embedded_isql || return 1
    fb_embedded_isql -i "$FB_SECURITY_SQL" "$db" || return 1
  elif [ -r "$FB_SYSTEM_SECURITY_DB" ]; then
    cp "$FB_SYSTEM_SECURITY_DB" "$db" || return 1
  else
    echo "No se encontró $FB_SECURITY_SQL ni se puede leer $FB_SYSTEM_SECURITY_DB." >>"$FB_SERVER_ROOT/isql.log"
    return 1
  fi
  chmod 600 "$db"
  # The password travels on standard input, never on a command line.
  fb_embedded_isql "$db" <<SQL
set bail on;
create or alter user SYSDBA password '$NORVALE_TEST_SERVER_ADMIN_PASSWORD' using plugin Srp;
create or alter user $NORVALE_TEST_SERVER_USER password '$NORVALE_TEST_SERVER_PASSWORD' using plugin Srp;
grant create database to user $NORVALE_TEST_SERVER_USER;
commit;
SQL
}

port_open() {
  (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null
}

# A port nobody listens on, outside the usual ephemeral range.
free_port() {
  local p
  for _ in $(seq 1 50); do
    p=$((20000 + RANDOM % 12000))
    if ! port_open "$p"; then
      echo "$p"
      return 0
    fi
  done
  return 1
}

write_server_root() {
  local root="$1" port="$2" system="$3"
  cat >"$root/firebird.conf" <<CONF
# Private test server: loopback only, a port chosen for this run.
RemoteBindAddress = 127.0.0.1
RemoteServicePort = $port
SecurityDatabase = $root/security3.fdb
ServerMode = Super
UdfAccess = None
CONF
  cat >"$root/databases.conf" <<CONF
security.db = $root/security3.fdb
{
	RemoteAccess = false
}
CONF
  local name
  for name in plugins intl lib firebird.msg plugins.conf; do
    if [ -e "$system/$name" ]; then
      ln -sfn "$system/$name" "$root/$name"
    fi
  done
}

start_test_server() {
  local system
  if ! system="$(fb_system_root)"; then
    echo "No se encontró la instalación de Firebird 3 (carpeta plugins y firebird.msg)." >&2
    return 1
  fi
  FB_SERVER_ROOT="$(mktemp -d "${TMPDIR:-/tmp}/norvale-server-XXXXXX")"
  mkdir -p "$FB_SERVER_ROOT/lock" "$FB_SERVER_ROOT/tmp" "$FB_SERVER_ROOT/datos"
  chmod 777 "$FB_SERVER_ROOT/datos"

  export NORVALE_TEST_SERVER_USER=NVPRUEBA
  NORVALE_TEST_SERVER_PASSWORD="$(head -c 12 /dev/urandom | od -An -tx1 | tr -d ' \n')"
  export NORVALE_TEST_SERVER_PASSWORD
  # The server's own administrator, for the tests that add users as a
  # company's installer does.
  NORVALE_TEST_SERVER_ADMIN_PASSWORD="$(head -c 12 /dev/urandom | od -An -tx1 | tr -d ' \n')"
  export NORVALE_TEST_SERVER_ADMIN_PASSWORD
  export NORVALE_TEST_SERVER_FOLDER="$FB_SERVER_ROOT/datos"

  local attempt port
  for attempt in 1 2 3 4 5; do
    if ! port="$(free_port)"; then
      echo "No se encontró un puerto libre para el servidor de pruebas." >&2
      return 1
    fi
    write_server_root "$FB_SERVER_ROOT" "$port" "$system"

    # The user goes into our security database with the embedded engine,
    # before any server holds it.
    if [ "$attempt" -eq 1 ] && ! make_security_db; then
      echo "No se pudo preparar la base de seguridad del servidor de pruebas:" >&2
      cat "$FB_SERVER_ROOT/isql.log" >&2 || true
      return 1
    fi

    FIREBIRD="$FB_SERVER_ROOT" FIREBIRD_LOCK="$FB_SERVER_ROOT/lock" FIREBIRD_TMP="$FB_SERVER_ROOT/tmp" \
      "$FB_SERVER_BIN" >"$FB_SERVER_ROOT/server.log" 2>&1 &
    FB_SERVER_PID=$!
    for _ in $(seq 1 60); do
      if ! kill -0 "$FB_SERVER_PID" 2>/dev/null; then
        break
      fi
      if port_open "$port"; then
        export NORVALE_TEST_SERVER_PORT="$port"
        export NORVALE_TEST_SERVER="127.0.0.1/$port"
        echo "Servidor Firebird de pruebas en $NORVALE_TEST_SERVER (proceso $FB_SERVER_PID, raíz $FB_SERVER_ROOT)"
        return 0
      fi
      sleep 0.5
    done
    # Died (another program may have taken the port meanwhile) or never
    # opened it: stop it and try another port.
    stop_server_process
  done
  echo "El servidor Firebird de pruebas no arrancó:" >&2
  cat "$FB_SERVER_ROOT/server.log" >&2 || true
  return 1
}

stop_server_process() {
  if [ -n "$FB_SERVER_PID" ] && kill -0 "$FB_SERVER_PID" 2>/dev/null; then
    kill "$FB_SERVER_PID" 2>/dev/null || true
    for _ in $(seq 1 20); do
      kill -0 "$FB_SERVER_PID" 2>/dev/null || break
      sleep 0.5
    done
    kill -9 "$FB_SERVER_PID" 2>/dev/null || true
  fi
  if [ -n "$FB_SERVER_PID" ]; then
    wait "$FB_SERVER_PID" 2>/dev/null || true
  fi
  FB_SERVER_PID=""
}

stop_test_server() {
  stop_server_process
  if [ -n "$FB_SERVER_ROOT" ]; then
    rm -rf "$FB_SERVER_ROOT"
    FB_SERVER_ROOT=""
  fi
}
