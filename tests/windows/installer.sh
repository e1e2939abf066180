#!/usr/bin/env bash
# Installs Glutwacht's Windows installer silently under Wine, as an
# administrator installs it for every user of the machine, and proves:
#   - the programs, the sample game, the README and the licence land in
#     Program Files\Glutwacht, with an uninstaller;
#   - the Start menu has an entry and the system's programs list names the
#     uninstaller;
#   - the installed glutwacht-cli.exe finds the sample game beside it (--demo status);
#   - the silent uninstall removes all of it and leaves the player's own files.
# Usage (needs Debian's wine64, for the 32-bit installer also wine32, which it
# runs through scripts/wine32; runs in $WINEPREFIX when set, else in a prefix
# of its own):
#   tests/windows/installer.sh PATH/TO/Glutwacht-VERSION-win32.exe (or -win64.exe)
set -euo pipefail

if [[ $# -ne 1 || ! -f $1 ]]; then
  echo "usage: $0 PATH/TO/Glutwacht-VERSION-win32.exe" >&2
  exit 2
fi
installer=$(realpath "$1")

# shellcheck source=SCRIPTDIR/../support/wine-programs.sh
source "$(dirname "$0")/../support/wine-programs.sh"
installer_wine=$(wine_for "$installer")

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

fail() {
  echo "FEHLER: $*" >&2
  exit 1
}
# Waits until the prefix's programs have ended. A server of this script's own
# ends with them; a server the caller keeps for its prefix (wineserver -p)
# does not, so there the end is awaited by what the program leaves behind: the
# shell test given as arguments, for at most two minutes.
wait_for_programs() {
  if $own_prefix; then
    "$wineserver" -w
    return
  fi
  local deadline=$((SECONDS + 120))
  until "$@"; do
    ((SECONDS < deadline)) || return 0
    sleep 0.5
  done
}
uninstalled() {
  [[ ! -e $target/Deinstallieren.exe && ! -e $menu ]] &&
    ! "$wine" reg query "$uninstall_key" "$view" >/dev/null 2>&1
}
proven() {
  echo "ok: $*"
}

# Wine's own tools run with the 64-bit loader.
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Glutwacht'
# A 32-bit installer installs into the 32-bit Program Files and writes the
# 32-bit registry view, a 64-bit one the others.
if [[ $installer_wine == "$wine" ]]; then
  program_files_win='C:\Program Files'
  view=/reg:64
else
  program_files_win='C:\Program Files (x86)'
  view=/reg:32
fi
target_win="$program_files_win\\Glutwacht"
target=$("$wine" winepath -u "$target_win" 2>/dev/null | tr -d '\r')
menu=$("$wine" winepath -u 'C:\ProgramData\Microsoft\Windows\Start Menu\Programs\Glutwacht' 2>/dev/null | tr -d '\r')

# --- 1. Install silently.
"$installer_wine" "$installer" /S || fail "das Installationsprogramm endete mit $?"
wait_for_programs true
for file in glutwacht.exe glutwacht-cli.exe LIESMICH.txt README.txt LICENSE.txt Deinstallieren.exe \
            demo/Data/Scenarios/Alexandria.cs Schriftarten/EBGaramond-COPYRIGHT.txt; do
  [[ -f $target/$file ]] || fail "$target_win enthält $file nicht"
done
proven "installiert nach $target_win, mit Beispielspiel, Liesmich, Lizenz und Deinstallationsprogramm"

[[ -f $menu/Glutwacht.lnk ]] || fail "kein Eintrag Glutwacht im Startmenü aller Benutzer ($menu)"
listing=$("$wine" reg query "$uninstall_key" "$view" 2>/dev/null | tr -d '\r') ||
  fail "kein Eintrag $uninstall_key in der Liste der Programme"
grep -q 'DisplayName.*Glutwacht' <<<"$listing" || fail "der Programmeintrag nennt Glutwacht nicht: $listing"
grep -q 'UninstallString.*Deinstallieren.exe' <<<"$listing" ||
  fail "der Programmeintrag nennt das Deinstallationsprogramm nicht: $listing"
proven "Startmenü-Eintrag und Eintrag in der Liste der Programme mit Deinstallationsprogramm"

# --- 2. The installed command-line program finds the sample game beside it.
out=$work/stdout
err=$work/stderr
rc=0
"$installer_wine" "$target/glutwacht-cli.exe" --demo status --verbose >"$out" 2>"$err" || rc=$?
[[ $rc -eq 0 ]] || fail "glutwacht-cli.exe --demo status endete mit $rc: $(cat "$err")"
grep -q '^Alexandria.cs | ' <(tr -d '\r' <"$out") || fail "status listet das Beispielspiel nicht: $(cat "$out")"
copy=$(tr -d '\r' <"$err" | sed -n 's/^Das Beispielspiel wurde nach \(.*\) kopiert\.$/\1/p')
[[ -n $copy ]] || fail "glutwacht-cli sagt nicht, wohin es das Beispielspiel kopiert hat: $(cat "$err")"
proven "das installierte glutwacht-cli.exe --demo status listet das Beispielspiel"

# --- 3. A file of the player's in the program's folder, then the silent uninstall.
echo "meine Notizen" >"$target/Notizen.txt"
"$installer_wine" "$target/Deinstallieren.exe" /S || fail "das Deinstallationsprogramm endete mit $?"
wait_for_programs uninstalled  # the uninstaller runs on from a copy of itself
left=$(cd "$target" && find . -mindepth 1 | sort | tr '\n' ' ')
[[ $left == "./Notizen.txt " ]] || fail "nach der Deinstallation liegt in $target_win noch: $left"
[[ ! -e $menu ]] || fail "der Startmenü-Ordner ist nach der Deinstallation noch da"
if "$wine" reg query "$uninstall_key" "$view" >/dev/null 2>&1; then
  fail "der Programmeintrag ist nach der Deinstallation noch da"
fi
proven "die Deinstallation entfernt Programme, Startmenü und Programmeintrag und lässt die Datei des Spielers"

echo "Installationsprogramm unter Wine geprüft."
