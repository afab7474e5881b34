#!/usr/bin/env bash
# A first-time user's first minute with the real program, on the current X
# display, with the orvex_jack fixture's JACK server and MIDI dump:
#
#   run_orvex_first_minute.sh ORVEX_BINARY VIDEO_WRITER SOURCE_DIR SCREENSHOT [FAILURE_SCREENSHOT]
#
# A fresh program directory gets the example presets as the build places
# them and an orvex.cfg that names only the dump as the MIDI output. The
# script chooses the example "X Y Z to CC 20 21 22, ch 1", opens a video of a
# bright disc crossing black with Ctrl+O: its Control Change messages must
# reach the dump within 2 s, and the activity light beside Output MIDI must
# be lit in a screenshot of the window, which is kept as SCREENSHOT.
set -euo pipefail

if [ $# -lt 4 ] || [ $# -gt 5 ]; then
  echo "usage: $0 ORVEX_BINARY VIDEO_WRITER SOURCE_DIR SCREENSHOT [FAILURE_SCREENSHOT]" >&2
  exit 2
fi
binary=$1
video_writer=$2
source_dir=$3
screenshot=$4
failure_shot=${5:-}

source "$(dirname "$0")/../support/real_program.sh"
orvex_use_jack_fixture

orvex_copy "$binary"
sh "$source_dir/scripts/place_example_presets.sh" "$source_dir/presets/examples" "$work"
[ -f "$work/presets/incremental/X Y Z to CC 20 21 22, ch 1.vxp" ] ||
  fail "the example presets were not placed"
cat >"$work/orvex.cfg" <<CFG
MIDIOutDevice:JACK: $midi_port
ShowSettings:1
CurrentModeIndex:0
CFG

video="$work/bright disc.avi"
"$video_writer" "$video" bright || fail "could not write the test video"

orvex_launch
orvex_wait_window 100
connected() { jack_lsp -c "$midi_port" 2>/dev/null | tail -n +2 | grep -q .; }
wait_for connected || fail "the program did not open the saved output $midi_port"
wait_for focus "$window" || fail "the window does not take the keyboard"
wait_for orvex_find_client_top || fail "the window's outline is not drawn"

# The preset list at (437, 40), 120 x 20: the empty entry, then the examples
# in name order: "X Mod, Y Breath, ch 1", "X Y Z to CC 20 21 22, ch 1", ...
orvex_click 547 50
sleep 1
xdotool key Down Down Return
sleep 1

mark=$(wc -l <"$dump")
orvex_open_video "$video"
opened=$video_opened

# Controllers 20, 21 and 22 on channel 1 (b0 14, b0 15, b0 16).
controllers_arrived() {
  tail -n +$((mark + 1)) "$dump" | awk '$2 == "b0" { seen[$3] = 1 } END { exit !(seen["14"] && seen["15"] && seen["16"]) }'
}
WAIT_TRIES=30 wait_for controllers_arrived ||
  fail "no Control Change b0 14, 15 and 16 at the dump: $(tail -n +$((mark + 1)) "$dump" | head -n 5)"
arrived=$(date +%s.%N)
# Counted from the Return that opens the file, the chooser's closing included.
awk -v a="$opened" -v b="$arrived" 'BEGIN { exit !(b - a <= 2.0) }' ||
  fail "the first Control Change messages took $(awk -v a="$opened" -v b="$arrived" 'BEGIN { print b - a }') s"

# The light sits at (214, 323), 10 x 10, for the control strip at y = 318.
light_lit() {
  import -window "$window" "$work/shot.png" 2>/dev/null || return 1
  convert "$work/shot.png" -crop 1x1+219+$((client_top + 328)) +repage -depth 8 txt:- |
    grep -Eq 'srgb\(([0-9]|[1-9][0-9]),2[0-9][0-9],'
}
wait_for light_lit || fail "the MIDI activity light is not lit"
cp "$work/shot.png" "$screenshot"

xdotool key --clearmodifiers alt+x
orvex_wait_exit 100 "after Alt+X"
echo "the example preset reached the dump and the activity light was lit"
