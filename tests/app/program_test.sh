#!/bin/sh
# Runs the real program binary in a fresh program folder: the version switch in
# any letter case writes the version file and ends; --help and --version answer
# without a window or a folder named after them; without a display the program
# says so in one line and ends with status 1 instead of aborting; a normal start
# keeps running with its window (tests/ui/real_window_test.sh closes one under Xvfb).
set -u
program=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
cd "$work" || exit 1

for switch in --help -h; do
    out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" "$switch" 2>"$work/err")
    [ $? -eq 0 ] || fail "$switch: status not 0"
    echo "$out" | head -1 | grep -q "^Aufruf: cinaro-program" || fail "$switch: no usage: $out"
    [ -s "$work/err" ] && fail "$switch wrote to standard error: $(cat "$work/err")"
done
rm -f "$work/err"
out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" --version)
[ $? -eq 0 ] || fail "--version: status not 0"
echo "$out" | grep -qx "Cinaro Version 204" || fail "--version printed: $out"
[ -z "$(ls -A "$work")" ] || fail "switches left files: $(ls -A "$work" | tr '\n' ' ')"

mkdir daten bilder xxl handbuch

# No display: none set, and one that is not there.
for display in "" ":97"; do
    if [ -z "$display" ]; then
        env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" >"$work/out" 2>"$work/err"
    else
        env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY=$display "$program" >"$work/out" 2>"$work/err"
    fi
    rc=$?
    [ $rc -eq 1 ] || fail "no display '$display': status $rc, expected 1"
    [ "$(wc -l <"$work/err")" -eq 1 ] || fail "no display '$display': not one line: $(cat "$work/err")"
    grep -q "Keine grafische Anzeige" "$work/err" || fail "no display '$display': $(cat "$work/err")"
done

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
