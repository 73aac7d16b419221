#!/usr/bin/env bash
# On-screen test of the studio's named workspaces: runs mox-studio on a virtual X server (Xvfb) and,
# with real X input (xdotool), creates workspaces through the New Workspace dialog by typing a name,
# switches between workspaces from Window > Workspaces and from the workspaces popup, resets one,
# deletes one, and restarts to find the current workspace and its arrangement again, then once more
# with that workspace's file damaged. Each step is
# checked in the layout the studio prints and, where that cannot show it, in screenshots by pixels.
# Skips (exit 77) only when Xvfb cannot start.
#   bash scripts/onscreen-workspaces.sh path/to/mox-studio
set -u
STUDIO="${1:?usage: onscreen-workspaces.sh path/to/mox-studio}"
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
# shellcheck source=../apps/studio/scripts/xdrive.sh
source "$ROOT/apps/studio/scripts/xdrive.sh"

# shellcheck source=../apps/studio/scripts/onscreen-begin.sh
source "$ROOT/apps/studio/scripts/onscreen-begin.sh"
xd_begin_test workspaces xdotool import convert compare
check() { # check DESCRIPTION COMMAND...: passes when the command succeeds.
  local what="$1"
  shift
  if "$@"; then pass "$what"; else fail "$what"; fi
}

# ---- helpers over the printed layout ----

current_is() { xd_wait_for "^workspace current \"$1\"\$" "${2:-8}"; }
menu_checked() { xd_last | grep -Eq "^wsmenu [0-9]+ \"$1\" checked 1 "; }
popup_shows() { xd_last | grep -Eq "^wspopup rect .* value \"$1\" "; }
listed() { xd_last | grep -Eq "^wsmenu [0-9]+ \"$1\" "; }
has_panel() { xd_last | grep -Eq "^tab .* type studio\.$1 "; }
same_group() {
  xd_last | awk '$1 == "tab" && $5 == "studio.source" {s = $2} $1 == "tab" && $5 == "studio.program" {p = $2}
    END {exit !(s != "" && s == p)}'
}
# The program monitor's picture: "left top width height".
program_picture() { xd_line '^panel studio.program picture' | awk '{print $4, $5, $6, $7}'; }
saved_files() { find "$WORK/config/SavedWorkspaces" -maxdepth 1 -name '*.xml' 2>/dev/null | wc -l; }

# ws_menu NAME: Window > Workspaces > the item whose text is NAME (a regular expression), by keyboard:
# Up goes to the last item of the Window menu (Workspaces), Right opens it, Down walks its items.
ws_menu() {
  local idx downs i
  idx=$(xd_last | awk -v re="^\"$1\"\$" '$1 == "wsmenu" { t = $0; sub(/^wsmenu [0-9]+ /, "", t); sub(/ checked [01] enabled [01]$/, "", t);
    if (t ~ re) { print $2; exit } }')
  [ -n "$idx" ] || return 1
  # Down stops only on enabled items that are not separators.
  downs=$(xd_last | awk -v idx="$idx" '$1 == "wsmenu" && $2 <= idx && $3 != "-" && $NF == 1 {n++} END {print n + 0}')
  set -- $(xd_line '^menubar Window ' | awk '{print $3 + int($5 / 2), $4 + int($6 / 2)}')
  [ $# -eq 2 ] || return 1
  xd_click "$1" "$2"
  xd_key Up Right
  for i in $(seq 1 "$downs"); do xdotool key Down; sleep 0.08; done
  xd_key Return
}

# ws_popup INDEX [AFTER_SEPARATOR]: opens the workspaces popup with a click and clicks its item INDEX
# (items are 22 pixels high below 4 pixels of padding; the separator takes 7).
ws_popup() {
  local r
  r=$(xd_rect_of '^wspopup ')
  [ -n "$r" ] || return 1
  set -- $r "$1" "${2:-0}"
  xd_click $(($1 + $3 / 2)) $(($2 + $4 / 2))
  sleep 0.3
  xd_click $(($1 + 40)) $(($2 + $4 + 4 + 22 * $5 + 7 * $6 + 11))
}
# The place of a workspace among the popup's items (the names sorted as the menu lists them, reversed).
popup_index() {
  xd_last | awk -v want="\"$1\"" '$1 == "wsmenu" && $3 == "-" {exit} $1 == "wsmenu" {t = $0; sub(/^wsmenu [0-9]+ /, "", t);
    sub(/ checked [01] enabled [01]$/, "", t); names[n++] = t} END {for (i = n - 1; i >= 0; i--) if (names[i] == want) {print n - 1 - i; exit}}'
}
popup_workspace_count() { xd_last | awk '$1 == "wsmenu" && $3 == "-" {print $2; exit}'; }

