#!/usr/bin/env bash
# Makes a Wine prefix in which the game's uninstall entry names its install
# folder, as the game's installer leaves it, and in which GOG's installer, Steam's
# uninstall entry and a Steam for Windows name it too, for locate_test to read:
#   tests/locate/make-wine-prefix.sh DIR
#   GLUTWACHT_WINE_PREFIX=DIR ctest -R "game_location|game_folder_search"
# Needs Debian's wine64 package; no X display is used.
set -euo pipefail

if [[ $# -ne 1 ]]; then
  echo "usage: $0 DIR" >&2
  exit 2
fi
prefix=$1
if [[ -e $prefix && -n $(ls -A "$prefix") ]]; then
  echo "$0: $prefix exists and is not empty" >&2
  exit 2
fi

# shellcheck source=SCRIPTDIR/../support/wine-programs.sh
source "$(dirname "$0")/../support/wine-programs.sh"

mkdir -p "$prefix"
prefix=$(cd "$prefix" && pwd)
export WINEPREFIX=$prefix WINEARCH=win64 WINEDEBUG=-all
# No Mono or Gecko: their installers would ask through a window and are not needed.
export WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY WAYLAND_DISPLAY

# The first call creates the prefix. /reg:32 writes the 32-bit view, as the
# game's 32-bit installers and Steam do. Wine's chatter is shown only when it fails.
log=$(mktemp)
trap 'rm -f "$log"' EXIT
reg_add() {
  if ! "$wine" reg add "$@" /f >"$log" 2>&1; then
    cat "$log" >&2
    exit 1
  fi
}
uninstall='HKLM\SOFTWARE\Microsoft\Windows\CurrentVersion\Uninstall'
reg_add "$uninstall\{B7666229-351B-47D9-AA6F-DF777CF04BBF}" \
  /v InstallLocation /t REG_SZ /d 'C:\Games\Caesar IV\' /reg:32
reg_add "$uninstall\Steam App 16830" \
  /v InstallLocation /t REG_SZ /d 'C:\Program Files (x86)\Steam\steamapps\common\Caesar IV' /reg:32
reg_add 'HKLM\SOFTWARE\GOG.com\Games\1207664643' /v gameName /t REG_SZ /d 'Caesar 4' /reg:32
reg_add 'HKLM\SOFTWARE\GOG.com\Games\1207664643' /v path /t REG_SZ /d 'C:\GOG Games\Caesar 4' /reg:32
reg_add 'HKCU\Software\Valve\Steam' /v SteamPath /t REG_SZ /d 'c:/program files (x86)/steam'
# Wine writes system.reg and user.reg when its server ends.
"$wineserver" -w

if ! grep -q '"InstallLocation"="C:\\\\Games\\\\Caesar IV\\\\"' "$prefix/system.reg"; then
  cat "$log" >&2
  echo "$0: Wine did not write the value to $prefix/system.reg" >&2
  exit 1
fi
echo "$prefix"
