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

# Debian installs the 64-bit loader outside PATH; /usr/bin/wine would pick the
# 32-bit one when wine32 is installed as well.
wine=$(command -v wine64 || true)
if [[ -z $wine && -x /usr/lib/wine/wine64 ]]; then wine=/usr/lib/wine/wine64; fi
wineserver=$(command -v wineserver || true)
if [[ -z $wineserver && -x /usr/lib/wine/wineserver ]]; then wineserver=/usr/lib/wine/wineserver; fi
if [[ -z $wine || -z $wineserver ]]; then
  echo "$0: Wine is not installed (apt-get install wine64)" >&2
  exit 1
fi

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
