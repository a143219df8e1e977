# Restore and backup against other programs, sourced by tools/stress-loops.sh
# (it uses that script's sample server, folders and helpers). Each loop runs
# $count times:
#   restore-refused  another program holds the folder: the restore is refused
#                    and the undo copy stays as it was
#   restore-undone   a file cannot be replaced (a preloaded rename that fails):
#                    the restore is undone; refused for good, the next start
#                    finishes it
#   restore-killed   killed at its first move: the next start finishes it and
#                    puts its undo copy in place
#   import-backup    backups taken while another program imports (into a folder
#                    of 3020 films) restore into folders that `check` passes
shim=$(realpath "$build/tests/libcinaro_fail_rename.so" 2>/dev/null)
[[ -f $shim ]] || { echo "libcinaro_fail_rename.so missing in $build/tests" >&2; exit 2; }

# cinaro-cli with renames onto daten/film.dat refused ($1 times, 0 = always)
# or, with $1 = kill, killed at the first.
with_shim() {
    local mode=$1
    shift
    if [[ $mode == kill ]]; then
        LD_PRELOAD=$shim CINARO_KILL_AT_RENAME=daten/film.dat "$cli" "$@"
    else
        LD_PRELOAD=$shim CINARO_FAIL_RENAME=daten/film.dat CINARO_FAIL_RENAME_TIMES=$mode "$cli" "$@"
    fi
}

# A folder holding the sample films with covers, a backup of the first 20
# ($work/r20.bkp) and an undo copy; echoes the digest of the data.
restore_folder() {
    new_folder "$1"
    "$cli" --dir "$1" import "$work/some.csv" >/dev/null 2>&1
    [[ -f $work/r20.bkp ]] || "$cli" --dir "$1" backup "$work/r20.bkp" >/dev/null 2>&1
    "$cli" --dir "$1" import "$work/all.csv" >/dev/null 2>&1
    printf 'fr\xfchere Sicherung' >"$1/vor-wiederherstellung.bkp"
}
undo_digest() { md5sum <"$1/vor-wiederherstellung.bkp" | cut -d' ' -f1; }

# --- refused: a second program holds the folder (an import waiting for its file) ---
f=$work/refused
restore_folder "$f"
failed=0
for run in $(seq "$count"); do
    printf 'fr\xfchere Sicherung %d' "$run" >"$f/vor-wiederherstellung.bkp"
    before=$(tree_digest "$f") undo=$(undo_digest "$f")
    rm -f "$work/fifo" && mkfifo "$work/fifo"
    "$cli" --dir "$f" import "$work/fifo" >/dev/null 2>&1 &
    holder=$!
    # The import holds the folder from its start; it then waits to open the file.
    for _ in $(seq 200); do
        grep -q ":$(stat -c %i "$f/.cinaro.lock" 2>/dev/null) " /proc/locks 2>/dev/null && break
        sleep 0.01
    done
    out=$("$cli" --dir "$f" restore "$work/r20.bkp" --yes 2>&1)
    status=$?
    kill "$holder" 2>/dev/null
    wait "$holder" 2>/dev/null
    problem=
    [[ $status -ne 0 && $out == *"anderes Cinaro-Programm"* ]] || problem="not refused ($status): $out"
    [[ $(tree_digest "$f") == "$before" ]] || problem="$problem data changed"
    [[ $(undo_digest "$f") == "$undo" ]] || problem="$problem undo copy replaced"
    note_run restore-refused "$run" "$problem$(leftovers "$f")"
done
summary restore-refused "$count" 0 "$failed"

