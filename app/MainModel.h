// The main window without a screen: its state and its event handlers, over the game session.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/Dialogs.h"
#include "app/MainWindowState.h"
#include "app/ProgramEnvironment.h"
#include "service/GameSession.h"

namespace glutwacht {

namespace texts {
struct BatchReport;
}

enum class StartupResult {
  Completed,     // the window opens; the font step runs
  EndedByError,  // an error box was shown; the window opens in the state reached
  ExitProgram,   // the game or its scenario folder is missing: end with status 0
};

// Turns the session's results into the captions, flags and boxes the window
// shows; the windows only draw this state and hand clicks over.
class MainModel {
 public:
  MainModel(Dialogs& dialogs, ProgramEnvironment environment);

  const MainWindowState& state() const { return m_state; }

  // Creation of the window: finds the game, prepares the scenario folder and
  // the backup store, writes the manual once, selects and analyses the first script.
  StartupResult FormCreate();
  // The player selected entry `itemIndex` of the list (-1: the list's
  // type-ahead fired with nothing selected).
  void CSFilesClick(int itemIndex);
  // The player selected several rows (Shift or Ctrl with a click, Ctrl+A):
  // `rows` are all the rows now selected, `current` the one with the focus. With
  // one row left this is a plain selection of it; with none nothing changes.
  void CSFilesSelect(std::vector<int> rows, int current);
  // Apply: writes the four switches into the selected script.
  void EinstellenClick();
  // Restore: puts the pristine copy back after a confirmation.
  void OriginalClick();
  void BeendenClick();

  // The player flipped a switch.
  void setToggles(const EventToggles& toggles);
  EventToggles toggles() const;

  // Loads and analyses the selected script and brings the window in line with it.
  void AnalyseScript();

  // Works out the list's row states that are not known yet, at most `count` of
  // them, in list order; true while some are left. The windows call it after
  // they are shown, a few rows at a time, so that a large scenario folder never
  // delays the start.
  bool inspectPendingRows(std::size_t count);

  // The control the handler that just ran wants the keyboard focus on, once;
  // none when the focus stays where it is.
  std::optional<layout::ControlId> takeFocusRequest();

 private:
  bool locateGame();
  LocatedGame chooseGameFolder();
  void writeManualIfMissing();
  void showInspection(ScriptInspection inspection);
  void showSeveral();
  void selectOnly(int itemIndex);
  void inspectRow(std::size_t row);
  void applyToSeveral();
  // Applies to each row the settings `settingsFor` gives its script, as an
  // apply to several scripts does, and says what became of each.
  texts::BatchReport applyToRows(
      const std::vector<int>& rows,
      const std::function<EventToggles(const std::string&)>& settingsFor);
  // Scripts the game put back since the player was last asked: asks once
  // whether their recorded settings go back in.
  void offerReapply();
  // What the session has to say once about the record file and the store.
  void showSessionNotes();
  void restoreSeveral();
  void showSummary(const texts::BatchReport& report, std::string text);
  std::vector<ListRow> selectedRows() const;
  void requestFocusAfter(layout::ControlId button);
  void showAnalysis(const ScriptAnalysis& analysis);
  const std::string& selectedEntry() const;
  void setAllToggles(bool on);
  // Runs a handler; an Error ends it and is shown in the default error box.
  bool runHandler(const std::function<void()>& handler);
  void showFileError(const std::string& text);
  void showHandlerError(const std::string& text, const std::string& systemReason = {});

  Dialogs& m_dialogs;
  ProgramEnvironment m_environment;
  MainWindowState m_state;
  std::optional<GameSession> m_session;
};

}  // namespace glutwacht
