#!/bin/sh
# Gives a first run something to play: copies the example presets into the
# program directory's preset folders, each mode's only while its folder holds
# no preset yet. A user's file is never replaced, and nothing here fails the
# build: a folder that cannot be made is left alone.
#
#   place_example_presets.sh EXAMPLES_DIR PROGRAM_DIR
examples=$1
program=$2
for mode in incremental note; do
  target="$program/presets/$mode"
  if [ -d "$target" ] && ls "$target" | grep -q '\.vxp$'; then
    continue
  fi
  mkdir -p "$target" 2>/dev/null || continue
  for preset in "$examples/$mode"/*.vxp; do
    [ -e "$target/$(basename "$preset")" ] || cp "$preset" "$target/" 2>/dev/null || true
  done
done
exit 0
