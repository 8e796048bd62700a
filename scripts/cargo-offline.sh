#!/bin/sh
# Runs cargo with crates taken only from the folder that Debian's librust-*-dev
# packages fill, without touching the user's own cargo configuration:
#   scripts/cargo-offline.sh test
#   scripts/cargo-offline.sh build -p zent_reflect_derive
# The replacement lives in a private CARGO_HOME under target/, so the committed
# manifests stay ordinary and build unchanged against crates.io elsewhere.
# trybuild's inner cargo inherits CARGO_HOME and so sees the same source.
set -eu

root=$(cd "$(dirname "$0")/.." && pwd)
registry=${ZENT_CARGO_REGISTRY:-/usr/share/cargo/registry}

# Resolve the toolchain before CARGO_HOME moves: rustup's proxies find their
# toolchains through RUSTUP_HOME, which defaults to ~/.rustup.
cargo_bin=$(command -v cargo)
: "${RUSTUP_HOME:=${HOME}/.rustup}"
export RUSTUP_HOME

home="${CARGO_TARGET_DIR:-$root/target}/cargo-home"
mkdir -p "$home"
cat > "$home/config.toml.new" <<CONFIG
[source.crates-io]
replace-with = "debian-packages"

[source.debian-packages]
directory = "$registry"

[net]
offline = true
CONFIG
mv "$home/config.toml.new" "$home/config.toml"

export CARGO_HOME="$home"
export CARGO_NET_OFFLINE=true
exec "$cargo_bin" "$@"
