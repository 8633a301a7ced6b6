#!/usr/bin/env bash
# Runs a transcript case of plumo2 against the real gnuplot, whose windows
# draw on a virtual X display (Xvfb), through run_case.sh in its
# SESSION_GNUPLOT=real mode. Standard output and standard error, which
# gnuplot shares, must equal NAME.out, so gnuplot has reported nothing;
# the files of NAME.x11/ hold what gnuplot itself wrote (by "set print").
# Exits 77, which CTest counts as skipped, when Xvfb cannot start.
set -uo pipefail

skip() {
  echo "skipped: $*"
  exit 77
}
command -v Xvfb > /dev/null || skip "no Xvfb"
command -v gnuplot > /dev/null || skip "no gnuplot"

tmp=$(mktemp -d)
xvfb=
cleanup() {
  [[ -n $xvfb ]] && kill "$xvfb" 2> /dev/null && wait "$xvfb" 2> /dev/null
  rm -rf "$tmp"
}
trap cleanup EXIT

# Xvfb picks a free display and writes its number once it accepts clients;
# -noreset keeps it from resetting, and refusing clients meanwhile, when
# its last client leaves.
Xvfb -displayfd 3 -nolisten tcp -noreset -screen 0 1024x768x24 3> "$tmp/display" 2> "$tmp/xvfb.log" &
xvfb=$!
for _ in $(seq 100); do
  [[ -s "$tmp/display" ]] && break
  kill -0 "$xvfb" 2> /dev/null || break
  sleep 0.1
done
[[ -s "$tmp/display" ]] || skip "Xvfb did not start: $(head -n 3 "$tmp/xvfb.log")"

DISPLAY=":$(cat "$tmp/display")" SESSION_GNUPLOT=real \
  bash "$(dirname "$0")/run_case.sh" "$@"
