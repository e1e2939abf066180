# Sourced by the completion tests: a home of their own, the installed program
# first on the path, a copy of the sample game in a folder whose name holds a
# blank, and that folder remembered as the player's choice.
# Expects $prefix; sets $work and $game, and removes $work on exit.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
game="$work/Mein Spiel"
cp -r "$prefix/share/glutwacht/demo" "$game"
export HOME=$work/home XDG_CONFIG_HOME=$work/config PATH=$prefix/bin:$PATH
unset WINEPREFIX XDG_DATA_HOME
mkdir -p "$HOME" "$XDG_CONFIG_HOME/glutwacht"
printf '[Spiel]\nOrdner=%s\n' "$game" >"$XDG_CONFIG_HOME/glutwacht/glutwacht.ini"
cases=$(grep -v '^#' "$(dirname "${BASH_SOURCE[0]:-$0}")/completion-cases.txt")
