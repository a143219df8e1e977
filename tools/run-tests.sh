#!/usr/bin/env bash
# Runs the whole test suite headless; further arguments go to ctest (e.g. -R PATTERN).
# The sanitizer settings only matter to a build made with CINARO_SANITIZE.
set -euo pipefail
build=${1:-build}
shift || true
export QT_QPA_PLATFORM=offscreen
XDG_RUNTIME_DIR=$(mktemp -d)
export XDG_RUNTIME_DIR
unset DISPLAY
sup="$(cd "$(dirname "$0")" && pwd)/sanitizers"
# The rename shim of the restore tests is preloaded ahead of the sanitizer runtime.
export ASAN_OPTIONS=detect_leaks=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1:verify_asan_link_order=0
export LSAN_OPTIONS=suppressions=$sup/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export TSAN_OPTIONS=suppressions=$sup/tsan.supp:second_deadlock_stack=1:print_suppressions=0
ctest --test-dir "$build" --output-on-failure -j2 "$@"
