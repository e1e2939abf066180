// Generated scripts read, analysed, edited and written by the program and by a plain model kept
// here: a list of lines, decoded a character at a time and searched line by line, needle by
// needle, the analysis at its plainest. Both must agree byte for byte.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <random>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

#include "ScriptAnalysisFixtures.h"
#include "platform/AnsiCodePage.h"
#include "script/ScriptEdit.h"
#include "script/ScriptNeedles.h"
#include "script/TextEncoding.h"
#include "support/Sandbox.h"
#include "text/Utf.h"

namespace glutwacht {
namespace {

constexpr std::size_t kCut = ScriptLineBuffer::kLineReadLimit;

// ---- The model: a script as a list of lines ----

struct ModelScript {
  ScriptEncoding encoding = ScriptEncoding::Ansi;
  std::vector<std::u16string> lines;
  bool finalBreak = false;
  std::string trailing;

  std::u16string_view get(int i) const {
    if (i < 0 || i >= static_cast<int>(lines.size())) return {};
    return std::u16string_view(lines[static_cast<std::size_t>(i)]).substr(0, kCut);
  }
  int count() const { return static_cast<int>(lines.size()); }

  void insert(int i, const std::u16string& s) {
    if (i < 0 || i > count()) return;
    const bool atEnd = i == count();
    lines.insert(lines.begin() + i, s);
    if (atEnd && (count() == 1 || finalBreak || s.empty())) finalBreak = true;
  }
  void erase(int i) {
    if (i < 0 || i >= count()) return;
    const bool last = i == count() - 1;
    lines.erase(lines.begin() + i);
    if (last) finalBreak = !lines.empty();
  }
};

// One character at a time, each through the slow end of the coders.
std::u16string modelDecode(std::string_view bytes, ScriptEncoding encoding, std::string& trailing) {
  std::u16string text;
  switch (encoding) {
    case ScriptEncoding::Ansi:
      for (const char byte : bytes) platform::appendDecodedAnsi(std::string_view(&byte, 1), text);
      break;
    case ScriptEncoding::Utf8:
      for (std::size_t i = 0; i < bytes.size();) {
        char32_t codePoint = 0;
        const std::size_t length = text::decodeUtf8Sequence(bytes.substr(i), codePoint);
        if (length == 0) {
          text.push_back(static_cast<char16_t>(0xDC00 + static_cast<unsigned char>(bytes[i])));
          ++i;
          continue;
        }
        if (codePoint < 0x10000) {
          text.push_back(static_cast<char16_t>(codePoint));
        } else {
          text.push_back(static_cast<char16_t>(0xD7C0 + (codePoint >> 10)));
          text.push_back(static_cast<char16_t>(0xDC00 + (codePoint & 0x3FF)));
        }
        i += length;
      }
      break;
    case ScriptEncoding::Utf16LE:
    case ScriptEncoding::Utf16BE:
      for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        const auto first = static_cast<unsigned char>(bytes[i]);
        const auto second = static_cast<unsigned char>(bytes[i + 1]);
        text.push_back(static_cast<char16_t>(
            encoding == ScriptEncoding::Utf16LE ? first | second << 8 : first << 8 | second));
      }
      if (bytes.size() % 2 != 0) trailing.assign(1, bytes.back());
      break;
  }
  return text;
}

ModelScript modelLoad(std::string_view bytes) {
  ModelScript script;
  if (bytes.starts_with("\xEF\xBB\xBF")) {
    script.encoding = ScriptEncoding::Utf8;
  } else if (bytes.starts_with("\xFF\xFE")) {
    script.encoding = ScriptEncoding::Utf16LE;
  } else if (bytes.starts_with("\xFE\xFF")) {
    script.encoding = ScriptEncoding::Utf16BE;
  }
  bytes.remove_prefix(byteOrderMark(script.encoding).size());
  const std::u16string text = modelDecode(bytes, script.encoding, script.trailing);
  std::u16string line;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != u'\r' && text[i] != u'\n') {
      line.push_back(text[i]);
      continue;
    }
    script.lines.push_back(line);
    line.clear();
    if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
  }
  script.finalBreak = line.empty() && !script.lines.empty();
  if (!line.empty()) script.lines.push_back(line);
  return script;
}

