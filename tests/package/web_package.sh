#!/usr/bin/env bash
# The web package on this machine (root only): installed with dpkg, served by
# nginx with the package's snippet and opened in Chromium
# (web_package.test.mjs), served by Apache with the package's configuration
# (web_package_apache.test.mjs), then purged, leaving none of its files.
#   web_package.sh <source folder> <work folder>   (the package: <work>/grammar-tutorial-web.deb)
set -euo pipefail
source_dir=$1
work=$2
here=$(cd "$(dirname "$0")" && pwd)
if [ "$(id -u)" -ne 0 ]; then
  echo "installing the package with dpkg needs root (CI runs the tests as root): skipped"
  exit 77
fi

trap 'dpkg --purge grammar-tutorial-web >/dev/null 2>&1 || true' EXIT
dpkg --install "$work/grammar-tutorial-web.deb" >/dev/null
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

modules=$("$source_dir/web/node_modules.sh" "$work")
TUTORIAL_SITE=/usr/share/grammar-tutorial/web TUTORIAL_NODE_MODULES=$modules \
  node --test "$here/web_package.test.mjs" "$here/web_package_apache.test.mjs" </dev/null

dpkg --purge grammar-tutorial-web >/dev/null
for path in "${own[@]}"; do
  if [ -e "$path" ] || [ -L "$path" ]; then
    echo "$path left after purging"
    exit 1
  fi
done
