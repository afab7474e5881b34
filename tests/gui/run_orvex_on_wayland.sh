#!/usr/bin/env bash
# The real program as a native Wayland client: Weston's headless back end
# runs on a socket of its own, the program gets GDK_BACKEND=wayland and no X
# display to fall back to, and plays a video. Its window must map (the
# compositor configures the toplevel titled "Kestrane: Orvex" and the
# program attaches buffers to it) and its picture must be painted again and
# again: with ORVEX_LOG_PAINTS the program counts each paint of a picture on
# stderr, since the headless compositor offers no screenshot to read back.
# SIGTERM then ends it with status 0.
#
#   run_orvex_on_wayland.sh ORVEX_BINARY VIDEO_WRITER
set -euo pipefail

if [ $# -ne 2 ]; then
  echo "usage: $0 ORVEX_BINARY VIDEO_WRITER" >&2
  exit 2
fi
binary=$1
video_writer=$2
source "$(dirname "$0")/../support/real_program.sh"

command -v weston >/dev/null || fail "weston is not installed"

# The compositor's socket and lock go into a runtime directory of its own.
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
socket=orvex-wayland
weston --backend=headless-backend.so --socket="$socket" \
  --idle-time=0 --no-config --width=1280 --height=1024 >"$work/weston.log" 2>&1 &
weston=$!
orvex_on_exit "kill $weston 2>/dev/null; wait $weston 2>/dev/null"
socket_ready() { [ -S "$XDG_RUNTIME_DIR/$socket" ]; }
wait_for socket_ready || fail "weston did not open its socket: $(cat "$work/weston.log")"

"$video_writer" "$work/disc.avi" >/dev/null || fail "could not write the test video"

orvex_copy "$binary"
unset DISPLAY
export WAYLAND_DISPLAY=$socket GDK_BACKEND=wayland ORVEX_LOG_PAINTS=1 WAYLAND_DEBUG=client
orvex_launch --video "$work/disc.avi"

log="$work/orvex.log"
paints() { grep -c '^orvex: picture painted' "$log" || true; }
enough_paints() { [ "$(paints)" -ge 30 ]; }
WAIT_TRIES=150 wait_for enough_paints ||
  fail "$(paints) pictures painted within 15 s"
kill -0 "$pid" 2>/dev/null || fail "the program ended by itself"

# Mapped: the toplevel with the window's title was configured by the
# compositor, and buffers were attached to surfaces.
grep -q 'xdg_toplevel@[0-9]*\.set_title("Kestrane: Orvex")' "$log" ||
  fail "no Wayland toplevel titled \"Kestrane: Orvex\""
grep -q 'xdg_surface@[0-9]*\.configure(' "$log" || fail "the compositor configured no surface"
grep -q 'wl_surface@[0-9]*\.attach(' "$log" || fail "no buffer was attached to a surface"

kill -TERM "$pid"
orvex_wait_exit 50 "after SIGTERM"
echo "orvex mapped its window on Wayland and painted $(paints) pictures"