std::string modelSave(const ModelScript& script) {
  std::string bytes(byteOrderMark(script.encoding));
  for (std::size_t i = 0; i < script.lines.size(); ++i) {
    const std::u16string_view line = script.lines[i];
    for (std::size_t k = 0; k < line.size(); ++k) {
      // A character at a time: a surrogate pair is one character.
      const bool pair = text::isHighSurrogate(line[k]) && k + 1 < line.size() &&
                        text::isLowSurrogate(line[k + 1]);
      appendEncodedText(line.substr(k, pair ? 2 : 1), script.encoding, bytes);
      if (pair) ++k;
    }
    if (i + 1 < script.lines.size() || script.finalBreak) {
      appendEncodedText(u"\r\n", script.encoding, bytes);
    }
  }
  return bytes + script.trailing;
}

// The analysis at its plainest: one search per register, from line 0 or from the
// line after the previous occurrence, and one brace search per event method.
std::optional<int> searchFrom(const ModelScript& script, std::u16string_view needle, int from) {
  for (int i = from; i < script.count(); ++i) {
    if (script.get(i).find(needle) != std::u16string_view::npos) return i;
  }
  return std::nullopt;
}

struct Body {
  int lineAfterBrace = 0;
  bool onSignatureLine = false;
};

Body braceSearch(const ModelScript& script, std::u16string_view signature) {
  Body body;
  for (int i = 0; i < script.count(); ++i) {
    const std::u16string_view line = script.get(i);
    const std::size_t at = line.find(signature);
    if (at == std::u16string_view::npos) continue;
    std::u16string_view rest = line.substr(at + signature.size());
    rest = rest.substr(0, rest.find(u"//"));
    const std::size_t open = rest.find(u'{');
    if (open != std::u16string_view::npos) {
      int depth = 0;
      body = {i + 1, false};
      for (const char16_t c : rest.substr(open)) {
        if (c == u'{') ++depth;
        if (c == u'}' && --depth == 0) {
          body = {0, true};
          break;
        }
      }
      continue;
    }
    for (int j = i + 1; j <= std::min(i + 10, script.count() - 1); ++j) {
      if (script.get(j).find(u'{') != std::u16string_view::npos) {
        body = {j + 1, false};
        break;
      }
    }
  }
  return body;
}

// A setter line a rewrite may replace whole, as a pattern: an object and blanks
// before the call, the call up to its first semicolon without a brace, then
// blanks and at most a comment. Other characters than ASCII count as none of
// the allowed ones. A line as long as Get shows may go on past it.
bool holdsNothingButTheCall(std::u16string_view line, std::u16string_view setter) {
  if (line.size() >= kCut) return false;
  const auto narrow = [](std::u16string_view text) {
    std::string out;
    for (const char16_t c : text) out.push_back(c < 0x80 ? static_cast<char>(c) : '\x01');
    return out;
  };
  const std::regex pattern("^[A-Za-z0-9_. \t]*" + narrow(setter) + "[^;{}]*;[ \t]*(//.*)?$");
  return std::regex_match(narrow(line), pattern);
}

struct ModelMarker {
  std::u16string_view needle;
  std::vector<int LineRegisters::*> registers;
  bool EventToggles::*toggle;
};

