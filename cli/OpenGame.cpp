// Finding the game for a command, and the scripts it names.
#include "cli/OpenGame.h"

#include <algorithm>
#include <ostream>

#include "cli/ConsoleText.h"

namespace glutwacht::cli {

std::optional<GameSession> openGame(const GlobalOptions& options, CliContext& context) {
  std::string installLocation = options.gameFolder;
  if (installLocation.empty()) {
    // The folder given on the command line is the player's word; without one,
    // every place players keep the game is searched.
    installLocation = installLocationFrom(context.searchGame({}));
  }
  LocatedGame located = locateGame(std::move(installLocation));
  if (!located.folders) {
    context.err << consoleText(located.problem->text) << '\n';
    return std::nullopt;
  }
  GameSession session(std::move(*located.folders));
  session.setLockPatience(context.lockPatience);
  return session;
}

ChosenScripts chooseScripts(const GameSession& session, const ScriptChoice& choice,
                            CliContext& context) {
  ChosenScripts chosen;
  if (choice.all) {
    if (session.scripts().empty()) {
      context.err << "Das Szenarioverzeichnis enthält keine editierbaren Skripte.\n";
    }
    chosen.scripts = session.scripts();
    return chosen;
  }
  for (const std::string& name : choice.names) {
    const ScriptLookup lookup = session.findScript(name);
    if (!lookup.index) {
      context.err << printable(lookup.problem->text) << '\n';
      chosen.allFound = false;
      continue;
    }
    const std::string& script = session.scripts()[*lookup.index];
    if (std::find(chosen.scripts.begin(), chosen.scripts.end(), script) == chosen.scripts.end()) {
      chosen.scripts.push_back(script);
    }
  }
  return chosen;
}

bool scenarioFolderWritable(const GameSession& session, CliContext& context) {
  const std::optional<Problem> problem = session.scenarioFolderWriteProblem();
  if (!problem) return true;
  context.err << scenarioFolderNotWritable(session.folders().scenarios(), inSentence(*problem))
              << '\n';
  return false;
}

GameLock lockForCommand(const GameSession& session, CliContext& context) {
  GameLock lock = session.lockGame();
  if (!lock.held()) context.err << consoleText(lock.problem->text) << '\n';
  return lock;
}

int refusalStatus(const Problem& problem) {
  return problem.code == ProblemCode::GameBusy ? kGameBusy : kScriptFailed;
}

}  // namespace glutwacht::cli
