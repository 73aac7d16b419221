#!/usr/bin/env bash
# Installs what is missing, builds the release preset and runs the project's main program.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release
OUT="${MOX_DEMO_OUT:-$PWD/build/demo-output}"
mkdir -p "$OUT"
./build/release/apps/wsctl/wsctl demo "$OUT"
