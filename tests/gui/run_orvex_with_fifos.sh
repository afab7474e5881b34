#!/usr/bin/env bash
# Runs the real program with FIFOs where its own files belong, as a user's
# dotfile tricks or a stray mkfifo could leave them. Opening a FIFO the
# ordinary way waits for a partner that never comes, so:
#  1. with a FIFO named orvex.cfg the window must appear within 5 s, Alt+X
#     must end the program within 3 s and the FIFO must still be a FIFO;
#  2. with a FIFO named result.csv, ticking Output CSV from the keyboard must
#     leave the window responsive, and Alt+X must end the program within 3 s
#     with the run's settings saved.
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

work=$(mktemp -d)
pid=
reader=
cleanup() {
  if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then kill -9 "$pid" 2>/dev/null || true; fi
  if [ -n "$reader" ] && kill -0 "$reader" 2>/dev/null; then kill "$reader" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*" >&2
  if [ -f "$work/orvex.log" ]; then
    echo "--- program output ---" >&2
    cat "$work/orvex.log" >&2
  fi
  exit 1
}

cp "$binary" "$work/orvex"
export JACK_NO_START_SERVER=1
settings="$work/orvex.cfg"
csv="$work/result.csv"
window=

# Starts the program and waits up to 5 s for its window, which it focuses.
start_program() {
  "$work/orvex" >"$work/orvex.log" 2>&1 &
  pid=$!
  window=
  for _ in $(seq 50); do
    window=$(xdotool search --name '^Kestrane: Orvex$' 2>/dev/null | head -n 1) || true
    [ -n "$window" ] && break
    kill -0 "$pid" 2>/dev/null || fail "$1: the program ended before showing its window"
    sleep 0.1
  done
  [ -n "$window" ] || fail "$1: no window within 5 s"
  for _ in $(seq 50); do
    xdotool windowfocus --sync "$window" 2>/dev/null && break
    sleep 0.1
  done
}

# Presses Alt+X and expects the program gone within 3 s with exit status 0.
end_program() {
  xdotool key --clearmodifiers alt+x
  local ended=
  for _ in $(seq 30); do
    if ! kill -0 "$pid" 2>/dev/null; then
      ended=yes
      break
    fi
    sleep 0.1
  done
  [ -n "$ended" ] || fail "$1: still running 3 s after Alt+X"
  local status=0
  wait "$pid" || status=$?
  pid=
  [ "$status" -eq 0 ] || fail "$1: exit status $status"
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
xdotool key --clearmodifiers space  # tick, with nobody reading the FIFO
sleep 0.5
kill -0 "$pid" 2>/dev/null || fail "FIFO result.csv: the program ended after Output CSV was ticked"

# The window still takes keys: untick, then tick again with a reader on the
# FIFO. Only an opening by the program ends the reader, so this also shows
# that the keys reached Output CSV.
xdotool key --clearmodifiers space
sleep 0.3
cat "$csv" >/dev/null &
reader=$!
xdotool key --clearmodifiers space
reader_ended=
for _ in $(seq 30); do
  if ! kill -0 "$reader" 2>/dev/null; then
    reader_ended=yes
    break
  fi
  sleep 0.1
done
[ -n "$reader_ended" ] ||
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
echo "with a FIFO named result.csv, Output CSV left the window responsive and Alt+X ended the program"
