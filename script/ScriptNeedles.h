// The texts the analysis looks for in a scenario script; the edit writes lines that hold them.
#pragma once

#include <string_view>

namespace glutwacht::needles {

// The script's run method: the tool declaration goes directly above it.
inline constexpr std::u16string_view kRunDeclaration = u"public void Run(object gameInterface)";

// The three event methods whose opening braces take the tool and setter lines.
inline constexpr std::u16string_view kOnTick = u"void OnTick(IGameQueryInterface";
inline constexpr std::u16string_view kOnBeginScenario = u"void OnBeginScenario(IGameQueryInterface";
inline constexpr std::u16string_view kOnScenarioLoad = u"void OnScenarioLoad(IGameQueryInterface";
inline constexpr std::u16string_view kOpeningBrace = u"{";

// The lines of an earlier edit. The tool call and creation carry no semicolon,
// so they match however the line ends; the declaration carries its own.
inline constexpr std::u16string_view kToolsVariable = u"private Toolset Tools;";
inline constexpr std::u16string_view kToolsInit = u"Tools.Init(game)";
inline constexpr std::u16string_view kToolsNewTool = u"Tools = new Toolset()";

// The game's four setters; a setter line holding "false" switches its events off.
inline constexpr std::u16string_view kFireSetter = u"SetFireCollapse";
inline constexpr std::u16string_view kGodSetter = u"SetGodEvents";
inline constexpr std::u16string_view kPainSetter = u"SetPlagueEvents";
inline constexpr std::u16string_view kWeatherSetter = u"SetWeatherActive";
inline constexpr std::u16string_view kSwitchedOff = u"false";

}  // namespace glutwacht::needles
