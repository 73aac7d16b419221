#!/usr/bin/env bash
# The studio's tour on a virtual X server: real mouse and keyboard input through xdotool, a screenshot
# and the printed layout after each step. Each step checks that it did what it meant to (in the layout
# the studio prints and in the X windows on screen); a step that did not stops the tour with a message
# naming the step, and the tour fails.
#   bash apps/studio/scripts/tour.sh path/to/mox-studio OUTDIR
set -u
STUDIO="${1:?usage: tour.sh path/to/mox-studio OUTDIR}"
OUT="${2:?usage: tour.sh path/to/mox-studio OUTDIR}"
mkdir -p "$OUT"
source "$(dirname "$0")/xdrive.sh"
export XD_LOG_DIR="$OUT"
rm -f "$OUT"/[0-9][0-9]-*.png "$OUT"/[0-9][0-9]-*.txt
# The tour keeps the studio's saved arrangement in a folder of its own, never in the user's.
CONFIG="$(mktemp -d "${TMPDIR:-/tmp}/mox-tour-config.XXXXXX")"
export MOX_STUDIO_CONFIG_DIR="$CONFIG"
export MOX_SDL_CHECK_GEOMETRY=1
trap 'xd_stop; rm -rf "$CONFIG"' EXIT
if ! xd_start_xvfb 1600x1000; then
  echo "demo: no display and Xvfb could not start" >&2
  exit 77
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
  NAME="$1"
  BASE=$(printf '%s/%02d-%s' "$OUT" "$STEP" "$1")
  xd_settle
  sleep 0.3
  xd_shot "$BASE.png" && SHOTS+=("$BASE.png")
  xd_last >"$BASE.txt"
}
# broken WHY: the step did not do what it meant to: the tour stops here.
broken() {
  echo "demo: step $STEP ($NAME) failed: $1" >&2
  echo "demo: its screenshot and layout: $BASE.png $BASE.txt" >&2
  grep -m3 'geometry check failed' "$OUT/layout.err" >&2
  exit 1
}
# done_step: the checks common to every step, then the step's summary line.
done_step() {
  kill -0 "$XD_APP_PID" 2>/dev/null || broken "the studio is gone"
  xd_last | grep -q 'structure faulty' && broken "a layout tree is faulty"
  xd_last | grep -q '^window [0-9]* interim' && broken "an interim window is left over from a drag"
  local why
  why=$(xd_check_xgeom) || broken "$why"
  grep -q 'geometry check failed' "$OUT/layout.err" && broken "$(grep -m1 'geometry check failed' "$OUT/layout.err")"
  echo "demo: step $STEP ($NAME): $(grep -c '^frame ' "$BASE.txt") panel groups in $(grep -c '^window ' "$BASE.txt") window(s)"
}
# expect REGEX WHY: the step's layout has a line matching REGEX (waiting a little for it).
expect() { xd_wait_for "$1" 3 || broken "$2"; }
# frame_of TYPE: the number of the group holding a panel of the type.
frame_of() { xd_last | awk -v t="studio.$1" '$1 == "tab" && $5 == t {print $2; exit}'; }
window_of_frame() { xd_last | awk -v f="$1" '$1 == "frame" && $2 == f {print $4; exit}'; }
frames() { xd_last | grep -c '^frame '; }
has() { xd_last | grep -Eq "$1"; }
# screenshot NAME: an extra picture within a step (an open menu).
screenshot() {
  local f
  f=$(printf '%s/%02d-%s.png' "$OUT" $((STEP + 1)) "$1")
  xd_shot "$f" && SHOTS+=("$f")
}

step start
expect '^window 0 main visible 1' "the main window is not shown"
[ "$(frames)" -ge 6 ] || broken "the default layout has $(frames) groups, not 6"
done_step

# Open the Effects panel by its tab.
c=$(xd_center_of '^tab .* type studio.effects ') || { NAME=effects-tab; broken "there is no Effects tab"; }
xd_click $c
step effects-tab
expect '^tab .* type studio.effects .* front 1' "the Effects tab did not come to the front"
done_step

