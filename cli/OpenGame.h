// Opening the game a command works on and choosing its scripts by the names
// given: values, which the command then puts into words.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "cli/CommandLine.h"
#include "cli/RunCli.h"
#include "cli/Terminal.h"
#include "service/GameSession.h"

namespace glutwacht::cli {

// The game the options name: the folder given (for --demo, the sample game's
// copy that runCli made), or the first place players keep the game.
struct OpenedGame {
  std::optional<GameSession> session;
  std::optional<Problem> problem;  // RegistryEntryMissing or ScenarioFolderMissing
  // The places searched, when no folder was given.
  std::optional<locate::GameFolderSearch> search;
};
OpenedGame openGame(const GlobalOptions& options, const CliContext& context);

// Says that the game was not found, where it was looked for and how to name
// its folder; returns the exit status for it.
int sayGameNotFound(const OpenedGame& game, Terminal& terminal);

// The scripts a command works on, each once, in the order named, and the names
// that name no script of the list (ScriptNotListed, ScriptNameAmbiguous).
struct ChosenScripts {
  std::vector<std::string> scripts;
  std::vector<Problem> unknownNames;
  bool noneListed = false;  // every script was asked for, and the list is empty

  bool allFound() const { return unknownNames.empty(); }
};
ChosenScripts chooseScripts(const GameSession& session, const ScriptChoice& choice);

// Why apply and restore change nothing: the scenario folder takes no new
// files (FolderNotWritable). None when it does; they ask before they change anything.
std::optional<Problem> scenarioFolderNotWritable(const GameSession& session);

class Terminal;
// Says on the error stream what the session has to say once about the record
// of settings and the backup store: a damaged record set aside, a record not
// written, an older original kept.
void sayNotes(GameSession& session, Terminal& terminal);

// The exit status for a change refused: kGameBusy while another program works
// on the game, kScriptFailed otherwise.
int refusalStatus(const Problem& problem);

}  // namespace glutwacht::cli
