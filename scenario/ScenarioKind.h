// Which campaign a scenario belongs to, by the name of its scenario file.
#pragma once

#include <string_view>

namespace glutwacht {

enum class ScenarioKind {
  Original,  // one of the game's single scenarios
  Kingdom,   // the campaigns of the kingdom, the republic and the empire
  Republic,
  Empire,
  User,  // a scenario that did not come with the game
};

// The kind of the game's 38 scenario file names (compared exactly: case and
// spaces count); User for any other name.
ScenarioKind scenarioKind(std::string_view scenarioFileName);

// What the window shows: "Original Szenario", "Königreich Kampagne",
// "Republik Kampagne", "Imperium Kampagne", "Userszenario".
std::string_view scenarioKindText(ScenarioKind kind);

// A stable English name for scripts that read the command line's output:
// "original", "kingdom", "republic", "empire", "user".
std::string_view scenarioKindId(ScenarioKind kind);

}  // namespace glutwacht
