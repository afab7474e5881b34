#!/usr/bin/env bash
# The real program's Alt+X with the keyboard focus on each kind of control:
# the Record button (clicked, so recording), the Stop button (Record, then
# Stop), the threshold slider, a check box, the preset chooser and a text
# field of an axis panel. A small video plays as the camera, so that Record
# is enabled. Each case must end the run within 3 s with exit status 0.
#
#   run_orvex_shortcuts_with_focus.sh ORVEX_BINARY VIDEO_WRITER
set -euo pipefail

if [ $# -ne 2 ]; then
  echo "usage: $0 ORVEX_BINARY VIDEO_WRITER" >&2
  exit 2
fi
binary=$1
video_writer=$2

source "$(dirname "$0")/../support/real_program.sh"
orvex_copy "$binary"
video="$work/disc.avi"
"$video_writer" "$video" || fail "could not write the test video"

# Client positions for a picture area of 352 x 288 with the settings shown.
for case in record stop slider checkbox presets textfield; do
  printf 'ShowSettings:1\nVideoSavePath:%s/\n' "$work" >"$work/orvex.cfg"
  orvex_launch
  orvex_wait_window 150 "$case"
  wait_for focus "$window" || fail "$case: the window does not take the keyboard"
  wait_for orvex_find_client_top || fail "$case: the window's outline is not drawn"

  orvex_open_video "$video" "$case"
  wait_for focus "$window" || fail "$case: the window does not take the keyboard"
  sleep 0.5

  case $case in
    record) orvex_click 242 385 ;;
    stop)
      orvex_click 242 385
      sleep 1
      orvex_click 268 385
      ;;
    slider) orvex_click 130 388 ;;
    checkbox) orvex_click 26 426 ;;
    presets)
      orvex_click 480 50
      sleep 0.5
      xdotool key Escape
      ;;
    textfield) orvex_click 510 309 ;;
  esac
  sleep 0.5
  xdotool key --clearmodifiers alt+x
  orvex_wait_exit 30 "$case: after Alt+X"
  echo "$case: Alt+X ended the run"
done
