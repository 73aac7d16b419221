#!/usr/bin/env bash
# On-screen test of the console, progress and debug monitor panels: runs mox-studio on a virtual X
# server with the SDL platform, opens the three panels from the Window menu and drives them with real X
# input (xdotool): a console command and its output, a render job followed in the Progress panel to its
# end and removed from the panel menu, a debug-monitor category opened. Effects are read back from the
# layout the studio prints and from screenshots. Skips (exit 77) only when Xvfb cannot start.
#   bash scripts/onscreen-panels.sh path/to/mox-studio
set -u
STUDIO="${1:?usage: onscreen-panels.sh path/to/mox-studio}"
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
# shellcheck source=../apps/studio/scripts/xdrive.sh
source "$ROOT/apps/studio/scripts/xdrive.sh"

# shellcheck source=../apps/studio/scripts/onscreen-begin.sh
source "$ROOT/apps/studio/scripts/onscreen-begin.sh"
xd_begin_test panels xdotool import convert

xd_start_app "$STUDIO" "$WORK/layout.txt" --geometry 0,0,1400,900
xd_wait_dump 30 || bail "the studio printed no layout (did it start?)"
xd_settle
xd_wait_for '^window 0 main visible 1' 5 || bail "the main window is not shown"
# The studio's window is a real X window of the size asked for.
wid=$(xdotool search --name '^Mox Studio$' | head -n 1)
[ -n "$wid" ] || bail "no X window named Mox Studio"
xwininfo -id "$wid" | grep -q 'Map State: IsViewable' && pass "the studio's X window is mapped" || fail "the studio's X window is not viewable"

# window_menu INDEX: chooses the INDEX-th item of the Window menu (22 pixels each, 4 pixels of padding):
# the panel types in the catalogue's order, the Tools panel at 9, then Console, Progress, Debug Monitor.
window_menu() {
  local index="$1" m
  m=$(xd_line '^menubar Window ' | awk '{print $3 + int($5 / 2), $4 + int($6 / 2), $4 + $6}')
  [ -n "$m" ] || bail "no Window menu in the menu bar"
  set -- $m
  xd_click "$1" "$2"
  sleep 0.3
  xd_click $(($1 + 10)) $(($3 + 4 + 22 * index + 11))
}
# console_type TEXT: clicks into the console's entry line near its right end (new floating windows open
# over the left part of the console's window), types TEXT and Return.
console_type() {
  local text="$1" r
  r=$(xd_rect_of '^panel ConsolePanel input visible 1 ')
  [ -n "$r" ] || bail "the console's entry line is not in the layout"
  set -- $r
  xd_click $(($1 + $3 - 30)) $(($2 + $4 / 2))
  xdotool type --delay 25 "$text"
  xd_key Return
}

# 1. Window > Console opens the console; a typed command answers in its output.
window_menu 10
xd_wait_for '^tab .* type ConsolePanel ' 5 && pass "Window > Console opens the console" || bail "Window > Console did not open the console"
xd_settle
console_type "echo hello from the keyboard"
xd_wait_for '^panel ConsolePanel view 1 lines [0-9]+ last "hello from the keyboard"' 5 &&
  pass "a command typed in the console prints its output" || fail "the console did not echo the typed command"
xd_wait_for '^panel ConsolePanel input visible 1 focus 1 ' 2 && pass "the entry line keeps the keyboard" || fail "the entry line lost the keyboard"
console_type "ws.toggle studio.info"
xd_wait_for '^panel ConsolePanel .* last "studio.info hidden."' 5 && xd_wait_gone '^tab .* type studio.info ' 5 &&
  pass "ws.toggle at the console hides the Info panel" || fail "ws.toggle studio.info did not hide the Info panel"
xd_shot "$WORK/01-console.png"

# 2. Window > Progress opens the progress panel; "render" starts a job that runs to its end there.
window_menu 11
xd_wait_for '^tab .* type ProgressPanel ' 5 && pass "Window > Progress opens the progress panel" || bail "Window > Progress did not open the progress panel"
xd_settle
# It stands in a floating X window of its preferred size: 360 x 580 inside the group's chrome.
geo=$(xd_last | awk '$1 == "window" && $3 == "floating" {w = $11; h = $12} END {print w "x" h}')
found=""
for w in $(xdotool search --onlyvisible --pid "$XD_APP_PID" 2>/dev/null); do
  xdotool getwindowgeometry "$w" 2>/dev/null | grep -q "Geometry: $geo" && found=$w
