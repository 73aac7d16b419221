#!/usr/bin/env bash
# On-screen test of the studio's tools palette: runs mox-studio on a virtual X server (Xvfb), picks a tool
# with a click, one from a stacked button by pressing and holding it, and others by their shortcut keys,
# all with real X input (xdotool), and checks each result in the layout the studio prints (the palette,
# the Info panel, the timeline's pointer) and in screenshots. Skips (exit 77) only when Xvfb cannot start.
#   bash scripts/onscreen-tools.sh path/to/mox-studio
set -u
STUDIO="${1:?usage: onscreen-tools.sh path/to/mox-studio}"
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
# shellcheck source=../apps/studio/scripts/xdrive.sh
source "$ROOT/apps/studio/scripts/xdrive.sh"

# shellcheck source=../apps/studio/scripts/onscreen-begin.sh
source "$ROOT/apps/studio/scripts/onscreen-begin.sh"
xd_begin_test tools xdotool import convert

# blue "r g b": the pressed tool colour, a light blue.
blue() {
  local c=($1)
  [ ${#c[@]} -eq 3 ] && [ "${c[2]}" -gt $((c[0] + 60)) ]
}

# The active tool as the palette, the Info panel and the timeline's pointer tell it.
expect_tool() {
  local name="$1" how="$2" shown="${1// /_}"
  xd_wait_for "^tools active $name id" 5 && pass "$how makes $name the active tool" || fail "$how did not make $name active ($(xd_line '^tools active'))"
  xd_wait_for "^panel studio.info tool $shown\$" 3 && pass "the Info panel shows $name" || fail "the Info panel shows $(xd_line '^panel studio.info')"
  xd_wait_for "^panel studio.timeline .* cursor $shown\$" 3 && pass "the timeline's pointer carries $name" ||
    fail "the timeline's pointer: $(xd_line '^panel studio.timeline')"
}

xd_start_app "$STUDIO" "$WORK/layout.txt" --geometry 0,0,1400,900
xd_wait_dump 30 || bail "the studio printed no layout (did it start?)"
xd_settle

# 1. The palette stands as a narrow column in the default arrangement, with Selection active.
xd_wait_for '^tab .* type ToolsTab ' 5 || bail "the default layout has no Tools panel"
ftools=$(xd_last | awk '$1 == "tab" && $5 == "ToolsTab" {print $2; exit}')
set -- $(xd_rect_of "^frame $ftools ")
[ $# -eq 4 ] || bail "the Tools panel's group is not in the layout"
if [ "$3" -le 80 ] && [ "$4" -gt "$3" ]; then pass "the Tools panel is a narrow column (${3}x$4)"; else
  fail "the Tools panel's group is ${3}x$4, not a narrow column"; fi
xd_wait_for '^tools active Selection id 1 column 1' 3 && pass "Selection is active and the tools stand in a column" ||
  fail "palette: $(xd_line '^tools active')"
buttons=$(xd_last | grep -c '^toolbutton ')
[ "$buttons" -eq 7 ] && pass "the palette has 7 buttons" || fail "the palette has $buttons buttons, wanted 7"
xd_last | grep -q 'structure faulty' && fail "a layout tree is faulty" || pass "layout trees are sound"

# 2. A click on the razor.
c=$(xd_center_of '^toolbutton 2 Razor ')
[ -n "$c" ] || bail "no Razor button to click"
xd_click $c
expect_tool Razor "a click on its button"
xd_wait_for '^toolbutton 2 Razor .* down 1' 3 && pass "the Razor button is shown down" || fail "the Razor button is not down"
xd_wait_for '^toolbutton 1 Selection .* down 0' 3 && pass "the Selection button came up" || fail "the Selection button is still down"
xdotool mousemove 5 5
sleep 0.5
xd_shot "$WORK/01-razor.png" || bail "no screenshot could be taken"
set -- $(xd_rect_of '^toolbutton 2 ')
px=$(xd_pixel "$WORK/01-razor.png" $(($1 + 18)) $(($2 + 5)))
blue "$px" && pass "the razor is drawn in the pressed colour ($px)" || fail "the razor's blade is $px, not the pressed blue"
set -- $(xd_rect_of '^toolbutton 1 ')
px=$(xd_pixel "$WORK/01-razor.png" $(($1 + 8)) $(($2 + 9)))
blue "$px" && fail "the selection arrow is still drawn pressed ($px)" || pass "the selection arrow is no longer pressed ($px)"

# 3. Press and hold the slip stack: its menu opens; the held pointer goes down to Slide and lets go.
set -- $(xd_center_of '^toolbutton 3 Slip ')
[ $# -eq 2 ] || bail "no Slip stack to hold"
xdotool mousemove "$1" "$2" sleep 0.2 mousedown 1
xd_wait_for '^toolmenu 3 1 Slide rect' 3 && pass "holding the stack opens its menu" || {
  xdotool mouseup 1
  bail "holding the stack opened no menu"
}
xd_shot "$WORK/02-menu.png"
set -- $(xd_center_of '^toolmenu 3 1 Slide ')
sx=$1 sy=$2
set -- $(xd_center_of '^toolbutton 3 ')
for i in 1 2 3 4 5; do
  xdotool mousemove $(($1 + (sx - $1) * i / 5)) $(($2 + (sy - $2) * i / 5)) sleep 0.05
done
sleep 0.1
xdotool mouseup 1
sleep 0.3
expect_tool Slide "choosing from the held stack's menu"
xd_wait_for '^toolbutton 3 Slide .* down 1 tools 2' 3 && pass "the stack now shows Slide" || fail "stack: $(xd_line '^toolbutton 3 ')"
xd_wait_gone '^toolmenu ' 3 && pass "the menu closed" || fail "the menu is still open"

# 4. Shortcut keys from anywhere: Z for zoom, T for type.
xd_key z
expect_tool Zoom "the Z key"
xd_key t
expect_tool Type "the T key"
xd_key z
expect_tool Zoom "the Z key again"

# 5. By pixels: the pointer over the timeline's tracks carries the zoom tool's icon (a ring).
ftl=$(xd_last | awk '$1 == "tab" && $5 == "studio.timeline" {print $2; exit}')
set -- $(xd_rect_of "^frame $ftl ")
mx=$(($1 + $3 / 2)) my=$(($2 + $4 / 2))
xdotool mousemove $((mx - 3)) "$my" sleep 0.1 mousemove "$mx" "$my"
sleep 0.6
xd_shot "$WORK/03-cursor.png"
ring=$(xd_pixel "$WORK/03-cursor.png" $((mx + 8 + 3)) $((my + 8 + 8)))
hole=$(xd_pixel "$WORK/03-cursor.png" $((mx + 8 + 8)) $((my + 8 + 8)))
if xd_near "$ring" "199 201 207" 40 && ! xd_near "$hole" "199 201 207" 40; then
  pass "the zoom icon follows the pointer over the timeline (ring $ring, centre $hole)"
else
  fail "no zoom icon beside the pointer (ring $ring, centre $hole)"
fi

xd_last | grep -q 'structure faulty' && fail "a layout tree is faulty at the end"

# 6. The active tool and each stack's choice come back with the arrangement at the next start.
xd_key ctrl+q
for i in $(seq 1 50); do kill -0 "$XD_APP_PID" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$XD_APP_PID" 2>/dev/null; then bail "Ctrl+Q did not quit"; fi
wait "$XD_APP_PID"
XD_APP_PID=""
xd_start_app "$STUDIO" "$WORK/layout2.txt" --geometry 0,0,1400,900
xd_wait_dump 30 || bail "the studio printed no layout after the restart"
xd_settle
xd_wait_for '^tools active Zoom id' 5 && pass "the restart brings Zoom back as the active tool" ||
  fail "after the restart: $(xd_line '^tools active')"
xd_wait_for '^toolbutton 3 Slide .* down 0' 3 && pass "the slip stack still shows Slide" || fail "stack: $(xd_line '^toolbutton 3 ')"
if [ $FAILS -eq 0 ]; then
  echo "onscreen-tools: all checks passed"
  exit 0
fi
echo "onscreen-tools: $FAILS check(s) failed"
exit 1
