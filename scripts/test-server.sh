# Sourced by the test scripts: a Firebird server on 127.0.0.1:3050 for the
# tests labelled "server", started and stopped by us (the Debian package does
# not start its service in a container).

FB_SERVER_BIN=/usr/sbin/firebird
FB_SECURITY_DB=/var/lib/firebird/3.0/system/security3.fdb
FB_SERVER_PID=""
FB_SERVER_FOLDER=""

port_open() {
  (exec 3<>/dev/tcp/127.0.0.1/3050) 2>/dev/null
}

start_test_server() {
  if port_open; then
    echo "El puerto 3050 ya está en uso: detenga el servidor Firebird que lo ocupa antes de las pruebas." >&2
    return 1
  fi
  export NORVALE_TEST_SERVER=127.0.0.1
  export NORVALE_TEST_SERVER_USER=NVPRUEBA
  NORVALE_TEST_SERVER_PASSWORD="$(head -c 12 /dev/urandom | od -An -tx1 | tr -d ' \n')"
  export NORVALE_TEST_SERVER_PASSWORD
  FB_SERVER_FOLDER="$(mktemp -d /tmp/norvale-server-XXXXXX)"
  chmod 777 "$FB_SERVER_FOLDER"
  export NORVALE_TEST_SERVER_FOLDER="$FB_SERVER_FOLDER"

  # The user goes into the security database while no server holds it.
  # The password travels on standard input, never on a command line.
  env -u FIREBIRD isql-fb -q -user SYSDBA "$FB_SECURITY_DB" >/dev/null <<SQL
create or alter user $NORVALE_TEST_SERVER_USER password '$NORVALE_TEST_SERVER_PASSWORD' using plugin Srp;
grant create database to user $NORVALE_TEST_SERVER_USER;
commit;
SQL

  env -u FIREBIRD "$FB_SERVER_BIN" >"$FB_SERVER_FOLDER/server.log" 2>&1 &
  FB_SERVER_PID=$!
  for _ in $(seq 1 60); do
    if port_open; then
      echo "Servidor Firebird de pruebas en 127.0.0.1:3050 (proceso $FB_SERVER_PID)"
      return 0
    fi
    if ! kill -0 "$FB_SERVER_PID" 2>/dev/null; then
      break
    fi
    sleep 0.5
  done
  echo "El servidor Firebird de pruebas no arrancó:" >&2
  cat "$FB_SERVER_FOLDER/server.log" >&2 || true
  return 1
}

stop_test_server() {
  if [ -n "$FB_SERVER_PID" ] && kill -0 "$FB_SERVER_PID" 2>/dev/null; then
    kill "$FB_SERVER_PID" 2>/dev/null || true
    for _ in $(seq 1 20); do
      kill -0 "$FB_SERVER_PID" 2>/dev/null || break
      sleep 0.5
    done
    kill -9 "$FB_SERVER_PID" 2>/dev/null || true
    wait "$FB_SERVER_PID" 2>/dev/null || true
  fi
  FB_SERVER_PID=""
  if [ -n "$FB_SERVER_FOLDER" ]; then
    rm -rf "$FB_SERVER_FOLDER"
    FB_SERVER_FOLDER=""
  fi
}
