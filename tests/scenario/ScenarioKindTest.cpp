// The scenario kind table: the game's 38 scenario names and everything else.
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

constexpr std::array<KindCase, 38> kGameScenarios{{
    {.name = "Amida.scn", .text = kOriginal},
    {.name = "Djedu.scn", .text = kOriginal},
    {.name = "Corduba.scn", .text = kOriginal},
    {.name = "Roma.scn", .text = kOriginal},
    {.name = "Cyrene.scn", .text = kOriginal},
    {.name = "Brundisium.scn", .text = kKingdom},
    {.name = "Arretium.scn", .text = kKingdom},
    {.name = "Genoa.scn", .text = kKingdom},
    {.name = "Capua.scn", .text = kKingdom},
    {.name = "Verona.scn", .text = kKingdom},
    {.name = "Syracusae.scn", .text = kRepublic},
    {.name = "Narbo.scn", .text = kRepublic},
    {.name = "Caralis.scn", .text = kRepublic},
    {.name = "Corinth.scn", .text = kRepublic},
    {.name = "Narona.scn", .text = kRepublic},
    {.name = "Condate Riedonum.scn", .text = kRepublic},
    {.name = "Carthago.scn", .text = kRepublic},
    {.name = "Mediolanum.scn", .text = kRepublic},
    {.name = "Thessalonica.scn", .text = kRepublic},
    {.name = "Burdigala.scn", .text = kRepublic},
    {.name = "Tarraco.scn", .text = kRepublic},
    {.name = "Emerita Augusta.scn", .text = kRepublic},
    {.name = "Hippo Regius.scn", .text = kRepublic},
    {.name = "Londinium.scn", .text = kRepublic},
    {.name = "Viminacium.scn", .text = kEmpire},
    {.name = "Alexandria.scn", .text = kEmpire},
    {.name = "Lugdunum.scn", .text = kEmpire},
    {.name = "Caesarea.scn", .text = kEmpire},
    {.name = "Ephesus.scn", .text = kEmpire},
    {.name = "Tingis.scn", .text = kEmpire},
    {.name = "Nicomedia.scn", .text = kEmpire},
    {.name = "Argos.scn", .text = kEmpire},
    {.name = "Virunum.scn", .text = kEmpire},
    {.name = "Ulpia Traiana.scn", .text = kEmpire},
    {.name = "Antiochia.scn", .text = kEmpire},
    {.name = "Moguntiacum.scn", .text = kEmpire},
    {.name = "Tarsus.scn", .text = kEmpire},
    {.name = "Colonia Agrippina.scn", .text = kEmpire},
}};

TEST(scenario_kind, names_every_scenario_of_the_game) {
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
