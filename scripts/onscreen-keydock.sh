#!/usr/bin/env bash
# On-screen test of docking from the keyboard: runs mox-studio on a virtual X server, with or without a
# window manager, gives the Effects panel the keyboard with a click, and with real keys (xdotool) enters
# the docking mode (Ctrl+D, Window > Move Panel…), walks the places with the arrow keys while the drop
# overlay shows the current one, docks with Return along the main window's bottom edge and then into a
# new floating window, and leaves the mode with Escape without a change. Effects are read back from the
# layout the studio prints, from screenshots and from the real X windows.
#   bash scripts/onscreen-keydock.sh path/to/mox-studio [none|openbox]
# Skips (exit 77) when Xvfb cannot start, or when the window manager asked for is not installed.
set -u
STUDIO="${1:?usage: onscreen-keydock.sh path/to/mox-studio [none|openbox]}"
WM="${2:-none}"
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
# shellcheck source=../apps/studio/scripts/xdrive.sh
source "$ROOT/apps/studio/scripts/xdrive.sh"
# shellcheck source=../apps/studio/scripts/onscreen-begin.sh
source "$ROOT/apps/studio/scripts/onscreen-begin.sh"

xd_begin_wm_test "keydock-$WM" "$WM" xdotool import convert compare

xd_start_app "$STUDIO" "$WORK/layout.txt" --geometry 0,0,1300,850
xd_wait_dump 30 || bail "the studio printed no layout (did it start?)"
xd_settle
xd_wait_for '^window 0 main visible 1' 5 || bail "the main window is not shown"

# The frame line of the group that holds the Effects panel.
effects_frame() {
  local n
  n=$(xd_line '^tab [0-9]+ [0-9]+ type studio.effects ' | awk '{print $2}')
  [ -n "$n" ] && xd_line "^frame $n "
}
# The arrangement without the docking lines: what must not change when docking is left.
arrangement() { xd_last | grep -E '^(window|frame|tab) ' | sed 's/ front [01]//g'; }
check_x() {
  local why
  xd_settle
  if why=$(xd_check_xgeom); then pass "$1: the X windows are where the layout says"; else fail "$1: $why"; fi
}
# walk_to KIND ZONE: Down until the docking mode is at a place of KIND, then Right until ZONE.
walk_to() {
  local i
  for i in $(seq 1 12); do
    xd_last | grep -Eq "^docking panel studio.effects .* kind $1 " && break
    xd_key Down
  done
  for i in $(seq 1 5); do
    xd_last | grep -Eq "^docking panel studio.effects .* kind $1 zone $2( |$)" && return 0
    xd_key Right
  done
  return 1
}

# 1. A click on the Effects tab gives the panel the keyboard.
c=$(xd_center_of '^tab .* type studio.effects ')
[ -n "$c" ] || bail "no Effects tab to click"
xd_click $c
xd_wait_for '^focus studio.effects' 5 || bail "the Effects panel did not take the keyboard"
check_x "at the start"
before=$(arrangement)
xd_shot "$WORK/01-before.png"

# 2. Ctrl+D enters the docking mode; the overlay of the first place is shown.
xd_key ctrl+d
xd_wait_for '^docking panel studio.effects places [0-9]+ ' 5 && pass "Ctrl+D enters the docking mode" ||
  bail "Ctrl+D did not enter the docking mode"
# Down walks the places; the first group of some size is where the overlay is looked at.
big_group() {
  xd_line '^docking panel studio.effects .* kind group ' | awk '{for (i = 1; i < NF; i++) if ($i == "rect") exit !($(i + 4) > 150); exit 1}'
}
for i in $(seq 1 12); do
  big_group && break
  xd_key Down
done
big_group || bail "the arrow keys found no group of some size to dock to"
xd_wait_for '^overlay window 0 zone [1-5] ' 3 && pass "the drop overlay shows the place chosen" ||
  bail "no drop overlay for the place chosen"
