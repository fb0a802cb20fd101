#!/usr/bin/env bash
# Throw-away PostgreSQL servers for the tests, on free loopback ports.
#   pg-test-server.sh start DIR        -> initdb into DIR, start, print shell exports
#   pg-test-server.sh restart DIR      -> start a stopped server (and standby) again
#   pg-test-server.sh stop DIR         -> stop it (and its standby, if any)
#   pg-test-server.sh start-pair DIR   -> a primary in DIR and a streaming standby in
#                                         DIR/standby (synchronous replication), exports
#   pg-test-server.sh stop-primary DIR -> stop the primary of a pair at once (a crash)
#   pg-test-server.sh promote DIR      -> promote the standby of a pair to primary
#   pg-test-server.sh start-tls DIR    -> a server that also takes TLS, with a certificate
#                                         for "localhost" only from a throw-away CA in
#                                         DIR/tls (and a second CA that signed nothing)
# Runs the servers as an unprivileged user when started as root. Clients connect as
# the role "qxtest" with a password kept in DIR/pgpass (libpq's PGPASSFILE), never
# on a command line.
set -euo pipefail
cmd="${1:?start|restart|stop|start-pair|stop-primary|promote}"
dir="${2:?data folder}"
bindir="$(ls -d /usr/lib/postgresql/*/bin | sort -V | tail -n 1)"
runas=()
if [ "$(id -u)" -eq 0 ]; then
    runas=(runuser -u postgres --)
fi

# Starts the server of data folder $1 on a free loopback port, logging to $2; prints
# the port. Tests start servers of their own in parallel: two may pick the same free
# port, so a start that fails moves on to another port.
start_on_free_port() {
    local data=$1 log=$2 first p
    first=$((55432 + RANDOM % 400))
    for p in $(seq "$first" $((first + 99))); do
        (exec 3<>"/dev/tcp/127.0.0.1/$p") 2>/dev/null && continue
        if "${runas[@]}" "$bindir/pg_ctl" -D "$data" -l "$log" -o "-p $p" -w -t 60 \
            start >/dev/null 2>&1; then
            echo "$p"
            return 0
        fi
    done
    echo "could not start PostgreSQL, see $log" >&2
    return 1
}

# A CA, a server certificate it signed for the name "localhost" alone (no address), and
# a second CA that signed nothing, in $dir/tls.
make_certificates() {
    local tls="$dir/tls"
    mkdir -p "$tls"
    (
        cd "$tls"
        for ca in ca other-ca; do
            openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj "/CN=qxtest $ca" \
                -keyout "$ca.key" -out "$ca.crt" 2>/dev/null
        done
        openssl req -newkey rsa:2048 -nodes -subj "/CN=localhost" -keyout server.key \
            -out server.csr 2>/dev/null
        printf 'subjectAltName = DNS:localhost\n' >server.ext
        openssl x509 -req -in server.csr -CA ca.crt -CAkey ca.key -CAcreateserial -days 2 \
            -extfile server.ext -out server.crt 2>/dev/null
        chmod 600 server.key
        rm -f ca.key other-ca.key server.csr
    )
    [ "$(id -u)" -eq 0 ] && chown postgres: "$tls/server.key" "$tls/server.crt"
    return 0
}

# A new primary in $dir/data, running; sets port and password.
start_primary() {
    mkdir -p "$dir"
    [ "$(id -u)" -eq 0 ] && chown postgres: "$dir"
    password="$(head -c 18 /dev/urandom | base64 | tr -d '/+=')"
    local pwfile="$dir/pw.tmp"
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
    if [ "$1" = tls ]; then
        make_certificates
        cat >>"$dir/data/postgresql.conf" <<CONF
ssl = on
ssl_cert_file = '$dir/tls/server.crt'
ssl_key_file = '$dir/tls/server.key'
CONF
    fi
    if [ "$1" = pair ]; then
        # A commit returns once the standby has applied it: a song reported as stored
        # is on both servers, and reads on the standby see it at once.
        cat >>"$dir/data/postgresql.conf" <<CONF
synchronous_commit = remote_apply
synchronous_standby_names = 'qxstandby'
CONF
    fi
    port="$(start_on_free_port "$dir/data" "$dir/server.log")"
}

# Three more logins of the server in $dir/pgpass, for the tests of who may do what:
# qxt_reader, qxt_editor and qxt_librarian (their roles are the tests' to give).
add_logins() {
    local login pw
    for login in qxt_reader qxt_editor qxt_librarian; do
        pw="$(head -c 18 /dev/urandom | base64 | tr -d '/+=')"
        # The password goes on standard input, never on a command line.
        printf "CREATE ROLE %s LOGIN PASSWORD '%s';\n" "$login" "$pw" |
            PGPASSFILE="$dir/pgpass" "$bindir/psql" -X -q -v ON_ERROR_STOP=1 -h 127.0.0.1 \
                -p "$port" -U qxtest -d postgres >/dev/null
        printf '127.0.0.1:%s:*:%s:%s\n' "$port" "$login" "$pw" >>"$dir/pgpass"
    done
}

