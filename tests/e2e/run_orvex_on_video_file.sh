#!/usr/bin/env bash
# The real program from a video file to MIDI, driven as a person would drive
# it on the current X display, with the orvex_jack fixture's JACK server and
# MIDI dump:
#
#   run_orvex_on_video_file.sh ORVEX_BINARY VIDEO_WRITER [FAILURE_SCREENSHOT]
#
# The program runs from a copy in a scratch directory, whose orvex.cfg names
# the dump as the saved MIDI output and whose presets folder holds two
# incremental presets, one of them with an enabled controller row. The script
# writes a video of a dark disc crossing white (VIDEO_WRITER), chooses that
# preset in the preset list, opens the video with Ctrl+O through GTK's file
# chooser, ticks Output CSV, lets the video play and ends the program with
# Alt+X. Then result.csv must hold rows whose X follows the disc, and the
# dump must have received the preset row's Control Change messages.
set -euo pipefail

if [ $# -lt 2 ] || [ $# -gt 3 ]; then
  echo "usage: $0 ORVEX_BINARY VIDEO_WRITER [FAILURE_SCREENSHOT]" >&2
  exit 2
fi
binary=$1
video_writer=$2
# Where the screen is saved when the run fails, to see what went wrong.
failure_shot=${3:-}

source "$(dirname "$0")/../support/real_program.sh"
orvex_use_jack_fixture

# The program's directory: the program, its settings, its presets.
orvex_copy "$binary"
cat >"$work/orvex.cfg" <<CFG
MIDIOutDevice:JACK: $midi_port
InvertImage:0
Threshold:128
ShowSettings:1
CurrentModeIndex:0
CFG
mkdir -p "$work/presets/incremental"
orvex_write_incremental_preset "$work/presets/incremental/a-silent.vxp" "0 0 0"
# Channel 3 (index 2), controller 20: Control Change b2 14 vv.
orvex_write_incremental_preset "$work/presets/incremental/b-controller.vxp" "1 2 20"

video="$work/disc crossing.avi"
"$video_writer" "$video" || fail "could not write the test video"

mark=$(wc -l <"$dump")
orvex_launch
orvex_wait_window 100
connected() { jack_lsp -c "$midi_port" 2>/dev/null | tail -n +2 | grep -q .; }
wait_for connected || fail "the program did not open the saved output $midi_port"
wait_for focus "$window" || fail "the window does not take the keyboard"

wait_for orvex_find_client_top || fail "the window's outline is not drawn"

# The preset list is at (437, 40), 120 x 20, for a picture area of 352 x 288;
# its arrow opens the list: the empty entry (highlighted), a-silent and
# b-controller.
orvex_click 547 50
sleep 1
xdotool key Down Down Return
sleep 1

orvex_open_video "$video"

# Output CSV: its box at (230, 338) for the strip at y = 318.
wait_for focus "$window" || fail "the window does not take the keyboard"
orvex_click 238 348
csv="$work/result.csv"
rows() { [ -f "$csv" ] && [ "$(wc -l <"$csv")" -ge 80 ]; }
WAIT_TRIES=300 wait_for rows || fail "result.csv has not got 80 rows: $(wc -l <"$csv" 2>/dev/null)"

xdotool key --clearmodifiers alt+x
orvex_wait_exit 100 "after Alt+X"

# X follows the disc: it rises frame by frame and falls back only where the
# video starts again; Y stays at the middle. The disc's centre crosses from
# x = 40 to 275 of 320, X from about 16 to 109.
awk -F, '
  NF < 4 { bad++; next }
  {
    x = $2; y = $3
    if (n > 0) { if (x < last - 40) wraps++; else if (x < last - 2) back++ }
    if (n == 0 || x < low) low = x
    if (n == 0 || x > high) high = x
    if (y < 56 || y > 71) offrow++
    last = x; n++
  }
  END {
    printf "%d rows, X %d to %d, %d restarts, %d steps back, %d off the row\n", n, low, high, wraps, back, offrow
    if (bad > 0 || n < 80 || low > 30 || high < 95 || wraps < 1 || back > 2 || offrow > 0) exit 1
  }' "$csv" || fail "result.csv does not follow the disc: $(head -n 20 "$csv")"

# The controller row of the chosen preset reached the dump.
count=0 low=128 high=-1
while read -r _ kind controller value _; do
  [ "$kind" = b2 ] && [ "$controller" = 14 ] || continue
  value=$((16#$value))
  count=$((count + 1))
  [ "$value" -lt "$low" ] && low=$value
  [ "$value" -gt "$high" ] && high=$value
done < <(tail -n +$((mark + 1)) "$dump")
[ "$count" -ge 20 ] && [ $((high - low)) -ge 60 ] ||
  fail "the dump got $count Control Change messages b2 14, values $low to $high"
echo "the video played, result.csv followed the disc and the preset's controller reached the dump ($count messages)"
