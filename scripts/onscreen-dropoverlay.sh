#!/usr/bin/env bash
# On-screen test of the drop-zone overlay under a dragged window: a floating window carried by its only
# tab from empty desktop over a panel group of the main window, with real X input (xdotool), with or
# without a window manager. Screenshots show that the overlay tints every part of the group that the
# carried window does not cover, and that the carried window itself is shown untinted.
#   bash scripts/onscreen-dropoverlay.sh path/to/mox-studio [none|openbox]
# Skips (exit 77) when Xvfb cannot start, or when the window manager asked for is not installed.
set -u
STUDIO="${1:?usage: onscreen-dropoverlay.sh path/to/mox-studio [none|openbox]}"
WM="${2:-none}"
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
# shellcheck source=../apps/studio/scripts/xdrive.sh
source "$ROOT/apps/studio/scripts/xdrive.sh"
# shellcheck source=../apps/studio/scripts/onscreen-begin.sh
source "$ROOT/apps/studio/scripts/onscreen-begin.sh"
xd_begin_wm_test "dropoverlay-$WM" "$WM" xdotool import convert compare
export MOX_SDL_CHECK_GEOMETRY=1

# crop PNG "L T W H" OUT: the part of a screenshot.
crop() {
  local r=($2)
  convert "$1" -crop "${r[2]}x${r[3]}+${r[0]}+${r[1]}" +repage "$3"
}
# differing A B: how many pixels of two pictures of one size differ by more than a trace.
differing() { compare -metric AE -fuzz 1.5% "$1" "$2" null: 2>&1 | awk '{printf "%d", $1}'; }
# cover PNG "L T W H": paints the rectangle (in the picture's own coordinates) black.
cover() {
  local r=($2)
  convert "$1" -fill black -draw "rectangle ${r[0]},${r[1]} $((r[0] + r[2] - 1)),$((r[1] + r[3] - 1))" "$1"
}
# overlap "L T W H" "L T W H": the common part, relative to the first; empty when none.
overlap() {
  local a=($1) b=($2) l t r bo
  l=$((a[0] > b[0] ? a[0] : b[0]))
  t=$((a[1] > b[1] ? a[1] : b[1]))
  r=$((a[0] + a[2] < b[0] + b[2] ? a[0] + a[2] : b[0] + b[2]))
  bo=$((a[1] + a[3] < b[1] + b[3] ? a[1] + a[3] : b[1] + b[3]))
  [ $r -gt $l ] && [ $bo -gt $t ] && echo "$((l - a[0])) $((t - a[1])) $((r - l)) $((bo - t))"
}

xd_start_app "$STUDIO" "$WORK/run.txt" --geometry 0,0,1100,800
xd_wait_dump 30 || bail "the studio printed no layout (did it start?)"
xd_settle
xd_wait_for '^window 0 main visible 1' 5 || bail "the main window is not shown"

