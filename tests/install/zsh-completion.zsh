#!/usr/bin/env zsh
# The installed zsh completion offers what completion-cases.txt says: an
# interactive zsh in a pseudo-terminal completes each line with the installed
# completion function, and its compadd also writes the words it offers to a file.
# Usage: zsh-completion.zsh PREFIX
emulate -L zsh
zmodload zsh/zpty zsh/datetime
prefix=$1
source ${0:h}/completion-setup.sh
trap 'zpty -d shell 2>/dev/null; rm -rf $work' EXIT
capture=$work/offered

# Waits until the capture file holds the line `mark`, reading what the shell prints meanwhile.
awaitMark() {
  local started=$EPOCHREALTIME junk
  until grep -qxF -- $1 $capture 2>/dev/null; do
    zpty -r -t shell junk 2>/dev/null
    (( EPOCHREALTIME - started < 60 )) || { print -u2 "zsh gab $1 nicht binnen 60 s"; exit 2; }
    sleep 0.05
  done
}

zpty shell zsh -f -i
zpty -w shell "PS1=''; fpath=(${(q)prefix}/share/zsh/vendor-completions \$fpath)"
zpty -w shell "autoload -Uz compinit; compinit -u -D; zstyle ':completion:*' list-grouped false"
zpty -w shell "bindkey '^I' complete-word"
# Words handed over for matching only (-O, -A, -D) are not offered.
zpty -w shell "compadd() { if (( \${@[(I)-[OAD]*]} )); then builtin compadd \"\$@\"; return; fi;" \
  "local -a hits; builtin compadd -O hits \"\$@\"; print -rl -- \$hits >> ${(q)capture}; builtin compadd \"\$@\"; }"
zpty -w shell "completed() { print -r -- '<end>' >> ${(q)capture} }"

integer failed=0
local line expected offered
for entry in ${(f)cases}; do
  line=${entry%%|*}
  expected=${(j:|:)${(@on)${(@s:|:)entry#*|}}}
  : >$capture
  # A new line, and the end of the completion marked; then the line alone,
  # since completion that finds more input waiting may stop early.
  zpty -w shell $'\C-u'"comppostfuncs=(completed); print -r -- '<ready>' >> ${(q)capture}"
  awaitMark '<ready>'
  zpty -w -n shell "${line//GAME/${(q)game}}"$'\t'
  awaitMark '<end>'
  offered=${(j:|:)${(@on)${(@u)${(f)"$(grep -vx -e '<ready>' -e '<end>' -e '' $capture)"}}}}
  if [[ $offered != $expected ]]; then
    print -u2 -r -- "\"$line\": angeboten \"$offered\", erwartet \"$expected\""
    failed=1
  fi
done
exit $failed
