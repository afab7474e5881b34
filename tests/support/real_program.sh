# Shared by the scripts that drive the real program (build/orvex) on an X
# display as a person would. Source it; it makes a scratch directory for the
# program's copy and its files, and removes it (and ends a program still
# running) when the script exits.
#
#   work                      the scratch directory; the program runs as $work/orvex
#   pid, window               the running program and its main window
#   fail MESSAGE              fails the script, showing the program's output
#                             (and saving the screen to $failure_shot if set)
#   orvex_copy BINARY         puts the program into $work
#   orvex_launch [ARGS...]    starts $work/orvex in the background (sets pid)
#   orvex_wait_window TENTHS [LABEL]   waits for the window (sets window)
#   orvex_focus               lets the window take the keyboard
#   orvex_wait_exit TENTHS [LABEL]     waits for the program to end, exit status 0
#   wait_for COMMAND...       runs a check up to WAIT_TRIES (100) times, 0.1 s apart
#   orvex_on_exit COMMAND     adds a clean-up step
#   orvex_use_jack_fixture    sets midi_port and dump from the orvex_jack test
#                             fixture's environment, or fails
#   orvex_write_incremental_preset FILE "ENABLED CHANNEL CONTROL"
#                             an incremental preset whose X axis's first row
#                             is the one given (channel from 0), all else off
#   orvex_find_client_top     sets client_top: where the client area starts in
#                             a screenshot of the window (settings shown)
#   orvex_click X Y           clicks at client coordinates
#   focus WINDOW              gives WINDOW the keyboard (false when it cannot)
#   find_chooser              sets chooser to the "Open Video File" chooser
#                             when it shows (false when not)
#   chooser_gone              true when no such chooser is there
#   orvex_open_video FILE [LABEL]
#                             Ctrl+O, FILE typed into the chooser, Return;
#                             sets video_opened (date +%s.%N at the Return)
#                             and waits until the chooser is gone

work=$(mktemp -d)
pid=
window=
failure_shot=${failure_shot:-}
orvex_exit_steps=()

orvex_on_exit() { orvex_exit_steps+=("$*"); }

orvex_use_jack_fixture() {
  midi_port=${ORVEX_JACK_DUMP_PORT:-}
  dump=${ORVEX_JACK_DUMP_FILE:-}
  if [ -z "$midi_port" ] || [ -z "$dump" ] || [ -z "${JACK_DEFAULT_SERVER:-}" ]; then
    fail "needs the orvex_jack fixture's environment"
  fi
}

orvex_write_incremental_preset() {
  local file=$1 row=$2 axis r enabled channel control
  {
    echo "Mode:Incremental"
    printf 'XMin:0\nXMax:127\nYMin:0\nYMax:127\nZMin:0\nZMax:127\n'
    for axis in X Y Z; do
      echo "${axis}AxisEnabled:1"
      for r in 1 2 3 4; do
        if [ "$axis$r" = X1 ]; then
          read -r enabled channel control <<<"$row"
        else
          enabled=0 channel=0 control=0
        fi
        echo "${axis}AxisControl${r}Enabled:$enabled"
        echo "${axis}AxisControl${r}Channel:$channel"
        echo "${axis}AxisControl${r}Control:$control"
        echo "${axis}AxisControl${r}Reverse:0"
      done
    done
  } >"$file"
}

# The settings zone's outline is the first dark row at x = 600, 10 pixels
# below the client top. A window not drawn yet is black from its first row
# on, so only a row below the menu bar counts, and only when a second look a
# moment later finds the same one.
client_top=
client_top_once() {
  import -window "$window" "$work/window.png" 2>/dev/null || return 1
  client_top=$(convert "$work/window.png" -crop 1x120+600+0 +repage -colorspace gray -depth 8 txt:- |
    sed -n 's/^0,\([0-9]*\):.*gray(\([0-9.]*\).*/\1 \2/p' | awk '$2 < 80 { print $1 - 10; exit }')
  [ -n "$client_top" ] && [ "$client_top" -gt 0 ]
}
orvex_find_client_top() {
  client_top_once || return 1
  local first=$client_top
  sleep 0.2
  client_top_once && [ "$client_top" = "$first" ]
}

orvex_click() {
  xdotool mousemove --window "$window" "$1" $((client_top + $2)) click 1
}

focus() { xdotool windowfocus --sync "$1" 2>/dev/null; }

chooser=
find_chooser() {
  chooser=$(xdotool search --name '^Open Video File$' 2>/dev/null | head -n 1) || true
  [ -n "$chooser" ]
}
chooser_gone() { ! xdotool search --name '^Open Video File$' >/dev/null 2>&1; }

# A leading / in what is typed opens the chooser's location field.
video_opened=
orvex_open_video() {
  local label=${2:+$2: }
  wait_for focus "$window" || fail "${label}the window does not take the keyboard"
  xdotool key --clearmodifiers ctrl+o
  chooser=
  wait_for find_chooser || fail "${label}Ctrl+O shows no file chooser"
  wait_for focus "$chooser" || fail "${label}the file chooser does not take the keyboard"
  sleep 1
  xdotool type --delay 30 "$1"
  sleep 0.5
  xdotool key Return
  video_opened=$(date +%s.%N)
  wait_for chooser_gone || fail "${label}the file chooser stays open"
}

orvex_cleanup() {
  local step
  for step in "${orvex_exit_steps[@]}"; do eval "$step" || true; done
  if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then kill -9 "$pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap orvex_cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  if [ -n "${DISPLAY:-}" ] && ! xdpyinfo >/dev/null 2>&1; then
    echo "(the display $DISPLAY does not answer)" >&2
  fi
  if [ -n "$failure_shot" ]; then import -window root "$failure_shot" || true; fi
  if [ -f "$work/orvex.log" ]; then
    echo "--- program output ---" >&2
    cat "$work/orvex.log" >&2
  fi
  exit 1
}

wait_for() {
  for _ in $(seq "${WAIT_TRIES:-100}"); do
    if "$@"; then return 0; fi
    sleep 0.1
  done
  return 1
}

orvex_copy() { cp "$1" "$work/orvex"; }

orvex_launch() {
  # No JACK server may be started on the program's behalf.
  export JACK_NO_START_SERVER=1
  "$work/orvex" "$@" >"$work/orvex.log" 2>&1 &
  pid=$!
}

orvex_wait_window() {
  local tenths=$1 label=${2:+$2: }
  window=
  for _ in $(seq "$tenths"); do
    window=$(xdotool search --name '^Kestrane: Orvex$' 2>/dev/null | head -n 1) || true
    [ -n "$window" ] && return 0
    kill -0 "$pid" 2>/dev/null || fail "${label}the program ended before showing its window"
    sleep 0.1
  done
  fail "${label}no window titled \"Kestrane: Orvex\" within $((tenths / 10)) s"
}

orvex_focus() {
  for _ in $(seq 50); do
    xdotool windowfocus --sync "$window" 2>/dev/null && return 0
    sleep 0.1
  done
}

orvex_wait_exit() {
  local tenths=$1 label=${2:+$2: } ended= status=0
  for _ in $(seq "$tenths"); do
    if ! kill -0 "$pid" 2>/dev/null; then
      ended=yes
      break
    fi
    sleep 0.1
  done
  [ -n "$ended" ] || fail "${label}still running $((tenths / 10)) s later"
  wait "$pid" || status=$?
  pid=
  [ "$status" -eq 0 ] || fail "${label}exit status $status"
}
