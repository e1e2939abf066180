// Applying the settings: the first edit's sixteen lines, the rewrite of twelve, and refusals.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "ScriptAnalysisFixtures.h"
#include "script/ScriptAnalysis.h"
#include "script/ScriptEdit.h"

namespace glutwacht {
namespace {

using testing::bufferOfText;
using testing::changedScript;
using testing::kEditedRegisters;
using testing::kEditedScript;
using testing::kPlainCount;
using testing::kPlainScript;
using testing::LineChange;
using testing::linesOf;

// Prefixes the text with kIndent, so expected lines match the buffer character for character; the
// comparisons below are on whole lines, indentation included.
std::u16string indented(std::u16string_view text) {
  return std::u16string(kIndent) + std::u16string(text);
}

// The sixteen inserts at fixed offsets from the anchors as found, in order;
// right as long as the anchors lie in the usual order.
void insertAtFixedOffsets(ScriptLineBuffer& buffer, const LineRegisters& r,
                          const EventToggles& toggles) {
  // The setter texts come from makeSettingLines, so comparing against this helper checks where
  // lines land; their wording is pinned by the comparison with kEditedScript.
  const auto s = makeSettingLines(toggles);
  const std::u16string init = indented(u"Tools.Init(game);");
  const int d = r.PosPrivateVariable;
  const int g = r.PosToolsInit1;
  const int v = r.PosToolsInit2;
  const int L = r.PosToolsNewSet;
  // Each offset is the number of lines already inserted above it, so the order of the entries
  // matters. With g = 13, v = 18 and L = 23, the declaration at d pushes OnTick's group to 14..18,
  // those six lines push OnBeginScenario's to 24..28, and eleven push OnScenarioLoad's to 34..38.
  // This holds only while d, g, v and L do not decrease.
  const std::array<std::pair<int, std::u16string>, 16> inserts{{
      {d, indented(u"private Toolset Tools;")},
      {g + 1, init},
      {g + 2, s[0]},
      {g + 3, s[1]},
      {g + 4, s[2]},
      {g + 5, s[3]},
      {v + 6, init},
      {v + 7, s[0]},
      {v + 8, s[1]},
      {v + 9, s[2]},
      {v + 10, s[3]},
      {L + 11, indented(u"Tools = new Toolset();")},
      {L + 12, s[0]},
      {L + 13, s[1]},
      {L + 14, s[2]},
      {L + 15, s[3]},
  }};
  // Inserts one line at a time from the top down; any other order would make the offsets wrong,
  // since each counts on the earlier inserts being in place.
  for (const auto& [index, line] : inserts) buffer.Insert(index, line);
}

// A function without parameters, so that its address fits Script::make.
ScriptLineBuffer plainScript() {
  return bufferOfText(kPlainScript);
}

// A comment naming OnTick's signature just above OnBeginScenario: both event
// methods then share one brace.
ScriptLineBuffer sharedBraceScript() {
  // With one brace for both methods, PosToolsInit1 equals PosToolsInit2. The offsets still work:
  // the first group takes g + 1 to g + 5 and the second v + 6 to v + 10, directly below it.
  return changedScript(kPlainScript,
                       std::array<LineChange, 1>{
                           {{.at = 15, .line = u"    // void OnTick(IGameQueryInterface q)"}}});
}

// The script ends with OnScenarioLoad's opening brace: its lines are appended.
ScriptLineBuffer endsAtBraceScript() {
  // Cutting down to 23 lines leaves the brace at index 22, so the anchor below it is 23, equal to
  // Count(). After the eleven inserts above, the index 34 is again one past the last line, which
  // Insert has to accept.
  ScriptLineBuffer buffer = plainScript();
  while (buffer.Count() > 23) buffer.Delete(buffer.Count() - 1);
  return buffer;
}

// OnScenarioLoad stands first, with its anchor at 5. The fixed offset L + 11 = 16 would miss the
// method, so this script shows whether the edit copes with anchors that are out of the usual
// order.
ScriptLineBuffer loadFirstScript() {
  return bufferOfText(
      u"public class ScenarioScript\n"
      u"{\n"
      u"    IGameInterface game;\n"
      u"    public void OnScenarioLoad(IGameQueryInterface query)\n"
      u"    {\n"
      u"        game.LoadGoals();\n"
      u"    }\n"
      u"    public void Run(object gameInterface)\n"
      u"    {\n"
      u"        game = (IGameInterface)gameInterface;\n"
      u"    }\n"
      u"    public void OnTick(IGameQueryInterface query, int tick)\n"
      u"    {\n"
      u"    }\n"
      u"    public void OnBeginScenario(IGameQueryInterface query)\n"
      u"    {\n"
      u"        game.ShowMessage(\"Willkommen\");\n"
      u"    }\n"
      u"}");
}

// Run stands below the three event methods, so the anchors for the tool lines come before it. Used
// only with checks that don't rely on fixed offsets.
ScriptLineBuffer runLastScript() {
  return bufferOfText(
      u"public class ScenarioScript\n"
      u"{\n"
      u"    public void OnTick(IGameQueryInterface query, int tick)\n"
      u"    {\n"
      u"    }\n"
      u"    public void OnBeginScenario(IGameQueryInterface query)\n"
      u"    {\n"
      u"    }\n"
      u"    public void OnScenarioLoad(IGameQueryInterface query)\n"
      u"    {\n"
      u"    }\n"
      u"    public void Run(object gameInterface)\n"
      u"    {\n"
      u"        game = (IGameInterface)gameInterface;\n"
      u"    }\n"
      u"}");
}

// A named way to build a script. It holds a function instead of a buffer so that the tables can be
// constexpr and each call gives a fresh, unedited copy.
struct Script {
  std::string_view name = {};
  ScriptLineBuffer (*make)() = {};
};

// Four of the sixteen combinations: none, one, two and all switched off. A set flag means the
// matching setter is written with false.
constexpr std::array<EventToggles, 4> kToggleSets{
    EventToggles{},
    EventToggles{.NoPain = true},
    EventToggles{.NoFire = true, .NoWeather = true},
    EventToggles{.NoFire = true, .NoGod = true, .NoPain = true, .NoWeather = true},
};

// Compares the edit with the plain fixed-offset inserts, which serve as a second, independent way
// to place the lines. Only scripts with anchors in the usual order may be listed here.
TEST(script_edit, first_edit_in_the_usual_order_makes_the_fixed_inserts) {
  constexpr std::array kScripts{Script{"usual order", plainScript},
                                Script{"shared brace", sharedBraceScript},
                                Script{"ends at a brace", endsAtBraceScript}};
  for (const Script& script : kScripts) {
    for (const EventToggles& toggles : kToggleSets) {
      SCOPED_TRACE(script.name);
      SCOPED_TRACE(::testing::PrintToString(toggles));
      ScriptLineBuffer edited = script.make();
      // The registers describe the buffer before the edit. Both the edit and the expected inserts
      // use this one analysis, as the second buffer starts with identical lines.
      const ScriptAnalysis analysis = analyseScriptLines(edited);
      ASSERT_EQ(analysis.editState, EditState::Editable);
      ScriptLineBuffer expected = script.make();
      insertAtFixedOffsets(expected, analysis.registers, toggles);

      const EditOutcome outcome = applySettings(edited, analysis, toggles);
      EXPECT_TRUE(outcome.applied) << static_cast<int>(outcome.why);
      EXPECT_EQ(outcome.path, EditPath::FirstEdit);
      EXPECT_EQ(linesOf(edited), linesOf(expected));
      // Sixteen is one declaration plus three groups of one tool line and four setters: 1 + 3 * 5.
      EXPECT_EQ(edited.Count(), analysis.analysedLineCount + 16);
    }
  }
}

// Checks the edit against a complete script written out by hand; kEditedScript therefore has to
// carry the settings NoFire and NoWeather.
TEST(script_edit, first_edit_writes_the_tool_lines_and_settings_below_each_anchor) {
  ScriptLineBuffer buffer = plainScript();
  const EditOutcome outcome =
      applySettings(buffer, analyseScriptLines(buffer), {.NoFire = true, .NoWeather = true});
  EXPECT_TRUE(outcome.applied);
  // The expected script also goes through a buffer, so that both sides are put together by the
  // same Text().
  EXPECT_EQ(buffer.Text(), bufferOfText(kEditedScript).Text());
}

// In a script that opens its methods on the signature line, the lines go in
// directly below the signature, inside the method, and read back as edited.
TEST(script_edit, first_edit_of_methods_opened_on_their_signature_line) {
  std::u16string script(kPlainScript);
  for (const std::u16string_view method : {u"OnTick(IGameQueryInterface query, int tick)",
                                           u"OnBeginScenario(IGameQueryInterface query)",
                                           u"OnScenarioLoad(IGameQueryInterface query)"}) {
    // Gives the position just behind the signature. Each signature has to occur in kPlainScript
    // word for word, followed by a line break and an opening brace indented by four spaces,
    // because the replace below counts on exactly those six characters.
    const std::size_t at = script.find(method) + method.size();
    // "...)\n    {\n" becomes "...) {\n": the brace joins the signature line.
    script.replace(at, std::u16string_view(u"\n    {").size(), u" {");
  }
  ScriptLineBuffer buffer = bufferOfText(script);
  const ScriptAnalysis analysis = analyseScriptLines(buffer);
  ASSERT_EQ(analysis.editState, EditState::Editable);
  ASSERT_TRUE(applySettings(buffer, analysis, {.NoPain = true}).applied);

  const std::vector<std::u16string> lines = linesOf(buffer);
  // Returns the five lines under the first line containing the signature: the tool line and four
  // setters. The signature must be present and have at least five lines below it, as the range is
  // taken unchecked.
  const auto below = [&](std::u16string_view signature) {
    const auto found = std::find_if(lines.begin(), lines.end(), [&](const std::u16string& line) {
      return line.find(signature) != std::u16string::npos;
    });
    return std::vector<std::u16string>(found + 1, found + 6);
  };
  const auto settings = makeSettingLines({.NoPain = true});
  std::vector<std::u16string> expected{indented(u"Tools.Init(game);")};
  expected.insert(expected.end(), settings.begin(), settings.end());
  EXPECT_EQ(below(u"void OnTick("), expected);
  EXPECT_EQ(below(u"void OnBeginScenario("), expected);
  // Only the tool line differs in OnScenarioLoad, where the object is created and not initialised;
  // the four setters stay the same.
  expected[0] = indented(u"Tools = new Toolset();");
  EXPECT_EQ(below(u"void OnScenarioLoad("), expected);

  // The edit moved the lines, so the earlier registers no longer fit and the buffer is analysed
  // afresh.
  const ScriptAnalysis after = analyseScriptLines(buffer);
  EXPECT_EQ(after.editState, EditState::Edited);
  EXPECT_EQ(after.toggles, (EventToggles{.NoPain = true}));
}

// The flags are negative, the setters positive: NoPain = true must turn the pain line of each
// group to false and leave the other nine at true.
TEST(script_edit, first_edit_sets_false_exactly_on_the_switched_off_lines) {
  struct Case {
    EventToggles toggles = {};
    std::array<int, 3> falseLines = {};  // 0: none
  };
  // g + 4, v + 9 and L + 14 with the anchors 13, 18 and 23.
  constexpr std::array kCases{Case{.toggles = {}, .falseLines = {}},
                              Case{.toggles = {.NoPain = true}, .falseLines = {17, 27, 37}}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(::testing::PrintToString(c.toggles));
    ScriptLineBuffer buffer = plainScript();
    ASSERT_TRUE(applySettings(buffer, analyseScriptLines(buffer), c.toggles).applied);
    EXPECT_EQ(buffer.Count(), kPlainCount + 16);
    int settingLines = 0;
    for (int i = 0; i < buffer.Count(); ++i) {
      const std::u16string_view line = buffer.Get(i);
      // Looks at setter lines only. The indentation is part of the match, and the count of 12
      // after the loop makes sure that none was missed and no script line was taken for one.
      if (!line.starts_with(indented(u"game.Set"))) continue;
      ++settingLines;
      const bool switchedOff =
          std::find(c.falseLines.begin(), c.falseLines.end(), i) != c.falseLines.end();
      EXPECT_TRUE(line.ends_with(switchedOff ? u"(false);" : u"(true);")) << "line " << i;
    }
    EXPECT_EQ(settingLines, 12);
  }
}

// The script less every line a first edit writes.
std::vector<std::u16string> withoutEditLines(const ScriptLineBuffer& buffer) {
  // Collects the texts an edit can write: three tool lines, then the four setters once with true
  // and once with false, eleven in all. Lines are matched by full text, so a script that already
  // holds such a line of its own would lose it here too.
  std::vector<std::u16string> written{indented(u"private Toolset Tools;"),
                                      indented(u"Tools.Init(game);"),
                                      indented(u"Tools = new Toolset();")};
  // All flags off and all flags on together yield both forms of each setter, so the result doesn't
  // depend on the settings used.
  for (const EventToggles& toggles : {EventToggles{}, EventToggles{true, true, true, true}}) {
    for (const std::u16string& line : makeSettingLines(toggles)) written.push_back(line);
  }
  std::vector<std::u16string> kept;
  for (std::u16string& line : linesOf(buffer)) {
    if (std::find(written.begin(), written.end(), line) == written.end())
      kept.push_back(std::move(line));
  }
  // The lines that remain keep their order, so comparing them with the original script also
  // reveals moved or altered lines.
  return kept;
}

// Reads the places back from a new analysis instead of computing offsets, so it holds for scripts
// whose anchors lie in another order.
TEST(script_edit, first_edit_places_every_group_at_its_own_anchor_in_any_method_order) {
  constexpr std::array kScripts{Script{"usual order", plainScript},
                                Script{"OnScenarioLoad above OnTick", loadFirstScript},
                                Script{"Run last", runLastScript}};
  const EventToggles toggles{.NoGod = true};
  const auto settings = makeSettingLines(toggles);
  for (const Script& script : kScripts) {
    SCOPED_TRACE(script.name);
    ScriptLineBuffer buffer = script.make();
    const ScriptAnalysis before = analyseScriptLines(buffer);
    ASSERT_TRUE(applySettings(buffer, before, toggles).applied);

    EXPECT_EQ(buffer.Count(), before.analysedLineCount + 16);
    // Together with the count above, this shows that the edit only added lines: the original ones
    // are all there, unchanged and in order.
    EXPECT_EQ(withoutEditLines(buffer), linesOf(script.make()));
    const ScriptAnalysis after = analyseScriptLines(buffer);
    EXPECT_EQ(after.editState, EditState::Edited);
    EXPECT_EQ(after.toggles, toggles);
    const LineRegisters& r = after.registers;
    // The declaration goes in at the anchor and pushes the anchor's line down by one, so the new
    // analysis finds it one line above PosPrivateVariable.
    EXPECT_EQ(buffer.Get(r.PosPrivateVariable - 1), indented(u"private Toolset Tools;"));
    const std::array<std::pair<int, std::u16string_view>, 3> groups{{
        {r.PosToolsInit1, u"Tools.Init(game);"},
        {r.PosToolsInit2, u"Tools.Init(game);"},
        {r.PosToolsNewSet, u"Tools = new Toolset();"},
    }};
    // In the edited script these registers name the line right below the brace, which now holds
    // the tool line; the setters follow at +1 to +4.
    for (const auto& [lineAfterBrace, toolLine] : groups) {
      EXPECT_EQ(buffer.Get(lineAfterBrace), indented(toolLine));
      for (int k = 0; k < 4; ++k)
        EXPECT_EQ(buffer.Get(lineAfterBrace + 1 + k), settings[static_cast<std::size_t>(k)]);
    }
  }
}

// One set of registers fits all four toggle sets, because the settings change the text of the
// setter lines but neither their number nor their place.
TEST(script_edit, analysis_after_a_first_edit_names_the_inserted_lines) {
  for (const EventToggles& toggles : kToggleSets) {
    SCOPED_TRACE(::testing::PrintToString(toggles));
    ScriptLineBuffer buffer = plainScript();
    ASSERT_TRUE(applySettings(buffer, analyseScriptLines(buffer), toggles).applied);
    const ScriptAnalysis analysis = analyseScriptLines(buffer);
    EXPECT_EQ(analysis.editState, EditState::Edited);
    EXPECT_TRUE(analysis.ScriptAlreadyEdited);
    EXPECT_EQ(analysis.toggles, toggles);
    EXPECT_EQ(analysis.registers, kEditedRegisters);
  }
}

// Runs all sixteen pairs, including equal ones, so that no value of the first edit survives the
// second and a rewrite neither adds nor loses lines.
TEST(script_edit, rewrite_after_a_first_edit_equals_a_first_edit_with_the_new_settings) {
  for (const EventToggles& first : kToggleSets) {
    for (const EventToggles& second : kToggleSets) {
      SCOPED_TRACE(::testing::PrintToString(first) + " then " + ::testing::PrintToString(second));
      ScriptLineBuffer buffer = plainScript();
      ASSERT_TRUE(applySettings(buffer, analyseScriptLines(buffer), first).applied);
      // Needs its own analysis: the one made before the first edit lacks the sixteen lines, and it
      // is the new state Edited that leads to the rewrite.
      const EditOutcome outcome = applySettings(buffer, analyseScriptLines(buffer), second);
      EXPECT_TRUE(outcome.applied) << static_cast<int>(outcome.why);
      EXPECT_EQ(outcome.path, EditPath::Rewrite);

      ScriptLineBuffer direct = plainScript();
      ASSERT_TRUE(applySettings(direct, analyseScriptLines(direct), second).applied);
      EXPECT_EQ(buffer.Text(), direct.Text());
      const ScriptAnalysis analysis = analyseScriptLines(buffer);
      EXPECT_EQ(analysis.editState, EditState::Edited);
      EXPECT_EQ(analysis.toggles, second);
    }
  }
}

TEST(script_edit, rewrite_replaces_whole_setter_lines_and_nothing_else) {
  // Setter lines changed by hand: other indentation, trailing comments.
  const ScriptLineBuffer handEdited = changedScript(
      kEditedScript,
      std::array<LineChange, 3>{{
          {.at = 15, .line = u"\tgame.SetFireCollapse(true); // Feuer an", .replaces = true},
          {.at = 26, .line = u"game.SetGodEvents(false);", .replaces = true},
          {.at = 38,
           .line = u"          game.SetWeatherActive(true);   // Wetter",
           .replaces = true},
      }});
  struct Case {
    std::string_view name = {};
    const ScriptLineBuffer* script = {};
  };
  // Serves both as the expected result and as the second case, where the settings are already in
  // place: the edit still reports applied and leaves the text as it was.
  const ScriptLineBuffer canonical = bufferOfText(kEditedScript);
  for (const Case& c :
       {Case{"hand-edited setter lines", &handEdited}, Case{"unchanged settings", &canonical}}) {
    SCOPED_TRACE(c.name);
    // Works on a copy, since canonical is still needed for the comparison.
    ScriptLineBuffer buffer = *c.script;
    const EditOutcome outcome =
        applySettings(buffer, analyseScriptLines(buffer), {.NoFire = true, .NoWeather = true});
    EXPECT_TRUE(outcome.applied) << static_cast<int>(outcome.why);
    EXPECT_EQ(buffer.Text(), canonical.Text());
  }
}

// One refusal: changes shape the script before the analysis, meddle acts after it and may alter
// the buffer, the analysis or both.
struct RefusalCase {
  std::string_view name = {};
  std::u16string_view script = {};
  std::array<LineChange, 1> changes = {};
  // What happens between the analysis and the edit.
  void (*meddle)(ScriptLineBuffer&, ScriptAnalysis&) = {};
  // Each row has to name its reason; a row left at None would fail, since the test expects a
  // refusal.
  EditRefusal why = EditRefusal::None;
};

// The first four rows are refused for what the analysis says, including a state that contradicts
// ScriptAlreadyEdited. In the others the analysis allows an edit but no longer fits the buffer,
// through a changed line, another line count or a register out of range.
constexpr std::array kRefusalCases{
    RefusalCase{.name = "anchor missing",
                .script = kPlainScript,
                .changes = {{{.at = 6, .line = u"    public void Start()", .replaces = true}}},
                .meddle = [](ScriptLineBuffer&, ScriptAnalysis&) {},
                .why = EditRefusal::NotEditable},
    RefusalCase{.name = "incomplete earlier edit",
                .script = kEditedScript,
                .changes = {{{.at = 24, .line = u"       Tools.Start(game);", .replaces = true}}},
                .meddle = [](ScriptLineBuffer&, ScriptAnalysis&) {},
                .why = EditRefusal::NotEditable},
    RefusalCase{
        .name = "editable but found edited",
        .script = kPlainScript,
        .meddle = [](ScriptLineBuffer&, ScriptAnalysis& a) { a.ScriptAlreadyEdited = true; },
        .why = EditRefusal::NotEditable},
    RefusalCase{
        .name = "edited but found unedited",
        .script = kEditedScript,
        .meddle = [](ScriptLineBuffer&, ScriptAnalysis& a) { a.ScriptAlreadyEdited = false; },
        .why = EditRefusal::NotEditable},
    // A save that failed leaves the sixteen lines in the buffer; a second
    // first edit must not put them in again.
    RefusalCase{.name = "first edit already in the buffer",
                .script = kPlainScript,
                .meddle = [](ScriptLineBuffer& b,
                             ScriptAnalysis& a) { (void)applySettings(b, a, EventToggles{}); },
                .why = EditRefusal::ScriptChanged},
    RefusalCase{.name = "line put in after the analysis",
                .script = kPlainScript,
                .meddle = [](ScriptLineBuffer& b, ScriptAnalysis&) { b.Insert(0, u"// neu"); },
                .why = EditRefusal::ScriptChanged},
    // Every anchor still names its line; only the count tells.
    RefusalCase{.name = "line appended after the analysis",
                .script = kPlainScript,
                .meddle = [](ScriptLineBuffer& b,
                             ScriptAnalysis&) { b.Insert(b.Count(), u"// angehängt"); },
                .why = EditRefusal::ScriptChanged},
    RefusalCase{.name = "line appended after the analysis of an edit",
                .script = kEditedScript,
                .meddle = [](ScriptLineBuffer& b,
                             ScriptAnalysis&) { b.Insert(b.Count(), u"// angehängt"); },
                .why = EditRefusal::ScriptChanged},
    RefusalCase{.name = "anchor line changed after the analysis",
                .script = kPlainScript,
                .meddle =
                    [](ScriptLineBuffer& b, ScriptAnalysis&) {
                      b.Delete(17);
                      b.Insert(17, u"    // keine Klammer");
                    },
                .why = EditRefusal::ScriptChanged},
    RefusalCase{.name = "setter line changed after the analysis",
                .script = kEditedScript,
                .meddle =
                    [](ScriptLineBuffer& b, ScriptAnalysis&) {
                      b.Delete(36);
                      b.Insert(36, u"       game.SetRankingTarget(2);");
                    },
                .why = EditRefusal::ScriptChanged},
    RefusalCase{
        .name = "setter register past the end",
        .script = kEditedScript,
        .meddle = [](ScriptLineBuffer&, ScriptAnalysis& a) { a.registers.WeatherLine3 = 42; },
        .why = EditRefusal::ScriptChanged},
    RefusalCase{
        .name = "anchor register past the end",
        .script = kPlainScript,
        .meddle = [](ScriptLineBuffer&, ScriptAnalysis& a) { a.registers.PosToolsNewSet = 27; },
        .why = EditRefusal::ScriptChanged},
};

// A refusal must come before the first change to the buffer; a half-made edit would show up in the
// text comparison.
TEST(script_edit, refuses_and_changes_nothing_when_the_analysis_does_not_allow_the_edit) {
  for (const RefusalCase& c : kRefusalCases) {
    SCOPED_TRACE(c.name);
    ScriptLineBuffer buffer = changedScript(c.script, c.changes);
    ScriptAnalysis analysis = analyseScriptLines(buffer);
    c.meddle(buffer, analysis);
    // Taken after meddle, so that its own changes to the buffer don't count as changes made by the
    // edit.
    const std::u16string before = buffer.Text();

    const EditOutcome outcome = applySettings(buffer, analysis, {.NoFire = true});
    EXPECT_FALSE(outcome.applied);
    EXPECT_EQ(outcome.why, c.why);
    EXPECT_EQ(buffer.Text(), before);
  }
}

}  // namespace
}  // namespace glutwacht
