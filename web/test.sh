#!/usr/bin/env bash
# The browser tests: builds the pages into WORK_DIR/emscripten, installs the
# test's npm packages into WORK_DIR/node (npm ci, only when the lock file has
# changed) and runs the tests in headless Chromium.
#   web/test.sh WORK_DIR
set -euo pipefail
web_dir="$(cd "$(dirname "$0")" && pwd)"
work_dir="$(mkdir -p "${1:?usage: web/test.sh WORK_DIR}" && cd "$1" && pwd)"

site="$("$web_dir/build.sh" "$work_dir/emscripten" | tail -n 1)"

node_dir="$work_dir/node"
mkdir -p "$node_dir"
if ! cmp -s "$web_dir/package-lock.json" "$node_dir/package-lock.json" || [ ! -d "$node_dir/node_modules" ]; then
  cp "$web_dir/package.json" "$web_dir/package-lock.json" "$node_dir/"
  (cd "$node_dir" && npm ci --no-audit --no-fund --loglevel=error </dev/null)
fi

cd "$web_dir"
TUTORIAL_SITE="$site" TUTORIAL_NODE_MODULES="$node_dir/node_modules" \
  exec node --test tests/ </dev/null
