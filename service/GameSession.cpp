// Listing, inspecting, editing and restoring a game's scripts, with results instead of dialogs.
#include "service/GameSession.h"

#include <new>
#include <utility>

#include "platform/Error.h"
#include "scenario/ScriptEnumeration.h"
#include "script/ScriptEdit.h"

namespace glutwacht {
namespace {

Problem withCode(Problem problem, ProblemCode code) {
  problem.code = code;
  return problem;
}

ApplyResult refused(Problem problem) {
  return {.outcome = ApplyOutcome::Refused, .problem = std::move(problem), .after = {}};
}

ApplyResult failed(Problem problem) {
  return {.outcome = ApplyOutcome::Failed, .problem = std::move(problem), .after = {}};
}

// Why the edit itself refused, in the words of the session's own checks: with
// the script and its analysis kept together, only a script that would not read
// back as edited gets this far.
Problem editRefusal(EditRefusal why, const ScriptAnalysis& analysis) {
  switch (why) {
    case EditRefusal::ScriptChanged:
      return problems::scriptChanged();
    case EditRefusal::WouldNotReadBack:
      return problems::wouldNotReadBack();
    case EditRefusal::NotEditable:
    case EditRefusal::None:
      break;
  }
  return problems::notEditable(analysis.notEditableReason);
}

std::shared_ptr<const RgbImage> decodeMapPicture(const std::string& path, bool& faulty) {
  return std::make_shared<const RgbImage>(LoadDxt1Image(path, faulty));
}

constexpr std::string_view kOnlyInsideGameFolder =
    " Glutwacht ändert nur Dateien, die im Spielordner liegen; es wurde nichts geändert.";

}  // namespace

LocatedGame locateGame(std::string installLocation) {
  if (installLocation.empty()) return {std::nullopt, problems::registryEntryMissing()};
  GameFolders folders(std::move(installLocation));
  if (!platform::directoryExists(folders.scenariosFolderPath())) {
    return {std::nullopt, problems::scenarioFolderMissing()};
  }
  return {std::move(folders), std::nullopt};
}

std::string installLocationFrom(const locate::GameFolderSearch& search) {
  if (search.chosen) return search.candidates[*search.chosen].folder;
  for (const locate::GameFolderCandidate& candidate : search.candidates) {
    if (!candidate.folder.empty()) return candidate.folder;
  }
  return {};
}

bool ScriptInspection::applicable() const {
  return scriptRead && companionsFound() && analysis.editState != EditState::NotEditable;
}

GameSession::GameSession(GameFolders folders) : m_folders(std::move(folders)) {}

GameLock GameSession::lockGame() const {
  // The lock file and the sweep of temporary files lie in these folders: through a
  // link out of the game, both would create or remove files elsewhere.
  if (std::optional<Problem> outside = foldersOutsideGameFolder()) return {nullptr, outside};
  const std::string lockFile = m_folders.lockFile();
  std::unique_ptr<platform::FileLock> hold;
  try {
    hold = platform::lockFile(lockFile, m_lockPatience);
  } catch (const Error& error) {
    return {nullptr, problems::lockFailed(lockFile, error.systemReason())};
  }
  if (!hold) return {nullptr, problems::gameBusy(lockFile)};
  // Once per hold, not per script: no other run can be writing a temporary
  // file now, and a batch of hundreds of scripts does not read the folders
  // again for each.
  removeLeftoverTemporaryFiles();
  return {std::move(hold), std::nullopt};
}

void GameSession::removeLeftoverTemporaryFiles() const {
  platform::removeLeftoverTemporaryFiles(m_folders.scenarios());
  platform::removeLeftoverTemporaryFiles(m_folders.backupStore());
}

std::optional<Problem> GameSession::outsideGameFolder(const std::string& path,
                                                      const std::string& what) const {
  if (platform::isSymbolicLink(path)) {
    return Problem{ProblemCode::OutsideGameFolder, what + " ist eine symbolische Verknüpfung." +
                                                       std::string(kOnlyInsideGameFolder)};
  }
  if (const std::optional<std::string> real = platform::realPathOutside(path, m_folders.game())) {
    return Problem{ProblemCode::OutsideGameFolder,
                   what + " liegt in Wahrheit unter " + *real + ", außerhalb des Spielordners " +
                       m_folders.game() + "." + std::string(kOnlyInsideGameFolder)};
  }
  return std::nullopt;
}

std::optional<Problem> GameSession::foldersOutsideGameFolder() const {
  for (const auto& [folder, what] : {std::pair{m_folders.data(), "Der Ordner Data"},
                                     std::pair{m_folders.scenarios(), "Der Szenarioordner"},
                                     std::pair{m_folders.backupStore(), "Der Sicherungsordner"}}) {
    if (const std::optional<std::string> real =
            platform::realPathOutside(folder, m_folders.game())) {
      return Problem{ProblemCode::OutsideGameFolder,
                     std::string(what) + " liegt in Wahrheit unter " + *real +
                         ", außerhalb des Spielordners " + m_folders.game() + "." +
                         std::string(kOnlyInsideGameFolder)};
    }
  }
  return std::nullopt;
}

void GameSession::listScripts() {
  m_scripts = ListScenarioScripts(m_folders.scenarios());
}

void GameSession::resetScriptAttributes() const {
  ResetScriptAttributes(m_folders.scenarios());
}

StorePreparation GameSession::prepareScenarioFolder(const GameLock& lock) {
  // Scripts that lie outside the game keep the attributes they have.
  if (!foldersOutsideGameFolder()) resetScriptAttributes();
  listScripts();
  StorePreparation preparation;
  if (!lock.held()) {
    preparation.notLocked = lock.problem;
    return preparation;
  }
  if (platform::directoryExists(m_folders.backupStoreFolderPath())) return preparation;
  if (std::optional<Problem> outside = outsideGameFolder(m_folders.data(), "Der Ordner Data")) {
    preparation.storeNotCreated = std::move(outside);
    return preparation;
  }
  preparation.storeNotCreated = platform::createDirectories(m_folders.backupStoreFolderPath());
  if (!preparation.storeNotCreated) {
    preparation.copiesNotTaken = CopyAllScripts(m_folders.scenarios(), m_folders.backupStore());
  }
  return preparation;
}

std::vector<CopyFailure> GameSession::completeBackupStore(const GameLock& lock) const {
  std::optional<Problem> refusal = lock.problem;
  if (!refusal && platform::directoryExists(m_folders.backupStoreFolderPath())) {
    refusal = outsideGameFolder(m_folders.backupStoreFolderPath(), "Der Sicherungsordner");
  }
  if (!refusal)
    return CompleteBackupStore(m_scripts, m_folders.scenarios(), m_folders.backupStore());
  // Nothing is copied; an apply makes sure of its own script's copy.
  std::vector<CopyFailure> failures;
  for (const std::string& script : m_scripts) {
    if (!hasPristineCopy(script)) failures.push_back({script, *refusal});
  }
  return failures;
}

ScriptLookup GameSession::findScript(std::string_view name) const {
  return findListedScript(name, m_scripts, scriptEntryNames(m_folders.scenarios()));
}

bool GameSession::hasPristineCopy(std::string_view script) const {
  return platform::fileExists(m_folders.pristineCopy(script));
}

std::optional<Problem> GameSession::scenarioFolderWriteProblem() const {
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
    picture.problem = withCode(error.problem(), ProblemCode::MapPictureUnreadable);
  } catch (const std::bad_alloc&) {
    picture.image.reset();
    picture.problem = Problem{ProblemCode::MapPictureUnreadable,
                              "Zu wenig Arbeitsspeicher für das Kartenbild " + path + "."};
  }
  return picture;
}

