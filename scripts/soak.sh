#!/usr/bin/env bash
# The long soak: seeded random host operations, drags, saves and restores across two monitors of
# different scales, with every structure and identity check after each step (SoakTest in
# tests/moxworkspace/dragdrop). Built with the sanitizer preset unless MOX_SOAK_PRESET names another.
#
#   bash scripts/soak.sh [STEPS] [SEED]      (defaults: 100000 steps, seed 1)
#
# A failure prints the seed, the step and the steps that led there; run again with that seed and as many
# steps to replay it.
set -euo pipefail
cd "$(dirname "$0")/.."
steps="${1:-100000}"
seed="${2:-1}"
preset="${MOX_SOAK_PRESET:-sanitize}"

cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" --target dragdrop_tests
echo "soak.sh: $steps steps, seed $seed, $preset build"
MOX_SOAK_STEPS="$steps" MOX_SOAK_SEED="$seed" \
  "build/$preset/tests/dragdrop_tests" --gtest_brief=1 --gtest_filter='SoakTest.*'
