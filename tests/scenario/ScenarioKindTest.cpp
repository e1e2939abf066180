// Which campaign a scenario belongs to: the game's names exactly as it spells them, and everything
// else.
#include <gtest/gtest.h>

#include <array>
#include <string_view>

#include "scenario/ScenarioKind.h"

namespace glutwacht {
namespace {

struct KindCase {
  std::string_view name;
  std::string_view text;
};

constexpr std::string_view kOriginal = "Original Szenario";
constexpr std::string_view kKingdom = "Königreich Kampagne";
constexpr std::string_view kRepublic = "Republik Kampagne";
constexpr std::string_view kEmpire = "Imperium Kampagne";

// One scenario of each kind, the names with an inner space among them.
constexpr std::array<KindCase, 7> kGameScenarios{{
    {.name = "Amida.scn", .text = kOriginal},
    {.name = "Capua.scn", .text = kKingdom},
    {.name = "Condate Riedonum.scn", .text = kRepublic},
    {.name = "Londinium.scn", .text = kRepublic},
    {.name = "Ulpia Traiana.scn", .text = kEmpire},
    {.name = "Colonia Agrippina.scn", .text = kEmpire},
    {.name = "Roma.scn", .text = kOriginal},
}};

TEST(scenario_kind, names_the_campaign_of_a_game_scenario) {
  for (const KindCase& row : kGameScenarios) {
    EXPECT_EQ(scenarioKindText(scenarioKind(row.name)), row.text) << row.name;
  }
}

// Only the exact spelling the game ships counts; anything else is a player's own.
constexpr std::array<std::string_view, 14> kUserScenarioNames{
    "amida.scn",                   // all lower case
    "AMIDA.SCN",                   // all capitals
    "Amida.SCN",                   // extension in capitals
    "colonia agrippina.scn",       // lower case with inner space
    "UlpiaTraiana.scn",            // inner space left out
    "Ulpia  Traiana.scn",          // inner space doubled
    "Hippo_Regius.scn",            // inner space replaced
    "",                            // empty
    " Amida.scn",                  // leading space
    "Amida.scn ",                  // trailing space
    "Amida",                       // no extension
    "Amida.cs",                    // the script's name, not the scenario file's
    "Data\\Scenarios\\Amida.scn",  // with a folder
    "Userszenario.scn",            // not in the table
};

TEST(scenario_kind, calls_every_other_name_a_user_scenario) {
  for (const std::string_view name : kUserScenarioNames) {
    EXPECT_EQ(scenarioKind(name), ScenarioKind::User) << '"' << name << '"';
  }
}

}  // namespace
}  // namespace glutwacht
