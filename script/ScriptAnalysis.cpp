// The analysis of a loaded script: the four anchors, the lines of an earlier edit, the settings.
#include "script/ScriptAnalysis.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <deque>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "platform/FileSystem.h"
#include "script/NeedleScan.h"
#include "script/ScriptNeedles.h"
#include "script/TextEncoding.h"
#include "text/AsciiBlocks.h"
#include "text/Catalog.h"

namespace glutwacht {
namespace {

// The opening brace of an event method is looked for in this many lines below
// its signature; a brace further down belongs to something else.
constexpr int kBraceWindow = 10;

bool contains(std::u16string_view line, std::u16string_view needle) {
  return line.find(needle) != std::u16string_view::npos;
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

// The needles fall in four families by a pair of letters each of them holds:
// "Ru" (the run method), "On" (the event methods), "To" (the tool lines) and
// "Se" (the setters). A line without any of the pairs holds no needle, and
// nearly every line of a script is such a line.
constexpr unsigned kRunFamily = 1;
constexpr unsigned kEventFamily = 2;
constexpr unsigned kToolFamily = 4;
constexpr unsigned kSetterFamily = 8;

[[maybe_unused]] unsigned familiesOfPair(char16_t first, char16_t second) {
  unsigned families = 0;
  if (first == u'R' && second == u'u') families |= kRunFamily;
  if (first == u'O' && second == u'n') families |= kEventFamily;
  if (first == u'T' && second == u'o') families |= kToolFamily;
  if (first == u'S' && second == u'e') families |= kSetterFamily;
  return families;
}

#ifdef GLUTWACHT_SSE2
// The families whose pairs start among the 8 units at `a`, `b` being the 8 units one further.
unsigned familiesOfBlock(__m128i a, __m128i b) {
  const auto pair = [&](char16_t first, char16_t second) {
    return _mm_movemask_epi8(
               _mm_and_si128(_mm_cmpeq_epi16(a, _mm_set1_epi16(static_cast<short>(first))),
                             _mm_cmpeq_epi16(b, _mm_set1_epi16(static_cast<short>(second))))) != 0;
  };
  const __m128i firsts = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi16(a, _mm_set1_epi16('R')),
                                                   _mm_cmpeq_epi16(a, _mm_set1_epi16('O'))),
                                      _mm_or_si128(_mm_cmpeq_epi16(a, _mm_set1_epi16('T')),
                                                   _mm_cmpeq_epi16(a, _mm_set1_epi16('S'))));
  if (_mm_movemask_epi8(firsts) == 0) return 0;
  return (pair(u'R', u'u') ? kRunFamily : 0u) | (pair(u'O', u'n') ? kEventFamily : 0u) |
         (pair(u'T', u'o') ? kToolFamily : 0u) | (pair(u'S', u'e') ? kSetterFamily : 0u);
}
#endif

// The families whose pair of letters stands somewhere in the line.
unsigned familiesIn(std::u16string_view line) {
  unsigned families = 0;
  std::size_t p = 0;
#ifdef GLUTWACHT_SSE2
  const auto load = [](const char16_t* at) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
  };
  for (; p + 9 <= line.size(); p += 8)
    families |= familiesOfBlock(load(&line[p]), load(&line[p + 1]));
  if (p + 1 < line.size()) {
    // The last units, padded with NUL, which starts no pair.
    std::array<char16_t, 17> tail{};
    std::copy(line.begin() + static_cast<std::ptrdiff_t>(p), line.end(), tail.begin());
    families |= familiesOfBlock(load(tail.data()), load(tail.data() + 1));
  }
  return families;
#else
  for (; p + 1 < line.size(); ++p) families |= familiesOfPair(line[p], line[p + 1]);
  return families;
#endif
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
// `setterLineHoldsMore`: one of the setter lines found holds more than its call.
std::string incompleteEditReason(const LineRegisters& registers, bool setterLineHoldsMore) {
  std::vector<int> lines = markerLines(registers);
  if (std::find(lines.begin(), lines.end(), 0) != lines.end()) {
    // An edit the program did not make, or one changed by hand since:
    // rewriting it in place could hit the wrong lines.
    return std::string(
        tr("Das Skript enthält Zeilen einer früheren Bearbeitung, doch nicht alle sechzehn."));
  }
  std::sort(lines.begin(), lines.end());
  if (std::adjacent_find(lines.begin(), lines.end()) != lines.end()) {
    // Rewriting replaces whole lines: two calls joined on one line would lose one.
    return std::string(
        tr("Zwei Zeilen einer früheren Bearbeitung stehen zusammen auf einer Zeile."));
  }
  if (setterLineHoldsMore) {
    return std::string(
        tr("Eine Einstellungszeile enthält außer ihrem Aufruf weiteren Code, der "
           "beim Umschreiben verloren ginge."));
  }
  return {};
}

void showNotEditable(ScriptAnalysis& result, std::string reason) {
  result.editState = EditState::NotEditable;
  result.notEditableReason = std::move(reason);
}

}  // namespace

