// The apply command: the start-up's preparation once, then each script inspected and edited.
#include "cli/ApplyCommand.h"

#include "cli/BatchReport.h"
#include "cli/ConsoleText.h"
#include "cli/OpenGame.h"
#include "cli/ScriptReport.h"
#include "cli/Terminal.h"
#include "platform/FileSystem.h"
#include "text/Catalog.h"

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
void sayStore(const StorePreparation& preparation, const std::vector<CopyFailure>& completion,
              const GameSession& session, Terminal& terminal) {
  if (preparation.storeNotCreated) {
    terminal.warn(format(
        tr("Der Sicherungsordner %1 konnte nicht angelegt werden: %2."),
        {printable(session.folders().backupStore()), inSentence(*preparation.storeNotCreated)}));
  }
  for (const auto* failures : {&preparation.copiesNotTaken, &completion}) {
    for (const CopyFailure& failure : *failures) {
      terminal.warn(format(tr("%1: kein Original gesichert: %2."),
                           {printable(failure.script), inSentence(failure.problem)}));
    }
  }
}

// One script: what its inspection found, and the apply's result when the
// window would apply to it at all.
struct ScriptApply {
  ScriptInspection inspection;
  std::optional<ApplyResult> result;
};

ScriptApply applyToScript(GameSession& session, const GameLock& lock, const std::string& script,
                          const ToggleChoices& choices) {
  ScriptApply done{session.inspect(script, MapCheck::Header, ScriptText::Keep), std::nullopt};
  // The window hides or disables what cannot be applied: a script without its
  // map picture or scenario file, one it cannot read, one not editable.
  if (!done.inspection.applicable()) return done;
  const EventToggles toggles = chosenToggles(done.inspection.analysis.toggles, choices);
  done.result = session.apply(lock, script, toggles, WhenUnchanged::Skip);
  return done;
}

// Says what became of the script and counts it; true when it has the settings asked for.
bool sayApply(const ScriptApply& done, Terminal& terminal, BatchReport& report) {
  const ScriptInspection& inspection = done.inspection;
  const std::string shown = printable(inspection.script);
  for (const Problem& problem : inspection.problems) {
    if (problem.code != ProblemCode::NotEditable) terminal.problem(problem, inspection.script);
  }
  if (!done.result) {
    if (inspection.scriptRead && inspection.companionsFound()) {
      std::string state =
          shown + ": " + std::string(editStateCaption(inspection.analysis.editState));
      if (!inspection.analysis.notEditableReason.empty()) {
        state += ": " + inspection.analysis.notEditableReason;
      }
      terminal.warn(state);
    }
    terminal.warn(format(tr("%1: bleibt unverändert."), {shown}));
    report.add(inspection.script, ScriptOutcome::Refused,
               inspection.problems.empty() ? nullptr : &inspection.problems.front());
    return false;
  }
  const ApplyResult& result = *done.result;
  std::string said;
  switch (result.outcome) {
    case ApplyOutcome::Saved:
      said = format(tr("%1: Die geänderte Datei wurde erfolgreich geschrieben!"), {shown});
      report.add(inspection.script, ScriptOutcome::Changed);
      break;
    case ApplyOutcome::Unchanged:
      said =
          format(tr("%1: hat diese Einstellungen schon; die Datei bleibt unverändert."), {shown});
      report.add(inspection.script, ScriptOutcome::Unchanged);
      break;
    case ApplyOutcome::Refused:
    case ApplyOutcome::Failed:
      terminal.problem(*result.problem, inspection.script);
      report.add(
          inspection.script,
          result.outcome == ApplyOutcome::Refused ? ScriptOutcome::Refused : ScriptOutcome::Failed,
          &*result.problem);
      return false;
  }
  if (!report.json()) {
    terminal.say(said);
    terminal.say(shown + ": " + settingsLine(result.after.editState, result.after.toggles));
  }
  return true;
}

ToggleChoices exactly(const EventToggles& toggles) {
  return {toggles.NoFire, toggles.NoGod, toggles.NoPain, toggles.NoWeather};
}

// What a reapply would do with one script, said without changing it.
bool sayDryRun(GameSession& session, const std::string& script, const EventToggles& recorded,
               Terminal& terminal) {
  const std::string shown = printable(script);
  const ScriptInspection inspection =
      session.inspect(script, MapCheck::Header, ScriptText::AnalyseOnly);
  if (!inspection.applicable()) {
    for (const Problem& problem : inspection.problems) terminal.problem(problem, script);
    terminal.warn(format(tr("%1: bleibt unverändert."), {shown}));
    return false;
  }
  if (inspection.analysis.editState == EditState::Edited &&
      inspection.analysis.toggles == recorded) {
    terminal.say(
        format(tr("%1: hat diese Einstellungen schon; die Datei bliebe unverändert."), {shown}));
  } else {
    terminal.say(format(tr("%1: würde eingestellt: %2"),
                        {shown, settingsLine(EditState::Edited, recorded)}));
  }
  return true;
}