ScriptAnalysis modelAnalyse(const ModelScript& script) {
  using R = LineRegisters;
  ScriptAnalysis result;
  result.analysedLineCount = script.count();
  LineRegisters& r = result.registers;
  r.PosPrivateVariable = searchFrom(script, needles::kRunDeclaration, 0).value_or(0);
  const Body tick = braceSearch(script, needles::kOnTick);
  const Body begin = braceSearch(script, needles::kOnBeginScenario);
  const Body load = braceSearch(script, needles::kOnScenarioLoad);
  r.PosToolsInit1 = tick.lineAfterBrace;
  r.PosToolsInit2 = begin.lineAfterBrace;
  r.PosToolsNewSet = load.lineAfterBrace;
  if (r.PosPrivateVariable == 0 || r.PosToolsInit1 == 0 || r.PosToolsInit2 == 0 ||
      r.PosToolsNewSet == 0) {
    result.editState = EditState::NotEditable;
    return result;
  }
  result.editState = EditState::Editable;
  const std::vector<ModelMarker> markers = {
      {needles::kToolsVariable, {&R::ToolsVariableLine}, nullptr},
      {needles::kToolsInit, {&R::ToolsInitLine1, &R::ToolsInitLine2}, nullptr},
      {needles::kToolsNewTool, {&R::ToolsNewToolLine}, nullptr},
      {needles::kFireSetter, {&R::FireLine1, &R::FireLine2, &R::FireLine3}, &EventToggles::NoFire},
      {needles::kGodSetter, {&R::GodLine1, &R::GodLine2, &R::GodLine3}, &EventToggles::NoGod},
      {needles::kPainSetter, {&R::PainLine1, &R::PainLine2, &R::PainLine3}, &EventToggles::NoPain},
      {needles::kWeatherSetter,
       {&R::WeatherLine1, &R::WeatherLine2, &R::WeatherLine3},
       &EventToggles::NoWeather},
  };
  std::vector<int> found;
  bool setterLinesHoldOnlyTheirCalls = true;
  for (const ModelMarker& marker : markers) {
    int from = 0;
    for (int LineRegisters::*reg : marker.registers) {
      const std::optional<int> hit = searchFrom(script, marker.needle, from);
      if (!hit) break;
      r.*reg = *hit;
      result.ScriptAlreadyEdited = true;
      if (reg == marker.registers.front() && marker.toggle != nullptr &&
          script.get(*hit).find(u"false") != std::u16string_view::npos) {
        result.toggles.*marker.toggle = true;
      }
      from = *hit + 1;
    }
    for (int LineRegisters::*reg : marker.registers) {
      found.push_back(r.*reg);
      if (marker.toggle != nullptr && !holdsNothingButTheCall(script.get(r.*reg), marker.needle)) {
        setterLinesHoldOnlyTheirCalls = false;
      }
    }
  }
  if (!result.ScriptAlreadyEdited) return result;
  std::sort(found.begin(), found.end());
  // Sixteen lines apart from each other, and setter lines a rewrite loses nothing of.
  const bool complete = std::find(found.begin(), found.end(), 0) == found.end() &&
                        std::adjacent_find(found.begin(), found.end()) == found.end() &&
                        setterLinesHoldOnlyTheirCalls;
  result.editState = complete ? EditState::Edited : EditState::NotEditable;
  return result;
}

// The edit at its plainest: sixteen inserts in the usual order, or twelve
// replacements. Scripts whose anchors lie in another order are left to the
// edit's own tests.
void modelEdit(ModelScript& script, const ScriptAnalysis& analysis, const EventToggles& toggles) {
  const std::array<std::u16string, 4> settings = makeSettingLines(toggles);
  const LineRegisters& r = analysis.registers;
  if (!analysis.ScriptAlreadyEdited) {
    const std::u16string indent(kIndent);
    script.insert(r.PosPrivateVariable, indent + u"private Toolset Tools;");
    int at = r.PosToolsInit1 + 1;
    script.insert(at++, indent + u"Tools.Init(game);");
    for (const std::u16string& line : settings) script.insert(at++, line);
    at = r.PosToolsInit2 + 6;
    script.insert(at++, indent + u"Tools.Init(game);");
    for (const std::u16string& line : settings) script.insert(at++, line);
    at = r.PosToolsNewSet + 11;
    script.insert(at++, indent + u"Tools = new Toolset();");
    for (const std::u16string& line : settings) script.insert(at++, line);
    return;
  }
  const std::array<std::pair<int, std::size_t>, 12> setters = {{
      {r.FireLine1, 0},
      {r.FireLine2, 0},
      {r.FireLine3, 0},
      {r.GodLine1, 1},
      {r.GodLine2, 1},
      {r.GodLine3, 1},
      {r.PainLine1, 2},
      {r.PainLine2, 2},
      {r.PainLine3, 2},
      {r.WeatherLine1, 3},
      {r.WeatherLine2, 3},
      {r.WeatherLine3, 3},
  }};
  for (const auto& [line, kind] : setters) {
    script.erase(line);
    script.insert(line, settings[kind]);
  }
}

// ---- Generated scripts ----

class ScriptGenerator {
 public:
  explicit ScriptGenerator(unsigned seed) : m_random(seed) {}

