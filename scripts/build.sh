#!/usr/bin/env bash
# Configures and builds qxClient, qxcli, the tests and the benchmarks into build/.
#   build.sh [CMAKE OPTIONS...]   options are passed to the configure step
# QX_BUILD_TARGETS (space-separated) builds only those targets.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${QX_BUILD_DIR:-$root/build}"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE="${CMAKE_BUILD_TYPE:-RelWithDebInfo}" \
    -DQX_TEST_SANITIZED_FOLDERS="${QX_TEST_SANITIZED_FOLDERS:-ON}" "$@" >/dev/null
# shellcheck disable=SC2086 # the targets are split on purpose
cmake --build "$build" -j "$(nproc)" ${QX_BUILD_TARGETS:+--target $QX_BUILD_TARGETS}
