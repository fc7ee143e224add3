#!/usr/bin/env bash
# Builds the Debian packages as a teacher would (the package preset, in a
# build folder of its own, written where `cpack -B` says), checks each
# package's Installed-Size against dpkg-gencontrol's and the packages with
# lintian, and leaves them in <work>/debs, each also as <work>/<package>.deb,
# with the SCORM package beside them in <work>/debs.
#   build_deb.sh <source folder> <work folder>
set -euo pipefail
source_dir=$1
work=$2
build=$work/build
here=$(cd "$(dirname "$0")" && pwd)
source "$here/deb_checks.sh"

rm -rf "$build" "$work/packages" "$work/debs" "$work"/*.deb
mkdir -p "$work/debs"
cmake -S "$source_dir" -B "$build" --preset package >/dev/null
# At a lower priority than the tests that run meanwhile, some of which time
# what a browser shows.
nice cmake --build "$build" -j "$(nproc)" >/dev/null
output=$(cd "$build" && cpack --config CPackConfig.cmake -B "$work/packages")
# CPack's DEB generator would say a package has no dependencies when only
# the web package has none.
if grep -i "no dependencies" <<<"$output"; then
  exit 1
fi

if compgen -G "$build/packages/*.deb" >/dev/null; then
  echo "cpack -B ignored: packages in $build/packages"
  exit 1
fi
debs=("$work"/packages/*.deb)
version=$(cat "$source_dir/VERSION")
expected=("$work/packages/grammar-tutorial-web_${version}_all.deb"
          "$work/packages/grammar-tutorial_${version}_$(dpkg --print-architecture).deb")
[ "${debs[*]}" = "${expected[*]}" ] || { echo "expected ${expected[*]}, found: ${debs[*]}"; exit 1; }

# The SCORM package stays in the build's packages/ folder (cpack -B moves
# only the Debian packages); it is compared between builds with them.
scorm="$build/packages/grammar-tutorial-scorm-${version}.zip"
[ -f "$scorm" ] || { echo "the package build made no $(basename "$scorm")"; exit 1; }
cp "$scorm" "$work/debs/"

for deb in "${debs[@]}"; do
  dpkg-deb --info "$deb"
  dpkg-deb --contents "$deb"
  check_installed_size "$deb"
  run_lintian "$deb"
  cp "$deb" "$work/debs/"
  cp "$deb" "$work/$(dpkg-deb --field "$deb" Package).deb"
done
