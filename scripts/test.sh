#!/usr/bin/env bash
# Installs what is missing, checks the code (scripts/check-code.sh: its format and the
# direction of its includes), builds, starts the services the tests need (a PostgreSQL
# server on a free loopback port with three logins for the roles' tests, a primary with
# a streaming standby on two more, a server that takes TLS with a throw-away CA; as
# root also an Avahi daemon in a network namespace
# and a CUPS PDF printer) and runs the whole suite: the window, data and package tests in
# the normal build, the folders of our own parsing, threading and memory work (label
# "sanitized") in a build with AddressSanitizer and UndefinedBehaviorSanitizer
# (build-asan/), against the same services. QX_ASAN_SUITE=0 leaves the instrumented
# build out and runs every folder in the normal build.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${QX_BUILD_DIR:-$root/build}"
"$root/scripts/install-deps.sh"
# The code as clang-format writes it, its includes pointing down the layers.
"$root/scripts/check-code.sh"
# With the instrumented run, the folders it takes (label "sanitized") run there alone,
# so that each case runs once; the normal build then leaves them out.
if [ "${QX_ASAN_SUITE:-1}" != 0 ]; then
    export QX_TEST_SANITIZED_FOLDERS=OFF
fi
"$root/scripts/build.sh"

pgdir="$(mktemp -d /tmp/qx-pg.XXXXXX)"
chmod 755 "$pgdir"
pairdir="$(mktemp -d /tmp/qx-pair.XXXXXX)"
chmod 755 "$pairdir"
svcdir="$(mktemp -d /tmp/qx-svc.XXXXXX)"
chmod 755 "$svcdir"
tlsdir="$(mktemp -d /tmp/qx-tls.XXXXXX)"
chmod 755 "$tlsdir"
cleanup() {
    "$root/scripts/pg-test-server.sh" stop "$pgdir" || true
    rm -rf "$pgdir"
    "$root/scripts/pg-test-server.sh" stop "$pairdir" || true
    rm -rf "$pairdir"
    "$root/scripts/test-services.sh" stop "$svcdir" || true
    rm -rf "$svcdir"
    "$root/scripts/pg-test-server.sh" stop "$tlsdir" || true
    rm -rf "$tlsdir"
}
trap cleanup EXIT
eval "$("$root/scripts/pg-test-server.sh" start "$pgdir")"
echo "PostgreSQL test server: $QX_TEST_PG"
# The primary and standby share the password file of the single server.
pgpass="$PGPASSFILE"
eval "$("$root/scripts/pg-test-server.sh" start-pair "$pairdir")"
cat "$PGPASSFILE" >>"$pgpass"
export PGPASSFILE="$pgpass"
echo "PostgreSQL primary and standby: $QX_TEST_PG_PAIR"
eval "$("$root/scripts/pg-test-server.sh" start-tls "$tlsdir")"
cat "$QX_TEST_PG_TLS_PASSFILE" >>"$pgpass"
echo "PostgreSQL with TLS: $QX_TEST_PG_TLS"
# An Avahi daemon in a network namespace and a CUPS PDF printer (root only).
eval "$("$root/scripts/test-services.sh" start "$svcdir")"

export QT_QPA_PLATFORM=offscreen
cd "$build"
ctest --output-on-failure -j 2 "$@"
cd "$root"

if [ "${QX_ASAN_SUITE:-1}" != 0 ]; then
    "$root/scripts/test-sanitized.sh" asan "$@"
fi

# The fuzz targets, a few seconds each on their seed corpora (a clang build of their own).
"$root/scripts/fuzz.sh" 5
