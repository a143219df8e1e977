#!/usr/bin/env bash
# Shows that two builds store the same bytes for the same input: both import
# one fixed title list, once from a sample server (a generated catalogue whose
# people repeat, differ only in spelling, occur twice in one film or are
# already in the register) into a copy of a generated program folder, and once
# with the server unreachable into an empty folder; then both list the first
# folder and back it up. Compared byte for byte: every file of the program
# folders (record files, cast register, category lists, settings, covers),
# the list's output and the backups of one and the same folder. Backups carry
# the day they were taken; both are taken on the same day, so nothing is
# normalised (a run across midnight would differ in head bytes 8-11).
#
# Usage: tools/compare-builds.sh OLD_BUILD NEW_BUILD PROGRAM_FOLDER [FILMS]
# PROGRAM_FOLDER: e.g. one written by cinaro-bench-folder. FILMS: size of the
# served catalogue (default 3000). Needs cinaro-cli and cinaro-sample-server
# built in both build folders, and python3. KEEP=1 keeps the work folder.
set -euo pipefail

OLD=$(realpath "$1")
NEW=$(realpath "$2")
SOURCE=$(realpath "$3")
FILMS=${4:-3000}
HERE=$(dirname "$(realpath "$0")")
for b in "$OLD" "$NEW"; do
  for tool in "$b/cli/cinaro-cli" "$b/tools/cinaro-sample-server"; do
    [ -x "$tool" ] || { echo "missing: $tool" >&2; exit 1; }
  done
done

WORK=$(mktemp -d "${TMPDIR:-/tmp}/cinaro-compare-builds-XXXXXX")
SERVER_PID=
trap '[ -n "$SERVER_PID" ] && kill "$SERVER_PID" 2>/dev/null; [ -n "${KEEP:-}" ] || rm -rf "$WORK"' EXIT

# The served catalogue and the title list, drawn from a fixed seed.
python3 - "$SOURCE/daten/darsteller.dat" "$WORK/server" "$WORK/titel.txt" "$FILMS" "$HERE/sample_data/covers" <<'EOF'
import os, random, shutil, sys
register, server, titles, films, covers = sys.argv[1], sys.argv[2], sys.argv[3], int(sys.argv[4]), sys.argv[5]
rng = random.Random(29)
known = []
with open(register, 'rb') as f:
    data = f.read()
for at in range(0, len(data) - 63, 64):
    if data[at] == 1:
        known.append(data[at + 9:at + 49].split(b'\0')[0].decode('cp1252'))
pool = ['%s %s%d' % (rng.choice(['Anna', 'Jörg', 'Mira', 'Paul', 'Zoë']), rng.choice(['Berg', 'Lund-Ås', 'Maier']), i)
        for i in range(1500)]
def person():
    r = rng.random()
    if r < 0.2 and known:
        name = rng.choice(known)  # already in the register
    else:
        name = rng.choice(pool)
    if rng.random() < 0.1:
        name = name.upper() if rng.random() < 0.5 else name.replace(' ', '-')  # the same person spelt otherwise
    return name
os.makedirs(os.path.join(server, 'covers'))
sample_covers = sorted(os.listdir(covers))
out, wanted = [], []
for i in range(1, films + 1):
    uid = 500000 + i
    title = 'Vergleich %05d – Über den Fluss' % i
    actors = [person() for _ in range(rng.randint(0, 6))]
    if actors and rng.random() < 0.05:
        actors.append(actors[0])  # one person twice in a film
    out.append('UID: %d\nTitel: %s\nJahr: %d\nLaufzeit: %d\nFSK: %d\nGenre: %s\nRegie: %s\nDarsteller: %s\n'
               'Ton: %s\nEAN: 4006680%06d\nMedium: %d\nCover: %s\nInhalt: Zeile eins.\nInhalt: Zeile zwei & mehr.\n\n'
               % (uid, title, 1950 + i % 70, 80 + i % 90, i % 5,
                  rng.choice(['Drama', 'Komödie, Thriller', 'Abenteuer', 'Unbekanntes Genre']),
                  ', '.join(person() for _ in range(rng.randint(0, 2))), ', '.join(actors),
                  rng.choice(['Deutsch: Dolby Digital 5.1', 'Englisch: DTS; Deutsch: Stereo', 'Klingonisch: Mono']),
                  i, 4 if i % 7 == 0 else 0, 'ja' if i % 10 == 0 else 'nein'))
    if i % 10 == 0:
        src = os.path.join(covers, sample_covers[i % len(sample_covers)])
        shutil.copy(src, os.path.join(server, 'covers', 'dvd%d.jpg' % uid))
        shutil.copy(src, os.path.join(server, 'covers', 'xxl%d.jpg' % uid))
    wanted.append(title)
    if i % 50 == 0:
        wanted.append('Nicht im Katalog %d' % i)
    if i % 97 == 0:
        wanted.append(title)  # asked twice
