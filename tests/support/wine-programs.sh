# Sourced by the scripts that run Wine: sets $wine to the 64-bit loader, $wine32
# to the 32-bit one (empty when this machine cannot run 32-bit programs) and
# $wineserver, or ends the calling script with a clear message.
# Debian installs the loaders outside PATH; /usr/bin/wine would pick the
# 32-bit one when wine32 is installed as well.
wine=$(command -v wine64 || true)
if [[ -z $wine && -x /usr/lib/wine/wine64 ]]; then wine=/usr/lib/wine/wine64; fi
wineserver=$(command -v wineserver || true)
if [[ -z $wineserver && -x /usr/lib/wine/wineserver ]]; then wineserver=/usr/lib/wine/wineserver; fi
if [[ -z $wine || -z $wineserver ]]; then
  echo "$0: Wine is not installed (apt-get install wine64)" >&2
  exit 1
fi
wine32=""
wine32_missing=""
if [[ ! -x /usr/lib/wine/wine ]]; then
  wine32_missing="wine32 is not installed (dpkg --add-architecture i386; apt-get install wine32:i386)"
elif ! /usr/lib/wine/wine --version >/dev/null 2>&1; then
  # A kernel started with ia32_emulation=off (or built without it) runs no
  # 32-bit program at all, Wine's 32-bit loader included.
  wine32_missing="this kernel runs no 32-bit programs (ia32_emulation is off)"
else
  wine32=/usr/lib/wine/wine
fi

# The loader for a Windows program: the 32-bit one for an i386 program.
wine_for() {
  local machine
  machine=$(python3 -c '
import struct, sys
data = open(sys.argv[1], "rb").read(4096)
offset = struct.unpack_from("<I", data, 0x3C)[0]
print(hex(struct.unpack_from("<H", data, offset + 4)[0]))' "$1")
  if [[ $machine == 0x14c ]]; then
    if [[ -z $wine32 ]]; then
      echo "$0: cannot run the 32-bit $1: $wine32_missing" >&2
      return 1
    fi
    echo "$wine32"
  else
    echo "$wine"
  fi
}
