// Which campaign a scenario belongs to, by the name of its scenario file.
#pragma once

#include <string_view>

namespace glutwacht {

inline constexpr std::string_view kUserScenario = "Userszenario";

// "Original Szenario", "Königreich Kampagne", "Republik Kampagne",
// "Imperium Kampagne" for the game's 38 scenario file names (compared exactly:
// case and spaces count), "Userszenario" for any other name.
std::string_view scenarioKindText(std::string_view scenarioFileName);

}  // namespace glutwacht
