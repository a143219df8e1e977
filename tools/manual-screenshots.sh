#!/bin/sh
# Renders the manual's pictures with cinaro-gallery and copies them into
# packaging/handbuch/bilder/.
#
#   tools/manual-screenshots.sh [BUILD_DIR]     (default: build)
#
# Fails when a picture the manual shows is missing afterwards.
set -eu
root=$(CDPATH= cd -- "$(dirname -- "$0")/.." && pwd)
build=${1:-$root/build}
manual=$root/packaging/handbuch
pictures=$manual/bilder

cmake --build "$build" --target cinaro-gallery -j2 >/dev/null
shots=$(mktemp -d)
trap 'rm -rf "$shots"' EXIT
QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR=$shots "$build/tools/cinaro-gallery" "$shots" >/dev/null

# gallery output -> picture of the manual. The second block names the pictures
# of windows still being built; they are copied once the gallery makes them.
mapping='
film_list.png       filmliste.png
dialog_152.png      suchen.png
dialog_154.png      verleih.png
dialog_168.png      import.png
collection_preview.png sammlung.png

main_window.png     hauptfenster.png
detail_view.png     detailansicht.png
film_editor.png     film-editor.png
new_film.png        neuer-film.png
barcode_scan.png    barcode.png
cover_print.png     coverdruck.png
options_view.png    einstellungen.png
about_box.png       info.png
'
mkdir -p "$pictures"
echo "$mapping" | while read -r from to; do
    [ -n "$from" ] || continue
    if [ -f "$shots/$from" ]; then
        cp "$shots/$from" "$pictures/$to"
        echo "$to"
    else
        echo "$to: cinaro-gallery makes no $from yet" >&2
    fi
done

missing=0
for ref in $(grep -o 'src="bilder/[^"]*"' "$manual/index.htm" | sed 's/^src="bilder\///; s/"$//' | sort -u); do
    if [ ! -f "$pictures/$ref" ]; then
        echo "missing picture of the manual: $ref" >&2
        missing=1
    fi
done
exit $missing
