#!/usr/bin/env bash
# Runs one case that crosses the two programs: NAME.orv.in is typed into
# orv, then NAME.plumo2.in into plumo2 in the same fresh directory, so that
# plumo2 reads the files orv wrote. What plumo2 prints (standard output and
# standard error together) must equal NAME.out line by line. plumo2's
# plot windows get the quiet stand-in gnuplot of stand-in/, with a DISPLAY
# named for it.
set -uo pipefail

# Every path is made absolute before the run changes into its directory,
# so that the script and its arguments may be given relative to any folder.
absolute() { echo "$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"; }
orv=$(absolute "$1")
plumo2=$(absolute "$2")
base=$(absolute "$3")
name=$(basename "$base")
stand_in="$(cd "$(dirname "$0")" && pwd)/stand-in"

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$tmp/work" "$tmp/home"
cd "$tmp/work"

if ! HOME="$tmp/home" "$orv" < "$base.orv.in" > "$tmp/orv.log" 2>&1; then
  echo "orv failed:"
  cat "$tmp/orv.log"
  exit 1
fi
PATH="$stand_in:$PATH" DISPLAY=stand-in:0 HOME="$tmp/home" LOGNAME=tester \
  "$plumo2" < "$base.plumo2.in" > "$tmp/actual" 2>&1
status=$?
fail=0
diff -a -u --label "$name.out (expected)" --label "$name.out (actual)" \
  "$base.out" "$tmp/actual" || fail=1
if [[ $status -ne 0 ]]; then
  echo "plumo2 exit status $status"
  fail=1
fi
exit $fail
