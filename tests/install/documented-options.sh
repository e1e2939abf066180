#!/usr/bin/env bash
# Every command and option the installed programs' help names, in English and
# in German, is described in their manual page of that language, and every one
# of glutwacht-cli's is offered by the bash and the zsh completion: a new
# option cannot be forgotten in any of them.
# Usage: documented-options.sh PREFIX MAN_PAGES(ON|OFF)
set -euo pipefail
prefix=$1 man_pages=$2
failed=0

# The options a help text names in its first column, and the commands of its
# "Commands:" ("Befehle:") section.
words_of_help() {
  local help
  help=$(cat)
  sed -n 's/^  \(-[^ ].*\)/\1/p' <<<"$help" | sed 's/  .*//' | grep -oE -- '--?[a-z][a-z-]*' || true
  sed -n '/^\(Commands\|Befehle\):/,/^$/s/^  \([a-z][a-z]*\) .*/\1/p' <<<"$help"
}

manual_text() {
  MANWIDTH=250 man --no-hyphenation --no-justification -l "$1" 2>/dev/null
}

expect_in() {
  local what=$1 file=$2 text=$3 word
  while read -r word; do
    if ! grep -qE -- "(^|[^a-z-])$word([^a-z-]|$)" <<<"$text"; then
      echo "$what nennt $word nicht ($file)" >&2
      failed=1
    fi
  done
}

# Each language's help against the manual pages of that language: the English
# ones in man1, the German ones in de/man1.
for language in en de; do
  window_help=$("$prefix/bin/glutwacht" --language "$language" --help)
  cli_help=$("$prefix/bin/glutwacht-cli" --language "$language" --help)
  for command in $(words_of_help <<<"$cli_help" | grep -v '^-'); do
    cli_help+=$'\n'$("$prefix/bin/glutwacht-cli" --language "$language" "$command" --help)
  done
  window_words=$(words_of_help <<<"$window_help" | sort -u)
  cli_words=$(words_of_help <<<"$cli_help" | sort -u)
  [[ $(wc -l <<<"$cli_words") -gt 10 ]] ||
    { echo "glutwacht-cli --language $language --help nennt kaum Optionen" >&2; exit 1; }

  if [[ $man_pages == ON ]]; then
    folder=$prefix/share/man/man1
    [[ $language == en ]] || folder=$prefix/share/man/$language/man1
    page=$folder/glutwacht.1.gz
    expect_in "Die Handbuchseite glutwacht(1) ($language)" "$page" "$(manual_text "$page")" <<<"$window_words"
    page=$folder/glutwacht-cli.1.gz
    expect_in "Die Handbuchseite glutwacht-cli(1) ($language)" "$page" "$(manual_text "$page")" <<<"$cli_words"
  fi
done
for completion in "$prefix/share/bash-completion/completions/glutwacht-cli" \
                  "$prefix/share/zsh/vendor-completions/_glutwacht-cli"; do
  expect_in "Die Vervollständigung" "$completion" "$(cat "$completion")" <<<"$cli_words"
done
exit $failed
