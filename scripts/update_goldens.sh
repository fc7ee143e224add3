#!/usr/bin/env bash
# Rewrites the golden screens in tests/golden/ from the programs as they are
# now: builds the golden test in the test build, runs it with GOLDEN_UPDATE=1
# into an emptied folder (so the files of steps and walks that are gone go
# too), and shows what changed. Review the change with `git diff tests/golden`.
set -euo pipefail
cd "$(dirname "$0")/.."

jobs="${JOBS:-6}"
[ -f build/test/CMakeCache.txt ] || cmake --preset test >/dev/null
cmake --build --preset test -j "$jobs" --target golden_tests
find tests/golden -mindepth 1 -maxdepth 1 -type d -exec rm -rf {} +
GOLDEN_UPDATE=1 build/test/tests/golden/golden_tests --gtest_brief=1
git status --short -- tests/golden
