# Helpers for driving mox-studio on an X display with real input (xdotool) and reading back what it
# did from the layout it prints with --dump-layout. Sourced by scripts/demo.sh and
# scripts/onscreen-test.sh; every wait has a timeout.

# xd_start_xvfb WIDTHxHEIGHT: starts Xvfb on a free display number; sets XD_XVFB_PID and DISPLAY.
# The server picks the number itself and reports it (-displayfd), so scripts started side by side can
# never share a display. Answers 1 when no server could be started.
xd_start_xvfb() {
  local size="${1:-1600x1000}" n="" i numberfile
  command -v Xvfb >/dev/null 2>&1 || return 1
  numberfile="$(mktemp "${XD_LOG_DIR:-/tmp}/xvfb-display.XXXXXX")" || return 1
  Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp -noreset 3>"$numberfile" \
    >"${XD_LOG_DIR:-/tmp}/xvfb.log" 2>&1 &
  XD_XVFB_PID=$!
  for i in $(seq 1 100); do
    n="$(head -n 1 "$numberfile" 2>/dev/null)"
    if [ -n "$n" ] && DISPLAY=":$n" xdotool getmouselocation >/dev/null 2>&1; then
      export DISPLAY=":$n"
      rm -f "$numberfile"
      return 0
    fi
    kill -0 "$XD_XVFB_PID" 2>/dev/null || break
    sleep 0.1
  done
  rm -f "$numberfile"
  kill "$XD_XVFB_PID" 2>/dev/null
  wait "$XD_XVFB_PID" 2>/dev/null
  XD_XVFB_PID=""
  return 1
}

xd_stop() {
  if [ -n "${XD_APP_PID:-}" ]; then
    kill "$XD_APP_PID" 2>/dev/null
    wait "$XD_APP_PID" 2>/dev/null
    XD_APP_PID=""
  fi
  if [ -n "${XD_XVFB_PID:-}" ]; then
    kill "$XD_XVFB_PID" 2>/dev/null
    wait "$XD_XVFB_PID" 2>/dev/null
    XD_XVFB_PID=""
  fi
}

# xd_start_app STUDIO OUTFILE ARGS...: starts the studio printing its layout into OUTFILE.
xd_start_app() {
  local studio="$1" out="$2"
  shift 2
  XD_OUT="$out"
  "$studio" --dump-layout "$@" >"$out" 2>"${out%.txt}.err" &
  XD_APP_PID=$!
}

# Number of complete layouts printed so far.
xd_dump_count() {
  local n
  n=$(grep -c '^=== end ' "$XD_OUT" 2>/dev/null)
  echo "${n:-0}"
}

# The last complete layout printed.
xd_last() {
  awk '/^=== layout /{buf=""; inb=1; next} /^=== end /{last=buf; inb=0; next} inb{buf=buf $0 "\n"} END{printf "%s", last}' "$XD_OUT"
}

# xd_wait_dump [TIMEOUT]: waits for the first layout.
xd_wait_dump() {
  local t="${1:-20}" i
  for i in $(seq 1 $((t * 10))); do
    [ "$(xd_dump_count)" -gt 0 ] && return 0
    kill -0 "$XD_APP_PID" 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}

# xd_settle: waits until the layout has not changed for half a second (at most 5 seconds).
xd_settle() {
  local last now stable=0 i
  last=$(xd_dump_count)
  for i in $(seq 1 50); do
    sleep 0.1
    now=$(xd_dump_count)
    if [ "$now" = "$last" ]; then
      stable=$((stable + 1))
      [ $stable -ge 5 ] && return 0
    else
      stable=0
      last=$now
    fi
  done
  return 0
}

# xd_wait_for REGEX [TIMEOUT]: waits until the last layout has a line matching REGEX.
xd_wait_for() {
  local re="$1" t="${2:-5}" i
  for i in $(seq 1 $((t * 10))); do
    xd_last | grep -Eq "$re" && return 0
    sleep 0.1
  done
  return 1
}

# xd_wait_gone REGEX [TIMEOUT]: waits until no line of the last layout matches REGEX.
xd_wait_gone() {
  local re="$1" t="${2:-5}" i
  for i in $(seq 1 $((t * 10))); do
    xd_last | grep -Eq "$re" || return 0
    sleep 0.1
  done
  return 1
}

