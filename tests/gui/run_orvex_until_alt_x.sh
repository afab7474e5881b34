#!/usr/bin/env bash
# Runs the real program on the current X display from a copy in a scratch
# directory (its settings file goes beside the program), checks its window
# title, presses Alt+X and checks that it ends within 3 s and leaves the
# twelve settings lines.
#
#   run_orvex_until_alt_x.sh ORVEX_BINARY [--jack]
#
# With --jack, the JACK server of the environment runs jack_midi_dump, whose
# port ORVEX_JACK_DUMP_PORT names (the orvex_jack test fixture): the program
# must also connect to that port while it runs, and save it as its MIDI
# device, "JACK: " and the port.
set -euo pipefail
source "$(dirname "$0")/../support/real_program.sh"

if [ $# -lt 1 ] || [ $# -gt 2 ] || { [ $# -eq 2 ] && [ "$2" != --jack ]; }; then
  echo "usage: $0 ORVEX_BINARY [--jack]" >&2
  exit 2
fi
binary=$1
midi_port=
if [ $# -eq 2 ]; then orvex_use_jack_fixture; fi


orvex_copy "$binary"
orvex_launch
orvex_wait_window 150
title=$(xprop -id "$window" WM_NAME)
[ "$title" = 'WM_NAME(STRING) = "Kestrane: Orvex"' ] ||
  [ "$title" = 'WM_NAME(UTF8_STRING) = "Kestrane: Orvex"' ] ||
  fail "unexpected title: $title"

if [ -n "$midi_port" ]; then
  connected() { jack_lsp -c "$midi_port" 2>/dev/null | tail -n +2 | grep -q .; }
  wait_for connected || fail "the program did not open $midi_port at start"
fi

# Let the window take the keyboard, then press the accelerator.
orvex_focus
xdotool key --clearmodifiers alt+x
orvex_wait_exit 30 "after Alt+X"

settings="$work/orvex.cfg"
[ -f "$settings" ] || fail "no orvex.cfg beside the program"
lines=$(wc -l <"$settings")
[ "$lines" -eq 12 ] || fail "orvex.cfg has $lines lines, not 12: $(cat "$settings")"
for key in MIDIOutDevice ShowThresholdImage Threshold InvertImage FilterImage ZIsAllBlack \
  FilterRed FilterGreen FilterBlue ShowSettings CurrentModeIndex VideoSavePath; do
  grep -q "^$key:" "$settings" || fail "orvex.cfg lacks $key: $(cat "$settings")"
done
grep -qx 'Threshold:224' "$settings" || fail "default threshold not saved: $(cat "$settings")"
if [ -n "$midi_port" ]; then
  grep -qx "MIDIOutDevice:JACK: $midi_port" "$settings" ||
    fail "MIDI device not saved: $(grep MIDIOutDevice "$settings")"
fi
echo "orvex showed its window, ended on Alt+X and saved its settings"
