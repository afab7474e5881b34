#!/usr/bin/env bash
# Runs the real program with FIFOs where its own files belong, as a user's
# dotfile tricks or a stray mkfifo could leave them. Opening a FIFO the
# ordinary way waits for a partner that never comes, so:
#  1. with a FIFO named orvex.cfg the window must appear within 5 s, Alt+X
#     must end the program within 3 s and the FIFO must still be a FIFO;
#  2. with a FIFO named result.csv, ticking Output CSV from the keyboard must
#     show one "Error" box, untick the box and leave the window responsive,
#     and Alt+X must end the program within 3 s with the run's settings saved.
#
#   run_orvex_with_fifos.sh ORVEX_BINARY
#
# Needs an X display; no camera and no MIDI service.
set -euo pipefail

if [ $# -ne 1 ]; then
  echo "usage: $0 ORVEX_BINARY" >&2
  exit 2
fi
binary=$1

source "$(dirname "$0")/../support/real_program.sh"
reader=
orvex_on_exit '[ -z "$reader" ] || kill "$reader" 2>/dev/null'

orvex_copy "$binary"
settings="$work/orvex.cfg"
csv="$work/result.csv"

# Starts the program and waits up to 5 s for its window, which it focuses.
start_program() {
  orvex_launch
  orvex_wait_window 50 "$1"
  orvex_focus
}

# Presses Alt+X and expects the program gone within 3 s with exit status 0.
end_program() {
  xdotool key --clearmodifiers alt+x
  orvex_wait_exit 30 "$1, after Alt+X"
}

# 1. orvex.cfg is a FIFO nobody writes into.
mkfifo "$settings"
start_program "FIFO orvex.cfg"
end_program "FIFO orvex.cfg"
[ -p "$settings" ] || fail "FIFO orvex.cfg: replaced by $(stat -c %F "$settings")"
rm "$settings"
echo "with a FIFO named orvex.cfg the window appeared and Alt+X ended the program"

# 2. result.csv is a FIFO. Output CSV shares its mnemonic with Output MIDI,
# which comes first: the second Alt+O puts the focus on Output CSV, and the
# space bar ticks it, as a person without a mouse would.
mkfifo "$csv"
start_program "FIFO result.csv"
xdotool key --clearmodifiers alt+o
sleep 0.2
xdotool key --clearmodifiers alt+o
sleep 0.2
error_boxes() { xdotool search --onlyvisible --name '^Error$' 2>/dev/null | wc -l; }
# Ticks Output CSV and expects one "Error" box, which Return closes.
tick_and_close_error() {
  xdotool key --clearmodifiers space
  one_box() { [ "$(error_boxes)" -eq 1 ]; }
  WAIT_TRIES=30 wait_for one_box || fail "FIFO result.csv: $1: no single Error box within 3 s"
  box=$(xdotool search --onlyvisible --name '^Error$' | head -n 1)
  xdotool windowfocus --sync "$box" 2>/dev/null || true
  xdotool key Return
  no_box() { [ "$(error_boxes)" -eq 0 ]; }
  wait_for no_box || fail "FIFO result.csv: $1: the Error box stays open"
  kill -0 "$pid" 2>/dev/null || fail "FIFO result.csv: the program ended after $1"
  orvex_focus
}
tick_and_close_error "a tick with nobody reading the FIFO"

# The box was unticked: the space bar ticks it again, now with a reader on
# the FIFO. Only an opening by the program ends the reader, so this also
# shows that the keys reached Output CSV.
cat "$csv" >/dev/null &
reader=$!
tick_and_close_error "a tick with a reader"
reader_gone() { ! kill -0 "$reader" 2>/dev/null; }
WAIT_TRIES=30 wait_for reader_gone ||
  fail "FIFO result.csv: the window did not take the keys for Output CSV within 3 s"
reader=
[ -p "$csv" ] || fail "FIFO result.csv: replaced by $(stat -c %F "$csv")"

# A setting changed after the ticks must be saved: the Invert Image check box's
# mnemonic flips it from its default 1.
xdotool key --clearmodifiers alt+i
sleep 0.3
end_program "FIFO result.csv"
grep -qx 'InvertImage:0' "$settings" ||
  fail "FIFO result.csv: orvex.cfg lacks InvertImage:0: $(cat "$settings" 2>/dev/null)"
echo "with a FIFO named result.csv, Output CSV said so, left the window responsive and Alt+X ended the program"
