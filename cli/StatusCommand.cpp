// The status command: every chosen script is inspected, which only reads.
#include "cli/StatusCommand.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <string>

#include "cli/ConsoleText.h"
#include "cli/OpenGame.h"
#include "cli/ScriptReport.h"
#include "cli/Terminal.h"
#include "service/Version.h"
#include "text/Catalog.h"

namespace glutwacht::cli {
namespace {

std::string json(const GameSession& session, const std::vector<ScriptInspection>& inspections) {
  nlohmann::ordered_json scripts = nlohmann::ordered_json::array();
  // Objects follow the order of the inspections, which is that of the chosen scripts.
  for (const ScriptInspection& inspection : inspections) scripts.push_back(reportJson(inspection));
  const nlohmann::ordered_json document = {
      {"schema", 1},
      {"version", kVersion},
      {"gameFolder", session.folders().game()},
      {"scripts", scripts},
  };
  // File names need not be valid UTF-8; a stray byte must not end the listing.
  return document.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace

int runStatus(const CommandLine& line, CliContext& context) {
  Terminal terminal(context);
  OpenedGame game = openGame(line.global, context);
  if (!game.session) return sayGameNotFound(game, terminal);
  GameSession& session = *game.session;
  session.listScripts();
  const ChosenScripts chosen = chooseScripts(session, line.scripts);
  // An unknown name is a warning, not the end: the scripts that were found are still reported.
  for (const Problem& unknown : chosen.unknownNames) terminal.warn(printable(unknown.text));
  if (chosen.noneListed)
    terminal.warn(std::string(tr("Das Szenarioverzeichnis enthält keine editierbaren Skripte.")));

  // Unreadable records do not stop the command or change its exit status. Like the warnings above,
  // this goes to the error stream, which keeps standard output free for the listing or the JSON.
  if (const std::optional<std::string>& damage = session.recordsDamage()) {
    terminal.warn(format(tr("Die gespeicherten Einstellungen in %1 sind nicht lesbar (%2); die "
                            "nächste Änderung legt die Datei beiseite und beginnt eine neue."),
                         {printable(session.folders().settingsRecord()), *damage}));
  }
  sayNotes(session, terminal);
  // Collected in full before anything is printed, because both the JSON document and the width of
  // the name column depend on all the scripts.
  std::vector<ScriptInspection> inspections;
  for (const std::string& script : chosen.scripts) {
    // Only the analysis is reported: the scripts are not kept, however many and large.
    inspections.push_back(session.inspect(script, MapCheck::Header, ScriptText::AnalyseOnly));
  }
  // JSON takes precedence when `verbose` is set as well.
  if (line.json) {
    terminal.say(json(session, inspections));
  } else if (line.verbose) {
    for (const ScriptInspection& inspection : inspections) terminal.say(reportLine(inspection));
  } else {
    // One width for the whole listing, so that the states stand below each other.
    const std::size_t columns = nameColumns(inspections);
    for (const ScriptInspection& inspection : inspections) {
      terminal.say(shortLine(inspection, columns));
    }
  }
  // True for an empty list, so having no scripts is not in itself a read failure.
  const bool allRead =
      std::all_of(inspections.begin(), inspections.end(),
                  [](const ScriptInspection& inspection) { return inspection.scriptRead; });
  // A script that could not be read still has its line in the listing, but the exit status reports
  // failure, so a calling script need not search the text for it.
  return chosen.allFound() && allRead ? kSuccess : kScriptFailed;
}

}  // namespace glutwacht::cli
