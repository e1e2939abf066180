// Opening the game and choosing the scripts a command works on.
#include "cli/GameSession.h"

#include <algorithm>
#include <ostream>

#include "app/DemoGame.h"
#include "cli/ConsoleText.h"
#include "cli/ScriptNames.h"
#include "platform/FileSystem.h"

namespace glutwacht::cli {

bool GameSession::open(const GlobalOptions& options) {
  std::string gameFolder = options.gameFolder;
  if (options.demo) {
    gameFolder = prepareDemoGame();
    m_context.err << "Das Beispielspiel wurde nach " << gameFolder << " kopiert.\n";
  }
  m_model.emplace(m_dialogs, m_context.environment(gameFolder));
  if (m_model->locateGame()) return true;
  for (const Message& message : m_dialogs.takeMessages()) {
    m_context.err << consoleText(message.text) << '\n';
  }
  return false;
}

bool GameSession::scenarioFolderWritable() {
  const std::string& folder = state().ScenarioFolder;
  const std::string problem = platform::folderWriteProblem(folder);
  if (problem.empty()) return true;
  m_context.err << scenarioFolderNotWritable(folder, problem) << '\n';
  return false;
}

std::optional<std::vector<int>> GameSession::chooseScripts(const ScriptChoice& choice) {
  const std::vector<std::string>& entries = state().CSFiles.Items;
  std::vector<int> chosen;
  if (choice.all) {
    if (entries.empty())
      m_context.err << "Das Szenarioverzeichnis enthält keine editierbaren Skripte.\n";
    for (std::size_t i = 0; i < entries.size(); ++i) chosen.push_back(static_cast<int>(i));
    return chosen;
  }
  bool allFound = true;
  for (const std::string& name : choice.names) {
    const std::optional<int> index = findListedScript(entries, name);
    if (!index) {
      m_context.err << "Das Skript \"" << name
                    << "\" steht nicht in der Liste der editierbaren Skripte.\n";
      allFound = false;
    } else if (std::find(chosen.begin(), chosen.end(), *index) == chosen.end()) {
      chosen.push_back(*index);
    }
  }
  if (!allFound) return std::nullopt;
  return chosen;
}

}  // namespace glutwacht::cli
