#!/usr/bin/env bash
# Checks that every include of orv/ and plumo2/ follows the order of floors
# that the program's CMakeLists.txt states in its line "# Floors: a <- b
# <- ...": a file of one floor (its first folder below the program's
# folder; the files beside main.cpp are the floor "top", above all) includes
# only headers of its own floor or of the floors before it. Tests count as
# the code beside them, with one allowance: a test may start the whole
# program (the top floor's start-up or command table) to drive a command as
# a user does. Prints every include against the order and exits 1 if there
# is one.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
status=0

for program in orv plumo2; do
  dir="$root/$program"
  order=$(sed -n 's/^# Floors: *//p' "$dir/CMakeLists.txt")
  if [[ -z $order ]]; then
    echo "$program/CMakeLists.txt states no \"# Floors:\" line"
    status=1
    continue
  fi
  declare -A rank=()
  i=0
  for floor in ${order//<-/ }; do
    rank[$floor]=$i
    i=$((i + 1))
  done
  rank[top]=$i

  while IFS= read -r file; do
    rel=${file#"$dir/"}
    if [[ $rel == */* ]]; then from=${rel%%/*}; else from=top; fi
    if [[ -z ${rank[$from]+x} ]]; then
      echo "$program/$rel: its folder $from is not in the floors of $program"
      status=1
      continue
    fi
    is_test=0
    [[ $rel =~ _test\.(cpp|h)$ || $rel =~ test_support\.h$ ]] && is_test=1
    while IFS=: read -r line header; do
      if [[ $header == */* ]]; then
        to=${header%%/*}
      elif [[ -f $dir/$header ]]; then
        to=top
      else
        continue  # a header beside the file, or a generated one
      fi
      [[ -z ${rank[$to]+x} ]] && continue  # not a folder of the program
      if ((rank[$to] > rank[$from])); then
        ((is_test && rank[$to] == rank[top])) && continue
        [[ $to == top ]] && to="the top (beside main.cpp)"
        echo "$program/$rel:$line: includes $header of $to, above $from"
        status=1
      fi
    done < <(grep -n '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$file" |
             sed -E 's/^([0-9]+):[^"]*"([^"]*)".*/\1:\2/')
  done < <(find "$dir" -type f \( -name '*.cpp' -o -name '*.h' -o -name '*.hpp' \
             -o -name '*.y' -o -name '*.l' \) | sort)
  unset rank
done

if ((status == 0)); then
  echo "every include of orv and plumo2 follows the floors"
fi
exit $status
