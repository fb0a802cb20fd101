#!/usr/bin/env bash
# Installs what is missing, builds, and starts qxClient on its embedded database.
# The program folder (settings, logs, db/) is build/bin unless QXCLIENT_HOME says otherwise.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh"
# Only the two programs: the tests and benchmarks are built by scripts/test.sh.
QX_BUILD_TARGETS="qxClient qxcli" "$root/scripts/build.sh"
exec "${QX_BUILD_DIR:-$root/build}/bin/qxClient" "$@"
