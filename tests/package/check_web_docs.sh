#!/usr/bin/env bash
# Each manual that describes the web package (a README, or a manual page,
# formatted) gives every step a school's administrator takes, in order; and
# the nginx snippet's comment counts its own spellings of the sub-path
# rightly.
#   check_web_docs.sh NGINX_SNIPPET MANUAL...   (manual pages as page.1.gz)
set -euo pipefail
snippet=$1
shift
steps=(
  "include snippets/grammar-tutorial-web*.conf;"
  "nginx -t && systemctl reload nginx"
  "a2enmod headers"
  "a2enconf grammar-tutorial-web"
  "systemctl reload apache2"
  "/grammar"
  "HTTPS"
  "remove grammar-tutorial-web"
)
status=0
for manual in "$@"; do
  # Lines joined, so that a step broken over two lines is still found.
  if [[ $manual == *.1.gz ]]; then
    text=$(LC_ALL=C.UTF-8 MANWIDTH=1000 man --nh --nj -E UTF-8 -l "$manual" 2>/dev/null | tr -s ' \n' '  ')
  else
    text=$(tr -s ' \n' '  ' <"$manual")
  fi
  rest=$text
  for step in "${steps[@]}"; do
    if [[ $rest != *"$step"* ]]; then
      echo "$manual: \"$step\" missing or out of order"
      status=1
      continue
    fi
    rest=${rest#*"$step"}
  done
done

# The snippet says to change /grammar three times, twice as /grammar/.
directives=$(grep -v '^\s*#' "$snippet")
all=$(grep -o '/grammar\($\|[/ ;]\)' <<<"$directives" | wc -l)
slashed=$(grep -o '/grammar/' <<<"$directives" | wc -l)
if ! grep -q "change /grammar (three times, twice as /grammar/)" <(tr -s ' \n#' '   ' <"$snippet") ||
   [ "$all" -ne 3 ] || [ "$slashed" -ne 2 ]; then
  echo "$snippet: its comment does not match its $all spellings of /grammar ($slashed as /grammar/)"
  status=1
fi
exit $status