# type_into_dialog TEXT: clears the dialog's field and types TEXT, then Return.
type_into_dialog() {
  sleep 0.5
  xdotool key --repeat 40 --delay 5 BackSpace
  xdotool type --delay 25 "$1"
  xd_key Return
}

# pixels_match PNG_A PNG_B "L T W H": whether a region looks the same in two screenshots.
pixels_match() {
  set -- "$1" "$2" $3
  local ae
  convert "$1" -crop "${5}x${6}+${3}+${4}" +repage "$WORK/crop-a.png" || return 1
  convert "$2" -crop "${5}x${6}+${3}+${4}" +repage "$WORK/crop-b.png" || return 1
  ae=$(compare -metric AE -fuzz 8% "$WORK/crop-a.png" "$WORK/crop-b.png" null: 2>&1)
  echo "     ($ae of $(($5 * $6)) pixels differ)"
  [ "${ae%% *}" -lt $(($5 * $6 / 50)) ] 2>/dev/null
}
# bars_at PNG "L T W H": whether the colour bars of a monitor picture are where the rectangle says.
bars_at() {
  set -- "$1" $2
  local grey red
  grey=$(xd_pixel "$1" $(($2 + $4 / 14)) $(($3 + $5 / 4)))
  red=$(xd_pixel "$1" $(($2 + $4 * 11 / 14)) $(($3 + $5 / 4)))
  xd_near "$grey" "191 191 191" && xd_near "$red" "191 0 0"
}

start_studio() {
  xd_start_app "$STUDIO" "$WORK/$1.txt" --geometry 0,0,1400,900
  xd_wait_dump 30 || bail "the studio printed no layout ($1)"
  xd_settle
}

# ---- 1. The first start: the built-in Default is current, in the menu, the popup and on screen. ----
start_studio layout1
current_is Default || bail "the studio did not start in the workspace Default"
check "Window > Workspaces checks Default" menu_checked Default
check "the workspaces popup shows Default" popup_shows Default
for name in Editing Color Audio Default Review; do listed "$name" || fail "the workspace $name is not listed"; done
xd_last | grep -q '^wsmenu [0-9]* "New Workspace…" ' || fail "Window > Workspaces has no New Workspace item"
xd_shot "$WORK/01-default.png" || bail "no screenshot could be taken"
pic_default=$(program_picture)
[ -n "$pic_default" ] || bail "the program monitor's picture is not in the layout"
check "the program monitor shows its colour bars where the Default layout puts it" bars_at "$WORK/01-default.png" "$pic_default"
# The popup is drawn in its bar: its face differs from the bar around it.
set -- $(xd_rect_of '^wspopup ')
face=$(xd_pixel "$WORK/01-default.png" $(($1 + 30)) $(($2 + 3)))
bar=$(xd_pixel "$WORK/01-default.png" $(($1 + $3 + 30)) $(($2 + 3)))
[ -n "$face" ] && ! xd_near "$face" "$bar" 4 && pass "the popup is drawn in the bar above the panels ($face on $bar)" ||
  fail "the popup is not to be seen in the bar ($face on $bar)"

# ---- 2. New Workspace from the popup, the name typed into the dialog; then the arrangement changes. ----
ws_popup "$(popup_workspace_count)" 1 || bail "the popup is not in the layout"
type_into_dialog "Cutting"
current_is Cutting && pass "New Workspace in the popup and a typed name make the workspace Cutting current" ||
  bail "the new workspace Cutting did not become current"