# xd_line REGEX: the first line of the last layout matching REGEX.
xd_line() { xd_last | grep -E "$1" | head -n 1; }

# xd_rect_of REGEX: "left top width height" of the first matching line's rect.
xd_rect_of() { xd_line "$1" | sed -n 's/.* rect \(-\{0,1\}[0-9]* -\{0,1\}[0-9]* [0-9]* [0-9]*\).*/\1/p'; }

# xd_center_of REGEX: "x y" of the centre of the first matching line's rect.
xd_center_of() {
  local r
  r=$(xd_rect_of "$1")
  [ -n "$r" ] || return 1
  set -- $r
  echo "$(($1 + $3 / 2)) $(($2 + $4 / 2))"
}

xd_click() { xdotool mousemove "$1" "$2" sleep 0.15 click "${3:-1}"; sleep 0.3; }

# xd_drag X1 Y1 X2 Y2: presses, moves in steps, releases.
xd_drag() {
  local x1=$1 y1=$2 x2=$3 y2=$4 i steps=10
  xdotool mousemove "$x1" "$y1" sleep 0.15 mousedown 1
  for i in $(seq 1 $steps); do
    xdotool mousemove $((x1 + (x2 - x1) * i / steps)) $((y1 + (y2 - y1) * i / steps)) sleep 0.04
  done
  sleep 0.1
  xdotool mouseup 1
  sleep 0.3
}

xd_key() { xdotool key --delay 80 "$@"; sleep 0.3; }

# xd_shot PNG: a picture of the whole screen.
xd_shot() { import -window root "$1" >/dev/null 2>&1; }

# xd_pixel PNG X Y: "r g b" of a pixel of a picture.
xd_pixel() {
  convert "$1" -format "%[fx:int(255*p{$2,$3}.r+0.5)] %[fx:int(255*p{$2,$3}.g+0.5)] %[fx:int(255*p{$2,$3}.b+0.5)]" info: 2>/dev/null
}

# xd_near "r g b" "R G B" [TOLERANCE]: whether two colours are close.
xd_near() {
  local a=($1) b=($2) t="${3:-16}" i d
  [ ${#a[@]} -eq 3 ] || return 1
  for i in 0 1 2; do
    d=$((a[i] - b[i]))
    [ $d -lt 0 ] && d=$((-d))
    [ $d -le "$t" ] || return 1
  done
  return 0
}

# xd_xwindows: "left top width height" of every mapped X window of the studio, one a line, as the X
# server has them (absolute, after any reparenting by a window manager).
xd_xwindows() {
  local id
  for id in $(xdotool search --onlyvisible --classname mox-studio 2>/dev/null); do
    xdotool getwindowgeometry --shell "$id" 2>/dev/null |
      awk -F= '/^X=/{x=$2} /^Y=/{y=$2} /^WIDTH=/{w=$2} /^HEIGHT=/{h=$2} END{print x, y, w, h}'
  done
}

# xd_check_xgeom: answers 0 when every shown window of the last layout has an X window exactly at its
# rect and no other studio window is mapped; otherwise prints the difference and answers 1.
xd_check_xgeom() {
  local want have w bad=0
  want=$(xd_last | awk '$1 == "window" && $5 == 1 && $7 != "minimized" {print $9, $10, $11, $12}' | sort)
  have=$(xd_xwindows | sort)
  while read -r w; do
    [ -n "$w" ] || continue
    grep -qx "$w" <<<"$have" || { echo "xgeom: the layout has a window at $w, the X server has none there"; bad=1; }
  done <<<"$want"
  while read -r w; do
    [ -n "$w" ] || continue
    grep -qx "$w" <<<"$want" || { echo "xgeom: the X server shows a studio window at $w that the layout does not have"; bad=1; }
  done <<<"$have"
  return $bad
}

# xd_stop_app: ends the studio started last, if it still runs.
xd_stop_app() {
  if [ -n "${XD_APP_PID:-}" ]; then
    kill "$XD_APP_PID" 2>/dev/null
    wait "$XD_APP_PID" 2>/dev/null
    XD_APP_PID=""
  fi
}

# xd_wait_wm [TIMEOUT]: waits until a window manager has taken the display.
xd_wait_wm() {
  local t="${1:-10}" i
  for i in $(seq 1 $((t * 10))); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
    sleep 0.1
  done
  return 1
}
