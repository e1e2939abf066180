#!/usr/bin/env bash
# Installs Glutwacht's Windows installer silently under Wine, as an
# administrator installs it for every user of the machine, and proves:
#   - the programs, the sample game, the README and the licence land in
#     Program Files\Glutwacht, with an uninstaller;
#   - the Start menu has an entry and the system's programs list names the
#     uninstaller;
#   - the installed glutwacht-cli.exe finds the sample game beside it (--demo status);
#   - the silent uninstall removes all of it and leaves the player's own files;
#   - before it removes anything the uninstaller answers its question whether to
#     put the edited scripts back: without /SKRIPTE= a silent run keeps them as
#     they are, with /SKRIPTE=zuruecksetzen (after a second install) it puts
#     them back byte for byte through the installed glutwacht-cli.exe; the
#     answer, the command, its output and its result are in
#     %TEMP%\Glutwacht-Deinstallation.log;
#   - the installer and the uninstaller speak the system's language: with
#     `de` (the default) Wine runs as on a German Windows, and the Start menu's
#     entries and the log are German, word for word as they always were; with
#     `en` as on an English one, and they are English, with no German word
#     left in the log, the restoring program's output included (the
#     uninstaller asks it for its own language with --language); the
#     uninstaller keeps the installer's language when the system's has changed.
# Usage (needs Debian's wine64, for the 32-bit installer also wine32, which it
# runs through scripts/wine32, and the locales' sources of Debian's locales;
# runs in $WINEPREFIX when set, else in a prefix of its own):
#   tests/windows/installer.sh PATH/TO/Glutwacht-VERSION-win32.exe (or -win64.exe) [de|en]
set -euo pipefail
# The programs speak the system's language, or the one LANGUAGE names; the
# checks of the installed programs read their German texts. The uninstaller
# does not read LANGUAGE: in the English run it is the uninstaller that asks
# the restoring program for English.
export LANGUAGE=de

if [[ $# -lt 1 || $# -gt 2 || ! -f $1 || ! ${2:-de} =~ ^(de|en)$ ]]; then
  echo "usage: $0 PATH/TO/Glutwacht-VERSION-win32.exe [de|en]" >&2
  exit 2
fi
installer=$(realpath "$1")
language=${2:-de}

# shellcheck source=SCRIPTDIR/../support/wine-programs.sh
source "$(dirname "$0")/../support/wine-programs.sh"
installer_wine=$(wine_for "$installer")

work=$(mktemp -d)
own_prefix=false
if [[ -z ${WINEPREFIX:-} ]]; then
  own_prefix=true
  export WINEPREFIX=$work/wine WINEARCH=win64
fi
remembered=false
cleanup() {
  # The folder remembered for the game of section 3 is forgotten again.
  if $remembered; then
    "$wine" reg delete 'HKCU\Software\Glutwacht' /v GameFolder /f >/dev/null 2>&1 || true
  fi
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

# Wine takes Windows's language from the locale of each of its processes: the
# locales are made here, into a folder of this run's own, so that the machine
# needs none generated. The other language's locale is that of a system whose
# language has changed since the install.
case $language in
  de) locale=de_DE other_locale=en_US ;;
  en) locale=en_US other_locale=de_DE ;;
esac
mkdir "$work/locales"
for made in "$locale" "$other_locale"; do
  localedef --inputfile="$made" --charmap=UTF-8 "$work/locales/$made.UTF-8" ||
    fail "die Locale $made.UTF-8 lässt sich nicht anlegen (apt-get install locales)"
done
# This shell itself keeps its locale: it reads LOCPATH only when it starts.
export LOCPATH=$work/locales
export LC_ALL=$locale.UTF-8 2>/dev/null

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

# What the installer and the uninstaller say in the language of the run: the
# German exactly as the uninstaller has always said it. Each run answers the
# uninstaller's question with the switch of its own language.
case $language in
  de)
    links=("Glutwacht deinstallieren.lnk" "Glutwacht - Liesmich.lnk")
    restore_switch=/SKRIPTE=zuruecksetzen
    said_removing="Glutwacht wird aus $target_win entfernt."
    said_question="Frage: Alle bearbeiteten Skripte in den Originalzustand versetzen?"
    said_kept_answer="Antwort: Nein (Vorgabe der stillen Deinstallation)"
    said_kept="Die Skripte bleiben, wie sie sind; die gesicherten Originale bleiben im Ordner Data\\CSSavePfad des Spiels."
    said_restore_answer="Antwort: Ja (von der Befehlszeile: /SKRIPTE=zuruecksetzen)"
    said_command="Befehl: \"$target_win\\glutwacht-cli.exe\" restore --all --yes --language de"
    said_output="Ausgabe:"
    said_restored="    Alexandria.cs: Die Originaldatei wurde wieder hergestellt."
    said_state="    Alexandria.cs: editierbar .*Feuergefahr: möglich.*"
    said_result="Ergebnis: Alle bearbeiteten Skripte sind wieder im Originalzustand."
    game_name=Spiel
    ;;
  en)
    links=("Uninstall Glutwacht.lnk" "Glutwacht - Read me.lnk")
    restore_switch=/SCRIPTS=restore
    said_removing="Removing Glutwacht from $target_win."
    said_question="Question: put every edited script back into its original state?"
    said_kept_answer="Answer: No (default of the silent uninstall)"
    said_kept="The scripts stay as they are; the saved originals stay in the game's folder Data\\CSSavePfad."
    said_restore_answer="Answer: Yes (from the command line: /SCRIPTS=restore)"
    said_command="Command: \"$target_win\\glutwacht-cli.exe\" restore --all --yes --language en"
    said_output="Output:"
    said_restored="    Alexandria.cs: The original file was restored."
    said_state="    Alexandria.cs: editable .*Fire risk: allowed.*"
    said_result="Result: Every edited script is back in its original state."
    game_name=Game
    ;;
