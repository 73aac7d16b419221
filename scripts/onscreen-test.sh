#!/usr/bin/env bash
# On-screen smoke test: runs mox-studio on a virtual X server (Xvfb) with the SDL platform, drives it
# with real X input (xdotool) and checks the outcome both in the layout the application prints and in
# screenshots. Skips (exit 77) only when Xvfb cannot start.
# With a second argument naming a window manager (openbox), it runs under that window manager.
#   bash scripts/onscreen-test.sh path/to/mox-studio [none|openbox]
set -u
STUDIO="${1:?usage: onscreen-test.sh path/to/mox-studio [none|openbox]}"
WM="${2:-none}"
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
# shellcheck source=../apps/studio/scripts/xdrive.sh
source "$ROOT/apps/studio/scripts/xdrive.sh"
# shellcheck source=../apps/studio/scripts/onscreen-begin.sh
source "$ROOT/apps/studio/scripts/onscreen-begin.sh"
xd_begin_wm_test "onscreen-$WM" "$WM" xdotool import convert
# The platform compares every X window it moves, sizes or shows with its own idea of it.
export MOX_SDL_CHECK_GEOMETRY=1

xd_start_app "$STUDIO" "$WORK/layout.txt" --geometry 0,0,1400,900
xd_wait_dump 30 || bail "the studio printed no layout (did it start?)"
xd_settle

# 1. The default arrangement: the main window, six groups, every panel type, sound trees.
xd_wait_for '^window 0 main visible 1' 5 || bail "the main window is not shown"
groups=$(xd_last | grep -c '^frame ')
[ "$groups" -ge 6 ] && pass "default layout has $groups panel groups" || fail "default layout has $groups panel groups, wanted 6"
for t in project source program timeline effects effectcontrols info meters history; do
  xd_last | grep -q "^tab .* type studio.$t " || fail "panel studio.$t missing from the default layout"
done
xd_last | grep -q 'structure faulty' && fail "a layout tree is faulty" || pass "layout trees are sound"

# 2. The screen shows what the application drew: colour bars in the program monitor.
xd_shot "$WORK/01-start.png" || bail "no screenshot could be taken"
pic=$(xd_line '^panel studio.program picture' | awk '{print $4, $5, $6, $7}')
if [ -n "$pic" ]; then
  set -- $pic
  white=$(xd_pixel "$WORK/01-start.png" $(($1 + $3 / 14)) $(($2 + $4 / 4)))
  red=$(xd_pixel "$WORK/01-start.png" $(($1 + $3 * 11 / 14)) $(($2 + $4 / 4)))
  xd_near "$white" "191 191 191" && pass "program monitor's first bar is grey ($white)" || fail "first bar is $white, wanted 191 191 191"
  xd_near "$red" "191 0 0" && pass "program monitor's sixth bar is red ($red)" || fail "sixth bar is $red, wanted 191 0 0"
else
  fail "the program monitor's picture is not in the layout"
fi

# 3. A click on a tab brings its panel to the front.
xd_line '^tab .* type studio.effects .* front 0' >/dev/null
c=$(xd_center_of '^tab .* type studio.effects ')
[ -n "$c" ] || bail "no Effects tab to click"
xd_click $c
xd_wait_for '^tab .* type studio.effects .* front 1' 5 && pass "clicking the Effects tab brings it to the front" ||
  fail "the Effects tab did not come to the front"
xd_wait_for '^focus studio.effects' 3 && pass "the Effects panel has the keyboard focus" || fail "the Effects panel did not take the focus"

