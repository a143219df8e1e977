#!/usr/bin/env bash
# Kill loops and the concurrent import, for long runs by hand:
#   tools/stress-loops.sh COUNT [BUILD_DIR]
# Each loop runs COUNT times: import (against the sample server), backup and
# restore are started, killed with SIGKILL at a random moment, the folder is
# opened again and verified; then four imports run at once into one folder.
# Verification uses `cinaro-cli check` (records, cast references, duplicate
# numbers) and looks for temporary, staging and partial files left behind.
set -u
count=${1:?Aufruf: tools/stress-loops.sh ANZAHL [BUILD-ORDNER]}
build=${2:-build}
root=$(cd "$(dirname "$0")/.." && pwd)
cli=$(realpath "$build/cli/cinaro-cli")
server=$(realpath "$build/tools/cinaro-sample-server")
[[ -x $cli && -x $server ]] || { echo "cinaro-cli or cinaro-sample-server missing in $build" >&2; exit 2; }

work=$(mktemp -d)
server_pid=
cleanup() {
    [[ -n $server_pid ]] && kill "$server_pid" 2>/dev/null && wait "$server_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

# The sample server on a free loopback port.
for attempt in $(seq 20); do
    port=$((20000 + RANDOM % 30000))
    "$server" --port "$port" --host 127.0.0.1 --data "$root/tools/sample_data" 2>"$work/server.log" &
    server_pid=$!
    for _ in $(seq 50); do
        (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null && break 2
        kill -0 "$server_pid" 2>/dev/null || break
        sleep 0.1
    done
    kill "$server_pid" 2>/dev/null; wait "$server_pid" 2>/dev/null; server_pid=
done
[[ -n $server_pid ]] || { echo "sample server did not start" >&2; exit 2; }

# Import files: all titles, and the first 20 for the kill loop (Windows-1252).
{ echo "Titel"; sed -n 's/^Titel: //p' "$root/tools/sample_data/catalogue.txt"; } |
    iconv -f UTF-8 -t CP1252 >"$work/all.csv"
head -n 21 "$work/all.csv" >"$work/some.csv"

new_folder() {
    rm -rf "$1"
    mkdir -p "$1"/{daten,bilder,xxl,handbuch}
    printf '[GLOBAL]\r\nOnlineDB=http://127.0.0.1:%d\r\nShopLink=http://127.0.0.1:%d\r\n' "$port" "$port" \
        >"$1/daten/cinaro.ini"
}

# Names of the program's own work files that must not outlive a start.
leftovers() {
    find "$1" \( -name '.cinaro-tmp-*' -o -name '*.part' -o -name '.cinaro-staging' \
        -o -name '.cinaro-restore.journal*' -o -name '*.tmp??????' -o -name '.restore-*' \) -print
}

# Digest of the data the program keeps (the lock file is not data).
tree_digest() {
    (cd "$1" && find daten bilder xxl -type f -print0 | sort -z | xargs -0 -r md5sum) | md5sum | cut -d' ' -f1
}

# Sleeps a random part of the given number of milliseconds.
random_sleep() {
    local ms=$((RANDOM % ($1 + 1)))
    sleep "$(printf '%d.%03d' $((ms / 1000)) $((ms % 1000)))"
}

# Milliseconds a command takes.
duration_ms() {
    local t0 t1
    t0=$(date +%s%N)
    "$@" >/dev/null 2>&1
    t1=$(date +%s%N)
    echo $(((t1 - t0) / 1000000))
}

# Starts a command in the background, kills it at a random moment within
# the given milliseconds; echoes "killed" or "finished".
run_and_kill() {
    local ms=$1
    shift
    "$@" >/dev/null 2>&1 &
    local pid=$!
    random_sleep "$ms"
    if kill -9 "$pid" 2>/dev/null; then
        wait "$pid" 2>/dev/null
        echo killed
    else
        wait "$pid" 2>/dev/null
        echo finished
    fi
}

# The folder after a start: check passes and no work file is left.
folder_problems() {
    local out
    out=$("$cli" --dir "$1" check 2>&1) || printf 'check: %s ' "$(tr '\n' ' ' <<<"$out")"
    local left
    left=$(leftovers "$1")
    [[ -n $left ]] && printf 'left: %s' "$left"
}

# Counts and prints a failed run.
note_run() {
    [[ -z $3 ]] && return
    failed=$((failed + 1))
    echo "$1 run $2: $3"
}

# Prints a loop's figures and adds its failures to the total.
summary() {
    printf '%-16s %4d runs, %4d killed, %4d failed%s\n' "$1" "$2" "$3" "$4" "${5:+  ($5)}"
    total_failed=$((total_failed + $4))
}
total_failed=0

# cinaro-cli on the current loop's folder, quietly.
in_folder() { "$cli" --dir "$f" "$@" >/dev/null 2>&1; }

# --- import: kill, restart to the end, check ---
f=$work/import
new_folder "$f"
full=$(duration_ms "$cli" --dir "$f" import "$work/some.csv")
killed=0 failed=0
for run in $(seq "$count"); do
    new_folder "$f"
    [[ $(run_and_kill "$full" "$cli" --dir "$f" import "$work/some.csv") == killed ]] && killed=$((killed + 1))
    in_folder import "$work/some.csv"
    note_run import "$run" "$(folder_problems "$f")"
done
summary import-kill "$count" "$killed" "$failed" "import of 20 titles takes ${full} ms"

# --- backup: kill, then the old backup is intact and nothing is left beside it ---
f=$work/backup
new_folder "$f"
in_folder import "$work/all.csv"
head -c 30000000 /dev/urandom >"$f/xxl/gross.bin"
mkdir -p "$work/target"
in_folder backup "$work/target/cinaro.bkp"
cp "$work/target/cinaro.bkp" "$work/previous.bkp"
full=$(duration_ms "$cli" --dir "$f" backup "$work/target/probe.bkp")
rm -f "$work/target/probe.bkp"
killed=0 failed=0
for run in $(seq "$count"); do
    state=$(run_and_kill "$full" "$cli" --dir "$f" backup "$work/target/cinaro.bkp")
    [[ $state == killed ]] && killed=$((killed + 1))
    problem=
    cmp -s "$work/target/cinaro.bkp" "$work/previous.bkp" ||
        { [[ $state == finished ]] && cp "$work/target/cinaro.bkp" "$work/previous.bkp"; } ||
        problem="backup file changed by a killed run"
    left=$(ls -A "$work/target" | grep -v '^cinaro.bkp$')
    [[ -n $left ]] && problem="$problem left: $left"
    note_run backup "$run" "$problem"
done
summary backup-kill "$count" "$killed" "$failed" "backup takes ${full} ms"

# --- restore: kill, start again, the data is all old or all new ---
f=$work/restore
new_folder "$f"
in_folder import "$work/some.csv"
in_folder backup "$work/old.bkp"
in_folder import "$work/all.csv"
head -c 20000000 /dev/urandom >"$f/xxl/gross.bin"
in_folder backup "$work/new.bkp"
in_folder restore "$work/old.bkp" --force
full=$(duration_ms "$cli" --dir "$f" restore "$work/new.bkp" --force)
new_digest=$(tree_digest "$f")
killed=0 failed=0 olds=0 news=0
for run in $(seq "$count"); do
    in_folder restore "$work/old.bkp" --force
    old_digest=$(tree_digest "$f")
    [[ $(run_and_kill "$full" "$cli" --dir "$f" restore "$work/new.bkp" --force) == killed ]] &&
        killed=$((killed + 1))
    problem=$(folder_problems "$f")
    digest=$(tree_digest "$f")
    if [[ $digest == "$old_digest" ]]; then olds=$((olds + 1))
    elif [[ $digest == "$new_digest" ]]; then news=$((news + 1))
    else problem="$problem data neither old nor new"; fi
    note_run restore "$run" "$problem"
done
summary restore-kill "$count" "$killed" "$failed" "restore takes ${full} ms; $olds old, $news new"

# --- four imports at once into one folder ---
f=$work/four
failed=0
for run in $(seq "$count"); do
    new_folder "$f"
    pids=()
    for _ in 1 2 3 4; do in_folder import "$work/all.csv" & pids+=($!); done
    wait "${pids[@]}"
    note_run four-import "$run" "$(folder_problems "$f")"
done
summary four-imports "$count" 0 "$failed"

"$root/tools/stress-records.sh" "$count" "$build" "http://127.0.0.1:$port" || total_failed=$((total_failed + 1))
. "$root/tools/stress-restore.sh"
[[ $total_failed -eq 0 ]]