case "$cmd" in
start)
    start_primary single
    printf '127.0.0.1:%s:*:qxtest:%s\n' "$port" "$password" >"$dir/pgpass"
    chmod 600 "$dir/pgpass"
    add_logins
    echo "export PGPASSFILE='$dir/pgpass' PGUSER=qxtest QX_TEST_PG='qxtest@127.0.0.1:$port' QX_TEST_PG_DIR='$dir' QX_TEST_PG_PORT=$port QX_TEST_PG_LOGINS='qxt_reader qxt_editor qxt_librarian'"
    ;;
start-tls)
    start_primary tls
    # The password for either name of the loopback server.
    printf '*:%s:*:qxtest:%s\n' "$port" "$password" >"$dir/pgpass"
    chmod 600 "$dir/pgpass"
    echo "export QX_TEST_PG_TLS='qxtest@localhost:$port' QX_TEST_PG_TLS_PORT=$port QX_TEST_PG_TLS_CA='$dir/tls/ca.crt' QX_TEST_PG_TLS_OTHER_CA='$dir/tls/other-ca.crt' QX_TEST_PG_TLS_PASSFILE='$dir/pgpass'"
    ;;
start-pair)
    start_primary pair
    printf '127.0.0.1:%s:*:qxtest:%s\n' "$port" "$password" >"$dir/pgpass"
    chmod 600 "$dir/pgpass"
    # The standby's own copy of the password file (its server user must read it); the
    # connection string written by -R names the file, never the password.
    cp "$dir/pgpass" "$dir/replication.pgpass"
    [ "$(id -u)" -eq 0 ] && chown postgres: "$dir/replication.pgpass"
    mkdir -p "$dir/standby"
    [ "$(id -u)" -eq 0 ] && chown postgres: "$dir/standby"
    "${runas[@]}" "$bindir/pg_basebackup" -D "$dir/standby/data" -R -X stream -c fast --no-sync \
        -d "host=127.0.0.1 port=$port user=qxtest passfile=$dir/replication.pgpass application_name=qxstandby" \
        >"$dir/basebackup.log" 2>&1
    cat >>"$dir/standby/data/postgresql.conf" <<CONF
unix_socket_directories = '$dir/standby'
synchronous_standby_names = ''
CONF
    standby_port="$(start_on_free_port "$dir/standby/data" "$dir/standby/server.log")"
    printf '127.0.0.1:%s:*:qxtest:%s\n' "$standby_port" "$password" >>"$dir/pgpass"
    echo "export PGPASSFILE='$dir/pgpass' PGUSER=qxtest QX_TEST_PG_PAIR='qxtest@127.0.0.1:$port,127.0.0.1:$standby_port' QX_TEST_PG_PAIR_DIR='$dir' QX_TEST_PG_PRIMARY_PORT=$port QX_TEST_PG_STANDBY_PORT=$standby_port"
    ;;
stop-primary)
    "${runas[@]}" "$bindir/pg_ctl" -D "$dir/data" -m immediate -w stop >/dev/null
    ;;
promote)
    "${runas[@]}" "$bindir/pg_ctl" -D "$dir/standby/data" -w -t 60 promote >/dev/null
    ;;
restart)
    # Starts a server stopped by "stop" again, on the port it had; a pair's standby too,
    # as a primary waits for it before a commit returns.
    port="$(sed -n 1p "$dir/pgpass" | cut -d: -f2)"
    "${runas[@]}" "$bindir/pg_ctl" -D "$dir/data" -l "$dir/server.log" -o "-p $port" -w -t 60 \
        start >/dev/null
    if [ -d "$dir/standby/data" ]; then
        standby_port="$(sed -n 2p "$dir/pgpass" | cut -d: -f2)"
        "${runas[@]}" "$bindir/pg_ctl" -D "$dir/standby/data" -l "$dir/standby/server.log" \
            -o "-p $standby_port" -w -t 60 start >/dev/null
    fi
    ;;
stop)
    for data in "$dir/standby/data" "$dir/data"; do
        if [ -d "$data" ]; then
            "${runas[@]}" "$bindir/pg_ctl" -D "$data" -m fast -w stop >/dev/null 2>&1 || true
        fi
    done
    ;;
*)
    echo "usage: $0 start|restart|stop|start-pair|stop-primary|promote|start-tls DIR" >&2
    exit 2
    ;;
esac
