#!/usr/bin/env bash
# Writes a package CPack has built again as Debian's own tools would, so
# that the same contents always give the same bytes, whoever builds it,
# wherever and whenever:
# - programs stripped of their symbols and of the .comment and .note
#   sections (the compiler's name), as dh_strip does;
# - owner root, folders and programs 755, other files 644, every time the
#   release's, members in the order dpkg-deb sorts them;
# - md5sums of the files as they now are, and the Installed-Size
#   dpkg-gencontrol computes: each file and link by its own size in KiB
#   rounded up, each folder 1 KiB (CPack counts a link as its target and a
#   folder as 4 KiB).
#   finish_deb.sh EPOCH PACKAGE.deb
set -euo pipefail
epoch=$1
deb=$2
tree=$(mktemp -d "$deb.XXXXXX")
trap 'rm -rf "$tree"' EXIT

dpkg-deb --raw-extract "$deb" "$tree"
while IFS= read -r -d '' file; do
  if [ "$(od -An -N4 -tx1 "$file" | tr -d " ")" = 7f454c46 ]; then
    strip --remove-section=.comment --remove-section=.note "$file"
  fi
done < <(find "$tree" -path "$tree/DEBIAN" -prune -o -type f -print0)

find "$tree" -type d -exec chmod 755 {} +
find "$tree" -type f -perm /111 -exec chmod 755 {} +
find "$tree" -type f ! -perm /111 -exec chmod 644 {} +

(cd "$tree" && find . -path ./DEBIAN -prune -o -type f -printf '%P\0' | LC_ALL=C sort -z |
   xargs -0 --no-run-if-empty md5sum) >"$tree/DEBIAN/md5sums"
size=$(find "$tree" -path "$tree/DEBIAN" -prune -o -printf '%y %i %s\n' |
       awk '$1 == "f" || $1 == "l" { if (!seen[$2]++) kib += int(($3 + 1023) / 1024); next }
            { kib += 1 }
            END { print kib }')
sed -i "s/^Installed-Size: .*/Installed-Size: $size/" "$tree/DEBIAN/control"

find "$tree" -exec touch --no-dereference --date="@$epoch" {} +
SOURCE_DATE_EPOCH=$epoch dpkg-deb --root-owner-group -Zxz --threads-max=1 --build "$tree" "$deb" >/dev/null