  // The bytes of a script: lines drawn from a vocabulary of needles, braces and
  // filler, mostly around the anchors in the usual order, with mixed breaks.
  std::string script(std::size_t minimumUnits) {
    std::u16string text;
    const ScriptEncoding encoding =
        pick<ScriptEncoding>({ScriptEncoding::Ansi, ScriptEncoding::Utf8, ScriptEncoding::Utf16LE,
                              ScriptEncoding::Utf16BE});
    const bool edited = chance(3);
    // Now and then the run method's line between OnTick's signature and its
    // brace, the brace nine or ten lines below the signature with no noise in
    // between: the declaration a first edit puts above the run method pushes a
    // brace on the tenth line out of its window, and the edit must then be refused.
    const bool runInsideOnTick = !edited && chance(4);
    std::size_t gluedFrom = 0;  // skeleton lines (gluedFrom, gluedTo] come without noise
    std::size_t gluedTo = 0;
    std::vector<std::u16string> skeleton = {u"using System;"};
    if (!runInsideOnTick) skeleton.push_back(std::u16string(needles::kRunDeclaration));
    skeleton.insert(skeleton.end(), {u"{", u"}"});
    for (const std::u16string_view method :
         {needles::kOnTick, needles::kOnBeginScenario, needles::kOnScenarioLoad}) {
      const bool runHere = runInsideOnTick && method == needles::kOnTick;
      const bool braceOnSignature = !runHere && chance(4);
      skeleton.push_back(u"    public " + std::u16string(method) + u" query)" +
                         (braceOnSignature ? u" {" : u""));
      if (runHere) {
        gluedFrom = skeleton.size() - 1;
        skeleton.push_back(std::u16string(needles::kRunDeclaration));
      }
      if (!braceOnSignature) {
        for (int k = static_cast<int>(runHere ? 7 + below(2) : below(4)); k > 0; --k) {
          skeleton.push_back(filler());
        }
        skeleton.push_back(u"    {");
        if (runHere) gluedTo = skeleton.size() - 1;
      }
      if (edited) {
        skeleton.push_back(std::u16string(kIndent) + (method == needles::kOnScenarioLoad
                                                          ? u"Tools = new Toolset();"
                                                          : u"Tools.Init(game);"));
        for (const char16_t* setter :
             {u"SetFireCollapse", u"SetGodEvents", u"SetPlagueEvents", u"SetWeatherActive"}) {
          // Now and then a line that holds more than its call, which no rewrite may touch.
          skeleton.push_back(std::u16string(kIndent) + u"game." + setter +
                             (chance(2) ? u"(false);" : u"(true);") +
                             (chance(60) ? u" x();" : u""));
        }
      }
      skeleton.push_back(u"    }");
    }
    if (edited)
      skeleton.insert(skeleton.begin() + 1, std::u16string(kIndent) + u"private Toolset Tools;");
    std::size_t units = 0;
    std::size_t next = 0;
    while (next < skeleton.size() || units < minimumUnits) {
      std::u16string line;
      const bool glued = next > gluedFrom && next <= gluedTo;
      if (next < skeleton.size() && (glued || !chance(3))) {
        line = skeleton[next++];
      } else {
        line = noise();
      }
      units += line.size() + 2;
      text += line;
      if (next < skeleton.size() || units < minimumUnits || chance(2)) text += lineBreak();
    }
    std::string bytes = encodeScript(text, encoding);
    // Bytes no character stands for: ill-formed UTF-8, an odd byte of UTF-16.
    if (encoding == ScriptEncoding::Utf8 && chance(3)) {
      bytes.insert(3 + below(bytes.size() - 3),
                   pick<std::string>({"\xC3", "\xFF", "\xED\xA0\x80"}));
    }
    if ((encoding == ScriptEncoding::Utf16LE || encoding == ScriptEncoding::Utf16BE) && chance(4)) {
      bytes.push_back('x');
    }
    return bytes;
  }

  // One line of any kind the scripts hold, needles included.
  std::u16string anyLine() { return noise(); }

  std::size_t below(std::size_t n) {
    return std::uniform_int_distribution<std::size_t>(0, n - 1)(m_random);
  }
  bool chance(std::size_t oneIn) { return below(oneIn) == 0; }

 private:
  template <typename T>
  T pick(std::initializer_list<T> choices) {
    return *(choices.begin() + static_cast<std::ptrdiff_t>(below(choices.size())));
  }

  std::u16string lineBreak() { return pick<std::u16string>({u"\r\n", u"\r\n", u"\n", u"\r"}); }

  std::u16string filler() {
    return pick<std::u16string>({u"", u"    // Gefährliche Ereignisse: Größe ändern",
                                 u"    int x = 1;", u"\tif (a) return; // 🔥",
                                 u"    ShowMessage(\"Ölmühle\");"});
  }

