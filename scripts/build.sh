#!/usr/bin/env bash
# Configures and builds into build/ (or build-san/ with SANITIZE=1).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
if [[ "${SANITIZE:-0}" == 1 ]]; then
  dir="$root/build-san"
  flags=(-DCMAKE_BUILD_TYPE=Debug -DSANITIZE=ON)
else
  dir="$root/build"
  flags=(-DCMAKE_BUILD_TYPE=RelWithDebInfo)
fi
cmake -S "$root" -B "$dir" "${flags[@]}" > /dev/null
cmake --build "$dir" -j "$(nproc)"
