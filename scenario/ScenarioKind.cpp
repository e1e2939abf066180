// The game's scenario names and the campaign each belongs to.
#include "scenario/ScenarioKind.h"

#include <array>

namespace glutwacht {
namespace {

struct ScenarioKindRow {
  std::string_view scenarioFileName;
  std::string_view text;
};

constexpr std::string_view kOriginal = "Original Szenario";
constexpr std::string_view kKingdom = "Königreich Kampagne";
constexpr std::string_view kRepublic = "Republik Kampagne";
constexpr std::string_view kEmpire = "Imperium Kampagne";

// The names as the game ships its scenario files, with the inner space where
// the game's name has one; a renamed or home-made scenario matches none.
constexpr std::array<ScenarioKindRow, 38> kScenarioKinds{{
    {"Amida.scn", kOriginal},        {"Djedu.scn", kOriginal},
    {"Corduba.scn", kOriginal},      {"Roma.scn", kOriginal},
    {"Cyrene.scn", kOriginal},       {"Brundisium.scn", kKingdom},
    {"Arretium.scn", kKingdom},      {"Genoa.scn", kKingdom},
    {"Capua.scn", kKingdom},         {"Verona.scn", kKingdom},
    {"Syracusae.scn", kRepublic},    {"Narbo.scn", kRepublic},
    {"Caralis.scn", kRepublic},      {"Corinth.scn", kRepublic},
    {"Narona.scn", kRepublic},       {"Condate Riedonum.scn", kRepublic},
    {"Carthago.scn", kRepublic},     {"Mediolanum.scn", kRepublic},
    {"Thessalonica.scn", kRepublic}, {"Burdigala.scn", kRepublic},
    {"Tarraco.scn", kRepublic},      {"Emerita Augusta.scn", kRepublic},
    {"Hippo Regius.scn", kRepublic}, {"Londinium.scn", kRepublic},
    {"Viminacium.scn", kEmpire},     {"Alexandria.scn", kEmpire},
    {"Lugdunum.scn", kEmpire},       {"Caesarea.scn", kEmpire},
    {"Ephesus.scn", kEmpire},        {"Tingis.scn", kEmpire},
    {"Nicomedia.scn", kEmpire},      {"Argos.scn", kEmpire},
    {"Virunum.scn", kEmpire},        {"Ulpia Traiana.scn", kEmpire},
    {"Antiochia.scn", kEmpire},      {"Moguntiacum.scn", kEmpire},
    {"Tarsus.scn", kEmpire},         {"Colonia Agrippina.scn", kEmpire},
}};

}  // namespace

std::string_view scenarioKindText(std::string_view scenarioFileName) {
  for (const ScenarioKindRow& row : kScenarioKinds) {
    if (row.scenarioFileName == scenarioFileName) return row.text;
  }
  return kUserScenario;
}

}  // namespace glutwacht
