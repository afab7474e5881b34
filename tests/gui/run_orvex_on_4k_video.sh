#!/usr/bin/env bash
# The real program playing a 3840 x 2160 video for 20 s, with the orvex_jack
# fixture's JACK server and MIDI dump:
#
#   run_orvex_on_4k_video.sh ORVEX_BINARY VIDEO_WRITER
#
# The video is opened with Ctrl+O through the file chooser. After the first
# 5 s the resident memory may grow by at most 20 MB; Ctrl+O must still show
# its chooser within 1 s; the window must fit the screen; SIGTERM must end
# the run within 3 s with Control Change 123 on all 16 channels and
# orvex.cfg written.
set -euo pipefail

if [ $# -ne 2 ]; then
  echo "usage: $0 ORVEX_BINARY VIDEO_WRITER" >&2
  exit 2
fi
binary=$1
video_writer=$2

source "$(dirname "$0")/../support/real_program.sh"
orvex_use_jack_fixture

orvex_copy "$binary"
printf 'MIDIOutDevice:JACK: %s\n' "$midi_port" >"$work/orvex.cfg"
video="$work/stage-4k.avi"
"$video_writer" "$video" 3840 2160 60 30 || fail "could not write the test video"

orvex_launch
orvex_wait_window 150
connected() { jack_lsp -c "$midi_port" 2>/dev/null | tail -n +2 | grep -q .; }
wait_for connected || fail "the program did not open the saved output $midi_port"
orvex_focus

orvex_open_video "$video"

rss() { awk '/^VmRSS:/ { print $2 }' "/proc/$pid/status"; }
sleep 5
first=$(rss)
highest=$first
for _ in $(seq 15); do
  sleep 1
  now=$(rss)
  [ "$now" -gt "$highest" ] && highest=$now
done
growth=$((highest - first))
echo "resident memory after 5 s: $first kB, highest later: $highest kB"
[ "$growth" -le 20480 ] || fail "resident memory grew by $growth kB while the video played"

# The window fits the screen.
eval "$(xdotool getwindowgeometry --shell "$window")"
read -r screen_width screen_height < <(xdotool getdisplaygeometry)
[ $((X + WIDTH)) -le "$screen_width" ] && [ $((Y + HEIGHT)) -le "$screen_height" ] ||
  fail "the window (${WIDTH}x$HEIGHT at $X,$Y) does not fit the ${screen_width}x$screen_height screen"

# Commands still answer: Ctrl+O shows its chooser within 1 s.
focus "$window" || fail "the window does not take the keyboard"
xdotool key --clearmodifiers ctrl+o
chooser=
WAIT_TRIES=10 wait_for find_chooser || fail "Ctrl+O showed no chooser within 1 s"
focus "$chooser" || true
xdotool key Escape
wait_for chooser_gone || fail "the file chooser stays open after Escape"

mark=$(wc -l <"$dump")
started=$(date +%s%N)
kill -s TERM "$pid"
orvex_wait_exit 30 "after SIGTERM"
echo "SIGTERM ended the run in $((($(date +%s%N) - started) / 1000000)) ms"
for channel in 0 1 2 3 4 5 6 7 8 9 a b c d e f; do
  found=
  for _ in $(seq 20); do
    if tail -n +$((mark + 1)) "$dump" | grep -qi ": *b$channel 7b 00"; then
      found=yes
      break
    fi
    sleep 0.1
  done
  [ -n "$found" ] || fail "no CC 123 on channel $((16#$channel + 1)) in the dump"
done
lines=$(wc -l <"$work/orvex.cfg")
[ "$lines" -eq 12 ] || fail "orvex.cfg has $lines lines: $(cat "$work/orvex.cfg")"
grep -qx "MIDIOutDevice:JACK: $midi_port" "$work/orvex.cfg" || fail "orvex.cfg lost the output"
echo "the 4K video played with flat memory, Ctrl+O answered and SIGTERM ended the run"
