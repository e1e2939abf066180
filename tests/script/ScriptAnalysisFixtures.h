// Small scenario scripts built in code for the analysis and edit tests.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <initializer_list>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "script/EventToggles.h"
#include "script/LineRegisters.h"
#include "script/ScriptAnalysis.h"
#include "script/ScriptLineBuffer.h"

namespace glutwacht {

// Readable failures for the analysis results.
inline void PrintTo(const LineRegisters& registers, std::ostream* out) {
  for (const LineRegisterField& field : kLineRegisterFields) {
    if (registers.*field.member != 0) *out << field.name << '=' << registers.*field.member << ' ';
  }
  *out << "(others 0)";
}

inline void PrintTo(const EventToggles& t, std::ostream* out) {
  *out << "NoFire=" << t.NoFire << " NoGod=" << t.NoGod << " NoPain=" << t.NoPain
       << " NoWeather=" << t.NoWeather;
}

inline void PrintTo(EditState state, std::ostream* out) {
  constexpr std::array<std::string_view, 3> kNames{"Editable", "NotEditable", "Edited"};
  *out << kNames[static_cast<std::size_t>(state)];
}

}  // namespace glutwacht

namespace glutwacht::testing {

// An unedited script with its four methods in the usual order: Run on line 6,
// the opening braces of OnTick, OnBeginScenario and OnScenarioLoad on lines 12,
// 17 and 22. Lines are separated by "\n" here only.
inline constexpr std::u16string_view kPlainScript =
    u"using System;\n"                                                // 0
    u"\n"                                                             // 1
    u"public class ScenarioScript\n"                                  // 2
    u"{\n"                                                            // 3
    u"    IGameInterface game;\n"                                     // 4
    u"\n"                                                             // 5
    u"    public void Run(object gameInterface)\n"                    // 6
    u"    {\n"                                                        // 7
    u"        game = (IGameInterface)gameInterface;\n"                // 8
    u"    }\n"                                                        // 9
    u"\n"                                                             // 10
    u"    public void OnTick(IGameQueryInterface query, int tick)\n"  // 11
    u"    {\n"                                                        // 12
    u"        if (tick % 100 == 0) CheckGoals(query);\n"              // 13
    u"    }\n"                                                        // 14
    u"\n"                                                             // 15
    u"    public void OnBeginScenario(IGameQueryInterface query)\n"   // 16
    u"    {\n"                                                        // 17
    u"        game.ShowMessage(\"Willkommen\");\n"                    // 18
    u"    }\n"                                                        // 19
    u"\n"                                                             // 20
    u"    public void OnScenarioLoad(IGameQueryInterface query)\n"    // 21
    u"    {\n"                                                        // 22
    u"        game.LoadGoals();\n"                                    // 23
    u"    }\n"                                                        // 24
    u"}";                                                             // 25
inline constexpr int kPlainCount = 26;

// kPlainScript after a first edit with fire and weather switched off.
inline constexpr std::u16string_view kEditedScript =
    u"using System;\n"                                                // 0
    u"\n"                                                             // 1
    u"public class ScenarioScript\n"                                  // 2
    u"{\n"                                                            // 3
    u"    IGameInterface game;\n"                                     // 4
    u"\n"                                                             // 5
    u"       private Toolset Tools;\n"                                // 6
    u"    public void Run(object gameInterface)\n"                    // 7
    u"    {\n"                                                        // 8
    u"        game = (IGameInterface)gameInterface;\n"                // 9
    u"    }\n"                                                        // 10
    u"\n"                                                             // 11
    u"    public void OnTick(IGameQueryInterface query, int tick)\n"  // 12
    u"    {\n"                                                        // 13
    u"       Tools.Init(game);\n"                                     // 14
    u"       game.SetFireCollapse(false);\n"                          // 15
    u"       game.SetGodEvents(true);\n"                              // 16
    u"       game.SetPlagueEvents(true);\n"                           // 17
    u"       game.SetWeatherActive(false);\n"                         // 18
    u"        if (tick % 100 == 0) CheckGoals(query);\n"              // 19
    u"    }\n"                                                        // 20
    u"\n"                                                             // 21
    u"    public void OnBeginScenario(IGameQueryInterface query)\n"   // 22
    u"    {\n"                                                        // 23
    u"       Tools.Init(game);\n"                                     // 24
    u"       game.SetFireCollapse(false);\n"                          // 25
    u"       game.SetGodEvents(true);\n"                              // 26
    u"       game.SetPlagueEvents(true);\n"                           // 27
    u"       game.SetWeatherActive(false);\n"                         // 28
    u"        game.ShowMessage(\"Willkommen\");\n"                    // 29
    u"    }\n"                                                        // 30
    u"\n"                                                             // 31
    u"    public void OnScenarioLoad(IGameQueryInterface query)\n"    // 32
    u"    {\n"                                                        // 33
    u"       Tools = new Toolset();\n"                                // 34
    u"       game.SetFireCollapse(false);\n"                          // 35
    u"       game.SetGodEvents(true);\n"                              // 36
    u"       game.SetPlagueEvents(true);\n"                           // 37
    u"       game.SetWeatherActive(false);\n"                         // 38
    u"        game.LoadGoals();\n"                                    // 39
    u"    }\n"                                                        // 40
    u"}";                                                             // 41
inline constexpr int kEditedCount = 42;

// The registers the analysis gives kEditedScript.
inline constexpr LineRegisters kEditedRegisters{.FireLine1 = 15,
                                                .FireLine2 = 25,
                                                .FireLine3 = 35,
                                                .GodLine1 = 16,
                                                .GodLine2 = 26,
                                                .GodLine3 = 36,
                                                .PainLine1 = 17,
                                                .PainLine2 = 27,
                                                .PainLine3 = 37,
                                                .WeatherLine1 = 18,
                                                .WeatherLine2 = 28,
                                                .WeatherLine3 = 38,
                                                .ToolsVariableLine = 6,
                                                .ToolsInitLine1 = 14,
                                                .ToolsInitLine2 = 24,
                                                .ToolsNewToolLine = 34,
                                                .PosPrivateVariable = 7,
                                                .PosToolsInit1 = 14,
                                                .PosToolsInit2 = 24,
                                                .PosToolsNewSet = 34};

inline ScriptLineBuffer bufferOf(std::initializer_list<std::u16string_view> lines) {
  ScriptLineBuffer buffer;
  for (std::u16string_view line : lines) buffer.Insert(buffer.Count(), line);
  return buffer;
}

// A buffer of the lines of `text`, separated by "\n". The empty text has no lines.
inline ScriptLineBuffer bufferOfText(std::u16string_view text) {
  ScriptLineBuffer buffer;
  if (text.empty()) return buffer;
  for (std::size_t start = 0;;) {
    const std::size_t end = text.find(u'\n', start);
    buffer.Insert(buffer.Count(), text.substr(start, end - start));
    if (end == std::u16string_view::npos) return buffer;
    start = end + 1;
  }
}

inline std::vector<std::u16string> linesOf(const ScriptLineBuffer& buffer) {
  std::vector<std::u16string> lines;
  for (int i = 0; i < buffer.Count(); ++i) lines.emplace_back(buffer.Get(i));
  return lines;
}

// One change to a fixture script: a line put in at `at`, or put in place of
// line `at`. Changes with `at` < 0 are left out.
struct LineChange {
  int at = -1;
  std::u16string_view line;
  bool replaces = false;
};

template <std::size_t N>
ScriptLineBuffer changedScript(std::u16string_view base, const std::array<LineChange, N>& changes) {
  ScriptLineBuffer buffer = bufferOfText(base);
  for (const LineChange& change : changes) {
    if (change.at < 0) continue;
    if (change.replaces) buffer.Delete(change.at);
    buffer.Insert(change.at, change.line);
  }
  return buffer;
}

// A register's value by its window name.
inline int registerNamed(const LineRegisters& registers, std::string_view name) {
  for (const LineRegisterField& field : kLineRegisterFields) {
    if (field.name == name) return registers.*field.member;
  }
  ADD_FAILURE() << "no register " << name;
  return -1;
}

}  // namespace glutwacht::testing
