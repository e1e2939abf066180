#!/usr/bin/env bash
# The installed manual pages render without one warning, as man shows them;
# apropos can read their NAME line; they bear the project's version and the
# folders of the prefix they were installed into.
# Usage: man-pages-render.sh PREFIX VERSION
set -euo pipefail
prefix=$1 version=$2
command -v man >/dev/null || { echo "man fehlt. Test übersprungen." >&2; exit 77; }
failed=0
for name in glutwacht glutwacht-cli; do
  page=$prefix/share/man/man1/$name.1.gz
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null) || true
  if [[ -n $warnings ]]; then
    echo "$page: $warnings" >&2
    failed=1
  fi
  if ! lexgrog "$page" | grep -qF "\"$name - "; then
    echo "$page: apropos liest keine Zeile NAME: $(lexgrog "$page")" >&2
    failed=1
  fi
  if ! LC_ALL=C.UTF-8 MANWIDTH=250 man -l "$page" 2>/dev/null | grep -qF "$prefix/share/doc/glutwacht/"; then
    echo "$page: nennt nicht $prefix/share/doc/glutwacht/" >&2
    failed=1
  fi
  if ! LC_ALL=C.UTF-8 MANWIDTH=80 man -l "$page" 2>/dev/null | tail -n 1 | grep -qF "Glutwacht $version"; then
    echo "$page: nennt nicht die Version $version" >&2
    failed=1
  fi
done
exit $failed
