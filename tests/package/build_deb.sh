#!/usr/bin/env bash
# Builds the Debian package as a teacher would (the package preset, in its
# own build folder), checks it with lintian and leaves it as
# <work>/grammar-tutorial.deb.
#   build_deb.sh <source folder> <work folder>
set -euo pipefail
source_dir=$1
work=$2
build=$work/build

rm -rf "$build" "$work/grammar-tutorial.deb"
mkdir -p "$work"
cmake -S "$source_dir" -B "$build" --preset package >/dev/null
cmake --build "$build" -j "$(nproc)" >/dev/null
(cd "$build" && cpack --config CPackConfig.cmake >/dev/null)

debs=("$build"/packages/grammar-tutorial_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || { echo "expected one package, found: ${debs[*]}"; exit 1; }
dpkg-deb --info "${debs[0]}"
dpkg-deb --contents "${debs[0]}"

# Errors and warnings fail the build; information tags are only shown.
lintian --display-info --fail-on error,warning "${debs[0]}" 2> >(grep -v 'running with root privileges' >&2)
cp "${debs[0]}" "$work/grammar-tutorial.deb"
