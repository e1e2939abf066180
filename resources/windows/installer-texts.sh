#!/bin/sh
# Makes the Windows installer's texts into NSIS LangStrings, one German and one English for each
# entry of the catalog whose context is "installer:NAME": German is the entry's own text, English
# its translation. The installer's script includes the result after its languages are declared.
# Usage: installer-texts.sh po/en.po OUTPUT.nsh   (needs gettext's msgexec, or $MSGEXEC)
set -eu

if [ "$1" = --entry ]; then
  # One entry, as msgexec hands it over: the context and the German text in the environment,
  # the English translation on standard input.
  case ${MSGEXEC_MSGCTXT-} in
    installer:*) name=${MSGEXEC_MSGCTXT#installer:} ;;
    *) exit 0 ;;
  esac
  # An NSIS string in double quotes: a quote is $\", a line break $\n; a $ stays, as it names
  # the installer's variables.
  nsis() {
    sed -e 's/"/$\\"/g' | awk 'BEGIN { ORS = "" } NR > 1 { print "$\\n" } { print }'
  }
  german=$(printf '%s' "$MSGEXEC_MSGID" | nsis)
  english=$(nsis)
  printf 'LangString %s ${LANG_GERMAN} "%s"\n' "$name" "$german"
  printf 'LangString %s ${LANG_ENGLISH} "%s"\n' "$name" "$english"
  exit 0
fi

catalog=$1
output=$2
{
  # UTF-8's byte-order mark, by which makensis reads the umlauts as UTF-8.
  printf '\357\273\277'
  printf '; Made from %s at build time; do not edit.\n' "$(basename "$catalog")"
  "${MSGEXEC:-msgexec}" --input="$catalog" sh "$0" --entry
} >"$output.new"
mv "$output.new" "$output"
