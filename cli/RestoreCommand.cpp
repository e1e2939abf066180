// The restore command: pristine copies put back, after a question unless the player said yes.
#include "cli/RestoreCommand.h"

#include "cli/BatchReport.h"
#include "cli/ConsoleText.h"
#include "cli/OpenGame.h"
#include "cli/ScriptReport.h"
#include "cli/Terminal.h"
#include "text/Catalog.h"

namespace glutwacht::cli {
namespace {

constexpr std::string_view kQuestion =
    trLater("Soll die ausgewählte Datei wirklich durch das Original ersetzt werden ?");
// The same question as the window's, for an unedited script newer than its stored original.
constexpr std::string_view kOlderOriginalQuestion = trLater(
    "Das Skript %1 ist nicht editiert, und das gesicherte Original ist älter als das "
    "Skript. Soll es trotzdem durch das ältere Original ersetzt werden ?");

// Whether the script reads as edited; one that cannot be read counts as edited,
// so that its missing original is reported.
bool isEdited(GameSession& session, const std::string& script) {
  const ScriptInspection inspection =
      session.inspect(script, MapCheck::Header, ScriptText::AnalyseOnly);
  return !inspection.scriptRead || inspection.analysis.ScriptAlreadyEdited;
}

// The exit status of one script's restore. Without --yes the game's lock is
// taken for each restore the player agreed to, not while the question waits.
int restoreScript(GameSession& session, const GameLock* runLock, const std::string& script,
                  const CommandLine& line, Terminal& terminal, BatchReport& report) {
  const std::string shown = printable(script);
  if (!session.hasPristineCopy(script)) {
    // --all takes back edits: a script never edited has none, whether or not
    // its original was ever stored.
    if (line.scripts.all && !isEdited(session, script)) {
      report.add(script, ScriptOutcome::Unchanged);
      return kSuccess;
    }
    terminal.warn(shown + ": " +
                  std::string(tr("Im Sicherungsordner liegt kein Original dieses Skripts.")));
    report.add(script, ScriptOutcome::Refused);
    return kScriptFailed;
  }
  // An unedited script newer than its stored original is never replaced by
  // --all: there is no edit to take back. Named, it is replaced only after the
  // question that says so, or with --yes.
  const bool olderOriginal = session.hasNewerOriginal(script);
  if (olderOriginal && line.scripts.all) {
    if (!report.json()) {
      terminal.say(format(
          tr("%1: ist nicht editiert, und das gesicherte Original ist älter; nicht ersetzt."),
          {shown}));
    }
    report.add(script, ScriptOutcome::Unchanged);
    return kSuccess;
  }
  const std::string question = olderOriginal ? format(tr(kOlderOriginalQuestion), {shown})
                                             : shown + ": " + std::string(tr(kQuestion));
  if (!line.yes && !terminal.ask(question)) {
    if (!report.json()) terminal.say(format(tr("%1: nicht ersetzt."), {shown}));
    report.add(script, ScriptOutcome::Unchanged);
    return kSuccess;
  }
  const WhenOriginalOlder whenOlder =
      olderOriginal ? WhenOriginalOlder::Replace : WhenOriginalOlder::Refuse;
  const RestoreResult result = runLock != nullptr
                                   ? session.restore(*runLock, script, whenOlder)
                                   : session.restore(session.lockGame(), script, whenOlder);
  if (result.outcome != RestoreOutcome::Restored) {
    terminal.problem(*result.problem, script);
    report.add(
        script,
        result.outcome == RestoreOutcome::Refused ? ScriptOutcome::Refused : ScriptOutcome::Failed,
        &*result.problem);
    return refusalStatus(*result.problem);
  }
  report.add(script, ScriptOutcome::Changed);
  if (report.json()) return kSuccess;
  terminal.say(shown + ": " + std::string(tr("Die Originaldatei wurde wieder hergestellt.")));
  const ScriptInspection now = session.inspect(script, MapCheck::Header, ScriptText::AnalyseOnly);
  terminal.say(shown + ": " +
               (now.scriptRead ? settingsLine(now.analysis.editState, now.analysis.toggles)
                               : std::string(tr("nicht gelesen"))));
  return kSuccess;
}

}  // namespace

int runRestore(const CommandLine& line, CliContext& context) {
  Terminal terminal(context);
  if (!line.yes && !terminal.canAsk()) {
    terminal.warn(
        std::string(tr("restore fragt vor dem Ersetzen nach, doch die Eingabe ist kein Terminal.\n"
                       "Mit --yes wird ohne Rückfrage ersetzt.")));
    return kUsageError;
  }
  OpenedGame game = openGame(line.global, context);
  if (!game.session) return sayGameNotFound(game, terminal);
  GameSession& session = *game.session;
  if (const std::optional<Problem> unwritable = scenarioFolderNotWritable(session)) {
    terminal.problem(*unwritable);
    return kScriptFailed;
  }
  // As the window's start-up does, so that a read-only script can be put back;
  // the rest of the start-up is left out, lest a missing backup store be
  // filled from scripts that are already edited.
  session.resetScriptAttributes();
  session.listScripts();
  const ChosenScripts chosen = chooseScripts(session, line.scripts);
  for (const Problem& unknown : chosen.unknownNames) terminal.warn(printable(unknown.text));
  if (chosen.noneListed)
    terminal.warn(std::string(tr("Das Szenarioverzeichnis enthält keine editierbaren Skripte.")));
  if (!chosen.allFound()) return kScriptFailed;

  // Without questions the whole run holds the lock, taken once.
  std::optional<GameLock> runLock;
  if (line.yes) runLock = session.lockGame();
  int status = kSuccess;
  BatchReport report(terminal, chosen.scripts.size(), line.json);
  for (const std::string& script : chosen.scripts) {
    const int scriptStatus =
        restoreScript(session, runLock ? &*runLock : nullptr, script, line, terminal, report);
    if (scriptStatus == kGameBusy || status == kSuccess) status = scriptStatus;
  }
  report.finish(session.folders().game());
  sayNotes(session, terminal);
  return status;
}

}  // namespace glutwacht::cli
