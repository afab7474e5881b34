#!/usr/bin/env bash
# The real program without a window sending OSC, read back by liblo's oscdump:
# a video of a dark disc crossing the picture, then half a second without it,
# over and over.
# - --osc: the mode's name, "present 1" when the disc comes, X rising while it
#   crosses, "present 0" once when it goes.
# - --tuio: every /tuio/2Dcur bundle holds source, alive, set and fseq in that
#   order, fseq rises by one per bundle, and the disc keeps one session id for
#   a visit and gets a new one on its next visit.
#
#   run_headless_osc.sh ORVEX_BINARY VIDEO_WRITER
set -euo pipefail

if [ $# -ne 2 ]; then
  echo "usage: $0 ORVEX_BINARY VIDEO_WRITER" >&2
  exit 2
fi
source "$(dirname "$0")/../support/real_program.sh"
unset DISPLAY WAYLAND_DISPLAY
export JACK_NO_START_SERVER=1

orvex_copy "$1"
printf 'InvertImage:0\nThreshold:128\n' >"$work/orvex.cfg"
video="$work/disc.avi"
"$2" "$video" 12 || fail "could not write the test video"

dump_pid=
orvex_on_exit '[ -z "$dump_pid" ] || kill "$dump_pid" 2>/dev/null'

# Runs the program with ARGS until the dump holds a line matching PATTERN
# COUNT times, then ends it with SIGTERM; the dump is left in $work/dump.txt.
run_until() {
  local option=$1 pattern=$2 count=$3 port
  port=$((20000 + RANDOM % 30000))
  : >"$work/dump.txt"
  oscdump -L "$port" >"$work/dump.txt" 2>"$work/dump.err" &
  dump_pid=$!
  sleep 0.3
  "$work/orvex" --headless --video "$video" "$option" "127.0.0.1:$port" \
    >"$work/orvex.log" 2>&1 </dev/null &
  pid=$!
  seen() { [ "$(grep -c -- "$pattern" "$work/dump.txt")" -ge "$count" ]; }
  WAIT_TRIES=200 wait_for seen ||
    fail "$option: $(grep -c -- "$pattern" "$work/dump.txt") lines like \"$pattern\" in 20 s"
  kill -TERM "$pid"
  orvex_wait_exit 30 "$option, after SIGTERM"
  kill "$dump_pid" 2>/dev/null || true
  wait "$dump_pid" 2>/dev/null || true
  dump_pid=
}

# oscdump prints "TIME PATH TYPES VALUE..." per message, strings in quotes.
run_until --osc '/orvex/1/present i 0' 2
grep -q '/orvex/mode s' "$work/dump.txt" || fail "--osc: no /orvex/mode message"
awk '
  $2 == "/orvex/1/present" && $4 == 1 { visit++; inside = 1; last = -1; n = 0; next }
  $2 == "/orvex/1/present" && $4 == 0 {
    if (!inside) { print "present 0 without present 1"; bad = 1 }
    if (n < 10) { print "only " n " X values in visit " visit; bad = 1 }
    if (falls > 2) { print falls " falls of X in visit " visit; bad = 1 }
    inside = 0; falls = 0; next }
  $2 == "/orvex/1/xyz" && inside {
    if (last >= 0 && $4 < last) falls++
    last = $4; n++ }
  END { if (visit < 1) { print "no visit"; bad = 1 } exit bad }
' "$work/dump.txt" || fail "--osc: the disc's visits are not as sent (dump: $(head -c 600 "$work/dump.txt"))"
echo "--osc: mode, present 1, X rising, present 0"

run_until --tuio '/tuio/2Dcur sifffff "set" 2 ' 1
awk '
  $2 != "/tuio/2Dcur" { next }
  { gsub(/"/, "", $4) }
  $4 == "source" { if (step != 0 && step != 4) bad = 1; step = 1; ids = ""; next }
  $4 == "alive"  { if (step != 1) { print "alive out of order"; bad = 1 } step = 2
                   ids = ""; for (i = 5; i <= NF; i++) ids = ids " " $i
                   if (ids == "") { if (current != "") gone[current] = 1; current = "" }
                   else {
                     if (NF != 5) { print "more than one object alive:" ids; bad = 1 }
                     if ($5 != current) {
                       if ($5 in gone) { print "session id " $5 " used again"; bad = 1 }
                       if (current != "") { print "the id changed during a visit"; bad = 1 }
                       current = $5; visits++ } }
                   next }
  $4 == "set"    { if (step != 2 && step != 3) { print "set out of order"; bad = 1 } step = 3
                   if ($5 != current) { print "set of " $5 " not alive"; bad = 1 } next }
  $4 == "fseq"   { if (step != 2 && step != 3) { print "fseq out of order"; bad = 1 } step = 4
                   if (seq != "" && $5 != seq + 1) { print "fseq " $5 " after " seq; bad = 1 }
                   seq = $5; next }
  END { if (visits < 2) { print visits " visits"; bad = 1 } exit bad }
' "$work/dump.txt" || fail "--tuio: bundles not as sent (dump: $(head -c 600 "$work/dump.txt"))"
echo "--tuio: source, alive, set, fseq in order; one session id per visit, a new one per visit"