  std::u16string noise() {
    switch (below(12)) {
      case 0:
        return pick<std::u16string>({u"{", u"}", u"{ }", u"// {", u"if (a) {", u"x { y } z"});
      case 1:
        return u"    void " +
               pick<std::u16string>({u"OnTick", u"OnBeginScenario", u"OnScenarioLoad"}) +
               u"(IGameQueryInterface q)" +
               pick<std::u16string>({u"", u" {", u" { }", u" // {", u" {{ } }", u" { x(); }"});
      case 2: {
        const std::u16string setter = pick<std::u16string>(
            {u"SetFireCollapse", u"SetGodEvents", u"SetPlagueEvents", u"SetWeatherActive"});
        if (chance(5)) {
          // Setter lines of other shapes, most holding more than their call.
          return pick<std::u16string>({u"\tgame.", u"if (a) game."}) + setter +
                 pick<std::u16string>({u"(true); x();", u"(x => { })", u"(false)", u"(false);"});
        }
        return std::u16string(kIndent) + u"game." + setter +
               pick<std::u16string>({u"(false);", u"(true);", u"(true); // false", u"(False);"});
      }
      case 3:
        return pick<std::u16string>(
            {u"private Toolset Tools;", u"Tools.Init(game);", u"Tools = new Toolset();",
             u"Tools.Init(game); Tools.Init(game);", u"public void Run(object gameInterface)"});
      case 4: {
        // A long line with a needle near the 4096th character.
        std::u16string line(kCut - 20 + below(40), u' ');
        line += pick<std::u16string>(
            {u"SetGodEvents(false);", u"{", u"void OnTick(IGameQueryInterface"});
        return line;
      }
      case 5:
        return std::u16string(kCut + below(3000), pick<char16_t>({u'x', u'ä', u'{'}));
      default:
        return filler();
    }
  }

  std::mt19937 m_random;
};

void expectSameAnalysis(const ScriptAnalysis& actual, const ScriptAnalysis& model,
                        const std::string& what) {
  EXPECT_EQ(actual.registers, model.registers) << what;
  EXPECT_EQ(actual.editState, model.editState) << what;
  EXPECT_EQ(actual.ScriptAlreadyEdited, model.ScriptAlreadyEdited) << what;
  EXPECT_EQ(actual.toggles, model.toggles) << what;
  EXPECT_EQ(actual.analysedLineCount, model.analysedLineCount) << what;
}

class script_differential : public testing::Sandbox {};

TEST_F(script_differential, reads_analyses_edits_and_writes_as_the_model_does) {
  ScriptGenerator generate(20240611);
  // The generator must reach both edits often, or the comparison proves little.
  int firstEdits = 0;
  int rewrites = 0;
  int refusals = 0;  // edits that would not have read back as edited
  for (int round = 0; round < 400; ++round) {
    // Most scripts are small; some run past the pieces the file is read in.
    const std::size_t units =
        generate.chance(20) ? 300'000 + generate.below(300'000) : generate.below(400);
    const std::string bytes = generate.script(units);
    const std::string what = "round " + std::to_string(round);
    const std::string path = write("Skript.cs", bytes);

    ModelScript model = modelLoad(bytes);
    ScriptLineBuffer buffer;
    buffer.LoadFromFile(path);
    ASSERT_EQ(buffer.Count(), model.count()) << what;
    ASSERT_EQ(buffer.SaveToBytes(), modelSave(model)) << what;

    const ScriptAnalysis expected = modelAnalyse(model);
    const ScriptAnalysis analysis = analyseScriptLines(buffer);
    expectSameAnalysis(analysis, expected, what);
    expectSameAnalysis(analyseScriptFile(path), expected, what + " (read in pieces)");
    if (analysis.editState == EditState::NotEditable) continue;

    const LineRegisters& r = analysis.registers;
    if (!analysis.ScriptAlreadyEdited &&
        !(r.PosPrivateVariable < r.PosToolsInit1 && r.PosToolsInit1 < r.PosToolsInit2 &&
          r.PosToolsInit2 < r.PosToolsNewSet)) {
      continue;
    }
    const EventToggles toggles{generate.chance(2), generate.chance(2), generate.chance(2),
                               generate.chance(2)};
    const EditOutcome outcome = applySettings(buffer, analysis, toggles);
    modelEdit(model, expected, toggles);
    EXPECT_EQ(buffer.SaveToBytes(), modelSave(model)) << what;
    // An edit stands only if it reads back as edited with the switches chosen.
    const ScriptAnalysis after = modelAnalyse(model);
    expectSameAnalysis(analyseScriptLines(buffer), after, what + " (after the edit)");
    if (after.editState != EditState::Edited || after.toggles != toggles) {
      EXPECT_FALSE(outcome.applied) << what;
      EXPECT_EQ(outcome.why, EditRefusal::WouldNotReadBack) << what;
      ++refusals;
      continue;
    }
    ASSERT_TRUE(outcome.applied) << what << ": " << static_cast<int>(outcome.why);
    ++(analysis.ScriptAlreadyEdited ? rewrites : firstEdits);
    expectSameAnalysis(outcome.after, after, what + " (as the edit read it back)");
    buffer.SaveToFile(path);
    EXPECT_EQ(read("Skript.cs"), modelSave(model)) << what;
  }
  EXPECT_GE(firstEdits, 40);
  EXPECT_GE(rewrites, 40);
  EXPECT_GE(refusals, 5);
}

