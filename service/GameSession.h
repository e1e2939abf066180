// The engine's one entry for every front end: a game's scripts listed, inspected, edited and
// restored, with results that say what happened and why, and nothing shown.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "locate/GameFolderSearch.h"
#include "platform/FileLock.h"
#include "platform/FileSystem.h"
#include "preview/Dxt1Decoder.h"
#include "scenario/ScenarioFolder.h"
#include "scenario/ScenarioKind.h"
#include "script/EventToggles.h"
#include "script/ScriptAnalysis.h"
#include "script/ScriptLineBuffer.h"
#include "service/GameFolders.h"
#include "service/Problem.h"
#include "service/ScriptLookup.h"
#include "service/SettingsRecords.h"

namespace glutwacht {

// The game as found from its install folder, or why it was not found.
struct LocatedGame {
  std::optional<GameFolders> folders;
  std::optional<Problem> problem;  // RegistryEntryMissing or ScenarioFolderMissing
};

// `installLocation` as the registry gives it (empty when there is none) or as
// the player names it.
LocatedGame locateGame(std::string installLocation);

// The folder to open from a search of every place players keep the game: the
// first that holds the scenario folder; otherwise the first folder named at
// all, so that its missing scenario folder is what the player hears; empty
// when no place names a folder.
std::string installLocationFrom(const locate::GameFolderSearch& search);

// How much of the map picture an inspection reads.
enum class MapCheck {
  Header,  // enough to tell whether it is there, sound and DXT1
  Decode,  // the whole picture, for a preview
};

// What an inspection keeps of the script.
enum class ScriptText {
  Keep,         // the session keeps the script and its analysis for the next apply
  AnalyseOnly,  // read and analysed piece by piece and not kept: a large script costs no memory
};

// One script as the window shows it when it is selected.
struct ScriptInspection {
  std::string script;    // the list entry, e.g. "Amida.cs"
  std::string baseName;  // "Amida"
  ScenarioKind kind = ScenarioKind::User;
  bool mapPictureFound = false;
  bool scenarioFileFound = false;
  bool mapPictureFaulty = false;
  std::shared_ptr<const RgbImage> preview;  // MapCheck::Decode only
  bool scriptRead = false;
  // The script as read, which the session keeps for the next apply (an apply
  // changes it in place); null for ScriptText::AnalyseOnly.
  std::shared_ptr<const ScriptLineBuffer> buffer;
  ScriptAnalysis analysis;  // of the script, when it was read
  bool pristineCopyFound = false;
  // What the player last chose for this script through Glutwacht.
  std::optional<RecordedSettings> record;
  // The script reads as unedited and is not its pristine copy: a patch or the
  // player brought a newer original.
  bool newerOriginal = false;
  // In the order the window reports them: missing companion files, a faulty
  // map picture, a map picture or script that could not be read (which ends
  // the inspection there), and last why the script is not editable.
  std::vector<Problem> problems;

