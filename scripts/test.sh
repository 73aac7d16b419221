#!/usr/bin/env bash
# Installs what is missing, builds the developer preset and runs every test program with CTest.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake --preset dev >/dev/null
cmake --build --preset dev
# The on-screen test drives a real X server; a second attempt absorbs a display-server hiccup.
ctest --preset dev --repeat until-pass:2
