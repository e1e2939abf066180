// Writing the four settings into the script: the first edit's sixteen lines, or the rewrite of
// twelve.
#include "script/ScriptEdit.h"

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

#include "script/ScriptNeedles.h"

namespace glutwacht {
namespace {

std::u16string indented(std::u16string_view text) {
  std::u16string line(kIndent);
  line.append(text);
  return line;
}

std::u16string settingLine(std::u16string_view setter, bool switchedOff) {
  std::u16string line = indented(u"game.");
  line.append(setter);
  line.append(switchedOff ? u"(false);" : u"(true);");
  return line;
}

// Indices into the four setting lines.
enum SettingKind : std::size_t { kFire, kGod, kPain, kWeather };

// The twelve setter lines of an earlier edit, in the order they are rewritten.
struct SetterRegister {
  int LineRegisters::*line;
  SettingKind kind;
  std::u16string_view needle;
};

using R = LineRegisters;

constexpr std::array<SetterRegister, 12> kSetterRegisters{{
    {&R::FireLine1, kFire, needles::kFireSetter},
    {&R::FireLine2, kFire, needles::kFireSetter},
    {&R::FireLine3, kFire, needles::kFireSetter},
    {&R::GodLine1, kGod, needles::kGodSetter},
    {&R::GodLine2, kGod, needles::kGodSetter},
    {&R::GodLine3, kGod, needles::kGodSetter},
    {&R::PainLine1, kPain, needles::kPainSetter},
    {&R::PainLine2, kPain, needles::kPainSetter},
    {&R::PainLine3, kPain, needles::kPainSetter},
    {&R::WeatherLine1, kWeather, needles::kWeatherSetter},
    {&R::WeatherLine2, kWeather, needles::kWeatherSetter},
    {&R::WeatherLine3, kWeather, needles::kWeatherSetter},
}};

// Line 0 never counts: the analysis reports a hit there as "not found".
bool lineHolds(const ScriptLineBuffer& buffer, int index, std::u16string_view needle) {
  return index > 0 && index < buffer.Count() &&
         buffer.Get(index).find(needle) != std::u16string_view::npos;
}

// The anchors must still name the lines they were found on; a buffer that took
// the lines once already (a save that failed) must not take them twice.
bool anchorsStillHold(const ScriptLineBuffer& buffer, const ScriptAnalysis& analysis) {
  const LineRegisters& r = analysis.registers;
  return buffer.Count() == analysis.analysedLineCount &&
         lineHolds(buffer, r.PosPrivateVariable, needles::kRunDeclaration) &&
         lineHolds(buffer, r.PosToolsInit1 - 1, needles::kOpeningBrace) &&
         lineHolds(buffer, r.PosToolsInit2 - 1, needles::kOpeningBrace) &&
         lineHolds(buffer, r.PosToolsNewSet - 1, needles::kOpeningBrace);
}

bool settersStillHold(const ScriptLineBuffer& buffer, const ScriptAnalysis& analysis) {
  if (buffer.Count() != analysis.analysedLineCount) return false;
  return std::all_of(kSetterRegisters.begin(), kSetterRegisters.end(),
                     [&](const SetterRegister& setter) {
                       return lineHolds(buffer, analysis.registers.*setter.line, setter.needle);
                     });
}

// Lines that go in together directly above the line at `anchor` (an index into
// the script as analysed).
struct InsertGroup {
  int anchor;
  std::vector<std::u16string> lines;
};

void firstEdit(ScriptLineBuffer& buffer, const LineRegisters& r,
               const std::array<std::u16string, 4>& settings) {
  const auto block = [&](std::u16string_view toolLine) {
    std::vector<std::u16string> lines{indented(toolLine)};
    lines.insert(lines.end(), settings.begin(), settings.end());
    return lines;
  };
  std::vector<InsertGroup> groups{
      {r.PosPrivateVariable, {indented(needles::kToolsVariable)}},
      {r.PosToolsInit1, block(u"Tools.Init(game);")},
      {r.PosToolsInit2, block(u"Tools.Init(game);")},
      {r.PosToolsNewSet, block(u"Tools = new Toolset();")},
  };
  // From the bottom up, so no insert moves an anchor still to come; groups at
  // the same anchor keep the order above, the later one going in first.
  std::stable_sort(groups.begin(), groups.end(),
                   [](const InsertGroup& a, const InsertGroup& b) { return a.anchor < b.anchor; });
  for (auto group = groups.rbegin(); group != groups.rend(); ++group) {
    buffer.InsertLines(group->anchor, group->lines);
  }
}

// Replaces each whole setter line, whatever indentation or comment it had.
// Keeps the number of lines, so every register stays valid.
void rewrite(ScriptLineBuffer& buffer, const LineRegisters& r,
             const std::array<std::u16string, 4>& settings) {
  for (const SetterRegister& setter : kSetterRegisters) {
    const int n = r.*setter.line;
    buffer.Delete(n);
    buffer.Insert(n, settings[setter.kind]);
  }
}

EditOutcome refused(EditPath path, EditRefusal why) {
  return EditOutcome{.applied = false, .path = path, .why = why, .after = {}};
}

// An edit that the next analysis could not read back (a brace pushed out of its
// window by the inserted lines, say) would keep the player from ever changing
// the settings again but by restoring.
EditOutcome checkedOutcome(const ScriptLineBuffer& edited, EditPath path,
                           const EventToggles& toggles) {
  ScriptAnalysis after = analyseScriptLines(edited);
  if (after.editState != EditState::Edited || after.toggles != toggles) {
    return refused(path, EditRefusal::WouldNotReadBack);
  }
  return EditOutcome{.applied = true, .path = path, .why = {}, .after = std::move(after)};
}

}  // namespace

std::array<std::u16string, 4> makeSettingLines(const EventToggles& toggles) {
  return {settingLine(needles::kFireSetter, toggles.NoFire),
          settingLine(needles::kGodSetter, toggles.NoGod),
          settingLine(needles::kPainSetter, toggles.NoPain),
          settingLine(needles::kWeatherSetter, toggles.NoWeather)};
}

EditOutcome applySettings(ScriptLineBuffer& buffer, const ScriptAnalysis& analysis,
                          const EventToggles& toggles) {
  const std::array<std::u16string, 4> settings = makeSettingLines(toggles);
  if (!analysis.ScriptAlreadyEdited) {
    if (analysis.editState != EditState::Editable) {
      return refused(EditPath::FirstEdit, EditRefusal::NotEditable);
    }
    if (!anchorsStillHold(buffer, analysis)) {
      return refused(EditPath::FirstEdit, EditRefusal::ScriptChanged);
    }
    firstEdit(buffer, analysis.registers, settings);
    return checkedOutcome(buffer, EditPath::FirstEdit, toggles);
  }
  if (analysis.editState != EditState::Edited) {
    return refused(EditPath::Rewrite, EditRefusal::NotEditable);
  }
  if (!settersStillHold(buffer, analysis)) {
    return refused(EditPath::Rewrite, EditRefusal::ScriptChanged);
  }
  rewrite(buffer, analysis.registers, settings);
  return checkedOutcome(buffer, EditPath::Rewrite, toggles);
}

bool settingsAlreadyWritten(const ScriptLineBuffer& buffer, const ScriptAnalysis& analysis,
                            const EventToggles& toggles) {
  if (analysis.editState != EditState::Edited || !settersStillHold(buffer, analysis)) return false;
  const std::array<std::u16string, 4> settings = makeSettingLines(toggles);
  return std::all_of(kSetterRegisters.begin(), kSetterRegisters.end(),
                     [&](const SetterRegister& setter) {
                       return buffer.Get(analysis.registers.*setter.line) == settings[setter.kind];
                     });
}

}  // namespace glutwacht
