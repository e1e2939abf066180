// An edit read back as the program reads it after saving: scripts on which fuzzing found it does
// not read as edited.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>
#include <utility>

#include "ScriptAnalysisFixtures.h"
#include "script/ScriptAnalysis.h"
#include "script/ScriptEdit.h"

namespace glutwacht {
namespace {

using testing::bufferOfText;
using testing::kEditedScript;

constexpr EventToggles kFireAndWeatherOff{.NoFire = true, .NoWeather = true};

// Applies the settings and saves, then loads and analyses the saved bytes, as
// the program does after a save. Either the script is refused (by the analysis
// or by the edit, and then nothing is saved), or it reads back as edited with
// exactly those settings.
void expectReadsBackAsEditedOrRefused(ScriptLineBuffer buffer, const EventToggles& toggles) {
  const std::string before = buffer.SaveToBytes();
  const ScriptAnalysis analysis = analyseScriptLines(buffer);
  if (analysis.editState == EditState::NotEditable) {
    EXPECT_FALSE(analysis.notEditableReason.empty());
    return;
  }
  const EditOutcome outcome = applySettings(buffer, analysis, toggles);
  if (!outcome.applied) {
    // Only an edit that checked itself has touched the buffer, which is then not saved.
    if (outcome.why != EditRefusal::WouldNotReadBack) {
      EXPECT_EQ(buffer.SaveToBytes(), before) << "a refused edit changed the script";
    }
    EXPECT_NE(outcome.why, EditRefusal::None);
    return;
  }
  ScriptLineBuffer saved;
  saved.LoadFromBytes(buffer.SaveToBytes());
  const ScriptAnalysis after = analyseScriptLines(saved);
  ASSERT_EQ(after.editState, EditState::Edited);
  EXPECT_EQ(after.toggles, toggles);
}

// Lines separated by "\n"; the analysis reads them with CR LF alike.
struct RoundTripCase {
  const char* what;
  std::u16string_view script;
};

// Found by fuzzing (fuzz/regressions/script/): the first edit puts its lines
// between a signature and its opening brace, which then lies more than ten
// lines below the signature; the next analysis finds no brace for the method
// and the script, just edited, reads as not editable.
constexpr std::array kBracePushedDown{
    RoundTripCase{.what = "the Run declaration between OnTick's signature and its brace",
                  .script = u"class S\n"
                            u"void OnTick(IGameQueryInterface q)\n"
                            u"public void Run(object gameInterface)\n"
                            u"//\n//\n//\n//\n//\n//\n//\n//\n"
                            u"{\n"
                            u"void OnBeginScenario(IGameQueryInterface q)\n"
                            u"{\n"
                            u"void OnScenarioLoad(IGameQueryInterface q)\n"
                            u"{"},
    RoundTripCase{.what = "OnTick's brace on the line of OnBeginScenario's signature",
                  .script = u"class S\n"
                            u"public void Run(object gameInterface)\n"
                            u"void OnTick(IGameQueryInterface q)\n"
                            u"{ } void OnBeginScenario(IGameQueryInterface q)\n"
                            u"//\n//\n//\n//\n//\n"
                            u"{\n"
                            u"void OnScenarioLoad(IGameQueryInterface q)\n"
                            u"{"},
};

TEST(edit_round_trip,
     first_edit_reads_back_as_edited_or_is_refused_when_its_lines_push_a_brace_down) {
  for (const RoundTripCase& c : kBracePushedDown) {
    SCOPED_TRACE(c.what);
    expectReadsBackAsEditedOrRefused(bufferOfText(c.script), kFireAndWeatherOff);
  }
}

// kEditedScript with line `first` and the line below it joined into one, as
// a player might join them by hand.
ScriptLineBuffer joinedAt(int first) {
  ScriptLineBuffer buffer = bufferOfText(kEditedScript);
  std::u16string joined(buffer.Get(first));
  const std::u16string_view next = buffer.Get(first + 1);
  joined += u' ';
  joined += next.substr(next.find_first_not_of(u' '));
  buffer.Delete(first + 1);
  buffer.Delete(first);
  buffer.Insert(first, joined);
  return buffer;
}

// Found by fuzzing: a rewrite replaces each setter line whole, so a second
// call, a tool line or the method's own code joined onto a setter line would
// be deleted with it, and the script, just rewritten, would have lost a line
// of code. Such a script reads as not editable.
TEST(edit_round_trip, a_setter_line_that_holds_more_than_its_call_is_not_rewritten) {
  constexpr std::array kJoined{
      std::pair{"two setter calls on one line", 17},
      std::pair{"the tool creation and a setter call on one line", 34},
      std::pair{"a setter call and the method's own code on one line", 18},
  };
  for (const auto& [what, first] : kJoined) {
    SCOPED_TRACE(what);
    expectReadsBackAsEditedOrRefused(joinedAt(first), kFireAndWeatherOff);
  }
}

// Found by fuzzing: a script that ends in OnScenarioLoad's brace without a
// final line break gets its last group appended, still without one. Replacing
// the last line then leaves a final break, so the first rewrite to the same
// settings adds CR LF at the end, and from then on a rewrite changes nothing.
TEST(edit_round_trip, rewrites_to_the_same_settings_add_only_a_missing_final_break_once) {
  ScriptLineBuffer buffer;
  buffer.LoadFromBytes(
      "class S\r\npublic void Run(object gameInterface)\r\nvoid OnTick(IGameQueryInterface q)\r\n"
      "{\r\nvoid OnBeginScenario(IGameQueryInterface q)\r\n{\r\n"
      "void OnScenarioLoad(IGameQueryInterface q)\r\n{");
  ASSERT_FALSE(buffer.HasFinalLineBreak());
  ASSERT_TRUE(applySettings(buffer, analyseScriptLines(buffer), kFireAndWeatherOff).applied);
  const std::string firstEdit = buffer.SaveToBytes();
  ASSERT_FALSE(firstEdit.ends_with("\r\n"));

  ASSERT_TRUE(applySettings(buffer, analyseScriptLines(buffer), kFireAndWeatherOff).applied);
  const std::string firstRewrite = buffer.SaveToBytes();
  EXPECT_EQ(firstRewrite, firstEdit + "\r\n");

  ASSERT_TRUE(applySettings(buffer, analyseScriptLines(buffer), kFireAndWeatherOff).applied);
  EXPECT_EQ(buffer.SaveToBytes(), firstRewrite);
}

}  // namespace
}  // namespace glutwacht
