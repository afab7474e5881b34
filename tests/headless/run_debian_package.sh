#!/usr/bin/env bash
# cpack -G DEB makes a package that names the libraries it needs; unpacked
# into a scratch root with dpkg -x, its program answers --version.
#
#   run_debian_package.sh CPACK BUILD_DIRECTORY
set -euo pipefail

if [ $# -ne 2 ]; then
  echo "usage: $0 CPACK BUILD_DIRECTORY" >&2
  exit 2
fi
cpack=$1
build=$2
source "$(dirname "$0")/../support/real_program.sh"

(cd "$work" && "$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$work/package") \
  >"$work/cpack.log" 2>&1 || fail "cpack failed: $(tail -n 20 "$work/cpack.log")"
deb=$(find "$work/package" -maxdepth 1 -name 'orvex_*.deb' | head -n 1)
[ -n "$deb" ] || fail "no .deb made: $(ls "$work/package")"
depends=$(dpkg-deb -f "$deb" Depends)
for library in libwxgtk3.2 libopencv-videoio librtmidi libjack libasound2; do
  grep -q "$library" <<<"$depends" || fail "the package does not depend on $library: $depends"
done
dpkg -x "$deb" "$work/root"
version=$("$work/root/usr/bin/orvex" --version) || fail "the unpacked program fails"
[ "$version" = "orvex 0.6" ] || fail "the unpacked program says $version"
[ -f "$work/root/usr/share/applications/orvex.desktop" ] || fail "no menu entry in the package"
echo "$(basename "$deb"): $depends"
