// The locate command: every place searched in order, as text or JSON.
#include "cli/LocateCommand.h"

#include <nlohmann/json.hpp>

#include <ostream>

#include "cli/ConsoleText.h"
#include "platform/Error.h"
#include "service/GameSession.h"
#include "service/Version.h"

namespace glutwacht::cli {
namespace {

void printLines(const locate::GameFolderSearch& search, std::ostream& out) {
  out << "Gesucht wurde, in dieser Reihenfolge:\n";
  for (std::size_t i = 0; i < search.candidates.size(); ++i) {
    const locate::GameFolderCandidate& candidate = search.candidates[i];
    out << "  " << i + 1 << ". " << printable(candidate.source) << ": "
        << (candidate.folder.empty() ? std::string("kein Ordner") : printable(candidate.folder));
    if (!candidate.note.empty()) out << " (" << printable(candidate.note) << ")";
    if (search.chosen == i) out << "  <- wird benutzt";
    out << '\n';
  }
  if (search.candidates.empty()) out << "  nirgends: keine der bekannten Stellen gibt es hier.\n";
  if (search.chosen) {
    out << "Spielordner: " << printable(search.candidates[*search.chosen].folder) << '\n';
  } else {
    out << "Kein Ordner enthält Data" << platform::kPathSeparator
        << "Scenarios: das Spiel wurde nicht gefunden.\n";
  }
}

void printJson(const locate::GameFolderSearch& search, std::ostream& out) {
  using Json = nlohmann::ordered_json;
  Json candidates = Json::array();
  for (const locate::GameFolderCandidate& candidate : search.candidates) {
    candidates.push_back(
        {{"source", candidate.source},
         {"folder", candidate.folder.empty() ? Json(nullptr) : Json(candidate.folder)},
         {"note", candidate.note},
         {"holdsScenarioFolder",
          !candidate.folder.empty() && locate::holdsScenarioFolder(candidate.folder)}});
  }
  const Json document = {
      {"schema", 1},
      {"version", kVersion},
      {"candidates", candidates},
      {"chosen", search.chosen ? Json(*search.chosen) : Json(nullptr)},
      {"gameFolder",
       search.chosen ? Json(search.candidates[*search.chosen].folder) : Json(nullptr)},
  };
  out << document.dump(2, ' ', false, Json::error_handler_t::replace) << '\n';
}

}  // namespace

int runLocate(const CommandLine& line, CliContext& context) {
  if (line.forget) {
    if (context.forgetGameFolder()) {
      context.err << "Der im Fenster gewählte Spielordner ist vergessen.\n";
    } else {
      context.err << "Es war kein Spielordner gemerkt.\n";
    }
  }
  const locate::GameFolderSearch search = context.searchGame(line.global.gameFolder);
  if (line.json) {
    printJson(search, context.out);
  } else {
    printLines(search, context.out);
  }
  return search.chosen ? kSuccess : kGameNotFound;
}

}  // namespace glutwacht::cli