// The brace search of one event method, fed line by line. Each line that holds
// the signature looks at the ten lines below it for the first "{"; until that
// line comes, or the window closes, the signature line waits here.
struct ScriptAnalyser::BraceSearch {
  MethodBody body;
  int decidedBy = -1;  // the signature line `body` comes from
  std::deque<int> waiting;

  // The last signature line that finds a brace decides, whichever way it finds it.
  void decide(int signatureLine, MethodBody found) {
    if (signatureLine < decidedBy) return;
    decidedBy = signatureLine;
    body = found;
  }

  void line(std::u16string_view text, int index, std::u16string_view signature,
            bool mayHoldSignature) {
    while (!waiting.empty() && waiting.front() + kBraceWindow < index) waiting.pop_front();
    if (!waiting.empty() && contains(text, needles::kOpeningBrace)) {
      // Every waiting line finds this brace first; the last of them counts.
      decide(waiting.back(), MethodBody{.lineAfterBrace = index + 1, .onSignatureLine = false});
      waiting.clear();
    }
    if (!mayHoldSignature) return;
    // The signature line itself is not one of its ten lines.
    const std::size_t at = text.find(signature);
    if (at == std::u16string_view::npos) return;
    if (const auto own = braceOnSignatureLine(text.substr(at + signature.size()), index)) {
      decide(index, *own);
    } else {
      waiting.push_back(index);
    }
  }
};

ScriptAnalyser::ScriptAnalyser()
    : m_braceSearches(std::make_unique<BraceSearch[]>(kEventMethods.size())) {}

ScriptAnalyser::~ScriptAnalyser() = default;

void ScriptAnalyser::line(int index, std::u16string_view text) {
  text = text.substr(0, ScriptLineBuffer::kLineReadLimit);
  const unsigned families = familiesIn(text);
  if (families == 0 && !wantsLine(index)) return;  // nearly every line
  if ((families & kRunFamily) != 0 && m_runLine < 0 && contains(text, needles::kRunDeclaration)) {
    m_runLine = index;
  }
  m_lastWantedLine = -1;
  for (std::size_t m = 0; m < kEventMethods.size(); ++m) {
    BraceSearch& search = m_braceSearches[m];
    search.line(text, index, kEventMethods[m].signature, (families & kEventFamily) != 0);
    if (!search.waiting.empty()) {
      m_lastWantedLine = std::max(m_lastWantedLine, search.waiting.back() + kBraceWindow);
    }
  }
  if ((families & (kToolFamily | kSetterFamily)) == 0) return;
  for (std::size_t k = 0; k < kMarkerSearches.size(); ++k) {
    const MarkerSearch& search = kMarkerSearches[k];
    const std::size_t found = m_markerHits[k];
    if (found == search.occurrences.size() || search.occurrences[found] == nullptr) continue;
    if (!contains(text, search.needle)) continue;
    // Each occurrence is searched for from the line after the previous one's
    // hit, so a line that holds the needle twice counts once. A hit on line 0
    // is a hit: it makes the script count as edited, although its register
    // reads 0 like a miss; the register left at 0 makes the edit incomplete.
    m_markers.*(search.occurrences[found]) = index;
    m_markerFound = true;
    // Only the first setter line tells the setting, whatever else it says:
    // a "false" in a trailing comment counts too.
    if (found == 0 && search.toggle != nullptr && contains(text, needles::kSwitchedOff)) {
      m_toggles.*(search.toggle) = true;
    }
    // A rewrite replaces each setter line whole: whatever else it holds would go.
    if (search.toggle != nullptr && !holdsOnlyItsCall(text, search.needle)) {
      m_setterLineHoldsMore = true;
    }
    m_markerHits[k] = found + 1;
  }
}

