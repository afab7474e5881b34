#!/usr/bin/env bash
# The real program without a window, as an installation runs it: no DISPLAY,
# a video of a disc as the camera, an incremental preset whose X row sends
# Control Change 20 on channel 3, and Orvex's own JACK port connected to the
# orvex_jack fixture's dump. The dump must get the preset's Control Change
# bytes; SIGTERM must end the program within 3 s with exit status 0, Control
# Change 123 on all 16 channels, and orvex.cfg written.
#
#   run_headless_on_jack.sh ORVEX_BINARY VIDEO_WRITER
set -euo pipefail

if [ $# -ne 2 ]; then
  echo "usage: $0 ORVEX_BINARY VIDEO_WRITER" >&2
  exit 2
fi
source "$(dirname "$0")/../support/real_program.sh"
orvex_use_jack_fixture
unset DISPLAY WAYLAND_DISPLAY

orvex_copy "$1"
# A dark disc on white: no inversion, a middle threshold.
printf 'InvertImage:0\nThreshold:128\n' >"$work/orvex.cfg"
cp "$work/orvex.cfg" "$work/orvex.cfg.before"
mkdir -p "$work/presets/incremental"
# Channel 3 (index 2), controller 20: Control Change b2 14 vv.
orvex_write_incremental_preset "$work/presets/incremental/disc x.vxp" "1 2 20"
video="$work/disc.avi"
"$2" "$video" || fail "could not write the test video"

mark=$(wc -l <"$dump")
export JACK_NO_START_SERVER=1
# stdin is a terminal nobody types into: the program must not wait on it.
"$work/orvex" --headless --video "$video" --mode incremental --preset "disc x" \
  --midi "JACK: Orvex virtual output" >"$work/orvex.log" 2>&1 </dev/null &
pid=$!

own_port=Orvex:out
port_there() { jack_lsp 2>/dev/null | grep -qx "$own_port"; }
wait_for port_there || fail "no JACK port $own_port"
jack_connect "$own_port" "$midi_port" || fail "cannot connect $own_port to $midi_port"

controllers() {
  tail -n +$((mark + 1)) "$dump" | awk '$2 == "b2" && $3 == "14"' | wc -l
}
enough() { [ "$(controllers)" -ge 20 ]; }
WAIT_TRIES=150 wait_for enough || fail "the dump got $(controllers) Control Change messages b2 14"
grep -q 'preset "disc x" loaded' "$work/orvex.log" || fail "no log line for the preset"
grep -q 'MIDI output "JACK: Orvex virtual output" opened' "$work/orvex.log" ||
  fail "no log line for the output"

cmp -s "$work/orvex.cfg" "$work/orvex.cfg.before" ||
  fail "orvex.cfg was written before the end of the run"
mark=$(wc -l <"$dump")
kill -TERM "$pid"
orvex_wait_exit 30 "after SIGTERM"

for channel in 0 1 2 3 4 5 6 7 8 9 a b c d e f; do
  tail -n +$((mark + 1)) "$dump" | grep -qi ": *b$channel 7b 00" ||
    fail "no CC 123 on channel $((16#$channel + 1)) in the dump"
done
grep -qx "MIDIOutDevice:JACK: Orvex virtual output" "$work/orvex.cfg" ||
  fail "orvex.cfg does not name the output: $(cat "$work/orvex.cfg" 2>/dev/null)"
echo "the preset's controller reached the dump; SIGTERM ended the run with CC 123 on 16 channels"
