// The status command: every chosen script is selected and analysed, which only reads.
#include "cli/StatusCommand.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <ostream>

#include "cli/GameSession.h"
#include "cli/ScriptReport.h"

namespace glutwacht::cli {
namespace {

std::string_view stateName(EditState state) {
  switch (state) {
    case EditState::Editable:
      return "Editable";
    case EditState::NotEditable:
      return "NotEditable";
    case EditState::Edited:
      return "Edited";
  }
  return {};
}

nlohmann::ordered_json toJson(const ScriptReport& report) {
  nlohmann::ordered_json registers = nlohmann::ordered_json::object();
  for (const LineRegisterField& field : kLineRegisterFields) {
    registers[std::string(field.name)] = report.registers.*field.member;
  }
  return {
      {"script", report.script},
      {"kind", report.kind},
      {"state", report.state ? nlohmann::ordered_json(stateName(*report.state)) : nullptr},
      {"toggles",
       {{"NoFire", report.toggles.NoFire},
        {"NoGod", report.toggles.NoGod},
        {"NoPain", report.toggles.NoPain},
        {"NoWeather", report.toggles.NoWeather}}},
      {"registers", registers},
      {"original", report.original},
      {"settingsShown", report.settingsShown},
      {"applicable", report.applicable},
      {"problems", report.problems},
  };
}

void printJson(const std::vector<ScriptReport>& reports, std::ostream& out) {
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (const ScriptReport& report : reports) list.push_back(toJson(report));
  // File names need not be valid UTF-8; a stray byte must not end the listing.
  out << list.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
}

void printLines(const std::vector<ScriptReport>& reports, std::ostream& out) {
  for (const ScriptReport& report : reports) out << reportLine(report) << '\n';
}

}  // namespace

int runStatus(const CommandLine& line, CliContext& context) {
  GameSession session(context);
  if (!session.open(line.global)) return kSuccess;
  session.model().inspectScenarioFolder();
  const std::optional<std::vector<int>> chosen = session.chooseScripts(line.scripts);
  if (!chosen) return kScriptFailed;

  std::vector<ScriptReport> reports;
  for (const int index : *chosen) {
    reports.push_back(selectScript(session.model(), session.dialogs(), index));
  }
  if (line.json) {
    printJson(reports, context.out);
  } else {
    printLines(reports, context.out);
  }
  const bool allRead = std::all_of(reports.begin(), reports.end(), [](const ScriptReport& report) {
    return report.state.has_value();
  });
  return allRead ? kSuccess : kScriptFailed;
}

}  // namespace glutwacht::cli
