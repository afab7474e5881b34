#!/usr/bin/env bash
# Configures a build tree with Ninja, which builds the objects of a library
# and of everything above it at the same time (the Makefile generator waits
# for each library to be archived, and builds several targets named on one
# command line one after another).
#
#   scripts/configure.sh DIR [CMAKE ARGUMENT...]
#
# A tree configured earlier with another generator is configured afresh: its
# cache is dropped, the objects are rebuilt.
set -euo pipefail

dir=$1
shift
cache="$dir/CMakeCache.txt"
if [ -f "$cache" ] && ! grep -qx 'CMAKE_GENERATOR:INTERNAL=Ninja' "$cache"; then
  echo "configure: $dir was made with another generator, configuring it afresh"
  rm -rf "$cache" "$dir/CMakeFiles"
fi
exec cmake -G Ninja -S "$(dirname "$0")/.." -B "$dir" "$@"
