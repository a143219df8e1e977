#!/bin/sh
# Runs the real program binary in a fresh program folder: the version switch in
# any letter case writes the version file and ends; a normal start runs the
# window-free start-up and ends cleanly while the main window is missing.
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
XDG_RUNTIME_DIR=$work QT_QPA_PLATFORM=offscreen "$program" >"$work/out" 2>"$work/err"
rc=$?
[ $rc -eq 0 ] || fail "normal start ended with $rc: $(cat "$work/err")"
grep -q "Hauptfenster" "$work/err" || fail "no notice about the main window: $(cat "$work/err")"
[ ! -e build ] || fail "a normal start wrote the version file"
[ "$(cat daten/cinaro.ini)" = "$(printf '[GLOBAL]\r\nFarbe=1\r\n')" ] || fail "settings file changed"

[ $failures -eq 0 ] && echo "program: all checks passed"
[ $failures -eq 0 ]
