// Problem codes and the program's texts for the problems of a game.
#include "service/Problem.h"

#include "service/GameFolders.h"
#include "text/Catalog.h"

namespace glutwacht {

// Maps each code to a fixed string literal, so the returned view stays valid for the whole run.
// The switch has no default label, which lets a compiler that checks enum switches warn when a new
// ProblemCode has no name here.
std::string_view problemId(ProblemCode code) {
  switch (code) {
    case ProblemCode::Unspecified:
      return "unspecified";
    case ProblemCode::RegistryEntryMissing:
      return "registry-entry-missing";
    case ProblemCode::ScenarioFolderMissing:
      return "scenario-folder-missing";
    case ProblemCode::MapPictureMissing:
      return "map-picture-missing";
    case ProblemCode::ScenarioFileMissing:
      return "scenario-file-missing";
    case ProblemCode::MapPictureFaulty:
      return "map-picture-faulty";
    case ProblemCode::MapPictureUnreadable:
      return "map-picture-unreadable";
    case ProblemCode::ScriptUnreadable:
      return "script-unreadable";
    case ProblemCode::NotEditable:
      return "not-editable";
    case ProblemCode::ScriptChanged:
      return "script-changed";
    case ProblemCode::NoPristineCopy:
      return "no-pristine-copy";
    case ProblemCode::SaveFailed:
      return "save-failed";
    case ProblemCode::RestoreFailed:
      return "restore-failed";
    case ProblemCode::FolderNotWritable:
      return "folder-not-writable";
    case ProblemCode::ScriptNotListed:
      return "script-not-listed";
    case ProblemCode::ScriptNameAmbiguous:
      return "script-name-ambiguous";
    case ProblemCode::GameBusy:
      return "game-busy";
    case ProblemCode::LockFailed:
      return "lock-failed";
    case ProblemCode::OutsideGameFolder:
      return "outside-game-folder";
    case ProblemCode::OutOfMemory:
      return "out-of-memory";
    case ProblemCode::OriginalOlder:
      return "original-older";
    case ProblemCode::NoRecord:
      return "no-record";
    case ProblemCode::RecordFileSetAside:
      return "record-file-set-aside";
    case ProblemCode::RecordFileUnwritable:
      return "record-file-unwritable";
    case ProblemCode::OlderOriginalSetAside:
      return "older-original-set-aside";
  }
  // Reached only by a value that matches no case above, such as a number cast to ProblemCode.
  return "unknown";
}

namespace problems {

namespace {
// Fixed at compile time, so it cannot depend on the language in use; notEditable passes it through
// tr each time it builds a message.
constexpr std::string_view kNothingChanged = trLater("Es wurde nichts geändert.");
}

// The line breaks are joined on outside tr, so the strings handed to it hold only the words.
Problem registryEntryMissing() {
  // The lone LF is the message's own; a box shows it as a second break.
  return {ProblemCode::RegistryEntryMissing,
          std::string(tr("Es konnte kein gültiger Registryeintrag des Spiels ")) + "\r\n\n" +
              std::string(tr("<Caesar IV> gefunden werden!")) + "\r\n\r\n"};
}

Problem scenarioFolderMissing() {
  return {ProblemCode::ScenarioFolderMissing,
          std::string(tr("Es konnten kein Scenarioverzeichnis gefunden werden!")) + "\r\n"};
}

// Takes the script's name, not the picture's: mapPictureFileName derives the file name that the
// text shows.
Problem mapPictureMissing(std::string_view scriptName) {
  return {ProblemCode::MapPictureMissing,
          format(tr("Es konnte keine Kartengrafik (%1) gefunden werden. Ohne diese Grafik ist das "
                    "Szenario nicht lauffähig!"),
                 {mapPictureFileName(scriptName)})};
}

Problem scenarioFileMissing(std::string_view scriptName) {
  return {ProblemCode::ScenarioFileMissing,
          format(tr("Es konnte keine Szenariodatei (%1) gefunden werden. Ohne diese Datei ist das "
                    "Szeanrio nicht lauffähig!"),
                 {scenarioFileName(scriptName)})};
}

// Unlike the two builders above, it derives nothing: the argument goes into the text as it stands,
// so a script name passed here would be shown as the picture.
Problem mapPictureFaulty(std::string_view mapPicturePath) {
  return {ProblemCode::MapPictureFaulty,
          format(tr("Die Grafikdatei %1 ist fehlerhaft! Dies kann im Spiel zu Problemen führen."),
                 {mapPicturePath})};
}

// The text promises that nothing was changed, so it fits only where a step gives up before its
// first write. The same holds for lockFailed.
Problem gameBusy(std::string_view lockFile) {
  return {ProblemCode::GameBusy,
          format(tr("Ein anderes Programm arbeitet gerade an diesem Spiel (es hält die Sperre %1). "
                    "Es wurde nichts geändert. Bitte später noch einmal versuchen."),
                 {lockFile})};
}

// The reason goes in twice: inside the sentence for the player, and alone as the problem's third
// value, so that code can read it without taking the sentence apart.
Problem lockFailed(std::string_view lockFile, std::string_view reason) {
  return {ProblemCode::LockFailed,
          format(tr("Die Sperrdatei %1 kann nicht angelegt werden: %2. Es wurde nichts geändert."),
                 {lockFile, reason}),
          std::string(reason)};
}

Problem outOfMemory(std::string_view scriptName) {
  return {ProblemCode::OutOfMemory,
          format(tr("Zu wenig Arbeitsspeicher für das Skript %1."), {scriptName})};
}

// Builds up to three sentences: the refusal, the reason, and that nothing was changed. The reason
// is appended untranslated and unpunctuated, so the caller passes a finished sentence in the
// player's language.
Problem notEditable(std::string_view reason) {
  std::string text(tr("Dieses Skript ist nicht editierbar."));
  // The space belongs to the reason; with an empty one, adding it anyway would leave two spaces
  // before the last sentence.
  if (!reason.empty()) text.append(" ").append(reason);
  return {ProblemCode::NotEditable, text + " " + std::string(tr(kNothingChanged))};
}

// Has a code of its own, so a program can tell a script that must be read again from one that
// cannot be edited.
Problem scriptChanged() {
  return {
      ProblemCode::ScriptChanged,
      std::string(tr("Das Skript wurde inzwischen von einem anderen Programm geändert. Es wurde "
                     "nichts geändert. Bitte das Szenario erneut auswählen."))};
}

// Shares its code with notEditable, so programs see "not-editable" for both and only the text
// tells them apart. It speaks of the edited text before it is saved; after a save its last
// sentence would be untrue.
Problem wouldNotReadBack() {
  return {
      ProblemCode::NotEditable,
      std::string(tr("Nach dem Einfügen der Zeilen wäre das Skript nicht mehr als bearbeitet zu "
                     "erkennen. Es wurde nichts geändert."))};
}

}  // namespace problems

}  // namespace glutwacht
