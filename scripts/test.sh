#!/usr/bin/env bash
# Installs what is missing, builds the developer preset and runs every test program with CTest.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake --preset dev >/dev/null
cmake --build --preset dev
# Every test gets one attempt: a test that fails now and then is a fault to mend, not to retry.
ctest --preset dev
