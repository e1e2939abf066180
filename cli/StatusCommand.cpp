// The status command: every chosen script is inspected, which only reads.
#include "cli/StatusCommand.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <ostream>

#include "cli/OpenGame.h"
#include "cli/ScriptReport.h"
#include "service/Version.h"

namespace glutwacht::cli {
namespace {

void printJson(const GameSession& session, const std::vector<ScriptInspection>& inspections,
               std::ostream& out) {
  nlohmann::ordered_json scripts = nlohmann::ordered_json::array();
  for (const ScriptInspection& inspection : inspections) scripts.push_back(reportJson(inspection));
  const nlohmann::ordered_json document = {
      {"schema", 1},
      {"version", kVersion},
      {"gameFolder", session.folders().game()},
      {"scripts", scripts},
  };
  // File names need not be valid UTF-8; a stray byte must not end the listing.
  out << document.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
}

}  // namespace

int runStatus(const CommandLine& line, CliContext& context) {
  std::optional<GameSession> session = openGame(line.global, context);
  if (!session) return kGameNotFound;
  session->listScripts();
  const ChosenScripts chosen = chooseScripts(*session, line.scripts, context);

  std::vector<ScriptInspection> inspections;
  for (const std::string& script : chosen.scripts) {
    // Only the analysis is reported: the scripts are not kept, however many and large.
    inspections.push_back(session->inspect(script, MapCheck::Header, ScriptText::AnalyseOnly));
  }
  if (line.json) {
    printJson(*session, inspections, context.out);
  } else {
    for (const ScriptInspection& inspection : inspections) {
      context.out << reportLine(inspection) << '\n';
    }
  }
  const bool allRead =
      std::all_of(inspections.begin(), inspections.end(),
                  [](const ScriptInspection& inspection) { return inspection.scriptRead; });
  return chosen.allFound && allRead ? kSuccess : kScriptFailed;
}

}  // namespace glutwacht::cli
