#!/usr/bin/env bash
# Sets up, builds and starts a program (orv or plumo2) on the shipped defaults.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
prog=${1:-orv}
bash "$root/scripts/setup.sh"
bash "$root/scripts/build.sh" > /dev/null
case "$prog" in
  orv)    cd "$root/share" && exec "$root/build/orv/orv" ;;
  plumo2) exec "$root/build/plumo2/plumo2" ;;
  *) echo "usage: scripts/run.sh [orv|plumo2]" >&2; exit 2 ;;
esac
