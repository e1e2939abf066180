// The script analysis: anchors, lines of an earlier edit, settings and what the window shows.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "ScriptAnalysisFixtures.h"
#include "script/ScriptAnalysis.h"

namespace glutwacht {
namespace {

using testing::bufferOf;
using testing::bufferOfText;
using testing::changedScript;
using testing::kEditedRegisters;
using testing::kEditedScript;
using testing::kPlainCount;
using testing::kPlainScript;
using testing::LineChange;
using testing::registerNamed;

struct ExpectedRegister {
  std::string_view name = {};
  int value = 0;
};

TEST(script_analysis, finds_the_four_anchors_of_an_unedited_script) {
  const ScriptAnalysis analysis = analyseScriptLines(bufferOfText(kPlainScript));
  EXPECT_EQ(analysis.registers, (LineRegisters{.PosPrivateVariable = 6,
                                               .PosToolsInit1 = 13,
                                               .PosToolsInit2 = 18,
                                               .PosToolsNewSet = 23}));
  EXPECT_EQ(analysis.editState, EditState::Editable);
  EXPECT_FALSE(analysis.ScriptAlreadyEdited);
  EXPECT_EQ(analysis.toggles, EventToggles{});
  EXPECT_EQ(analysis.analysedLineCount, kPlainCount);
}

TEST(script_analysis, reads_every_line_and_setting_of_an_earlier_edit) {
  const ScriptAnalysis analysis = analyseScriptLines(bufferOfText(kEditedScript));
  EXPECT_EQ(analysis.registers, kEditedRegisters);
  EXPECT_EQ(analysis.editState, EditState::Edited);
  EXPECT_TRUE(analysis.ScriptAlreadyEdited);
  EXPECT_EQ(analysis.toggles, (EventToggles{.NoFire = true, .NoWeather = true}));
}

struct AnchorCase {
  std::string_view name = {};
  std::u16string_view base = {};
  std::array<LineChange, 2> changes = {};
  std::array<ExpectedRegister, 4> anchors = {};
};

// Changes to kPlainScript (Run on 6, braces on 12, 17, 22) and the anchors they give.
constexpr std::array kAnchorCases{
    AnchorCase{.name = "empty script",
               .base = u"",
               .anchors = {{{"PosPrivateVariable", 0},
                            {"PosToolsInit1", 0},
                            {"PosToolsInit2", 0},
                            {"PosToolsNewSet", 0}}}},
    // The first occurrence decides, and a hit on line 0 reads as not found.
    AnchorCase{.name = "Run declared on line 0",
               .base = kPlainScript,
               .changes = {{{.at = 0,
                             .line = u"public void Run(object gameInterface) // Vorlage",
                             .replaces = true}}},
               .anchors = {{{"PosPrivateVariable", 0}, {"PosToolsInit1", 13}}}},
    // A brace on the signature line opens the method, as C# written in that
    // style has it; an inner block's brace below must not take the lines.
    AnchorCase{
        .name = "signature line ending in a brace",
        .base = kPlainScript,
        .changes = {{{.at = 11,
                      .line = u"    public void OnTick(IGameQueryInterface query, int tick) {",
                      .replaces = true},
                     {.at = 12, .line = u"        if (tick > 100) {", .replaces = true}}},
        .anchors = {{{"PosToolsInit1", 12}, {"PosToolsInit2", 18}}}},
    // A brace in a comment after the signature opens nothing.
    AnchorCase{.name = "brace in a comment on the signature line",
               .base = kPlainScript,
               .changes = {{{.at = 11,
                             .line = u"    public void OnTick(IGameQueryInterface query) // {",
                             .replaces = true}}},
               .anchors = {{{"PosToolsInit1", 13}}}},
    // A method that opens and closes on its signature line has no room for lines.
    AnchorCase{
        .name = "method on one line",
        .base = kPlainScript,
        .changes = {{{.at = 16,
                      .line =
                          u"    public void OnBeginScenario(IGameQueryInterface q) { Start(); }",
                      .replaces = true}}},
        .anchors = {{{"PosToolsInit1", 13}, {"PosToolsInit2", 0}, {"PosToolsNewSet", 23}}}},
    // A second OnTick signature (here in a comment) with a brace in its window
    // decides; both event methods then share one anchor.
    AnchorCase{
        .name = "later OnTick signature with a brace",
        .base = kPlainScript,
        .changes = {{{.at = 15, .line = u"    // void OnTick(IGameQueryInterface q) prüft Ziele"}}},
        .anchors = {{{"PosToolsInit1", 19}, {"PosToolsInit2", 19}, {"PosToolsNewSet", 24}}}},
    AnchorCase{.name = "later OnTick signature without a brace",
               .base = kPlainScript,
               .changes = {{{.at = kPlainCount, .line = u"// void OnTick(IGameQueryInterface q)"}}},
               .anchors = {{{"PosToolsInit1", 13}}}},
    AnchorCase{.name = "OnScenarioLoad missing",
               .base = kPlainScript,
               .changes = {{{.at = 21,
                             .line = u"    public void OnLoad(IGameQueryInterface query)",
                             .replaces = true}}},
               .anchors = {{{"PosToolsNewSet", 0}, {"PosToolsInit2", 18}}}},
};

TEST(script_analysis, anchor_search_follows_the_brace_window_rules) {
  for (const AnchorCase& c : kAnchorCases) {
    SCOPED_TRACE(c.name);
    const ScriptAnalysis analysis = analyseScriptLines(changedScript(c.base, c.changes));
    bool allFound = true;
    for (const ExpectedRegister& anchor : c.anchors) {
      if (anchor.name.empty()) continue;
      EXPECT_EQ(registerNamed(analysis.registers, anchor.name), anchor.value) << anchor.name;
    }
    for (int LineRegisters::*anchor :
         {&LineRegisters::PosPrivateVariable, &LineRegisters::PosToolsInit1,
          &LineRegisters::PosToolsInit2, &LineRegisters::PosToolsNewSet}) {
      allFound = allFound && analysis.registers.*anchor != 0;
    }
    EXPECT_EQ(analysis.editState, allFound ? EditState::Editable : EditState::NotEditable);
    if (!allFound) {
      // Without its anchors a script is not searched for an earlier edit.
      EXPECT_FALSE(analysis.ScriptAlreadyEdited);
      EXPECT_EQ(analysis.toggles, EventToggles{});
    }
  }
}

TEST(script_analysis, looks_for_the_brace_in_the_ten_lines_below_the_signature) {
  struct Case {
    int distance = 0;  // from the signature line to the brace line
    int PosToolsInit1 = 0;
  };
  constexpr std::array kCases{Case{.distance = 1, .PosToolsInit1 = 3},
                              Case{.distance = 10, .PosToolsInit1 = 12},
                              Case{.distance = 11, .PosToolsInit1 = 0}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.distance);
    ScriptLineBuffer buffer = bufferOf({u"// Szenario", u"void OnTick(IGameQueryInterface q)"});
    for (int i = 1; i < c.distance; ++i)
      buffer.Insert(buffer.Count(), u"    // noch keine Klammer");
    buffer.Insert(buffer.Count(), u"{");
    buffer.Insert(buffer.Count(), u"}");
    EXPECT_EQ(analyseScriptLines(buffer).registers.PosToolsInit1, c.PosToolsInit1);
  }
}

struct MarkerCase {
  std::string_view name = {};
  std::u16string_view base = {};
  std::array<LineChange, 2> changes = {};
  EditState state = EditState::NotEditable;
  EventToggles toggles = {};
  std::array<ExpectedRegister, 3> registers = {};
};

// Every case has a marker hit, so each counts as edited.
constexpr std::array kMarkerCases{
    // An unedited script that calls a setter itself cannot be edited safely.
    MarkerCase{.name = "lone weather setter with false",
               .base = kPlainScript,
               .changes = {{{.at = kPlainCount, .line = u"game.SetWeatherActive(false);"}}},
               .toggles = {.NoWeather = true},
               .registers = {{{"WeatherLine1", kPlainCount},
                              {"WeatherLine2", 0},
                              {"ToolsVariableLine", 0}}}},
    // Four fire lines: the first three count, and the first one's "true" decides.
    MarkerCase{.name = "fourth fire setter above the edit",
               .base = kEditedScript,
               .changes = {{{.at = 10, .line = u"        game.SetFireCollapse(true);"}}},
               .state = EditState::Edited,
               .toggles = {.NoWeather = true},
               .registers = {{{"FireLine1", 10}, {"FireLine2", 16}, {"FireLine3", 26}}}},
    MarkerCase{
        .name = "first god setter true, later one false",
        .base = kPlainScript,
        .changes = {{{.at = kPlainCount, .line = u"game.SetGodEvents(true);"},
                     {.at = kPlainCount + 1, .line = u"game.SetGodEvents(false);"}}},
        .registers = {{{"GodLine1", kPlainCount}, {"GodLine2", kPlainCount + 1}, {"GodLine3", 0}}}},
    MarkerCase{.name = "false in a trailing comment",
               .base = kEditedScript,
               .changes = {{{.at = 17,
                             .line = u"       game.SetPlagueEvents(true); // false bei Seuche",
                             .replaces = true}}},
               .state = EditState::Edited,
               .toggles = {.NoFire = true, .NoPain = true, .NoWeather = true}},
    MarkerCase{
        .name = "False with a capital F",
        .base = kEditedScript,
        .changes = {{{.at = 15, .line = u"       game.SetFireCollapse(False);", .replaces = true}}},
        .state = EditState::Edited,
        .toggles = {.NoWeather = true}},
    MarkerCase{.name = "Tools.Init only once",
               .base = kEditedScript,
               .changes = {{{.at = 24, .line = u"       Tools.Start(game);", .replaces = true}}},
               .toggles = {.NoFire = true, .NoWeather = true},
               .registers = {{{"ToolsInitLine1", 14}, {"ToolsInitLine2", 0}, {"FireLine3", 35}}}},
    MarkerCase{.name = "marker on line 0",
               .base = kEditedScript,
               .changes = {{{.at = 0, .line = u"private Toolset Tools; // alt"}}},
               .toggles = {.NoFire = true, .NoWeather = true},
               .registers = {{{"ToolsVariableLine", 0}, {"ToolsInitLine1", 15}}}},
    // The search for line 0's hit found a line, so the second occurrence is
    // searched for below it.
    MarkerCase{.name = "first setter on line 0, second below",
               .base = kPlainScript,
               .changes = {{{.at = 0, .line = u"game.SetFireCollapse(false);"},
                            {.at = kPlainCount + 1, .line = u"game.SetFireCollapse(true);"}}},
               .toggles = {.NoFire = true},
               .registers = {{{"FireLine1", 0}, {"FireLine2", kPlainCount + 1}, {"FireLine3", 0}}}},
    MarkerCase{.name = "tool declaration with false",
               .base = kPlainScript,
               .changes = {{{.at = kPlainCount, .line = u"private Toolset Tools; // false"}}},
               .registers = {{{"ToolsVariableLine", kPlainCount}}}},
    MarkerCase{.name = "setter line with another indentation and a comment",
               .base = kEditedScript,
               .changes = {{{.at = 37,
                             .line = u"\tgame.SetPlagueEvents(false); // Seuche aus",
                             .replaces = true}}},
               .state = EditState::Edited,
               .toggles = {.NoFire = true, .NoWeather = true},
               .registers = {{{"PainLine3", 37}}}},
};

TEST(script_analysis, marker_search_reads_occurrences_and_the_first_setter_line) {
  for (const MarkerCase& c : kMarkerCases) {
    SCOPED_TRACE(c.name);
    const ScriptAnalysis analysis = analyseScriptLines(changedScript(c.base, c.changes));
    EXPECT_TRUE(analysis.ScriptAlreadyEdited);
    EXPECT_EQ(analysis.editState, c.state);
    EXPECT_EQ(analysis.toggles, c.toggles);
    for (const ExpectedRegister& expected : c.registers) {
      if (expected.name.empty()) continue;
      EXPECT_EQ(registerNamed(analysis.registers, expected.name), expected.value) << expected.name;
    }
  }
}

TEST(script_analysis, sees_a_needle_only_within_the_first_4096_characters) {
  struct Case {
    std::size_t padding = 0;
    bool found = false;
  };
  constexpr std::u16string_view kSetter = u"game.SetWeatherActive(false);";
  constexpr std::size_t kFits =
      ScriptLineBuffer::kLineReadLimit - std::u16string_view(u"game.SetWeatherActive").size();
  constexpr std::array kCases{Case{.padding = kFits, .found = true},
                              Case{.padding = kFits + 1, .found = false}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.padding);
    ScriptLineBuffer buffer = bufferOfText(kPlainScript);
    std::u16string line(c.padding, u' ');
    line += kSetter;
    buffer.Insert(kPlainCount, line);
    const ScriptAnalysis analysis = analyseScriptLines(buffer);
    EXPECT_EQ(analysis.ScriptAlreadyEdited, c.found);
    EXPECT_EQ(analysis.registers.WeatherLine1, c.found ? kPlainCount : 0);
    // "false" lies past the cut even when the setter's name fits.
    EXPECT_FALSE(analysis.toggles.NoWeather);
  }
}

