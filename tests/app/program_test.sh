#!/bin/sh
# Runs the real program binary in a fresh program folder: the version switch in
# any letter case writes the version file and ends; a normal start keeps running
# with its window (tests/ui/real_window_test.sh closes one under Xvfb).
set -u
program=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
cd "$work" || exit 1
mkdir daten bilder xxl handbuch

out=$(env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=none "$program" -x /vErSiOn 2>"$work/err")
rc=$?
[ $rc -eq 0 ] || fail "version run ended with $rc: $(cat "$work/err")"
[ "$out" = "Version 204" ] || fail "version output '$out'"
[ "$(cat build/release/version.htm)" = "204" ] || fail "version file holds '$(cat build/release/version.htm)'"
[ "$(wc -c < build/release/version.htm)" -eq 3 ] || fail "version file has a line end"

rm -rf build
printf '[GLOBAL]\r\nFarbe=1\r\n' > daten/cinaro.ini
XDG_RUNTIME_DIR=$work QT_QPA_PLATFORM=offscreen "$program" >"$work/out" 2>"$work/err" &
pid=$!
sleep 2
kill -0 $pid 2>/dev/null || fail "normal start ended at once: $(cat "$work/err")"
kill $pid 2>/dev/null
wait $pid 2>/dev/null
[ ! -e build ] || fail "a normal start wrote the version file"
grep -q "Farbe=1" daten/cinaro.ini || fail "settings file lost the colour scheme"

[ $failures -eq 0 ] && echo "program: all checks passed"
[ $failures -eq 0 ]
