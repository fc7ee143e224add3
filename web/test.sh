#!/usr/bin/env bash
# The browser tests: builds the pages into WORK_DIR/emscripten, installs the
# test's npm packages into WORK_DIR/node (npm ci, only when the lock file has
# changed) and runs the tests in headless Chromium and Firefox ESR.
#   web/test.sh WORK_DIR              all of it
#   web/test.sh WORK_DIR prepare      only build the pages and install the packages
#   web/test.sh WORK_DIR chromium     only the Chromium tests (tests/*.test.mjs)
#   web/test.sh WORK_DIR firefox      only the Firefox tests (tests/firefox/*.test.mjs)
# The browsers are Debian's; no package may download one of its own.
set -euo pipefail
web_dir="$(cd "$(dirname "$0")" && pwd)"
work_dir="$(mkdir -p "${1:?usage: web/test.sh WORK_DIR [prepare|chromium|firefox]}" && cd "$1" && pwd)"
mode="${2:-all}"

prepare() {
  "$web_dir/build.sh" "$work_dir/emscripten" >/dev/null
  "$web_dir/node_modules.sh" "$work_dir" >/dev/null
}

run_tests() {
  TUTORIAL_SITE="$work_dir/emscripten/site" TUTORIAL_NODE_MODULES="$work_dir/node/node_modules" \
    node --test "$@" </dev/null
}

cd "$web_dir"
case "$mode" in
  prepare) prepare ;;
  chromium) run_tests tests/*.test.mjs ;;
  firefox) run_tests tests/firefox/*.test.mjs ;;
  all) prepare && run_tests tests/*.test.mjs && run_tests tests/firefox/*.test.mjs ;;
  *) echo "web/test.sh: unknown mode $mode" >&2; exit 2 ;;
esac
