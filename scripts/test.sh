#!/usr/bin/env bash
# Installs what the tests need, builds the test build (AddressSanitizer and
# UndefinedBehaviorSanitizer, warnings as errors) and runs the whole suite:
# unit, end-to-end in a pseudo-terminal, printing through a private print
# queue, fuzzers for a bounded time, and the browser pages in Chromium.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install_deps.sh
cmake --preset test >/dev/null
cmake --build --preset test -j "$(nproc)"
ctest --preset test -j "$(nproc)"
