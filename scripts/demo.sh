#!/usr/bin/env bash
# Installs what is missing, builds the release preset and runs the project's main program, mox-studio.
# With a display it simply opens the studio. Without one (no DISPLAY and no WAYLAND_DISPLAY), or with
# MOX_DEMO_TOUR=1, it starts a virtual X server, takes the studio through a tour with real mouse and
# keyboard input, saves a screenshot and the printed layout after each step, and says where they are.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release
OUT="${MOX_DEMO_OUT:-$PWD/build/demo-output}"
mkdir -p "$OUT"
STUDIO=./build/release/apps/studio/mox-studio

if [ ! -x "$STUDIO" ]; then
  # The docking library is not complete enough for the studio in this tree: show the tools we have.
  echo "demo: mox-studio is not built in this tree; running the workspace tool's demo instead"
  exec ./build/release/apps/wsctl/wsctl demo "$OUT"
fi

if [ -z "${MOX_DEMO_TOUR:-}" ] && { [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; }; then
  exec "$STUDIO"
fi

exec bash apps/studio/scripts/tour.sh "$STUDIO" "$OUT"
