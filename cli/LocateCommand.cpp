// The locate command: every place searched in order, as text or JSON.
#include "cli/LocateCommand.h"

#include <nlohmann/json.hpp>

#include <string>

#include "cli/ConsoleText.h"
#include "cli/Terminal.h"
#include "platform/FileSystem.h"
#include "service/GameSession.h"
#include "service/Version.h"
#include "text/Catalog.h"

namespace glutwacht::cli {
namespace {

// The places of a Linux system that are looked at even when they are not there.
constexpr std::string_view kLinuxPlaces = trLater(
    "Gesucht wird unter Linux: $WINEPREFIX und ~/.wine; Steam (~/.steam/steam,\n"
    "~/.local/share/Steam, Flatpak und Snap) mit seinen Bibliotheken und Proton-Präfixen;\n"
    "Heroic, Lutris (auch ~/Games) und Bottles.");

std::string numberedPlaces(const locate::GameFolderSearch& search) {
  std::string text(tr("Gesucht wurde, in dieser Reihenfolge:"));
  for (std::size_t i = 0; i < search.candidates.size(); ++i) {
    const locate::GameFolderCandidate& candidate = search.candidates[i];
    text +=
        "\n  " + std::to_string(i + 1) + ". " + printable(candidate.source) + ": " +
        (candidate.folder.empty() ? std::string(tr("kein Ordner")) : printable(candidate.folder));
    if (!candidate.note.empty()) text += " (" + printable(candidate.note) + ")";
    if (search.chosen == i) text.append("  ").append(tr("<- wird benutzt"));
  }
  if (search.candidates.empty()) {
    text.append("\n  ").append(tr("nirgends: keine der bekannten Stellen gibt es hier."));
  }
  return text;
}

std::string howToGoOn() {
  return format(tr("So geht es weiter: den Ordner des Spiels nennen, der Data%1Scenarios "
                   "enthält, mit\n"
                   "  glutwacht-cli --game-folder ORDNER BEFEHL\n"
                   "oder ihn einmal im Fenster (glutwacht) wählen, das ihn sich merkt."),
                {std::string(1, platform::kPathSeparator)});
}

// Every place, those this system lacks included: what locate is asked for.
std::string listing(const locate::GameFolderSearch& search) {
  std::string text = numberedPlaces(search);
  if (!search.absent.empty()) {
    text.append("\n").append(tr("Ebenfalls gesucht, hier nicht vorhanden:"));
    for (const locate::AbsentPlace& place : search.absent) {
      text += "\n  - " + printable(place.what) + ": " + printable(place.folder);
    }
  }
  if (search.chosen) {
    text.append("\n").append(
        format(tr("Spielordner: %1"), {printable(search.candidates[*search.chosen].folder)}));
  } else {
    text.append("\n")
        .append(format(tr("Kein Ordner enthält Data%1Scenarios: das Spiel wurde nicht gefunden."),
                       {std::string(1, platform::kPathSeparator)}))
        .append("\n")
        .append(howToGoOn());
  }
  return text;
}

}  // namespace

std::string searchedPlaces(const locate::GameFolderSearch& search) {
  std::string text = numberedPlaces(search);
#ifndef _WIN32
  if (!search.chosen) text.append("\n").append(tr(kLinuxPlaces));
#endif
  return text;
}

std::string gameFolderAdvice() {
  return howToGoOn() + "\n" + std::string(tr("Jede gesuchte Stelle zeigt: glutwacht-cli locate"));
}

namespace {

std::string json(const locate::GameFolderSearch& search) {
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
  Json absent = Json::array();
  for (const locate::AbsentPlace& place : search.absent) {
    absent.push_back({{"place", place.what}, {"folder", place.folder}});
  }
  const Json document = {
      {"schema", 1},
      {"version", kVersion},
      {"candidates", candidates},
      {"chosen", search.chosen ? Json(*search.chosen) : Json(nullptr)},
      {"absent", absent},
      {"gameFolder",
       search.chosen ? Json(search.candidates[*search.chosen].folder) : Json(nullptr)},
  };
  return document.dump(2, ' ', false, Json::error_handler_t::replace);
}

}  // namespace

int runLocate(const CommandLine& line, CliContext& context) {
  Terminal terminal(context);
  if (line.forget) {
    terminal.warn(std::string(context.forgetGameFolder()
                                  ? tr("Der im Fenster gewählte Spielordner ist vergessen.")
                                  : tr("Es war kein Spielordner gemerkt.")));
  }
  const locate::GameFolderSearch search = context.searchGame(line.global.gameFolder);
  terminal.say(line.json ? json(search) : listing(search));
  return search.chosen ? kSuccess : kGameNotFound;
}

}  // namespace glutwacht::cli
