# Checks of a built Debian package, sourced by the package tests' scripts.

# The package's Installed-Size is the one dpkg-gencontrol computes for its
# files.
check_installed_size() {
  local deb=$1 name declared computed scratch
  name=$(dpkg-deb --field "$deb" Package)
  declared=$(dpkg-deb --field "$deb" Installed-Size)
  scratch=$(mktemp -d)
  mkdir "$scratch/debian" "$scratch/tree"
  dpkg-deb --extract "$deb" "$scratch/tree"
  printf 'Source: %s\nMaintainer: M <m@example.org>\n\nPackage: %s\nArchitecture: all\nDescription: d\n d\n' \
    "$name" "$name" >"$scratch/debian/control"
  printf '%s (0) unstable; urgency=medium\n\n  * c\n\n -- M <m@example.org>  Thu, 01 Jan 2026 00:00:00 +0000\n' \
    "$name" >"$scratch/debian/changelog"
  computed=$(cd "$scratch" && dpkg-gencontrol -p"$name" -Ptree -fdebian/files -O 2>/dev/null |
             sed -n 's/^Installed-Size: //p')
  rm -rf "$scratch"
  if [ "$declared" != "$computed" ]; then
    echo "$deb: Installed-Size $declared, dpkg-gencontrol computes $computed"
    return 1
  fi
}

# lintian, pedantic and experimental tags included, finds nothing.
run_lintian() {
  lintian --display-info --pedantic --display-experimental \
    --fail-on error,warning,info,pedantic,experimental "$1" 2> >(grep -v 'running with root privileges' >&2)
}
