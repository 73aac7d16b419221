# Shared start of the studio's on-screen tests, sourced after xdrive.sh:
#   xd_begin_test NAME TOOL...
# checks the tools, makes a work folder of the test's own (kept when a check fails, or when
# MOX_ONSCREEN_KEEP=1) with its own configuration folder, starts Xvfb at XD_SCREEN (1600x1000 unless
# set; exit 77 when it cannot), and defines pass, fail, bail (which prints the last layout, the X
# windows and the studio's stderr) and FAILS.
#   xd_begin_wm_test NAME WM TOOL...
# does the same under the window manager WM ("none" for none): skips (exit 77) when it is not installed,
# starts it on the new display and stops it, with the studio, when the test ends.
xd_begin_test() {
  XD_TEST_NAME="$1"
  shift
  local tool
  for tool in "$@"; do
    if ! command -v "$tool" >/dev/null 2>&1; then
      echo "$XD_TEST_NAME: $tool is missing (scripts/install-deps.sh installs it)"
      exit 1
    fi
  done
  WORK="$(mktemp -d "${TMPDIR:-/tmp}/mox-$XD_TEST_NAME.XXXXXX")"
  export XD_LOG_DIR="$WORK"
  KEEP="${MOX_ONSCREEN_KEEP:-0}"
  trap xd_end_test EXIT
  trap 'exit 130' INT TERM
  # The arrangement kept between runs goes to a folder of the test's own, never the user's.
  export MOX_STUDIO_CONFIG_DIR="$WORK/config"
  # In a sanitizer build memory errors still stop the studio; leaks are left to the headless suites
  # (the display libraries keep allocations to the end on purpose).
  export ASAN_OPTIONS="detect_leaks=0${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
  if ! xd_start_xvfb "${XD_SCREEN:-1600x1000}"; then
    echo "SKIP: Xvfb could not start, so the on-screen test $XD_TEST_NAME cannot run"
    exit 77
  fi
  FAILS=0
}

xd_end_test() {
  xd_stop
  if [ "$KEEP" -eq 0 ]; then rm -rf "$WORK"; else echo "$XD_TEST_NAME: logs and screenshots kept in $WORK"; fi
}

pass() { echo "ok   - $1"; }
fail() {
  echo "FAIL - $1"
  FAILS=$((FAILS + 1))
  KEEP=1
}
bail() {
  fail "$1"
  echo "--- last layout ---"
  xd_last
  echo "--- X windows ---"
  xd_xwindows
  echo "--- stderr ---"
  cat "$WORK"/*.err 2>/dev/null
  exit 1
}

xd_begin_wm_test() {
  local name="$1" wm="$2"
  shift 2
  if [ "$wm" != none ] && ! command -v "$wm" >/dev/null 2>&1; then
    echo "SKIP: the window manager $wm is not installed"
    exit 77
  fi
  xd_begin_test "$name" "$@"
  XD_WM_PID=""
  trap xd_end_wm_test EXIT
  if [ "$wm" != none ]; then
    "$wm" >"$WORK/wm.log" 2>&1 &
    XD_WM_PID=$!
    xd_wait_wm 10 || bail "the window manager $wm did not start"
  fi
}

xd_end_wm_test() {
  xd_stop_app
  if [ -n "$XD_WM_PID" ]; then
    kill "$XD_WM_PID" 2>/dev/null
    wait "$XD_WM_PID" 2>/dev/null
  fi
  xd_end_test
}
