#!/bin/sh
# Starts cinaro-program under Xvfb on an empty program folder, waits for its window,
# checks that it is mapped, titled and maximised, closes it through "&Programm" /
# "&Beenden" and checks the exit code and the list settings written on closing.
# Usage: real_window_test.sh PROGRAM [SCREENSHOT.png]
set -eu
program=$1
shot=${2:-}
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
mkdir -p "$folder/daten" "$folder/bilder" "$folder/xxl" "$folder/handbuch"

xvfb-run -a -s "-screen 0 1280x1024x24" sh -c '
  set -eu
  export XDG_RUNTIME_DIR=$(mktemp -d)
  unset QT_QPA_PLATFORM
  cd "$1"
  "$2" & pid=$!
  win=$(timeout 30 xdotool search --sync --onlyvisible --pid $pid --name "^Cinaro" | head -1)
  [ -n "$win" ] || { echo "no window"; kill $pid; exit 1; }
  # The first view (the film list, which adds no child title) is shown right after the window.
  for i in $(seq 50); do
    name=$(xdotool getwindowname "$win")
    [ "$name" = "Cinaro" ] && break
    sleep 0.1
  done
  echo "window $win: $name"
  [ "$name" = "Cinaro" ] || { echo "unexpected title"; kill $pid; exit 1; }
  eval $(xdotool getwindowgeometry --shell "$win")
  echo "geometry ${WIDTH}x${HEIGHT}"
  [ "$WIDTH" -ge 1200 ] && [ "$HEIGHT" -ge 900 ] || { echo "not maximised"; kill $pid; exit 1; }
  sleep 1
  if [ -n "$3" ]; then import -window root "$3"; fi  # only when a screenshot is asked for
  # "&Programm" then "&Beenden", as a user would close it.
  xdotool windowfocus --sync "$win" 2>/dev/null || true
  xdotool key alt+p
  sleep 0.5
  xdotool key b
  for i in $(seq 200); do kill -0 $pid 2>/dev/null || break; sleep 0.1; done
  if kill -0 $pid 2>/dev/null; then echo "still running"; kill $pid; exit 1; fi
  code=0
  wait $pid || code=$?
  echo "exit code $code"
  [ "$code" -eq 0 ]
' sh "$folder" "$program" "$shot"

grep -q "ListePage=" "$folder/daten/cinaro.ini" || { echo "list settings not written"; exit 1; }
grep -q "BluRay=" "$folder/daten/cinaro.ini" || { echo "no Blu-ray entry made"; exit 1; }
echo "ok"
