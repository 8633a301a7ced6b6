#!/usr/bin/env bash
# Runs every command word of plumo2's dispatch chain, each in a fresh
# plumo2 of its own (without a display, so that no gnuplot starts), on the line "<word> <answer> x" with the line
# "touch ran" after it, for each answer below, on an empty memory and on a
# memory of a data file and a curve file with nothing selected. No word
# left over on the line may run as a command: the case fails when the
# file "ran" exists or the shell command question was asked. Words whose
# rest rightly runs as the next commands are listed with their reason and
# not run.
#
# Usage: plumo2_every_command.sh <plumo2> <plumo2_dispatch_table>
set -uo pipefail

prog=$(realpath "$1")
table=$(realpath "$2")
here=$(cd "$(dirname "$0")" && pwd)
fixtures=$here/every_command

# One case: prints a line naming it when a leftover word ran.
run_case() {
  local memory=$1 word=$2 answer=$3
  local tmp
  tmp=$(mktemp -d)
  mkdir -p "$tmp/work" "$tmp/home"
  cp "$fixtures"/*.y08 "$tmp/work/"
  {
    [[ $memory == files ]] && printf 'fl [cd]*\n-\n'
    printf '%s %s x\ntouch ran\n' "$word" "$answer"
  } > "$tmp/in"
  (cd "$tmp/work" && DISPLAY= HOME="$tmp/home" LOGNAME=tester \
     "$prog" < "$tmp/in" > "$tmp/out" 2>&1)
  if ! grep -q '^? > ' "$tmp/out"; then
    printf 'no prompt from "%s %s x" on the %s memory\n' "$word" "$answer" "$memory"
  elif [[ -e $tmp/work/ran ]] || grep -Eq '(^|> )shell command' "$tmp/out"; then
    printf 'leftover word ran: "%s %s x" on the %s memory\n' "$word" "$answer" "$memory"
  fi
  rm -rf "$tmp"
}
export -f run_case
export prog here fixtures

words=$("$table") || { echo "cannot list the command words"; exit 1; }
echo "Not run, since the words after them are the next commands:"
awk -F'\t' '$3 != "" { printf "  %-5s %s\n", $2, $3 }' <<< "$words"

# The answers: none, numbers that end or are refused, a file that does
# not exist, a file that cannot be loaded, a refused answer before one
# that would end a question, and a name, two coordinates and an empty
# text (backquoted, so that they stand on one line) before a 0 that ends
# the menu after them. A command that asks nothing takes none of them:
# for it, two stand for all.
answers=("" 0 -1 nosuchfile bad.y08 "zz q" 'n `t (s)` `I (cts)` `` 0')
failed=$(awk -F'\t' '$3 == "" { print $1, $2 }' <<< "$words" |
  while read -r kind word; do
    tried=("${answers[@]}")
    [[ $kind == after_work ]] && tried=("" 0)
    for memory in empty files; do
      for answer in "${tried[@]}"; do
        printf '%s\0%s\0%s\0' "$memory" "$word" "$answer"
      done
    done
  done | xargs -0 -n 3 -P 8 bash -c 'run_case "$@"' run_case | sort)
if [[ -n $failed ]]; then
  echo "$failed"
  exit 1
fi
echo "no leftover word ran"
