// The apply command: the start-up's preparation once, then each script inspected and edited.
#include "cli/ApplyCommand.h"

#include <ostream>

#include "cli/ConsoleText.h"
#include "cli/OpenGame.h"
#include "cli/ScriptReport.h"
#include "platform/FileSystem.h"

namespace glutwacht::cli {
namespace {

EventToggles chosenToggles(EventToggles read, const ToggleChoices& choices) {
  read.NoFire = choices.NoFire.value_or(read.NoFire);
  read.NoGod = choices.NoGod.value_or(read.NoGod);
  read.NoPain = choices.NoPain.value_or(read.NoPain);
  read.NoWeather = choices.NoWeather.value_or(read.NoWeather);
  return read;
}

// Scripts that have no pristine copy yet after the preparation: an apply on
// them tries once more and refuses when it cannot make one.
void reportStore(const StorePreparation& preparation, const std::vector<CopyFailure>& completion,
                 const GameSession& session, std::ostream& err) {
  if (preparation.storeNotCreated) {
    err << "Der Sicherungsordner " << printable(session.folders().backupStore())
        << " konnte nicht angelegt werden: " << inSentence(*preparation.storeNotCreated) << ".\n";
  }
  for (const auto* failures : {&preparation.copiesNotTaken, &completion}) {
    for (const CopyFailure& failure : *failures) {
      err << printable(failure.script)
          << ": kein Original gesichert: " << inSentence(failure.problem) << ".\n";
    }
  }
}

bool applyToScript(const GameSession& session, const std::string& script,
                   const ToggleChoices& choices, CliContext& context) {
  const std::string shown = printable(script);
  ScriptInspection inspection = session.inspect(script, MapCheck::Header);
  for (const Problem& problem : inspection.problems) {
    if (problem.code != ProblemCode::NotEditable) {
      context.err << shown << ": " << consoleText(problem.text) << '\n';
    }
  }
  if (!inspection.applicable()) {
    // The window hides or disables what cannot be applied: a script without
    // its map picture or scenario file, one it cannot read, one not editable.
    if (inspection.scriptRead && inspection.companionsFound()) {
      context.err << shown << ": " << editStateCaption(inspection.analysis.editState);
      if (!inspection.analysis.notEditableReason.empty()) {
        context.err << ": " << inspection.analysis.notEditableReason;
      }
      context.err << '\n';
    }
    context.err << shown << ": bleibt unverändert.\n";
    return false;
  }

  const EventToggles toggles = chosenToggles(inspection.analysis.toggles, choices);
  const ApplyResult result =
      session.apply(script, inspection.buffer, inspection.analysis, toggles, WhenUnchanged::Skip);
  switch (result.outcome) {
    case ApplyOutcome::Saved:
      context.out << shown << ": Die geänderte Datei wurde erfolgreich geschrieben!\n";
      break;
    case ApplyOutcome::Unchanged:
      context.out << shown << ": hat diese Einstellungen schon; die Datei bleibt unverändert.\n";
      break;
    case ApplyOutcome::Refused:
    case ApplyOutcome::Failed:
      context.err << shown << ": " << problemText(*result.problem) << '\n';
      return false;
  }
  context.out << shown << ": " << settingsLine(result.after.editState, result.after.toggles)
              << '\n';
  return true;
}

}  // namespace

int runApply(const CommandLine& line, CliContext& context) {
  std::optional<GameSession> session = openGame(line.global, context);
  if (!session) return kGameNotFound;
  if (!scenarioFolderWritable(*session, context)) return kScriptFailed;
  // The whole run holds the game's lock: what each script's inspection reads
  // stays true until its apply has written.
  const GameLock lock = lockForCommand(*session, context);
  if (!lock.held()) return refusalStatus(*lock.problem);
  // Once per run, not once per script: the store's completeness is checked
  // here, and each apply then makes sure of its own script's copy.
  const StorePreparation preparation = session->prepareScenarioFolder();
  reportStore(preparation, session->completeBackupStore(), *session, context.err);
  const ChosenScripts chosen = chooseScripts(*session, line.scripts, context);
  if (!chosen.allFound) return kScriptFailed;

  int status = kSuccess;
  // Each script is flushed to disk before it replaces the old one; the folder
  // that holds their names is flushed once, after the last.
  const platform::FolderSyncBatch batch;
  for (const std::string& script : chosen.scripts) {
    if (!applyToScript(*session, script, line.toggles, context)) status = kScriptFailed;
  }
  return status;
}

}  // namespace glutwacht::cli
