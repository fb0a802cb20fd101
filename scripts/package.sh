#!/usr/bin/env bash
# Builds the Debian package of a release build: build-release/package/qxclient_<version>_<arch>.deb
# (QX_PACKAGE_BUILD_DIR names another build folder). Install it with
#   sudo apt install ./build-release/package/qxclient_*.deb
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${QX_PACKAGE_BUILD_DIR:-$root/build-release}"
"$root/scripts/install-deps.sh"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
    -DQX_BUILD_TESTS=OFF -DQX_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" -j "$(nproc)"
rm -f "$build"/package/qxclient_*.deb
(cd "$build" && cpack -G DEB --config CPackConfig.cmake >/dev/null)
ls "$build"/package/qxclient_*.deb
