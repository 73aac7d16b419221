#!/usr/bin/env bash
# Builds the release preset and prints the instruction counts (valgrind's callgrind) of the speed
# figures of the docking library: restore 50 and 200 panels into an empty main window and over a live
# arrangement, save 200, relayout 200, one splitter-drag step with its repaint in a window of 50 groups.
# Instruction counts stay the same however loaded the machine is; CPU times come from
# build/release/bench/bench_speed (Google Benchmark).
#
# Usage: scripts/bench-instructions.sh [--no-build] [operation...]
#   --no-build   measure what is built already
#   operation    one or more of the names below (all of them by default)
#   --tree NAME  also writes build/release/callgrind.NAME.out for callgrind_annotate --inclusive=yes
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build/release"
all=(restore-empty-50 restore-empty-200 restore-live-50 restore-live-200 save-200 relayout-200
     drag-step-50-groups)
ops=()
do_build=1
keep=""
while (($#)); do
  case "$1" in
    --no-build) do_build=0 ;;
    --tree) keep="$2"; shift ;;
    -h|--help) sed -n '2,12p' "$0"; exit 0 ;;
    *) ops+=("$1") ;;
  esac
  shift
done
((${#ops[@]})) || ops=("${all[@]}")

command -v valgrind >/dev/null || { echo "valgrind is not installed" >&2; exit 1; }
if ((do_build)); then
  cmake --preset release >/dev/null
  cmake --build "$build" --target bench_speed >/dev/null
fi
program="$build/bench/bench_speed"
[[ -x "$program" ]] || { echo "no $program: build the release preset" >&2; exit 1; }

tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
printf '%-22s %14s\n' operation instructions
for op in "${ops[@]}"; do
  out="$tmp/$op.out"
  if ! valgrind --tool=callgrind --collect-atstart=no --callgrind-out-file="$out" \
      "$program" --instructions="$op" >"$tmp/$op.log" 2>&1; then
    echo "$op failed:" >&2
    tail -20 "$tmp/$op.log" >&2
    exit 1
  fi
  count="$(sed -n 's/^totals: *\([0-9]*\).*/\1/p; s/^summary: *\([0-9]*\).*/\1/p' "$out" | tail -1)"
  [[ -n "$count" && "$count" -gt 0 ]] || { echo "$op: no instructions collected" >&2; exit 1; }
  printf '%-22s %14s\n' "$op" "$count"
  if [[ "$op" == "$keep" ]]; then cp "$out" "$build/callgrind.$op.out"; fi
done
