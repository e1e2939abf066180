// Putting an inspected script into words and into JSON.
#include "cli/ScriptReport.h"

#include <algorithm>
#include <vector>

#include "cli/ConsoleText.h"
#include "text/Catalog.h"

namespace glutwacht::cli {
namespace {

// The widest state word, "nicht editierbar", and a gap.
constexpr std::size_t kStateColumns = 18;
// Longer names keep their line as it is: a name is never cut.
constexpr std::size_t kWidestNameColumn = 26;

// The same short words as the window's list, in its order.
std::string switchedOff(const EventToggles& toggles) {
  // An edited script may have no kind switched off. The fallback words keep shortLine from
  // printing an empty detail.
  const std::string text = switchedOffKinds(toggles);
  return text.empty() ? std::string(tr("nichts abgeschaltet")) : text;
}

std::string_view shortState(const ScriptInspection& inspection) {
  // The order matters: a missing file is named before an unreadable one, and the edit state is
  // consulted last because it means something only once the script was read.
  if (!inspection.companionsFound()) return tr("Datei fehlt");
  if (!inspection.scriptRead) return tr("nicht lesbar");
  return editStateCaption(inspection.analysis.editState);
}

// Whether the short state leaves out a problem (a faulty map picture).
bool problemUnsaid(const ScriptInspection& inspection) {
  return std::any_of(inspection.problems.begin(), inspection.problems.end(),
                     [](const Problem& problem) {
                       // These two codes get fixed words in shortLine. Other problems are spelled
                       // out by reportLine and reportJson.
                       return problem.code == ProblemCode::MapPictureFaulty ||
                              problem.code == ProblemCode::MapPictureUnreadable;
                     });
}

void padTo(std::string& line, std::size_t columns) {
  const std::size_t used = textColumns(line);
  // Counts terminal columns, not bytes, so names with umlauts still line up. Text that already
  // fills the column gets two blanks all the same: a name of 30 columns padded to 26 ends at 32,
  // and the next word never touches it.
  line.append(used < columns ? columns - used : 2, ' ');
}

void appendSwitch(std::string& line, std::string_view label, bool on) {
  line.append(" | ").append(tr(label)).append(": ").append(toggleCaption(on));
}

// Fixed identifiers for the JSON, not passed through tr(), so a script reading the output sees the
// same words in any language.
std::string_view stateName(EditState state) {
  switch (state) {
    case EditState::Editable:
      return "Editable";
    case EditState::NotEditable:
      return "NotEditable";
    case EditState::Edited:
      return "Edited";
  }
  // Reached only by a value outside the enumerators. A new state needs its own case above, or the
  // JSON would carry an empty string.
  return {};
}

// As the command line's options say it: "off" switches that kind of event off.
std::string_view setting(bool switchedOff) {
  return switchedOff ? "off" : "on";
}

// Line feeds become blanks, so that a problem text of several lines cannot break up the single
// line reportLine promises.
std::string oneLine(const std::string& text) {
  std::string line = consoleText(text);
  for (char& c : line) {
    if (c == '\n') c = ' ';
  }
  return line;
}

}  // namespace

std::string settingsLine(EditState state, const EventToggles& toggles) {
  std::string line(editStateCaption(state));
  appendSwitch(line, kFireLabel, toggles.NoFire);
  appendSwitch(line, kGodLabel, toggles.NoGod);
  appendSwitch(line, kPlagueLabel, toggles.NoPain);
  appendSwitch(line, kWeatherLabel, toggles.NoWeather);
  return line;
}

std::string reportLine(const ScriptInspection& inspection) {
  std::string line = printable(inspection.script);
  line.append(" | ").append(scenarioKindText(inspection.kind)).append(" | ");
  // The toggles come from the analysis, so they are shown only when the script was read.
  line += inspection.scriptRead
              ? settingsLine(inspection.analysis.editState, inspection.analysis.toggles)
              : std::string(tr("nicht gelesen"));
  // Dereferences the record without a test of its own: this relies on reverted() being true only
  // where a record exists. shortLine relies on the same.
  if (inspection.reverted()) line.append(" | ").append(revertedText(inspection.record->toggles));
  if (inspection.newerOriginal) line.append(" | ").append(tr(kNewerOriginalText));
  line.append(" | ").append(inspection.pristineCopyFound ? tr("Original gesichert")
                                                         : tr("kein Original gesichert"));
  for (const Problem& problem : inspection.problems) {
    // A problem without text is left out here, while reportJson still lists it by its code.
    if (!problem.text.empty()) line.append(" | ").append(oneLine(problem.text));
  }
  return line;
}

std::string shortLine(const ScriptInspection& inspection, std::size_t nameColumns) {
  std::string line = printable(inspection.script);
  padTo(line, nameColumns);
  line += shortState(inspection);
  // Repeats the conditions of shortState, so that switched-off kinds are listed only behind the
  // state word for an edited script, never behind a missing or unreadable file.
  const bool edited = inspection.companionsFound() && inspection.scriptRead &&
                      inspection.analysis.editState == EditState::Edited;
  std::vector<std::string> details;
  if (edited) details.push_back(switchedOff(inspection.analysis.toggles));
  if (inspection.reverted()) details.push_back(revertedText(inspection.record->toggles));
  if (inspection.newerOriginal) details.emplace_back(tr(kNewerOriginalText));
  if (problemUnsaid(inspection)) details.emplace_back(tr("Kartengrafik fehlerhaft"));
  // Returning before the second padding keeps trailing blanks off lines that have no details.
  if (details.empty()) return line;
  // The target is counted from the line's start. With a name column of 9, "Roma.cs" and its gap
  // take 9 columns and "ist editiert" 12 more; padding from 21 to 27 adds 6 blanks before the
  // details.
  padTo(line, nameColumns + kStateColumns);
  for (std::size_t k = 0; k < details.size(); ++k) line += (k == 0 ? "" : "; ") + details[k];
  return line;
}

std::size_t nameColumns(const std::vector<ScriptInspection>& inspections) {
  std::size_t widest = 0;
  for (const ScriptInspection& inspection : inspections) {
    widest = std::max(widest, textColumns(printable(inspection.script)));
  }
  // The 2 is the gap after the longest name: a widest name of 7 columns gives 9, one of 40 is held
  // to 26, and no scripts at all give 2.
  return std::min(widest + 2, kWidestNameColumn);
}

nlohmann::ordered_json reportJson(const ScriptInspection& inspection) {
  using Json = nlohmann::ordered_json;
  const ScriptAnalysis& analysis = inspection.analysis;
  Json registers = Json::object();
  for (const LineRegisterField& field : kLineRegisterFields) {
    // Names and members are paired in the table, so a field added there appears in the JSON
    // without a change here.
    registers[std::string(field.name)] = analysis.registers.*field.member;
  }
  // Made an array explicitly: a default Json is null, and a script without problems would then
  // show null instead of [].
  Json problems = Json::array();
  for (const Problem& problem : inspection.problems) {
    problems.push_back({{"code", problemId(problem.code)}, {"text", consoleText(problem.text)}});
  }
  const EventToggles& toggles = analysis.toggles;
  // Stays null when nothing is recorded for the script. Otherwise it holds the settings from the
  // record, which may differ from those found in the script itself.
  Json recorded(nullptr);
  if (inspection.record) {
    const EventToggles& chosen = inspection.record->toggles;
    // The JSON library turns a braced list into an object only if each element is a pair starting
    // with a string. One entry of another shape would make the whole list an array.
    recorded = {{"settings",
                 {{"fire", setting(chosen.NoFire)},
                  {"god", setting(chosen.NoGod)},
                  {"plague", setting(chosen.NoPain)},
                  {"weather", setting(chosen.NoWeather)}}},
                {"chosen", inspection.record->chosen}};
  }
  // An ordered_json keeps its keys in the order written here, so moving a line changes the output.
  // The same four values appear twice: NoFire true under "toggles" is fire "off" under "settings".
  // For a script that was not read, "state" is null, but toggles, settings and registers are still
  // written with what the analysis holds; readers must look at "state" first.
  return {
      {"script", inspection.script},
      {"kind", scenarioKindText(inspection.kind)},
      {"kindId", scenarioKindId(inspection.kind)},
      {"state", inspection.scriptRead ? Json(stateName(analysis.editState)) : Json(nullptr)},
      {"toggles",
       {{"NoFire", toggles.NoFire},
        {"NoGod", toggles.NoGod},
        {"NoPain", toggles.NoPain},
        {"NoWeather", toggles.NoWeather}}},
      {"settings",
       {{"fire", setting(toggles.NoFire)},
        {"god", setting(toggles.NoGod)},
        {"plague", setting(toggles.NoPain)},
        {"weather", setting(toggles.NoWeather)}}},
      {"registers", registers},
      {"original", inspection.pristineCopyFound},
      {"applicable", inspection.applicable()},
      {"problems", problems},
      {"reverted", inspection.reverted()},
      {"recorded", recorded},
      {"newerOriginal", inspection.newerOriginal},
  };
}

}  // namespace glutwacht::cli
