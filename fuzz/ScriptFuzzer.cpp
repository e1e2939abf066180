// Loads scripts of any bytes in every encoding, analyses and edits them, and checks what a player
// relies on.
//
// - Loading and saving an unchanged script gives back its bytes, except that
//   every line break (a lone CR, a lone LF) is CR LF afterwards.
// - A script that is not editable is never changed.
// - A first edit only inserts its sixteen lines, and the script then reads as
//   edited with exactly the settings given.
// - A rewrite changes only the twelve setter lines, and the script then reads
//   as edited with exactly the settings given.
// - A second rewrite to the same settings changes no byte.
// - Read from a file, piece by piece, the script loads as from memory, and the
//   analysis that holds no text finds what the analysis of the buffer finds.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzCheck.h"
#include "script/ScriptAnalysis.h"
#include "script/ScriptEdit.h"
#include "script/ScriptLineBuffer.h"
#include "script/ScriptNeedles.h"

namespace glutwacht::fuzz {
namespace {

constexpr unsigned kCr = 13;
constexpr unsigned kLf = 10;

// What a load and a save give, worked out on the file's code units without
// decoding them: the byte-order mark, then every unit as it was but each line
// break (CR LF, a lone CR, a lone LF) as CR LF, then an odd last byte of a
// UTF-16 file. No multi-byte character of UTF-8 holds a byte below 0x80, so
// byte 13 and byte 10 are CR and LF in UTF-8 and in every 8-bit code page.
struct Expected {
  std::string bytes;
  int lines = 0;
};

Expected withCrLfBreaks(std::string_view file) {
  std::size_t mark = 0;
  std::size_t unitBytes = 1;
  bool bigEndian = false;
  if (file.starts_with("\xEF\xBB\xBF")) {
    mark = 3;
  } else if (file.starts_with("\xFF\xFE")) {
    mark = 2;
    unitBytes = 2;
  } else if (file.starts_with("\xFE\xFF")) {
    mark = 2;
    unitBytes = 2;
    bigEndian = true;
  }
  const std::string_view body = file.substr(mark);
  const std::size_t units = body.size() / unitBytes;
  const auto unitAt = [&](std::size_t i) -> unsigned {
    const auto byte = [&](std::size_t k) -> unsigned {
      return static_cast<unsigned char>(body[k]);
    };
    if (unitBytes == 1) return byte(i);
    return bigEndian ? byte(2 * i) << 8 | byte(2 * i + 1) : byte(2 * i + 1) << 8 | byte(2 * i);
  };
  Expected expected;
  expected.bytes = file.substr(0, mark);
  const auto put = [&](unsigned unit) {
    if (unitBytes == 2 && bigEndian) expected.bytes += static_cast<char>(unit >> 8);
    expected.bytes += static_cast<char>(unit & 0xFF);
    if (unitBytes == 2 && !bigEndian) expected.bytes += static_cast<char>(unit >> 8);
  };
  bool lineOpen = false;
  for (std::size_t i = 0; i < units; ++i) {
    const unsigned unit = unitAt(i);
    if (unit == kCr || unit == kLf) {
      put(kCr);
      put(kLf);
      if (unit == kCr && i + 1 < units && unitAt(i + 1) == kLf) ++i;
      ++expected.lines;
      lineOpen = false;
    } else {
      put(unit);
      lineOpen = true;
    }
  }
  if (lineOpen) ++expected.lines;
  expected.bytes += body.substr(units * unitBytes);
  return expected;
}

void checkReadFromFile(std::string_view file, const std::string& saved,
                       const ScriptAnalysis& analysis) {
  const std::string path = fileHolding(file);
  ScriptLineBuffer fromFile;
  fromFile.LoadFromFile(path);
  require(fromFile.SaveToBytes() == saved, "a script loads from its file as from its bytes");
  const ScriptAnalysis streamed = analyseScriptFile(path);
  require(streamed.registers == analysis.registers && streamed.editState == analysis.editState &&
              streamed.ScriptAlreadyEdited == analysis.ScriptAlreadyEdited &&
              streamed.toggles == analysis.toggles &&
              streamed.notEditableReason == analysis.notEditableReason &&
              streamed.analysedLineCount == analysis.analysedLineCount,
          "the analysis of a file read in pieces finds what the analysis of its buffer finds");
}

// Whole lines, also those longer than Get shows.
std::vector<std::u16string> linesOf(const ScriptLineBuffer& buffer) {
  std::vector<std::u16string> lines;
  const std::u16string text = buffer.Text();
  std::size_t start = 0;
  for (int i = 0; i < buffer.Count(); ++i) {
    const std::size_t end = std::min(text.find(u"\r\n", start), text.size());
    lines.push_back(text.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

// The settings chosen for an input: any of the sixteen, the same every time.
EventToggles settingsFor(std::string_view file) {
  std::uint32_t hash = 2166136261u;
  for (const char c : file) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
  return {.NoFire = (hash & 1) != 0,
          .NoGod = (hash & 2) != 0,
          .NoPain = (hash & 4) != 0,
          .NoWeather = (hash & 8) != 0};
}

ScriptAnalysis analysed(std::string_view file, ScriptLineBuffer& buffer) {
  buffer.LoadFromBytes(file);
  return analyseScriptLines(buffer);
}

std::vector<int> setterLines(const LineRegisters& r) {
  return {r.FireLine1, r.FireLine2, r.FireLine3, r.GodLine1,     r.GodLine2,     r.GodLine3,
          r.PainLine1, r.PainLine2, r.PainLine3, r.WeatherLine1, r.WeatherLine2, r.WeatherLine3};
}

// The lines before the first edit must stand in the edited script in their
// order, and the others must be exactly the sixteen the edit writes. The
// inserted lines hold the marker texts, which no line of an editable script
// holds, so matching greedily is exact.
void checkOnlyInserted(const std::vector<std::u16string>& before,
                       const std::vector<std::u16string>& after, const EventToggles& settings) {
  std::multiset<std::u16string> inserted;
  std::size_t next = 0;
  for (const std::u16string& line : after) {
    if (next < before.size() && line == before[next]) {
      ++next;
    } else {
      inserted.insert(line);
    }
  }
  require(next == before.size(), "a first edit keeps every line of the script");
  std::multiset<std::u16string> sixteen{std::u16string(kIndent) + u"private Toolset Tools;",
                                        std::u16string(kIndent) + u"Tools.Init(game);",
                                        std::u16string(kIndent) + u"Tools.Init(game);",
                                        std::u16string(kIndent) + u"Tools = new Toolset();"};
  for (const std::u16string& setting : makeSettingLines(settings)) {
    sixteen.insert({setting, setting, setting});
  }
  require(inserted == sixteen, "a first edit inserts exactly its sixteen lines");
}

void checkOnlySettersRewritten(const std::vector<std::u16string>& before,
                               const std::vector<std::u16string>& after,
                               const LineRegisters& registers, const EventToggles& settings) {
  require(before.size() == after.size(), "a rewrite keeps the number of lines");
  const std::vector<int> setters = setterLines(registers);
  const auto lines = makeSettingLines(settings);
  for (std::size_t i = 0; i < before.size(); ++i) {
    const auto setter = std::find(setters.begin(), setters.end(), static_cast<int>(i));
    if (setter == setters.end()) {
      require(after[i] == before[i], "a rewrite changes no line but the setter lines");
    } else {
      require(after[i] == lines[static_cast<std::size_t>(setter - setters.begin()) / 3],
              "a rewrite writes each setter line whole, with its setting");
    }
  }
}

// Rewrites the buffer to the same settings it reads with.
std::string rewrittenAgain(ScriptLineBuffer& buffer, const EventToggles& settings) {
  const ScriptAnalysis analysis = analyseScriptLines(buffer);
  require(analysis.editState == EditState::Edited && analysis.toggles == settings,
          "a rewritten script reads as edited with its settings");
  const EditOutcome outcome = applySettings(buffer, analysis, settings);
  require(outcome.applied && outcome.path == EditPath::Rewrite,
          "a script the program edited takes the rewrite");
  return buffer.SaveToBytes();
}

// What an edit wrote, read back as the program does after saving: it reads as
// edited with the settings given, and the same settings applied again change
// no byte. One exception: replacing the last line of a text without a final
// line break leaves one (the line buffer's rule), so when a setter line is the
// last line, the first rewrite adds a final CR LF, and the next one nothing.
void checkReadsAsEdited(const std::string& written, ScriptLineBuffer& buffer,
                        const ScriptAnalysis& analysis, const EventToggles& settings) {
  require(buffer.SaveToBytes() == written, "a script the program wrote loads and saves unchanged");
  require(analysis.editState == EditState::Edited, "an edited script reads as edited");
  require(analysis.toggles == settings, "an edited script reads with the settings given");
  const std::u16string text = buffer.Text();
  const bool lastLineIsSetter = !buffer.HasFinalLineBreak() && [&] {
    const std::vector<int> setters = setterLines(analysis.registers);
    return std::find(setters.begin(), setters.end(), buffer.Count() - 1) != setters.end();
  }();
  const EditOutcome outcome = applySettings(buffer, analysis, settings);
  require(outcome.applied && outcome.path == EditPath::Rewrite,
          "a script the program edited takes the rewrite");
  const std::string again = buffer.SaveToBytes();
  if (again == written) return;
  require(lastLineIsSetter && buffer.Text() == text + u"\r\n",
          "a rewrite to the same settings changes no byte but a missing final line break");
  require(rewrittenAgain(buffer, settings) == again,
          "a second rewrite to the same settings changes no byte");
}

void checkFirstEdit(ScriptLineBuffer& buffer, const ScriptAnalysis& analysis,
                    const EventToggles& settings) {
  const std::vector<std::u16string> before = linesOf(buffer);
  const EditOutcome outcome = applySettings(buffer, analysis, settings);
  require(outcome.path == EditPath::FirstEdit, "an editable script takes the first edit");
  checkOnlyInserted(before, linesOf(buffer), settings);
  // The edit checks itself: one the next analysis could not read back (its
  // lines pushed a brace out of its window) is refused and never saved.
  if (!outcome.applied) {
    require(outcome.why == EditRefusal::WouldNotReadBack,
            "an editable script is refused only when its edit would not read back");
    return;
  }
  const std::string written = buffer.SaveToBytes();

  ScriptLineBuffer reloaded;
  const ScriptAnalysis after = analysed(written, reloaded);
  checkReadsAsEdited(written, reloaded, after, settings);
}

void checkRewrite(ScriptLineBuffer& buffer, const ScriptAnalysis& analysis,
                  const EventToggles& settings) {
  const std::vector<std::u16string> before = linesOf(buffer);
  const EditOutcome outcome = applySettings(buffer, analysis, settings);
  require(outcome.applied && outcome.path == EditPath::Rewrite,
          "an edited script takes the rewrite");
  checkOnlySettersRewritten(before, linesOf(buffer), analysis.registers, settings);
  const std::string written = buffer.SaveToBytes();

  ScriptLineBuffer reloaded;
  const ScriptAnalysis after = analysed(written, reloaded);
  checkReadsAsEdited(written, reloaded, after, settings);
}

void check(std::string_view file) {
  ScriptLineBuffer buffer;
  const ScriptAnalysis analysis = analysed(file, buffer);
  const Expected expected = withCrLfBreaks(file);
  const std::string saved = buffer.SaveToBytes();
  require(saved == expected.bytes,
          "loading and saving an unchanged script keeps its bytes, its line breaks made CR LF");
  require(buffer.Count() == expected.lines, "the buffer holds a line for each line of the file");
  checkReadFromFile(file, saved, analysis);

  const EventToggles settings = settingsFor(file);
  switch (analysis.editState) {
    case EditState::NotEditable:
      require(!applySettings(buffer, analysis, settings).applied && buffer.SaveToBytes() == saved,
              "a script that is not editable is never changed");
      break;
    case EditState::Editable:
      checkFirstEdit(buffer, analysis, settings);
      break;
    case EditState::Edited:
      checkRewrite(buffer, analysis, settings);
      break;
  }
}

}  // namespace
}  // namespace glutwacht::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  glutwacht::fuzz::check({reinterpret_cast<const char*>(data), size});
  return 0;
}