  bool companionsFound() const { return mapPictureFound && scenarioFileFound; }
  // The settings can be written: the script was read and analysed as editable
  // or edited, and the scenario's companion files are there.
  bool applicable() const;
  // Unedited while settings are recorded for it: the game or its launcher put
  // the script back (a file check, a repair, an update).
  bool reverted() const;
};

// A scenario's map picture, decoded for a preview.
struct MapPicture {
  std::shared_ptr<const RgbImage> image;
  bool faulty = false;             // not DXT1; decoded all the same
  std::optional<Problem> problem;  // MapPictureMissing or MapPictureUnreadable: no image
};

// What an apply may do with settings the script already has.
enum class WhenUnchanged {
  Rewrite,  // write the setter lines again, as the window's apply button does
  Skip,     // leave the file untouched
};

enum class ApplyOutcome { Saved, Unchanged, Refused, Failed };

struct ApplyResult {
  ApplyOutcome outcome = ApplyOutcome::Refused;
  std::optional<Problem> problem;  // why, when Refused or Failed
  // The script as it now stands on disk, analysed; when Saved or Unchanged.
  ScriptAnalysis after;
};

// What a restore does with a script that is not edited and newer than its
// pristine copy.
enum class WhenOriginalOlder {
  Refuse,   // leave the newer script (OriginalOlder)
  Replace,  // the player was asked and wants the older original back
};

enum class RestoreOutcome { Restored, Refused, Failed };

struct RestoreResult {
  RestoreOutcome outcome = RestoreOutcome::Refused;
  std::optional<Problem> problem;  // why, when Refused or Failed
};

// What preparing the scenario folder could not do; nothing is lost by it, but
// the scripts concerned have no pristine copy until a later try succeeds.
struct StorePreparation {
  std::optional<Problem> storeNotCreated;   // the store was missing and could not be made
  std::vector<CopyFailure> copiesNotTaken;  // of the store's first filling
  std::optional<Problem> notLocked;         // the game's lock was not had: the store was left
};

// A hold on the game's lock, or why there is none. While a hold exists no other
// program changes the game's scripts or its backup store through Glutwacht.
// Every step that changes them takes the hold as its first argument and
// refuses with its problem when there is none.
struct GameLock {
  std::unique_ptr<platform::FileLock> hold;
  std::optional<Problem> problem;  // GameBusy or LockFailed when not held

  bool held() const { return hold != nullptr; }
};

class GameSession {
 public:
  // How long a change waits while another program holds the game's lock.
  static constexpr std::chrono::milliseconds kLockPatience{3000};

  explicit GameSession(GameFolders folders);

  void setLockPatience(std::chrono::milliseconds patience) { m_lockPatience = patience; }
  // Takes the game's lock, waiting while another program holds it; taken, it
  // removes the temporary files a killed run left. A front end takes it once
  // around a run of changes (the start-up's preparation, an apply of many
  // scripts) and hands it to each, so that what it reads in between stays true
  // until it has written. A second hold while one lives waits in vain.
  GameLock lockGame() const;

  const GameFolders& folders() const { return m_folders; }
  // The editable scripts in the order of the folder's enumeration.
  const std::vector<std::string>& scripts() const { return m_scripts; }

  // Lists the editable scripts; changes nothing on disk.
  void listScripts();
  // Gives every script of the scenario folder normal attributes, so that none
  // stays read-only.
  void resetScriptAttributes() const;
  // The start-up's work on the folders: normal attributes first (so that the
  // pristine copies carry them), the list, and the backup store created and
  // filled with every script when it is missing; temporary files a killed run
  // left are removed. Completing the store is a step of its own, which the
  // window runs after writing its manual. Without the game's lock the store is
  // left as it is.
  StorePreparation prepareScenarioFolder(const GameLock& lock);
  // Copies every listed script that has no pristine copy into the store;
  // without the game's lock nothing is copied, and each script without a copy
  // is reported with the reason.
  std::vector<CopyFailure> completeBackupStore(const GameLock& lock) const;

  // The script of the list a name typed by the player means (see ScriptLookup.h).
  ScriptLookup findScript(std::string_view name) const;

  bool hasPristineCopy(std::string_view script) const;
  // None when the scenario folder takes new files; otherwise the system's reason.
  std::optional<Problem> scenarioFolderWriteProblem() const;

  MapPicture loadMapPicture(std::string_view script) const;

  // Reads the script and its companions as the window's selection does. With
  // ScriptText::Keep the session keeps the script and its analysis for the next
  // apply to it, in place of what it kept before.
  ScriptInspection inspect(std::string_view script, MapCheck mapCheck, ScriptText text);

  // Writes the switches into the script as the session kept it from its last
  // inspection (read now when it kept none of this script) and saves it.
  // Refuses, changing nothing on disk, when the analysis does not allow the
  // edit, when the game's lock is not held, when the script is a link or lies
  // outside the game folder, when no pristine copy is in the store and none can
  // be made, when the script was changed on disk since it was read, or when the
  // edited text would not read back as edited with exactly these switches.
  // Saved, the kept script is the file on disk; a refusal after the edit or a
  // failed save lets it go, so that the next apply reads the script again.
  ApplyResult apply(const GameLock& lock, std::string_view script, const EventToggles& toggles,
                    WhenUnchanged whenUnchanged);

