// The game's scenario names and the campaign each belongs to.
#include "scenario/ScenarioKind.h"

#include "text/Catalog.h"

#include <array>

namespace glutwacht {
namespace {

// Sorts a scenario into its campaign by looking its file name up in a constant table, and turns
// the resulting kind into either a text passed through tr or a fixed id. A name without a row
// becomes User, which is also what both conversions fall back to. Nothing here changes at run
// time, so the functions need no order of calls.
struct ScenarioKindRow {
  std::string_view scenarioFileName;
  ScenarioKind kind;
};

// Short names for the table's rows. User has none, because it is the result of finding no row.
constexpr ScenarioKind kOriginal = ScenarioKind::Original;
constexpr ScenarioKind kKingdom = ScenarioKind::Kingdom;
constexpr ScenarioKind kRepublic = ScenarioKind::Republic;
constexpr ScenarioKind kEmpire = ScenarioKind::Empire;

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

ScenarioKind scenarioKind(std::string_view scenarioFileName) {
  // The names are all different, so the order of the rows does not affect the result. The array's
  // size must equal the number of rows: a larger one would add rows with an empty name, which an
  // empty argument would match.
  for (const ScenarioKindRow& row : kScenarioKinds) {
    // The whole name must match, letter case and extension included: "Roma.scn" gives Original,
    // but "roma.scn", "Roma" or a name with a folder before it gives User.
    if (row.scenarioFileName == scenarioFileName) return row.kind;
  }
  return ScenarioKind::User;
}

std::string_view scenarioKindText(ScenarioKind kind) {
  // Without a default label, compilers that check switches over enumerations can warn when a new
  // kind has no case here.
  switch (kind) {
    case ScenarioKind::Original:
      return tr("Original Szenario");
    case ScenarioKind::Kingdom:
      return tr("Königreich Kampagne");
    case ScenarioKind::Republic:
      return tr("Republik Kampagne");
    case ScenarioKind::Empire:
      return tr("Imperium Kampagne");
    case ScenarioKind::User:
      break;
  }
  // Reached by User and by a value outside the enumeration, so a text is returned in every case.
  return tr("Userszenario");
}

// These ids bypass tr, so they stay the same whatever it returns for the texts.
std::string_view scenarioKindId(ScenarioKind kind) {
  switch (kind) {
    case ScenarioKind::Original:
      return "original";
    case ScenarioKind::Kingdom:
      return "kingdom";
    case ScenarioKind::Republic:
      return "republic";
    case ScenarioKind::Empire:
      return "empire";
    case ScenarioKind::User:
      break;
  }
  return "user";
}

}  // namespace glutwacht
