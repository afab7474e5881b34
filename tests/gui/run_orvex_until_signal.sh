#!/usr/bin/env bash
# Ends the real program with SIGTERM, SIGINT and SIGHUP in turn, as a session
# manager, Ctrl+C and a closed terminal would. Each run flips "Invert Image"
# (Alt+I) first; then the signal must end the program within 3 s with exit
# status 0, the MIDI output must have been silenced (Control Change 123 on
# all 16 channels, seen by jack_midi_dump) and orvex.cfg must hold the
# flipped value. A last SIGTERM comes while the About box is open, as an
# error box may be when a session ends: the box must not keep the program
# alive.
#
#   run_orvex_until_signal.sh ORVEX_BINARY
#
# Needs an X display and the orvex_jack test fixture's environment.
set -euo pipefail

if [ $# -ne 1 ]; then
  echo "usage: $0 ORVEX_BINARY" >&2
  exit 2
fi
binary=$1

source "$(dirname "$0")/../support/real_program.sh"
orvex_use_jack_fixture

orvex_copy "$binary"
settings="$work/orvex.cfg"

# The dump's lines after the first $1: "time: b3 7b 00 ...".
dump_after() { tail -n +$(($1 + 1)) "$dump" 2>/dev/null || true; }

expected_invert=0  # the default is 1; every run flips it
for run in TERM INT HUP TERM+about; do
  signal=${run%+*}
  orvex_launch
  orvex_wait_window 150 "$run run"
  connected() { jack_lsp -c "$midi_port" 2>/dev/null | tail -n +2 | grep -q .; }
  wait_for connected || fail "$run run: the program did not open $midi_port"

  # A setting changed in this run: the Invert Image check box's mnemonic.
  orvex_focus
  xdotool key --clearmodifiers alt+i
  sleep 0.5
  if [ "$run" = TERM+about ]; then
    xdotool key --clearmodifiers F1
    box=
    for _ in $(seq 50); do
      box=$(xdotool search --name '^About ORVEX$' 2>/dev/null | head -n 1) || true
      [ -n "$box" ] && break
      sleep 0.1
    done
    [ -n "$box" ] || fail "$run run: F1 showed no About box"
  fi

  mark=$(wc -l <"$dump" 2>/dev/null || echo 0)
  kill -s "$signal" "$pid"
  orvex_wait_exit 30 "$run run, after the signal"

  # Control Change 123 (all notes off) on channels 1 to 16.
  for channel in 0 1 2 3 4 5 6 7 8 9 a b c d e f; do
    found=
    for _ in $(seq 20); do
      if dump_after "$mark" | grep -qi ": *b$channel 7b 00"; then
        found=yes
        break
      fi
      sleep 0.1
    done
    [ -n "$found" ] || fail "$run run: no CC 123 on channel $((16#$channel + 1)) in the dump"
  done

  grep -qx "InvertImage:$expected_invert" "$settings" ||
    fail "$run run: orvex.cfg lacks InvertImage:$expected_invert: $(cat "$settings" 2>/dev/null)"
  expected_invert=$((1 - expected_invert))
  echo "SIG$signal ($run) ended the program as File > Exit does"
done
