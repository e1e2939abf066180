// settings export and settings import: a profile to share, or to keep across a reinstall.
#include "cli/SettingsCommand.h"

#include <string>
#include <vector>

#include "cli/ConsoleText.h"
#include "cli/OpenGame.h"
#include "cli/Terminal.h"
#include "platform/FileSystem.h"
#include "text/Catalog.h"

namespace glutwacht::cli {

int runSettingsExport(const CommandLine& line, CliContext& context) {
  Terminal terminal(context);
  OpenedGame game = openGame(line.global, context);
  if (!game.session) {
    terminal.problem(*game.problem);
    return kGameNotFound;
  }
  // A local copy, so clearing a part of it below changes the profile and leaves the session's own
  // records alone.
  SettingsRecords records = game.session->records();
  sayNotes(*game.session, terminal);
  // Whom the window asked about is this game's own business, not the profile's.
  records.askedAboutReverted.clear();
  const std::string text = recordsJson(records);
  // Without a file name the JSON itself is the result. It goes out unaltered and no count follows.
  if (line.settingsFile.empty()) {
    terminal.write(text);
    return kSuccess;
  }
  try {
    platform::writeFileAtomically(line.settingsFile, text);
  } catch (const Error& error) {
    terminal.problem(error.problem());
    return kScriptFailed;
  }
  const std::size_t count = records.scripts.size();
  // The confirmation goes to the error stream, unlike the import's, which is said on standard
  // output.
  terminal.warn(
      format(trCount("%1 Einstellungen geschrieben nach %2.",
                     "%1 Einstellungen geschrieben nach %2.", static_cast<long long>(count)),
             {std::to_string(count), printable(line.settingsFile)}));
  return kSuccess;
}

int runSettingsImport(const CommandLine& line, CliContext& context) {
  Terminal terminal(context);
  // The file is read and checked before the game is opened, so a bad profile is refused without
  // taking the game's lock.
  const platform::SmallFile file = platform::readSmallFile(line.settingsFile);
  // Two different failures: a file that could not be read brings its own problem, while one that
  // is simply absent may bring none and gets its text here.
  if (!file.present || file.problem) {
    terminal.problem(file.problem
                         ? *file.problem
                         : Problem{ProblemCode::Unspecified,
                                   format(tr("Die Datei %1 gibt es nicht."), {line.settingsFile})});
    return kScriptFailed;
  }
  const ReadRecords read = readRecordsJson(file.text);
  // Any damage refuses the file as a whole; no part of it is merged.
  if (read.damage) {
    terminal.warn(format(tr("Die Datei %1 enthält keine Einstellungen von Glutwacht: %2. Es "
                            "wurde nichts übernommen."),
                         {printable(line.settingsFile), *read.damage}));
    return kScriptFailed;
  }
  OpenedGame game = openGame(line.global, context);
  if (!game.session) {
    terminal.problem(*game.problem);
    return kGameNotFound;
  }
  GameSession& session = *game.session;
  session.listScripts();
  // Held until the function returns, and passed to changeRecords as the lock under which the
  // records change.
  const GameLock lock = session.lockGame();
  if (!lock.held()) {
    terminal.problem(*lock.problem);
    return refusalStatus(*lock.problem);
  }
  // Merges rather than replaces. With A and B recorded and a file holding B and C, the result is A
  // as it was, B from the file, and C. Other parts of the file's records are not taken over.
  const bool written = session.changeRecords(lock, [&read](SettingsRecords& records) {
    for (const auto& [script, record] : read.records.scripts) records.scripts[script] = record;
  });
  // Said before the early return, so the session's notes appear whether or not the records were
  // written.
  sayNotes(session, terminal);
  if (!written) return kScriptFailed;

  std::vector<std::string> missing;
  for (const auto& [script, record] : read.records.scripts) {
    // A script this game lacks keeps its imported record and is merely reported.
    if (!session.findScript(script).index) missing.push_back(script);
  }
  // Counts the records in the file, including those for missing scripts: with five records and two
  // scripts missing, the message says 5 and the next one names the two.
  const std::size_t count = read.records.scripts.size();
  terminal.say(format(trCount("%1 Einstellungen übernommen.", "%1 Einstellungen übernommen.",
                              static_cast<long long>(count)),
                      {std::to_string(count)}));
  if (!missing.empty()) {
    std::string list;
    for (const std::string& script : missing)
      list += (list.empty() ? "" : ", ") + printable(script);
    terminal.say(format(
        tr("Diese Szenarien fehlen in diesem Spiel; ihre Einstellungen bleiben vermerkt: %1."),
        {list}));
  }
  // Importing changes the records, not the scripts, so the player is told which command carries
  // the settings over.
  terminal.say(std::string(
      tr("glutwacht-cli reapply schreibt sie in die Skripte, die sie noch nicht haben.")));
  return kSuccess;
}

}  // namespace glutwacht::cli
