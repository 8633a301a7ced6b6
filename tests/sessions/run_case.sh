#!/usr/bin/env bash
# Runs one transcript case: pipes NAME.in into the program in a fresh
# directory with its own HOME and LOGNAME, then compares standard output
# and standard error (together, in the order written) with NAME.out line by
# line, and every file under NAME.files/ with the file of that name that the
# run left behind. Files under NAME.setup/ are copied into the working
# directory and files under NAME.home/ into HOME before the run.
# Prints a diff on a mismatch; files are compared as text, since the bell
# of orv writes NUL bytes.
#
# gnuplot, which plumo2 starts for its plot windows, is the quiet stand-in
# of stand-in/ (with a DISPLAY named for it) unless the case says
# otherwise. Hooks, both optional: NAME.env is sourced in the working directory before the run (it may
# change PATH or the environment, and sees $case_home, the HOME of the
# run; it may name in case_input an input it wrote, too large to keep, to
# be piped in place of NAME.in); NAME.check runs there after it and fails
# the case by a non-zero status. Both see WORKBENCH_SOURCE_DIR.
#
# With SESSION_GNUPLOT=real (x11_case.sh sets it, with a DISPLAY) the case
# runs against the gnuplot on PATH instead: no stand-in, no hooks, and the
# files of NAME.x11/ are compared in place of those of NAME.files/.
#
# The program must end with exit status 0, or with the status that
# NAME.status holds.
#
# SESSION_UPDATE=1 in the environment rewrites NAME.out from the run (review
# the change with git diff before committing it).
set -uo pipefail

prog=$1
case_in=$2
base=${case_in%.in}
name=$(basename "$base")

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$tmp/work" "$tmp/home"
[[ -d "$base.setup" ]] && cp -R "$base.setup/." "$tmp/work/"
[[ -d "$base.home" ]] && cp -R "$base.home/." "$tmp/home/"

here=$(cd "$(dirname "$0")" && pwd)
export case_home="$tmp/home"
cd "$tmp/work"
expected_files="$base.files"
if [[ ${SESSION_GNUPLOT:-} == real ]]; then
  expected_files="$base.x11"
else
  PATH="$here/stand-in:$PATH"
  # The stand-in needs no X server, but plumo2 starts gnuplot only where a
  # display is named; a case without one unsets it in its NAME.env.
  export DISPLAY=stand-in:0
  # shellcheck source=/dev/null
  [[ -f "$base.env" ]] && source "$base.env"
fi
HOME="$case_home" LOGNAME=tester "$prog" < "${case_input:-$case_in}" > "$tmp/actual" 2>&1
status=$?

if [[ ${SESSION_UPDATE:-} == 1 && ${SESSION_GNUPLOT:-} != real ]]; then
  cp "$tmp/actual" "$base.out"
fi

fail=0
if [[ ${SESSION_GNUPLOT:-} != real && -f "$base.check" ]] && ! bash "$base.check"; then
  echo "check failed: $name.check"
  fail=1
fi

if ! diff -u -a --label "$name.out (expected)" --label "$name.out (actual)" \
     "$base.out" "$tmp/actual"; then
  fail=1
fi
if [[ -d "$expected_files" ]]; then
  while IFS= read -r -d '' f; do
    rel=${f#"$expected_files/"}
    if [[ ! -f "$tmp/work/$rel" ]]; then
      echo "missing file: $rel"
      fail=1
    elif ! diff -u -a --label "$rel (expected)" --label "$rel (actual)" \
           "$f" "$tmp/work/$rel"; then
      fail=1
    fi
  done < <(find "$expected_files" -type f -print0)
fi
expected_status=0
[[ -f "$base.status" ]] && expected_status=$(< "$base.status")
if [[ $status -ne $expected_status ]]; then
  echo "exit status $status (expected $expected_status)"
  fail=1
fi
exit $fail
