#!/usr/bin/env bash
# The screen reader's view of qxClient on the accessibility bus: starts a private X
# server and a D-Bus session of its own, fills a fresh program folder's library with
# qxcli, and runs screen_reader_walk.py against the real program.
#   screen-reader-test.sh QXCLIENT QXCLI
# Exit code 77 means skipped; the reason is printed.
set -euo pipefail
gui=$1
cli=$2
here=$(cd "$(dirname "$0")" && pwd)
songs=300

skip() { echo "SKIP: $*"; exit 77; }
for tool in Xvfb xdotool dbus-run-session; do
    command -v $tool >/dev/null || skip "$tool is not installed (scripts/install-deps.sh installs it)"
done
[ -x /usr/libexec/at-spi-bus-launcher ] ||
    skip "at-spi2-core is not installed (scripts/install-deps.sh installs it)"
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null ||
    skip "python3-pyatspi is not installed (scripts/install-deps.sh installs it)"

scratch=$(mktemp -d /tmp/qx-a11y.XXXXXX)
xvfb=
trap '[ -z "$xvfb" ] || kill $xvfb 2>/dev/null; rm -rf "$scratch"' EXIT
export QXCLIENT_HOME=$scratch/home LANG=C.UTF-8 LANGUAGE=en XDG_RUNTIME_DIR=$scratch/run
mkdir -p "$QXCLIENT_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
{
    echo "CartNo,Title,Artist"
    for i in $(seq 0 $((songs - 1))); do printf 'C%03d,Song %04d,Band %d\n' $i $i $((i % 7)); done
} >"$scratch/songs.csv"
"$cli" init >/dev/null 2>&1
"$cli" import --system text --replace "$scratch/songs.csv" >/dev/null 2>&1

# A private X server on a display it chooses itself.
Xvfb -displayfd 3 -screen 0 1280x900x24 -nolisten tcp 3>"$scratch/display" >/dev/null 2>&1 &
xvfb=$!
for i in $(seq 1 100); do [ -s "$scratch/display" ] && break; sleep 0.1; done
[ -s "$scratch/display" ] || { echo "FAIL: Xvfb did not start"; exit 1; }
export DISPLAY=:$(cat "$scratch/display")
dbus-run-session -- /usr/bin/python3 "$here/screen_reader_walk.py" "$gui" $songs "$scratch/songs.csv"