# Pick the fourth row in it.
set -- $(xd_line '^panel studio.effects ' | sed -n 's/.* area \([0-9]*\) \([0-9]*\) .*/\1 \2/p')
[ $# -eq 2 ] || broken "the Effects list is not on screen"
xd_click $(($1 + 80)) $(($2 + 22 * 3 + 11))
step effects-row
expect '^panel studio.effects selection 3 ' "the click did not select the fourth row"
done_step

# Split a group: drag the History tab onto the lower part of the Timeline's group.
if has '^features .*tabdrag=1'; then
  before=$(frames)
  from=$(xd_center_of '^tab .* type studio.history ')
  timeline=$(frame_of timeline)
  set -- $(xd_rect_of "^frame $timeline ")
  xd_drag $from $(($1 + $3 / 2)) $(($2 + $4 - 30))
  step split-group
  [ "$(frames)" -eq $((before + 1)) ] || broken "dropping History on the Timeline's lower edge made no new group ($before before, $(frames) now)"
  [ "$(frame_of history)" != "$(frame_of project)" ] || broken "the History panel is still with the Project panel"
  done_step
fi

# Float a panel: the panel menu of the Program Monitor's tab, Undock Panel.
c=$(xd_center_of '^tab .* type studio.program ') || { NAME=float-panel; broken "there is no Program Monitor tab"; }
xd_click $c 3
sleep 0.3
before=$(xd_xwindows | wc -l)
screenshot panel-menu
[ "$(xd_xwindows | wc -l)" -gt "$before" ] || [ "$(xd_xwindows | wc -l)" -ge 2 ] || { NAME=panel-menu; broken "the panel menu did not open"; }
STEP=$((STEP + 1))
xd_key Down Down Down Down Return
step float-panel
expect '^window 1 floating visible 1' "Undock Panel made no floating window"
[ "$(window_of_frame "$(frame_of program)")" = 1 ] || broken "the Program Monitor is not in the floating window"
done_step

# Drag the splitter between the bins and the source monitor.
if has '^features .*splitterdrag=1'; then
  set -- $(xd_rect_of "^frame $(frame_of project) ")
  bl=$1 bt=$2 bw=$3
  set -- $(xd_rect_of "^frame $(frame_of source) ")
  gx=$(((bl + bw + $1) / 2))
  gy=$(((bt > $2 ? bt : $2) + 80))
  xd_drag "$gx" "$gy" $((gx + 160)) "$gy"
  step drag-splitter
  set -- $(xd_rect_of "^frame $(frame_of project) ")
  [ "${3:-0}" -ge $((bw + 100)) ] || broken "the splitter drag left the Project group ${3:-?} wide (was $bw)"
  done_step
fi

# Maximize the timeline's group with Ctrl+M under the pointer, then restore it.
c=$(xd_center_of "^frame $(frame_of timeline) ") || { NAME=maximize; broken "the Timeline's group is not on screen"; }
set -- $c
xdotool mousemove "$1" "$2"
xd_key ctrl+m
step maximize
expect '^window 0 main .* maxframe 1' "Ctrl+M did not maximize the group"
done_step
xd_key ctrl+m
step restore
expect '^window 0 main .* maxframe 0' "Ctrl+M again did not restore the layout"
done_step

# Close the Info panel and bring it back from the Window menu.
xd_key ctrl+7
step close-info
xd_wait_gone '^tab .* type studio.info ' 3 || broken "Ctrl+7 did not close the Info panel"
done_step
set -- $(xd_line '^menubar Window ' | awk '{print $3 + int($5 / 2), $4 + int($6 / 2), $4 + $6}')
[ $# -eq 3 ] || { NAME=window-menu; broken "there is no Window menu"; }
before=$(xd_xwindows | wc -l)
xd_click "$1" "$2"
sleep 0.3
screenshot window-menu
[ "$(xd_xwindows | wc -l)" -gt "$before" ] || { NAME=window-menu; STEP=$((STEP + 1)); broken "the Window menu did not open"; }
STEP=$((STEP + 1))
xd_click $(($1 + 10)) $(($3 + 4 + 22 * 6 + 11))
step window-menu-info
expect '^tab .* type studio.info ' "Window > Info did not bring the Info panel back"
done_step

# Cycle the keyboard focus through the panels.
focus=$(xd_line '^focus ')
xd_key ctrl+Tab ctrl+Tab
step focus-cycle
[ "$(xd_line '^focus ')" != "$focus" ] || broken "Ctrl+Tab did not move the focus ($focus)"
done_step

# Tear a tab out of its group into a floating window of its own, on the free desktop at the bottom right.
if has '^features .*tabdrag=1'; then
  from=$(xd_center_of '^tab .* type studio.meters ') || { NAME=tear-off-tab; broken "there is no Audio Meters tab"; }
  xd_drag $from 1540 950
  step tear-off-tab
  w=$(window_of_frame "$(frame_of meters)")
  [ -n "$w" ] && [ "$w" != 0 ] || broken "the Audio Meters did not leave the main window"
  expect "^window $w floating visible 1" "the torn-off window is not a floating window"
  done_step
fi

# Switch to the Color workspace from Window > Workspaces (the last item of the Window menu; Color is
# the fourth entry of its sub-menu).
set -- $(xd_line '^menubar Window ' | awk '{print $3 + int($5 / 2), $4 + int($6 / 2)}')
[ $# -eq 2 ] || { NAME=color-workspace; broken "there is no Window menu"; }
before=$(xd_xwindows | wc -l)
xd_click "$1" "$2"
sleep 0.3
[ "$(xd_xwindows | wc -l)" -gt "$before" ] || { NAME=color-workspace; STEP=$((STEP + 1)); broken "the Window menu did not open"; }
xd_key Up Right Down Down Down Down Return
step color-workspace
for i in $(seq 1 30); do
  [ -n "$(frame_of source)" ] && [ "$(frame_of source)" = "$(frame_of program)" ] && break
  sleep 0.1
done
[ -n "$(frame_of source)" ] && [ "$(frame_of source)" = "$(frame_of program)" ] || broken "Window > Workspaces > Color did not put both monitors in one group"
has '^window 1 ' && broken "a floating window is left after the switch to the Color workspace"
done_step

xd_key ctrl+q
for i in $(seq 1 50); do kill -0 "$XD_APP_PID" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$XD_APP_PID" 2>/dev/null; then
  echo "demo: Ctrl+Q did not quit the studio" >&2
  exit 1
fi
wait "$XD_APP_PID"
rc=$?
XD_APP_PID=""
[ $rc -eq 0 ] || { echo "demo: the studio exited with $rc" >&2; exit 1; }
echo "demo: screenshots:"
for s in "${SHOTS[@]}"; do echo "  $s"; done
echo "demo: layouts as the studio printed them: $OUT/[0-9][0-9]-*.txt (all of them: $OUT/layout.txt)"
echo "demo: all $STEP steps did what they meant to"
exit 0