done
[ -n "$found" ] && pass "the Progress panel's floating window is a real $geo X window" || fail "no $geo X window for the Progress panel"
console_type "render 1 12 100"
xd_wait_for '^panel ProgressPanel job [0-9]+ state running ' 5 && pass "the render job shows in the Progress panel while it runs" ||
  fail "no running render job in the Progress panel"
xd_wait_for '^panel ProgressPanel job [0-9]+ state done percent 100 title "Sequence 1"' 15 &&
  pass "the render job runs to its end" || fail "the render job did not finish"
xd_wait_for '^panel ProgressPanel jobs 1 shown 1' 5 && pass "the panel shows the finished job" || fail "the panel does not show the finished job"
xd_wait_for '^panel ConsolePanel .* last "render: Sequence 1 done"' 5 && pass "the console hears that the job is done" ||
  fail "the console did not report the finished render job"
xd_shot "$WORK/02-progress.png"
# The panel menu's last item removes finished jobs. Typing in the console raised its window over the
# Progress panel's tab: a click on the part of the Progress window below the console brings it forward.
r=$(xd_line '^window [0-9]+ floating .* rect [0-9]+ [0-9]+ 376 ' | sed -n 's/.* rect \([0-9]*\) \([0-9]*\) \([0-9]*\) \([0-9]*\) .*/\1 \2 \3 \4/p')
[ -n "$r" ] || bail "the Progress panel's window is not in the layout"
set -- $r
xd_click $(($1 + 40)) $(($2 + $4 - 30))
c=$(xd_center_of '^tab .* type ProgressPanel ')
[ -n "$c" ] || bail "the Progress tab is not in the layout"
xd_click $c 3
sleep 0.3
xd_key Up Return
xd_wait_for '^panel ProgressPanel jobs 0 shown 0' 5 && pass "Remove Done Progress Items clears the finished job" ||
  fail "the finished job is still there after Remove Done Progress Items"

# 3. Window > Debug Monitor; a click on the "Workspace" row opens it on the library's information.
window_menu 12
xd_wait_for '^tab .* type DebugMonitor ' 5 && pass "Window > Debug Monitor opens the monitor" || bail "Window > Debug Monitor did not open the monitor"
xd_settle
for name in Studio Workspace 'Workspace Restore'; do
  xd_last | grep -q "^panel DebugMonitor row .* name \"$name\"" || fail "the monitor has no category $name"
done
row='^panel DebugMonitor row [0-9]+ open 0 rect .* name "Workspace" '
c=$(xd_center_of "$row")
[ -n "$c" ] || bail "the Workspace row is not in the layout"
xd_click $c
if xd_wait_for '^panel DebugMonitor row [0-9]+ open 1 rect .* name "Workspace" text "windows: [0-9]+"' 5; then
  pass "clicking a category opens it on its information"
  # The opened text is drawn below its row: more than the ground's colour shows there.
  xd_shot "$WORK/03-monitor.png"
  set -- $(xd_rect_of '^panel DebugMonitor row [0-9]+ open 1 rect .* name "Workspace" ')
  colours=$(convert "$WORK/03-monitor.png" -crop "$(($3 - 4))x16+$(($1 + 2))+$(($2 + $4 + 1))" -format %k info: 2>/dev/null)
  [ "${colours:-0}" -gt 2 ] && pass "the category's text is drawn on screen ($colours colours)" ||
    fail "nothing is drawn below the opened row ($colours colours)"
else
  fail "the Workspace category did not open"
fi
xd_last | grep -q 'structure faulty' && fail "a layout tree is faulty" || pass "layout trees are sound"

if [ $FAILS -gt 0 ]; then
  echo "onscreen-panels: $FAILS check(s) failed"
  exit 1
fi
echo "onscreen-panels: all checks passed"
