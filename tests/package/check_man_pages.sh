#!/usr/bin/env bash
# Every manual page given formats without a single warning, from groff and
# from man itself (the check lintian makes).
#   check_man_pages.sh <page.1.gz>...
set -uo pipefail
failed=0
for page in "$@"; do
  messages=$( { zcat "$page" | groff -ww -z -man -t; } 2>&1
              LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$page" 2>&1 >/dev/null)
  if [ -n "$messages" ]; then
    echo "$page:"
    echo "$messages"
    failed=1
  fi
done
exit $failed
