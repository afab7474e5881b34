#!/usr/bin/env bash
# The real program with COUNT presets in each mode's folder (20,000 and
# 100,000 in the tests): the preset list is opened with a click on its arrow
# and closed with Escape 20 times. Each opening must show the list within
# 1 s, the program must stay alive, no warning about oversized windows may
# be printed, and Alt+X must end the run.
#
#   run_orvex_with_many_presets.sh ORVEX_BINARY COUNT
set -euo pipefail

if [ $# -ne 2 ]; then
  echo "usage: $0 ORVEX_BINARY COUNT" >&2
  exit 2
fi
binary=$1
count=$2

source "$(dirname "$0")/../support/real_program.sh"

orvex_copy "$binary"
printf 'ShowSettings:1\nCurrentModeIndex:0\n' >"$work/orvex.cfg"
for mode in incremental note; do
  mkdir -p "$work/presets/$mode"
  (cd "$work/presets/$mode" && seq -f 'preset%06.0f.vxp' 0 $((count - 1)) | xargs touch)
done

orvex_launch
orvex_wait_window 300
orvex_focus
wait_for orvex_find_client_top || fail "the window's outline is not drawn"

# The program's windows on screen: the main window, and the list while open.
shown_windows() { xdotool search --onlyvisible --pid "$pid" '' 2>/dev/null | wc -l; }
closed=$(shown_windows)
list_shown() { [ "$(shown_windows)" -gt "$closed" ]; }
list_closed() { [ "$(shown_windows)" -eq "$closed" ]; }

for round in $(seq 20); do
  # The preset list's arrow at (547, 50) for a picture area of 352 x 288.
  orvex_click 547 50
  WAIT_TRIES=10 wait_for list_shown || fail "round $round: the preset list did not show within 1 s"
  xdotool key Escape
  wait_for list_closed || fail "round $round: the preset list stays open after Escape"
  # A click just after a popup closed is taken as the end of that popup.
  sleep 0.3
  kill -0 "$pid" 2>/dev/null || fail "round $round: the program ended"
done

if grep -qiE 'taller than|BadAlloc|too large' "$work/orvex.log"; then
  fail "a warning about an oversized window: $(grep -iE 'taller than|BadAlloc|too large' "$work/orvex.log")"
fi
orvex_focus
xdotool key --clearmodifiers alt+x
orvex_wait_exit 100 "after Alt+X"
echo "the list of $count presets opened and closed 20 times"
