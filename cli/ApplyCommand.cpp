// The apply command: the start-up's preparation, then per script a selection and the apply button.
#include "cli/ApplyCommand.h"

#include <ostream>

#include "cli/ConsoleText.h"
#include "cli/GameSession.h"
#include "cli/ScriptReport.h"

namespace glutwacht::cli {
namespace {

EventToggles chosenToggles(EventToggles read, const ToggleChoices& choices) {
  read.NoFire = choices.NoFire.value_or(read.NoFire);
  read.NoGod = choices.NoGod.value_or(read.NoGod);
  read.NoPain = choices.NoPain.value_or(read.NoPain);
  read.NoWeather = choices.NoWeather.value_or(read.NoWeather);
  return read;
}

void printProblems(const ScriptReport& report, std::ostream& err) {
  for (const std::string& problem : report.problems)
    err << report.script << ": " << problem << '\n';
}

// The window refuses what it hides or disables: a script that could not be
// read, one without its map picture or scenario file, one that is not editable.
bool refused(const ScriptReport& report, std::ostream& err) {
  if (report.applicable) return false;
  if (report.state && report.settingsShown) {
    err << report.script << ": " << editStateCaption(*report.state) << '\n';
  }
  err << report.script << ": bleibt unverändert.\n";
  return true;
}

bool applyToScript(GameSession& session, int index, const ToggleChoices& choices) {
  const ScriptReport before = selectScript(session.model(), session.dialogs(), index);
  CliContext& context = session.context();
  printProblems(before, context.err);
  if (refused(before, context.err)) return false;

  session.model().setToggles(chosenToggles(before.toggles, choices));
  session.model().EinstellenClick();
  bool saved = false;
  for (const Message& message : session.dialogs().takeMessages()) {
    // The selection after the save repeats the file warnings printed above.
    if (message.kind == MessageKind::FileError) continue;
    const bool done = message.kind == MessageKind::Information;
    saved = saved || done;
    (done ? context.out : context.err)
        << before.script << ": " << consoleText(message.text) << '\n';
  }
  if (!saved) return false;

  context.out << before.script << ": " << shownSettingsLine(session.model()) << '\n';
  return true;
}

}  // namespace

int runApply(const CommandLine& line, CliContext& context) {
  GameSession session(context);
  if (!session.open(line.global)) return kSuccess;
  if (!session.scenarioFolderWritable()) return kScriptFailed;
  session.model().prepareScenarioFolder();
  const std::optional<std::vector<int>> chosen = session.chooseScripts(line.scripts);
  if (!chosen) return kScriptFailed;

  int status = kSuccess;
  for (const int index : *chosen) {
    if (!applyToScript(session, index, line.toggles)) status = kScriptFailed;
  }
  return status;
}

}  // namespace glutwacht::cli
