#!/usr/bin/env bash
# Command lines that cannot be used, with and without --headless and with no
# display: each must end the program with exit status 2 and one line on
# stderr naming the value, and leave orvex.cfg and the presets as they were.
#
#   run_bad_command_lines.sh ORVEX_BINARY
set -euo pipefail

if [ $# -ne 1 ]; then
  echo "usage: $0 ORVEX_BINARY" >&2
  exit 2
fi
source "$(dirname "$0")/../support/real_program.sh"
unset DISPLAY WAYLAND_DISPLAY
export JACK_NO_START_SERVER=1

orvex_copy "$1"
printf 'InvertImage:0\nThreshold:128\nCurrentModeIndex:0\n' >"$work/orvex.cfg"
mkdir -p "$work/presets/incremental" "$work/presets/note"
orvex_write_incremental_preset "$work/presets/incremental/lights.vxp" "1 2 20"
mkfifo "$work/stage.avi"
echo "not a camera" >"$work/camera.txt"
snapshot() { (cd "$work" && find orvex.cfg presets -type f -exec md5sum {} + | sort; ls -A | grep -v "^\(out\|err\)\.txt$") ; }
before=$(snapshot)

# Arguments (one per line, |-separated) and what the error line must name.
cases=(
  "--bogus|unknown option \"--bogus\""
  "--mode|drums|unknown mode \"drums\""
  "--preset|nowhere|no preset \"nowhere\" in mode \"incremental\"; presets: \"lights\""
  "--mode|note|--preset|lights|no preset \"lights\" in mode \"note\"; presets: none"
  "--camera|/dev/null|--camera \"/dev/null\" is not a video capture device"
  "--camera|$work/camera.txt|--camera \"$work/camera.txt\" is not a video capture device"
  "--video|$work/stage.avi|--video \"$work/stage.avi\" is not a readable regular file"
  "--midi|JACK: nowhere|no MIDI output \"JACK: nowhere\"; outputs:"
  "--osc|127.0.0.1:70000|--osc \"127.0.0.1:70000\": The port must be from 1 to 65535."
  "--tuio|no-such-host.invalid:3333|--tuio \"no-such-host.invalid:3333\": The host \"no-such-host.invalid\" was not found."
)
for headless in --headless ""; do
  for case in "${cases[@]}"; do
    IFS='|' read -r -a fields <<<"$case"
    expected=${fields[-1]}
    unset 'fields[-1]'
    status=0
    # A FIFO given as the video must not be opened: a hang here is a failure.
    timeout 20 "$work/orvex" $headless "${fields[@]}" >"$work/out.txt" 2>"$work/err.txt" \
      </dev/null || status=$?
    label="orvex $headless ${fields[*]}"
    [ "$status" -eq 2 ] || fail "$label: exit status $status, stderr: $(cat "$work/err.txt")"
    [ "$(wc -l <"$work/err.txt")" -eq 1 ] || fail "$label: stderr is not one line: $(cat "$work/err.txt")"
    grep -qF "orvex: $expected" "$work/err.txt" || fail "$label: stderr says $(cat "$work/err.txt")"
    [ ! -s "$work/out.txt" ] || fail "$label: wrote to stdout"
    [ "$(snapshot)" = "$before" ] || fail "$label: changed the program's files"
  done
done
echo "${#cases[@]} bad command lines, with and without --headless: exit 2, one line, nothing written"
