#!/usr/bin/env bash
# The real program on a JACK server of its own, one that this script kills,
# restarts and freezes (so the shared test server is never disturbed):
#
# 1. Orvex's own port: with "JACK: Orvex virtual output" saved, "Orvex:out"
#    exists; connected to jack_midi_dump from outside, Alt+X brings All Notes
#    Off on all 16 channels to the dump.
# 2. Connected to the dump's existing port, the connection is Orvex's. The
#    server is killed and started again; a click on the dump's item, already
#    checked, in the MIDI menu connects to the new server within 1 s, with no
#    error box, and Alt+X sends the closing reset there.
# 3. The server frozen with SIGSTOP: the window appears within 3 s; after
#    SIGCONT the program still ends on Alt+X and saves its settings.
# 4. The server frozen again, SIGTERM before the window shows: the program
#    ends within 3 s with status 0 and orvex.cfg unchanged.
# 5. No server at start-up, the saved output "JACK: late-synth:input": the
#    server and that client start while a video of a bright disc plays; its
#    Control Changes reach the client within 3 s without a click, and at the
#    end orvex.cfg still names it. A saved output that never appears is kept
#    too.
#
#   jack_server_trouble.sh ORVEX_BINARY SCRIPTS_DIR VIDEO_WRITER
set -euo pipefail