  // Puts the pristine copy back over the script; the copy stays in the store,
  // and the settings recorded for the script are forgotten: the player chose
  // the original. Refuses without the game's lock, when the script or its copy
  // is a link or lies outside the game folder, and, unless told to replace it,
  // when the script is not edited and newer than its copy.
  RestoreResult restore(const GameLock& lock, std::string_view script,
                        WhenOriginalOlder whenOlder = WhenOriginalOlder::Refuse);

  // Whether `script` reads as unedited and differs from its pristine copy.
  bool hasNewerOriginal(std::string_view script) const;

  // The settings recorded for each scenario (Data\CSSavePfad\Glutwacht.json).
  // A damaged file reads as no records; it is set aside at the next change.
  const SettingsRecords& records();
  // Why the record file cannot be taken as it is (damaged or foreign); none
  // when it is sound or missing.
  const std::optional<std::string>& recordsDamage() {
    readRecords();
    return m_recordsDamage;
  }
  // Changes the records under the game's lock and writes them in one step,
  // reading the file again first, so that what another program recorded
  // meanwhile stays. A damaged file is first set aside under another name.
  // False, with a note, when the file could not be written.
  bool changeRecords(const GameLock& lock, const std::function<void(SettingsRecords&)>& change);
  // The listed scripts that were put back: recorded, and unedited now.
  std::vector<std::string> revertedScripts();
  // What the player should hear once about the record file and the store:
  // a damaged file set aside, a record not written, an older original kept.
  // Taken, they are gone.
  std::vector<Problem> takeNotes();

 private:
  // A script read for an edit, with its analysis.
  struct KeptScript {
    std::string script;
    std::shared_ptr<ScriptLineBuffer> buffer;
    ScriptAnalysis analysis;
  };

  ScriptInspection inspectWithin(std::string_view script, MapCheck mapCheck, ScriptText text);
  // Makes the kept script `script`, reading it now when the session keeps
  // another or none; why not when it cannot be read.
  std::optional<Problem> keep(std::string_view script);
  ApplyResult applyKept(std::string_view script, const EventToggles& toggles,
                        WhenUnchanged whenUnchanged);
  std::optional<Problem> ensurePristineCopy(std::string_view script) const;
  // Why `path` may not be written: a link, or a real path outside the game folder.
  std::optional<Problem> outsideGameFolder(const std::string& path, const std::string& what) const;
  // Why the game's Data folder, its scenario folder or its backup store may not be
  // written: one of them leads out of the game folder.
  std::optional<Problem> foldersOutsideGameFolder() const;
  // Why `buffer` is no longer the script on disk: another program wrote it
  // since it was read, or it cannot be read again.
  std::optional<Problem> changedSinceRead(std::string_view script,
                                          const ScriptLineBuffer& buffer) const;
  void removeLeftoverTemporaryFiles() const;
  void readRecords();
  std::optional<Problem> setAsideDamagedRecords();
  void recordChoice(const GameLock& lock, std::string_view script, const EventToggles& toggles);
  // The store's copy of an unedited script that differs from it goes to
  // "ältere Originale", and the script becomes the pristine copy.
  std::optional<Problem> replaceOlderOriginal(std::string_view script);

  GameFolders m_folders;
  std::vector<std::string> m_scripts;
  std::chrono::milliseconds m_lockPatience = kLockPatience;
  // What the last inspection with ScriptText::Keep read, for the next apply.
  std::optional<KeptScript> m_kept;
  // The record file as last read, and the version it was read in.
  SettingsRecords m_records;
  std::optional<platform::FileVersion> m_recordsVersion;
  bool m_recordsPresent = false;
  std::optional<std::string> m_recordsDamage;
  std::vector<Problem> m_notes;
};

}  // namespace glutwacht
