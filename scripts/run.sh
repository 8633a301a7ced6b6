#!/usr/bin/env bash
# Sets up, builds and starts a program (orv or plumo2) on the shipped defaults.
# Only the program started is built (the tests are built by scripts/test.sh),
# and the build shows its progress. orv starts in share/, where it finds its
# setup file orv.su. plumo2 is installed into build/stage first, so that it
# reads the shipped ini file and finds the PostScript dictionary and header
# that the ini names.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
prog=${1:-orv}
case "$prog" in
  orv)    target=orv ;;
  plumo2) target=plumo2_install ;;
  *) echo "usage: scripts/run.sh [orv|plumo2]" >&2; exit 2 ;;
esac
bash "$root/scripts/setup.sh"
echo "building $prog in build/ (the first build takes a few minutes)"
cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_INSTALL_PREFIX="$root/build/stage" > /dev/null
cmake --build "$root/build" --target "$target" -j "$(nproc)"
case "$prog" in
  orv)    cd "$root/share" && exec "$root/build/orv/orv" ;;
  plumo2) cmake --install "$root/build" > /dev/null
          exec "$root/build/stage/bin/plumo2" ;;
esac
