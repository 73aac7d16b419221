#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ with clang (the "fuzz" preset: address and undefined-behaviour
# sanitizers) and runs each for SECONDS (default 60) from its seed corpus. The seeds are the documents
# the library itself saves (written by the restore target) and the damaged documents of the test data;
# what a run learns stays in build/fuzz/work/<target> for the next run. A finding stops the run, is
# written to build/fuzz/artifacts/ and fails the script.
#
#   bash scripts/fuzz.sh [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
if ! command -v clang++ >/dev/null; then
  echo "fuzz.sh: clang++ is needed (bash scripts/install-deps.sh installs it)" >&2
  exit 1
fi

cmake --preset fuzz >/dev/null
targets=(fuzz_proplist_reader fuzz_restore_workspace)
cmake --build --preset fuzz --target "${targets[@]}"

build=build/fuzz
mkdir -p "$build/artifacts" "$build/seeds/restore"
# Documents the library saves, written by the restore target itself, and the damaged ones of the tests.
MOX_FUZZ_SEED_DIR="$build/seeds/restore" "$build/fuzz/fuzz_restore_workspace" -runs=0 "$build/seeds/restore" >/dev/null 2>&1 || true
cp tests/moxworkspace/persistence/data/*.xml "$build/seeds/restore/"

status=0
for target in "${targets[@]}"; do
  work="$build/work/$target"
  mkdir -p "$work"
  cp -n "$build"/seeds/restore/* "$work/" 2>/dev/null || true
  dict=()
  [ "$target" = fuzz_restore_workspace ] && dict=(-dict=fuzz/restore.dict)
  log="$build/$target.log"
  echo "fuzz.sh: $target for ${seconds}s"
  if "$build/fuzz/$target" -max_total_time="$seconds" -max_len=16384 -timeout=20 -rss_limit_mb=2048 \
       "${dict[@]}" -artifact_prefix="$build/artifacts/$target-" -print_final_stats=1 "$work" >"$log" 2>&1; then
    runs=$(grep -m1 '^stat::number_of_executed_units' "$log" | awk '{print $2}')
    echo "fuzz.sh: $target: ${runs:-?} inputs, no finding"
  else
    echo "fuzz.sh: $target found a fault; the input is in $build/artifacts/, the log in $log" >&2
    grep -v '^#' "$log" | tail -40 >&2
    status=1
  fi
done
exit $status
