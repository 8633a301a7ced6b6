#!/usr/bin/env bash
# Installs the Debian packages that building, testing and running need.
# Idempotent: apt-get runs only when a package is missing, through sudo
# when not root. With FUZZ=1 also clang and its libFuzzer runtime, which
# only scripts/fuzz.sh needs; with --bench also what the side-by-side
# benchmark of bench/ compares plumo2 with (scipy, muparser).
set -euo pipefail

packages=(
  g++ cmake make pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  libboost-dev libboost-regex-dev
  libreadline-dev libgsl-dev libfftw3-dev libyaml-dev libcminpack-dev
  bison flex gnuplot-x11
  xvfb ghostscript xterm imagemagick
  # The bitmap fonts xterm's Tek window asks for (9x15, 8x13, 6x13, 6x10).
  xfonts-base
)
if [[ "${FUZZ:-0}" == 1 ]]; then
  packages+=(clang libclang-rt-14-dev)
fi
if [[ ${1:-} == --bench ]]; then
  packages+=(python3-scipy libmuparser-dev)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if ((${#missing[@]} == 0)); then
  exit 0
fi

sudo=()
if [[ $(id -u) -ne 0 ]]; then
  sudo=(sudo)
fi
echo "installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq || true
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