esac

# --- 1. Install silently.
"$installer_wine" "$installer" /S || fail "das Installationsprogramm endete mit $?"
wait_for_programs true
for file in glutwacht.exe glutwacht-cli.exe LIESMICH.txt README.txt LICENSE.txt Deinstallieren.exe \
            demo/Data/Scenarios/Alexandria.cs Schriftarten/EBGaramond-COPYRIGHT.txt; do
  [[ -f $target/$file ]] || fail "$target_win enthält $file nicht"
done
proven "installiert nach $target_win, mit Beispielspiel, Liesmich, Lizenz und Deinstallationsprogramm"

[[ -f $menu/Glutwacht.lnk ]] || fail "kein Eintrag Glutwacht im Startmenü aller Benutzer ($menu)"
for link in "${links[@]}"; do
  [[ -f $menu/$link ]] ||
    fail "kein Eintrag ${link%.lnk} im Startmenü ($language): $(cd "$menu" && find . -mindepth 1 | tr '\n' ' ')"
done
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

# --- 3. A game of the player's with one script edited by the installed program,
# found through the folder Glutwacht remembers for the player.
game=$work/$game_name
mkdir "$game"
cp -R "$target/demo/." "$game/"
script=$game/Data/Scenarios/Alexandria.cs
cp "$script" "$work/Alexandria-original.cs"
remembered=true
"$wine" reg add 'HKCU\Software\Glutwacht' /v GameFolder /t REG_SZ /d "$("$wine" winepath -w "$game" 2>/dev/null | tr -d '\r')" /f \
  >/dev/null 2>&1 || fail "der gemerkte Spielordner lässt sich nicht eintragen"
rc=0
"$installer_wine" "$target/glutwacht-cli.exe" apply --fire off Alexandria.cs >"$out" 2>"$err" || rc=$?
[[ $rc -eq 0 ]] || fail "glutwacht-cli.exe apply endete mit $rc: $(cat "$err")"
cp "$script" "$work/Alexandria-bearbeitet.cs"
! cmp -s "$script" "$work/Alexandria-original.cs" || fail "apply hat Alexandria.cs nicht bearbeitet"
cmp -s "$game/Data/CSSavePfad/Alexandria.cs" "$work/Alexandria-original.cs" ||
  fail "apply hat kein byte-gleiches Original von Alexandria.cs gesichert"
proven "das installierte glutwacht-cli.exe bearbeitet Alexandria.cs im gemerkten Spielordner"

