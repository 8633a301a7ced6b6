#!/usr/bin/env bash
# Signals sent to a running plumo2, whose input is a pipe that this script
# writes as it goes:
#   SIGINT during a fit of 3000 spectra: the prompt returns with the
#     on-line memory as before "cf" ("df" lists the same files, "cp" shows
#     the start values), and the program goes on;
#   SIGINT during "c_cd" of 2^20 + 1 points: the prompt returns with the
#     on-line memory as before it;
#   SIGINT during a macro file: the macro stops, the commands it finished
#     stay; SIGINT at the prompt drops the line being typed;
#   every "interrupted" stands on a line of its own;
#   SIGTERM and SIGHUP end plumo2 by the signal, with its gnuplot folder
#     removed.
# Usage: plumo2_signals.sh PLUMO2
set -uo pipefail
plumo2=$1
here=$(cd "$(dirname "$0")" && pwd)
tmp=$(mktemp -d)
trap 'exec 3>&- 2>/dev/null; kill -9 "${pid:-}" 2>/dev/null; rm -rf "$tmp"' EXIT
mkdir -p "$tmp/work" "$tmp/home" "$tmp/tmpdir"
cd "$tmp/work"
export HOME=$tmp/home LOGNAME=tester TMPDIR=$tmp/tmpdir
export PATH="$here/stand-in:$PATH" DISPLAY=stand-in:0
fail=0
bad() { echo "FAIL: $*"; fail=1; [[ -n ${KEEP_OUTPUT:-} ]] && cp out "$KEEP_OUTPUT.$fail.$RANDOM"; }

# start: plumo2 reading the pipe "in", writing "out"; fd 3 writes the pipe.
start() {
  rm -f in out
  mkfifo in
  "$plumo2" < in > out 2>&1 &
  pid=$!
  exec 3> in
}
# until PATTERN: waits (at most 120 s) for a line of the output to match.
until_output() {
  for ((i = 0; i < 1200; i++)); do
    grep -qE -- "$1" out && return 0
    sleep 0.1
  done
  bad "no output matching [$1]"
  return 1
}
# cpu_ticks: the processor time that plumo2 has used so far, in clock ticks.
cpu_ticks() {
  local fields rest
  fields=$(cat "/proc/$pid/stat" 2> /dev/null) || { echo 0; return; }
  read -r -a rest <<< "${fields##*) }"
  echo $((rest[11] + rest[12]))
}
# until_busy TICKS: waits (at most 120 s) until plumo2 has used TICKS more
# clock ticks of processor time than when called: the command that was
# sent last is running, since plumo2 waiting for input uses none.
until_busy() {
  local start
  start=$(cpu_ticks)
  for ((i = 0; i < 1200; i++)); do
    (( $(cpu_ticks) >= start + $1 )) && return 0
    sleep 0.1
  done
  bad "plumo2 did not start the command"
  return 1
}
# own_lines WHERE: every "interrupted" in the output begins its line.
own_lines() {
  grep -q '.interrupted' out && bad "'interrupted' after other output on its line ($1)"
}
# finish: closes the input and waits (at most 120 s) for the end; the status.
finish() {
  exec 3>&-
  for ((i = 0; i < 1200; i++)); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  wait "$pid" 2>/dev/null
}

# SIGINT during a long fit.
start
printf '%s\n' 'fm 2001 3000 data' '=ox (i-1000)*0.005' '=oy (1+0.001*j)*cauchy(x-0.0001*j,0.2)' \
  'cc p0*cauchy(t-p2,p1)' 'op0 1' 'op1 0.3' 'op2 0' 'df' 'cf' >&3
until_output '^ *5 .*success'
kill -INT "$pid"
printf '%s\n' 'df' 'cp' 'fm 3 1 after' 'df' >&3
finish
status=$?
((status == 0)) || bad "exit status $status after SIGINT in a fit"
grep -q '^interrupted$' out || bad "no line 'interrupted' after the fit"
own_lines "fit"
grep -q ' 2999 .*success' out && bad "the fit ran to its end"
listing() { grep -E '^(.* >  )?  [0-9] (data|fit_data) ' out | sed 's/^.* >  //'; }
before=$(listing | sed -n '1,2p')
after=$(listing | sed -n '3,4p')
[[ -n $before && $before == "$after" ]] || bad "df before the fit [$before], after [$after]"
grep -qE '^0 +0 +1 +0\.3 +0 *$' out || bad "cp does not show the start values of scan 0"
grep -qE '^  2 after ' out || bad "the command after the interrupt did not run"

# SIGINT during "c_cd", which would run for minutes.
start
printf '%s\n' 'fm 3 1 before' 'cca gauss(t,p0)' 'op0 1' 'df' >&3
until_output '^ *1 '
printf '%s\n' 'c_cd 20 -3 3' >&3
until_busy 50
kill -INT "$pid"
until_output '^interrupted$'
printf '%s\n' 'df' 'fm 3 1 after' 'df' >&3
finish
status=$?
((status == 0)) || bad "exit status $status after SIGINT in c_cd"
own_lines "c_cd"
# The prompt names the selection: the curve file again, not a new one.
[[ $(grep -A1 '^interrupted$' out | sed -n 2p) == '1 >  '* ]] ||
  bad "the selection after SIGINT in c_cd is not the one before"
grep -q 'Phi_' out && bad "c_cd left a file after SIGINT"
grep -qE '^  2 after ' out || bad "the command after the interrupt in c_cd did not run"

# SIGINT during a macro file, then at the prompt with a line half typed.
# The macro's first line makes a file: then the macro runs.
lines=$tmp/work/many.mac
{
  echo "x touch macro-runs"
  for ((n = 0; n < 100000; n++)); do echo "fm 3 1 m$n"; done
} > "$lines"
start
printf '\\v off\n\\i %s\n' "$lines" >&3
for ((i = 0; i < 1200; i++)); do
  [[ -e macro-runs ]] && break
  sleep 0.1
done
[[ -e macro-runs ]] || bad "the macro did not start"
kill -INT "$pid"
until_output 'interrupted: rest of the input dropped'
printf 'fm 3 1 lost' >&3
sleep 1
kill -INT "$pid"
sleep 1
printf '%s\n' 'df' >&3
finish
status=$?
((status == 0)) || bad "exit status $status after SIGINT in a macro"
made=$(grep -cE '^ *[0-9]+ m[0-9]+ ' out)
((made > 0 && made < 100000)) || bad "$made files of the macro listed"
grep -qE ' lost ' out && bad "the half-typed line was run"
(( $(grep -c 'interrupted' out) == 2 )) || bad "not two interrupts reported"
own_lines "macro and prompt"

# SIGTERM and SIGHUP: the end, by the signal, without a gnuplot folder.
for sig in TERM HUP; do
  start
  printf '%s\n' 'fm 3 1 x' 'p' >&3
  until_output '^\? >  0 >  0 >  '
  [[ -n $(ls -A "$TMPDIR") ]] || bad "no gnuplot folder in TMPDIR"
  kill -"$sig" "$pid"
  finish
  status=$?
  expected=$((128 + $(kill -l "$sig")))
  ((status == expected)) || bad "SIG$sig: exit status $status, not $expected"
  left=$(ls -A "$TMPDIR")
  [[ -z $left ]] || bad "SIG$sig left $left in TMPDIR"
done

if ((fail)); then
  echo "--- last output:"
  tail -c 2000 out
fi
exit $fail