# The Program Monitor is undocked from its tab menu into a floating window of its own.
xd_click $(xd_center_of '^tab .* type studio.program ') 3
sleep 0.3
xd_key Down Down Down Down Return
xd_wait_for '^window 1 floating visible 1' 5 || bail "Undock Panel did not float the Program Monitor"
xd_settle
# The target: the Source Monitor's group, away from the window's edges, where the overlay surely lies.
f=$(xd_last | awk '$1 == "tab" && $5 == "studio.source" {print $2}')
set -- $(xd_last | awk -v f="$f" '$1 == "frame" && $2 == f {print $8, $9, $10, $11}')
[ $# -eq 4 ] || bail "the Source Monitor's group is not in the layout"
inner="$(($1 + 60)) $(($2 + 60)) $(($3 - 120)) $(($4 - 120))"
xd_shot "$WORK/0-before.png"

# Carried by its tab to empty desktop, right of the main window: the window as it looks while carried.
set -- $(xd_center_of '^tab [0-9]+ 0 type studio.program ')
xdotool mousemove "$1" "$2" sleep 0.15 mousedown 1
for p in "$(($1 + 20)),$(($2 + 20))" "1150,120" "1200,150"; do
  xdotool mousemove "${p%,*}" "${p#*,}"
  sleep 0.25
done
xd_wait_for '^window [0-9]+ interim visible 1' 3 || bail "carrying the Program Monitor by its tab made no interim window"
xd_settle
r1=$(xd_rect_of '^window [0-9]+ interim ')
xd_shot "$WORK/1-carried.png"
# Then over the group: into its lower right, where the overlay appears, and on to its upper left, so
# that the window uncovers what it hid when the overlay appeared.
for p in "1000,300" "900,400"; do
  xdotool mousemove "${p%,*}" "${p#*,}"
  sleep 0.4
done
xd_settle
for p in "750,330" "600,260" "450,180"; do
  xdotool mousemove "${p%,*}" "${p#*,}"
  sleep 0.25
done
xd_settle
sleep 0.3
r2=$(xd_rect_of '^window [0-9]+ interim ')
xd_shot "$WORK/2-over-group.png"
[ -n "$r1" ] && [ -n "$r2" ] || bail "the carried window is not in the layout ($r1 / $r2)"
set -- $r2
inside_rect=$(overlap "$inner" "$r2")
[ -n "$inside_rect" ] || bail "the carried window ($r2) is not over the group ($inner)"

# 1. The carried window shows what it showed over empty desktop: no tint over any part of it.
c1=($r1)
c2=($r2)
crop "$WORK/1-carried.png" "$((c1[0] + 8)) $((c1[1] + 30)) $((c1[2] - 16)) $((c1[3] - 38))" "$WORK/win1.png"
crop "$WORK/2-over-group.png" "$((c2[0] + 8)) $((c2[1] + 30)) $((c2[2] - 16)) $((c2[3] - 38))" "$WORK/win2.png"
area=$(((c1[2] - 16) * (c1[3] - 38)))
d=$(differing "$WORK/win1.png" "$WORK/win2.png")
[ -n "$d" ] && [ "$d" -le $((area / 100)) ] && pass "[$WM] the carried window is not tinted by the overlay ($d of $area pixels changed)" ||
  fail "[$WM] the carried window changed over the group: $d of $area pixels differ from its picture over empty desktop"

# 2. Every part of the group that the carried window leaves visible is tinted by the overlay.
crop "$WORK/0-before.png" "$inner" "$WORK/group0.png"
crop "$WORK/2-over-group.png" "$inner" "$WORK/group2.png"
cover "$WORK/group0.png" "$inside_rect"
cover "$WORK/group2.png" "$inside_rect"
g=($inner)
o=($inside_rect)
visible=$((g[2] * g[3] - o[2] * o[3]))
d=$(differing "$WORK/group0.png" "$WORK/group2.png")
untinted=$((visible - ${d:-0}))
[ -n "$d" ] && [ $untinted -le $((visible * 3 / 100)) ] &&
  pass "[$WM] the overlay tints all of the group that is in view ($untinted of $visible pixels untinted)" ||
  fail "[$WM] the overlay leaves holes: $untinted of $visible pixels of the group in view are untinted"

# Escape ends the drag with nothing changed.
xd_key Escape
xdotool mouseup 1
sleep 0.3
xd_settle
xd_last | grep -q '^window [0-9]* interim' && fail "[$WM] Escape left an interim window" || pass "[$WM] Escape ends the drag"
grep -q 'X Error of failed request' "$WORK/run.err" && fail "[$WM] an X error reached the X library's default handler"
grep -q 'geometry check failed' "$WORK/run.err" && fail "[$WM] the platform saw X windows elsewhere than it put them"

if [ "$FAILS" -gt 0 ]; then
  echo "onscreen-dropoverlay [$WM]: $FAILS check(s) failed"
  exit 1
fi
echo "onscreen-dropoverlay [$WM]: all checks passed"
exit 0
