#!/usr/bin/env bash
# Shows a Tektronix byte stream in xterm's Tek window on a virtual X display
# and writes a grey screenshot of that window (1024x782 at the origin):
#   screenshot.sh STREAM OUT.pgm
# Exits 77 (skipped) when Xvfb, xterm or ImageMagick is not there or Xvfb
# cannot start. Warnings of xterm (a missing font) are no reason to skip:
# an xterm that ends before it has shown the stream is a failure.
set -uo pipefail

stream=$1
out=$2
skip() {
  echo "skipped: $*"
  exit 77
}
for tool in Xvfb xterm import convert; do
  command -v "$tool" > /dev/null || skip "no $tool"
done

tmp=$(mktemp -d)
xvfb= term=
cleanup() {
  [[ -n $term ]] && kill "$term" 2> /dev/null && wait "$term" 2> /dev/null
  [[ -n $xvfb ]] && kill "$xvfb" 2> /dev/null && wait "$xvfb" 2> /dev/null
  rm -rf "$tmp"
}
trap cleanup EXIT

# shellcheck source=../start_xvfb.sh
source "$(dirname "$0")/../start_xvfb.sh"
start_xvfb "$tmp"

# The stream goes to the terminal once; a marker file says it was written.
DONE="$tmp/done" STREAM="$stream" xterm -t \
  -xrm 'XTerm*tekGeometry: 1024x782+0+0' \
  -e sh -c 'cat "$STREAM"; touch "$DONE"; sleep 60' 2> "$tmp/xterm.log" &
term=$!
for _ in $(seq 200); do
  [[ -e "$tmp/done" ]] && break
  if ! kill -0 "$term" 2> /dev/null; then
    echo "xterm ended before it showed the stream:"
    head -n 5 "$tmp/xterm.log"
    exit 1
  fi
  sleep 0.1
done
[[ -e "$tmp/done" ]] || skip "xterm did not show the stream"
sleep 1  # the Tek window draws what it has read
import -window root "$tmp/shot.png" || skip "no screenshot"
convert "$tmp/shot.png" -crop 1024x782+0+0 -colorspace Gray -depth 8 "$out"
