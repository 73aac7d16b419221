#!/usr/bin/env bash
# On-screen test of the touch main window (mox-studio --touch) on a virtual X server: pins and unpins a
# container, opens two popups and closes them in stack order, with real X input (xdotool), and checks
# the outcome in the layout the studio prints, in the real X windows (xwininfo) and in screenshots by
# pixels; then checks that the arrangement survives a restart. Skips (exit 77) when Xvfb cannot start.
#   bash scripts/onscreen-touch.sh path/to/mox-studio
set -u
STUDIO="${1:?usage: onscreen-touch.sh path/to/mox-studio}"
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
# shellcheck source=../apps/studio/scripts/xdrive.sh
source "$ROOT/apps/studio/scripts/xdrive.sh"

# shellcheck source=../apps/studio/scripts/onscreen-begin.sh
source "$ROOT/apps/studio/scripts/onscreen-begin.sh"
xd_begin_test touch xdotool xwininfo import convert
bail() {
  fail "$1"
  echo "--- last layout ---"
  xd_last | grep '^touch\|^window'
  echo "--- stderr ---"
  cat "$WORK"/*.err 2>/dev/null
  exit 1
}
check() { if eval "$2"; then pass "$1"; else fail "$1"; fi; }

# Helpers over the "touch..." lines of the layout.
container() { xd_line "^touchcontainer $1 "; }
crect() { container "$1" | sed -n 's/.* rect \(.*\)$/\1/p'; }
popups() { xd_line '^touchpopups' | sed 's/^touchpopups *//'; }
center() { set -- $1; echo "$(($1 + $3 / 2)) $(($2 + $4 / 2))"; }
tile_center() { center "$(xd_line "^touchtile $1 pin " | sed -n 's/.* rect \(.*\)$/\1/p')"; }
button_center() { center "$(xd_line "^touchbutton $1 " | sed -n 's/.* rect \(.*\)$/\1/p')"; }
# The X window whose geometry is exactly the rectangle, and whether it is mapped.
xwindow_at() { set -- $1; xwininfo -root -tree 2>/dev/null | grep -E "\) +${3}x${4}\+${1}\+${2} " | awk '{print $1}' | head -n 1; }
mapped() { [ -n "$1" ] && xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsViewable'; }
BORDER=""

# The popup window's own rectangle.
popwin() { xd_line "^touchpopup $1 window " | sed -n 's/.* window \(.*\)$/\1/p'; }
# tile_point NAME: a point inside the face of a container's pin tile.
tile_point() { xd_line "^touchtile $1 pin " | sed -n 's/.* rect \(.*\)$/\1/p' | awk '{print $1 + 4, $2 + 4}'; }
# tile_shows "X Y" PNG: the picture shows a tile face at the point.
tile_shows() { set -- $1 "$2"; xd_near "$(xd_pixel "$3" "$1" "$2")" "$TILE" 6; }
# tile_gone "X Y" BEFORE NOW: the point shows again what it showed before the popup opened.
tile_gone() { set -- $1 "$2" "$3"; xd_near "$(xd_pixel "$4" "$1" "$2")" "$(xd_pixel "$3" "$1" "$2")" 6; }
TILE=""

xd_start_app "$STUDIO" "$WORK/layout.txt" --touch --geometry 0,0,1400,900
xd_wait_dump 30 || bail "the studio printed no layout (did it start?)"
xd_settle
xd_wait_for '^touchcontainer Project ' 5 || bail "the main window is not a touch window"
BORDER=$(xd_line '^touchcolor border' | awk '{print $3, $4, $5}')
TILE=$(xd_line '^touchcolor tile' | awk '{print $3, $4, $5}')

# 1. The starting arrangement: the project bin pinned left, effects and history closed, the monitors and
#    the timeline in the centre area, the buttons along the bottom.
check "the project bin stands as a bar on the left" "container Project | grep -q 'pinned 1 open 1' && xd_last | grep -q '^touchbar 1 WindowBorder_Tab '"
check "effects and history start closed" "container Effects | grep -q 'pinned 0 open 0' && container History | grep -q 'pinned 0 open 0' && [ -z \"\$(popups)\" ]"
for t in source program timeline; do
  xd_last | grep -q "^tab .* type studio.$t " || fail "the $t panel is not in the centre area"
done
set -- $(crect Project)
bar_right=$(($1 + $3))
centre_left=$(xd_line '^touchcentre' | awk '{print $3}')
check "the centre area starts where the bar ends ($bar_right)" "[ '$centre_left' = '$bar_right' ]"
check "the buttons are large enough for a finger" "xd_line '^touchbutton Effects ' | awk '{exit !(\$6 >= 44)}'"
xd_last | grep -q 'structure faulty' && fail "a layout tree is faulty"
xd_shot "$WORK/01-start.png" || bail "no screenshot could be taken"
check "the pinned bar's frame is on screen" "[ \"\$(xd_pixel $WORK/01-start.png $(($1 + 1)) $(($2 + $4 / 2)))\" != '' ] && xd_near \"\$(xd_pixel $WORK/01-start.png $(($1 + 1)) $(($2 + $4 / 2)))\" \"$BORDER\" 6"
BAR_RECT=$(crect Project)

# 2. Unpinning: a tap on the bar's pin tile turns it into a popup hanging from the middle of the
#    centre area's left edge; the bar goes.
xd_click $(tile_center Project)
xd_wait_for '^touchcontainer Project pinned 0 open 1' 5 && pass "tapping Unpin turns the bin into an open popup" ||
  bail "tapping Unpin did not unpin the bin"
xd_settle
check "the left bar is gone and the centre area takes the whole width" "! xd_last | grep -q '^touchbar 1 ' && [ \"\$(xd_line '^touchcentre' | awk '{print \$3}')\" -lt $bar_right ]"
check "the popup is on the popup stack" "[ \"\$(popups)\" = Project ]"
POP_RECT=$(crect Project)
set -- $POP_RECT
read -r cl ct cw ch <<<"$(xd_line '^touchcentre' | awk '{print $3, $4, $5, $6}')"
check "the popup hangs from the middle of the centre area's left edge" "[ $1 -eq $cl ] && [ \$(( $2 + $4 / 2 - ($ct + $ch / 2) )) -ge -2 ] && [ \$(( $2 + $4 / 2 - ($ct + $ch / 2) )) -le 2 ]"
PROJECT_X=$(xwindow_at "$(popwin Project)")
check "a real X window stands at the popup's rectangle" "mapped '$PROJECT_X'"
xd_shot "$WORK/02-unpinned.png"
check "the popup's frame and its Pin tile are on screen" "xd_near \"\$(xd_pixel $WORK/02-unpinned.png $(($1 + 1)) $(($2 + $4 / 2)))\" \"$BORDER\" 6 && tile_shows \"\$(tile_point Project)\" $WORK/02-unpinned.png"

# 3. Pinning again from the popup's own pin tile.
xd_click $(tile_center Project)
xd_wait_for '^touchcontainer Project pinned 1 open 1' 5 && pass "tapping Pin in the popup pins the bin again" ||
  fail "tapping Pin did not pin the bin"
xd_settle
check "the popup left the stack and its X window is unmapped" "[ -z \"\$(popups)\" ] && ! mapped '$PROJECT_X'"
check "the bar is back on the left with its width" "[ \"\$(crect Project)\" = \"$BAR_RECT\" ]"

# 4. Two popups: Effects from the top edge, then History from the right edge on top of it.
xd_shot "$WORK/03-before-popups.png"
xd_click $(button_center Effects)
xd_wait_for '^touchpopups Effects$' 5 && pass "the Effects button opens its popup" || fail "the Effects button did not open a popup"
xd_click $(button_center History)
xd_wait_for '^touchpopups Effects History$' 5 && pass "the History button opens a second popup on top" ||
  fail "the History button did not stack a second popup ($(popups))"
xd_settle
EFF_RECT=$(crect Effects)
EFF_TILE=$(tile_point Effects)
HIS_TILE=$(tile_point History)
set -- $EFF_RECT
check "Effects hangs from the middle of the centre area's top edge" "[ $2 -eq \$(xd_line '^touchcentre' | awk '{print \$4}') ]"
EFF_X=$(xwindow_at "$(popwin Effects)")
HIS_X=$(xwindow_at "$(popwin History)")
check "both popups are real, mapped X windows" "mapped '$EFF_X' && mapped '$HIS_X'"
xd_shot "$WORK/03-two-popups.png"
check "both popups' title strips are on screen" "tile_shows '$EFF_TILE' $WORK/03-two-popups.png && tile_shows '$HIS_TILE' $WORK/03-two-popups.png"

# 5. A tap inside the lower popup closes the upper one only; a tap in the centre area closes the last.
set -- $EFF_RECT
xd_click $(($1 + 40)) $(($2 + $4 - 30))
xd_wait_for '^touchpopups Effects$' 5 && pass "a tap in the Effects popup closes History, the top of the stack" ||
  fail "the tap in the Effects popup left the stack at '$(popups)'"
xd_settle
xd_shot "$WORK/04-one-popup.png"
check "History left the screen and its X window, Effects stays" "tile_gone '$HIS_TILE' $WORK/03-before-popups.png $WORK/04-one-popup.png && ! mapped '$HIS_X' && tile_shows '$EFF_TILE' $WORK/04-one-popup.png"
set -- $(xd_rect_of '^frame 2 ')
xd_click $(($1 + $3 - 60)) $(($2 + $4 - 40))
xd_wait_for '^touchpopups$' 5 && pass "a tap in the centre area closes Effects" || fail "Effects stayed open ($(popups))"
xd_settle
xd_shot "$WORK/05-no-popup.png"
check "Effects left the screen and its X window" "tile_gone '$EFF_TILE' $WORK/03-before-popups.png $WORK/05-no-popup.png && ! mapped '$EFF_X'"

# 6. An arrangement to keep: the bin unpinned and closed, History pinned on the right, Effects open.
xd_click $(tile_center Project)
xd_wait_for '^touchcontainer Project pinned 0 open 1' 5 || fail "the bin did not unpin the second time"
xd_click $(button_center Project)
xd_wait_for '^touchcontainer Project pinned 0 open 0' 5 || fail "the Project button did not close the bin"
xd_click $(button_center History)
xd_wait_for '^touchcontainer History pinned 0 open 1' 5 || fail "the History button did not open History"
xd_click $(tile_center History)
xd_wait_for '^touchcontainer History pinned 1 open 1' 5 && pass "History pins as a bar on the right" || fail "History did not pin"
xd_click $(button_center Effects)
xd_wait_for '^touchpopups Effects$' 5 || fail "Effects did not open for the restart"
xd_settle
HIS_BAR=$(crect History)
kill -0 "$XD_APP_PID" 2>/dev/null || bail "the studio died"
xd_key ctrl+q
for i in $(seq 1 50); do kill -0 "$XD_APP_PID" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$XD_APP_PID" 2>/dev/null; then fail "Ctrl+Q did not quit"; else
  wait "$XD_APP_PID"
  rc=$?
  XD_APP_PID=""
  [ $rc -eq 0 ] && pass "the studio quits cleanly" || fail "the studio exited with $rc"
fi

# 7. The restart brings the arrangement back.
xd_start_app "$STUDIO" "$WORK/layout2.txt" --touch --geometry 0,0,1400,900
xd_wait_dump 30 || bail "the studio printed no layout after the restart"
xd_settle
check "the bin comes back unpinned and closed" "container Project | grep -q 'pinned 0 open 0' && ! xd_last | grep -q '^touchbar 1 '"
check "History comes back as the bar on the right, as wide as before" "container History | grep -q 'pinned 1 open 1' && xd_last | grep -q '^touchbar 3 WindowBorder_Tab ' && [ \"\$(crect History)\" = \"$HIS_BAR\" ]"
check "Effects comes back open on the popup stack" "container Effects | grep -q 'pinned 0 open 1' && [ \"\$(popups)\" = Effects ]"
xd_shot "$WORK/06-restarted.png"
check "the restored Effects popup is a mapped X window showing its title strip" "mapped \"\$(xwindow_at \"\$(popwin Effects)\")\" && tile_shows \"\$(tile_point Effects)\" $WORK/06-restarted.png"
grep -q 'could not be read' "$WORK/layout2.err" && fail "the saved touch arrangement was reported damaged"
xd_last | grep -q 'structure faulty' && fail "a layout tree is faulty after the restart"

if [ $FAILS -gt 0 ]; then
  echo "--- last layout ---"
  xd_last | grep '^touch\|^window\|^frame'
  echo "onscreen-touch: $FAILS check(s) failed"
  exit 1
fi
echo "onscreen-touch: all checks passed"
exit 0
