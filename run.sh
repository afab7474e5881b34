#!/usr/bin/env bash
# Installs what is missing, builds into build/ and starts the program.
set -euo pipefail
cd "$(dirname "$0")"
mapfile -t pkgs < <(grep -v "^#" scripts/build_packages.txt)
bash scripts/packages.sh "${pkgs[@]}"
bash scripts/configure.sh build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"$(nproc)" --target orvex
sh scripts/place_example_presets.sh presets/examples build
exec build/orvex
