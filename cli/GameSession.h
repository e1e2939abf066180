// The game as the window's start-up finds it, with the window model that works on it.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "app/MainModel.h"
#include "cli/CommandLine.h"
#include "cli/ConsoleDialogs.h"
#include "cli/RunCli.h"

namespace glutwacht::cli {

class GameSession {
 public:
  explicit GameSession(CliContext& context) : m_context(context) {}

  // Finds the game: the folder given, a fresh copy of the sample game, or the
  // registry's entry. False, after the window's message, when the game or its
  // scenario folder is missing: the program then ends with status 0, as the
  // window does. Raises Error when the sample game cannot be copied.
  bool open(const GlobalOptions& options);

  // True when the scenario folder takes new files; otherwise says why not and
  // that nothing was changed. Apply and restore ask before they change anything.
  bool scenarioFolderWritable();

  MainModel& model() { return *m_model; }
  const MainWindowState& state() const { return m_model->state(); }
  ConsoleDialogs& dialogs() { return m_dialogs; }
  CliContext& context() { return m_context; }

  // The list entries chosen, each once, in the order named. Prints every name
  // that is not listed and returns none then.
  std::optional<std::vector<int>> chooseScripts(const ScriptChoice& choice);

 private:
  CliContext& m_context;
  ConsoleDialogs m_dialogs;
  std::optional<MainModel> m_model;
};

}  // namespace glutwacht::cli
