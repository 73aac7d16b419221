#!/usr/bin/env bash
# On-screen test of floating windows and drags as a person meets them: runs mox-studio on a virtual X
# server with real X input (xdotool), with or without a window manager, and checks the real X windows
# (their geometry as the server has it) against the layout the studio prints.
#   bash scripts/onscreen-floating.sh path/to/mox-studio [none|openbox]
# Skips (exit 77) when Xvfb cannot start, or when the window manager asked for is not installed.
set -u
STUDIO="${1:?usage: onscreen-floating.sh path/to/mox-studio [none|openbox]}"
WM="${2:-none}"
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
# shellcheck source=../apps/studio/scripts/xdrive.sh
source "$ROOT/apps/studio/scripts/xdrive.sh"
# shellcheck source=../apps/studio/scripts/onscreen-begin.sh
source "$ROOT/apps/studio/scripts/onscreen-begin.sh"
xd_begin_wm_test "floating-$WM" "$WM" xdotool import convert
# The platform compares every X window it moves, sizes or shows with its own idea of it.
export MOX_SDL_CHECK_GEOMETRY=1
# A home folder of the test's own, for "~/" in file names.
export HOME="$WORK/home"
mkdir -p "$HOME"

# check_x WHAT: the X windows are where the layout says.
check_x() {
  local why
  xd_settle
  if why=$(xd_check_xgeom); then pass "$1: the X windows are where the layout says"; else fail "$1: $why"; fi
}
start() {
  # A main window smaller than the screen leaves empty desktop to the right and below.
  xd_start_app "$STUDIO" "$WORK/$1.txt" --geometry 0,0,1100,800
  xd_wait_dump 30 || bail "the studio printed no layout (did it start?)"
  xd_settle
  xd_wait_for '^window 0 main visible 1' 5 || bail "the main window is not shown"
}
win1() { xd_rect_of '^window 1 '; }
# inside "X Y" "L T W H": whether the point lies in the rectangle.
inside() {
  local p=($1) r=($2)
  [ ${#r[@]} -eq 4 ] && [ "${p[0]}" -ge "${r[0]}" ] && [ "${p[0]}" -lt $((r[0] + r[2])) ] &&
    [ "${p[1]}" -ge "${r[1]}" ] && [ "${p[1]}" -lt $((r[1] + r[3])) ]
}
# press_move X Y POINTS...: presses at X Y and moves through "x,y" points, a pause after each.
press_move() {
  xdotool mousemove "$1" "$2" sleep 0.15 mousedown 1
  shift 2
  local p
  for p in "$@"; do
    xdotool mousemove "${p%,*}" "${p#*,}"
    sleep 0.25
  done
}

start run1

# 1. Undocking from the tab menu: the floating window appears where the layout has it, and a click on
#    what the user sees reaches it.
c=$(xd_center_of '^tab .* type studio.program ')
xd_click $c 3
sleep 0.3
xd_key Down Down Down Down Return
xd_wait_for '^window 1 floating visible 1' 5 || bail "Undock Panel did not float the Program Monitor"
check_x "undocking the Program Monitor"
xd_shot "$WORK/01-undocked.png"
# The screen shows the floating window's own picture where it is: the colour bars of the Program Monitor.
pic=$(xd_line '^panel studio.program picture' | awk '{print $4, $5, $6, $7}')
[ -n "$pic" ] || bail "the Program Monitor's picture is not in the layout"
set -- $pic
grey=$(xd_pixel "$WORK/01-undocked.png" $(($1 + $3 / 14)) $(($2 + $4 / 4)))
red=$(xd_pixel "$WORK/01-undocked.png" $(($1 + $3 * 11 / 14)) $(($2 + $4 / 4)))
xd_near "$grey" "191 191 191" && xd_near "$red" "191 0 0" && pass "the floating window's picture is on screen where the layout has it" ||
  fail "where the layout has the Program Monitor's picture the screen shows $grey and $red, not its grey and red bars"
# A click in the middle of the X window the user sees reaches the panel shown there.
xd_click 30 200
fx=$(xd_xwindows | grep -vx "$(xd_rect_of '^window 0 ')" | head -n 1)
set -- $fx
[ $# -eq 4 ] || bail "no floating X window is mapped"
xd_click $(($1 + $3 / 2)) $(($2 + $4 / 2))
xd_wait_for '^focus studio.program' 3 && pass "a click on the floating window as seen reaches it" ||
  fail "a click on the floating window as seen went elsewhere ($(xd_line '^focus'))"

# 2. Tearing a tab off into empty desktop: the window rides under the pointer, lands exactly where it
#    was let go, stops following the pointer, and the next click is an ordinary click.
set -- $(xd_center_of '^tab .* type studio.effects ')
press_move "$1" "$2" "$(($1 + 30)),$(($2 + 30))" "1000,600" "1180,650" "1200,700"
xd_wait_for '^window [0-9]+ interim visible 1' 3 || bail "tearing the Effects tab off made no interim window"
during=$(xd_rect_of '^window [0-9]+ interim ')
inside "1200 700" "$during" && pass "the torn-off window is under the pointer ($during)" ||
  fail "the torn-off window ($during) is not under the pointer at 1200 700"
xd_check_xgeom >/dev/null && pass "during the drag the X window is where the layout says" ||
  fail "during the drag: $(xd_check_xgeom)"
xdotool mouseup 1
sleep 0.3
xd_settle
xd_last | grep -q '^window [0-9]* interim' && fail "the window is still interim after the release" ||
  pass "the release finishes the tear-off"
n=$(xd_last | awk '$1 == "tab" && $5 == "studio.effects" {print $2}')
w=$(xd_last | awk -v f="$n" '$1 == "frame" && $2 == f {print $4}')
after=$(xd_rect_of "^window $w ")
[ "$after" = "$during" ] && pass "the window lands exactly where it was let go ($after)" ||
  fail "the window jumped on release from $during to $after"
xdotool mousemove 1200 700
sleep 0.4
xd_settle
[ "$(xd_rect_of "^window $w ")" = "$after" ] && pass "after the release the window no longer follows the pointer" ||
  fail "the window follows the pointer without a button pressed ($(xd_rect_of "^window $w "))"
check_x "after the tear-off"
# The next click on the menu bar opens its menu: a new X window appears below the title.
before=$(xd_xwindows | wc -l)
set -- $(xd_line '^menubar Window ' | awk '{print $3 + int($5 / 2), $4 + int($6 / 2)}')
xd_click "$1" "$2"
sleep 0.3
now=$(xd_xwindows | wc -l)
[ "$now" -gt "$before" ] && pass "the next click opens the Window menu" || fail "the click on the Window menu opened nothing"
xd_key Escape
xd_wait_for "^tab [0-9]+ [0-9]+ type studio.effects " 1
[ "$(xd_last | awk '$1 == "tab" && $5 == "studio.effects" {print $2}')" = "$n" ] &&
  pass "the torn-off panel stays in its own window" || fail "the torn-off panel moved after the release"

# 2b. Let go at the screen's corner: the caption, close box included, stays on the monitor.
set -- $(xd_center_of '^tab .* type studio.history ')
press_move "$1" "$2" "$(($1 + 30)),$(($2 + 30))" "1300,700" "1500,900" "1595,995"
xdotool mouseup 1
sleep 0.3
xd_settle
n=$(xd_last | awk '$1 == "tab" && $5 == "studio.history" {print $2}')
w=$(xd_last | awk -v f="$n" '$1 == "frame" && $2 == f {print $4}')
set -- $(xd_rect_of "^window $w ")
# All of the caption's height and at least 160 pixels of its length (less for a narrower window).
if [ $# -eq 4 ] && [ $((1600 - $1)) -ge 160 ] && [ $(($1 + $3)) -ge 160 ] && [ "$2" -ge 0 ] && [ $(($2 + 23)) -le 1000 ]; then
  pass "a window let go in the corner keeps its caption on the monitor ($*)"
else
  fail "a window let go in the corner has its caption off the monitor ($*)"
fi
check_x "after a release in the corner"

# 3. Escape during a tear-off with the pointer over no window ends the drag there and then: nothing
#    follows the pointer any more and the release changes nothing.
set -- $(xd_center_of '^tab .* type studio.timeline ')
press_move "$1" "$2" "$(($1 + 30)),$(($2 + 30))" "1150,300" "1200,250"
xd_wait_for '^window [0-9]+ interim visible 1' 3 || bail "tearing the Timeline off made no interim window"
xd_key Escape
xd_settle
before=$(xd_last | grep -E '^(window|frame|tab) ')
xdotool mousemove 1200 600
sleep 0.4
xdotool mouseup 1
sleep 0.3
xd_settle
xd_last | grep -q '^window [0-9]* interim' && fail "Escape left an interim window" || pass "Escape ends the tear-off"
after=$(xd_last | grep -E '^(window|frame|tab) ')
[ "$after" = "$before" ] && pass "after Escape neither moving nor releasing changes anything" ||
  fail "after Escape the layout still changed: $(diff <(echo "$before") <(echo "$after") | grep '^[<>]' | head -4)"
check_x "after Escape"

# 3b. Escape during a move by the caption puts the window back.
r=$(xd_rect_of "^window 1 ")
set -- $r
press_move $(($1 + 60)) $(($2 + 10)) "$(($1 + 80)),$(($2 + 30))" "$(($1 - 100)),$(($2 + 100))"
xd_key Escape
xdotool mouseup 1
sleep 0.3
xd_settle
[ "$(xd_rect_of "^window 1 ")" = "$r" ] && pass "Escape during a caption move puts the window back" ||
  fail "Escape during a caption move left the window at $(xd_rect_of "^window 1 ") (was $r)"
check_x "after the cancelled caption move"

# 5. Moves by the caption and edge resizes are exact.
set -- $(xd_rect_of '^window 0 ')
ml=$1 mt=$2 mw=$3 mh=$4
gx=$((ml + 300)) gy=$((mt + 10))
pts=""
for i in $(seq 1 10); do pts="$pts $((gx + 10 * i)),$((gy + 10 * i))"; done
# shellcheck disable=SC2086
press_move "$gx" "$gy" $pts
xdotool mouseup 1
sleep 0.3
xd_settle
[ "$(xd_rect_of '^window 0 ')" = "$((ml + 100)) $((mt + 100)) $mw $mh" ] && pass "a caption move of +100,+100 in ten steps moves the window by exactly that" ||
  fail "a caption move of +100,+100 moved the window from $ml $mt to $(xd_rect_of '^window 0 ')"
press_move $((gx + 100)) $((gy + 100)) "$((gx + 101)),$((gy + 101))" "$((gx + 150)),$((gy + 150))" "$((gx + 50)),$((gy + 50))" "$gx,$gy"
xdotool mouseup 1
sleep 0.3
xd_settle
[ "$(xd_rect_of '^window 0 ')" = "$ml $mt $mw $mh" ] && pass "moving back by steps of +1, +49, -100, -50 is exact" ||
  fail "moving back left the main window at $(xd_rect_of '^window 0 ') (wanted $ml $mt $mw $mh)"
# The top edge of the floating window, 100 pixels up (first moved down to make room).
set -- $(xd_rect_of '^window 1 ')
press_move $(($1 + 60)) $(($2 + 10)) "$(($1 + 60)),$(($2 + 110))" "$(($1 + 60)),$(($2 + 210))"
xdotool mouseup 1
sleep 0.3
xd_settle
set -- $(xd_rect_of '^window 1 ')
fl=$1 ft=$2 fw=$3 fh=$4
press_move $((fl + fw / 2)) $((ft + 1)) "$((fl + fw / 2)),$((ft - 29))" "$((fl + fw / 2)),$((ft - 99))"
xdotool mouseup 1
sleep 0.3
xd_settle
[ "$(xd_rect_of '^window 1 ')" = "$fl $((ft - 100)) $fw $((fh + 100))" ] && pass "a top-edge resize of -100 is exact" ||
  fail "a top-edge resize of -100 gave $(xd_rect_of '^window 1 ') (from $fl $ft $fw $fh)"
check_x "after moves and resizes"

# 9. Menus by the desktop's conventions. menu_left: the left edge of the open menu's X window (the
#    mapped studio window the layout does not have), empty when no menu is open.
menu_left() {
  local known
  known=$(xd_last | awk '$1 == "window" && $5 == 1 {print $9, $10, $11, $12}')
  xd_xwindows | grep -vxF "$known" | awk 'NR == 1 {print $1}'
}
title_left() { xd_line "^menubar $1 " | awk '{print $3}'; }
near() { [ -n "$1" ] && [ -n "$2" ] && [ $(($1 - $2)) -ge -8 ] && [ $(($1 - $2)) -le 8 ]; }
xd_click 30 300
xd_key F10
m=$(menu_left)
near "$m" "$(title_left File)" && pass "F10 opens the File menu" || fail "F10 opened no File menu (menu at '$m')"
xd_key Right
m=$(menu_left)
near "$m" "$(title_left Window)" && pass "Right moves to the Window menu" || fail "Right did not move to the Window menu (menu at '$m')"
xd_key Right
m=$(menu_left)
near "$m" "$(title_left File)" && pass "Right on the last menu comes round to the File menu" || fail "Right did not come round to the File menu (menu at '$m')"
xd_key Left
m=$(menu_left)
near "$m" "$(title_left Window)" && pass "Left goes back to the Window menu" || fail "Left did not go back to the Window menu (menu at '$m')"
xd_key Escape
[ -z "$(menu_left)" ] && pass "Escape closes the menu" || fail "Escape left a menu open"
# Alt+W opens the Window menu with its first item chosen; the seventh item closes the Info panel.
xd_key alt+w
m=$(menu_left)
near "$m" "$(title_left Window)" && pass "Alt+W opens the Window menu" || fail "Alt+W opened no Window menu (menu at '$m')"
xd_key Down Down Down Down Down Down Return
xd_wait_gone '^tab .* type studio.info ' 3 && pass "Down and Return in the Window menu choose Info" ||
  fail "the keyboard did not choose Window > Info"
xd_key ctrl+7
# A click on another title while a menu is open opens that title's menu.
set -- $(xd_line '^menubar File ' | awk '{print $3 + int($5 / 2), $4 + int($6 / 2)}')
xd_click "$1" "$2"
set -- $(xd_line '^menubar Window ' | awk '{print $3 + int($5 / 2), $4 + int($6 / 2)}')
xd_click "$1" "$2"
m=$(menu_left)
near "$m" "$(title_left Window)" && pass "a click on Window while File is open opens the Window menu" ||
  fail "a click on Window while File was open opened '$m'"
xd_key Escape
[ -z "$(menu_left)" ] || fail "Escape left the Window menu open"

# 10. Menus used from the keyboard, then SIGTERM: the studio quits cleanly and saves as Ctrl+Q does.
set -- $(xd_line '^menubar File ' | awk '{print $3 + int($5 / 2), $4 + int($6 / 2)}')
xd_click "$1" "$2"
xd_key Down Down Up Escape
xd_click "$1" "$2"
xd_key Down Escape
rm -f "$WORK/config/CurrentWorkspace.xml"
kill -TERM "$XD_APP_PID"
for i in $(seq 1 50); do kill -0 "$XD_APP_PID" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$XD_APP_PID" 2>/dev/null; then
  fail "SIGTERM did not end the studio"
else
  wait "$XD_APP_PID"
  rc=$?
  XD_APP_PID=""
  [ $rc -eq 0 ] && pass "SIGTERM quits cleanly" || fail "after SIGTERM the studio exited with $rc"
fi
[ -s "$WORK/config/CurrentWorkspace.xml" ] && pass "SIGTERM saves the workspaces as Ctrl+Q does" || fail "SIGTERM saved nothing"

# 6. Panels brought back after every panel was closed do not hide each other: each new floating
#    window has a place of its own on the monitor. (A fresh start with the default layout.)
export MOX_STUDIO_CONFIG_DIR="$WORK/config2"
start run2
# 11. File names: "~/" stands for the home folder; a long message wraps inside its dialog (the dialog
#     grows in height instead of the text running past its edge).
xd_key ctrl+s
sleep 0.4
xdotool key --repeat 60 --delay 5 BackSpace
xdotool type --delay 10 "~/tilde-workspace.xml"
xd_key Return
for i in $(seq 1 20); do [ -s "$HOME/tilde-workspace.xml" ] && break; sleep 0.1; done
[ -s "$HOME/tilde-workspace.xml" ] && pass "a file name beginning with ~/ is saved in the home folder" ||
  fail "~/tilde-workspace.xml was not saved in the home folder"
# dialog_height: the height of the open dialog's X window (waiting up to 3 seconds for it to show).
dialog_height() {
  local known h i
  known=$(xd_last | awk '$1 == "window" && $5 == 1 {print $9, $10, $11, $12}')
  for i in $(seq 1 30); do
    h=$(xd_xwindows | grep -vxF "$known" | awk 'NR == 1 {print $4}')
    [ -n "$h" ] && break
    sleep 0.1
  done
  echo "$h"
}
# close_dialog: Escape, then waits until no dialog is mapped.
close_dialog() {
  local known i
  xd_key Escape
  known=$(xd_last | awk '$1 == "window" && $5 == 1 {print $9, $10, $11, $12}')
  for i in $(seq 1 30); do
    [ -z "$(xd_xwindows | grep -vxF "$known")" ] && return 0
    sleep 0.1
  done
  fail "Escape did not close the dialog"
}
open_missing() {
  xd_key ctrl+o
  sleep 0.4
  xdotool key --repeat 60 --delay 5 BackSpace
  xdotool type --delay 2 "$1"
  xd_key Return
  sleep 0.3
}
open_missing "/nowhere/a.xml"
short=$(dialog_height)
close_dialog
open_missing "/nowhere/$(printf 'very_long_folder_name/%.0s' 1 2 3 4 5 6 7 8)workspace.xml"
long=$(dialog_height)
xd_shot "$WORK/11-long-note.png"
close_dialog
[ -n "$short" ] && [ -n "$long" ] && [ "$long" -gt "$short" ] && pass "a long message wraps: its dialog is $long high, a short one $short" ||
  fail "a long message does not wrap (dialog heights: short '$short', long '$long')"

# 8. A window is not sized smaller than its groups need: its bottom-right corner dragged to 200,150
#    stops at the size its layout needs (every group keeps the minimum tab width, 35 pixels).
set -- $(xd_rect_of '^window 0 ')
xd_drag $(($1 + $3 - 2)) $(($2 + $4 - 2)) 200 150
xd_settle
set -- $(xd_rect_of '^window 0 ')
small=$(xd_last | awk '$1 == "frame" && $4 == 0 && $6 == 1 && $10 < 35')
if [ "${3:-0}" -gt 150 ] && [ "${4:-0}" -gt 100 ] && [ -z "$small" ]; then
  pass "the main window stops at $3 x $4, where its groups keep their minimum size"
else
  fail "the main window was sized to ${3:-?} x ${4:-?}; groups below their minimum: $small"
fi
check_x "after sizing the main window down"
xd_drag $(($1 + $3 - 2)) $(($2 + $4 - 2)) 1100 800
xd_settle

for i in $(seq 1 12); do xdotool key --delay 60 ctrl+w; done
xd_settle
xd_wait_gone '^tab ' 3 || fail "Ctrl+W did not close every panel"
xd_key ctrl+2 ctrl+3 ctrl+5
xd_settle
# Each comes back: into its group's old place in the main window when that is remembered, otherwise in a
# floating window of its own, never two windows on one spot.
tabs=$(xd_last | grep -c '^tab ')
[ "$tabs" -ge 3 ] && pass "the three panels asked for are back ($tabs tabs)" || fail "only $tabs panels came back"
places=$(xd_last | awk '$1 == "window" && $3 != "main" && $5 == 1 {print $9, $10}')
n=$(echo "$places" | grep -c .)
if [ "$(echo "$places" | sort -u | grep -c .)" -eq "$n" ]; then
  pass "panels brought back do not hide each other ($n floating windows at $n places)"
else
  fail "panels brought back share places: $(echo "$places" | tr '\n' ';')"
fi
off=$(xd_last | awk '$1 == "window" && $5 == 1 && ($9 < 0 || $10 < 0 || $9 + $11 > 1600 || $10 + 23 > 1000)')
[ -z "$off" ] && pass "they stay on the monitor" || fail "a window left the monitor: $off"
check_x "after bringing panels back"

for f in "$WORK"/run*.err; do
  grep -q 'X Error of failed request' "$f" && fail "an X error reached the X library's default handler ($f)"
  grep -q 'geometry check failed' "$f" && fail "the platform saw X windows elsewhere than it put them: $(grep -m3 'geometry check failed' "$f")"
done

if [ $FAILS -gt 0 ]; then
  echo "--- last layout ---"
  xd_last
  echo "--- stderr ---"
  tail -n 20 "${XD_OUT%.txt}.err"
  echo "onscreen-floating [$WM]: $FAILS check(s) failed"
  exit 1
fi
echo "onscreen-floating [$WM]: all checks passed"
exit 0