check "Window > Workspaces lists and checks Cutting" menu_checked Cutting
check "the popup shows Cutting" popup_shows Cutting
xd_key ctrl+4
xd_wait_gone '^tab .* type studio\.timeline ' 5 && pass "Ctrl+4 closes the Timeline in Cutting" || fail "Ctrl+4 did not close the Timeline"
xd_settle
xd_shot "$WORK/02-cutting.png"
pic_cutting=$(program_picture)

# ---- 3. Switch from the menu to Color and back from the popup to Cutting. ----
ws_menu Color || bail "Color is not in Window > Workspaces"
current_is Color && pass "Window > Workspaces > Color makes Color current" || fail "the menu did not switch to Color"
for i in $(seq 1 30); do same_group && break; sleep 0.1; done
check "Color puts both monitors in one group" same_group
check "Color has the Timeline" has_panel timeline
check "the menu checks Color" menu_checked Color
check "the popup follows to Color" popup_shows Color
xd_settle
xd_shot "$WORK/03-color.png"
pic_color=$(program_picture)
[ "$pic_color" != "$pic_cutting" ] && pass "the program monitor moved ($pic_cutting -> $pic_color)" || fail "the program monitor did not move"
check "on screen the colour bars are where Color puts the program monitor" bars_at "$WORK/03-color.png" "$pic_color"

idx=$(popup_index Cutting)
ws_popup "$idx" || bail "the popup is not in the layout"
current_is Cutting && pass "the popup switches back to Cutting" || fail "the popup did not switch back to Cutting"
xd_wait_gone '^tab .* type studio\.timeline ' 5 && pass "Cutting comes back without the Timeline" || fail "Cutting came back with the Timeline"
same_group && fail "Cutting came back with the monitors in one group"
xd_settle
xd_shot "$WORK/04-cutting-again.png"
[ "$(program_picture)" = "$pic_cutting" ] && pass "the program monitor is back where Cutting had it" ||
  fail "the program monitor is at $(program_picture), Cutting had it at $pic_cutting"
check "on screen the program monitor's region looks as it did in Cutting" pixels_match "$WORK/02-cutting.png" "$WORK/04-cutting-again.png" "$pic_cutting"

# The system workspace shipped with the studio: a large program monitor above the timeline.
ws_menu Review || fail "Review is not in Window > Workspaces"
if current_is Review; then
  set -- $(program_picture)
  [ "${3:-0}" -ge 700 ] && pass "the system workspace Review shows a large program monitor (${3:-?} wide)" ||
    fail "Review's program monitor is ${3:-?} wide"
else
  fail "the menu did not switch to Review"
fi
[ -f "$WORK/config/SavedWorkspaces/Review.xml" ] && pass "using Review copied it into the user's folder" ||
  fail "Review was not copied into the user's folder"

# ---- 4. Reset: Color changed, then reset to its original layout from the menu. ----
ws_menu Color
current_is Color || fail "could not go back to Color"
xd_key ctrl+4
xd_wait_gone '^tab .* type studio\.timeline ' 5 || fail "Ctrl+4 did not close the Timeline in Color"
ws_menu 'Reset “Color”…' || fail "Window > Workspaces has no item Reset “Color”…"
sleep 0.5
xd_key Return
xd_wait_for '^tab .* type studio\.timeline ' 5 && pass "Reset “Color”… and Yes bring Color's Timeline back" ||
  fail "the reset did not bring the Timeline back"
check "Color is still current after its reset" current_is Color 2
check "the reset keeps both monitors in one group" same_group

# ---- 5. A second workspace from the menu, then Delete from the menu removes it. ----
files_before=$(saved_files)
ws_menu 'New Workspace…' || fail "no New Workspace item in the menu"
type_into_dialog "Scratch"
current_is Scratch && pass "Window > Workspaces > New Workspace… and a typed name make Scratch current" ||
  fail "the workspace Scratch was not made"
[ "$(saved_files)" -eq $((files_before + 1)) ] && pass "Scratch is stored as a file of its own" ||
  fail "the user's folder went from $files_before to $(saved_files) files"
