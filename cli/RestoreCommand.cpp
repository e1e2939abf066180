// The restore command: pristine copies put back, after a question unless the player said yes.
#include "cli/RestoreCommand.h"

#include <istream>
#include <ostream>

#include "cli/ConsoleText.h"
#include "cli/OpenGame.h"
#include "cli/ScriptReport.h"
#include "text/AsciiCase.h"

namespace glutwacht::cli {
namespace {

std::string withoutBlanks(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r");
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// Asks until the answer is j(a) or n(ein); an empty answer is Yes, the window's
// default button. The end of the input answers No.
bool askYesNo(std::istream& in, std::ostream& prompt, std::string_view question) {
  for (;;) {
    prompt << question << " [J/n] " << std::flush;
    std::string answer;
    if (!std::getline(in, answer)) {
      prompt << '\n';
      return false;
    }
    answer = text::asciiLowered(withoutBlanks(answer));
    if (answer.empty() || answer == "j" || answer == "ja") return true;
    if (answer == "n" || answer == "nein") return false;
    prompt << "Bitte mit j (Ja) oder n (Nein) antworten.\n";
  }
}

constexpr std::string_view kQuestion =
    "Soll die ausgewählte Datei wirklich durch das Original ersetzt werden ?";

// The exit status of one script's restore. The game's lock is taken for each
// restore, not while the question waits for the player.
int restoreScript(const GameSession& session, const std::string& script, const CommandLine& line,
                  CliContext& context) {
  const std::string shown = printable(script);
  if (!session.hasPristineCopy(script)) {
    context.err << shown << ": Im Sicherungsordner liegt kein Original dieses Skripts.\n";
    return kScriptFailed;
  }
  if (!line.yes && !askYesNo(context.in, context.err, shown + ": " + std::string(kQuestion))) {
    context.out << shown << ": nicht ersetzt.\n";
    return kSuccess;
  }
  const RestoreResult result = session.restore(script);
  if (result.outcome != RestoreOutcome::Restored) {
    context.err << shown << ": " << problemText(*result.problem) << '\n';
    return refusalStatus(*result.problem);
  }
  context.out << shown << ": Die Originaldatei wurde wieder hergestellt.\n";
  const ScriptInspection now = session.inspect(script, MapCheck::Header);
  context.out << shown << ": "
              << (now.scriptRead ? settingsLine(now.analysis.editState, now.analysis.toggles)
                                 : std::string("nicht gelesen"))
              << '\n';
  return kSuccess;
}

}  // namespace

int runRestore(const CommandLine& line, CliContext& context) {
  if (!line.yes && !context.inputIsTerminal) {
    context.err << "restore fragt vor dem Ersetzen nach, doch die Eingabe ist kein Terminal.\n"
                   "Mit --yes wird ohne Rückfrage ersetzt.\n";
    return kUsageError;
  }
  std::optional<GameSession> session = openGame(line.global, context);
  if (!session) return kGameNotFound;
  if (!scenarioFolderWritable(*session, context)) return kScriptFailed;
  // As the window's start-up does, so that a read-only script can be put back;
  // the rest of the start-up is left out, lest a missing backup store be
  // filled from scripts that are already edited.
  session->resetScriptAttributes();
  session->listScripts();
  const ChosenScripts chosen = chooseScripts(*session, line.scripts, context);
  if (!chosen.allFound) return kScriptFailed;

  int status = kSuccess;
  for (const std::string& script : chosen.scripts) {
    const int scriptStatus = restoreScript(*session, script, line, context);
    if (scriptStatus == kGameBusy || status == kSuccess) status = scriptStatus;
  }
  return status;
}

}  // namespace glutwacht::cli
