#!/usr/bin/env bash
# Proves every route by which scripts/wine32 runs 32-bit Windows programs on
# this machine (natively, and emulated with qemu-i386 where it is installed),
# so that the emulated routes stay proven on a machine whose kernel runs 32-bit
# code as well:
#   - the 32-bit glutwacht-cli.exe --demo status lists the sample game, the
#     same through each route;
#   - the 32-bit window draws the same picture, byte for byte, through each;
#   - a 32-bit program starts a 32-bit child (all routes but "loader", which
#     cannot).
# Usage (needs an X display; runs in $WINEPREFIX when set, else in a prefix
# of its own):
#   tests/windows/wine32-routes.sh BUILD/windows-i686
set -euo pipefail
# The programs speak the system's language, which is English in a fresh Wine
# prefix; these checks read their German texts.
export LANGUAGE=de

if [[ $# -ne 1 || ! -f $1/cli/glutwacht-cli.exe || ! -f $1/wingui/glutwacht.exe ]]; then
  echo "usage: $0 BUILD/windows-i686 (with cli/glutwacht-cli.exe and wingui/glutwacht.exe)" >&2
  exit 2
fi
build=$(realpath "$1")
runner=$(cd "$(dirname "$0")/../../scripts" && pwd)/wine32

# shellcheck source=SCRIPTDIR/../support/wine-programs.sh
source "$(dirname "$0")/../support/wine-programs.sh"

work=$(mktemp -d)
own_prefix=false
if [[ -z ${WINEPREFIX:-} ]]; then
  own_prefix=true
  export WINEPREFIX=$work/wine WINEARCH=win64
fi
cleanup() {
  if $own_prefix; then
    "$wineserver" -k 2>/dev/null || true
    "$wineserver" -w 2>/dev/null || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
if [[ ! -f $WINEPREFIX/system.reg ]]; then
  "$wine" wineboot -i >/dev/null 2>&1
fi

fail() {
  echo "FEHLER: $*" >&2
  exit 1
}

routes=()
for route in native binfmt loader; do
  if "$runner" --route "$route" >/dev/null 2>&1; then routes+=("$route"); fi
done
[[ ${#routes[@]} -gt 0 ]] || fail "scripts/wine32 findet hier keinen Weg"
echo "Wege auf diesem Rechner: ${routes[*]}"

first=""
for route in "${routes[@]}"; do
  export GLUTWACHT_WINE32_ROUTE=$route
  rc=0
  "$runner" "$build/cli/glutwacht-cli.exe" --demo status --verbose >"$work/$route.txt" 2>"$work/$route.err" || rc=$?
  [[ $rc -eq 0 ]] || fail "$route: glutwacht-cli.exe --demo status endete mit $rc: $(cat "$work/$route.err")"
  # Without the name of the sample game's fresh copy, which differs each time.
  tr -d '\r' <"$work/$route.txt" | sed 's/glutwacht-demo-[0-9a-f]*/glutwacht-demo-KOPIE/g' >"$work/$route.status"
  grep -q '^Alexandria.cs | ' "$work/$route.status" ||
    fail "$route: status listet das Beispielspiel nicht: $(cat "$work/$route.status")"

  picture=$("$wine" winepath -w "$work/$route.png" 2>/dev/null | tr -d '\r')
  rc=0
  "$runner" "$build/wingui/glutwacht.exe" --demo --screenshot "$picture" >/dev/null 2>"$work/$route.err" || rc=$?
  [[ $rc -eq 0 && -s $work/$route.png ]] ||
    fail "$route: glutwacht.exe --demo --screenshot endete mit $rc: $(cat "$work/$route.err")"

  if [[ -n $first ]]; then
    cmp -s "$work/$first.status" "$work/$route.status" || fail "$route: status zeigt anderes als über $first"
    cmp -s "$work/$first.png" "$work/$route.png" || fail "$route: das Fenster sieht anders aus als über $first"
  fi
  first=${first:-$route}

  if [[ $route != loader ]]; then
    # Wine's 32-bit cmd from the prefix's 32-bit system folder, starting another.
    rc=0
    child=$("$runner" 'C:\windows\syswow64\cmd.exe' /c 'C:\windows\syswow64\cmd.exe' /c echo Kindprozess 2>&1 |
      tr -d '\r') || rc=$?
    [[ $rc -eq 0 && $child == *Kindprozess* ]] || fail "$route: der 32-Bit-Kindprozess lief nicht ($rc): $child"
  fi
  echo "ok: $route: glutwacht-cli.exe listet das Beispielspiel, das Fenster zeigt dasselbe Bild$([[ $route == loader ]] || echo ", ein 32-Bit-Programm startet ein 32-Bit-Kind")"
done
echo "Alle Wege von scripts/wine32 geprüft."
