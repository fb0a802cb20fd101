#!/usr/bin/env bash
# A throw-away PostgreSQL server for the tests, on a free loopback port.
#   pg-test-server.sh start DIR   -> initdb into DIR, start, print shell exports
#   pg-test-server.sh restart DIR -> start a stopped server again on its port
#   pg-test-server.sh stop DIR
# Runs the server as an unprivileged user when started as root. Clients connect as
# the role "qxtest" with a password kept in DIR/pgpass (libpq's PGPASSFILE), never
# on a command line.
set -euo pipefail
cmd="${1:?start|restart|stop}"
dir="${2:?data folder}"
bindir="$(ls -d /usr/lib/postgresql/*/bin | sort -V | tail -n 1)"
runas=()
if [ "$(id -u)" -eq 0 ]; then
    runas=(runuser -u postgres --)
fi

case "$cmd" in
start)
    mkdir -p "$dir"
    [ "$(id -u)" -eq 0 ] && chown postgres: "$dir"
    password="$(head -c 18 /dev/urandom | base64 | tr -d '/+=')"
    pwfile="$dir/pw.tmp"
    printf '%s\n' "$password" >"$pwfile"
    [ "$(id -u)" -eq 0 ] && chown postgres: "$pwfile"
    "${runas[@]}" "$bindir/initdb" -D "$dir/data" -U qxtest --pwfile="$pwfile" -A scram-sha-256 \
        --no-sync -E UTF8 --locale=C >"$dir/initdb.log" 2>&1
    rm -f "$pwfile"
    cat >>"$dir/data/postgresql.conf" <<CONF
listen_addresses = '127.0.0.1'
unix_socket_directories = '$dir'
cluster_name = 'qxtest'
fsync = off
synchronous_commit = off
full_page_writes = off
CONF
    # Tests start servers of their own in parallel: two may pick the same free port,
    # so a start that fails moves on to another port.
    port=""
    first=$((55432 + RANDOM % 400))
    for p in $(seq "$first" $((first + 99))); do
        (exec 3<>"/dev/tcp/127.0.0.1/$p") 2>/dev/null && continue
        if "${runas[@]}" "$bindir/pg_ctl" -D "$dir/data" -l "$dir/server.log" -o "-p $p" -w -t 60 \
            start >/dev/null 2>&1; then
            port=$p
            break
        fi
    done
    [ -n "$port" ] || { echo "could not start PostgreSQL, see $dir/server.log" >&2; exit 1; }
    printf '127.0.0.1:%s:*:qxtest:%s\n' "$port" "$password" >"$dir/pgpass"
    chmod 600 "$dir/pgpass"
    echo "export PGPASSFILE='$dir/pgpass' PGUSER=qxtest QX_TEST_PG='qxtest@127.0.0.1:$port' QX_TEST_PG_DIR='$dir' QX_TEST_PG_PORT=$port"
    ;;
restart)
    # Starts a server stopped by "stop" again, on the port it had.
    port="$(cut -d: -f2 "$dir/pgpass")"
    "${runas[@]}" "$bindir/pg_ctl" -D "$dir/data" -l "$dir/server.log" -o "-p $port" -w -t 60 \
        start >/dev/null
    ;;
stop)
    if [ -d "$dir/data" ]; then
        "${runas[@]}" "$bindir/pg_ctl" -D "$dir/data" -m fast -w stop >/dev/null 2>&1 || true
    fi
    ;;
*)
    echo "usage: $0 start|restart|stop DIR" >&2
    exit 2
    ;;
esac
