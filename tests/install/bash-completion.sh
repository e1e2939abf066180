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

# Every name of the game, begun unquoted, after a double and after a single
# quote: the one word offered, put after the quote and the quote closed (as
# readline does), reads back as that name. A name with a line break and one with
# quotes and a dollar sign are added to the game for this.
for extra in $'Zwei\nZeilen' "Anna's \"\$Rom\""; do
  : >"$game/Data/Scenarios/$extra.cs"
done
names=()
for file in "$game"/Data/Scenarios/*.cs; do
  name=${file##*/}
  name=${name%.cs}
  # Only the scripts the program lists (tutorials and helper scripts are not).
  glutwacht-cli --game-folder "$game" status "$name" >/dev/null 2>&1 && names+=("$name")
done
((${#names[@]} >= 12)) || { echo "nur ${#names[@]} Skripte im Spiel" >&2; failed=1; }
for name in "${names[@]}"; do
  for quote in '' '"' "'"; do
    [[ $quote == "'" && $name == *"'"* ]] && continue
    COMP_WORDS=(glutwacht-cli --game-folder "$(printf '%q' "$game")" status "$quote${name:0:4}")
    COMP_CWORD=4
    COMPREPLY=()
    _glutwacht_cli
    matches=()
    for offered in "${COMPREPLY[@]}"; do
      eval "read_back=($quote$offered$quote)"
      [[ ${#read_back[@]} == 1 && ${read_back[0]} == "$name" ]] && matches+=("$offered")
    done
    if ((${#matches[@]} != 1)); then
      printf 'Nach %q: %q nicht als ein Wort angeboten (%s)\n' "$quote${name:0:4}" "$name" \
        "${COMPREPLY[*]}" >&2
      failed=1
    fi
  done
done

# A search that hangs (a launcher's file on a hung network folder) holds the
# shell for two seconds at most, and offers nothing.
mkdir -p "$work/langsam"
printf '#!/bin/sh\nsleep 30\n' >"$work/langsam/glutwacht-cli"
chmod +x "$work/langsam/glutwacht-cli"
unset _glutwacht_cli_found
COMP_WORDS=(glutwacht-cli status Ro)
COMP_CWORD=2
started=$SECONDS
PATH=$work/langsam:$PATH _glutwacht_cli
if ((SECONDS - started > 4 || ${#COMPREPLY[@]} != 0)); then
  echo "Eine hängende Suche hielt die Ergänzung $((SECONDS - started)) s auf" >&2
  failed=1
fi
exit $failed
