// Listing, inspecting, editing and restoring a game's scripts, with results instead of dialogs.
#include "service/GameSession.h"

#include <algorithm>
#include <array>
#include <new>
#include <utility>

#include "platform/Error.h"
#include "scenario/ScriptEnumeration.h"
#include "script/ScriptEdit.h"
#include "text/Catalog.h"

namespace glutwacht {
namespace {

// Takes the problem by value, so the caller's original keeps its code. The text and system reason
// pass through unchanged; the new code tells the caller which step failed.
Problem withCode(Problem problem, ProblemCode code) {
  problem.code = code;
  return problem;
}

// For outcomes reached before the script file is written. apply() keeps the script in memory after
// a refusal, so a later apply need not read it again.
ApplyResult refused(Problem problem) {
  return {.outcome = ApplyOutcome::Refused, .problem = std::move(problem), .after = {}};
}

// For a save that broke off or memory that ran out. Here the kept text may hold an edit that the
// file lacks, which is why apply() drops the kept script along with this outcome.
ApplyResult failed(Problem problem) {
  return {.outcome = ApplyOutcome::Failed, .problem = std::move(problem), .after = {}};
}

// Why the edit itself refused, in the words of the session's own checks: with
// the script and its analysis kept together, only a script that would not read
// back as edited gets this far.
Problem editRefusal(EditRefusal why, const ScriptAnalysis& analysis) {
  // The last two cases leave the switch and share the message after it, which takes its reason
  // from the analysis. The caller asks only when the edit was not applied, so None is no normal
  // way in.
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

// `faulty` is a second result beside the picture. The pixels sit behind a shared pointer to const,
// so handing the picture on copies a pointer and not the image.
std::shared_ptr<const RgbImage> decodeMapPicture(const std::string& path, bool& faulty) {
  return std::make_shared<const RgbImage>(LoadDxt1Image(path, faulty));
}

// Whether two files hold the same bytes; read piece by piece, so that a large
// script is never held whole. A file that cannot be read differs.
bool sameBytes(const std::string& first, const std::string& second) {
  // Kind and size settle most differences without opening either file. A missing file or a folder
  // is not of kind File and so counts as different, even when both paths are missing.
  const platform::PathKind a = platform::pathKind(first);
  const platform::PathKind b = platform::pathKind(second);
  if (a.kind != platform::PathKind::Kind::File || b.kind != platform::PathKind::Kind::File ||
      a.size != b.size) {
    return false;
  }
  try {
    platform::SequentialFile one(first);
    platform::SequentialFile other(second);
    // Two pieces of 65,536 bytes on the stack are all the text held at one time. With full reads,
    // two files of 150,000 bytes are compared in pieces of 65,536, 65,536 and 18,928 bytes.
    std::array<char, 64 * 1024> left{};
    std::array<char, 64 * 1024> right{};
    for (;;) {
      const std::size_t count = one.read(left);
      std::size_t filled = 0;
      // A read may deliver less than was asked for, so the second file is read until it has
      // matched the first one's piece. If 65,536 bytes are wanted and 40,000 arrive, the next read
      // asks for 25,536 and puts them at offset 40,000. A read of 0 means that the second file
      // ended early.
      while (filled < count) {
        const std::size_t more = other.read(std::span(right).subspan(filled, count - filled));
        if (more == 0) return false;
        filled += more;
      }
      // The first file is at its end. The second must be too: it may have grown since the sizes
      // were compared.
      if (count == 0) return other.read(right) == 0;
      if (!std::equal(left.begin(), left.begin() + static_cast<std::ptrdiff_t>(count),
                      right.begin()))
        return false;
    }
  } catch (const Error&) {
    return false;
  }
}

// The first name of `base`, `base-2`, `base-3` … that no file bears: a file
// set aside is never overwritten.
std::string freeName(const std::string& base) {
  // With `base` and `base-2` taken, the result is `base-3`. Whatever is not Missing counts as
  // taken, a folder as well as a file. The name is tested but not reserved, so callers rely on the
  // game's lock to keep other runs from choosing the same one.
  std::string name = base;
  for (int suffix = 2; platform::pathKind(name).kind != platform::PathKind::Kind::Missing;
       ++suffix) {
    name = base + "-" + std::to_string(suffix);
  }
  return name;
}

// For calls that test or create the folder itself. An empty string has no last character to look
// at, hence the first condition.
std::string withoutFinalSeparator(std::string folder) {
  if (!folder.empty() && folder.back() == platform::kPathSeparator) folder.pop_back();
  return folder;
}

// Marked for translation here and translated by tr() at each use, because a compile-time constant
// cannot depend on the language chosen at run time.
constexpr std::string_view kOnlyInsideGameFolder =
    trLater("Glutwacht ändert nur Dateien, die im Spielordner liegen; es wurde nichts geändert.");

}  // namespace

// An empty location has to stop here: GameFolders would append a separator to it and so search
// from the root of the file system. The scenarios folder is the sign that a game is there. The
// result holds either folders or a problem.
LocatedGame locateGame(std::string installLocation) {
  if (installLocation.empty()) return {std::nullopt, problems::registryEntryMissing()};
  GameFolders folders(std::move(installLocation));
  if (!platform::directoryExists(folders.scenariosFolderPath())) {
    return {std::nullopt, problems::scenarioFolderMissing()};
  }
  return {std::move(folders), std::nullopt};
}

// Without a chosen candidate the first one that names a folder is used, so that locateGame() can
// report on that place. An empty result makes it report the missing registry entry instead.
std::string installLocationFrom(const locate::GameFolderSearch& search) {
  if (search.chosen) return search.candidates[*search.chosen].folder;
  for (const locate::GameFolderCandidate& candidate : search.candidates) {
    if (!candidate.folder.empty()) return candidate.folder;
  }
  return {};
}

// scriptRead comes first because the analysis means nothing until the script has been read.
bool ScriptInspection::applicable() const {
  return scriptRead && companionsFound() && analysis.editState != EditState::NotEditable;
}

// restore() erases the record, so a script put back through the session does not count as
// reverted. revertedScripts() applies the same test to the whole list; the two must stay in step.
bool ScriptInspection::reverted() const {
  return scriptRead && record && analysis.editState == EditState::Editable;
}

// Reads nothing from disk: the script list is filled by listScripts() and the records are read
// when first asked for.
GameSession::GameSession(GameFolders folders) : m_folders(std::move(folders)) {}

// Gives either a hold or a problem, never both and never neither. apply() dereferences the lock's
// problem whenever held() is false, so each new way to fail here must set one.
GameLock GameSession::lockGame() const {
  // The lock file and the sweep of temporary files lie in these folders: through a
  // link out of the game, both would create or remove files elsewhere.
  if (std::optional<Problem> outside = foldersOutsideGameFolder()) return {nullptr, outside};
  const std::string lockFile = m_folders.lockFile();
  std::unique_ptr<platform::FileLock> hold;
  try {
    // Two different failures: an exception means that the lock file itself could not be used, a
    // null result that another program still holds the lock.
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

// Needs the hold, since another run's temporary file would otherwise vanish while it is being
// written. These are the folders that receive scripts, pristine copies and the settings record.
void GameSession::removeLeftoverTemporaryFiles() const {
  platform::removeLeftoverTemporaryFiles(m_folders.scenarios());
  platform::removeLeftoverTemporaryFiles(m_folders.backupStore());
}

std::optional<Problem> GameSession::outsideGameFolder(const std::string& path,
                                                      const std::string& what) const {
  // A link is refused even when its target lies within the game folder. The second test then
  // catches a path that is no link itself but has a parent folder leading elsewhere. `what` opens
  // the message's sentence, so callers pass it translated and capitalised, such as "Das Skript
  // Amida.cs".
  if (platform::isSymbolicLink(path)) {
    return Problem{ProblemCode::OutsideGameFolder,
                   format(tr("%1 ist eine symbolische Verknüpfung."), {what}) + " " +
                       std::string(tr(kOnlyInsideGameFolder))};
  }
  if (const std::optional<std::string> real = platform::realPathOutside(path, m_folders.game())) {
    return Problem{ProblemCode::OutsideGameFolder,
                   format(tr("%1 liegt in Wahrheit unter %2, außerhalb des Spielordners %3."),
                          {what, *real, m_folders.game()}) +
                       " " + std::string(tr(kOnlyInsideGameFolder))};
  }
  return std::nullopt;
}

std::optional<Problem> GameSession::foldersOutsideGameFolder() const {
  // Data comes first because the other two lie below it: when Data leads out of the game, the
  // message names the folder that is the cause. Unlike outsideGameFolder(), this accepts a link
  // whose target stays inside the game.
  for (const auto& [folder, what] :
       {std::pair{m_folders.data(), trLater("Der Ordner Data")},
        std::pair{m_folders.scenarios(), trLater("Der Szenarioordner")},
        std::pair{m_folders.backupStore(), trLater("Der Sicherungsordner")}}) {
    if (const std::optional<std::string> real =
            platform::realPathOutside(folder, m_folders.game())) {
      return Problem{ProblemCode::OutsideGameFolder,
                     format(tr("%1 liegt in Wahrheit unter %2, außerhalb des Spielordners %3."),
                            {tr(what), *real, m_folders.game()}) +
                         " " + std::string(tr(kOnlyInsideGameFolder))};
    }
  }
  return std::nullopt;
}

// A snapshot: completeBackupStore(), findScript() and revertedScripts() work from this list and do
// not see scripts added later until it is read again.
void GameSession::listScripts() {
  m_scripts = ListScenarioScripts(m_folders.scenarios());
}

void GameSession::resetScriptAttributes() const {
  ResetScriptAttributes(m_folders.scenarios());
}

StorePreparation GameSession::prepareScenarioFolder(const GameLock& lock) {
  // Scripts that lie outside the game keep the attributes they have.
  if (!foldersOutsideGameFolder()) resetScriptAttributes();
  // Listing needs no hold, so the player sees the scripts even while another program keeps the
  // game. What follows is about the backup store and waits for the lock.
  listScripts();
  StorePreparation preparation;
  if (!lock.held()) {
    preparation.notLocked = lock.problem;
    return preparation;
  }
  // A store that exists is left as it is here; completeBackupStore() adds the copies it lacks.
  if (platform::directoryExists(m_folders.backupStoreFolderPath())) return preparation;
  // The store does not exist yet, so its parent is tested: a Data folder leading out of the game
  // would have the store created there.
  if (std::optional<Problem> outside =
          outsideGameFolder(m_folders.data(), std::string(tr("Der Ordner Data")))) {
    preparation.storeNotCreated = std::move(outside);
    return preparation;
  }
  // Copies are taken once the folder has been created. A script that could not be copied is listed
  // in the result and does not undo the others.
  preparation.storeNotCreated = platform::createDirectories(m_folders.backupStoreFolderPath());
  if (!preparation.storeNotCreated) {
    preparation.copiesNotTaken = CopyAllScripts(m_folders.scenarios(), m_folders.backupStore());
  }
  return preparation;
}

std::vector<CopyFailure> GameSession::completeBackupStore(const GameLock& lock) const {
  // A lock that is not held brings the first reason to refuse. The store's location is tested only
  // without such a reason, and only if the store exists.
  std::optional<Problem> refusal = lock.problem;
  if (!refusal && platform::directoryExists(m_folders.backupStoreFolderPath())) {
    refusal = outsideGameFolder(m_folders.backupStoreFolderPath(),
                                std::string(tr("Der Sicherungsordner")));
  }
  if (!refusal)
    return CompleteBackupStore(m_scripts, m_folders.scenarios(), m_folders.backupStore());
  // Nothing is copied; an apply makes sure of its own script's copy.
  std::vector<CopyFailure> failures;
  // Each script without a copy is reported with the same reason. Scripts that have their copy are
  // no failures, although nothing was done for them either.
  for (const std::string& script : m_scripts) {
    if (!hasPristineCopy(script)) failures.push_back({script, *refusal});
  }
  return failures;
}

ScriptLookup GameSession::findScript(std::string_view name) const {
  // Compares the name with the list as last read and with the folder's entries as they are now.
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
  // Memory running out is caught here and not left to the caller: it concerns the picture alone,
  // and the kept script stays as it is.
  try {
    picture.image = decodeMapPicture(path, picture.faulty);
  } catch (const Error& error) {
    picture.problem = withCode(error.problem(), ProblemCode::MapPictureUnreadable);
  } catch (const std::bad_alloc&) {
    picture.image.reset();
    picture.problem =
        Problem{ProblemCode::MapPictureUnreadable,
                format(tr("Zu wenig Arbeitsspeicher für das Kartenbild %1."), {path})};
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
    // Built anew, so nothing half gathered gets out. scriptRead is not set, which makes
    // applicable() false.
    ScriptInspection result;
    result.script = script;
    result.baseName = scenarioBaseName(script);
    result.kind = scenarioKind(scenarioFileName(script));
    result.problems.push_back({ProblemCode::ScriptUnreadable, problems::outOfMemory(script).text});
    return result;
  }
}

// Gathers problems and does not stop at the first: a missing companion file is noted and the
// script is still read. An unreadable picture or script ends the inspection early, before
// scriptRead is set, so the fields filled after it hold no findings then.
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
      // Decoding gives the preview and finds faults on the way. The other choice reads just the
      // header, which is enough to tell whether the format is DXT1 but yields no preview.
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
    // The buffer is shared with the kept script, not copied: an apply edits the very text that
    // this result points to. The analysis is a copy and stays as it was at the inspection.
    result.buffer = m_kept->buffer;
    result.analysis = m_kept->analysis;
  } else {
    try {
      // For callers that do not need the text: the analysis is made from the file and the kept
      // script is left alone.
      result.analysis = analyseScriptFile(m_folders.script(script));
    } catch (const Error& error) {
      result.problems.push_back(withCode(error.problem(), ProblemCode::ScriptUnreadable));
      return result;
    }
  }
  result.scriptRead = true;
  result.pristineCopyFound = hasPristineCopy(script);
  // records() brings m_records up to date and returns that same object, so the iterator may be
  // compared with m_records.end() on the next line.
  const auto recorded = records().scripts.find(std::string(script));
  if (recorded != m_records.scripts.end()) result.record = recorded->second;
  // An edited script differs from its copy because of the edit, so differing bytes say something
  // only about an unedited one. The comparison comes last because it reads both files.
  result.newerOriginal = result.pristineCopyFound && !result.analysis.ScriptAlreadyEdited &&
                         !sameBytes(m_folders.script(script), m_folders.pristineCopy(script));
  // A script that cannot be edited has still been read: scriptRead stays true and the reason is
  // listed as a problem.
  if (result.analysis.editState == EditState::NotEditable) {
    result.problems.push_back({ProblemCode::NotEditable, result.analysis.notEditableReason});
  }
  return result;
}

std::optional<Problem> GameSession::keep(std::string_view script) {
  // Does not look at the file again, even if it has changed since. changedSinceRead() catches that
  // before an edit is saved.
  if (m_kept && m_kept->script == script) return std::nullopt;
  m_kept.reset();
  // The text stays in a local buffer until it is read and analysed, so m_kept holds either a
  // complete script or none. After a return without a problem it is set, and callers dereference
  // it without a test.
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
  // Each step runs only if the one before raised no problem. The location is tested before the
  // copy, which would otherwise be written through a link to a place outside the game.
  std::optional<Problem> failure = platform::createDirectories(m_folders.backupStoreFolderPath());
  if (!failure)
    failure = outsideGameFolder(m_folders.backupStoreFolderPath(),
                                std::string(tr("Der Sicherungsordner")));
  if (!failure)
    failure = platform::copyFile(m_folders.script(script), m_folders.pristineCopy(script));
  if (!failure) return std::nullopt;
  // Whatever step failed, the caller gets one code and one sentence. The platform's text is fitted
  // into it, and the system reason is kept beside it.
  return Problem{
      ProblemCode::NoPristineCopy,
      format(tr("Vom Skript %1 liegt kein Original im Sicherungsordner %2, und es konnte "
                "keines angelegt werden: %3. Damit das Original nicht verloren geht, "
                "wurde nichts geändert."),
             {script, m_folders.backupStore(), inSentence(*failure)}),
      failure->systemReason};
}

std::optional<Problem> GameSession::changedSinceRead(std::string_view script,
                                                     const ScriptLineBuffer& buffer) const {
  // The file the text was read from or saved to, untouched since: no need to
  // read it again. A program that saves as we do replaces the file, which makes
  // it another file; one that writes in place changes the time it was written.
  const std::optional<platform::FileVersion>& read = buffer.FileVersion();
  // The first condition matters: without it, a text with no recorded version and a file with none
  // would count as equal.
  if (read && read == platform::fileVersion(m_folders.script(script))) return std::nullopt;
  ScriptLineBuffer onDisk;
  try {
    onDisk.LoadFromFile(m_folders.script(script));
    // Both sides go through the same conversion to bytes, so just a difference in content counts.
    // A file saved again with the same text has another version but equal bytes, and the apply
    // goes on.
    if (onDisk.SaveToBytes() == buffer.SaveToBytes()) return std::nullopt;
  } catch (const Error& error) {
    return withCode(error.problem(), ProblemCode::ScriptUnreadable);
  }
  return problems::scriptChanged();
}

ApplyResult GameSession::apply(const GameLock& lock, std::string_view script,
                               const EventToggles& toggles, WhenUnchanged whenUnchanged) {
  try {
    // The script's own obstacles are looked at before the lock, so a script that cannot be read or
    // edited is reported as such even while another program holds the game.
    if (std::optional<Problem> unread = keep(script)) return refused(std::move(*unread));
    if (m_kept->analysis.editState == EditState::NotEditable) {
      return refused(problems::notEditable(m_kept->analysis.notEditableReason));
    }
    if (!lock.held()) return refused(*lock.problem);
    const ApplyResult result = applyKept(script, toggles, whenUnchanged);
    // The buffer already holds the edit that did not reach the file. Dropped, it makes the next
    // apply start from the text on disk.
    if (result.outcome == ApplyOutcome::Failed) m_kept.reset();
    // Unchanged counts as well: the script already carries these settings, and the record may lack
    // them. A record that cannot be written leaves the outcome as it is and goes to the notes.
    if (result.outcome == ApplyOutcome::Saved || result.outcome == ApplyOutcome::Unchanged) {
      recordChoice(lock, script, toggles);
    }
    return result;
  } catch (const std::bad_alloc&) {
    // The text may be half edited when memory runs out, so it must not serve a later apply.
    m_kept.reset();
    Problem problem = problems::outOfMemory(script);
    problem.text += " " + std::string(tr("Es wurde nichts geändert."));
    return failed(std::move(problem));
  }
}

ApplyResult GameSession::applyKept(std::string_view script, const EventToggles& toggles,
                                   WhenUnchanged whenUnchanged) {
  // Relies on apply() having kept this script and checked the lock. The checks that can refuse all
  // come before SaveToFile, so a refusal leaves the script file as it was.
  const std::string path = m_folders.script(script);
  if (std::optional<Problem> outside =
          outsideGameFolder(path, format(tr("Das Skript %1"), {script})))
    return refused(*outside);
  if (std::optional<Problem> problem = ensurePristineCopy(script)) return refused(*problem);
  ScriptLineBuffer& buffer = *m_kept->buffer;
  // The window read the script when it was selected; another program may have
  // written it since. The kept script stays as it was read, so that every
  // later apply says so too until the script is read again.
  if (std::optional<Problem> changed = changedSinceRead(script, buffer)) return refused(*changed);
  // Stands before the older original is replaced and before the edit, so a skipped script costs no
  // write to itself. Any other choice writes the settings again even if they are already there.
  if (whenUnchanged == WhenUnchanged::Skip &&
      settingsAlreadyWritten(buffer, m_kept->analysis, toggles)) {
    return {.outcome = ApplyOutcome::Unchanged, .problem = std::nullopt, .after = m_kept->analysis};
  }

  // An unedited script is the original the player has now: the store must
  // hold it before the edit, and an older copy there is kept aside.
  if (!m_kept->analysis.ScriptAlreadyEdited) {
    if (std::optional<Problem> problem = replaceOlderOriginal(script)) return refused(*problem);
  }
  // Changes the kept buffer in place and returns the analysis of the edited text, which replaces
  // the kept analysis once the file is saved.
  EditOutcome edit = applySettings(buffer, m_kept->analysis, toggles);
  if (!edit.applied) {
    // The buffer may hold the edit now, the file does not.
    Problem why = editRefusal(edit.why, m_kept->analysis);
    // Must follow the line above, which still reads the kept analysis.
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

RestoreResult GameSession::restore(const GameLock& lock, std::string_view script,
                                   WhenOriginalOlder whenOlder) {
  // Every refusal below comes before the script is written; Failed is returned only when putting
  // the original back went wrong.
  if (!lock.held()) return {RestoreOutcome::Refused, lock.problem};
  if (!hasPristineCopy(script)) {
    return {RestoreOutcome::Refused,
            Problem{ProblemCode::NoPristineCopy,
                    std::string(tr("Im Sicherungsordner liegt kein Original dieses Skripts."))}};
  }
  const std::string name(script);
  // Both ends are tested: the script because it is overwritten, the copy because its content ends
  // up in the game.
  for (const auto& [path, what] :
       {std::pair{m_folders.script(script), format(tr("Das Skript %1"), {name})},
        std::pair{m_folders.pristineCopy(script),
                  format(tr("Das Original von %1 im Sicherungsordner"), {name})}}) {
    if (std::optional<Problem> outside = outsideGameFolder(path, what)) {
      return {RestoreOutcome::Refused, std::move(outside)};
    }
  }
  // Protects an unedited script that differs from its copy, as after a game update, from being
  // replaced by the older text. With the other choice the caller accepts that.
  if (whenOlder == WhenOriginalOlder::Refuse && hasNewerOriginal(script)) {
    return {RestoreOutcome::Refused,
            Problem{ProblemCode::OriginalOlder,
                    format(tr("Das Skript %1 ist nicht editiert, und das gesicherte Original ist "
                              "älter als das Skript. Es wurde nicht ersetzt."),
                           {name})}};
  }
  // A store filled by a crashed program or on a full disk may hold empty copies:
  // put back, one would leave the game an empty script.
  const platform::PathKind copy = platform::pathKind(m_folders.pristineCopy(script));
  if (copy.kind == platform::PathKind::Kind::File && copy.size == 0) {
    return {RestoreOutcome::Refused,
            Problem{ProblemCode::NoPristineCopy,
                    format(tr("Das Original von %1 im Sicherungsordner ist leer (0 Bytes) und "
                              "wird nicht zurückgeschrieben. Das Skript ist unverändert."),
                           {name})}};
  }
  const std::optional<Problem> failure =
      RestoreOriginalScript(std::string(script), m_folders.scenarios(), m_folders.backupStore());
  if (!failure) {
    // Without this the restored script would still have a record and show up as reverted. A record
    // that cannot be written adds a note; the script is restored all the same.
    changeRecords(lock, [name](SettingsRecords& records) {
      records.scripts.erase(name);
      records.askedAboutReverted.erase(name);
    });
    return {RestoreOutcome::Restored, std::nullopt};
  }
  return {RestoreOutcome::Failed,
          Problem{ProblemCode::RestoreFailed,
                  format(tr("Die Originaldatei konnte nicht wieder hergestellt werden: %1. Das "
                            "Skript ist unverändert."),
                         {inSentence(*failure)}),
                  failure->systemReason}};
}

bool GameSession::hasNewerOriginal(std::string_view script) const {
  if (!hasPristineCopy(script)) return false;
  try {
    // An edited script differs from its copy through the edit, so it is ruled out before the bytes
    // are compared.
    if (analyseScriptFile(m_folders.script(script)).ScriptAlreadyEdited) return false;
  } catch (const Error&) {
    return false;  // a script that cannot be read is no newer original
  }
  return !sameBytes(m_folders.script(script), m_folders.pristineCopy(script));
}

std::optional<Problem> GameSession::replaceOlderOriginal(std::string_view script) {
  const std::string pristine = m_folders.pristineCopy(script);
  const std::string current = m_folders.script(script);
  // The usual case: the store already holds the present original. A file that cannot be read
  // counts as different, and the copying below then reports why.
  if (sameBytes(current, pristine)) return std::nullopt;
  const auto notDone = [&](const Problem& failure) {
    return Problem{ProblemCode::NoPristineCopy,
                   format(tr("Das Skript %1 ist neuer als sein gesichertes Original, doch das "
                             "ältere Original konnte nicht beiseitegelegt werden: %2. Damit kein "
                             "Original verloren geht, wurde nichts geändert."),
                          {script, inSentence(failure)}),
                   failure.systemReason};
  };
  const std::string folder = m_folders.olderOriginals();
  std::optional<Problem> failure = platform::createDirectories(withoutFinalSeparator(folder));
  if (!failure) {
    failure =
        outsideGameFolder(withoutFinalSeparator(folder), format(tr("Der Ordner %1"), {folder}));
  }
  if (failure) return notDone(*failure);
  // The first copy set aside on a date is named after script and date, such as "Amida.cs."
  // followed by the date; a second one on that date gets "-2" appended.
  const std::string aside =
      freeName(folder + std::string(script) + "." + utcDate(std::chrono::system_clock::now()));
  // The older original is copied aside before its place is overwritten. If the second copy fails,
  // the store still has the older one and the set-aside file is merely a duplicate.
  if ((failure = platform::copyFile(pristine, aside))) return notDone(*failure);
  // Replaced in one step: the store never lacks an original of the script.
  if ((failure = platform::copyFile(current, pristine))) return notDone(*failure);
  m_notes.push_back(
      {ProblemCode::OlderOriginalSetAside,
       format(tr("Das Skript %1 war neuer als sein gesichertes Original (etwa nach einem Update "
                 "des Spiels). Es ist jetzt das Original; das ältere liegt unter %2."),
              {script, aside})});
  return std::nullopt;
}

void GameSession::readRecords() {
  const std::string path = m_folders.settingsRecord();
  const std::optional<platform::FileVersion> version = platform::fileVersion(path);
  // A missing file has no version, so it passes this test each time and ends below with empty
  // records.
  if (version && version == m_recordsVersion) return;
  // The version is taken before the content. If the file is replaced in between, the stored
  // version is the older one, and the next call reads again instead of trusting outdated records.
  m_recordsVersion = version;
  m_records = {};
  m_recordsDamage.reset();
  const platform::SmallFile file = platform::readSmallFile(path);
  m_recordsPresent = file.present;
  if (!file.present) return;
  if (file.problem) {
    // Not damaged, only not readable now: it is never set aside for that.
    Problem note{ProblemCode::RecordFileUnwritable,
                 format(tr("Die gespeicherten Einstellungen in %1 konnten nicht gelesen werden: "
                           "%2."),
                        {path, inSentence(*file.problem)}),
                 file.problem->systemReason};
    // Without a stored version each call tries to read again, so the same note would pile up until
    // takeNotes() is called.
    if (std::find(m_notes.begin(), m_notes.end(), note) == m_notes.end())
      m_notes.push_back(std::move(note));
    // Present, without a version and without damage: this combination is how changeRecords()
    // recognises a file it must not write over.
    m_recordsVersion.reset();
    return;
  }
  ReadRecords read = readRecordsJson(file.text);
  m_records = std::move(read.records);
  m_recordsDamage = std::move(read.damage);
}

const SettingsRecords& GameSession::records() {
  // The reference points to the session's own records, which the next read or change replaces;
  // callers must not hold it across one.
  readRecords();
  return m_records;
}

std::optional<Problem> GameSession::setAsideDamagedRecords() {
  const std::string path = m_folders.settingsRecord();
  const std::string aside =
      freeName(path + ".beschädigt-" + utcDate(std::chrono::system_clock::now()));
  // Copied, not moved: the damaged file stays in place until the new one replaces it, so a failure
  // in between loses nothing. The caller makes sure that there is damage, which the note
  // dereferences.
  if (std::optional<Problem> failure = platform::copyFile(path, aside)) return failure;
  m_notes.push_back(
      {ProblemCode::RecordFileSetAside,
       format(tr("Die gespeicherten Einstellungen in %1 waren nicht lesbar (%2). Die Datei wurde "
                 "als %3 beiseitegelegt; Glutwacht beginnt eine neue."),
              {path, *m_recordsDamage, aside})});
  return std::nullopt;
}

bool GameSession::changeRecords(const GameLock& lock,
                                const std::function<void(SettingsRecords&)>& change) {
  if (!lock.held()) return false;
  // Read under the hold, so that entries another program wrote since the last read are carried
  // over into the new file.
  readRecords();
  const std::string path = m_folders.settingsRecord();
  const auto notWritten = [&](const Problem& failure) {
    m_notes.push_back({ProblemCode::RecordFileUnwritable,
                       format(tr("Die gewählten Einstellungen konnten nicht in %1 vermerkt "
                                 "werden: %2. Die Skripte selbst sind davon nicht betroffen."),
                              {path, inSentence(failure)}),
                       failure.systemReason});
    return false;
  };
  if (m_recordsPresent && !m_recordsVersion && !m_recordsDamage) {
    // There, but not readable: writing over it would lose what it holds.
    return notWritten(
        {ProblemCode::RecordFileUnwritable, std::string(tr("die Datei ist nicht lesbar"))});
  }
  // The change is made on a copy. m_records takes it over only after the file is written, so
  // memory does not claim what the disk lacks.
  SettingsRecords changed = m_records;
  change(changed);
  // An equal result writes nothing and counts as success. A damaged file is replaced even then.
  if (changed == m_records && !m_recordsDamage) return true;
  if (m_recordsDamage) {
    if (std::optional<Problem> failure = setAsideDamagedRecords()) return notWritten(*failure);
  }
  if (std::optional<Problem> failure =
          platform::createDirectories(m_folders.backupStoreFolderPath())) {
    return notWritten(*failure);
  }
  try {
    platform::writeFileAtomically(path, recordsJson(changed));
  } catch (const Error& error) {
    return notWritten(error.problem());
  }
  m_records = std::move(changed);
  m_recordsDamage.reset();
  m_recordsPresent = true;
  // Remembers the version just written, so that the next readRecords() does not read back what is
  // already in memory.
  m_recordsVersion = platform::fileVersion(path);
  return true;
}

void GameSession::recordChoice(const GameLock& lock, std::string_view script,
                               const EventToggles& toggles) {
  const std::string name(script);
  // The result is ignored, because a failure to write has already gone to the notes. Returning
  // early from the change leaves the records equal, and changeRecords() then skips the write.
  changeRecords(lock, [&](SettingsRecords& records) {
    const auto known = records.scripts.find(name);
    // The same choice again keeps its time: a second apply changes no byte.
    if (known != records.scripts.end() && known->second.toggles == toggles) return;
    records.scripts[name] = {toggles, utcTimestamp(std::chrono::system_clock::now())};
  });
}

std::vector<std::string> GameSession::revertedScripts() {
  std::vector<std::string> reverted;
  // Stays valid through the loop, since nothing in it reads or changes the records.
  const SettingsRecords& recorded = records();
  for (const std::string& script : m_scripts) {
    // The lookup comes first, so scripts without a record are not opened. Records of scripts that
    // are no longer in the list are passed over.
    if (!recorded.scripts.contains(script)) continue;
    try {
      if (analyseScriptFile(m_folders.script(script)).editState == EditState::Editable) {
        reverted.push_back(script);
      }
    } catch (const Error&) {
      // A script that cannot be read shows so in its row; it is not reapplied.
    }
  }
  return reverted;
}

std::vector<Problem> GameSession::takeNotes() {
  // Hands the notes over and leaves the list empty, so each is delivered once. A settings record
  // that stays unreadable is noted anew after that.
  return std::exchange(m_notes, {});
}

}  // namespace glutwacht
