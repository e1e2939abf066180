// Opening the game a command works on, and choosing its scripts by the names given.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "cli/CommandLine.h"
#include "cli/RunCli.h"
#include "service/GameSession.h"

namespace glutwacht::cli {

// The game the options name: the folder given (for --demo, the sample game's
// copy that runCli made), or the first place players keep the game. None, after
// the window's message, when the game or its scenario folder is missing.
std::optional<GameSession> openGame(const GlobalOptions& options, CliContext& context);

// The scripts a command works on, each once, in the order named; a name that
// names no script of the list is reported on the error stream and left out.
struct ChosenScripts {
  std::vector<std::string> scripts;
  bool allFound = true;
};
ChosenScripts chooseScripts(const GameSession& session, const ScriptChoice& choice,
                            CliContext& context);

// None when the scenario folder takes new files; otherwise says why not and
// that nothing was changed. Apply and restore ask before they change anything.
bool scenarioFolderWritable(const GameSession& session, CliContext& context);

// Takes the game's lock for a whole command, waiting as long as the context
// says while another program holds it; says why when it cannot be had.
GameLock lockForCommand(const GameSession& session, CliContext& context);

// The exit status for a change refused: kGameBusy while another program works
// on the game, kScriptFailed otherwise.
int refusalStatus(const Problem& problem);

}  // namespace glutwacht::cli
