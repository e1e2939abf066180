#!/usr/bin/env bash
# Makes a Wine prefix in which the game's uninstall entry names its install
# folder, as the game's installer leaves it, for location_test to read:
#   tests/platform/make-wine-prefix.sh DIR
#   GLUTWACHT_WINE_PREFIX=DIR ctest -R location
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
# game's 32-bit installer does. Wine's chatter is shown only when it fails.
log=$(mktemp)
trap 'rm -f "$log"' EXIT
if ! "$wine" reg add \
  'HKLM\SOFTWARE\Microsoft\Windows\CurrentVersion\Uninstall\{B7666229-351B-47D9-AA6F-DF777CF04BBF}' \
  /v InstallLocation /t REG_SZ /d 'C:\Games\Caesar IV\' /reg:32 /f >"$log" 2>&1; then
  cat "$log" >&2
  exit 1
fi
# Wine writes system.reg when its server ends.
"$wineserver" -w

if ! grep -q '"InstallLocation"="C:\\\\Games\\\\Caesar IV\\\\"' "$prefix/system.reg"; then
  cat "$log" >&2
  echo "$0: Wine did not write the value to $prefix/system.reg" >&2
  exit 1
fi
echo "$prefix"
