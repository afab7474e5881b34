#!/usr/bin/env bash
# The program installed like any Linux program: cmake --install into a
# scratch prefix puts the program, its menu entry, icon, manual page and
# systemd user unit in place; the .desktop file validates and the page
# renders. Run from that prefix, made read-only, the program keeps its files
# in the XDG folders of a scratch HOME and writes nothing beside itself.
#
#   run_installed.sh CMAKE BUILD_DIRECTORY
set -euo pipefail

if [ $# -ne 2 ]; then
  echo "usage: $0 CMAKE BUILD_DIRECTORY" >&2
  exit 2
fi
cmake=$1
build=$2
source "$(dirname "$0")/../support/real_program.sh"
unset DISPLAY WAYLAND_DISPLAY XDG_CONFIG_HOME XDG_DATA_HOME
export JACK_NO_START_SERVER=1

prefix="$work/prefix"
"$cmake" --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 ||
  fail "cmake --install failed: $(cat "$work/install.log")"
for file in bin/orvex share/applications/orvex.desktop share/icons/hicolor/scalable/apps/orvex.svg \
  share/man/man1/orvex.1 share/doc/orvex/orvex.service; do
  [ -f "$prefix/$file" ] || fail "not installed: $file"
done
desktop-file-validate "$prefix/share/applications/orvex.desktop" ||
  fail "desktop-file-validate refuses the menu entry"
page=$(MANWIDTH=80 man -l "$prefix/share/man/man1/orvex.1" 2>&1) || fail "man -l fails: $page"
for word in --headless --preset --camera --video --midi SIGTERM orvex.cfg XDG_CONFIG_HOME; do
  grep -qF -- "$word" <<<"$page" || fail "the manual page does not mention $word"
done
unit="$prefix/share/doc/orvex/orvex.service"
grep -qx "ExecStart=$prefix/bin/orvex --headless" "$unit" || fail "unit: $(grep ExecStart "$unit")"
grep -qx "Restart=on-failure" "$unit" || fail "the unit is not restarted on failure"

# The scratch user's own preset, where an installed program looks for it.
export HOME="$work/home" XDG_VIDEOS_DIR="$work/videos"
mkdir -p "$HOME/.local/share/orvex/presets/incremental"
orvex_write_incremental_preset "$HOME/.local/share/orvex/presets/incremental/lights.vxp" "1 2 20"
chmod -R a-w "$prefix"
orvex_on_exit chmod -R u+w "'$prefix'"
touch "$work/started"

"$prefix/bin/orvex" --headless --preset lights >"$work/orvex.log" 2>&1 </dev/null &
pid=$!
loaded() { grep -q 'preset "lights" loaded' "$work/orvex.log"; }
wait_for loaded || fail "the installed program did not load the user's preset"
kill -TERM "$pid"
orvex_wait_exit 50 "after SIGTERM"

settings="$HOME/.config/orvex/orvex.cfg"
[ -f "$settings" ] || fail "no $settings; the home holds: $(cd "$HOME" && find . | head -20)"
grep -qx "VideoSavePath:$XDG_VIDEOS_DIR/" "$settings" ||
  fail "recordings do not go to XDG_VIDEOS_DIR: $(grep VideoSavePath "$settings")"
written=$(find "$prefix" -newer "$work/started" | head -5)
[ -z "$written" ] || fail "the program wrote into its prefix: $written"
echo "installed, validated, rendered; the installed program kept its files in $HOME"
