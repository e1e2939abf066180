# shellcheck shell=bash
# Sourced by the scripts that run Wine: sets $wine to the 64-bit loader, $wine32
# to what runs a 32-bit program (empty when this machine has no way to, with
# the reason in $wine32_missing) and $wineserver, or ends the calling script
# with a clear message.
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
# 32-bit programs run through scripts/wine32, which finds a way on any x86-64
# machine (natively, or emulated where the kernel runs no 32-bit code) and
# says which; GLUTWACHT_WINE32_ROUTE, once set, spares the looking.
wine32=""
wine32_missing=""
wine32_runner=$(cd "$(dirname "${BASH_SOURCE[0]}")/../../scripts" && pwd)/wine32
if [[ -n ${GLUTWACHT_WINE32_ROUTE:-} ]] || wine32_missing=$("$wine32_runner" --route 2>&1 >/dev/null); then
  wine32=$wine32_runner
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