TEST(script_analysis, says_why_a_script_is_not_editable) {
  struct Case {
    std::string_view name = {};
    std::u16string_view script = {};
    std::array<LineChange, 1> changes = {};
    EditState state = EditState::NotEditable;
    std::string_view reasonMentions = {};  // empty: no reason
  };
  constexpr std::array kCases{
      Case{.name = "anchor missing", .script = u"", .reasonMentions = "public void Run"},
      Case{.name = "editable", .script = kPlainScript, .state = EditState::Editable},
      Case{.name = "incomplete edit",
           .script = kPlainScript,
           .changes = {{{.at = 3, .line = u"  Tools.Init(game);"}}},
           .reasonMentions = "nicht alle sechzehn"},
      Case{.name = "method on one line",
           .script = kPlainScript,
           .changes = {{{.at = 21,
                         .line = u"    public void OnScenarioLoad(IGameQueryInterface q) { }",
                         .replaces = true}}},
           .reasonMentions = "OnScenarioLoad"},
      // Two setter calls joined on one line by hand: a rewrite replaces whole
      // lines and would delete one of them.
      Case{.name = "two setters on one line",
           .script = kEditedScript,
           .changes = {{{.at = 16,
                         .line = u"       game.SetGodEvents(true); game.SetPlagueEvents(true);",
                         .replaces = true}}},
           .reasonMentions = "auf einer Zeile"},
      Case{.name = "edited", .script = kEditedScript, .state = EditState::Edited},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    const ScriptAnalysis analysis = analyseScriptLines(changedScript(c.script, c.changes));
    EXPECT_EQ(analysis.editState, c.state);
    if (c.reasonMentions.empty()) {
      EXPECT_EQ(analysis.notEditableReason, "");
    } else {
      EXPECT_NE(analysis.notEditableReason.find(c.reasonMentions), std::string::npos)
          << analysis.notEditableReason;
    }
  }
}

TEST(script_analysis, never_changes_the_buffer) {
  const ScriptLineBuffer buffer = bufferOfText(kEditedScript);
  const std::u16string before = buffer.Text();
  analyseScriptLines(buffer);
  EXPECT_EQ(buffer.Text(), before);
}

}  // namespace
}  // namespace glutwacht