if [ $# -ne 3 ]; then
  echo "usage: $0 ORVEX_BINARY SCRIPTS_DIR VIDEO_WRITER" >&2
  exit 2
fi
binary=$1
scripts=$2
video_writer=$3

source "$(dirname "$0")/../support/real_program.sh"
state=$work/jack
# Named after the build tree, not the run: this test kills its server, which
# keeps its slot in JACK's registry of servers until one of the same name
# starts again, and JACK has eight slots. Short: JACK's shared memory names
# hold few characters.
server=orvex-trouble-$(($(printf %s "$PWD" | cksum | cut -d' ' -f1) % 100000))
dump_client=trouble-dump
dump_port=$dump_client:input
export JACK_DEFAULT_SERVER=$server
export JACK_NO_START_SERVER=1

jackd_pid() {
  local wrapper
  wrapper=$(cat "$state/jackd.pid" 2>/dev/null) || return 1
  pgrep -P "$wrapper" jackd | head -n 1
}
# A frozen server is thawed before it is stopped.
orvex_on_exit 'jack=$(jackd_pid) && kill -CONT "$jack" 2>/dev/null'
orvex_on_exit 'bash "$scripts/jack_stop.sh" "$state" >/dev/null 2>&1'
now_ms() { echo $(($(date +%s%N) / 1000000)); }

start_server() {
  bash "$scripts/jack_start.sh" "$state" "$server" "$dump_client" >/dev/null ||
    fail "could not start the JACK server"
}

# Starts the program with MIDIOutDevice saved as $1 and waits up to $2 tenths
# of a second for its window; sets pid, window and launched (the start time).
start_orvex() {
  printf 'MIDIOutDevice:%s\n' "$1" >"$work/orvex.cfg"
  [ -x "$work/orvex" ] || orvex_copy "$binary"
  launched=$(now_ms)
  orvex_launch
  orvex_wait_window "$2"
}

# Waits up to $2 tenths of a second until jack_lsp -c shows a connection of
# port $1 that starts with "Orvex".
await_orvex_connection() {
  for _ in $(seq "$2"); do
    jack_lsp -c "$1" 2>/dev/null | tail -n +2 | grep -q '^ *Orvex' && return 0
    sleep 0.05
  done
  return 1
}

# Presses Alt+X, expects the end within 3 s with exit status 0.
end_with_alt_x() {
  orvex_focus
  xdotool key --clearmodifiers alt+x
  orvex_wait_exit 30 "after Alt+X"
  [ "$(wc -l <"$work/orvex.cfg")" -eq 12 ] || fail "settings not saved: $(cat "$work/orvex.cfg")"
}

# The closing reset ends with All Notes Off on every channel, b0 7b 00 to bf 7b 00.
expect_all_notes_off_at_dump() {
  for _ in $(seq 50); do
    grep -q ': bf 7b 00' "$state/dump.txt" && break
    sleep 0.1
  done
  for channel in 0 1 2 3 4 5 6 7 8 9 a b c d e f; do
    grep -q ": b$channel 7b 00" "$state/dump.txt" ||
      fail "$1: no All Notes Off on channel $channel at the dump: $(cat "$state/dump.txt")"
  done
}

# --- 1. Orvex's own port ---------------------------------------------------
start_server
start_orvex "JACK: Orvex virtual output" 30
for _ in $(seq 50); do
  jack_lsp 2>/dev/null | grep -qx 'Orvex:out' && break
  sleep 0.1
done
jack_lsp 2>/dev/null | grep -qx 'Orvex:out' || fail "no port Orvex:out: $(jack_lsp 2>&1)"
jack_connect Orvex:out "$dump_port" || fail "jack_connect Orvex:out $dump_port"
await_orvex_connection "$dump_port" 40 || fail "Orvex:out is not connected to the dump"
end_with_alt_x
expect_all_notes_off_at_dump "own port"
grep -qx 'MIDIOutDevice:JACK: Orvex virtual output' "$work/orvex.cfg" ||
  fail "own port not saved: $(grep MIDIOutDevice "$work/orvex.cfg")"
echo "own port: Orvex:out carried the closing reset"

# --- 2. A server restart ----------------------------------------------------
start_orvex "JACK: $dump_port" 30
await_orvex_connection "$dump_port" 60 || fail "the program did not connect to $dump_port"
jack_lsp 2>/dev/null | grep -q 'RtMidi' && fail "a client under RtMidi's name: $(jack_lsp)"

bash "$scripts/jack_stop.sh" "$state"
start_server

# Open the MIDI menu from the keyboard, then click its first item (the dump,
# still checked) in the popup, which lists the dump and Orvex's own port.
# The pointer leaves the window first: a control's tooltip is a visible
# window of the program's name too, and would be taken for the popup.
xdotool mousemove --sync 0 0
sleep 1
xdotool windowfocus --sync "$window" key --clearmodifiers alt+m
popup=
for _ in $(seq 30); do
  popup=$(xdotool search --onlyvisible --name '^orvex$' 2>/dev/null | head -n 1) || true
  [ -n "$popup" ] && break
  sleep 0.1
done
[ -n "$popup" ] || fail "the MIDI menu did not open"
eval "$(xdotool getwindowgeometry --shell "$popup")"
clicked=$(now_ms)
xdotool mousemove --sync $((X + WIDTH / 2)) $((Y + HEIGHT / 4)) click 1
await_orvex_connection "$dump_port" 40 || fail "no connection to the restarted server's dump"
took=$(($(now_ms) - clicked))
[ "$took" -le 1000 ] || fail "reconnecting took $took ms"
if xdotool search --onlyvisible --name '^Error$' >/dev/null 2>&1; then fail "an error box showed"; fi
end_with_alt_x
expect_all_notes_off_at_dump "after the restart"
echo "restart: reconnected in $took ms, the closing reset reached the new server"

# --- 3. A frozen server -----------------------------------------------------
jack=$(jackd_pid) || fail "no jackd to freeze"
kill -STOP "$jack"
start_orvex "JACK: $dump_port" 100
shown=$(($(now_ms) - launched))
[ "$shown" -le 3000 ] || fail "the window took $shown ms with a frozen server"
kill -CONT "$jack"
sleep 1
end_with_alt_x
echo "frozen server: the window showed after $shown ms, the program ended on Alt+X"

# --- 4. A signal during a start-up held up by a frozen server ---------------
kill -STOP "$jack"
printf 'MIDIOutDevice:JACK: %s\nThreshold:77\n' "$dump_port" >"$work/orvex.cfg"
before=$(md5sum <"$work/orvex.cfg")
orvex_launch
# Past the loading of the libraries (main has begun), short of the window.
sleep 1
if xdotool search --name '^Kestrane: Orvex$' >/dev/null 2>&1; then
  echo "frozen start-up: the window was up before the signal; the case is not tested"
  kill -s TERM "$pid"
  orvex_wait_exit 30 "frozen start-up, after SIGTERM"
else
  kill -s TERM "$pid"
  orvex_wait_exit 30 "frozen start-up, after SIGTERM"
  [ "$(md5sum <"$work/orvex.cfg")" = "$before" ] ||
    fail "frozen start-up: orvex.cfg changed: $(cat "$work/orvex.cfg")"
  echo "frozen start-up: SIGTERM ended it with status 0, orvex.cfg unchanged"
fi
kill -CONT "$jack"

# --- 5. An output that appears late -----------------------------------------
bash "$scripts/jack_stop.sh" "$state"
late=late-synth
video=$work/bright-disc.avi
"$video_writer" "$video" bright || fail "could not write the test video"
mkdir -p "$work/presets/incremental"
# Channel 1, controller 20: Control Change b0 14 vv as the disc moves.
orvex_write_incremental_preset "$work/presets/incremental/x-to-20.vxp" "1 0 20"
printf 'MIDIOutDevice:JACK: %s:input\n' "$late" >"$work/orvex.cfg"
orvex_launch --mode incremental --preset x-to-20 --video "$video"
orvex_wait_window 100 "late output"
sleep 2
start_server
jack_midi_dump "$late" >"$work/late.txt" 2>/dev/null &
late_pid=$!
orvex_on_exit "kill $late_pid 2>/dev/null"
appeared=$(now_ms)
for _ in $(seq 100); do
  grep -q ': b0 14' "$work/late.txt" && break
  sleep 0.05
done
grep -q ': b0 14' "$work/late.txt" || fail "no Control Change reached $late: $(cat "$work/late.txt")"
took=$(($(now_ms) - appeared))
[ "$took" -le 3000 ] || fail "the late output got its first message after $took ms"
end_with_alt_x
grep -qx "MIDIOutDevice:JACK: $late:input" "$work/orvex.cfg" ||
  fail "late output not kept: $(grep MIDIOutDevice "$work/orvex.cfg")"
kill "$late_pid" 2>/dev/null || true
echo "late output: its first message arrived $took ms after it appeared, its name was kept"

start_orvex "JACK: never-there:input" 30
sleep 3
end_with_alt_x
grep -qx "MIDIOutDevice:JACK: never-there:input" "$work/orvex.cfg" ||
  fail "missing output not kept: $(grep MIDIOutDevice "$work/orvex.cfg")"
echo "missing output: its name was kept"
