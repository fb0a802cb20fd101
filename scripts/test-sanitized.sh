#!/usr/bin/env bash
# Builds an instrumented tree and runs the test suite in it.
# By default only the tests labelled "sanitized" (our readers, settings, log writer,
# cursors, batch writer, export and the batch tool as a process); QX_SANITIZE_ALL=1
# takes the whole suite but the package checks.
#   test-sanitized.sh asan [CTEST ARGS...]   AddressSanitizer + UndefinedBehaviorSanitizer
#                                            in build-asan/ (QX_ASAN_BUILD_DIR)
#   test-sanitized.sh tsan [CTEST ARGS...]   ThreadSanitizer in build-tsan/ (QX_TSAN_BUILD_DIR)
# Services come from the caller's environment (QX_TEST_PG and the like, see test.sh);
# tests that find none skip that half, as in the normal build.
# Every instrumented process (the test executables and the qxClient and qxcli processes
# they start) writes its reports to a folder of their own instead of stderr, so that a
# child's report neither mixes into the output a test reads nor goes unseen: any report
# there fails the run, also one from a child whose exit code no test looked at.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
kind="${1:?asan|tsan}"
shift
supp="$root/tests/sanitizers"

case "$kind" in
asan)
    build="${QX_ASAN_BUILD_DIR:-$root/build-asan}"
    option=-DQX_ASAN=ON
    ;;
tsan)
    build="${QX_TSAN_BUILD_DIR:-$root/build-tsan}"
    option=-DQX_TSAN=ON
    ;;
*)
    echo "usage: $0 asan|tsan [ctest arguments]" >&2
    exit 2
    ;;
esac

# -O1 and line tables only (-g1) keep the instrumented build and its run quick while the
# reports keep their lines.
flags="-O1 -g1 -DNDEBUG"
# Only the instrumented part of the suite (tests/CMakeLists.txt marks it SANITIZED; the
# label "sanitized"): QX_SANITIZE_ALL=1 builds and runs the whole suite instead, and
# QX_BUILD_TARGETS may name fewer targets.
if [ "${QX_SANITIZE_ALL:-0}" = 1 ]; then
    targets=qx_tests
    select=(-LE package)
else
    targets=qx_sanitized_tests
    select=(-L sanitized)
fi
QX_BUILD_TARGETS="${QX_BUILD_TARGETS:-$targets}" QX_BUILD_DIR="$build" "$root/scripts/build.sh" "$option" -DQX_BUILD_BENCH=OFF \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=$flags" "-DCMAKE_C_FLAGS_RELWITHDEBINFO=$flags"

reports="$build/sanitizer-reports"
rm -rf "$reports"
mkdir -p "$reports"
if [ "$kind" = asan ]; then
    export ASAN_OPTIONS="log_path=$reports/asan:detect_leaks=1:check_initialization_order=1:strict_init_order=1:detect_stack_use_after_return=1"
    export LSAN_OPTIONS="suppressions=$supp/lsan.supp:print_suppressions=0"
    export UBSAN_OPTIONS="log_path=$reports/ubsan:print_stacktrace=1:halt_on_error=1:suppressions=$supp/ubsan.supp"
else
    export TSAN_OPTIONS="log_path=$reports/tsan:halt_on_error=0:second_deadlock_stack=1:suppressions=$supp/tsan.supp"
fi

export QT_QPA_PLATFORM=offscreen
status=0
# The package checks stay with the normal build: they check what is packed.
(cd "$build" && ctest --output-on-failure -j "${QX_TEST_JOBS:-2}" "${select[@]}" "$@") || status=$?

shopt -s nullglob
found=("$reports"/*)
if [ ${#found[@]} -gt 0 ]; then
    for report in "${found[@]}"; do
        echo "==== $(basename "$report")"
        cat "$report"
    done >&2
    echo "$kind: ${#found[@]} process(es) reported, see above (kept in $reports)" >&2
    [ "$status" -ne 0 ] || status=1
fi
exit "$status"
