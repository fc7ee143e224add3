#!/usr/bin/env bash
# Installs the Debian packages that building and testing need. Safe to run
# again: it asks apt only for what is missing.
#   scripts/install_deps.sh          build and test everything
#   scripts/install_deps.sh --build  only what building the programs needs
set -euo pipefail

build_packages=(g++ cmake make pkg-config libncurses-dev libcups2-dev)
test_packages=(libgtest-dev libgmock-dev libbenchmark-dev libvterm-dev cups-daemon cups-client
               clang libclang-rt-14-dev emscripten zip unzip chromium firefox-esr poppler-utils nodejs tmux
               ncurses-term dpkg-dev file lintian groff-base man-db desktop-file-utils appstream nginx
               apache2)

packages=("${build_packages[@]}")
[ "${1:-}" = "--build" ] || packages+=("${test_packages[@]}")
# Node.js builds may bundle npm; Debian's own npm package is only needed
# when no npm came with it.
[ "${1:-}" = "--build" ] || command -v npm >/dev/null 2>&1 || packages+=(npm)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
echo "Installing: ${missing[*]}"
# Debian starts a newly installed apache2 at once on port 80; the tests start
# their own on a loopback port, so where no policy says otherwise the system's
# is kept from starting while apt installs it.
policy=/usr/sbin/policy-rc.d
if [[ " ${missing[*]} " == *" apache2 "* ]] && [ ! -e "$policy" ]; then
  printf '#!/bin/sh\ncase "$1" in apache2* | apache-htcacheclean*) exit 101 ;; esac\nexit 0\n' | $sudo tee "$policy" >/dev/null
  $sudo chmod 755 "$policy"
  trap '$sudo rm -f "$policy"' EXIT
fi
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
