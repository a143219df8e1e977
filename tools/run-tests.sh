#!/usr/bin/env bash
# Runs the whole test suite headless.
set -euo pipefail
build=${1:-build}
export QT_QPA_PLATFORM=offscreen
XDG_RUNTIME_DIR=$(mktemp -d)
export XDG_RUNTIME_DIR
unset DISPLAY
ctest --test-dir "$build" --output-on-failure -j2
