#!/usr/bin/env bash
# Builds the packages a second time, as the README says (the presets), from a
# copy of the sources in another folder, every file of it dated otherwise,
# under another umask, and compares them byte for byte with the first build's
# packages (<work>/debs: the Debian packages and the SCORM package). On a
# difference, diffoscope shows it when it is installed.
#   reproducible.sh <source folder> <work folder>
set -euo pipefail
source_dir=$1
work=$2
second=$work/second
copy=$second/grammar-tutorial

rm -rf "$second"
mkdir -p "$copy"
tar -C "$source_dir" --exclude=./build --exclude=./.git --exclude=node_modules -cf - . | tar -C "$copy" -xf -
find "$copy" -exec touch --no-dereference --date='2001-02-03 04:05:06' {} +
(
  umask 077
  cd "$copy"
  cmake --preset package >/dev/null
  nice cmake --build --preset package -j "$(nproc)" >/dev/null
  cpack --preset package >/dev/null
)

status=0
for first in "$work"/debs/*.deb "$work"/debs/*.zip; do
  again=$copy/build/package/packages/$(basename "$first")
  if [ ! -f "$again" ]; then
    echo "the second build made no $(basename "$first")"
    status=1
  elif ! cmp -s "$first" "$again"; then
    echo "$(basename "$first") differs between the two builds:"
    sha256sum "$first" "$again"
    if command -v diffoscope >/dev/null; then
      diffoscope "$first" "$again" || true
    else
      echo "(install diffoscope to see where)"
    fi
    status=1
  fi
done
[ $status -ne 0 ] || rm -rf "$second"
exit $status