# The uninstaller's log, in the user's TEMP folder, where it outlives the program.
temp_win=$("$wine" cmd /c 'echo %TEMP%' 2>/dev/null | tr -d '\r')
log=$("$wine" winepath -u "$temp_win\\Glutwacht-Deinstallation.log" 2>/dev/null | tr -d '\r')
[[ -n $temp_win && -n $log ]] || fail "der TEMP-Ordner des Benutzers ist unbekannt"
rm -f "$log"
# The log without its byte-order mark and CRs; fails unless it is UTF-8 with
# the mark, and each line begins with the date and time.
log_text() {
  python3 - "$log" <<'PY'
import re, sys
data = open(sys.argv[1], "rb").read()
if not data.startswith(b"\xef\xbb\xbf"):
    sys.exit(f"das Protokoll beginnt nicht mit der UTF-8-Marke: {data[:3].hex(' ')}")
lines = data[3:].decode("utf-8").split("\r\n")
if lines[-1] != "":
    sys.exit("die letzte Zeile des Protokolls endet nicht mit CR LF")
for line in lines[:-1]:
    if not re.match(r"\d{4}-\d\d-\d\d \d\d:\d\d:\d\d  ", line):
        sys.exit(f"eine Zeile des Protokolls beginnt nicht mit Datum und Uhrzeit: {line!r}")
    print(line[21:])
PY
}
# In the English run, fails if German is left in the log: a German letter, or
# a word only German texts have. The sample game's German scenario name and
# the folder of older originals are names on disk, in every language.
no_german_left() {
  [[ $language == en ]] || return 0
  local text=$logged_text word
  text=${text//Gallische Küste/}
  text=${text//ältere Originale/}
  for word in ä ö ü ß Ä Ö Ü " und " " nicht " " wurde " " kein " " oder " " der " " die " \
              " das " " ist " " mit " " ohne " " Datei" Skript Aufruf Optionen Befehl Ordner \
              Spiel Einstellung Sicherung; do
    [[ $text != *"$word"* ]] ||
      fail "das englische Protokoll enthält Deutsches (\"$word\"):"$'\n'"$logged_text"
  done
}
# Fails unless the log holds the line given.
logged() {
  grep -qxF -- "$1" <<<"$logged_text" || fail "das Protokoll enthält nicht \"$1\":"$'\n'"$logged_text"
}

# --- 4. A file of the player's in the program's folder, then the silent
# uninstall, which keeps the scripts as they are.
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

[[ -f $log ]] || fail "die Deinstallation hinterlässt kein Protokoll $temp_win\\Glutwacht-Deinstallation.log"
logged_text=$(log_text) || fail "das Protokoll der Deinstallation: $logged_text"
logged "$said_removing"
logged "$said_question"
logged "$said_kept_answer"
logged "$said_kept"
! grep -q "^${said_command%%:*}: " <<<"$logged_text" || fail "ohne /SKRIPTE= ruft die stille Deinstallation glutwacht-cli auf:"$'\n'"$logged_text"
cmp -s "$script" "$work/Alexandria-bearbeitet.cs" || fail "die stille Deinstallation hat Alexandria.cs verändert"
no_german_left
proven "ohne /SKRIPTE= lässt die stille Deinstallation das bearbeitete Skript, wie es ist; das Protokoll nennt die Antwort Nein"

# --- 5. Installed again and removed with /SKRIPTE=zuruecksetzen (/SCRIPTS=restore): the script is
# put back to its original, and the log tells how; the uninstaller runs in the
# other language's locale and still speaks the language it was installed in.
"$installer_wine" "$installer" /S || fail "das Installationsprogramm endete beim zweiten Mal mit $?"
wait_for_programs true
[[ -f $target/Deinstallieren.exe ]] || fail "die zweite Installation hat kein Deinstallationsprogramm angelegt"
rm -f "$log"
LC_ALL=$other_locale.UTF-8 "$installer_wine" "$target/Deinstallieren.exe" /S "$restore_switch" || fail "das Deinstallationsprogramm endete mit $?"
wait_for_programs uninstalled
uninstalled || fail "die Deinstallation mit $restore_switch hat das Programm nicht entfernt"
cmp -s "$script" "$work/Alexandria-original.cs" ||
  fail "die Deinstallation mit $restore_switch hat Alexandria.cs nicht byte-gleich wieder hergestellt"
[[ -f $log ]] || fail "die Deinstallation hinterlässt kein Protokoll $temp_win\\Glutwacht-Deinstallation.log"
logged_text=$(log_text) || fail "das Protokoll der Deinstallation: $logged_text"
logged "$said_removing"
logged "$said_restore_answer"
logged "$said_command"
logged "$said_output"
logged "$said_restored"
# Umlauts in the program's output arrive as such (it writes UTF-8).
grep -qx "$said_state" <<<"$logged_text" ||
  fail "das Protokoll zeigt den Zustand von Alexandria.cs nicht in UTF-8:"$'\n'"$logged_text"
logged "$said_result"
no_german_left
proven "mit $restore_switch stellt die stille Deinstallation Alexandria.cs byte-gleich wieder her; das Protokoll nennt Antwort, Befehl, Ausgabe und Ergebnis"

echo "Installationsprogramm unter Wine geprüft."
