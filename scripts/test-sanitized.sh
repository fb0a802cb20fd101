#!/usr/bin/env bash
# Builds an instrumented tree and runs the test suite in it.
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

# -O1 keeps the instrumented build and its run quick while the reports keep their lines.
flags="-O1 -g -DNDEBUG"
QX_BUILD_DIR="$build" "$root/scripts/build.sh" "$option" -DQX_BUILD_BENCH=OFF \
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
(cd "$build" && ctest --output-on-failure -j "${QX_TEST_JOBS:-2}" "$@") || status=$?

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
