# Sourced by the scripts that run Wine: sets $wine to the 64-bit loader and
# $wineserver, or ends the calling script with a clear message.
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
