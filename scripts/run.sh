#!/usr/bin/env bash
# Builds the programs and starts one of them (interjection unless named):
#   scripts/run.sh [interjection|preposition]
set -euo pipefail
cd "$(dirname "$0")/.."
program="${1:-interjection}"
scripts/install_deps.sh --build
cmake --preset default >/dev/null
cmake --build --preset default -j "$(nproc)" >/dev/null
exec "build/default/$program/$program"
