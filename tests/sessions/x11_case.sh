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

# shellcheck source=../start_xvfb.sh
source "$(dirname "$0")/../start_xvfb.sh"
start_xvfb "$tmp"

SESSION_GNUPLOT=real bash "$(dirname "$0")/run_case.sh" "$@"
