// The analysis of a loaded script: the four anchors, the lines of an earlier edit, the settings.
#include "script/ScriptAnalysis.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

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

// Where a method's body begins: the line after its opening brace (0: no brace
// found), or a method that opens and closes on its signature line.
struct MethodBody {
  int lineAfterBrace = 0;
  bool onSignatureLine = false;  // "{ ... }" on the signature line: no room to insert
};

// Whether the rest of a signature line opens the method, and closes it again.
// A brace in a trailing "//" comment opens nothing: the lines would go in
// between the signature and the method's real brace. Otherwise braces are
// counted as they stand.
std::optional<MethodBody> braceOnSignatureLine(std::u16string_view rest, int signatureLine) {
  rest = rest.substr(0, rest.find(u"//"));
  const std::size_t open = rest.find(needles::kOpeningBrace);
  if (open == std::u16string_view::npos) return std::nullopt;
  int depth = 0;
  for (const char16_t c : rest.substr(open)) {
    if (c == u'{') ++depth;
    if (c == u'}' && --depth == 0) return MethodBody{.lineAfterBrace = 0, .onSignatureLine = true};
  }
  return MethodBody{.lineAfterBrace = signatureLine + 1, .onSignatureLine = false};
}

// Finds the body of the method with this signature. A brace after the
// signature on its own line opens the method (a common C# style); otherwise the
// first "{" in the ten lines below it does. Every signature line counts and the
// last one that finds a brace decides: a script may mention the signature in a
// comment or declare it twice. Bounded by the window, this stays linear.
MethodBody braceSearch(const ScriptLineBuffer& buffer, std::u16string_view signature) {
  const int count = buffer.Count();
  MethodBody body;
  for (int i = 0; i < count; ++i) {
    const std::u16string_view line = buffer.Get(i);
    const std::size_t at = line.find(signature);
    if (at == std::u16string_view::npos) continue;
    if (const auto own = braceOnSignatureLine(line.substr(at + signature.size()), i)) {
      body = *own;
      continue;
    }
    const int windowEnd = std::min(i + kBraceWindow, count - 1);
    for (int j = i + 1; j <= windowEnd; ++j) {
      if (contains(buffer.Get(j), needles::kOpeningBrace)) {
        body = MethodBody{.lineAfterBrace = j + 1, .onSignatureLine = false};
        break;
      }
    }
  }
  return body;
}

// The method names as the player knows them, for the reasons below.
struct EventMethod {
  std::u16string_view signature;
  int LineRegisters::*anchor;
  std::string_view name;
};

constexpr std::array<EventMethod, 3> kEventMethods{{
    {needles::kOnTick, &LineRegisters::PosToolsInit1, "OnTick"},
    {needles::kOnBeginScenario, &LineRegisters::PosToolsInit2, "OnBeginScenario"},
    {needles::kOnScenarioLoad, &LineRegisters::PosToolsNewSet, "OnScenarioLoad"},
}};