# --- a file that cannot be replaced: undone; refused for good, finished at the next start ---
f=$work/undone
failed=0 finished=0
for run in $(seq "$count"); do
    restore_folder "$f"
    before=$(tree_digest "$f") undo=$(undo_digest "$f")
    out=$(with_shim 1 --dir "$f" restore "$work/r20.bkp" --yes 2>&1)
    status=$? problem=
    [[ $status -ne 0 && $out == *"Wiederherstellung rückgängig gemacht"* ]] || problem="not undone: $out"
    [[ $(tree_digest "$f") == "$before" ]] || problem="$problem data changed"
    [[ $(undo_digest "$f") == "$undo" ]] || problem="$problem undo copy replaced"
    problem="$problem$(folder_problems "$f")"
    out=$(with_shim 0 --dir "$f" restore "$work/r20.bkp" --yes 2>&1)
    status=$?
    [[ $status -ne 0 && $out == *"nicht abgeschlossen"* ]] || problem="$problem not left to the next start: $out"
    [[ -e $f/.cinaro-restore.journal ]] || problem="$problem journal gone"
    # The next start (check) finishes it: the data of the backup, its undo copy the data from before.
    problem="$problem$(folder_problems "$f")"
    in_folder restore "$f/vor-wiederherstellung.bkp" --yes
    [[ $(tree_digest "$f") == "$before" ]] && finished=$((finished + 1)) || problem="$problem undo copy wrong"
    note_run restore-undone "$run" "$problem"
done
summary restore-undone "$count" 0 "$failed" "$finished finished at the next start"

# --- killed at the first move: the next start finishes it, undo copy included ---
f=$work/killed
failed=0 killed=0
for run in $(seq "$count"); do
    restore_folder "$f"
    before=$(tree_digest "$f")
    with_shim kill --dir "$f" restore "$work/r20.bkp" --yes >/dev/null 2>&1
    [[ $? -eq 137 ]] && killed=$((killed + 1))
    problem=$(folder_problems "$f")
    [[ -e $f/vor-wiederherstellung.bkp.neu ]] && problem="$problem .neu left"
    in_folder restore "$f/vor-wiederherstellung.bkp" --yes
    [[ $(tree_digest "$f") == "$before" ]] || problem="$problem undo copy does not hold the data from before"
    note_run restore-killed "$run" "$problem"
done
summary restore-killed "$count" "$killed" "$failed"

# --- backups while another program imports ---
# The film register of a real collection takes a while to code: 20 films with
# their cast, the first copied under 3000 more numbers.
f=$work/busy
new_folder "$work/busy-vorlage"
"$cli" --dir "$work/busy-vorlage" import "$work/some.csv" >/dev/null 2>&1
python3 - "$work/busy-vorlage/daten/film.dat" <<'PY'
import struct, sys
path = sys.argv[1]
data = open(path, 'rb').read()
size = 3600  # one film record
assert len(data) % size == 0, len(data)
first = data[:size]
copies = b''.join(first[:1] + struct.pack('<II', n, n) + first[9:] for n in range(100000, 103000))
open(path, 'ab').write(copies)
PY
failed=0 taken=0
for run in $(seq "$count"); do
    rm -rf "$f" && cp -a "$work/busy-vorlage" "$f"
    rm -f "$work"/busy-*.bkp
    "$cli" --dir "$f" import "$work/all.csv" >/dev/null 2>&1 &
    importer=$!
    n=0
    while kill -0 "$importer" 2>/dev/null && ((n < 6)); do
        "$cli" --dir "$f" backup "$work/busy-$n.bkp" >/dev/null 2>&1 && n=$((n + 1))
        random_sleep 300
    done
    wait "$importer"
    problem=
    for ((i = 0; i < n; i++)); do
        rm -rf "$work/busy-r"
        "$cli" --dir "$work/busy-r" restore "$work/busy-$i.bkp" --yes >/dev/null 2>&1 || problem="$problem restore $i failed"
        out=$("$cli" --dir "$work/busy-r" check 2>&1) || problem="$problem backup $i: $(tr '\n' ' ' <<<"$out")"
    done
    taken=$((taken + n))
    note_run import-backup "$run" "$problem"
done
summary import-backup "$count" 0 "$failed" "$taken backups during imports"
