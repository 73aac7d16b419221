#!/usr/bin/env bash
# The studio's tour on a virtual X server: real mouse and keyboard input through xdotool, a screenshot
# and the printed layout after each step.
#   bash apps/studio/scripts/tour.sh path/to/mox-studio OUTDIR
set -u
STUDIO="${1:?usage: tour.sh path/to/mox-studio OUTDIR}"
OUT="${2:?usage: tour.sh path/to/mox-studio OUTDIR}"
mkdir -p "$OUT"
# The tour goes on past a step that does not work out, so that the screenshots show how far it got.
source "$(dirname "$0")/xdrive.sh"
export XD_LOG_DIR="$OUT"
rm -f "$OUT"/[0-9][0-9]-*.png "$OUT"/[0-9][0-9]-*.txt
# The tour keeps the studio's saved arrangement in a folder of its own, never in the user's.
CONFIG="$(mktemp -d "${TMPDIR:-/tmp}/mox-tour-config.XXXXXX")"
export MOX_STUDIO_CONFIG_DIR="$CONFIG"
trap 'xd_stop; rm -rf "$CONFIG"' EXIT
if ! xd_start_xvfb 1600x1000; then
  echo "demo: no display and Xvfb could not start" >&2
  exit 1
fi
echo "demo: virtual display $DISPLAY"
# The main window leaves a strip of desktop free at the right and the bottom to tear panels out onto.
xd_start_app "$STUDIO" "$OUT/layout.txt" --geometry 0,0,1470,900
if ! xd_wait_dump 30; then
  echo "demo: the studio did not start" >&2
  cat "$OUT/layout.err" >&2 || true
  exit 1
fi

STEP=0
SHOTS=()
# step NAME: lets the studio settle, then keeps a screenshot and the layout under the step's name.
step() {
  STEP=$((STEP + 1))
  local base
  base=$(printf '%s/%02d-%s' "$OUT" "$STEP" "$1")
  xd_settle
  sleep 0.3
  xd_shot "$base.png" && SHOTS+=("$base.png")
  xd_last >"$base.txt"
  echo "demo: step $STEP ($1): $(grep -c '^frame ' "$base.txt") panel groups in $(grep -c '^window ' "$base.txt") window(s)"
}
# frame_of TYPE: the number of the group holding a panel of the type.
frame_of() { xd_last | awk -v t="studio.$1" '$1 == "tab" && $5 == t {print $2; exit}'; }
has() { xd_last | grep -Eq "$1"; }

step start

# Open the Effects panel by its tab.
c=$(xd_center_of '^tab .* type studio.effects ') && xd_click $c
step effects-tab

# Pick a row in it and scroll the project bin with the wheel.
set -- $(xd_line '^panel studio.effects ' | sed -n 's/.* area \([0-9]*\) \([0-9]*\) .*/\1 \2/p')
[ $# -eq 2 ] && xd_click $(($1 + 80)) $(($2 + 22 * 3 + 11))
step effects-row

# Split a group: drag the History tab onto the lower part of the Timeline's group.
if has '^features .*tabdrag=1'; then
  from=$(xd_center_of '^tab .* type studio.history ')
  set -- $(xd_rect_of "^frame $(frame_of timeline) ")
  xd_drag $from $(($1 + $3 / 2)) $(($2 + $4 - 30))
  step split-group
fi

# Float a panel: the panel menu of the Program Monitor's tab, Undock Panel.
c=$(xd_center_of '^tab .* type studio.program ')
if [ -n "$c" ]; then
  xd_click $c 3
  sleep 0.3
  xd_shot "$(printf '%s/%02d-panel-menu.png' "$OUT" $((STEP + 1)))" && SHOTS+=("$(printf '%s/%02d-panel-menu.png' "$OUT" $((STEP + 1)))")
  STEP=$((STEP + 1))
  xd_key Down Down Down Down Return
  step float-panel
fi

# Drag the splitter between the bins and the source monitor.
if has '^features .*splitterdrag=1'; then
  set -- $(xd_rect_of "^frame $(frame_of project) ")
  bl=$1 bt=$2 bw=$3
  set -- $(xd_rect_of "^frame $(frame_of source) ")
  gx=$(((bl + bw + $1) / 2))
  gy=$(((bt > $2 ? bt : $2) + 80))
  xd_drag "$gx" "$gy" $((gx + 160)) "$gy"
  step drag-splitter
fi

# Maximize the timeline's group with Ctrl+M under the pointer, then restore it.
c=$(xd_center_of "^frame $(frame_of timeline) ")
if [ -n "$c" ]; then
  set -- $c
  xdotool mousemove "$1" "$2"
  xd_key ctrl+m
  step maximize
  xd_key ctrl+m
  step restore
fi

# Close the Info panel and bring it back from the Window menu.
xd_key ctrl+7
step close-info
set -- $(xd_line '^menubar Window ' | awk '{print $3 + int($5 / 2), $4 + int($6 / 2), $4 + $6}')
if [ $# -eq 3 ]; then
  xd_click "$1" "$2"
  sleep 0.3
  xd_shot "$(printf '%s/%02d-window-menu.png' "$OUT" $((STEP + 1)))" && SHOTS+=("$(printf '%s/%02d-window-menu.png' "$OUT" $((STEP + 1)))")
  STEP=$((STEP + 1))
  xd_click $(($1 + 10)) $(($3 + 4 + 22 * 6 + 11))
  step window-menu-info
fi

# Cycle the keyboard focus through the panels.
xd_key ctrl+Tab ctrl+Tab
step focus-cycle

# Tear a tab out of its group into a floating window of its own.
if has '^features .*tabdrag=1'; then
  from=$(xd_center_of '^tab .* type studio.meters ')
  [ -n "$from" ] && xd_drag $from 1540 950 && step tear-off-tab
fi

# Switch to the Color workspace from Window > Workspaces (the last item of the Window menu).
set -- $(xd_line '^menubar Window ' | awk '{print $3 + int($5 / 2), $4 + int($6 / 2)}')
if [ $# -eq 2 ]; then
  xd_click "$1" "$2"
  sleep 0.3
  xd_key Up Right Down Down Down Down Return
  step color-workspace
fi

xd_key ctrl+q
for i in $(seq 1 50); do kill -0 "$XD_APP_PID" 2>/dev/null || break; sleep 0.1; done
echo "demo: screenshots:"
for s in "${SHOTS[@]}"; do echo "  $s"; done
echo "demo: layouts as the studio printed them: $OUT/[0-9][0-9]-*.txt (all of them: $OUT/layout.txt)"
exit 0
