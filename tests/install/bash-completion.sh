#!/usr/bin/env bash
# The installed bash completion offers what completion-cases.txt says, for the
# command line as bash hands it over: split into words, "=" a word of its own,
# a blank in a name written "\ ".
# Usage: bash-completion.sh PREFIX
set -uo pipefail
prefix=$1
source "$(dirname "$0")/completion-setup.sh"
source "$prefix/share/bash-completion/completions/glutwacht-cli"

# COMP_WORDS of a typed line; GAME as the player types it.
typed_words() {
  local line=${1//=/ = } word
  COMP_WORDS=()
  for word in $line; do
    [[ $word == GAME ]] && word=$(printf '%q' "$game")
    COMP_WORDS+=("$word")
  done
  [[ $1 == *' ' ]] && COMP_WORDS+=('')
  COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
}

failed=0
while IFS='|' read -r line expected_words; do
  typed_words "$line"
  COMPREPLY=()
  _glutwacht_cli
  offered=$(printf '%s\n' "${COMPREPLY[@]}" | sort | paste -sd '|')
  expected=$(tr '|' '\n' <<<"$expected_words" | while IFS= read -r word; do printf '%q\n' "$word"; done |
    sort | paste -sd '|')
  if [[ $offered != "$expected" ]]; then
    echo "\"$line\": angeboten \"$offered\", erwartet \"$expected\"" >&2
    failed=1
  fi
done <<<"$cases"
exit $failed
