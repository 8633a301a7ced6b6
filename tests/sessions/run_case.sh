#!/usr/bin/env bash
# Runs one transcript case: pipes NAME.in into the program in a fresh
# directory with its own HOME and LOGNAME, then compares standard output
# and standard error (together, in the order written) with NAME.out line by
# line, and every file under NAME.files/ with the file of that name that the
# run left behind. Files under NAME.setup/ are copied into the working
# directory and files under NAME.home/ into HOME before the run.
# Prints a diff on a mismatch.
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
  # shellcheck source=/dev/null
  [[ -f "$base.env" ]] && source "$base.env"
fi
HOME="$case_home" LOGNAME=tester "$prog" < "$case_in" > "$tmp/actual" 2>&1
status=$?

fail=0
if [[ ${SESSION_GNUPLOT:-} != real && -f "$base.check" ]] && ! bash "$base.check"; then
  echo "check failed: $name.check"
  fail=1
fi

if ! diff -u --label "$name.out (expected)" --label "$name.out (actual)" \
     "$base.out" "$tmp/actual"; then
  fail=1
fi
if [[ -d "$expected_files" ]]; then
  while IFS= read -r -d '' f; do
    rel=${f#"$expected_files/"}
    if [[ ! -f "$tmp/work/$rel" ]]; then
      echo "missing file: $rel"
      fail=1
    elif ! diff -u --label "$rel (expected)" --label "$rel (actual)" \
           "$f" "$tmp/work/$rel"; then
      fail=1
    fi
  done < <(find "$expected_files" -type f -print0)
fi
if [[ $status -ne 0 ]]; then
  echo "exit status $status"
  fail=1
fi
exit $fail
