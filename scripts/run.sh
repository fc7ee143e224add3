#!/usr/bin/env bash
# Builds the programs, installs them together into the build folder and
# starts one of them (interjection unless named):
#   scripts/run.sh [interjection|preposition|grammar-tutorial]
# Installed side by side, a chapter's MAIN MENU finds the main menu program
# (KAV.EXE) and the menu finds the chapters.
set -euo pipefail
cd "$(dirname "$0")/.."
program="${1:-interjection}"
case "$program" in
  interjection|preposition|grammar-tutorial) ;;
  *) echo "usage: scripts/run.sh [interjection|preposition|grammar-tutorial]" >&2; exit 2 ;;
esac
scripts/install_deps.sh --build
cmake --preset default >/dev/null
cmake --build --preset default -j "$(nproc)" >/dev/null
stage="$PWD/build/default/staged"
cmake --install build/default --prefix "$stage" >/dev/null
exec "$stage/bin/$program"
