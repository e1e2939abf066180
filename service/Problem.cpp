// Problem codes and the program's texts for the problems of a game.
#include "service/Problem.h"

#include "service/GameFolders.h"

namespace glutwacht {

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
  return "unknown";
}

namespace problems {

Problem registryEntryMissing() {
  // The lone LF is the message's own; a box shows it as a second break.
  return {ProblemCode::RegistryEntryMissing,
          "Es konnte kein gültiger Registryeintrag des Spiels \r\n\n<Caesar IV> gefunden "
          "werden!\r\n\r\n"};
}

Problem scenarioFolderMissing() {
  return {ProblemCode::ScenarioFolderMissing,
          "Es konnten kein Scenarioverzeichnis gefunden werden!\r\n"};
}

Problem mapPictureMissing(std::string_view scriptName) {
  return {ProblemCode::MapPictureMissing,
          "Es konnte keine Kartengrafik (" + mapPictureFileName(scriptName) +
              ") gefunden werden. Ohne diese Grafik ist das Szenario nicht lauffähig!"};
}

Problem scenarioFileMissing(std::string_view scriptName) {
  return {ProblemCode::ScenarioFileMissing,
          "Es konnte keine Szenariodatei (" + scenarioFileName(scriptName) +
              ") gefunden werden. Ohne diese Datei ist das Szeanrio nicht lauffähig!"};
}

Problem mapPictureFaulty(std::string_view mapPicturePath) {
  return {ProblemCode::MapPictureFaulty,
          "Die Grafikdatei " + std::string(mapPicturePath) +
              " ist fehlerhaft! Dies kann im Spiel zu Problemen führen."};
}

Problem gameBusy(std::string_view lockFile) {
  return {ProblemCode::GameBusy,
          "Ein anderes Programm arbeitet gerade an diesem Spiel (es hält die Sperre " +
              std::string(lockFile) +
              "). Es wurde nichts geändert. Bitte später noch einmal versuchen."};
}

Problem lockFailed(std::string_view lockFile, std::string_view reason) {
  return {ProblemCode::LockFailed,
          "Die Sperrdatei " + std::string(lockFile) +
              " kann nicht angelegt werden: " + std::string(reason) + ". Es wurde nichts geändert.",
          std::string(reason)};
}

Problem outOfMemory(std::string_view scriptName) {
  return {ProblemCode::OutOfMemory,
          "Zu wenig Arbeitsspeicher für das Skript " + std::string(scriptName) + "."};
}

Problem notEditable(std::string_view reason) {
  std::string text = "Dieses Skript ist nicht editierbar.";
  if (!reason.empty()) text.append(" ").append(reason);
  return {ProblemCode::NotEditable, text + " Es wurde nichts geändert."};
}

Problem scriptChanged() {
  return {ProblemCode::ScriptChanged,
          "Das Skript wurde inzwischen von einem anderen Programm geändert. Es wurde nichts "
          "geändert. Bitte das Szenario erneut auswählen."};
}

Problem wouldNotReadBack() {
  return {ProblemCode::NotEditable,
          "Nach dem Einfügen der Zeilen wäre das Skript nicht mehr als bearbeitet zu erkennen. Es "
          "wurde nichts geändert."};
}

}  // namespace problems

}  // namespace glutwacht
