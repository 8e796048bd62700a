#!/usr/bin/env bash
# Installs what the build and the tests need, from Debian's packages only.
# Safe to run again: it installs only what is missing.
set -euo pipefail

packages=(
  # C++ build and tests
  cmake ninja-build g++ clang libclang-rt-dev pkg-config libgtest-dev libtomlplusplus-dev binutils
  # the scaling benchmark (bench/expansion_scaling.cpp)
  libbenchmark-dev
  # Rust crates the workspace builds from (through a local directory source)
  librust-cc-dev librust-jobserver-dev librust-trybuild-dev
  # the stand-in framework's automatic registration
  librust-inventory-dev
  # the syn-based derive crate the cold-build benchmark compares against
  librust-serde-derive-dev
  # real-world Rust sources the syntax layer is checked against
  librust-serde-dev librust-syn-dev librust-regex-dev librust-rayon-dev librust-tokio-dev
  librust-serde-json-dev librust-clap-dev librust-hashbrown-dev librust-nom-dev librust-futures-dev
  librust-chrono-dev librust-rand-dev librust-log-dev
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if ! command -v cargo >/dev/null 2>&1; then
  missing+=(cargo rustc)
fi

if ((${#missing[@]})); then
  echo "setup: installing ${missing[*]}"
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO=sudo
  $SUDO apt-get update -q
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -q "${missing[@]}"
fi