// The run's status when the scenario folder takes no new files, said; empty when it does.
std::optional<int> writeRefusal(GameSession& session, Terminal& terminal) {
  const std::optional<Problem> unwritable = scenarioFolderNotWritable(session);
  if (!unwritable) return std::nullopt;
  terminal.problem(*unwritable);
  return kScriptFailed;
}

// Once per run, not once per script: the store's completeness is checked
// here, and each apply then makes sure of its own script's copy.
void prepareStore(GameSession& session, const GameLock& lock, Terminal& terminal) {
  const StorePreparation preparation = session.prepareScenarioFolder(lock);
  sayStore(preparation, session.completeBackupStore(lock), session, terminal);
}

}  // namespace

int runApply(const CommandLine& line, CliContext& context) {
  Terminal terminal(context);
  OpenedGame game = openGame(line.global, context);
  if (!game.session) return sayGameNotFound(game, terminal);
  GameSession& session = *game.session;
  if (const std::optional<int> refused = writeRefusal(session, terminal)) return *refused;
  // The whole run holds the game's lock, taken once: what each script's
  // inspection reads stays true until its apply has written.
  const GameLock lock = session.lockGame();
  if (!lock.held()) {
    terminal.problem(*lock.problem);
    return refusalStatus(*lock.problem);
  }
  prepareStore(session, lock, terminal);
  const ChosenScripts chosen = chooseScripts(session, line.scripts);
  for (const Problem& unknown : chosen.unknownNames) terminal.warn(printable(unknown.text));
  if (chosen.noneListed)
    terminal.warn(std::string(tr("Das Szenarioverzeichnis enthält keine editierbaren Skripte.")));
  if (!chosen.allFound()) return kScriptFailed;

  int status = kSuccess;
  // Each script is flushed to disk before it replaces the old one; the folder
  // that holds their names is flushed once, after the last.
  const platform::FolderSyncBatch batch;
  BatchReport report(terminal, chosen.scripts.size(), line.json);
  for (const std::string& script : chosen.scripts) {
    if (!sayApply(applyToScript(session, lock, script, line.toggles), terminal, report)) {
      status = kScriptFailed;
    }
  }
  report.finish(session.folders().game());
  sayNotes(session, terminal);
  return status;
}

int runReapply(const CommandLine& line, CliContext& context) {
  Terminal terminal(context);
  OpenedGame game = openGame(line.global, context);
  if (!game.session) return sayGameNotFound(game, terminal);
  GameSession& session = *game.session;
  session.listScripts();
  const ChosenScripts chosen = chooseScripts(session, line.scripts);
  for (const Problem& unknown : chosen.unknownNames) terminal.warn(printable(unknown.text));
  if (!chosen.allFound()) return kScriptFailed;
  const SettingsRecords recorded = session.records();
  sayNotes(session, terminal);

  int status = kSuccess;
  // Every script asked for: the ones the game put back; scripts named: each
  // that has a record, whatever it holds now.
  std::vector<std::string> scripts;
  if (line.scripts.all) {
    scripts = session.revertedScripts();
    if (scripts.empty())
      terminal.say(
          std::string(tr("Kein Skript wurde zurückgesetzt; es gibt nichts erneut anzuwenden.")));
  } else {
    for (const std::string& script : chosen.scripts) {
      if (recorded.scripts.contains(script)) {
        scripts.push_back(script);
      } else {
        terminal.problem(
            {ProblemCode::NoRecord,
             std::string(tr(
                 "Für dieses Skript sind keine Einstellungen vermerkt; es bleibt unverändert."))},
            script);
        status = kScriptFailed;
      }
    }
  }
  if (line.dryRun) {
    for (const std::string& script : scripts) {
      if (!sayDryRun(session, script, recorded.scripts.at(script).toggles, terminal))
        status = kScriptFailed;
    }
    return status;
  }
  if (scripts.empty()) return status;
  if (const std::optional<int> refused = writeRefusal(session, terminal)) return *refused;
  const GameLock lock = session.lockGame();
  if (!lock.held()) {
    terminal.problem(*lock.problem);
    return refusalStatus(*lock.problem);
  }
  prepareStore(session, lock, terminal);
  const platform::FolderSyncBatch batch;
  BatchReport report(terminal, scripts.size(), false);
  for (const std::string& script : scripts) {
    const ToggleChoices choices = exactly(recorded.scripts.at(script).toggles);
    if (!sayApply(applyToScript(session, lock, script, choices), terminal, report)) {
      status = kScriptFailed;
    }
  }
  report.finish(session.folders().game());
  sayNotes(session, terminal);
  return status;
}

}  // namespace glutwacht::cli
