#!/usr/bin/env bash
# "c_cd NB -3 3" (2^NB + 1 points, NB 16 by default) on the curve
# gauss(t,p0), timed as whole runs of two plumo2 programs side by side:
# PLUMO2 and REFERENCE (an earlier build, say) run in turn RUNS times each
# (default 3), and the ratio of their times is taken pair by pair, so that
# a machine whose speed drifts moves both sides alike. Prints every pair
# and the median of the ratios, wall and processor seconds; both programs
# must have left the same points (compared as saved y08 tables).
# Usage: cumulative_distribution.sh PLUMO2 REFERENCE [RUNS] [NB]
set -euo pipefail
new=$(realpath "$1") ref=$(realpath "$2") runs=${3:-3} nb=${4:-16}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/home"
printf '%s\n' 'cca gauss(t,p0)' 'op0 1' "0 c_cd $nb -3 3" 'fs' '' 'qui' > "$work/in"

# run PROGRAM SIDE: one timed run in its own folder; prints wall and
# processor seconds.
run() {
  local dir=$work/$2
  mkdir -p "$dir"
  (cd "$dir" && env -u DISPLAY HOME="$work/home" LOGNAME=bench \
    /usr/bin/time -f '%e %U %S' -o "$dir/time" "$1" < "$work/in" > "$dir/out" 2>&1)
  awk '{ printf "%s %s\n", $1, $2 + $3 }' "$dir/time"
}

echo "load average before: $(cut -d' ' -f1-3 /proc/loadavg)"
: > "$work/pairs"
for ((i = 1; i <= runs; i++)); do
  read -r new_wall new_cpu < <(run "$new" new)
  read -r ref_wall ref_cpu < <(run "$ref" ref)
  echo "$new_wall $new_cpu $ref_wall $ref_cpu" >> "$work/pairs"
  printf 'pair %d: plumo2 %6.2f s (cpu %6.2f), reference %6.2f s (cpu %6.2f)\n' \
    "$i" "$new_wall" "$new_cpu" "$ref_wall" "$ref_cpu"
done
echo "load average after: $(cut -d' ' -f1-3 /proc/loadavg)"
# The tables, less the history line that holds the time of the save.
if ! cmp -s <(grep -v '^- "fs ' "$work/new/Phi_curve0.y08") \
            <(grep -v '^- "fs ' "$work/ref/Phi_curve0.y08"); then
  echo "cumulative_distribution.sh: the two programs left different points" >&2
  exit 1
fi
median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
wall=$(awk '{ print $3 / $1 }' "$work/pairs" | median)
cpu=$(awk '{ print $4 / $2 }' "$work/pairs" | median)
printf 'c_cd %d -3 3: reference / plumo2, median of the pairs: wall %.1f, processor %.1f\n' \
  "$nb" "$wall" "$cpu"
