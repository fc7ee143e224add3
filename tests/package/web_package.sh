#!/usr/bin/env bash
# The web package on this machine (root only): installed with dpkg, served by
# nginx with the package's snippet and opened in Chromium
# (web_package.test.mjs), served by Apache with the configuration the
# package enables (web_package_apache.test.mjs); then removed, installed
# again and purged, the servers' configurations as the manual has them
# checked after each (web_package_config.test.mjs), leaving none of its
# files. Last, installed and removed with Apache's maintainer script helper
# hidden, as where Apache is not installed.
#   web_package.sh <source folder> <work folder>   (the package: <work>/grammar-tutorial-web.deb)
set -euo pipefail
source_dir=$1
work=$2
here=$(cd "$(dirname "$0")" && pwd)
if [ "$(id -u)" -ne 0 ]; then
  echo "installing the package with dpkg needs root (CI runs the tests as root): skipped"
  exit 77
fi

# One run at a time on this machine, whichever build folder it comes from:
# each installs and removes the same package and reads Apache's conf-enabled.
exec 9>/run/lock/grammar-tutorial-web-package.lock
flock 9

deb=$work/grammar-tutorial-web.deb
helper=/usr/share/apache2/apache2-maintscript-helper
hidden=$work/apache2-maintscript-helper.hidden
enabled_link=/etc/apache2/conf-enabled/grammar-tutorial-web.conf
restore_helper() {
  if [ -e "$hidden" ]; then mv "$hidden" "$helper"; fi
}
trap 'restore_helper; dpkg --purge grammar-tutorial-web >/dev/null 2>&1 || true' EXIT

# dpkg, quiet unless it fails.
quietly() {
  local output
  if ! output=$("$@" 2>&1); then
    echo "$output"
    return 1
  fi
}

quietly dpkg --install "$deb"
mapfile -t installed < <(dpkg-query --listfiles grammar-tutorial-web)
own=()
for path in "${installed[@]}"; do
  [ -e "$path" ] || { echo "$path not installed"; exit 1; }
  case "$path" in
    # Shared folders stay; everything else is the package's own.
    /. | /etc | /etc/nginx | /etc/nginx/snippets | /etc/apache2 | /etc/apache2/conf-available | \
    /usr | /usr/share | /usr/share/doc | /usr/share/lintian | /usr/share/lintian/overrides) ;;
    *) own+=("$path") ;;
  esac
done

# The package's own manual, with every step in it.
"$here/check_web_docs.sh" /etc/nginx/snippets/grammar-tutorial-web.conf /usr/share/doc/grammar-tutorial-web/README

modules=$("$source_dir/web/node_modules.sh" "$work")
export TUTORIAL_SITE=/usr/share/grammar-tutorial/web TUTORIAL_NODE_MODULES=$modules
node --test "$here/web_package.test.mjs" "$here/web_package_apache.test.mjs" </dev/null

configurations() {
  TUTORIAL_PACKAGE=$1 node --test "$here/web_package_config.test.mjs" </dev/null
}
configurations served
quietly dpkg --remove grammar-tutorial-web
configurations gone
quietly dpkg --install "$deb"
configurations served

quietly dpkg --purge grammar-tutorial-web
configurations gone
for path in "${own[@]}"; do
  if [ -e "$path" ] || [ -L "$path" ]; then
    echo "$path left after purging"
    exit 1
  fi
done

# Without Apache's helper the maintainer scripts leave Apache alone.
mv "$helper" "$hidden"
quietly dpkg --install "$deb"
if [ -e "$enabled_link" ] || [ -L "$enabled_link" ]; then
  echo "$enabled_link made without Apache's helper"
  exit 1
fi
quietly dpkg --remove grammar-tutorial-web
quietly dpkg --purge grammar-tutorial-web
restore_helper