# 4. A click in the panel's content selects a row (the panel's own state).
set -- $(xd_line '^panel studio.effects ' | sed -n 's/.* area \([0-9]*\) \([0-9]*\) .*/\1 \2/p')
[ $# -eq 2 ] || bail "the Effects list's area is not in the layout"
xd_click $(($1 + 60)) $(($2 + 22 * 2 + 11))
xd_wait_for '^panel studio.effects selection 2 ' 5 && pass "a click in the Effects list selects its third row" ||
  fail "the click did not select the third row ($(xd_line '^panel studio.effects'))"
xd_key Down
xd_wait_for '^panel studio.effects selection 3 ' 3 && pass "the Down key moves the selection" || fail "the Down key did not move the selection"
xd_shot "$WORK/02-tab.png"

# 5. A shortcut through the model: Ctrl+1 brings the Project panel to the front, closes it (its group
#    remembers it) and brings it back into the same group.
fp=$(xd_last | awk '$1 == "tab" && $5 == "studio.project" {print $2; exit}')
xd_key ctrl+1
xd_wait_for '^tab .* type studio.project .* front 1' 5 && pass "Ctrl+1 brings the Project panel to the front" ||
  fail "Ctrl+1 did not bring the Project panel to the front"
xd_key ctrl+1
xd_wait_gone '^tab .* type studio.project ' 5 && pass "Ctrl+1 closes the Project panel" || fail "Ctrl+1 did not close the Project panel"
xd_wait_for "^frame $fp .* removed 1" 3 && pass "its group remembers the closed panel" || fail "the group does not remember the Project panel"
xd_key ctrl+1
xd_wait_for "^tab $fp [0-9]+ type studio.project " 5 && pass "Ctrl+1 brings the Project panel back into its group" ||
  fail "the Project panel did not come back into its group"

# 6. Maximize the group under the pointer and restore it.
set -- $(xd_center_of '^tab .* type studio.program ')
xdotool mousemove "$1" $(($2 + 120))
xd_key ctrl+m
xd_wait_for '^window 0 main .* maxframe 1' 5 && pass "Ctrl+M maximizes the group under the pointer" || fail "Ctrl+M did not maximize a group"
xd_wait_for '^frame [0-9]+ window 0 shown 1 rect [0-9]+ [0-9]+ [0-9]+ [0-9]+ front [0-9]+ tabs [0-9]+ .*' 1
shown=$(xd_last | grep -c '^frame [0-9]* window 0 shown 1 ')
[ "$shown" -eq 1 ] && pass "only the maximized group is shown" || fail "$shown groups are shown while one is maximized"
xd_shot "$WORK/03-maximized.png"
xd_key ctrl+m
xd_wait_for '^window 0 main .* maxframe 0' 5 && pass "Ctrl+M again restores the layout" || fail "the maximized group was not restored"

# 7. A splitter drag between the timeline and the meters, when the library offers it.
if xd_last | grep -q '^features .*splitterdrag=1'; then
  ft=$(xd_last | awk '$1 == "tab" && $5 == "studio.timeline" {print $2; exit}')
  set -- $(xd_rect_of "^frame $ft ")
  tl=$1 tt=$2 tw=$3 th=$4
  gx=$((tl + tw))
  gy=$((tt + th / 2))
  xd_drag "$gx" "$gy" $((gx + 100)) "$gy"
  xd_settle
  set -- $(xd_rect_of "^frame $ft ")
  if [ "${3:-0}" -ge $((tw + 50)) ]; then pass "dragging the splitter widens the timeline from $tw to $3"; else
    fail "the splitter drag left the timeline at ${3:-?} (was $tw)"; fi
  xd_last | grep -q 'structure faulty' && fail "the tree is faulty after the splitter drag"
  xd_shot "$WORK/04-splitter.png"
else
  echo "skip - splitter drag: this build of the library has no splitter dragger yet"
fi

# 8. The menu bar: Window > Info discards the Info panel; Ctrl+7 makes a new one.
mb=$(xd_line '^menubar Window ' | awk '{print $3 + int($5 / 2), $4 + int($6 / 2), $4 + $6}')
if [ -n "$mb" ]; then
  set -- $mb
  xd_click "$1" "$2"
  sleep 0.3
  xd_shot "$WORK/05-menu.png"
  # The menu opens below the title; "Info" is the seventh item (22 pixels each, 4 pixels of padding).
  xd_click $(($1 + 10)) $(($3 + 4 + 22 * 6 + 11))
  xd_wait_gone '^tab .* type studio.info ' 5 && pass "Window > Info closes the Info panel" || fail "the menu did not close the Info panel"
  xd_key ctrl+7
  xd_wait_for '^tab .* type studio.info ' 5 && pass "Ctrl+7 brings a new Info panel" || fail "Ctrl+7 did not bring the Info panel back"
else
  fail "no menu bar in the layout"
fi

# 9. Dialogs and the workspace document: Ctrl+S saves the arrangement to a file named in the save dialog;
#    after the Timeline is closed, Ctrl+O and the open dialog bring the saved arrangement back.
DOC="$WORK/saved-workspace.xml"
xd_key ctrl+s
sleep 0.5
xdotool key --repeat 60 --delay 5 BackSpace
xdotool type --delay 20 "$DOC"
xd_key Return
for i in $(seq 1 30); do [ -s "$DOC" ] && break; sleep 0.1; done
[ -s "$DOC" ] && pass "Ctrl+S and the save dialog write the workspace document" || fail "no workspace document was written"
xd_key ctrl+4
xd_wait_gone '^tab .* type studio.timeline ' 5 && pass "Ctrl+4 closes the Timeline" || fail "Ctrl+4 did not close the Timeline"
xd_key ctrl+o
sleep 0.5
xdotool key --repeat 60 --delay 5 BackSpace
xdotool type --delay 20 "$DOC"
xd_key Return
xd_wait_for '^tab .* type studio.timeline ' 5 && pass "Ctrl+O and the open dialog restore the saved arrangement" ||
  fail "opening the saved workspace did not bring the Timeline back"
xd_last | grep -q 'structure faulty' && fail "a tree is faulty after opening the workspace"

# 10. The panel menu on a tab: Undock Panel floats the Program Monitor in a window of its own.
c=$(xd_center_of '^tab .* type studio.program ')
xd_click $c 3
sleep 0.3
xd_key Down Down Down Down Return
if xd_wait_for '^window 1 floating visible 1' 5; then
  pass "Undock Panel floats the Program Monitor"
  xd_last | grep -q "^tab .* type studio.program " && pass "the Program Monitor lives on in the floating window" ||
    fail "the Program Monitor is gone after undocking"
else
  fail "the panel menu did not float the Program Monitor"
fi
xd_shot "$WORK/06-floating.png"

# 11. Window > Workspaces > Color (the named workspaces: Audio, Color, ...) puts both monitors in one group.
same_group() { xd_last | awk '$1 == "tab" && $5 == "studio.source" {s = $2} $1 == "tab" && $5 == "studio.program" {p = $2}
  END {exit !(s != "" && s == p)}'; }
same_group && fail "the monitors share a group before the workspace switch"
sel_before=$(xd_line '^panel studio.effects selection' | awk '{print $4}')
set -- $(xd_line '^menubar Window ' | awk '{print $3 + int($5 / 2), $4 + int($6 / 2)}')
[ $# -eq 2 ] || bail "no Window menu in the menu bar"
xd_click "$1" "$2"
sleep 0.3
# The Workspaces sub-menu is the last item of the Window menu; Color is its fourth entry.
xd_key Up Right Down Down Down Down Return
for i in $(seq 1 50); do same_group && break; sleep 0.1; done
if same_group; then pass "Window > Workspaces > Color puts both monitors in one group"; else fail "Window > Workspaces > Color did not change the layout"; fi
xd_last | grep -q '^window 1 ' && fail "a floating window is left after the workspace switch"
# The Effects panel is the same object in the new layout: its selected row is still selected.
sel_after=$(xd_line '^panel studio.effects selection' | awk '{print $4}')
[ -n "$sel_before" ] && [ "$sel_before" = "$sel_after" ] && pass "the Effects panel keeps its selection ($sel_after) across the switch" ||
  fail "the Effects panel's selection went from '$sel_before' to '$sel_after' across the switch"
xd_last | grep -q 'structure faulty' && fail "a tree is faulty after the layout switch"
xd_shot "$WORK/07-color.png"
# Closed before quitting, to be found closed after the restart. Ctrl+9 first brings a panel behind
# another to the front, then closes it.
if ! xd_last | grep -Eq '^tab .* type studio.history .* front 1'; then
  xd_key ctrl+9
  xd_wait_for '^tab .* type studio.history .* front 1' 5 || fail "Ctrl+9 did not bring the History panel to the front"
fi
xd_key ctrl+9
xd_wait_gone '^tab .* type studio.history ' 5 || fail "Ctrl+9 did not close the History panel"

kill -0 "$XD_APP_PID" 2>/dev/null || bail "the studio died"
xd_key ctrl+q
for i in $(seq 1 50); do kill -0 "$XD_APP_PID" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$XD_APP_PID" 2>/dev/null; then fail "Ctrl+Q did not quit"; else
  wait "$XD_APP_PID"
  rc=$?
  XD_APP_PID=""
  [ $rc -eq 0 ] && pass "the studio quits cleanly" || fail "the studio exited with $rc"
fi

# 12. Quitting keeps the arrangement; the next start brings it back.
[ -s "$WORK/config/WSMgrCfg" ] && ls "$WORK/config/SavedWorkspaces"/*.xml >/dev/null 2>&1 &&
  pass "quitting saves the workspaces and the manager's settings in the configuration folder" ||
  fail "no WSMgrCfg or saved workspaces in the configuration folder after quitting"
xd_start_app "$STUDIO" "$WORK/layout2.txt" --geometry 0,0,1400,900
xd_wait_dump 30 || bail "the studio printed no layout after the restart"
xd_settle
if same_group && ! xd_last | grep -q '^tab .* type studio.history '; then
  pass "the restart restores the Color layout with the History panel closed"
else
  fail "the restart did not restore the arrangement"
fi
grep -q 'could not be read' "$WORK/layout2.err" && fail "the saved workspace was reported damaged"

# 13. A damaged file of the current workspace never stops the start: it is set aside, the person is told,
# and the workspace starts again from its original layout with sound trees.
xd_key ctrl+q
for i in $(seq 1 50); do kill -0 "$XD_APP_PID" 2>/dev/null || break; sleep 0.1; done
# The manager's settings pair each workspace's file (FilePaths) with its name (UserNames), in order.
damaged=$(awk -F'"' '/k="FilePaths"/ {l = "p"} /k="UserNames"/ {l = "n"} /<\/wstrs>/ {l = ""}
  l == "p" && /<i v=/ {p[np++] = $2} l == "n" && /<i v=/ {n[nn++] = $2}
  END {for (i = 0; i < nn; i++) if (n[i] == "Color") print p[i]}' "$WORK/config/WSMgrCfg")
[ -n "$damaged" ] || bail "no saved file of the Color workspace"
echo '<broken' >"$damaged"
xd_start_app "$STUDIO" "$WORK/layout3.txt" --geometry 0,0,1400,900
xd_wait_dump 30 || bail "the studio printed no layout after starting with a damaged file"
xd_settle
grep -q 'could not be read' "$WORK/layout3.err" && pass "the damaged file is reported on stderr" ||
  fail "nothing was said about the damaged file"
[ -f "$damaged.damaged" ] && pass "the damaged file is set aside" || fail "the damaged file was not set aside"
groups=$(xd_last | grep -c '^frame ')
[ "$groups" -ge 5 ] && ! xd_last | grep -q 'structure faulty' && pass "the studio starts soundly after the damaged file" ||
  fail "the studio did not start soundly after the damaged file ($groups groups)"

for f in "$WORK"/layout*.err; do
  grep -q 'geometry check failed' "$f" && fail "the platform saw X windows elsewhere than it put them: $(grep -m2 'geometry check failed' "$f")"
  grep -q 'X Error of failed request' "$f" && fail "an X error reached the X library's default handler ($f)"
done

if [ $FAILS -gt 0 ]; then
  echo "--- last layout ---"
  xd_last
  echo "onscreen-test: $FAILS check(s) failed"
  exit 1
fi
echo "onscreen-test [$WM]: all checks passed"
exit 0
