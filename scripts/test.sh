#!/usr/bin/env bash
# Sets up, builds with AddressSanitizer and UndefinedBehaviorSanitizer, and
# runs every test (unit tests and transcript tests).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/setup.sh"
SANITIZE=1 bash "$root/scripts/build.sh"
cd "$root/build-san"
ctest --output-on-failure -j "$(nproc)" "$@"
