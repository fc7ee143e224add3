#!/usr/bin/env bash
# Builds the browser pages with Emscripten.
#   web/build.sh [BUILD_DIR]     (default: build/web-pages)
# The pages end up in BUILD_DIR/site; the script prints that folder last.
set -euo pipefail
source_dir="$(cd "$(dirname "$0")/.." && pwd)"
build_dir="${1:-$source_dir/build/web-pages}"

# Emscripten's JavaScript optimiser finds its parser among Debian's node modules.
export NODE_PATH=/usr/share/nodejs
if [ ! -f "$build_dir/CMakeCache.txt" ]; then
  emcmake cmake -S "$source_dir" -B "$build_dir" -DCMAKE_BUILD_TYPE=Release -DTUTORIAL_WEB=ON >/dev/null
fi
cmake --build "$build_dir" -j "${TUTORIAL_JOBS:-2}" >/dev/null
echo "$build_dir/site"
