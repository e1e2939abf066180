// The handlers of the main window: start-up, selection, apply, restore, quit.
#include "app/MainModel.h"

#include <new>
#include <utility>

#include "app/Texts.h"
#include "platform/Error.h"
#include "platform/FileSystem.h"
#include "platform/Messages.h"

namespace glutwacht {

MainModel::MainModel(Dialogs& dialogs, ProgramEnvironment environment)
    : m_dialogs(dialogs), m_environment(std::move(environment)) {}

bool MainModel::runHandler(const std::function<void()>& handler) {
  try {
    handler();
    return true;
  } catch (const Error& error) {
    showHandlerError(error.what());
    return false;
  } catch (const std::bad_alloc&) {
    // The session reports a script or picture too large for memory itself;
    // this is any other step, which ends as an error would.
    showHandlerError(std::string(messages::kOutOfMemory));
    return false;
  }
}

void MainModel::showHandlerError(const std::string& text) {
  m_dialogs.show({MessageKind::HandlerError, std::string(texts::kApplicationTitle),
                  texts::withClosingFullStop(text)});
}

void MainModel::showFileError(const std::string& text) {
  m_dialogs.show({MessageKind::FileError, std::string(texts::kFileErrorCaption), text});
}

StartupResult MainModel::FormCreate() {
  bool exitProgram = false;
  const bool completed = runHandler([&] {
    if (!locateGame()) {
      exitProgram = true;
      return;
    }
    // A store that cannot be made shows later: its scripts get no restore
    // button, and an apply refuses with the reason.
    m_session->prepareScenarioFolder();
    m_state.CSFiles.Items = m_session->scripts();
    m_state.BackupFolder = m_session->folders().backupStore();
    writeManualIfMissing();
    m_session->completeBackupStore();

    m_state.CSFiles.ItemIndex = -1;
    m_state.ScriptLineBuffer.Clear();
    m_state.Info.Caption = texts::kNothingSelected;
    m_state.ChangeInfo.Caption.clear();
    if (!m_state.CSFiles.Items.empty()) {
      m_state.CSFiles.ItemIndex = 0;
      m_state.MapImageFaulty = false;
      AnalyseScript();
    }
  });
  if (exitProgram) {
    m_state.closeRequested = true;
    return StartupResult::ExitProgram;
  }
  return completed ? StartupResult::Completed : StartupResult::EndedByError;
}

bool MainModel::locateGame() {
  LocatedGame located = glutwacht::locateGame(m_environment.readInstallLocation());
  if (!located.folders) {
    m_dialogs.show({MessageKind::Error, std::string(texts::kErrorCaption), located.problem->text});
    located = chooseGameFolder();
    if (!located.folders) return false;
  }
  m_session.emplace(std::move(*located.folders));
  const GameFolders& folders = m_session->folders();
  m_state.GameFolder = folders.game();
  m_state.ScenarioFolder = folders.scenarios();
  return true;
}

// An install the search does not know (a copied folder, an unusual launcher):
// the player points to it once, and it is kept for the next start.
LocatedGame MainModel::chooseGameFolder() {
  for (;;) {
    const std::optional<std::string> folder = m_dialogs.chooseGameFolder();
    if (!folder) return {};
    LocatedGame located = glutwacht::locateGame(*folder);
    if (located.folders) {
      if (m_environment.rememberGameFolder) {
        try {
          m_environment.rememberGameFolder(*folder);
        } catch (const Error& error) {
          // The game opens all the same; the player only has to choose again next time.
          showHandlerError(error.what());
        }
      }
      return located;
    }
    m_dialogs.show({MessageKind::Error, std::string(texts::kErrorCaption),
                    texts::noGameInChosenFolder(*folder)});
  }
}

void MainModel::writeManualIfMissing() {
  if (m_environment.manualPdf.empty()) return;
  const std::string documents = m_environment.documentsFolder();
  // A system that names no documents folder gets no manual rather than one in the root folder.
  if (documents.empty()) return;
  const std::string path =
      documents + platform::kPathSeparator + std::string(texts::kManualFileName);
  if (!platform::fileExists(path)) ExtractManual(path, m_environment.manualPdf);
}

bool ExtractManual(const std::string& path, std::string_view manualPdf) {
  platform::writeFileAtomically(path, manualPdf);
  return true;
}

void MainModel::CSFilesClick(int itemIndex) {
  m_state.CSFiles.ItemIndex = itemIndex;
  runHandler([this] { AnalyseScript(); });
}

const std::string& MainModel::selectedEntry() const {
  const int index = m_state.CSFiles.ItemIndex;
  if (index < 0 || index >= static_cast<int>(m_state.CSFiles.Items.size())) {
    throw Error(texts::listIndexError(index));
  }
  return m_state.CSFiles.Items[static_cast<std::size_t>(index)];
}

void MainModel::AnalyseScript() {
  m_state.ChangeInfo.Caption.clear();
  m_state.Original.Enabled = false;
  m_state.ScriptAlreadyEdited = false;
  m_state.ScriptLineBuffer.Clear();
  m_state.MapImageFaulty = false;
  m_state.PanelVisible = true;
  // Only a run that gets to the end of the analysis enables the apply button:
  // after an error the buffer does not hold the selected script.
  m_state.Einstellen.Enabled = false;

  const std::string entry = selectedEntry();
  if (m_session) showInspection(m_session->inspect(entry, MapCheck::Decode));
}

// Shows what the session found in the order the selection has always shown
// it: campaign, missing companion files, preview, faulty map, then the script.
void MainModel::showInspection(ScriptInspection inspection) {
  m_state.ScenarioBaseName = inspection.baseName;
  m_state.SCNStatus.Caption = scenarioKindText(inspection.kind);
  bool previewShown = false;
  for (const Problem& problem : inspection.problems) {
    const bool companionMissing = problem.code == ProblemCode::MapPictureMissing ||
                                  problem.code == ProblemCode::ScenarioFileMissing;
    if (!companionMissing && !previewShown) {
      if (inspection.preview) m_state.Image2 = inspection.preview;
      previewShown = true;
    }
    switch (problem.code) {
      case ProblemCode::MapPictureMissing:
      case ProblemCode::ScenarioFileMissing:
        showFileError(problem.text);
        m_state.PanelVisible = false;
        break;
      case ProblemCode::MapPictureFaulty:
        showFileError(problem.text);
        break;
      case ProblemCode::MapPictureUnreadable:
      case ProblemCode::ScriptUnreadable:
        // Ends the selection here, as an error of the step would.
        throw Error(problem.text);
      default:
        break;  // the analysis's outcome shows in ChangeInfo
    }
  }
  if (!previewShown && inspection.preview) m_state.Image2 = inspection.preview;
  m_state.MapImageFaulty = false;

  m_state.ScriptLineBuffer = std::move(inspection.buffer);
  m_state.Original.Enabled = inspection.pristineCopyFound;
  setAllToggles(false);
  m_state.LineRegisters = {};
  m_dialogs.repaintNow();
  m_state.Info.Caption = inspection.baseName;
  showAnalysis(inspection.analysis);
}

void MainModel::showAnalysis(const ScriptAnalysis& analysis) {
  m_analysis = analysis;
  m_state.LineRegisters = analysis.registers;
  m_state.ScriptAlreadyEdited = analysis.ScriptAlreadyEdited;
  m_state.editState = analysis.editState;
  setToggles(analysis.toggles);
  m_state.ChangeInfo.Caption = texts::changeInfo(analysis.editState);
  m_state.Einstellen.Enabled = analysis.editState != EditState::NotEditable;
  // A script without its anchors leaves the caption as the last analysis set it.
  if (const auto caption = texts::einstellenCaption(analysis))
    m_state.Einstellen.Caption = *caption;
}

void MainModel::EinstellenClick() {
  const int itemIndex = m_state.CSFiles.ItemIndex;
  bool bufferChanged = false;
  if (!m_session) return;  // the start-up ended before the game was found
  runHandler([&] {
    m_session->completeBackupStore();
    if (itemIndex == -1 || !m_state.Einstellen.Enabled) return;
    const std::string entry = selectedEntry();
    bufferChanged = true;
    const ApplyResult result = m_session->apply(entry, m_state.ScriptLineBuffer, m_analysis,
                                                toggles(), WhenUnchanged::Rewrite);
    if (result.outcome != ApplyOutcome::Saved) throw Error(result.problem->text);
    bufferChanged = false;
    m_dialogs.show(
        {MessageKind::Information, std::string(texts::kInformationCaption), texts::saveDone()});
    m_state.CSFiles.ItemIndex = itemIndex;
    AnalyseScript();
  });
  if (bufferChanged) {
    // The buffer may hold the edit, the script on disk does not (a refused or
    // failed save leaves it untouched): read the script again before anything
    // else is applied.
    m_state.Einstellen.Enabled = false;
    m_state.CSFiles.ItemIndex = itemIndex;
    runHandler([this] { AnalyseScript(); });
  }
}

void MainModel::OriginalClick() {
  const int itemIndex = m_state.CSFiles.ItemIndex;
  if (itemIndex == -1 || !m_session) return;
  runHandler([&] {
    if (!m_dialogs.confirm(std::string(texts::kConfirmCaption), texts::confirmRestore())) return;
    const RestoreResult result = m_session->restore(selectedEntry());
    if (result.outcome == RestoreOutcome::Restored) {
      m_dialogs.show({MessageKind::Information, std::string(texts::kInformationCaption),
                      texts::restoreDone()});
    } else {
      m_dialogs.show({MessageKind::Error, std::string(texts::kErrorCaption),
                      texts::messageFrame(result.problem->text)});
    }
    setAllToggles(false);
    m_state.CSFiles.ItemIndex = itemIndex;
    AnalyseScript();
  });
}

void MainModel::BeendenClick() {
  m_state.closeRequested = true;
}

void MainModel::setToggles(const EventToggles& toggles) {
  m_state.NoFire.On = toggles.NoFire;
  m_state.NoGod.On = toggles.NoGod;
  m_state.NoPain.On = toggles.NoPain;
  m_state.NoWeather.On = toggles.NoWeather;
}

EventToggles MainModel::toggles() const {
  return {m_state.NoFire.On, m_state.NoGod.On, m_state.NoPain.On, m_state.NoWeather.On};
}

void MainModel::setAllToggles(bool on) {
  setToggles({on, on, on, on});
}

}  // namespace glutwacht
