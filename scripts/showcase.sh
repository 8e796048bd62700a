#!/usr/bin/env bash
# Builds the macros and runs the showcase crate, which prints the type paths,
# reflected fields, type information, registrations and trait casts that the
# framework reports for a few example types.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
sh scripts/cargo-offline.sh run -q -p zent_showcase