// Fills the anchor registers; the reason when one is missing, else empty.
std::string findAnchors(const ScriptLineBuffer& buffer, LineRegisters& registers) {
  std::string reason;
  if (const auto run = searchFrom(buffer, needles::kRunDeclaration, 0)) {
    registers.PosPrivateVariable = *run;
  }
  if (registers.PosPrivateVariable == 0) {
    reason =
        "Die Zeile \"public void Run(object gameInterface)\" fehlt oder steht in der ersten "
        "Zeile des Skripts.";
  }
  for (const EventMethod& method : kEventMethods) {
    const MethodBody body = braceSearch(buffer, method.signature);
    registers.*method.anchor = body.lineAfterBrace;
    if (!reason.empty()) continue;
    if (body.onSignatureLine) {
      reason = "Die Methode " + std::string(method.name) +
               " öffnet und schließt auf einer Zeile; in sie kann nichts eingefügt werden.";
    } else if (body.lineAfterBrace == 0) {
      reason =
          "Die Methode " + std::string(method.name) + " oder ihre öffnende Klammer \"{\" fehlt.";
    }
  }
  return reason;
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

// Every marker register, in the order of the searches.
std::vector<int> markerLines(const LineRegisters& r) {
  std::vector<int> lines;
  for (const MarkerSearch& search : kMarkerSearches) {
    for (int LineRegisters::*occurrence : search.occurrences) {
      if (occurrence != nullptr) lines.push_back(r.*occurrence);
    }
  }
  return lines;
}

// The twelve setter registers with their needles: the lines a rewrite replaces.
constexpr std::array<std::pair<int LineRegisters::*, std::u16string_view>, 12> kSetterLines{{
    {&R::FireLine1, needles::kFireSetter},
    {&R::FireLine2, needles::kFireSetter},
    {&R::FireLine3, needles::kFireSetter},
    {&R::GodLine1, needles::kGodSetter},
    {&R::GodLine2, needles::kGodSetter},
    {&R::GodLine3, needles::kGodSetter},
    {&R::PainLine1, needles::kPainSetter},
    {&R::PainLine2, needles::kPainSetter},
    {&R::PainLine3, needles::kPainSetter},
    {&R::WeatherLine1, needles::kWeatherSetter},
    {&R::WeatherLine2, needles::kWeatherSetter},
    {&R::WeatherLine3, needles::kWeatherSetter},
}};

bool isIdentifierOrSpace(char16_t c) {
  return c == u' ' || c == u'\t' || c == u'.' || c == u'_' || (c >= u'a' && c <= u'z') ||
         (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9');
}

// Whether a setter line holds its call and nothing a rewrite would lose: an
// object before it ("game."), its arguments and semicolon, a trailing comment.
// A line that reaches the 4096 characters Get shows may hold more past them.
bool holdsOnlyItsCall(std::u16string_view line, std::u16string_view setter) {
  if (line.size() >= ScriptLineBuffer::kLineReadLimit) return false;
  const std::size_t at = line.find(setter);
  const std::u16string_view before = line.substr(0, at);
  if (!std::all_of(before.begin(), before.end(), isIdentifierOrSpace)) return false;
  const std::u16string_view call = line.substr(at + setter.size());
  const std::size_t end = call.find(u';');
  if (end == std::u16string_view::npos) return false;
  if (call.substr(0, end).find_first_of(u"{}") != std::u16string_view::npos) return false;
  std::u16string_view rest = call.substr(end + 1);
  rest.remove_prefix(std::min(rest.find_first_not_of(u" \t"), rest.size()));
  return rest.empty() || rest.starts_with(u"//");
}

// Why an earlier edit cannot be rewritten in place; empty when it can.
std::string incompleteEditReason(const ScriptLineBuffer& buffer, const LineRegisters& registers) {
  std::vector<int> lines = markerLines(registers);
  if (std::find(lines.begin(), lines.end(), 0) != lines.end()) {
    // An edit the program did not make, or one changed by hand since:
    // rewriting it in place could hit the wrong lines.
    return "Das Skript enthält Zeilen einer früheren Bearbeitung, doch nicht alle sechzehn.";
  }
  std::sort(lines.begin(), lines.end());
  if (std::adjacent_find(lines.begin(), lines.end()) != lines.end()) {
    // Rewriting replaces whole lines: two calls joined on one line would lose one.
    return "Zwei Zeilen einer früheren Bearbeitung stehen zusammen auf einer Zeile.";
  }
  for (const auto& [setterLine, setter] : kSetterLines) {
    if (!holdsOnlyItsCall(buffer.Get(registers.*setterLine), setter)) {
      return "Eine Einstellungszeile enthält außer ihrem Aufruf weiteren Code, der beim "
             "Umschreiben verloren ginge.";
    }
  }
  return {};
}

void showNotEditable(ScriptAnalysis& result, std::string reason) {
  result.editState = EditState::NotEditable;
  result.notEditableReason = std::move(reason);
}

}  // namespace

ScriptAnalysis analyseScriptLines(const ScriptLineBuffer& buffer) {
  ScriptAnalysis result;
  result.analysedLineCount = buffer.Count();

  if (std::string reason = findAnchors(buffer, result.registers); !reason.empty()) {
    showNotEditable(result, std::move(reason));
    return result;
  }
  result.editState = EditState::Editable;

  for (const MarkerSearch& search : kMarkerSearches) runMarkerSearch(buffer, search, result);
  if (!result.ScriptAlreadyEdited) return result;

  if (std::string reason = incompleteEditReason(buffer, result.registers); !reason.empty()) {
    showNotEditable(result, std::move(reason));
    return result;
  }
  result.editState = EditState::Edited;
  return result;
}

}  // namespace glutwacht
