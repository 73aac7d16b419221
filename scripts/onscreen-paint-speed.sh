#!/usr/bin/env bash
# Paint speed on screen: runs mox-studio on a virtual X server (SDL platform) with its 1600 x 1000 main
# window split into 50 panel groups and prints
#   - the CPU and wall time of whole repaints of the main window (the studio's --measure-repaint), and
#   - the CPU and wall time of each step of a splitter drag between two groups side by side, driven
#     with real X input (xdotool): the pointer event, the new layout, the paint of what changed and its
#     upload to the X window (MOX_PAINT_TIMES=1 makes the platform print them).
# Figures only: no time is a pass or a fail. The script fails when the steps did not happen: the
# studio did not start or did not make the groups, no two groups lie side by side, the line did not
# follow the pointer, or the steps did not paint. Skips (exit 77) when Xvfb cannot start.
#   bash scripts/onscreen-paint-speed.sh path/to/mox-studio [STEPS]
set -u
STUDIO="${1:?usage: onscreen-paint-speed.sh path/to/mox-studio [STEPS]}"
STEPS="${2:-20}"
GROUPS_WANTED=50
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
# shellcheck source=../apps/studio/scripts/xdrive.sh
source "$ROOT/apps/studio/scripts/xdrive.sh"
# shellcheck source=../apps/studio/scripts/onscreen-begin.sh
source "$ROOT/apps/studio/scripts/onscreen-begin.sh"
xd_begin_test paint-speed xdotool awk

export MOX_PAINT_TIMES=1
xd_start_app "$STUDIO" "$WORK/layout.txt" --geometry 0,0,1600,1000 --groups "$GROUPS_WANTED" --measure-repaint 10
xd_wait_dump 30 || bail "the studio printed no layout (did it start?)"
xd_settle
err="$WORK/layout.err"
made=$(xd_last | grep -c '^frame [0-9]* window 0 shown 1 ')
[ "$made" -ge "$GROUPS_WANTED" ] || bail "the main window holds $made groups, not $GROUPS_WANTED"
pass "the main window holds $made groups"

# 1. Whole repaints (the studio makes them a second after its start).
for i in $(seq 1 50); do
  [ "$(grep -c 'mox-paint: full-repaint ' "$err")" -ge 10 ] && break
  sleep 0.1
done
full=$(grep 'mox-paint: full-repaint ' "$err")
[ "$(echo "$full" | grep -c .)" -ge 10 ] || bail "the studio did not print its whole repaints"
pass "10 whole repaints made"

# 2. A splitter drag: the line between the first two groups side by side, both wide enough to give
# and take the steps, pressed halfway down their common edge.
gap=$(xd_last | awk 'BEGIN { n = 0 } /^frame [0-9]+ window 0 shown 1 /{
    for (i = 1; i <= NF; i++) if ($i == "rect") { l[n] = $(i+1); t[n] = $(i+2); w[n] = $(i+3); h[n] = $(i+4); n++ } }
  END {
    for (a = 0; a < n; a++) for (b = 0; b < n; b++) {
      top = t[a] > t[b] ? t[a] : t[b]; bot = (t[a]+h[a]) < (t[b]+h[b]) ? (t[a]+h[a]) : (t[b]+h[b]);
      d = l[b] - (l[a] + w[a]);
      if (d >= 0 && d <= 8 && bot - top > 60 && w[a] > 120 && w[b] > 120) {
        printf "%d %d %d %d %d\n", int((l[a] + w[a] + l[b]) / 2), int((top + bot) / 2), l[a], t[a], w[a]; exit
      }
    }
  }')
[ -n "$gap" ] || bail "no two groups side by side, wide enough for the drag"
set -- $gap
gx=$1 gy=$2
left_rect="rect $3 $4 $5 "
before=$(xd_line "^frame [0-9]+ window 0 shown 1 $left_rect")
[ -n "$before" ] || bail "the group left of the line is not in the layout"
frame_no=$(echo "$before" | awk '{print $2}')
events_before=$(grep -c 'mox-paint: event motion ' "$err")
xdotool mousemove "$gx" "$gy" sleep 0.3 mousedown 1 sleep 0.2
x=$gx
for i in $(seq 1 "$STEPS"); do
  if [ $((i % 2)) -eq 1 ]; then x=$((gx + 20)); else x=$gx; fi
  xdotool mousemove "$x" "$gy" sleep 0.12
done
# The last step leaves the line 20 pixels to the right of where it was: the group left of it is wider.
xdotool mousemove $((gx + 20)) "$gy" sleep 0.3
moved=$(xd_last | grep "^frame $frame_no window 0 " | head -n 1)
xdotool mouseup 1
sleep 0.3
[ -n "$moved" ] && [ "$moved" != "$before" ] || bail "the line did not follow the pointer (group $frame_no: $before)"
pass "the line follows the pointer (group $frame_no: ${before#*rect } -> ${moved#*rect })"
steps=$(grep 'mox-paint: event motion ' "$err" | tail -n +$((events_before + 1)))
painted=$(echo "$steps" | grep -c .)
[ "$painted" -ge $((STEPS / 2)) ] || bail "only $painted of the $STEPS drag steps painted"
pass "$painted drag steps painted"
# A step paints and uploads what changed, not the whole window.
client=$(xd_line '^window 0 main ' | awk '{for (i = 1; i <= NF; i++) if ($i == "client") print $(i+3) * $(i+4)}')
[ -n "$client" ] || bail "the main window's client area is not in the layout"
whole=$(echo "$steps" | awk -v all="$client" '{for (i = 1; i <= NF; i++) if ($i == "pixels" && $(i+1) >= all) n++} END {print n + 0}')
[ "$whole" -eq 0 ] && pass "no drag step painted the whole window" || fail "$whole drag steps painted the whole window"

summary() {
  # summary LABEL: min, median and max of the cpu_ms and wall_ms fields of the lines on stdin.
  awk -v label="$1" 'BEGIN { n = 0 } {
      for (i = 1; i <= NF; i++) { if ($i == "cpu_ms") c[n] = $(i+1); if ($i == "wall_ms") w[n] = $(i+1); if ($i == "pixels") p[n] = $(i+1) }
      n++ }
    function sort(a, k,   i, j, t) { for (i = 1; i < k; i++) for (j = i; j > 0 && a[j-1] > a[j]; j--) { t = a[j]; a[j] = a[j-1]; a[j-1] = t } }
    END {
      if (n == 0) { print label ": none"; exit 1 }
      sort(c, n); sort(w, n);
      printf "%-34s %3d   cpu ms min %6.3f median %6.3f max %6.3f   wall ms min %6.3f median %6.3f max %6.3f\n",
        label, n, c[0], c[int(n/2)], c[n-1], w[0], w[int(n/2)], w[n-1]
    }'
}
echo "--- paint speed on screen (1600 x 1000 main window, $made groups) ---"
echo "$full" | summary "whole repaint"
echo "$steps" | summary "splitter drag step"
echo "drag steps painted on average $(echo "$steps" | awk '{for (i = 1; i <= NF; i++) if ($i == "pixels") s += $(i+1)} END {printf "%d", s / NR}') pixels of 1600 x 1000"
[ "$FAILS" -eq 0 ] || exit 1
