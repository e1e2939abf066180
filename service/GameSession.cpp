// Listing, inspecting, editing and restoring a game's scripts, with results instead of dialogs.
#include "service/GameSession.h"

#include <utility>

#include "platform/Error.h"
#include "scenario/ScriptEnumeration.h"
#include "script/ScriptEdit.h"

namespace glutwacht {
namespace {

ApplyResult refused(Problem problem) {
  return {.outcome = ApplyOutcome::Refused, .problem = std::move(problem), .after = {}};
}

std::string notEditableText(const ScriptAnalysis& analysis) {
  std::string text = "Dieses Skript ist nicht editierbar.";
  if (!analysis.notEditableReason.empty()) text += " " + analysis.notEditableReason;
  return text + " Es wurde nichts geändert.";
}

std::shared_ptr<const RgbImage> decodeMapPicture(const std::string& path, bool& faulty) {
  return std::make_shared<const RgbImage>(LoadDxt1Image(path, faulty));
}

}  // namespace

LocatedGame locateGame(std::string installLocation) {
  if (installLocation.empty()) return {std::nullopt, problems::registryEntryMissing()};
  GameFolders folders(std::move(installLocation));
  if (!platform::directoryExists(folders.scenariosFolderPath())) {
    return {std::nullopt, problems::scenarioFolderMissing()};
  }
  return {std::move(folders), std::nullopt};
}

std::string installLocationFrom(const platform::GameFolderSearch& search) {
  if (search.chosen) return search.candidates[*search.chosen].folder;
  for (const platform::GameFolderCandidate& candidate : search.candidates) {
    if (!candidate.folder.empty()) return candidate.folder;
  }
  return {};
}

bool ScriptInspection::applicable() const {
  return scriptRead && companionsFound() && analysis.editState != EditState::NotEditable;
}

GameSession::GameSession(GameFolders folders) : m_folders(std::move(folders)) {}

void GameSession::listScripts() {
  m_scripts = ListScenarioScripts(m_folders.scenarios());
}

void GameSession::resetScriptAttributes() const {
  ResetScriptAttributes(m_folders.scenarios());
}

StorePreparation GameSession::prepareScenarioFolder() {
  resetScriptAttributes();
  listScripts();
  StorePreparation preparation;
  if (platform::directoryExists(m_folders.backupStoreFolderPath())) return preparation;
  preparation.storeNotCreated = platform::createDirectories(m_folders.backupStoreFolderPath());
  if (!preparation.storeNotCreated) {
    preparation.copiesNotTaken = CopyAllScripts(m_folders.scenarios(), m_folders.backupStore());
  }
  return preparation;
}

std::vector<CopyFailure> GameSession::completeBackupStore() const {
  return CompleteBackupStore(m_scripts, m_folders.scenarios(), m_folders.backupStore());
}

ScriptLookup GameSession::findScript(std::string_view name) const {
  return findListedScript(name, m_scripts, scriptEntryNames(m_folders.scenarios()));
}

bool GameSession::hasPristineCopy(std::string_view script) const {
  return platform::fileExists(m_folders.pristineCopy(script));
}

platform::Failure GameSession::scenarioFolderWriteProblem() const {
  return platform::folderWriteProblem(m_folders.scenarios());
}

MapPicture GameSession::loadMapPicture(std::string_view script) const {
  MapPicture picture;
  const std::string path = m_folders.mapPicture(script);
  if (!platform::fileExists(path)) {
    picture.problem = problems::mapPictureMissing(script);
    return picture;
  }
  try {
    picture.image = decodeMapPicture(path, picture.faulty);
  } catch (const Error& error) {
    picture.problem = Problem{ProblemCode::MapPictureUnreadable, error.what()};
  }
  return picture;
}

ScriptInspection GameSession::inspect(std::string_view script, MapCheck mapCheck,
                                      ScriptText text) const {
  ScriptInspection result;
  result.script = script;
  result.baseName = scenarioBaseName(script);
  result.kind = scenarioKind(scenarioFileName(script));

  const std::string mapPicture = m_folders.mapPicture(script);
  result.mapPictureFound = platform::fileExists(mapPicture);
  if (!result.mapPictureFound) result.problems.push_back(problems::mapPictureMissing(script));
  result.scenarioFileFound = platform::fileExists(m_folders.scenarioFile(script));
  if (!result.scenarioFileFound) result.problems.push_back(problems::scenarioFileMissing(script));

  if (result.mapPictureFound) {
    try {
      if (mapCheck == MapCheck::Decode) {
        result.preview = decodeMapPicture(mapPicture, result.mapPictureFaulty);
      } else {
        result.mapPictureFaulty = !readDxt1Header(mapPicture).isDxt1;
      }
    } catch (const Error& error) {
      result.problems.push_back({ProblemCode::MapPictureUnreadable, error.what()});
      return result;
    }
    if (result.mapPictureFaulty) result.problems.push_back(problems::mapPictureFaulty(mapPicture));
  }

  try {
    if (text == ScriptText::AnalyseOnly) {
      result.analysis = analyseScriptFile(m_folders.script(script));
    } else {
      result.buffer.LoadFromFile(m_folders.script(script));
      result.analysis = analyseScriptLines(result.buffer);
    }
  } catch (const Error& error) {
    result.problems.push_back({ProblemCode::ScriptUnreadable, error.what()});
    return result;
  }
  result.scriptRead = true;
  result.pristineCopyFound = hasPristineCopy(script);
  if (result.analysis.editState == EditState::NotEditable) {
    result.problems.push_back({ProblemCode::NotEditable, result.analysis.notEditableReason});
  }
  return result;
}

std::optional<Problem> GameSession::ensurePristineCopy(std::string_view script) const {
  if (hasPristineCopy(script)) return std::nullopt;
  platform::Failure failure = platform::createDirectories(m_folders.backupStoreFolderPath());
  if (!failure)
    failure = platform::copyFile(m_folders.script(script), m_folders.pristineCopy(script));
  if (!failure) return std::nullopt;
  return Problem{ProblemCode::NoPristineCopy,
                 "Vom Skript " + std::string(script) + " liegt kein Original im Sicherungsordner " +
                     m_folders.backupStore() + ", und es konnte keines angelegt werden: " +
                     *failure + ". Damit das Original nicht verloren geht, wurde nichts geändert."};
}

ApplyResult GameSession::apply(std::string_view script, ScriptLineBuffer& buffer,
                               const ScriptAnalysis& analysis, const EventToggles& toggles,
                               WhenUnchanged whenUnchanged) const {
  if (analysis.editState == EditState::NotEditable) {
    return refused({ProblemCode::NotEditable, notEditableText(analysis)});
  }
  if (std::optional<Problem> problem = ensurePristineCopy(script)) return refused(*problem);
  if (whenUnchanged == WhenUnchanged::Skip && settingsAlreadyWritten(buffer, analysis, toggles)) {
    return {.outcome = ApplyOutcome::Unchanged, .problem = std::nullopt, .after = analysis};
  }

  const EditOutcome edit = applySettings(buffer, analysis, toggles);
  if (!edit.applied) {
    const ProblemCode code = edit.why == EditRefusal::ScriptChanged ? ProblemCode::ScriptChanged
                                                                    : ProblemCode::NotEditable;
    return refused({code, edit.refusal});
  }
  try {
    buffer.SaveToFile(m_folders.script(script));
  } catch (const Error& error) {
    return {.outcome = ApplyOutcome::Failed,
            .problem = Problem{ProblemCode::SaveFailed, error.what()},
            .after = {}};
  }
  // The edit checked itself by analysing the edited text: that is the script
  // as it now stands on disk.
  return {.outcome = ApplyOutcome::Saved, .problem = std::nullopt, .after = edit.after};
}

RestoreResult GameSession::restore(std::string_view script) const {
  if (!hasPristineCopy(script)) {
    return {RestoreOutcome::Refused,
            Problem{ProblemCode::NoPristineCopy,
                    "Im Sicherungsordner liegt kein Original dieses Skripts."}};
  }
  const platform::Failure failure =
      RestoreOriginalScript(std::string(script), m_folders.scenarios(), m_folders.backupStore());
  if (!failure) return {RestoreOutcome::Restored, std::nullopt};
  return {RestoreOutcome::Failed,
          Problem{ProblemCode::RestoreFailed,
                  "Die Originaldatei konnte nicht wieder hergestellt werden: " + *failure +
                      ". Das Skript ist unverändert."}};
}

}  // namespace glutwacht
