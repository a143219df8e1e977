#!/usr/bin/env bash
# Times cinaro-cli against the tools a user would pick instead, in one run on
# one generated program folder (10 000 films, 20 000 people, 2 000 covers):
#   backup  against  tar -czf  and  tar -I pigz -cf
#   list    against  sqlite3 on a database of the same films and people, the
#                    same join of films with their directors, sorted by title
# and prints the median wall times, their ratios and the backup's peak
# resident memory. The machine may be shared: the load average is printed
# before and after, and every figure is a median over RUNS runs. The backups
# run in turns (tools/paired-times.py), and their wall ratios are medians of
# the ratios within a round, so that a machine whose speed drifts does not
# favour one of them.
#
# Usage: tools/compare-tools.sh [BUILD_DIR] [RUNS]
# Needs: cinaro-cli and cinaro-bench-folder built in BUILD_DIR; hyperfine,
# pigz, sqlite3, python3 and GNU time (./bootstrap.sh installs them).
set -euo pipefail

BUILD=$(realpath "${1:-build}")
RUNS=${2:-7}
CLI="$BUILD/cli/cinaro-cli"
GEN="$BUILD/bench/cinaro-bench-folder"
PAIRED="$(dirname "$(realpath "$0")")/paired-times.py"
for tool in hyperfine pigz sqlite3 python3 /usr/bin/time "$CLI" "$GEN"; do
  command -v "$tool" >/dev/null || { echo "missing: $tool" >&2; exit 1; }
done

WORK=$(mktemp -d "${TMPDIR:-/tmp}/cinaro-compare-XXXXXX")
trap 'rm -rf "$WORK"' EXIT
PROG="$WORK/programm"

echo "load before: $(cut -d' ' -f1-3 /proc/loadavg)   cores: $(nproc)"
"$GEN" "$PROG" --sql "$WORK/films.sql"
sqlite3 "$WORK/films.db" < "$WORK/films.sql"
echo "folder: $(du -sm "$PROG" | cut -f1) MB"

# The list both ways, byte for byte the same document (LF lines, as list
# writes them; "Filmtitel";"Regie" then one line per film, directors in
# register order).
cat > "$WORK/list.sql" <<'SQL'
.mode list
.separator ";" "\n"
SELECT '"Filmtitel"', '"Regie"';
SELECT '"' || f.titel || '"',
       '"' || ifnull((SELECT group_concat(d.name, ', ')
                        FROM (SELECT DISTINCT p.nummer, p.name
                                FROM besetzung b JOIN person p ON p.nummer = b.person AND p.typ = 0
                               WHERE b.film = f.nummer
                               ORDER BY p.nummer) d), '') || '"'
  FROM film f
 ORDER BY upper(f.titel), f.nummer;
SQL
LIST_CINARO="$CLI --dir $PROG list --mode 0 --columns 1,2"
LIST_SQLITE="sqlite3 $WORK/films.db \".read $WORK/list.sql\""
$LIST_CINARO > "$WORK/cinaro.csv"
eval "$LIST_SQLITE" > "$WORK/sqlite.csv"
if ! cmp -s "$WORK/cinaro.csv" "$WORK/sqlite.csv"; then
  echo "the two lists differ:" >&2
  diff "$WORK/cinaro.csv" "$WORK/sqlite.csv" | head >&2
  exit 1
fi
echo "list: $(($(wc -l < "$WORK/cinaro.csv") - 1)) rows, identical output"

# Per command, in the order given: median wall seconds and mean cpu seconds
# (user + system), which a busy machine distorts less than the wall time.
medians() {
  local csv="$WORK/times.csv"
  hyperfine -N --style none --runs "$RUNS" --warmup 2 --export-csv "$csv" "$@" >/dev/null
  # Columns: command, mean, stddev, median, user, system, min, max; counted
  # from the end, since a command may hold commas itself.
  tail -n +2 "$csv" | awk -F, '{printf "%s %.4f\n", $(NF-4), $(NF-3) + $(NF-2)}'
}

# Per backup command: median wall, mean cpu, median wall ratio to cinaro-cli.
mapfile -t B < <(python3 "$PAIRED" "$RUNS" 1 \
  "$CLI --dir $PROG backup $WORK/cinaro.bkp" \
  "tar -czf $WORK/tar.tgz -C $WORK programm" \
  "tar -I pigz -cf $WORK/pigz.tgz -C $WORK programm")
mapfile -t L < <(medians "$LIST_CINARO" "$LIST_SQLITE")

peaks=()
for _ in $(seq "$RUNS"); do
  peaks+=("$(/usr/bin/time -f %M "$CLI" --dir "$PROG" backup "$WORK/cinaro.bkp" 2>&1 >/dev/null | tail -n 1)")
done
peak=$(printf '%s\n' "${peaks[@]}" | sort -n | awk '{v[NR]=$1} END {print v[int((NR+1)/2)]}')

ratio() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.2f", a / b}'; }
wall() { echo "$1" | cut -d' ' -f1; }
cpu() { echo "$1" | cut -d' ' -f2; }
# cinaro-cli's backup over another backup command, round by round.
paired() { awk -v r="$(echo "$1" | cut -d' ' -f3)" 'BEGIN {printf "%.2f", 1 / r}'; }
printf '\n%-20s %12s %12s   (%s runs)\n' "" "median wall" "mean cpu" "$RUNS"
row() { printf '%-20s %12.3f %12.3f\n' "$1" "$(wall "$2")" "$(cpu "$2")"; }
row "cinaro-cli backup" "${B[0]}"
row "tar -czf" "${B[1]}"
row "tar -I pigz -cf" "${B[2]}"
row "cinaro-cli list" "${L[0]}"
row "sqlite3 join" "${L[1]}"
printf '\nratios (wall, cpu)\n'
printf '  backup / tar -czf      %s  %s\n' "$(paired "${B[1]}")" \
  "$(ratio "$(cpu "${B[0]}")" "$(cpu "${B[1]}")")"
printf '  backup / tar -I pigz   %s  %s   (goal: wall <= 1.0)\n' "$(paired "${B[2]}")" \
  "$(ratio "$(cpu "${B[0]}")" "$(cpu "${B[2]}")")"
printf '  list / sqlite3         %s  %s   (goal: <= 0.5)\n' "$(ratio "$(wall "${L[0]}")" "$(wall "${L[1]}")")" \
  "$(ratio "$(cpu "${L[0]}")" "$(cpu "${L[1]}")")"
printf '  backup peak resident   %s MB   (goal: < 64)\n' "$(awk -v k="$peak" 'BEGIN {printf "%.1f", k / 1024}')"
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