ws_popup "$(popup_index Cutting)"
current_is Cutting || fail "the popup did not switch to Cutting"
# Only Scratch is the person's own apart from the current one: the delete dialog offers it first.
ws_menu 'Delete Workspace…' || fail "no Delete Workspace item in the menu"
sleep 0.5
xd_shot "$WORK/05-delete-dialog.png"
xd_key Return
xd_wait_gone '^wsmenu [0-9]+ "Scratch" ' 5 && pass "Delete Workspace… removes Scratch from the menu" || fail "Scratch was not deleted"
sleep 0.3
[ "$(saved_files)" -eq "$files_before" ] && pass "Scratch's file is gone" || fail "Scratch's file is still there"
check "Cutting stays current" current_is Cutting 2
check "Color is still offered (a built-in is not deleted from the dialog)" listed Color
xd_settle
xd_shot "$WORK/06-before-quit.png"
pic_quit=$(program_picture)

# ---- 6. Quit and start again: Cutting and its arrangement come back. ----
xd_key ctrl+q
for i in $(seq 1 50); do kill -0 "$XD_APP_PID" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$XD_APP_PID" 2>/dev/null; then bail "Ctrl+Q did not quit"; fi
wait "$XD_APP_PID"
rc=$?
XD_APP_PID=""
[ $rc -eq 0 ] && pass "the studio quits cleanly" || fail "the studio exited with $rc"
[ -s "$WORK/config/WSMgrCfg" ] && pass "the workspace manager's settings are in the configuration folder" ||
  fail "no WSMgrCfg in the configuration folder"

start_studio layout2
current_is Cutting 10 && pass "the restart comes back in the workspace Cutting" || fail "the restart did not come back in Cutting"
check "the restarted popup shows Cutting" popup_shows Cutting
check "the restarted menu checks Cutting" menu_checked Cutting
has_panel timeline && fail "Cutting came back with the Timeline it had closed" || pass "Cutting comes back with its Timeline closed"
xd_last | grep -q '^wsmenu [0-9]* "Scratch" ' && fail "the deleted Scratch came back"
xd_settle
xd_shot "$WORK/07-restarted.png"
[ "$(program_picture)" = "$pic_quit" ] && pass "the program monitor is where it was before quitting" ||
  fail "the program monitor is at $(program_picture), it was at $pic_quit"
check "on screen the program monitor's region looks as it did before quitting" pixels_match "$WORK/06-before-quit.png" "$WORK/07-restarted.png" "$pic_quit"
grep -q 'could not be read' "$WORK/layout2.err" && fail "a workspace file was reported damaged"
xd_last | grep -q 'structure faulty' && fail "a layout tree is faulty after the restart"

# ---- 7. A damaged file of the current workspace: it is set aside, the person is told, and the workspace
# starts again from the copy archived when it was created. ----
xd_key ctrl+q
for i in $(seq 1 50); do kill -0 "$XD_APP_PID" 2>/dev/null || break; sleep 0.1; done
kill -0 "$XD_APP_PID" 2>/dev/null && bail "Ctrl+Q did not quit the restarted studio"
wait "$XD_APP_PID"
XD_APP_PID=""
cutting_file=$(grep -l 'k="UserName" v="Cutting"' "$WORK/config/SavedWorkspaces"/*.xml | head -n 1)
[ -n "$cutting_file" ] || bail "Cutting's file is not in the user's folder"
echo '<broken' >"$cutting_file"
start_studio layout3
current_is Cutting 10 && pass "with its file damaged, Cutting starts again from its archived copy" ||
  fail "the studio did not start Cutting again from its archived copy"
grep -q 'Cutting.*could not be read' "$WORK/layout3.err" && pass "the damaged workspace is reported on stderr" ||
  fail "nothing was said about the damaged workspace"
[ "$(cat "$cutting_file.damaged" 2>/dev/null)" = '<broken' ] && pass "the damaged file is set aside for a look later" ||
  fail "the damaged file was not set aside as $cutting_file.damaged"
grep -q 'k="UserName" v="Cutting"' "$cutting_file" && pass "Cutting's file holds a readable workspace again" ||
  fail "Cutting's file was not written again"
xd_last | grep -q 'structure faulty' && fail "a layout tree is faulty after starting from the archive"
sleep 0.5
xd_key Return  # the note

if [ $FAILS -gt 0 ]; then
  echo "--- last layout ---"
  xd_last
  echo "onscreen-workspaces: $FAILS check(s) failed"
  exit 1
fi
echo "onscreen-workspaces: all checks passed"
exit 0
