#!/usr/bin/env bash
# Ends the JACK server and dump that jack_start.sh started for STATE_DIR.
#
#   jack_stop.sh STATE_DIR
#
# Safe to run at any time: a missing or stale pid file is ignored.
set -uo pipefail

if [ $# -ne 1 ]; then
  echo "usage: $0 STATE_DIR" >&2
  exit 2
fi
state=$1

# Running, and not just a zombie that nobody has reaped yet.
alive() {
  local status
  status=$(awk '{print $3}' "/proc/$1/stat" 2>/dev/null) || return 1
  [ -n "$status" ] && [ "$status" != "Z" ]
}

# Only a process that is still one of ours is signalled, never a reused pid.
ours() {
  alive "$1" && tr '\0' ' ' <"/proc/$1/cmdline" 2>/dev/null | grep -q 'jack'
}

# Waits up to $2 tenths of a second for pid $1 to end.
await_end() {
  local i
  for ((i = 0; i < $2; i++)); do
    alive "$1" || return 0
    sleep 0.1
  done
  ! alive "$1"
}

# The pid file names the `timeout` wrapper; the JACK program is its child.
stop() {
  local file=$1 wrapper program
  [ -f "$file" ] || return 0
  wrapper=$(cat "$file")
  if [[ $wrapper =~ ^[0-9]+$ ]] && ours "$wrapper"; then
    program=$(pgrep -P "$wrapper" | head -n 1)
    for pid in $program $wrapper; do
      ours "$pid" || continue
      kill -TERM "$pid" 2>/dev/null
      await_end "$pid" 200 || { kill -KILL "$pid" 2>/dev/null; await_end "$pid" 50; }
    done
  fi
  rm -f "$file"
}

# The server first: it goes at once and the dump notices, whereas a
# synchronous server whose client vanishes first waits out its client timeout.
stop "$state/jackd.pid"
stop "$state/dump.pid"
exit 0