ScriptInspection GameSession::inspect(std::string_view script, MapCheck mapCheck, ScriptText text) {
  // A script kept before goes first: a large one is never held twice.
  if (text == ScriptText::Keep) m_kept.reset();
  try {
    return inspectWithin(script, mapCheck, text);
  } catch (const std::bad_alloc&) {
    // The whole script or picture is held in memory; the window ends the
    // selection on this problem, as on a script it cannot read.
    m_kept.reset();
    ScriptInspection result;
    result.script = script;
    result.baseName = scenarioBaseName(script);
    result.kind = scenarioKind(scenarioFileName(script));
    result.problems.push_back({ProblemCode::ScriptUnreadable, problems::outOfMemory(script).text});
    return result;
  }
}

ScriptInspection GameSession::inspectWithin(std::string_view script, MapCheck mapCheck,
                                            ScriptText text) {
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
      result.problems.push_back(withCode(error.problem(), ProblemCode::MapPictureUnreadable));
      return result;
    }
    if (result.mapPictureFaulty) result.problems.push_back(problems::mapPictureFaulty(mapPicture));
  }

  if (text == ScriptText::Keep) {
    if (std::optional<Problem> unread = keep(script)) {
      result.problems.push_back(std::move(*unread));
      return result;
    }
    result.buffer = m_kept->buffer;
    result.analysis = m_kept->analysis;
  } else {
    try {
      result.analysis = analyseScriptFile(m_folders.script(script));
    } catch (const Error& error) {
      result.problems.push_back(withCode(error.problem(), ProblemCode::ScriptUnreadable));
      return result;
    }
  }
  result.scriptRead = true;
  result.pristineCopyFound = hasPristineCopy(script);
  if (result.analysis.editState == EditState::NotEditable) {
    result.problems.push_back({ProblemCode::NotEditable, result.analysis.notEditableReason});
  }
  return result;
}

