// Reading the window's state after a selection and putting it into words.
#include "cli/ScriptReport.h"

#include "cli/ConsoleText.h"
#include "platform/FileSystem.h"

namespace glutwacht::cli {
namespace {

void appendSwitch(std::string& line, std::string_view label, bool on) {
  line.append(" | ").append(label).append(": ").append(toggleCaption(on));
}

std::string oneLine(std::string text) {
  for (char& c : text) {
    if (c == '\n') c = ' ';
  }
  return text;
}

}  // namespace

ScriptReport selectScript(MainModel& model, ConsoleDialogs& dialogs, int index) {
  model.CSFilesClick(index);
  const MainWindowState& state = model.state();
  const std::vector<Message> messages = dialogs.takeMessages();

  ScriptReport report;
  report.script = state.CSFiles.Items.at(static_cast<std::size_t>(index));
  report.kind = state.SCNStatus.Caption;
  // After an error the switches and registers still show the script before.
  if (!endedOnError(messages)) {
    report.state = state.editState;
    report.toggles = model.toggles();
    report.registers = state.LineRegisters;
  }
  report.original = platform::fileExists(state.BackupFolder + report.script);
  report.settingsShown = state.PanelVisible;
  report.applicable = report.state && state.PanelVisible && state.Einstellen.Enabled;
  for (const Message& message : messages)
    report.problems.push_back(oneLine(consoleText(message.text)));
  return report;
}

std::string settingsLine(const ScriptReport& report) {
  if (!report.state) return "nicht gelesen";
  std::string line(editStateCaption(*report.state));
  appendSwitch(line, kFireLabel, report.toggles.NoFire);
  appendSwitch(line, kGodLabel, report.toggles.NoGod);
  appendSwitch(line, kPlagueLabel, report.toggles.NoPain);
  appendSwitch(line, kWeatherLabel, report.toggles.NoWeather);
  return line;
}

std::string shownSettingsLine(const MainModel& model) {
  ScriptReport shown;
  shown.state = model.state().editState;
  shown.toggles = model.toggles();
  return settingsLine(shown);
}

std::string reportLine(const ScriptReport& report) {
  std::string line = report.script + " | " + report.kind + " | " + settingsLine(report);
  line += report.original ? " | Original gesichert" : " | kein Original gesichert";
  for (const std::string& problem : report.problems) line.append(" | ").append(problem);
  return line;
}

}  // namespace glutwacht::cli