with open(os.path.join(server, 'catalogue.txt'), 'w', encoding='utf-8') as f:
    f.write(''.join(out))
with open(titles, 'w', encoding='cp1252') as f:
    f.write('Titel\n' + '\n'.join(wanted) + '\n')
EOF

free_port() { python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])'; }

run_build() {  # BUILD NAME
  local build=$1 name=$2 port
  port=$(free_port)
  "$build/tools/cinaro-sample-server" --port "$port" --data "$WORK/server" >/dev/null 2>&1 &
  SERVER_PID=$!
  for _ in $(seq 100); do (exec 3<>/dev/tcp/127.0.0.1/"$port") 2>/dev/null && break; sleep 0.1; done
  # From the server into a copy of the given folder.
  cp -a "$SOURCE" "$WORK/$name-server"
  printf '[GLOBAL]\r\nOnlineDB=http://127.0.0.1:%s\r\n' "$port" >"$WORK/$name-server/daten/cinaro.ini"
  "$build/cli/cinaro-cli" --dir "$WORK/$name-server" import "$WORK/titel.txt" >/dev/null 2>&1 || true
  kill "$SERVER_PID"; wait "$SERVER_PID" 2>/dev/null || true; SERVER_PID=
  # Unreachable: a port nobody listens on, into an empty folder.
  mkdir -p "$WORK/$name-offline"/{daten,bilder,xxl,handbuch}
  printf '[GLOBAL]\r\nOnlineDB=http://127.0.0.1:%s\r\n' "$(free_port)" >"$WORK/$name-offline/daten/cinaro.ini"
  "$build/cli/cinaro-cli" --dir "$WORK/$name-offline" import "$WORK/titel.txt" >/dev/null 2>&1 || true
  "$build/cli/cinaro-cli" --dir "$WORK/$name-server" list >"$WORK/$name-list.txt"
}

run_build "$OLD" old
run_build "$NEW" new
# The ports differ between the runs: the settings files name them.
for name in old new; do
  for f in server offline; do sed -i 's/127\.0\.0\.1:[0-9]*/127.0.0.1:PORT/' "$WORK/$name-$f/daten/cinaro.ini"; done
done
# One folder backed up by both.
"$OLD/cli/cinaro-cli" --dir "$WORK/new-server" backup "$WORK/old.bkp" >/dev/null
"$NEW/cli/cinaro-cli" --dir "$WORK/new-server" backup "$WORK/new.bkp" >/dev/null

compare() {  # WHAT OLD NEW
  if cmp -s "$2" "$3"; then echo "same:      $1 ($(stat -c %s "$2") bytes)"; else echo "DIFFERENT: $1"; fi
}
{
  for f in server offline; do
    # The data folder file by file, the covers as a whole.
    for rel in $(cd "$WORK/old-$f/daten" && ls -A); do
      compare "$f import: daten/$rel" "$WORK/old-$f/daten/$rel" "$WORK/new-$f/daten/$rel"
    done
    if diff -rq "$WORK/old-$f" "$WORK/new-$f"; then
      echo "same:      $f import: the whole folder, $(cd "$WORK/old-$f" && find . -type f | wc -l) files"
    else
      echo "DIFFERENT: $f import: the folders (see above)"
    fi
  done
  compare "list output" "$WORK/old-list.txt" "$WORK/new-list.txt"
  compare "backup of one folder" "$WORK/old.bkp" "$WORK/new.bkp"
} >"$WORK/report.txt" 2>&1
cat "$WORK/report.txt"
films=$(( $(stat -c %s "$WORK/new-server/daten/film.dat") / 3600 ))
people=$(( $(stat -c %s "$WORK/new-server/daten/darsteller.dat") / 64 ))
echo "after the import from the server: $films films, $people people; titles asked: $(($(wc -l <"$WORK/titel.txt") - 1))"
! grep -q '^DIFFERENT' "$WORK/report.txt"
