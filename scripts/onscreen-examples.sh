#!/usr/bin/env bash
# On-screen check of the minimal example host on a virtual X server (Xvfb) with the SDL platform: its
# window opens at its size with its panels drawn, a line dragged with the mouse moves, a click on its
# close box ends it, the arrangement it saved on quit validates with wsctl, and the next start shows it
# again. Skips (exit 77) only when Xvfb
# cannot start.
#   bash scripts/onscreen-examples.sh path/to/minimal path/to/wsctl
set -u
MINIMAL="${1:?usage: onscreen-examples.sh path/to/minimal path/to/wsctl}"
WSCTL="${2:?usage: onscreen-examples.sh path/to/minimal path/to/wsctl}"
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
# shellcheck source=../apps/studio/scripts/xdrive.sh
source "$ROOT/apps/studio/scripts/xdrive.sh"

# shellcheck source=../apps/studio/scripts/onscreen-begin.sh
source "$ROOT/apps/studio/scripts/onscreen-begin.sh"
XD_SCREEN=1280x800 xd_begin_test examples xdotool xwininfo import convert
APP_PID=""
end_all() {
  if [ -n "$APP_PID" ]; then kill "$APP_PID" 2>/dev/null; wait "$APP_PID" 2>/dev/null; fi
  xd_end_test
}
trap end_all EXIT

# The X window of the minimal host, waiting up to 10 s for it.
find_window() {
  local i wid
  for i in $(seq 1 50); do
    # A window of the previous run may still be listed while it goes: only one that answers counts.
    for wid in $(xdotool search --onlyvisible --name '^Minimal host$' 2>/dev/null); do
      if xwininfo -id "$wid" >/dev/null 2>&1; then echo "$wid"; return 0; fi
    done
    sleep 0.2
  done
  return 1
}

# The colour of a screen pixel as "r,g,b".
pixel() {
  import -window root "$WORK/shot.png" 2>/dev/null
  convert "$WORK/shot.png" -format "%[fx:int(255*p{$1,$2}.r)],%[fx:int(255*p{$1,$2}.g)],%[fx:int(255*p{$1,$2}.b)]" info: 2>/dev/null
}

# One run: open, check, close with the close box, check the saved file.
run_once() {
  local what="$1"
  "$MINIMAL" --workspace "$WORK/workspace.xml" >"$WORK/minimal.log" 2>&1 &
  APP_PID=$!
  local wid
  if ! wid=$(find_window); then
    fail "$what: no window named \"Minimal host\" appeared"
    cat "$WORK/minimal.log"
    return
  fi
  pass "$what: the window \"Minimal host\" is on screen"
  local X=0 Y=0 WIDTH=0 HEIGHT=0
  eval "$(xwininfo -id "$wid" | awk '/Absolute upper-left X/{print "X="$4} /Absolute upper-left Y/{print "Y="$4} /Width:/{print "WIDTH="$2} /Height:/{print "HEIGHT="$2}')"
  if [ "$WIDTH" = 960 ] && [ "$HEIGHT" = 600 ]; then
    pass "$what: it is 960 x 600 at $X,$Y"
  else
    fail "$what: it is $WIDTH x $HEIGHT, not 960 x 600"
  fi
  # The browser panel fills the upper left group with its colour (0x2E5E8C).
  sleep 0.5
  local colour
  colour=$(pixel $((X + 150)) $((Y + 150)))
  if [ "$colour" = "46,94,140" ]; then pass "$what: the browser panel is drawn"; else fail "$what: the browser's place shows $colour"; fi
  # 100 pixels left of the middle: the browser on the first start, the viewer (0x3C7A4A) once the line
  # between them was dragged there and the arrangement restored.
  colour=$(pixel $((X + 380)) $((Y + 200)))
  if [ "$what" = "first start" ]; then
    [ "$colour" = "46,94,140" ] || fail "$what: left of the middle shows $colour, not the browser"
    # The line between the browser and the viewer, dragged 200 pixels to the left by a person.
    xdotool mousemove $((X + 480)) $((Y + 200)) mousedown 1
    local step
    for step in 1 2 3 4 5; do xdotool mousemove $((X + 480 - step * 40)) $((Y + 200)); sleep 0.05; done
    xdotool mouseup 1
    sleep 0.5
    colour=$(pixel $((X + 380)) $((Y + 200)))
  fi
  if [ "$colour" = "60,122,74" ]; then
    pass "$what: the line between browser and viewer lies left of the middle"
  else
    fail "$what: left of the middle shows $colour, not the viewer"
  fi

  # The close box at the right end of the caption ends the program, which saves on quit.
  xdotool mousemove $((X + WIDTH - 16)) $((Y + 15)) click 1
  local i
  for i in $(seq 1 50); do
    kill -0 "$APP_PID" 2>/dev/null || break
    sleep 0.2
  done
  if kill -0 "$APP_PID" 2>/dev/null; then
    fail "$what: the close box did not end the program"
    return
  fi
  wait "$APP_PID"
  local rc=$?
  APP_PID=""
  [ $rc -eq 0 ] && pass "$what: it quit cleanly" || fail "$what: it quit with $rc"
  if "$WSCTL" validate "$WORK/workspace.xml"; then
    pass "$what: the arrangement saved on quit restores"
  else
    fail "$what: the arrangement saved on quit does not validate"
  fi
}

run_once "first start"
cp "$WORK/workspace.xml" "$WORK/first.xml" 2>/dev/null
run_once "second start, restored from the saved file"
if grep -q 'Place' "$WORK/first.xml" && "$WSCTL" tree "$WORK/first.xml" >"$WORK/first.txt" 2>&1 && "$WSCTL" tree "$WORK/workspace.xml" >"$WORK/second.txt" 2>&1 &&
  cmp -s "$WORK/first.txt" "$WORK/second.txt"; then
  pass "the second run kept the arrangement of the first"
else
  fail "the second run changed the arrangement"
  diff "$WORK/first.txt" "$WORK/second.txt"
fi

if [ $FAILS -ne 0 ]; then
  echo "onscreen-examples: $FAILS check(s) failed"
  exit 1
fi
echo "onscreen-examples: all checks passed"
