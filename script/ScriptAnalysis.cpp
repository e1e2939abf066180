// The analysis of a loaded script: the four anchors, the lines of an earlier edit, the settings.
#include "script/ScriptAnalysis.h"

#include <algorithm>
#include <array>
#include <optional>

#include "script/ScriptNeedles.h"

namespace glutwacht {
namespace {

// The opening brace of an event method is looked for in this many lines below
// its signature; a brace further down belongs to something else.
constexpr int kBraceWindow = 10;

bool contains(std::u16string_view line, std::u16string_view needle) {
  return line.find(needle) != std::u16string_view::npos;
}

// The first line from `from` on that holds the needle. Get cuts a line to its
// first 4096 characters, so a needle that reaches past them is not found.
std::optional<int> searchFrom(const ScriptLineBuffer& buffer, std::u16string_view needle,
                              int from) {
  const int count = buffer.Count();
  for (int i = from; i < count; ++i) {
    if (contains(buffer.Get(i), needle)) return i;
  }
  return std::nullopt;
}

// The line after the opening brace of the method with this signature, or 0.
// Every signature line counts, the last one with a brace in its window decides:
// a script may mention the signature in a comment or declare it twice. The
// signature line itself is never looked at, so "void OnTick(...) {" takes the
// next brace below it. Bounded by the window, this stays linear in the script.
int braceSearch(const ScriptLineBuffer& buffer, std::u16string_view signature) {
  const int count = buffer.Count();
  int lineAfterBrace = 0;
  for (int i = 0; i < count; ++i) {
    if (!contains(buffer.Get(i), signature)) continue;
    const int windowEnd = std::min(i + kBraceWindow, count - 1);
    for (int j = i + 1; j <= windowEnd; ++j) {
      if (contains(buffer.Get(j), needles::kOpeningBrace)) {
        lineAfterBrace = j + 1;
        break;
      }
    }
  }
  return lineAfterBrace;
}

void findAnchors(const ScriptLineBuffer& buffer, LineRegisters& registers) {
  if (const auto run = searchFrom(buffer, needles::kRunDeclaration, 0)) {
    registers.PosPrivateVariable = *run;
  }
  registers.PosToolsInit1 = braceSearch(buffer, needles::kOnTick);
  registers.PosToolsInit2 = braceSearch(buffer, needles::kOnBeginScenario);
  registers.PosToolsNewSet = braceSearch(buffer, needles::kOnScenarioLoad);
}

bool anchorsFound(const LineRegisters& r) {
  return r.PosPrivateVariable != 0 && r.PosToolsInit1 != 0 && r.PosToolsInit2 != 0 &&
         r.PosToolsNewSet != 0;
}

// One needle of an earlier edit and the registers of its occurrences, in order.
struct MarkerSearch {
  std::u16string_view needle;
  std::array<int LineRegisters::*, 3> occurrences;  // nullptr after the last one wanted
  bool EventToggles::*toggle;                       // nullptr for the tool lines
};

using R = LineRegisters;
using T = EventToggles;

// In the order the searches run.
constexpr std::array<MarkerSearch, 7> kMarkerSearches{{
    {needles::kToolsVariable, {&R::ToolsVariableLine, nullptr, nullptr}, nullptr},
    {needles::kToolsInit, {&R::ToolsInitLine1, &R::ToolsInitLine2, nullptr}, nullptr},
    {needles::kToolsNewTool, {&R::ToolsNewToolLine, nullptr, nullptr}, nullptr},
    {needles::kFireSetter, {&R::FireLine1, &R::FireLine2, &R::FireLine3}, &T::NoFire},
    {needles::kGodSetter, {&R::GodLine1, &R::GodLine2, &R::GodLine3}, &T::NoGod},
    {needles::kPainSetter, {&R::PainLine1, &R::PainLine2, &R::PainLine3}, &T::NoPain},
    {needles::kWeatherSetter,
     {&R::WeatherLine1, &R::WeatherLine2, &R::WeatherLine3},
     &T::NoWeather},
}};

// Each occurrence is searched for from the line after the previous one's hit,
// and only when that search found a line. A hit on line 0 is a hit: it makes
// the script count as edited and the next occurrence is searched for from line
// 1, although its register reads 0 like a miss. Either way the register left at
// 0 makes the edit incomplete, so the choice shows only in the later registers.
void runMarkerSearch(const ScriptLineBuffer& buffer, const MarkerSearch& search,
                     ScriptAnalysis& result) {
  int from = 0;
  for (int LineRegisters::*occurrence : search.occurrences) {
    if (occurrence == nullptr) return;
    const auto hit = searchFrom(buffer, search.needle, from);
    if (!hit) return;
    result.registers.*occurrence = *hit;
    result.ScriptAlreadyEdited = true;
    // Only the first setter line tells the setting, whatever else it says:
    // a "false" in a trailing comment counts too.
    if (occurrence == search.occurrences[0] && search.toggle != nullptr &&
        contains(buffer.Get(*hit), needles::kSwitchedOff)) {
      result.toggles.*(search.toggle) = true;
    }
    from = *hit + 1;
  }
}

bool markersFound(const LineRegisters& r) {
  for (const MarkerSearch& search : kMarkerSearches) {
    for (int LineRegisters::*occurrence : search.occurrences) {
      if (occurrence != nullptr && r.*occurrence == 0) return false;
    }
  }
  return true;
}

void showNotEditable(ScriptAnalysis& result) {
  result.editState = EditState::NotEditable;
  result.changeInfo = kChangeInfoNotEditable;
  result.einstellenEnabled = false;
}

}  // namespace

ScriptAnalysis analyseScriptLines(const ScriptLineBuffer& buffer) {
  ScriptAnalysis result;
  result.analysedLineCount = buffer.Count();

  findAnchors(buffer, result.registers);
  if (!anchorsFound(result.registers)) {
    // The caption stays as an earlier analysis left it.
    showNotEditable(result);
    return result;
  }
  result.editState = EditState::Editable;
  result.changeInfo = kChangeInfoEditable;
  result.einstellenEnabled = true;
  result.einstellenCaption = std::string(kEinstellenCaptionFirstEdit);

  for (const MarkerSearch& search : kMarkerSearches) runMarkerSearch(buffer, search, result);
  if (!result.ScriptAlreadyEdited) return result;

  if (!markersFound(result.registers)) {
    // An edit the program did not make, or one made by hand since: rewriting
    // it in place could hit the wrong lines.
    showNotEditable(result);
    return result;
  }
  result.editState = EditState::Edited;
  result.changeInfo = kChangeInfoEdited;
  result.einstellenCaption = std::string(kEinstellenCaptionRewrite);
  return result;
}

}  // namespace glutwacht
