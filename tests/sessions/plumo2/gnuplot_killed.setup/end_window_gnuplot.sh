#!/usr/bin/env bash
# end_newest_gnuplot.sh PLUMO2 SHELL: ends the child process of plumo2
# (process PLUMO2) that started last, leaving out the shell SHELL of the
# "x" command that runs this script, and waits until it has gone. That is
# the gnuplot of the window made last.
set -u
plumo2=$1
shell=$2
newest= newest_start=-1
for stat in /proc/[0-9]*/stat; do
  pid=${stat#/proc/}
  pid=${pid%/stat}
  [[ $pid == "$shell" || $pid == "$$" ]] && continue
  fields=$(cat "$stat" 2> /dev/null) || continue
  # The fields after the command name in parentheses: state, ppid, ...,
  # start time as the 20th of them.
  read -r -a rest <<< "${fields##*) }"
  [[ ${rest[1]} == "$plumo2" ]] || continue
  if (( rest[19] > newest_start )); then
    newest=$pid
    newest_start=${rest[19]}
  fi
done
[[ -n $newest ]] || { echo "no child of $plumo2"; exit 1; }
kill "$newest"
for _ in $(seq 3000); do
  kill -0 "$newest" 2> /dev/null || exit 0
  [[ $(cut -d' ' -f3 "/proc/$newest/stat" 2> /dev/null) == Z ]] && exit 0
  sleep 0.01
done
echo "process $newest did not end"
exit 1
