// Finding the game for a command, and the scripts it names.
#include "cli/OpenGame.h"

#include <algorithm>

#include "cli/ConsoleText.h"
#include "cli/LocateCommand.h"
#include "cli/Terminal.h"

namespace glutwacht::cli {

OpenedGame openGame(const GlobalOptions& options, const CliContext& context) {
  std::string installLocation = options.gameFolder;
  std::optional<locate::GameFolderSearch> search;
  if (installLocation.empty()) {
    // The folder given on the command line is the player's word; without one,
    // every place players keep the game is searched.
    search = context.searchGame({});
    installLocation = installLocationFrom(*search);
  }
  LocatedGame located = locateGame(std::move(installLocation));
  if (!located.folders) return {std::nullopt, std::move(located.problem), std::move(search)};
  OpenedGame opened{GameSession(std::move(*located.folders)), std::nullopt, std::nullopt};
  opened.session->setLockPatience(context.lockPatience);
  return opened;
}

int sayGameNotFound(const OpenedGame& game, Terminal& terminal) {
  Problem problem = *game.problem;
#ifndef _WIN32
  if (problem.code == ProblemCode::RegistryEntryMissing) {
    // Linux has no registry of its own to speak of: the prefixes' entries are
    // among the places listed below.
    problem.text = tr("Caesar IV wurde nicht gefunden.");
  }
#endif
  terminal.problem(problem);
  if (game.search) terminal.warn(searchedPlaces(*game.search));
  terminal.warn(gameFolderAdvice());
  return kGameNotFound;
}

ChosenScripts chooseScripts(const GameSession& session, const ScriptChoice& choice) {
  ChosenScripts chosen;
  if (choice.all) {
    chosen.scripts = session.scripts();
    chosen.noneListed = chosen.scripts.empty();
    return chosen;
  }
  for (const std::string& name : choice.names) {
    const ScriptLookup lookup = session.findScript(name);
    if (!lookup.index) {
      chosen.unknownNames.push_back(*lookup.problem);
      continue;
    }
    const std::string& script = session.scripts()[*lookup.index];
    if (std::find(chosen.scripts.begin(), chosen.scripts.end(), script) == chosen.scripts.end()) {
      chosen.scripts.push_back(script);
    }
  }
  return chosen;
}

std::optional<Problem> scenarioFolderNotWritable(const GameSession& session) {
  const std::optional<Problem> problem = session.scenarioFolderWriteProblem();
  if (!problem) return std::nullopt;
  return Problem{ProblemCode::FolderNotWritable,
                 scenarioFolderNotWritable(session.folders().scenarios(), inSentence(*problem)),
                 problem->systemReason};
}

void sayNotes(GameSession& session, Terminal& terminal) {
  for (const Problem& note : session.takeNotes()) terminal.problem(note);
}

int refusalStatus(const Problem& problem) {
  return problem.code == ProblemCode::GameBusy ? kGameBusy : kScriptFailed;
}

}  // namespace glutwacht::cli
