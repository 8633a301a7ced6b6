#!/usr/bin/env bash
# end_window_gnuplot.sh PLUMO2 WINDOW: ends the gnuplot of plot window
# WINDOW, the child process of plumo2 (process PLUMO2) that was started as
# "gnuplot -title WINDOW ...", and waits until it has gone. The windows'
# gnuplots may start within one clock tick, so the start time cannot tell
# them apart; the title can. A stand-in script for gnuplot shows as its
# interpreter followed by the script's path and the same arguments.
set -u
plumo2=$1
window=$2
found=
for stat in /proc/[0-9]*/stat; do
  pid=${stat#/proc/}
  pid=${pid%/stat}
  fields=$(cat "$stat" 2> /dev/null) || continue
  # The fields after the command name in parentheses: state, ppid, ...
  read -r -a rest <<< "${fields##*) }"
  [[ ${rest[1]} == "$plumo2" ]] || continue
  args=()
  while IFS= read -r -d '' arg; do args+=("$arg"); done < "/proc/$pid/cmdline" 2> /dev/null
  for ((i = 0; i + 2 < ${#args[@]}; i++)); do
    if [[ ${args[i]##*/} == gnuplot && ${args[i + 1]} == -title && ${args[i + 2]} == "$window" ]]; then
      found=$pid
    fi
  done
done
[[ -n $found ]] || { echo "no gnuplot of window $window among the children of $plumo2"; exit 1; }
kill "$found"
for _ in $(seq 3000); do
  kill -0 "$found" 2> /dev/null || exit 0
  [[ $(cut -d' ' -f3 "/proc/$found/stat" 2> /dev/null) == Z ]] && exit 0
  sleep 0.01
done
echo "process $found did not end"
exit 1
