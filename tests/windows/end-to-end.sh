#!/usr/bin/env bash
# Runs the Windows build of glutwacht-cli under Wine, in a fresh Wine prefix
# with the demo game installed at C:\Games\Caesar IV\ and found only through
# the game's uninstall entry in the 32-bit registry view, and proves:
#   - status and status --json find the game and list the scripts as they are;
#   - the preparing start resets the read-only and hidden attributes of scripts;
#   - apply fills the backup store Data\CSSavePfad with byte-identical copies and
#     edits scripts in UTF-8, UTF-16 LE and Windows-1252, keeping their encoding;
#   - restore --yes puts the shipped bytes back;
#   - a script whose name holds an umlaut and a space is named, edited and restored;
#   - the game is found where Steam and GOG put it, through their registry
#     entries and Steam's library list, without the game's own entry;
#   - without any entry, or without Data\Scenarios, status shows the window's
#     message and ends with status 3.
# Usage (needs Debian's wine64, for a 32-bit program also wine32, which it runs
# through scripts/wine32, and python3; no X display is used):
#   tests/windows/end-to-end.sh PATH/TO/glutwacht-cli.exe
set -euo pipefail
# The programs speak the system's language, which is English in a fresh Wine
# prefix; these checks read their German texts.
export LANGUAGE=de