ScriptAnalysis ScriptAnalyser::finish(int lineCount) const {
  ScriptAnalysis result;
  result.analysedLineCount = lineCount;
  LineRegisters& registers = result.registers;
  if (m_runLine > 0) registers.PosPrivateVariable = m_runLine;
  std::string reason;
  if (registers.PosPrivateVariable == 0) {
    reason =
        tr("Die Zeile \"public void Run(object gameInterface)\" fehlt oder steht in der ersten "
           "Zeile des Skripts.");
  }
  for (std::size_t m = 0; m < kEventMethods.size(); ++m) {
    const EventMethod& method = kEventMethods[m];
    const MethodBody body = m_braceSearches[m].body;
    registers.*method.anchor = body.lineAfterBrace;
    if (!reason.empty()) continue;
    if (body.onSignatureLine) {
      reason = format(tr("Die Methode %1 öffnet und schließt auf einer Zeile; in sie kann nichts "
                         "eingefügt werden."),
                      {method.name});
    } else if (body.lineAfterBrace == 0) {
      reason = format(tr("Die Methode %1 oder ihre öffnende Klammer \"{\" fehlt."), {method.name});
    }
  }
  if (!reason.empty()) {
    // The lines of an earlier edit count only in a script with all four anchors.
    showNotEditable(result, std::move(reason));
    return result;
  }
  result.editState = EditState::Editable;
  if (!m_markerFound) return result;

  for (const MarkerSearch& search : kMarkerSearches) {
    for (int LineRegisters::*occurrence : search.occurrences) {
      if (occurrence != nullptr) registers.*occurrence = m_markers.*occurrence;
    }
  }
  result.ScriptAlreadyEdited = true;
  result.toggles = m_toggles;
  if (std::string incomplete = incompleteEditReason(registers, m_setterLineHoldsMore);
      !incomplete.empty()) {
    showNotEditable(result, std::move(incomplete));
    return result;
  }
  result.editState = EditState::Edited;
  return result;
}

ScriptAnalysis analyseScriptLines(const ScriptLineBuffer& buffer) {
  ScriptAnalyser analyser;
  std::u16string scratch;
  const int count = buffer.Count();
  for (int i = buffer.NextNeedleLine(0); i < count;) {
    analyser.line(i, buffer.Read(i, scratch));
    ++i;
    if (!analyser.wantsLine(i)) i = buffer.NextNeedleLine(i);
  }
  return analyser.finish(count);
}

namespace {

// Takes the lines the scan of a file finds and hands those the analysis needs
// to it, decoded and cut as Get would cut them. The file passes through a
// window; the part of the current line that has left it is kept aside, as much
// as the analysis reads of a line.
class LineFeeder {
 public:
  LineFeeder(ScriptAnalyser& analyser, const NeedleScan& scan, ScriptEncoding encoding)
      : m_analyser(analyser), m_scan(scan), m_encoding(encoding) {}

  // The text the scan looks at next.
  void see(std::string_view text) { m_text = text; }
  // The first `bytes` of the text are about to leave the window.
  void slide(std::size_t bytes) {
    if (m_lineStart < bytes) {
      m_head.append(m_text.substr(
          m_lineStart,
          std::min(bytes - m_lineStart, ScriptLineBuffer::kReadLimitBytes - m_head.size())));
      m_lineStart = bytes;
    }
    m_lineStart -= bytes;
  }