std::optional<Problem> GameSession::keep(std::string_view script) {
  if (m_kept && m_kept->script == script) return std::nullopt;
  m_kept.reset();
  auto buffer = std::make_shared<ScriptLineBuffer>();
  try {
    buffer->LoadFromFile(m_folders.script(script));
  } catch (const Error& error) {
    return withCode(error.problem(), ProblemCode::ScriptUnreadable);
  }
  ScriptAnalysis analysis = analyseScriptLines(*buffer);
  m_kept = KeptScript{
      .script = std::string(script), .buffer = std::move(buffer), .analysis = std::move(analysis)};
  return std::nullopt;
}

std::optional<Problem> GameSession::ensurePristineCopy(std::string_view script) const {
  if (hasPristineCopy(script)) return std::nullopt;
  std::optional<Problem> failure = platform::createDirectories(m_folders.backupStoreFolderPath());
  if (!failure)
    failure = outsideGameFolder(m_folders.backupStoreFolderPath(), "Der Sicherungsordner");
  if (!failure)
    failure = platform::copyFile(m_folders.script(script), m_folders.pristineCopy(script));
  if (!failure) return std::nullopt;
  return Problem{ProblemCode::NoPristineCopy,
                 "Vom Skript " + std::string(script) + " liegt kein Original im Sicherungsordner " +
                     m_folders.backupStore() +
                     ", und es konnte keines angelegt werden: " + inSentence(*failure) +
                     ". Damit das Original nicht verloren geht, wurde nichts geändert.",
                 failure->systemReason};
}

std::optional<Problem> GameSession::changedSinceRead(std::string_view script,
                                                     const ScriptLineBuffer& buffer) const {
  // The file the text was read from or saved to, untouched since: no need to
  // read it again. A program that saves as we do replaces the file, which makes
  // it another file; one that writes in place changes the time it was written.
  const std::optional<platform::FileVersion>& read = buffer.FileVersion();
  if (read && read == platform::fileVersion(m_folders.script(script))) return std::nullopt;
  ScriptLineBuffer onDisk;
  try {
    onDisk.LoadFromFile(m_folders.script(script));
    if (onDisk.SaveToBytes() == buffer.SaveToBytes()) return std::nullopt;
  } catch (const Error& error) {
    return withCode(error.problem(), ProblemCode::ScriptUnreadable);
  }
  return problems::scriptChanged();
}