if [[ $# -ne 1 ]]; then
  echo "usage: $0 PATH/TO/glutwacht-cli.exe" >&2
  exit 2
fi
if [[ ! -f $1 ]]; then
  echo "$0: $1 does not exist" >&2
  exit 2
fi
exe=$(realpath "$1")
repo=$(cd "$(dirname "$0")/../.." && pwd)
demo=$repo/resources/demo/game/Data/Scenarios

if ! command -v python3 >/dev/null; then
  echo "$0: python3 is needed to read the JSON listing" >&2
  exit 1
fi
# shellcheck source=SCRIPTDIR/../support/wine-programs.sh
source "$(dirname "$0")/../support/wine-programs.sh"
# The program under test runs with the loader of its own width; Wine's own
# tools (reg, attrib, cmd) with the 64-bit one.
program_wine=$(wine_for "$exe")

work=$(mktemp -d)
prefix=$work/wine
out=$work/stdout
err=$work/stderr
last_command=""
cleanup() {
  # The server writes the registry as it ends: wait for it before removing the prefix.
  if [[ -d $prefix ]]; then
    WINEPREFIX=$prefix "$wineserver" -k 2>/dev/null || true
    WINEPREFIX=$prefix "$wineserver" -w 2>/dev/null || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT

mkdir "$prefix"
export WINEPREFIX=$prefix WINEARCH=win64 WINEDEBUG=-all
# No Mono or Gecko: their installers would ask through a window and are not needed.
export WINEDLLOVERRIDES="mscoree,mshtml="
# Wine takes the ANSI code page and the decoding of the command line from the
# locale; C.UTF-8 gives Windows-1252 and passes "Küste" through unchanged.
export LC_ALL=C.UTF-8
unset DISPLAY WAYLAND_DISPLAY
# One server for all the calls below: each call then takes a fraction of a second.
"$wineserver" -p

uninstall_key='HKLM\SOFTWARE\Microsoft\Windows\CurrentVersion\Uninstall\{B7666229-351B-47D9-AA6F-DF777CF04BBF}'
game_unix="$prefix/drive_c/Games/Caesar IV"
scenarios_unix="$game_unix/Data/Scenarios"
store_unix="$game_unix/Data/CSSavePfad"
scenarios_win='C:\Games\Caesar IV\Data\Scenarios'

# Runs a Windows program in the prefix; its output lands in $out and $err, its
# exit status in $rc.
run() {
  last_command="wine $*"
  rc=0
  "$wine" "$@" >"$out" 2>"$err" || rc=$?
}

glutwacht() {
  last_command="wine $exe $*"
  rc=0
  "$program_wine" "$exe" "$@" >"$out" 2>"$err" || rc=$?
}

fail() {
  echo "FEHLER: $*" >&2
  if [[ -n $last_command ]]; then
    echo "--- zuletzt: $last_command (Rückgabewert ${rc:-?})" >&2
    echo "--- stdout:" >&2
    tr -d '\r' <"$out" >&2 || true
    echo "--- stderr:" >&2
    tr -d '\r' <"$err" >&2 || true
  fi
  exit 1
}

proven() {
  echo "ok: $*"
}

expect_rc() {
  [[ $rc -eq $1 ]] || fail "$last_command endete mit $rc statt $1"
}

# A file of the program's output without CRs and without Wine's own notes.
text_of() {
  tr -d '\r' <"$1" | grep -v '^wine: ' || true
}

# Sets $letters to the attribute letters attrib shows for one file, e.g. "A" or "AR".
read_attributes() {
  run attrib.exe "$1"
  expect_rc 0
  local line
  line=$(tr -d '\r' <"$out" | grep -F -- "$1" || true)
  [[ -n $line ]] || fail "attrib nennt $1 nicht"
  line=${line%%"$1"*}
  letters=${line// /}
}

# Checks the JSON listing in $out. Arguments: "--list NAME,NAME,..." for the
# scripts in their order, then one "SCRIPT|STATE|TOGGLE,TOGGLE" for each script
# to check (the toggles switched off; all others must be off).
check_json() {
  local verdict
  if ! verdict=$(python3 - "$out" "$@" <<'PY'
import json, sys

try:
    with open(sys.argv[1], encoding="utf-8") as f:
        document = json.load(f)
    rows = document["scripts"]
except (ValueError, KeyError, TypeError) as error:
    print(f"the listing is no JSON of schema 1: {error}")
    sys.exit(1)
if document.get("schema") != 1:
    print(f"schema {document.get('schema')}, expected 1")
    sys.exit(1)
scripts = {row["script"]: row for row in rows}
mismatches = []
args = sys.argv[2:]
if args and args[0] == "--list":
    names = args[1].split(",")
    listed = [row["script"] for row in rows]
    if listed != names:
        mismatches.append(f"scripts {listed}, expected {names}")
    args = args[2:]
for want in args:
    name, state, off = want.split("|")
    row = scripts.get(name)
    if row is None:
        mismatches.append(f"{name} is not listed")
        continue
    if row["state"] != state:
        mismatches.append(f"{name}: state {row['state']}, expected {state}")
    switched_off = sorted(t for t, v in row["toggles"].items() if v)
    expected_off = sorted(t for t in off.split(",") if t)
    if switched_off != expected_off:
        mismatches.append(f"{name}: switched off {switched_off}, expected {expected_off}")
print("; ".join(mismatches))
sys.exit(1 if mismatches else 0)
PY
  ); then
    fail "status --json: $verdict"
  fi
}

# Checks that an edited script kept the encoding of its shipped original: the
# same byte-order mark (or none), text that decodes strictly in that encoding,
# and every original line still there, in order, with the sixteen lines of a
# first edit added.
check_first_edit() {
  local shipped=$1 edited=$2 encoding=$3 bom=$4 verdict
  if ! verdict=$(python3 - "$shipped" "$edited" "$encoding" "$bom" <<'PY'
import re, sys

shipped_path, edited_path, encoding, bom = sys.argv[1:]
bom = bytes.fromhex(bom)
shipped = open(shipped_path, "rb").read()
edited = open(edited_path, "rb").read()
marks = (b"\xef\xbb\xbf", b"\xff\xfe", b"\xfe\xff")

def fail(message):
    print(message)
    sys.exit(1)

if not shipped.startswith(bom):
    fail(f"the shipped script does not start with {bom.hex(' ')}")
if bom:
    if not edited.startswith(bom):
        fail(f"starts with {edited[:4].hex(' ')} instead of the byte-order mark {bom.hex(' ')}")
elif edited.startswith(marks):
    fail(f"gained a byte-order mark: {edited[:4].hex(' ')}")
try:
    before = shipped[len(bom):].decode(encoding, errors="strict")
    after = edited[len(bom):].decode(encoding, errors="strict")
except UnicodeDecodeError as error:
    fail(f"does not decode as {encoding}: {error}")
before_lines = re.split("\r\n|\n", before)
after_lines = re.split("\r\n|\n", after)
if len(after_lines) != len(before_lines) + 16:
    fail(f"{len(after_lines)} lines after the edit, {len(before_lines)} before")
rest = iter(after_lines)
for line in before_lines:
    if not any(line == candidate for candidate in rest):
        fail(f"the line {line!r} is lost or changed")
PY
  ); then
    fail "$(basename "$edited"): $verdict"
  fi
}

# --- 1. The game, its registry entry, and two scripts with odd attributes.
run reg add "$uninstall_key" /v InstallLocation /t REG_SZ /d "C:\\Games\\Caesar IV\\" /reg:32 /f
expect_rc 0
mkdir -p "$game_unix"
cp -R "$repo/resources/demo/game/." "$game_unix/"
[[ ! -e $store_unix ]] || fail "das Beispielspiel bringt schon Data/CSSavePfad mit"

run attrib.exe +r "$scenarios_win\\Alexandria.cs"
expect_rc 0
run cmd /c attrib +h "$scenarios_win\\Carthago.cs"
expect_rc 0
read_attributes "$scenarios_win\\Alexandria.cs"
[[ $letters == *R* ]] || fail "attrib +r hat Alexandria.cs nicht schreibgeschützt"
read_attributes "$scenarios_win\\Carthago.cs"
[[ $letters == *H* ]] || fail "attrib +h hat Carthago.cs nicht versteckt"
proven "Spiel in C:\\Games\\Caesar IV\\, InstallLocation in der 32-Bit-Registry, Alexandria.cs schreibgeschützt, Carthago.cs versteckt"

# --- 2. status finds the game through the registry.
glutwacht status --verbose
expect_rc 0
listing=$(text_of "$out")
grep -qxF 'Alexandria.cs | Imperium Kampagne | editierbar | Feuergefahr: möglich | Gotteffekte: möglich | Seuchengefahr: möglich | Wettereffekte: möglich | kein Original gesichert' <<<"$listing" ||
  fail "status zeigt Alexandria.cs nicht als unbearbeitet"
grep -q '^Roma.cs | Original Szenario | ist editiert | Feuergefahr: deaktiviert | Gotteffekte: möglich | Seuchengefahr: möglich | Wettereffekte: deaktiviert' <<<"$listing" ||
  fail "status zeigt Roma.cs nicht mit Feuer und Wetter abgeschaltet"
[[ $(wc -l <<<"$listing") -eq 12 ]] || fail "status zeigt nicht zwölf Skripte"

glutwacht status --json
expect_rc 0
all_scripts='Alexandria.cs,Caesarea.cs,Carthago.cs,Corduba.cs,Gallische Küste.cs,Londinium.cs,Mediolanum.cs,Narona.cs,Roma.cs,Syracusae.cs,Tarraco.cs,Tingis.cs'
check_json --list "$all_scripts" \
  'Alexandria.cs|Editable|' \
  'Carthago.cs|Editable|' \
  'Londinium.cs|Editable|' \
  'Corduba.cs|Edited|NoGod' \
  'Roma.cs|Edited|NoFire,NoWeather' \
  'Narona.cs|NotEditable|' \
  'Tarraco.cs|NotEditable|' \
  'Syracusae.cs|NotEditable|NoPain'
proven "status und status --json finden das Spiel über die Registry und zeigen die zwölf Skripte in ihrem Zustand"

# --- 3. apply: backup store, edits in three encodings, attributes reset.
glutwacht apply --fire off --weather off Alexandria.cs Carthago Londinium.cs
expect_rc 0
for name in Alexandria Carthago Londinium; do
  grep -qxF "$name.cs: Die geänderte Datei wurde erfolgreich geschrieben!" <(text_of "$out") ||
    fail "apply meldet für $name.cs nicht, dass es geschrieben hat"
done

[[ -d $store_unix ]] || fail "apply hat Data\\CSSavePfad nicht angelegt"
for shipped in "$demo"/*.cs; do
  copy="$store_unix/$(basename "$shipped")"
  [[ -f $copy ]] || fail "Data\\CSSavePfad enthält $(basename "$shipped") nicht"
  cmp -s "$shipped" "$copy" || fail "die Sicherung von $(basename "$shipped") weicht vom Original ab"
done
proven "apply legt Data\\CSSavePfad an, mit byte-gleichen Kopien aller fünfzehn Skripte"

for name in Alexandria Carthago; do
  read_attributes "$scenarios_win\\$name.cs"
  [[ $letters != *R* && $letters != *H* ]] ||
    fail "$name.cs hat nach apply noch die Attribute $letters"
  read_attributes "C:\\Games\\Caesar IV\\Data\\CSSavePfad\\$name.cs"
  [[ $letters != *R* && $letters != *H* ]] ||
    fail "die Sicherung von $name.cs hat die Attribute $letters"
done
proven "der Start von apply setzt Schreibschutz und Versteckt der Skripte zurück, auch in den Sicherungen"

for name in Alexandria Carthago Londinium; do
  ! cmp -s "$demo/$name.cs" "$scenarios_unix/$name.cs" || fail "apply hat $name.cs nicht verändert"
done
check_first_edit "$demo/Alexandria.cs" "$scenarios_unix/Alexandria.cs" utf-8 efbbbf
check_first_edit "$demo/Carthago.cs" "$scenarios_unix/Carthago.cs" utf-16-le fffe
check_first_edit "$demo/Londinium.cs" "$scenarios_unix/Londinium.cs" cp1252 ''
glutwacht status --json
expect_rc 0
check_json \
  'Alexandria.cs|Edited|NoFire,NoWeather' \
  'Carthago.cs|Edited|NoFire,NoWeather' \
  'Londinium.cs|Edited|NoFire,NoWeather'
proven "apply bearbeitet UTF-8 (EF BB BF), UTF-16 LE (FF FE) und Windows-1252 ohne Marke, die Kodierung bleibt; status: Edited, Feuer und Wetter aus"

# --- 4. restore --yes puts the shipped bytes back.
glutwacht restore --yes Alexandria.cs Carthago Londinium
expect_rc 0
for name in Alexandria Carthago Londinium; do
  cmp -s "$demo/$name.cs" "$scenarios_unix/$name.cs" ||
    fail "restore hat $name.cs nicht byte-gleich wieder hergestellt"
done
glutwacht status --json
expect_rc 0
check_json 'Alexandria.cs|Editable|' 'Carthago.cs|Editable|' 'Londinium.cs|Editable|'
proven "restore --yes stellt die drei Skripte byte-gleich wieder her"

# --- 5. A name with an umlaut and a space, given without ".cs".
gallia="Gallische Küste"
glutwacht apply --plague off "$gallia"
expect_rc 0
grep -qxF "$gallia.cs: Die geänderte Datei wurde erfolgreich geschrieben!" <(text_of "$out") ||
  fail "apply meldet für $gallia.cs nicht, dass es geschrieben hat"
check_first_edit "$demo/$gallia.cs" "$scenarios_unix/$gallia.cs" utf-8 efbbbf
# The shipped script has LF only and no final break; the edit writes CR LF.
python3 - "$scenarios_unix/$gallia.cs" <<'PY' || fail "$gallia.cs: Zeilenumbrüche nach apply nicht CR LF oder mit Umbruch am Ende"
import sys
data = open(sys.argv[1], "rb").read()
sys.exit(0 if b"\n" in data and data.count(b"\n") == data.count(b"\r\n") and not data.endswith(b"\n") else 1)
PY
glutwacht status --json "$gallia.cs"
expect_rc 0
check_json --list "$gallia.cs" "$gallia.cs|Edited|NoPain"
glutwacht restore --yes "$gallia.cs"
expect_rc 0
cmp -s "$demo/$gallia.cs" "$scenarios_unix/$gallia.cs" ||
  fail "restore hat $gallia.cs nicht byte-gleich wieder hergestellt"
proven "\"$gallia\" wird über die Befehlszeile gefunden, bearbeitet (CR LF, ohne Umbruch am Ende) und byte-gleich wieder hergestellt"

# --- 6. Where Steam and GOG put the game, without the game's own entry.
run reg delete "$uninstall_key" /reg:32 /f
expect_rc 0
steam_unix="$prefix/drive_c/Steam"
library_unix="$prefix/drive_c/SteamBibliothek"
mkdir -p "$steam_unix/steamapps" "$library_unix/steamapps/common"
printf '"libraryfolders"\n{\n\t"0"\n\t{\n\t\t"path"\t\t"C:\\\\Steam"\n\t}\n\t"1"\n\t{\n\t\t"path"\t\t"C:\\\\SteamBibliothek"\n\t}\n}\n' \
  >"$steam_unix/steamapps/libraryfolders.vdf"
printf '"AppState"\n{\n\t"appid"\t\t"16830"\n\t"installdir"\t\t"Caesar IV"\n}\n' \
  >"$library_unix/steamapps/appmanifest_16830.acf"
mv "$game_unix" "$library_unix/steamapps/common/Caesar IV"
run reg add 'HKCU\Software\Valve\Steam' /v SteamPath /t REG_SZ /d 'c:/steam' /f
expect_rc 0
glutwacht locate
expect_rc 0
grep -qF 'Spielordner: C:\SteamBibliothek\steamapps\common\Caesar IV' <(text_of "$out") ||
  fail "locate nennt nicht den Ordner in der zweiten Steam-Bibliothek"
glutwacht status --verbose Roma
expect_rc 0
grep -q '^Roma.cs | Original Szenario | ist editiert' <(text_of "$out") ||
  fail "status findet das Spiel nicht in der Steam-Bibliothek"
proven "Steam: SteamPath in HKCU, libraryfolders.vdf und appmanifest_16830.acf führen zum Spiel in der zweiten Bibliothek"

run reg delete 'HKCU\Software\Valve\Steam' /f
expect_rc 0
gog_unix="$prefix/drive_c/GOG Games/Caesar IV"
mkdir -p "$prefix/drive_c/GOG Games"
mv "$library_unix/steamapps/common/Caesar IV" "$gog_unix"
run reg add 'HKLM\SOFTWARE\GOG.com\Games\1207658765' /v gameName /t REG_SZ /d 'Caesar IV' /reg:32 /f
expect_rc 0
run reg add 'HKLM\SOFTWARE\GOG.com\Games\1207658765' /v path /t REG_SZ /d 'C:\GOG Games\Caesar IV' /reg:32 /f
expect_rc 0
glutwacht status --verbose Roma
expect_rc 0
grep -q '^Roma.cs | Original Szenario | ist editiert' <(text_of "$out") ||
  fail "status findet das Spiel nicht über den Eintrag von GOG"
run reg delete 'HKLM\SOFTWARE\GOG.com\Games\1207658765' /reg:32 /f
expect_rc 0
proven "GOG: der Eintrag unter SOFTWARE\\GOG.com\\Games (32-Bit-Ansicht) führt zum Spiel"

# --- 6b. Without any entry.
glutwacht status
expect_rc 3
[[ -z $(text_of "$out") ]] || fail "status listet ohne Registryeintrag Skripte"
expected=$'Es konnte kein gültiger Registryeintrag des Spiels\n<Caesar IV> gefunden werden!'
[[ $(text_of "$err") == "$expected"* ]] || fail "status zeigt ohne Registryeintrag nicht die Meldung des Fensters"
proven 'ohne Eintrag: Meldung "Es konnte kein gültiger Registryeintrag ...", Rückgabewert 3'

# --- 7. An install folder without Data\Scenarios.
mkdir -p "$prefix/drive_c/Games/Leer"
run reg add "$uninstall_key" /v InstallLocation /t REG_SZ /d "C:\\Games\\Leer\\" /reg:32 /f
expect_rc 0
glutwacht status --json
expect_rc 3
[[ -z $(text_of "$out") ]] || fail "status listet ohne Szenarioverzeichnis Skripte"
[[ $(text_of "$err") == 'Es konnten kein Scenarioverzeichnis gefunden werden!'* ]] ||
  fail "status zeigt ohne Data\\Scenarios nicht die Meldung des Fensters"
[[ -z $(ls -A "$prefix/drive_c/Games/Leer") ]] || fail "status hat im leeren Spielordner etwas angelegt"
proven 'ohne Data\Scenarios: Meldung "Es konnten kein Scenarioverzeichnis gefunden werden!", Rückgabewert 3'

echo "Alle Ende-zu-Ende-Prüfungen unter Wine bestanden."