  void takeDown(const NeedleScan::Found& found) {
    if (found.needleLines == 0 && !m_lineHasNeedle && !m_analyser.wantsLine(m_line)) {
      // Nearly always: no line of these is wanted.
      if (found.lines > 0) {
        m_line += static_cast<int>(found.lines);
        m_lineStart = found.lineStarts[found.lines - 1];
        m_head.clear();
      }
      return;
    }
    std::size_t needle = 0;
    for (std::size_t k = 0; k < found.lines; ++k) {
      if (needle < found.needleLines && found.needleLineNumbers[needle] == k) {
        m_lineHasNeedle = true;
        ++needle;
      }
      lineEnded(found.lineStarts[k]);
    }
    if (needle < found.needleLines) m_lineHasNeedle = true;
  }

  // After the whole text: a last line without a break after it; the number of lines.
  int finish() {
    if (m_lineStart < m_text.size() || !m_head.empty()) {
      if (m_lineHasNeedle || m_analyser.wantsLine(m_line)) feed(m_text.size());
      ++m_line;
    }
    return m_line;
  }

 private:
  // The current line ended; the next one begins at `next`.
  void lineEnded(std::size_t next) {
    if (m_lineHasNeedle || m_analyser.wantsLine(m_line)) feed(m_scan.lineEnd(m_text, next));
    ++m_line;
    m_lineStart = next;
    m_lineHasNeedle = false;
    m_head.clear();
  }

  void feed(std::size_t end) {
    std::string_view bytes = m_text.substr(m_lineStart, end - m_lineStart);
    if (!m_head.empty()) {
      m_head.append(bytes.substr(0, ScriptLineBuffer::kReadLimitBytes - m_head.size()));
      bytes = m_head;
    }
    m_decoded.clear();
    appendDecodedText(bytes.substr(0, ScriptLineBuffer::kReadLimitBytes), m_encoding, m_decoded);
    m_analyser.line(m_line, m_decoded);
  }

  ScriptAnalyser& m_analyser;
  const NeedleScan& m_scan;
  ScriptEncoding m_encoding;
  std::string_view m_text;
  int m_line = 0;
  std::size_t m_lineStart = 0;  // in m_text
  bool m_lineHasNeedle = false;
  std::string m_head;  // the start of the current line, where it has left the window
  std::u16string m_decoded;
};

}  // namespace

ScriptAnalysis analyseScriptFile(const std::string& path) {
  platform::SequentialFile file(path);
  // The window on the stack, whose memory is in use already.
  std::array<char, std::size_t{1} << 16> window;
  std::size_t filled = 0;
  bool atEnd = false;
  const auto fill = [&] {
    while (!atEnd && filled < window.size()) {
      const std::size_t got = file.read(std::span<char>(window).subspan(filled));
      atEnd = got == 0;
      filled += got;
    }
  };
  fill();
  const ScriptEncoding encoding = encodingByMark({window.data(), filled});
  NeedleScan scan(encoding);
  NeedleScan::Found found;
  ScriptAnalyser analyser;
  LineFeeder feeder(analyser, scan, encoding);
  std::size_t begin = byteOrderMark(encoding).size();  // of the text in the window
  std::size_t scanned = 0;                             // in the text
  for (;;) {
    std::size_t size = filled - begin;
    if (atEnd) size -= size % scan.unitBytes();  // an odd last byte of UTF-16 is no text
    const std::string_view text(window.data() + begin, size);
    feeder.see(text);
    do {
      scanned = scan.scan(text, scanned, atEnd, found);
      feeder.takeDown(found);
    } while (found.full());
    if (atEnd) break;
    // What is scanned leaves the window, less what the scan looks back at.
    const std::size_t slid =
        scanned > NeedleScan::kLookBehind ? scanned - NeedleScan::kLookBehind : 0;
    feeder.slide(slid);
    std::memmove(window.data(), window.data() + begin + slid, filled - begin - slid);
    filled -= begin + slid;
    scanned -= slid;
    begin = 0;
    fill();
  }
  return analyser.finish(feeder.finish());
}

}  // namespace glutwacht
