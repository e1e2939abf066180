#!/usr/bin/env bash
# The installed manual pages, English and German, render without one warning,
# as man shows them; apropos can read their NAME line; they bear the project's
# version and the folders of the prefix they were installed into; the English
# ones hold no German.
# Usage: man-pages-render.sh PREFIX VERSION
set -euo pipefail
prefix=$1 version=$2
command -v man >/dev/null || { echo "man fehlt. Test übersprungen." >&2; exit 77; }
failed=0

# In an English page, German letters and words only German texts have; the
# folder of the pristine copies keeps its German name in every language.
german_left_in() {
  local text=${1//CSSavePfad/} word
  for word in ä ö ü ß Ä Ö Ü " und " " nicht " " wurde " " kein " " oder " " der " " die " \
              " das " " ist " " mit " " ohne " " Datei" Skript Aufruf Optionen Befehl Ordner \
              Spiel Einstellung Sicherung; do
    if [[ $text == *"$word"* ]]; then
      echo "$word"
      return
    fi
  done
}

for language in en de; do
  folder=$prefix/share/man/man1
  [[ $language == en ]] || folder=$prefix/share/man/$language/man1
  for name in glutwacht glutwacht-cli; do
    page=$folder/$name.1.gz
    warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null) || true
    if [[ -n $warnings ]]; then
      echo "$page: $warnings" >&2
      failed=1
    fi
    if ! lexgrog "$page" | grep -qF "\"$name - "; then
      echo "$page: apropos liest keine Zeile NAME: $(lexgrog "$page")" >&2
      failed=1
    fi
    text=$(LC_ALL=C.UTF-8 MANWIDTH=250 man -l "$page" 2>/dev/null)
    if ! grep -qF "$prefix/share/doc/glutwacht/" <<<"$text"; then
      echo "$page: nennt nicht $prefix/share/doc/glutwacht/" >&2
      failed=1
    fi
    if ! LC_ALL=C.UTF-8 MANWIDTH=80 man -l "$page" 2>/dev/null | tail -n 1 | grep -qF "Glutwacht $version"; then
      echo "$page: nennt nicht die Version $version" >&2
      failed=1
    fi
    if [[ $language == en ]]; then
      german=$(german_left_in "$text")
      if [[ -n $german ]]; then
        echo "$page: die englische Seite enthält Deutsches (\"$german\")" >&2
        failed=1
      fi
    fi
  done
done
exit $failed
