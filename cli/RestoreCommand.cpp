// The restore command: per script a selection and the restore button, with the window's question.
#include "cli/RestoreCommand.h"

#include <ostream>

#include "cli/ConsoleText.h"
#include "cli/GameSession.h"
#include "cli/ScriptReport.h"
#include "cli/Terminal.h"
#include "scenario/ScenarioFolder.h"

namespace glutwacht::cli {
namespace {

ConsoleDialogs::Answerer answerer(const CommandLine& line, CliContext& context,
                                  const std::string& script) {
  if (line.yes) return [](std::string_view) { return true; };
  return [&context, script](std::string_view question) {
    return askYesNo(context.in, context.err, script + ": " + consoleText(question));
  };
}

bool restoreScript(GameSession& session, int index, const CommandLine& line) {
  CliContext& context = session.context();
  const ScriptReport report = selectScript(session.model(), session.dialogs(), index);
  for (const std::string& problem : report.problems)
    context.err << report.script << ": " << problem << '\n';
  if (!report.original) {
    context.err << report.script << ": Im Sicherungsordner liegt kein Original dieses Skripts.\n";
    return false;
  }

  session.dialogs().setAnswerer(answerer(line, context, report.script));
  session.model().OriginalClick();
  session.dialogs().setAnswerer({});
  bool failed = false;
  bool asked = false;
  for (const Message& message : session.dialogs().takeMessages()) {
    // The selection after the copy repeats the file warnings printed above.
    if (message.kind == MessageKind::FileError) continue;
    asked = true;
    const bool done = message.kind == MessageKind::Information;
    failed = failed || !done;
    (done ? context.out : context.err)
        << report.script << ": " << consoleText(message.text) << '\n';
  }
  if (!asked) {
    context.out << report.script << ": nicht ersetzt.\n";
  } else if (!failed) {
    context.out << report.script << ": " << shownSettingsLine(session.model()) << '\n';
  }
  return !failed;
}

}  // namespace

int runRestore(const CommandLine& line, CliContext& context) {
  if (!line.yes && !context.inputIsTerminal) {
    context.err << "restore fragt vor dem Ersetzen nach, doch die Eingabe ist kein Terminal.\n"
                   "Mit --yes wird ohne Rückfrage ersetzt.\n";
    return kUsageError;
  }
  GameSession session(context);
  if (!session.open(line.global)) return kSuccess;
  if (!session.scenarioFolderWritable()) return kScriptFailed;
  // As the window's start-up does, so that a read-only script can be put back;
  // the rest of the start-up is left out, lest a missing backup store be
  // filled from scripts that are already edited.
  ResetScriptAttributes(session.state().ScenarioFolder);
  session.model().inspectScenarioFolder();
  const std::optional<std::vector<int>> chosen = session.chooseScripts(line.scripts);
  if (!chosen) return kScriptFailed;

  int status = kSuccess;
  for (const int index : *chosen) {
    if (!restoreScript(session, index, line)) status = kScriptFailed;
  }
  return status;
}

}  // namespace glutwacht::cli
