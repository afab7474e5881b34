#!/usr/bin/env bash
# Runs a command on a virtual display of its own (Xvfb, 1280x1024, 24 bits),
# as `xvfb-run -a` does, and ends the display after it. Xvfb picks the
# display number itself (-displayfd), so tests that start at the same
# instant never race for one number as they do with xvfb-run.
#
#   with_display.sh COMMAND [ARGUMENT...]
#
# The exit status is the command's; 1 when no display could be started.
set -u

state=$(mktemp -d)
xvfb=
command=
finish() {
  if [ -n "$command" ] && kill -0 "$command" 2>/dev/null; then
    kill "$command" 2>/dev/null
    wait "$command" 2>/dev/null
  fi
  if [ -n "$xvfb" ]; then
    kill "$xvfb" 2>/dev/null
    wait "$xvfb" 2>/dev/null
  fi
  rm -rf "$state"
}
trap finish EXIT
trap 'exit 143' TERM
trap 'exit 130' INT
trap 'exit 129' HUP

# -noreset: an X server resets when its last client leaves, and drops the
# connections that arrive meanwhile; a test that ends the program and starts
# it again at once (most of the real-program scripts) would now and then see
# the new one fail with "Unable to initialize GTK+".
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$state/display" \
  </dev/null >"$state/xvfb.log" 2>&1 &
xvfb=$!
# Xvfb writes the number once it accepts connections.
for _ in $(seq 200); do
  [ -s "$state/display" ] && break
  kill -0 "$xvfb" 2>/dev/null || break
  sleep 0.05
done
if ! [ -s "$state/display" ]; then
  echo "with_display.sh: Xvfb did not start" >&2
  cat "$state/xvfb.log" >&2
  exit 1
fi
export DISPLAY=":$(head -n 1 "$state/display")"

# In the background and waited for, so that a signal to this script reaches
# its traps at once; the command and its display end with it.
"$@" &
command=$!
wait "$command"
status=$?
command=
exit "$status"