// Pieces of every size: a character or a CR LF cut by a piece's end decodes
// as in the whole.
TEST(script_decoder, decodes_pieces_of_any_size_as_the_whole) {
  ScriptGenerator generate(7);
  for (int round = 0; round < 200; ++round) {
    const std::string bytes = generate.script(generate.below(300));
    const DecodedScript whole = decodeScript(bytes);
    ScriptDecoder decoder;
    std::u16string text;
    for (std::size_t at = 0; at < bytes.size();) {
      const std::size_t take = std::min(bytes.size() - at, 1 + generate.below(7));
      decoder.decode(std::string_view(bytes).substr(at, take), text);
      at += take;
    }
    decoder.finish(text);
    EXPECT_EQ(text, whole.text) << round;
    EXPECT_EQ(decoder.encoding(), whole.encoding) << round;
    EXPECT_EQ(decoder.trailingBytes(), whole.trailingBytes) << round;
  }
}

// Inserts and deletes anywhere in a loaded script, many more than an edit
// makes: the runs of the file's lines and of inserted lines split and join in
// every way, and the buffer still reads, writes and is analysed as the model.
TEST(script_edits, inserts_and_deletes_anywhere_as_the_model_does) {
  ScriptGenerator generate(5);
  for (int round = 0; round < 300; ++round) {
    const std::string what = "round " + std::to_string(round);
    const std::string bytes = generate.script(generate.below(400));
    ModelScript model = modelLoad(bytes);
    ScriptLineBuffer buffer;
    buffer.LoadFromBytes(bytes);
    for (int step = 0; step < 40; ++step) {
      // Now and then an index outside the text, which changes nothing.
      const int i =
          static_cast<int>(generate.below(static_cast<std::size_t>(model.count()) + 3)) - 1;
      switch (generate.below(4)) {
        case 0:
        case 1:
          buffer.Delete(i);
          model.erase(i);
          break;
        case 2: {
          const std::u16string line = generate.anyLine();
          buffer.Insert(i, line);
          model.insert(i, line);
          break;
        }
        default: {
          std::vector<std::u16string> lines(generate.below(4));
          for (std::u16string& line : lines) line = generate.anyLine();
          buffer.InsertLines(i, lines);
          for (std::size_t k = 0; k < lines.size(); ++k) {
            if (i < 0 || i + static_cast<int>(k) > model.count()) break;
            model.insert(i + static_cast<int>(k), lines[k]);
          }
          break;
        }
      }
      // Lines read in between, whose views must not keep the buffer from changing.
      if (generate.chance(3)) {
        EXPECT_EQ(buffer.Get(i), model.get(i)) << what;
      }
    }
    ASSERT_EQ(buffer.Count(), model.count()) << what;
    for (int i = 0; i < model.count(); ++i) ASSERT_EQ(buffer.Get(i), model.get(i)) << what;
    EXPECT_EQ(buffer.HasFinalLineBreak(), model.finalBreak) << what;
    EXPECT_EQ(buffer.SaveToBytes(), modelSave(model)) << what;
    expectSameAnalysis(analyseScriptLines(buffer), modelAnalyse(model), what);
  }
}

// An edited script, with its OnTick brace nine lines below the signature, a
// brace on a signature line and every kind of break; no line is empty, so that
// no CR and LF of two breaks meet.
constexpr std::array<std::u16string_view, 34> kCompactScript{{
    u"using System;",
    u"       private Toolset Tools;",
    u"    public void Run(object gameInterface)",
    u"    {",
    u"    }",
    u"    public void OnTick(IGameQueryInterface query, int tick)",
    u"    // 1",
    u"    // 2",
    u"    // 3",
    u"    // 4",
    u"    // 5",
    u"    // 6",
    u"    // 7",
    u"    // 8",
    u"    {",
    u"       Tools.Init(game);",
    u"       game.SetFireCollapse(false);",
    u"       game.SetGodEvents(true);",
    u"       game.SetPlagueEvents(false);",
    u"       game.SetWeatherActive(true);",
    u"    }",
    u"    public void OnBeginScenario(IGameQueryInterface query) { // Beginn",
    u"       Tools.Init(game);",
    u"       game.SetFireCollapse(false);",
    u"       game.SetGodEvents(true);",
    u"       game.SetPlagueEvents(false);",
    u"       game.SetWeatherActive(true);",
    u"    }",
    u"    public void OnScenarioLoad(IGameQueryInterface query)",
    u"    {       Tools = new Toolset();",
    u"       game.SetFireCollapse(false);",
    u"       game.SetGodEvents(true);",
    u"       game.SetPlagueEvents(false);",
    u"       game.SetWeatherActive(true); // Ende",
}};

