// The window's own texts, as players read them.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "service/GameSession.h"
#include "service/Version.h"
#include "text/Catalog.h"

namespace glutwacht::texts {

// The title of the task bar's button and of the default error box.
inline constexpr std::string_view kApplicationTitle = glutwacht::kApplicationTitle;
inline constexpr std::string_view kWindowCaption = "Glutwacht";

// Every text here is German, as the program is written; tr() gives it in the player's language
// where it is shown.

// The toolkit's dialog captions.
inline constexpr std::string_view kErrorCaption = trLater("Fehler");
inline constexpr std::string_view kConfirmCaption = trLater("Bestätigen");
inline constexpr std::string_view kInformationCaption = trLater("Informationen");
inline constexpr std::string_view kFileErrorCaption = trLater("Dateifehler");

// Design-time captions, until the start-up and the selection write them.
inline constexpr std::string_view kInfoInitial = "Info";
inline constexpr std::string_view kScnStatusInitial = "SCNStatus";
inline constexpr std::string_view kChangeInfoInitial = " - * - ";
inline constexpr std::string_view kOriginalCaption = trLater("Original wieder herstellen");
inline constexpr std::string_view kBeendenCaption = trLater("Beenden");
inline constexpr std::string_view kCSTextInitial = "CSText";
inline constexpr std::string_view kNothingSelected = trLater("Keine Datei ausgewählt");

// The window's fixed texts: the settings' names, the footer's maker's notice, the list's hint.
inline constexpr std::string_view kFeuergefahrLabel = trLater("Feuergefahr");
inline constexpr std::string_view kGotteffekteLabel = trLater("Gotteffekte");
inline constexpr std::string_view kSeuchengefahrLabel = trLater("Seuchengefahr");
inline constexpr std::string_view kWettereffekteLabel = trLater("Wettereffekte");
inline constexpr std::string_view kMakersNotice =
    trLater("Glutwacht, von Spielern für Spieler gemacht. Benutzung ohne Gewähr.");
inline constexpr std::string_view kListHint = trLater(
    "Alle CS Dateien des Szenarioordners, ausser den Tutorialmissionen. Wählen Sie eine Datei aus "
    "um sie zu bearbeiten.");
inline constexpr std::string_view kFontsNotInstalled =
    trLater("Die vorgesehenen Schriftarten konnten nicht installiert werden!");

// A settings switch's state text: on, the script switches that kind of event off.
inline std::string_view switchStateText(bool on) {
  return on ? tr("deaktiviert") : tr("möglich");
}

// The buttons of the toolkits' boxes, and the Qt window's missing style.
inline constexpr std::string_view kYesButton = trLater("&Ja");
inline constexpr std::string_view kNoButton = trLater("&Nein");
inline constexpr std::string_view kCloseButton = trLater("Schließen");
std::string styleNotFound(std::string_view style);  // "Stil '%1' nicht gefunden"

// The analysis's outcome in ChangeInfo, and the captions of the apply button.
inline constexpr std::string_view kChangeInfoNotEditable = trLater("  nicht editierbar");
inline constexpr std::string_view kChangeInfoEditable = trLater("  editierbar");
inline constexpr std::string_view kChangeInfoEdited = trLater("ist editiert");
inline constexpr std::string_view kEinstellenCaptionFirstEdit = trLater("Einstellungen festlegen");
inline constexpr std::string_view kEinstellenCaptionRewrite = trLater("  Einstellungen ändern");

std::string_view changeInfo(EditState state);
// The apply button's caption after an analysis; none when it stays as the last
// analysis left it (a script whose anchors are missing).
std::optional<std::string_view> einstellenCaption(const ScriptAnalysis& analysis);

// Messages are framed by a line break before and after.
std::string messageFrame(std::string_view text);

std::string confirmRestore();
// The folder the player chose holds no scenario folder.
std::string noGameInChosenFolder(std::string_view folder);
// The caption of the dialog that lets the player choose the game's folder.
inline constexpr std::string_view kChooseGameFolderCaption = trLater("Spielordner auswählen …");
std::string restoreDone();
std::string saveDone();

// "Listenindex außerhalb des gültigen Bereichs (%d)": the list's error when
// nothing is selected.
std::string listIndexError(int index);

// The default error box shows an error's text with a full stop added when the
// text's last character sorts after ".".
std::string withClosingFullStop(std::string_view text);

// Several scripts selected at once.
std::string scriptsSelected(std::size_t count);  // "5 Skripte ausgewählt"
std::string confirmApplyToSeveral(std::size_t count);
std::string confirmRestoreSeveral(std::size_t count);

// Asked once when the game is opened and scripts were put back since.
std::string confirmReapply(std::size_t count);
// The restore of an unedited script that is newer than its stored original.
std::string confirmRestoreOlderOriginal(std::string_view script);

// What happened to one script of several.
struct ScriptOutcome {
  std::string script;
  std::string reason;  // why it was refused or failed; empty otherwise
};

struct BatchReport {
  std::size_t scripts = 0;
  std::vector<ScriptOutcome> done;       // changed, or restored
  std::vector<ScriptOutcome> unchanged;  // had these settings already
  std::vector<ScriptOutcome> refused;    // not touched, for a reason of the script
  std::vector<ScriptOutcome> failed;     // not changed, for a reason of the system
};

// One box for the whole apply, or the whole restore: how many changed, how many
// stayed, and each refusal and failure with its script and reason.
std::string applySummary(const BatchReport& report);
std::string restoreSummary(const BatchReport& report);

}  // namespace glutwacht::texts
