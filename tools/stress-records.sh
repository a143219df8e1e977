#!/usr/bin/env bash
# Record loops through the real programs, for long runs by hand and from
# tools/stress-loops.sh:
#   tools/stress-records.sh COUNT [BUILD_DIR] [ONLINEDB_URL]
# stale-reused:  an editor holds film 2, another program deletes it and an
#                import reuses its slot; the editor's save must keep the new
#                film and store the edit as a film of its own.
# stale-same:    two editors on one film; the second save must not overwrite
#                the first (it reloads).
# durable-save:  a save is synced before it says "gespeichert" (strace order),
#                and a SIGKILL right after that finds the film stored.
# durable-import: every record file an import wrote is synced after its last
#                write and before "Import beendet" is printed (strace order).
# Without ONLINEDB_URL the imports store titles only (no server is asked).
set -u
count=${1:?Aufruf: tools/stress-records.sh ANZAHL [BUILD-ORDNER] [ONLINEDB-ADRESSE]}
build=${2:-build}
online=${3:-http://127.0.0.1:9}
cli=$(realpath "$build/cli/cinaro-cli")
probe=$(realpath "$build/tools/cinaro-edit-probe")
[[ -x $cli && -x $probe ]] || { echo "cinaro-cli or cinaro-edit-probe missing in $build" >&2; exit 2; }
command -v strace >/dev/null || { echo "strace missing" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
printf 'Titel\r\nAbendrot\r\nSternenstaub\r\nCitylichter\r\n' >"$work/three.csv"
printf 'Titel\r\nNeuzugang\r\n' >"$work/one.csv"

new_folder() {
    rm -rf "$1"
    mkdir -p "$1"/{daten,bilder,xxl,handbuch}
    printf '[GLOBAL]\r\nOnlineDB=%s\r\nShopLink=%s\r\n' "$online" "$online" >"$1/daten/cinaro.ini"
}

# Imports quietly; 3 (the database was unreachable) counts as done.
import_into() {
    "$cli" --dir "$1" import "$2" >/dev/null 2>&1
    local rc=$?
    [[ $rc -eq 0 || $rc -eq 3 ]]
}

# The stored titles, sorted, on one line.
titles() {
    "$cli" --dir "$1" list --columns Filmtitel --format json 2>/dev/null |
        sed -n 's/.*"Filmtitel": *"\([^"]*\)".*/\1/p' | sort | paste -sd '|'
}

failed=0 total_failed=0
note_run() {
    [[ -z $3 ]] && return
    failed=$((failed + 1))
    echo "$1 run $2: $3"
}
summary() {
    printf '%-16s %4d runs, %4d failed\n' "$1" "$2" "$3"
    total_failed=$((total_failed + $3))
}

# Starts an editor probe on film $3 of folder $2 (title $4, answer $5) that
# waits on a pipe; its output goes to $work/$1.out.
start_editor() {
    local name=$1
    rm -f "$work/$name.in" "$work/$name.out"
    mkfifo "$work/$name.in"
    "$probe" "$2" edit "$3" "$4" "$5" <"$work/$name.in" >"$work/$name.out" 2>/dev/null &
    eval "${name}_pid=$!"
    local fd
    exec {fd}>"$work/$name.in"
    eval "${name}_fd=$fd"
}

# Lets editor $1 save (one line on its pipe) and waits for it to end.
release_editor() {
    local fd pid
    eval "fd=\$${1}_fd pid=\$${1}_pid"
    echo >&"$fd"
    exec {fd}>&-
    wait "$pid" 2>/dev/null
}

# Waits up to 10 s for editor $1 to print the line $2; false when it does not.
await_line() {
    for _ in $(seq 100); do
        grep -qxF "$2" "$work/$1.out" 2>/dev/null && return 0
        sleep 0.1
    done
    return 1
}

# Everything editor $1 printed, on one line.
said() { tr '\n' ' ' <"$work/$1.out"; }

# --- stale-reused: delete elsewhere, an import reuses the slot, then save ---
f=$work/reused
failed=0
for run in $(seq "$count"); do
    new_folder "$f"
    problem=
    import_into "$f" "$work/three.csv" || problem="import failed"
    start_editor mine "$f" 2 "Meine Fassung" ja
    await_line mine geladen || problem="$problem editor: $(said mine)"
    "$probe" "$f" delete 2 >/dev/null 2>&1 || problem="$problem delete failed"
    import_into "$f" "$work/one.csv" || problem="$problem second import failed"
    release_editor mine
    grep -qx "neu 5" "$work/mine.out" || problem="$problem save said: $(said mine)"
    got=$(titles "$f")
    [[ $got == "Abendrot|Citylichter|Meine Fassung|Neuzugang" ]] || problem="$problem stored: $got"
    "$cli" --dir "$f" check >/dev/null 2>&1 || problem="$problem check failed"
    note_run stale-reused "$run" "$problem"
done
summary stale-reused "$count" "$failed"

# --- stale-same: two editors on one film, the later save reloads ---
f=$work/same
failed=0
for run in $(seq "$count"); do
    new_folder "$f"
    problem=
    import_into "$f" "$work/three.csv" || problem="import failed"
    start_editor first "$f" 2 "Fassung Eins" nein
    await_line first geladen || problem="$problem first: $(said first)"
    start_editor second "$f" 2 "Fassung Zwei" ja
    await_line second geladen || problem="$problem second: $(said second)"
    release_editor second
    grep -qx "gespeichert 2" "$work/second.out" || problem="$problem second save said: $(said second)"
    release_editor first
    grep -qx "neu geladen" "$work/first.out" || problem="$problem first save said: $(said first)"
    got=$(titles "$f")
    [[ $got == "Abendrot|Citylichter|Fassung Zwei" ]] || problem="$problem stored: $got"
    note_run stale-same "$run" "$problem"
done
summary stale-same "$count" "$failed"

# Checks an strace log (-f -y): every record file written was synced after its
# last write, and the sync finished before the first write() holding $2.
# Prints what is wrong, nothing when all is well.
synced_before() {
    awk -v report="$2" '
        function file_of(line) {
            if (line ~ /daten\/film\.dat>/) return "film.dat"
            if (line ~ /daten\/darsteller\.dat>/) return "darsteller.dat"
            return ""
        }
        {
            pid = $1; f = file_of($0)
            if ($0 ~ /(pwrite64|pwritev|write)\(/ && f != "" && !reported) { last[f] = NR; synced[f] = 0 }
            if ($0 ~ /f(data)?sync\(/ && f != "") {
                if ($0 ~ /<unfinished/) pending[pid] = f
                else if ($0 ~ /= 0$/ && last[f]) synced[f] = 1
            }
            if ($0 ~ /<\.\.\. f(data)?sync resumed>/ && (pid in pending)) {
                if ($0 ~ /= 0$/ && last[pending[pid]]) synced[pending[pid]] = 1
                delete pending[pid]
            }
            if (!reported && index($0, report) && $0 ~ /write\(/) {
                reported = 1
                for (g in last) if (!synced[g]) { printf "%s not synced before the report; ", g; bad = 1 }
            }
        }
        END {
            if (!reported) print "no report line"
            else if (!length(last)) print "no record write seen"
        }' "$1"
}

# --- durable-save: synced before "gespeichert", then killed at once ---
f=$work/save
failed=0
new_folder "$f"
import_into "$f" "$work/three.csv"
for run in $(seq "$count"); do
    problem=
    title="Dauerhaft $run"
    echo | strace -f -y -qq -e trace=pwrite64,pwritev,write,fsync,fdatasync -o "$work/save.trace" \
        "$probe" "$f" edit 1 "$title" ja >"$work/save.out" 2>/dev/null
    grep -q "^gespeichert 1$" "$work/save.out" || problem="save said '$(cat "$work/save.out")'"
    problem="$problem$(synced_before "$work/save.trace" '"gespeichert 1')"
    # Killed right after it says so: the film is stored.
    title="Getoetet $run"
    start_editor killed "$f" 3 "$title" ja
    await_line killed geladen
    echo >&"$killed_fd"
    await_line killed "gespeichert 3" || problem="$problem killed save said: $(said killed)"
    kill -9 "$killed_pid" 2>/dev/null
    exec {killed_fd}>&-
    wait "$killed_pid" 2>/dev/null
    [[ $(titles "$f") == *"$title"* ]] || problem="$problem killed save not stored"
    note_run durable-save "$run" "$problem"
done
summary durable-save "$count" "$failed"

# --- durable-import: every record file synced before "Import beendet" ---
f=$work/import
failed=0
for run in $(seq "$count"); do
    new_folder "$f"
    strace -f -y -qq -e trace=pwrite64,pwritev,write,fsync,fdatasync -o "$work/import.trace" \
        "$cli" --dir "$f" import "$work/three.csv" >/dev/null 2>&1
    note_run durable-import "$run" "$(synced_before "$work/import.trace" '"Import beendet')"
done
summary durable-import "$count" "$failed"

[[ $total_failed -eq 0 ]]
