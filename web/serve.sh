#!/usr/bin/env bash
# Builds the browser pages and serves them on 127.0.0.1 for a try.
#   web/serve.sh [PORT]          (default 8080; then open http://127.0.0.1:PORT/)
set -euo pipefail
web_dir="$(cd "$(dirname "$0")" && pwd)"
site="$("$web_dir/build.sh" | tail -n 1)"
exec node "$web_dir/serve.mjs" "$site" "${1:-8080}"