ApplyResult GameSession::apply(const GameLock& lock, std::string_view script,
                               const EventToggles& toggles, WhenUnchanged whenUnchanged) {
  try {
    if (std::optional<Problem> unread = keep(script)) return refused(std::move(*unread));
    if (m_kept->analysis.editState == EditState::NotEditable) {
      return refused(problems::notEditable(m_kept->analysis.notEditableReason));
    }
    if (!lock.held()) return refused(*lock.problem);
    const ApplyResult result = applyKept(script, toggles, whenUnchanged);
    if (result.outcome == ApplyOutcome::Failed) m_kept.reset();
    return result;
  } catch (const std::bad_alloc&) {
    m_kept.reset();
    Problem problem = problems::outOfMemory(script);
    problem.text += " Es wurde nichts geändert.";
    return failed(std::move(problem));
  }
}

ApplyResult GameSession::applyKept(std::string_view script, const EventToggles& toggles,
                                   WhenUnchanged whenUnchanged) {
  const std::string path = m_folders.script(script);
  if (std::optional<Problem> outside = outsideGameFolder(path, "Das Skript " + std::string(script)))
    return refused(*outside);
  if (std::optional<Problem> problem = ensurePristineCopy(script)) return refused(*problem);
  ScriptLineBuffer& buffer = *m_kept->buffer;
  // The window read the script when it was selected; another program may have
  // written it since. The kept script stays as it was read, so that every
  // later apply says so too until the script is read again.
  if (std::optional<Problem> changed = changedSinceRead(script, buffer)) return refused(*changed);
  if (whenUnchanged == WhenUnchanged::Skip &&
      settingsAlreadyWritten(buffer, m_kept->analysis, toggles)) {
    return {.outcome = ApplyOutcome::Unchanged, .problem = std::nullopt, .after = m_kept->analysis};
  }

  EditOutcome edit = applySettings(buffer, m_kept->analysis, toggles);
  if (!edit.applied) {
    // The buffer may hold the edit now, the file does not.
    Problem why = editRefusal(edit.why, m_kept->analysis);
    m_kept.reset();
    return refused(std::move(why));
  }
  try {
    buffer.SaveToFile(path);
  } catch (const Error& error) {
    return failed(withCode(error.problem(), ProblemCode::SaveFailed));
  }
  // The edit checked itself by analysing the edited text: that is the script
  // as it now stands on disk.
  m_kept->analysis = std::move(edit.after);
  return {.outcome = ApplyOutcome::Saved, .problem = std::nullopt, .after = m_kept->analysis};
}

RestoreResult GameSession::restore(const GameLock& lock, std::string_view script) const {
  if (!lock.held()) return {RestoreOutcome::Refused, lock.problem};
  if (!hasPristineCopy(script)) {
    return {RestoreOutcome::Refused,
            Problem{ProblemCode::NoPristineCopy,
                    "Im Sicherungsordner liegt kein Original dieses Skripts."}};
  }
  const std::string name(script);
  for (const auto& [path, what] :
       {std::pair{m_folders.script(script), "Das Skript " + name},
        std::pair{m_folders.pristineCopy(script),
                  "Das Original von " + name + " im Sicherungsordner"}}) {
    if (std::optional<Problem> outside = outsideGameFolder(path, what)) {
      return {RestoreOutcome::Refused, std::move(outside)};
    }
  }
  // A store filled by a crashed program or on a full disk may hold empty copies:
  // put back, one would leave the game an empty script.
  const platform::PathKind copy = platform::pathKind(m_folders.pristineCopy(script));
  if (copy.kind == platform::PathKind::Kind::File && copy.size == 0) {
    return {RestoreOutcome::Refused,
            Problem{ProblemCode::NoPristineCopy,
                    "Das Original von " + name +
                        " im Sicherungsordner ist leer (0 Bytes) und "
                        "wird nicht zurückgeschrieben. Das Skript ist unverändert."}};
  }
  const std::optional<Problem> failure =
      RestoreOriginalScript(std::string(script), m_folders.scenarios(), m_folders.backupStore());
  if (!failure) return {RestoreOutcome::Restored, std::nullopt};
  return {RestoreOutcome::Failed,
          Problem{ProblemCode::RestoreFailed,
                  "Die Originaldatei konnte nicht wieder hergestellt werden: " +
                      inSentence(*failure) + ". Das Skript ist unverändert.",
                  failure->systemReason}};
}

}  // namespace glutwacht
