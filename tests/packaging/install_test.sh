#!/bin/sh
# install_test.sh BUILD_DIR SOURCE_DIR
# Installs into a temporary prefix and checks that what landed there works on
# its own: launcher, program, tool with its print program, sample server with
# its data, manual, desktop integration and manual pages.
set -eu
build=$1
src=$2
work=$(mktemp -d)
server_pid=""
cleanup() {
    [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" >/dev/null

# Nothing may come from the build or source tree from here on.
PATH=$prefix/bin:/usr/bin:/bin
export PATH
unset CINARO_PROGRAM
export QT_QPA_PLATFORM=offscreen

for f in bin/cinaro bin/cinaro-cli bin/cinaro-sample-server libexec/cinaro/cinaro-program \
    libexec/cinaro/cinaro-cli-print; do
    [ -x "$prefix/$f" ] || fail "$f not installed as a program"
done
for size in 16 22 24 32 48 64 128 256; do
    icon=$prefix/share/icons/hicolor/${size}x$size/apps/cinaro.png
    [ -f "$icon" ] || fail "icon $size missing"
    # PNG header: width and height are big-endian words at bytes 16 and 20.
    dims=$(od -An -tu4 --endian=big -j16 -N8 "$icon" | tr -s ' ' | sed 's/^ //')
    [ "$dims" = "$size $size" ] || fail "icon $size is $dims"
done
[ -f "$prefix/share/icons/hicolor/scalable/apps/cinaro.svg" ] || fail "scalable icon missing"

desktop-file-validate "$prefix/share/applications/cinaro.desktop" || fail "desktop file invalid"
appstreamcli validate --no-net "$prefix/share/metainfo/org.cinaro.Cinaro.metainfo.xml" >/dev/null \
    || fail "metainfo invalid"

# Manual pages render, and the tool's page carries its --help text.
for page in cinaro cinaro-cli; do
    MANWIDTH=200 man -l "$prefix/share/man/man1/$page.1" >"$work/$page.txt" 2>"$work/man.err" \
        || fail "man page $page does not render"
    [ -s "$work/man.err" ] && fail "man page $page: $(cat "$work/man.err")"
done
cinaro-cli --help | while IFS= read -r line; do
    [ -z "$line" ] && continue
    grep -qF -- "$(echo "$line" | sed 's/^ *//')" "$work/cinaro-cli.txt" || fail "man page lacks: $line"
done

# Every picture and page the manual links to was installed with it.
manual=$prefix/share/cinaro/handbuch
[ -f "$manual/index.htm" ] || fail "manual missing"
for ref in $(grep -ho -E '(src|href)="[^"#:]+"' "$manual"/*.htm | sed 's/^[a-z]*="//; s/"$//' | sort -u); do
    [ -e "$manual/$ref" ] || fail "manual links to missing $ref"
done

# The launcher prepares the default program folder, copies the manual and
# starts the installed program, which writes and reports its version.
export XDG_DATA_HOME=$work/xdg
folder=$XDG_DATA_HOME/cinaro
out=$(cinaro /VerSion)
[ "$out" = "Version 204" ] || fail "cinaro /VerSion printed '$out'"
[ "$(cat "$folder/build/release/version.htm")" = "204" ] || fail "version.htm wrong"
for d in daten bilder xxl handbuch; do [ -d "$folder/$d" ] || fail "launcher did not make $d"; done
cmp -s "$manual/index.htm" "$folder/handbuch/index.htm" || fail "manual not copied"

# An older copy is replaced; one newer than the installed manual is kept.
echo alt >"$folder/handbuch/index.htm"
touch -d '2000-01-01' "$folder/handbuch/index.htm"
cinaro /version >/dev/null
cmp -s "$manual/index.htm" "$folder/handbuch/index.htm" || fail "older manual not replaced"
echo eigen >"$folder/handbuch/index.htm"
touch -d '+1 day' "$folder/handbuch/index.htm"
cinaro /version >/dev/null
[ "$(cat "$folder/handbuch/index.htm")" = "eigen" ] || fail "newer manual overwritten"

# The tool works on the prepared folder.
cinaro-cli --dir "$folder" check >"$work/check.txt" || fail "cinaro-cli check failed"

# The installed server serves the installed data, not the source tree's.
started=""
for attempt in 1 2 3; do
    port=$((20000 + ($$ * 7 + attempt * 131) % 40000))
    cinaro-sample-server --port "$port" 2>"$work/server.txt" &
    server_pid=$!
    for _ in 1 2 3 4 5 6 7 8 9 10; do
        grep -q -e 'Filmdatenbank' -e 'Fehler' "$work/server.txt" && break
        sleep 0.2
    done
    if grep -q 'Filmdatenbank' "$work/server.txt"; then started=yes; break; fi
    kill "$server_pid" 2>/dev/null || true
    server_pid=""
done
[ -n "$started" ] || fail "server did not start: $(cat "$work/server.txt")"
grep -qF "aus $prefix/share/cinaro/sample_data " "$work/server.txt" \
    || fail "server uses other data: $(cat "$work/server.txt")"

# The installed tool finds its print program: a film taken over from the server
# is printed into a PDF file.
films=$work/druck
mkdir -p "$films/daten" "$films/bilder"
printf '[GLOBAL]\r\nOnlineDB=http://127.0.0.1:%s\r\n' "$port" >"$films/daten/cinaro.ini"
printf 'Titel\nDie lange Nacht am Hafen\n' >"$work/titel.txt"
cinaro-cli --dir "$films" import "$work/titel.txt" >/dev/null 2>&1 || fail "import for printing failed"
cinaro-cli --dir "$films" print-list --pdf "$work/liste.pdf" 2>"$work/print.txt" \
    || fail "print-list failed: $(cat "$work/print.txt")"
pdftotext "$work/liste.pdf" - | grep -q 'Die lange Nacht am Hafen' || fail "printed list lacks the film"

# From a source tree the launcher finds the program of the build folder next to it.
if [ "$(cd "$build" && pwd)" = "$(cd "$src" && pwd)/build" ]; then
    out=$(XDG_DATA_HOME=$work/src-xdg "$src/packaging/cinaro" "$work/tree" /VERSION; echo "rc=$?")
    [ -d "$work/tree/daten" ] && [ "$out" = "Version 204
rc=0" ] || fail "launcher in the source tree: $out"
fi
echo "install test passed"
