#!/usr/bin/env bash
# Starts a private JACK server (dummy driver, no sound card needed) and a
# jack_midi_dump client on it, for the tests that talk to a real MIDI service.
#
#   jack_start.sh STATE_DIR SERVER_NAME DUMP_CLIENT
#
# STATE_DIR receives jackd.pid, dump.pid, jackd.log and dump.txt (everything
# the dump receives, one message a line). jack_stop.sh STATE_DIR ends both.
set -euo pipefail

if [ $# -ne 3 ]; then
  echo "usage: $0 STATE_DIR SERVER_NAME DUMP_CLIENT" >&2
  exit 2
fi
state=$1
server=$2
client=$3
here=$(cd "$(dirname "$0")" && pwd)

fail() {
  echo "jack_start: $*" >&2
  for log in "$state/jackd.log" "$state/dump.err"; do
    [ -s "$log" ] && grep -v 'Process error\|XRun' "$log" | tail -n 20 >&2
  done
  bash "$here/jack_stop.sh" "$state"
  exit 1
}

# Leftovers of an interrupted run would hold the server name.
bash "$here/jack_stop.sh" "$state"
mkdir -p "$state"
rm -f "$state/jackd.log" "$state/dump.txt" "$state/dump.err"
export JACK_DEFAULT_SERVER=$server
export JACK_NO_START_SERVER=1
server_runs() { jack_wait -s "$server" -c 2>/dev/null | grep -qx running; }
deadline=$((SECONDS + 20))
while server_runs; do
  [ $SECONDS -lt $deadline ] || fail "another server named $server is running"
  sleep 0.2
done

# No realtime scheduling: containers and CI runners rarely allow it, and the
# dummy driver does not need it. Synchronous mode with a long client timeout:
# on a loaded machine a late client delays the cycle instead of losing the
# MIDI of that cycle. The lifetime cap ends a server that a killed test run
# could not stop.
timeout 1800 jackd --no-realtime --sync --timeout 10000 -n "$server" \
  -d dummy -r 48000 -p 1024 </dev/null >"$state/jackd.log" 2>&1 &
echo $! >"$state/jackd.pid"

jack_wait -s "$server" -w -t 20 >/dev/null 2>&1 || fail "server $server did not come up"

dump=(jack_midi_dump "$client")
if command -v stdbuf >/dev/null; then dump=(stdbuf -oL "${dump[@]}"); fi
timeout 1800 "${dump[@]}" </dev/null >"$state/dump.txt" 2>"$state/dump.err" &
echo $! >"$state/dump.pid"

deadline=$((SECONDS + 20))
until jack_lsp -s "$server" 2>/dev/null | grep -qx "$client:input"; do
  [ $SECONDS -lt $deadline ] || fail "$client:input did not appear on $server"
  sleep 0.2
done
echo "jack_start: server $server runs, $client:input listens"