std::u16string compactScriptText(bool crlfOnly) {
  constexpr std::array<std::u16string_view, 3> kBreaks{u"\r\n", u"\n", u"\r"};
  std::u16string text;
  for (std::size_t i = 0; i < kCompactScript.size(); ++i) {
    text += kCompactScript[i];
    text += crlfOnly ? kBreaks[0] : kBreaks[i % kBreaks.size()];
  }
  return text;
}

// Comment lines of exactly `units` code units (at least 8), breaks and all,
// in `encoding` without its mark, and how many lines they are. Made of whole
// encoded lines: scripts of 64 or 128 KiB are made by the thousand.
std::pair<std::string, int> commentLines(std::size_t units, ScriptEncoding encoding) {
  const auto encoded = [&](std::size_t length) {
    return encodeScript(u"//" + std::u16string(length - 4, u'x') + u"\r\n", encoding)
        .substr(byteOrderMark(encoding).size());
  };
  const std::string line = encoded(64);
  std::string bytes;
  int lines = 0;
  for (; units >= 128; units -= 64, ++lines) bytes += line;
  if (units > 0) {
    bytes += encoded(units);
    ++lines;
  }
  return {bytes, lines};
}

LineRegisters movedDown(LineRegisters registers, int lines) {
  for (const LineRegisterField& field : kLineRegisterFields) {
    if (registers.*field.member != 0) registers.*field.member += lines;
  }
  return registers;
}

// The script above, moved three units at a time across the places where the
// program cuts a file it reads in pieces (the window of 64 KiB the analysis of
// a file reads through, the pieces of 128 KiB the buffer reads), so that its
// needles, breaks and brace windows stand across a cut at every place: a
// needle's pair at the end of a piece, a CR at its end and the LF in the next
// one (for some of the script's many breaks), a signature before the cut and
// its brace after it. The buffer, its analysis and the analysis of the file
// find what the model finds in the script alone, its lines moved down by the
// comments before it.
TEST_F(script_differential, finds_needles_breaks_and_braces_across_the_cuts_of_a_file) {
  for (const ScriptEncoding encoding : {ScriptEncoding::Ansi, ScriptEncoding::Utf8,
                                        ScriptEncoding::Utf16LE, ScriptEncoding::Utf16BE}) {
    const std::size_t unit =
        encoding == ScriptEncoding::Utf16LE || encoding == ScriptEncoding::Utf16BE ? 2 : 1;
    const std::string mark(byteOrderMark(encoding));
    const std::string script = encodeScript(compactScriptText(false), encoding).substr(mark.size());
    const std::string saved = encodeScript(compactScriptText(true), encoding).substr(mark.size());
    const ScriptAnalysis alone = modelAnalyse(modelLoad(mark + script));
    ASSERT_EQ(alone.editState, EditState::Edited);
    for (const std::size_t cut : {std::size_t{1} << 16, std::size_t{1} << 17}) {
      // From the script lying wholly before the cut to its lying after it.
      const std::size_t first = (cut - mark.size() - 200 - script.size()) / unit;
      for (std::size_t units = first; units * unit + mark.size() < cut + 16; units += 3) {
        const auto [comments, lines] = commentLines(units, encoding);
        const std::string what = "encoding " + std::to_string(static_cast<int>(encoding)) +
                                 ", script at byte " + std::to_string(units * unit + mark.size());
        const std::string bytes = mark + comments + script;
        ScriptLineBuffer buffer;
        std::vector<ScriptAnalysis> analyses;
        if (cut == std::size_t{1} << 16) {
          const std::string path = write("Skript.cs", bytes);
          buffer.LoadFromFile(path);
          analyses.push_back(analyseScriptFile(path));
        } else {
          buffer.LoadFromBytes(bytes);
        }
        ASSERT_EQ(buffer.SaveToBytes(), mark + comments + saved) << what;
        analyses.push_back(analyseScriptLines(buffer));
        for (const ScriptAnalysis& analysis : analyses) {
          ASSERT_EQ(analysis.registers, movedDown(alone.registers, lines)) << what;
          ASSERT_EQ(analysis.editState, EditState::Edited) << what;
          ASSERT_EQ(analysis.toggles, alone.toggles) << what;
          ASSERT_EQ(analysis.analysedLineCount, alone.analysedLineCount + lines) << what;
        }
      }
    }
  }
}

