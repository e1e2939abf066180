// The handlers of the main window: start-up, selection, apply, restore, quit.
#include "app/MainModel.h"

#include <algorithm>
#include <exception>
#include <new>
#include <set>
#include <utility>

#include "app/Texts.h"
#include "platform/Error.h"
#include "platform/Messages.h"
#include "service/Manual.h"

namespace glutwacht {
namespace {

// The hidden text control without a script.
std::shared_ptr<const ScriptLineBuffer> noScript() {
  return std::make_shared<const ScriptLineBuffer>();
}

}  // namespace

MainModel::MainModel(Dialogs& dialogs, ProgramEnvironment environment)
    : m_dialogs(dialogs), m_environment(std::move(environment)) {}

bool MainModel::runHandler(const std::function<void()>& handler) {
  try {
    handler();
    return true;
  } catch (const Error& error) {
    showHandlerError(error.what(),
                     error.problem().textNamesReason() ? std::string() : error.systemReason());
    return false;
  } catch (const std::bad_alloc&) {
    // The session reports a script or picture too large for memory itself;
    // this is any other step, which ends as an error would.
    showHandlerError(std::string(tr(messages::kOutOfMemory)));
    return false;
  }
}

void MainModel::showHandlerError(const std::string& text, const std::string& systemReason) {
  m_dialogs.show({MessageKind::HandlerError, std::string(texts::kApplicationTitle),
                  texts::withClosingFullStop(text), systemReason});
}

void MainModel::showFileError(const std::string& text) {
  m_dialogs.show({MessageKind::FileError, std::string(tr(texts::kFileErrorCaption)), text});
}

StartupResult MainModel::FormCreate() {
  bool exitProgram = false;
  const bool completed = runHandler([&] {
    if (!locateGame()) {
      exitProgram = true;
      return;
    }
    {
      const GameLock lock = m_session->lockGame();
      // A store that cannot be made shows later: its scripts get no restore
      // button, and an apply refuses with the reason.
      m_session->prepareScenarioFolder(lock);
      m_state.CSFiles.Items = m_session->scripts();
      m_state.CSFiles.Rows.assign(m_state.CSFiles.Items.size(), ListRow{});
      m_state.BackupFolder = m_session->folders().backupStore();
      writeManualIfMissing();
      m_session->completeBackupStore(lock);
    }
    offerReapply();

    selectOnly(-1);
    m_state.ScriptLineBuffer = noScript();
    m_state.Info.Caption = tr(texts::kNothingSelected);
    m_state.ChangeInfo.Caption.clear();
    if (!m_state.CSFiles.Items.empty()) {
      selectOnly(0);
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
    m_dialogs.show(
        {MessageKind::Error, std::string(tr(texts::kErrorCaption)), located.problem->text});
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
    m_dialogs.show({MessageKind::Error, std::string(tr(texts::kErrorCaption)),
                    texts::noGameInChosenFolder(*folder)});
  }
}

void MainModel::writeManualIfMissing() {
  if (m_environment.manualPdf.empty()) return;
  glutwacht::writeManualIfMissing(m_environment.documentsFolder(), m_environment.manualPdf);
}

void MainModel::CSFilesClick(int itemIndex) {
  selectOnly(itemIndex);
  runHandler([this] { AnalyseScript(); });
}

void MainModel::selectOnly(int itemIndex) {
  m_state.CSFiles.ItemIndex = itemIndex;
  m_state.CSFiles.Selected.clear();
  if (itemIndex >= 0) m_state.CSFiles.Selected.push_back(itemIndex);
}

void MainModel::CSFilesSelect(std::vector<int> rows, int current) {
  const int count = static_cast<int>(m_state.CSFiles.Items.size());
  std::erase_if(rows, [count](int row) { return row < 0 || row >= count; });
  std::sort(rows.begin(), rows.end());
  rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
  if (rows.empty()) return;
  if (rows.size() == 1) {
    CSFilesClick(rows.front());
    return;
  }
  m_state.CSFiles.Selected = std::move(rows);
  const auto& selected = m_state.CSFiles.Selected;
  m_state.CSFiles.ItemIndex = std::find(selected.begin(), selected.end(), current) != selected.end()
                                  ? current
                                  : selected.front();
  runHandler([this] { showSeveral(); });
}

void MainModel::inspectRow(std::size_t row) {
  ListRow& listRow = m_state.CSFiles.Rows.at(row);
  try {
    listRow = glutwacht::listRow(
        m_session->inspect(m_state.CSFiles.Items[row], MapCheck::Header, ScriptText::AnalyseOnly));
  } catch (const Error&) {
    // A row that cannot be worked out says so; selecting it shows why.
    listRow = {.state = RowState::Unreadable, .settings = {}, .pristineCopyFound = false};
  } catch (const std::bad_alloc&) {
    listRow = {.state = RowState::Unreadable, .settings = {}, .pristineCopyFound = false};
  }
}

bool MainModel::inspectPendingRows(std::size_t count) {
  if (!m_session) return false;
  std::vector<ListRow>& rows = m_state.CSFiles.Rows;
  for (std::size_t row = 0; row < rows.size(); ++row) {
    if (rows[row].state != RowState::Unknown) continue;
    if (count == 0) return true;
    inspectRow(row);
    --count;
  }
  return false;
}

std::vector<ListRow> MainModel::selectedRows() const {
  std::vector<ListRow> rows;
  for (const int row : m_state.CSFiles.Selected) {
    rows.push_back(m_state.CSFiles.Rows.at(static_cast<std::size_t>(row)));
  }
  return rows;
}

// Several scripts: the panel offers the switches for all of them, starting
// from the settings they share; there is no single name, map or script to show.
void MainModel::showSeveral() {
  for (const int row : m_state.CSFiles.Selected) {
    if (m_state.CSFiles.Rows[static_cast<std::size_t>(row)].state == RowState::Unknown) {
      inspectRow(static_cast<std::size_t>(row));
    }
  }
  const std::vector<ListRow> rows = selectedRows();
  m_state.ScenarioBaseName.clear();
  m_state.Info.Caption = texts::scriptsSelected(rows.size());
  m_state.SCNStatus.Caption = stateCounts(rows);
  m_state.ChangeInfo.Caption.clear();
  m_state.Image2 = nullptr;
  m_state.PanelVisible = true;
  m_state.ScriptLineBuffer = noScript();
  m_state.ScriptAlreadyEdited = false;
  m_state.LineRegisters = {};
  m_state.Einstellen.Caption = tr(texts::kEinstellenCaptionFirstEdit);
  m_state.Einstellen.Enabled =
      std::any_of(rows.begin(), rows.end(), [](const ListRow& row) { return row.applicable(); });
  m_state.Original.Enabled = std::any_of(rows.begin(), rows.end(),
                                         [](const ListRow& row) { return row.pristineCopyFound; });
  setToggles(sharedSettings(rows));
}

std::optional<layout::ControlId> MainModel::takeFocusRequest() {
  return std::exchange(m_state.focusRequest, std::nullopt);
}

// After a button's work the focus goes back to that button, or to the list when
// the button is off now: never to the next button in the panel, where Space or
// Return would undo what was just done.
void MainModel::requestFocusAfter(layout::ControlId button) {
  const bool enabled = button == layout::ControlId::Einstellen ? m_state.Einstellen.Enabled
                                                               : m_state.Original.Enabled;
  m_state.focusRequest = m_state.PanelVisible && enabled ? button : layout::ControlId::CSFiles;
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
  m_state.ScriptLineBuffer = noScript();
  m_state.MapImageFaulty = false;
  m_state.PanelVisible = true;
  // Only a run that gets to the end of the analysis enables the apply button:
  // after an error the buffer does not hold the selected script.
  m_state.Einstellen.Enabled = false;

  const std::string entry = selectedEntry();
  if (m_session) showInspection(m_session->inspect(entry, MapCheck::Decode, ScriptText::Keep));
}

// Shows what the session found. Everything is known before the first box, so
// the window shows the new scenario (name, campaign, map, state) and only then
// warns about it: a box never stands over the previous scenario.
void MainModel::showInspection(ScriptInspection inspection) {
  m_state.ScenarioBaseName = inspection.baseName;
  m_state.SCNStatus.Caption = scenarioKindText(inspection.kind);
  const auto row = static_cast<std::size_t>(m_state.CSFiles.ItemIndex);
  if (row < m_state.CSFiles.Rows.size()) m_state.CSFiles.Rows[row] = listRow(inspection);

  const auto fileWarning = [](const Problem& problem) {
    return problem.code == ProblemCode::MapPictureMissing ||
           problem.code == ProblemCode::ScenarioFileMissing ||
           problem.code == ProblemCode::MapPictureFaulty;
  };
  const auto readError =
      std::find_if(inspection.problems.begin(), inspection.problems.end(), [](const Problem& p) {
        return p.code == ProblemCode::MapPictureUnreadable ||
               p.code == ProblemCode::ScriptUnreadable;
      });
  if (inspection.preview) m_state.Image2 = inspection.preview;
  if (readError == inspection.problems.end()) {
    m_state.ScriptLineBuffer = std::move(inspection.buffer);
    m_state.Original.Enabled = inspection.pristineCopyFound;
    m_state.PanelVisible = inspection.companionsFound();
    m_state.Info.Caption = inspection.baseName;
    setAllToggles(false);
    m_state.LineRegisters = {};
    showAnalysis(inspection.analysis);
  } else if (std::any_of(inspection.problems.begin(), readError, fileWarning)) {
    // The selection ends on the read error, but its warnings come first, and
    // they name this scenario.
    m_state.Info.Caption = inspection.baseName;
    m_state.PanelVisible = inspection.companionsFound();
  }
  m_dialogs.repaintNow();

  for (auto problem = inspection.problems.begin(); problem != inspection.problems.end();
       ++problem) {
    if (fileWarning(*problem)) {
      showFileError(problem->text);
    } else if (problem == readError) {
      // Ends the selection here, as an error of the step would.
      throw Error(*problem);
    }
  }
  m_state.MapImageFaulty = false;
}

void MainModel::showAnalysis(const ScriptAnalysis& analysis) {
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
  if (m_state.CSFiles.severalSelected()) {
    runHandler([this] { applyToSeveral(); });
    requestFocusAfter(layout::ControlId::Einstellen);
    return;
  }
  runHandler([&] {
    ApplyResult result;
    {
      const GameLock lock = m_session->lockGame();
      m_session->completeBackupStore(lock);
      if (itemIndex == -1 || !m_state.Einstellen.Enabled) return;
      const std::string entry = selectedEntry();
      bufferChanged = true;
      result = m_session->apply(lock, entry, toggles(), WhenUnchanged::Rewrite);
    }
    if (result.outcome != ApplyOutcome::Saved) throw Error(*result.problem);
    bufferChanged = false;
    m_dialogs.show(
        {MessageKind::Information, std::string(tr(texts::kInformationCaption)), texts::saveDone()});
    showSessionNotes();
    selectOnly(itemIndex);
    AnalyseScript();
  });
  if (bufferChanged) {
    // The buffer may hold the edit, the script on disk does not (a refused or
    // failed save leaves it untouched): read the script again before anything
    // else is applied.
    m_state.Einstellen.Enabled = false;
    selectOnly(itemIndex);
    runHandler([this] { AnalyseScript(); });
  }
  requestFocusAfter(layout::ControlId::Einstellen);
}

void MainModel::OriginalClick() {
  const int itemIndex = m_state.CSFiles.ItemIndex;
  if (itemIndex == -1 || !m_session) return;
  if (m_state.CSFiles.severalSelected()) {
    runHandler([this] { restoreSeveral(); });
    requestFocusAfter(layout::ControlId::Original);
    return;
  }
  runHandler([&] {
    const std::string entry = selectedEntry();
    // An unedited script newer than its stored original: the player hears
    // that the original is older before anything is replaced.
    const bool olderOriginal = m_session->hasNewerOriginal(entry);
    const std::string question =
        olderOriginal ? texts::confirmRestoreOlderOriginal(entry) : texts::confirmRestore();
    if (!m_dialogs.confirm(std::string(tr(texts::kConfirmCaption)), question)) return;
    const RestoreResult result =
        m_session->restore(m_session->lockGame(), entry,
                           olderOriginal ? WhenOriginalOlder::Replace : WhenOriginalOlder::Refuse);
    if (result.outcome == RestoreOutcome::Restored) {
      m_dialogs.show({MessageKind::Information, std::string(tr(texts::kInformationCaption)),
                      texts::restoreDone()});
    } else {
      m_dialogs.show({MessageKind::Error, std::string(tr(texts::kErrorCaption)),
                      texts::messageFrame(result.problem->text)});
    }
    showSessionNotes();
    setAllToggles(false);
    selectOnly(itemIndex);
    AnalyseScript();
  });
  requestFocusAfter(layout::ControlId::Original);
}

// Each script on its own: one that is refused or fails never stops the others,
// and a save writes a whole new file or leaves the old one as it was.
void MainModel::applyToSeveral() {
  const std::vector<int> selected = m_state.CSFiles.Selected;
  if (!m_dialogs.confirm(std::string(tr(texts::kConfirmCaption)),
                         texts::confirmApplyToSeveral(selected.size()))) {
    return;
  }
  const EventToggles settings = toggles();
  const texts::BatchReport report =
      applyToRows(selected, [&settings](const std::string&) { return settings; });
  showSummary(report, texts::applySummary(report));
}

texts::BatchReport MainModel::applyToRows(
    const std::vector<int>& rows,
    const std::function<EventToggles(const std::string&)>& settingsFor) {
  texts::BatchReport report;
  report.scripts = rows.size();
  GameLock lock = m_session->lockGame();
  m_session->completeBackupStore(lock);
  for (const int row : rows) {
    const std::string& script = m_state.CSFiles.Items[static_cast<std::size_t>(row)];
    try {
      ScriptInspection inspection = m_session->inspect(script, MapCheck::Header, ScriptText::Keep);
      if (!inspection.companionsFound()) {
        // The scenario does not run as it is: its settings would not help it.
        report.refused.push_back({script, inspection.problems.front().text});
      } else if (!inspection.scriptRead) {
        report.failed.push_back({script, inspection.problems.back().text});
      } else {
        const ApplyResult result =
            m_session->apply(lock, script, settingsFor(script), WhenUnchanged::Skip);
        switch (result.outcome) {
          case ApplyOutcome::Saved:
            report.done.push_back({script, {}});
            break;
          case ApplyOutcome::Unchanged:
            report.unchanged.push_back({script, {}});
            break;
          case ApplyOutcome::Refused:
            report.refused.push_back({script, result.problem->text});
            break;
          case ApplyOutcome::Failed:
            report.failed.push_back({script, result.problem->text});
            break;
        }
      }
    } catch (const Error& error) {
      report.failed.push_back({script, error.what()});
    } catch (const std::bad_alloc&) {
      // One script too large for memory never stops the others.
      report.failed.push_back({script, std::string(tr(messages::kOutOfMemory))});
    }
    inspectRow(static_cast<std::size_t>(row));
  }
  return report;  // the lock goes with it: the box waits on the player, other programs need not
}

void MainModel::offerReapply() {
  const std::vector<std::string> reverted = m_session->revertedScripts();
  const std::set<std::string> now(reverted.begin(), reverted.end());
  const std::set<std::string>& asked = m_session->records().askedAboutReverted;
  const bool anyNew =
      std::any_of(reverted.begin(), reverted.end(),
                  [&asked](const std::string& script) { return !asked.contains(script); });
  // Scripts no longer put back are forgotten, so that the next time the game
  // puts one back it is asked about again.
  if (!anyNew && std::all_of(asked.begin(), asked.end(),
                             [&now](const std::string& script) { return now.contains(script); })) {
    return;
  }
  const bool yes = anyNew && m_dialogs.confirm(std::string(tr(texts::kConfirmCaption)),
                                               texts::confirmReapply(reverted.size()));
  {
    const GameLock lock = m_session->lockGame();
    m_session->changeRecords(
        lock, [&now](SettingsRecords& records) { records.askedAboutReverted = now; });
  }
  if (yes) {
    std::vector<int> rows;
    for (std::size_t row = 0; row < m_state.CSFiles.Items.size(); ++row) {
      if (now.contains(m_state.CSFiles.Items[row])) rows.push_back(static_cast<int>(row));
    }
    const SettingsRecords recorded = m_session->records();
    const texts::BatchReport report = applyToRows(rows, [&recorded](const std::string& script) {
      return recorded.scripts.at(script).toggles;
    });
    const bool anyFailed = !report.failed.empty();
    m_dialogs.show({anyFailed ? MessageKind::Error : MessageKind::Information,
                    std::string(tr(anyFailed ? texts::kErrorCaption : texts::kInformationCaption)),
                    texts::applySummary(report)});
  }
  showSessionNotes();
}

void MainModel::showSessionNotes() {
  for (const Problem& note : m_session->takeNotes()) {
    const bool trouble = note.code == ProblemCode::RecordFileUnwritable;
    m_dialogs.show({trouble ? MessageKind::Error : MessageKind::Information,
                    std::string(tr(trouble ? texts::kErrorCaption : texts::kInformationCaption)),
                    texts::messageFrame(note.text),
                    note.textNamesReason() ? std::string() : note.systemReason});
  }
}

void MainModel::restoreSeveral() {
  const std::vector<int> selected = m_state.CSFiles.Selected;
  if (!m_dialogs.confirm(std::string(tr(texts::kConfirmCaption)),
                         texts::confirmRestoreSeveral(selected.size()))) {
    return;
  }
  texts::BatchReport report;
  report.scripts = selected.size();
  GameLock lock = m_session->lockGame();
  for (const int row : selected) {
    const std::string& script = m_state.CSFiles.Items[static_cast<std::size_t>(row)];
    try {
      const RestoreResult result = m_session->restore(lock, script);
      switch (result.outcome) {
        case RestoreOutcome::Restored:
          report.done.push_back({script, {}});
          break;
        case RestoreOutcome::Refused:
          report.refused.push_back({script, result.problem->text});
          break;
        case RestoreOutcome::Failed:
          report.failed.push_back({script, result.problem->text});
          break;
      }
    } catch (const Error& error) {
      report.failed.push_back({script, error.what()});
    } catch (const std::bad_alloc&) {
      // One script too large for memory never stops the others.
      report.failed.push_back({script, std::string(tr(messages::kOutOfMemory))});
    }
    inspectRow(static_cast<std::size_t>(row));
  }
  lock = {};  // the box waits on the player; other programs need not
  showSummary(report, texts::restoreSummary(report));
}

// One box for a whole batch: an error box when any script failed. The window
// shows every script's new state before the box opens over it.
void MainModel::showSummary(const texts::BatchReport& report, std::string text) {
  showSeveral();
  m_dialogs.repaintNow();
  const bool anyFailed = !report.failed.empty();
  m_dialogs.show({anyFailed ? MessageKind::Error : MessageKind::Information,
                  std::string(tr(anyFailed ? texts::kErrorCaption : texts::kInformationCaption)),
                  std::move(text)});
  showSessionNotes();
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
