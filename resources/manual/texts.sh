#!/bin/sh
# The manual's texts for translators, with Debian's po4a: each heading, paragraph, list item and
# table cell of Handbuch.html is one entry, the German text the original, kept in the language's
# catalog (po/en.po) beside the program's own texts.
#
# Usage: texts.sh template OUT.pot          the manual's texts, as a gettext template
#        texts.sh translate CATALOG OUT.html  the manual in the catalog's language; fails, and
#                                             writes nothing, when a text has no translation
set -eu

here=$(cd "$(dirname "$0")" && pwd)
source="$here/Handbuch.html"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Debian 12's po4a calls these two tools deprecated; they are the ones that take one file.
quietly() {
  if ! "$@" >"$work/log" 2>&1; then
    cat "$work/log" >&2
    exit 1
  fi
  grep -v 'is deprecated' "$work/log" >&2 || true
}

# The style sheet is no text for players.
template() { # OUT.pot
  rm -f "$1"
  quietly po4a-updatepo --format xhtml --option 'untranslated=<style>' \
    --master "$source" --master-charset UTF-8 --po "$1"
}

case "${1:-}" in
  template)
    template "$2"
    ;;
  translate)
    # Only the manual's entries: po4a reads no plural forms, which the program's texts have.
    template "$work/manual.pot"
    msgmerge --quiet --no-fuzzy-matching --output-file="$work/merged.po" "$2" "$work/manual.pot"
    msgattrib --no-obsolete --output-file="$work/manual.po" "$work/merged.po"
    quietly po4a-translate --format xhtml --option 'untranslated=<style>' \
      --master "$source" --master-charset UTF-8 --po "$work/manual.po" \
      --localized "$work/manual.html" --localized-charset UTF-8 --keep 100
    if [ ! -f "$work/manual.html" ]; then
      echo "texts.sh: $2 lacks texts of the manual (scripts/check-catalogs names them)" >&2
      exit 1
    fi
    mv "$work/manual.html" "$3"
    ;;
  *)
    echo "usage: $0 template OUT.pot | translate CATALOG OUT.html" >&2
    exit 2
    ;;
esac