# The overlay shows on screen: its rectangle looks different than before the docking mode.
xd_settle
xd_shot "$WORK/02-overlay.png"
set -- $(xd_line '^overlay window 0 ' | sed -n 's/.* rect \([0-9]*\) \([0-9]*\) \([0-9]*\) \([0-9]*\).*/\1 \2 \3 \4/p')
[ $# -eq 4 ] || bail "the overlay line has no rectangle"
crop="$(($3 - 4))x$(($4 - 4))+$(($1 + 2))+$(($2 + 2))"
convert "$WORK/01-before.png" -crop "$crop" +repage "$WORK/crop-before.png"
convert "$WORK/02-overlay.png" -crop "$crop" +repage "$WORK/crop-overlay.png"
changed=$(compare -metric AE "$WORK/crop-before.png" "$WORK/crop-overlay.png" null: 2>&1 | awk '{print int($1)}')
[ "${changed:-0}" -gt $((($3 - 4) * ($4 - 4) / 4)) ] && pass "the overlay tints its group on screen ($changed pixels changed)" ||
  fail "the overlay's rectangle looks as before ($changed pixels changed)"

# 3. Escape leaves the docking mode and the arrangement as they were.
xd_key Escape
xd_wait_gone '^(docking|overlay) ' 5 && pass "Escape leaves the docking mode" || fail "Escape did not leave the docking mode"
xd_settle
[ "$(arrangement)" = "$before" ] && pass "Escape changed nothing" || fail "Escape changed the arrangement"
check_x "after Escape"

# 4. Window > Move Panel… enters the mode as well; Return docks along the main window's bottom edge.
m=$(xd_line '^menubar Window ' | awk '{print $3 + int($5 / 2), $4 + int($6 / 2), $4 + $6}')
[ -n "$m" ] || bail "no Window menu in the menu bar"
set -- $m
xd_click "$1" "$2"
# The item after Close Panel: the last items are Move Panel…, a separator and Workspaces.
xd_key Up Up Return
xd_wait_for '^docking panel studio.effects ' 5 && pass "Window > Move Panel… enters the docking mode" ||
  bail "Window > Move Panel… did not enter the docking mode"
walk_to edges 3 || bail "the arrow keys did not reach the main window's bottom edge"
xd_wait_for '^docking .* kind edges zone 3 window 0' 2 || bail "the edge reached is not the main window's"
xd_wait_for '^overlay window 0 zone 3 ' 3 && pass "the bottom edge's overlay is shown" || fail "no overlay along the bottom edge"
xd_key Return
xd_wait_gone '^(docking|overlay) ' 5 && pass "Return leaves the docking mode" || bail "Return did not leave the docking mode"
xd_settle
set -- $(effects_frame | sed -n 's/.* rect \([0-9]*\) \([0-9]*\) \([0-9]*\) \([0-9]*\) .* tabs \([0-9]*\).*/\1 \2 \3 \4 \5/p')
[ $# -eq 5 ] || bail "the Effects panel is in no group after Return"
main_client=$(xd_line '^window 0 main ' | sed -n 's/.* client \([0-9]*\) \([0-9]*\) \([0-9]*\) \([0-9]*\) .*/\1 \2 \3 \4/p')
read -r cl ct cw ch <<<"$main_client"
if [ "$5" -eq 1 ] && [ $(($3 * 10)) -ge $((cw * 9)) ] && [ $(($2 + $4)) -ge $((ct + ch - 12)) ] && [ $(($2 * 2)) -gt $((ct * 2 + ch)) ]; then
  pass "Return docked Effects alone along the whole bottom of the main window"
else
  fail "Effects is not alone along the bottom: $(effects_frame) (client $main_client)"
fi
xd_wait_for '^focus studio.effects' 3 && pass "the docked panel keeps the keyboard" || fail "the docked panel lost the keyboard"
check_x "after docking along the edge"

# 5. Ctrl+D, Down to the last place (a new window) and Return float the panel in a window of its own.
floats=$(xd_last | grep -c '^window [0-9]* floating ')
xd_key ctrl+d
xd_wait_for '^docking panel studio.effects ' 5 || bail "Ctrl+D did not enter the docking mode again"
walk_to float 0 && pass "the arrow keys reach a new window" || bail "the arrow keys did not reach a new window"
xd_wait_gone '^overlay ' 2 || fail "an overlay is shown for a new window"
xd_key Return
xd_wait_gone '^docking ' 5 || bail "Return did not leave the docking mode"
xd_settle
now=$(xd_last | grep -c '^window [0-9]* floating ')
n=$(xd_line '^tab [0-9]+ [0-9]+ type studio.effects ' | awk '{print $2}')
w=$(xd_line "^frame $n " | awk '{print $4}')
if [ "$now" -eq $((floats + 1)) ] && xd_line "^window $w floating visible 1 " | grep -q .; then
  pass "Return floated Effects in a new window"
else
  fail "Effects is not in a new floating window ($(xd_line "^frame $n "))"
fi
check_x "after floating"
xd_last | grep -q 'structure faulty' && fail "a layout tree is faulty" || pass "layout trees are sound"
xd_shot "$WORK/03-end.png"

if [ $FAILS -gt 0 ]; then
  echo "onscreen-keydock [$WM]: $FAILS check(s) failed"
  exit 1
fi
echo "onscreen-keydock [$WM]: all checks passed"
