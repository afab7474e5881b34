#!/usr/bin/env bash
# Runs a command beside a JACK server of its own (dummy driver) with a
# jack_midi_dump on it, in the environment the orvex_jack fixture gives its
# tests, and ends both after it. For a test that must not meet what other
# tests left on the shared server.
#
#   with_own_jack.sh STATE_DIR COMMAND [ARGUMENT...]
#
# The exit status is the command's; 1 when the server did not start.
set -u
scripts=$(cd "$(dirname "$0")/../../scripts" && pwd)
state=$1
shift
# Named after its state folder, not the run: a server that was killed keeps
# its slot in JACK's registry of servers until one of the same name starts.
# Short: JACK's shared memory names hold few characters.
server="orvex-own-$(($(printf %s "$state" | cksum | cut -d' ' -f1) % 100000))"
trap 'bash "$scripts/jack_stop.sh" "$state" >/dev/null 2>&1' EXIT
bash "$scripts/jack_start.sh" "$state" "$server" orvex-dump || exit 1
export JACK_DEFAULT_SERVER=$server JACK_NO_START_SERVER=1
export ORVEX_JACK_DUMP_PORT=orvex-dump:input ORVEX_JACK_DUMP_FILE=$state/dump.txt
"$@"
