#!/usr/bin/env bash
# Removes what JACK servers that were killed left in /dev/shm, while no JACK
# server runs. A killed server keeps its slot in JACK's registry of servers,
# and once the eight slots are taken no server starts ("Too many servers
# already active"). Run before the tests start any JACK client: a client
# keeps the registry it first mapped, so removing it under a running client
# would hide every later server from that client.
set -euo pipefail
if pgrep -x jackd >/dev/null || pgrep -x jackdbus >/dev/null; then
  exit 0
fi
rm -rf /dev/shm/jack-shm-registry /dev/shm/jack_* /dev/shm/jack-[0-9]*