// Lines longer than the window a file is read through: a needle near the start
// of one counts, one past its first 4096 characters does not, and a setter
// line that long cannot be rewritten.
TEST_F(script_differential, long_lines_read_in_pieces_as_the_model_reads_them) {
  const std::u16string padding(70'000, u'ä');
  struct Case {
    std::u16string_view before;  // the line of the compact script made long
    std::u16string_view after;
    bool longAtStart;  // the padding before the text instead of after it
  };
  constexpr std::array kCases{
      Case{.before = u"    public void Run(object gameInterface)",
           .after = u"    public void Run(object gameInterface)",
           .longAtStart = false},
      Case{.before = u"       Tools.Init(game);",
           .after = u"Tools.Init(game);",
           .longAtStart = true},
      Case{.before = u"       game.SetGodEvents(true);",
           .after = u"       game.SetGodEvents(true);",
           .longAtStart = false},
  };
  for (const Case& c : kCases) {
    std::u16string script = compactScriptText(true);
    const std::size_t at = script.find(c.before);
    script.replace(
        at, c.before.size(),
        c.longAtStart ? padding + std::u16string(c.after) : std::u16string(c.after) + padding);
    for (const ScriptEncoding encoding : {ScriptEncoding::Ansi, ScriptEncoding::Utf8,
                                          ScriptEncoding::Utf16LE, ScriptEncoding::Utf16BE}) {
      const std::string what = ::testing::PrintToString(std::u16string(c.after)) + ", encoding " +
                               std::to_string(static_cast<int>(encoding));
      const std::string bytes = encodeScript(script, encoding);
      const ScriptAnalysis expected = modelAnalyse(modelLoad(bytes));
      const std::string path = write("Skript.cs", bytes);
      ScriptLineBuffer buffer;
      buffer.LoadFromFile(path);
      expectSameAnalysis(analyseScriptLines(buffer), expected, what);
      expectSameAnalysis(analyseScriptFile(path), expected, what + " (read in pieces)");
    }
  }
}

// In UTF-16 the bytes of a needle or of CR LF can stand one byte off the
// units, inside characters: U+2000 U+5300 U+6500 holds the bytes of "Se" one
// byte off, in UTF-16LE from its fourth byte, in UTF-16BE from its second.
// They are neither a needle nor a break.
TEST(script_utf16, bytes_of_a_needle_or_a_break_off_the_units_are_neither) {
  const auto offUnits = [](std::u16string_view text) {
    std::u16string shifted(1, u'\x2000');
    for (const char16_t c : text) shifted.push_back(static_cast<char16_t>(c << 8));
    return shifted;
  };
  std::u16string script = compactScriptText(true);
  // Off the units: a setter line that would make the script's edit incomplete,
  // and a CR LF that would split a line.
  script.insert(script.find(u"    public void OnTick"),
                offUnits(u"game.SetFireCollapse(false);\r\n") + u"\r\n");
  script.insert(script.find(u"    }"), u"    // " + offUnits(u"Tools.Init(game)") + u"\r\n");
  for (const ScriptEncoding encoding : {ScriptEncoding::Utf16LE, ScriptEncoding::Utf16BE}) {
    const std::string bytes = encodeScript(script, encoding);
    const ModelScript model = modelLoad(bytes);
    ScriptLineBuffer buffer;
    buffer.LoadFromBytes(bytes);
    ASSERT_EQ(buffer.Count(), model.count());
    EXPECT_EQ(buffer.Count(), static_cast<int>(kCompactScript.size()) + 2);
    const ScriptAnalysis analysis = analyseScriptLines(buffer);
    expectSameAnalysis(analysis, modelAnalyse(model), "UTF-16");
    EXPECT_EQ(analysis.editState, EditState::Edited);
    EXPECT_EQ(buffer.SaveToBytes(), bytes);
  }
}

}  // namespace
}  // namespace glutwacht
