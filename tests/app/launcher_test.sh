#!/bin/sh
# Runs the launcher with a fake program and checks the prepared program folder,
# the working directory the program starts in and the arguments it gets.
set -u
launcher=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

fake=$work/fake-program
cat > "$fake" <<'FAKE'
#!/bin/sh
pwd > "$FAKE_OUT"
for a in "$@"; do printf '%s|' "$a"; done >> "$FAKE_OUT"
echo >> "$FAKE_OUT"
FAKE
chmod +x "$fake"
out=$work/out
check_started() {  # folder, expected args line
    [ "$(sed -n 1p "$out")" = "$1" ] || fail "started in '$(sed -n 1p "$out")', expected '$1'"
    [ "$(sed -n 2p "$out")" = "$2" ] || fail "arguments '$(sed -n 2p "$out")', expected '$2'"
    for d in daten bilder xxl handbuch; do [ -d "$1/$d" ] || fail "$1/$d missing"; done
    [ -s "$1/handbuch/index.htm" ] || fail "no manual page in $1"
}

# 1. A folder given first (with a blank in its name); the rest goes to the program.
folder="$work/meine filme"
FAKE_OUT=$out CINARO_PROGRAM=$fake HOME=$work/home "$launcher" "$folder" -a "b c"
[ $? -eq 0 ] || fail "launcher with folder failed"
check_started "$folder" "-a|b c|"

# 2. A manual page that is there is kept.
echo "eigenes Handbuch" > "$folder/handbuch/index.htm"
FAKE_OUT=$out CINARO_PROGRAM=$fake "$launcher" "$folder"
[ "$(cat "$folder/handbuch/index.htm")" = "eigenes Handbuch" ] || fail "manual page overwritten"

# 3. Default under XDG_DATA_HOME; the version switch is passed on, not taken as a folder.
FAKE_OUT=$out CINARO_PROGRAM=$fake XDG_DATA_HOME=$work/xdg "$launcher" /VERSION
check_started "$work/xdg/cinaro" "/VERSION|"

# 4. Default under HOME when XDG_DATA_HOME is unset or empty.
mkdir -p "$work/home"
(unset XDG_DATA_HOME; FAKE_OUT=$out CINARO_PROGRAM=$fake HOME=$work/home "$launcher")
check_started "$work/home/.local/share/cinaro" ""
FAKE_OUT=$out CINARO_PROGRAM=$fake XDG_DATA_HOME= HOME=$work/home "$launcher"
check_started "$work/home/.local/share/cinaro" ""

# 5. Without CINARO_PROGRAM the program next to the launcher is used.
mkdir -p "$work/bin"
cp "$launcher" "$work/bin/cinaro"
cp "$fake" "$work/bin/cinaro-program"
cp -R "$(dirname "$launcher")/handbuch" "$work/bin/handbuch"  # the manual beside it, as in the source tree
(unset CINARO_PROGRAM; FAKE_OUT=$out PATH=/usr/bin:/bin "$work/bin/cinaro" "$work/p2" x)
check_started "$work/p2" "x|"

# 6. No program anywhere: a clear error and a failing status.
rm "$work/bin/cinaro-program"
if (unset CINARO_PROGRAM; PATH=/usr/bin:/bin "$work/bin/cinaro" "$work/p3" 2>"$work/err"); then
    fail "launcher without a program succeeded"
fi
grep -q "cinaro-program" "$work/err" || fail "no error message naming the program"

# 7. --help and --version create no folder, and no option is ever taken as one.
cd "$work" || exit 1
help=$(HOME=$work/home7 XDG_DATA_HOME= CINARO_PROGRAM=$fake "$launcher" --help) || fail "--help failed"
echo "$help" | grep -q "^Aufruf: cinaro" || fail "--help printed no usage: $help"
FAKE_OUT=$out HOME=$work/home7 XDG_DATA_HOME= CINARO_PROGRAM=$fake "$launcher" --version || fail "--version failed"
[ "$(sed -n 2p "$out")" = "--version|" ] || fail "--version not passed on: $(sed -n 2p "$out")"
[ ! -e "$work/home7" ] || fail "--help or --version made a program folder"
FAKE_OUT=$out XDG_DATA_HOME=$work/xdg7 CINARO_PROGRAM=$fake "$launcher" -platform offscreen
check_started "$work/xdg7/cinaro" "-platform|offscreen|"
for option in --help --version -h -platform; do
    [ ! -e "$work/$option" ] || fail "an option became the folder $option"
done

[ $failures -eq 0 ] && echo "launcher: all checks passed"
[ $failures -eq 0 ]
