#!/usr/bin/env bash
# The desktop entries and AppStream metainfo given pass desktop-file-validate
# and appstreamcli's pedantic validation without a single remark.
#   check_desktop_files.sh <file.desktop | file.metainfo.xml>...
set -uo pipefail
failed=0
for file in "$@"; do
  case "$file" in
    *.desktop) messages=$(desktop-file-validate "$file" 2>&1) ;;
    # Only its line of success, when there is nothing to remark.
    *.metainfo.xml) messages=$(appstreamcli validate --pedantic --no-net --no-color "$file" 2>&1 |
                               grep -v '^✔ Validation was successful\.$') ;;
    *) messages="not a desktop entry or metainfo file" ;;
  esac
  if [ -n "$messages" ]; then
    echo "$file:"
    echo "$messages"
    failed=1
  fi
done
exit $failed
