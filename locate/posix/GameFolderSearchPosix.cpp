// The game-folder search on Linux: Steam and Heroic in the home folder, and the
// registries of the Wine and Proton prefixes the game may run in.
#include <cstdlib>
#include <filesystem>
#include <unordered_map>

#include "locate/GameFolderPlaces.h"
#include "locate/GameFolderSearch.h"
#include "locate/RememberedGameFolder.h"
#include "locate/posix/HeroicGames.h"
#include "locate/posix/WinePath.h"
#include "locate/posix/WinePrefixes.h"
#include "locate/posix/WineRegistry.h"
#include "platform/FileSystem.h"
#include "platform/posix/HomeFolder.h"
#include "text/Catalog.h"

namespace glutwacht::locate {
namespace search {
namespace {

namespace fs = std::filesystem;

// A note on a file that could not be read, keeping the system's reason.
Problem noted(std::string text, const Problem& cause) {
  // Only the text is new; the code and the system's reason are copied, so callers can wrap a
  // problem in a sentence without losing its cause.
  return {.code = cause.code, .text = std::move(text), .systemReason = cause.systemReason};
}

// Describes a prefix without reading it: the files are read when `open` is called. Both lambdas
// hold their own copy of `prefix`, since the place outlives this call. A null registry from `open`
// means the prefix is passed over, and the problem beside it says why.
RegistryPlace prefixPlace(const std::string& prefix) {
  return {
      .name = format(tr("Wine-Präfix %1"), {prefix}),
      .open = [prefix]() -> OpenedRegistry {
        platform::SmallFile system = platform::readSmallFile(prefix + "/system.reg");
        // A failed read is handled before the check for a missing file, so that its reason is
        // reported and not "system.reg fehlt".
        if (system.problem) {
          return {nullptr, noted(format(tr("%1: %2; übersprungen"),
                                        {"system.reg", inSentence(*system.problem)}),
                                 *system.problem)};
        }
        if (!system.present)
          return {nullptr, Problem{.text = std::string(tr("keine Registry (system.reg fehlt)"))}};
        if (!wine::hasWineHeader(system.text)) {
          return {
              nullptr,
              Problem{.text = std::string(tr("system.reg ist beschädigt (die erste Zeile ist nicht "
                                             "„WINE REGISTRY Version 2“); übersprungen"))}};
        }
        // Without the user's part only Steam's folder in the prefix is not found.
        std::optional<Problem> problem;
        platform::SmallFile user = platform::readSmallFile(prefix + "/user.reg");
        if (user.problem) {
          problem =
              noted(format(tr("user.reg: %1; sie wird übergangen"), {inSentence(*user.problem)}),
                    *user.problem);
          // The registry is still opened, with an empty user part, and the problem travels with it
          // as a note. Clearing the text keeps a partly read file from being parsed.
          user.text.clear();
        } else if (user.present && !wine::hasWineHeader(user.text)) {
          problem = Problem{.text = std::string(tr("user.reg ist beschädigt und wird übergangen"))};
          user.text.clear();
        }
        return {
            std::make_shared<wine::PrefixRegistry>(std::move(system.text), std::move(user.text)),
            std::move(problem)};
      },
      .nativePath =
          [prefix](std::string_view path) { return wine::unixPathInPrefix(prefix, path); },
  };
}

// The nativePath for places whose paths are already this system's, where a prefix has to map
// Windows paths.
std::string identity(std::string_view path) {
  return std::string(path);
}

// Trailing separators go first, or "/games/Foo/" would give an empty name instead of "Foo".
// Without any '/' rfind gives npos, and npos + 1 is 0, so the whole text is returned.
std::string lastName(std::string path) {
  while (!path.empty() && path.back() == '/') path.pop_back();
  return path.substr(path.rfind('/') + 1);
}

// Heroic's configuration folders, native and Flathub's.
std::vector<std::string> heroicFolders(const LocationSources& sources) {
  // Both paths build on the home folder, so the callers come here only after checking that it is
  // not empty.
  return {platform::xdgFolder(variable(sources, "XDG_CONFIG_HOME"), sources.home, "/.config") +
              "/heroic",
          sources.home + "/.var/app/com.heroicgameslauncher.hgl/config/heroic"};
}

// Heroic's list of installed GOG games names the games by GOG's numbers; their
// titles come from Heroic's cache of the player's library. A game whose title is
// not known there is recognised by its folder's name.
void addHeroicList(const std::string& config, std::vector<GameFolderCandidate>& out) {
  const std::string listFile = config + "/gog_store/installed.json";
  const platform::SmallFile list = platform::readSmallFile(listFile);
  // No list means no candidate at all. From here on every way out leaves at least one, so the
  // player sees that the list was looked at and what came of it.
  if (!list.present && !list.problem) return;
  const std::string source = "Heroic: " + listFile;
  if (list.problem) {
    out.push_back({.source = source,
                   .folder = {},
                   .note = format(tr("%1; übersprungen"), {inSentence(*list.problem)})});
    return;
  }
  const HeroicInstalled installed = heroicInstalledGames(list.text);
  if (!installed.damage.empty()) {
    out.push_back({.source = source,
                   .folder = {},
                   .note = format(tr("beschädigt (%1); übersprungen"), {installed.damage})});
    return;
  }
  // By GOG's number; a later cache's title replaces an earlier one.
  std::unordered_map<std::string, std::string> titles;
  // The order decides which title wins: when both caches name game "123", the one from
  // /gog_store/library.json is kept. A missing cache is skipped without a note.
  for (const char* cache : {"/store_cache/gog_library.json", "/gog_store/library.json"}) {
    const platform::SmallFile library = platform::readSmallFile(config + cache);
    if (!library.present) continue;
    HeroicTitles read = heroicGameTitles(library.text);
    if (!read.damage.empty() || library.problem) {
      out.push_back(
          {.source = "Heroic: " + config + cache,
           .folder = {},
           .note = format(tr("%1; Titel daraus nicht verwendet"),
                          {library.problem ? inSentence(*library.problem)
                                           : format(tr("beschädigt (%1)"), {read.damage})})});
    }
    for (auto& [appName, title] : read.titles)
      titles.insert_or_assign(std::move(appName), std::move(title));
  }
  bool found = false;
  for (const HeroicGame& game : installed.games) {
    const auto known = titles.find(game.appName);
    const std::string title = known == titles.end() ? std::string() : known->second;
    // Either name is enough: a game with a known but differing title still counts when its folder
    // is named like the game. It is passed over only when both fail.
    if (!isGameName(title) && !isGameName(lastName(game.installPath))) continue;
    found = true;
    std::string note = format(tr("GOG-Spiel %1"), {game.appName});
    if (!title.empty()) note.append(" ").append(inQuotes(title));
    out.push_back({.source = source, .folder = game.installPath, .note = std::move(note)});
  }
  if (!found)
    out.push_back(
        {.source = source, .folder = {}, .note = std::string(tr("Spiel nicht in der Liste"))});
}

}  // namespace

// Goes down one name at a time and looks each up in the folder reached so far, so `names` must run
// from the outside in. With "data/SCENARIOS" on the disk, {"Data", "Scenarios"} below "/games/Foo"
// can thus lead to "/games/Foo/data/SCENARIOS".
std::string inFolder(const std::string& folder, std::initializer_list<std::string_view> names) {
  std::string path = folder;
  for (const std::string_view name : names) {
    // A folder given as "/games/Foo/" gets no second separator.
    if (path.empty() || path.back() != '/') path += '/';
    path += platform::entryIgnoringCase(path, name);
  }
  return path;
}

// Gives one text for a folder reached by several paths: a symbolic link and its target have the
// same canonical path. fs::canonical needs an existing folder; when it fails, the path is returned
// unchanged, so two spellings of a missing folder stay different.
std::string folderIdentity(const std::string& folder) {
  std::error_code error;
  const fs::path canonical = fs::canonical(folder, error);
  return error ? folder : canonical.string();
}

}  // namespace search

LocationSources systemLocationSources(std::string gameFolderOption) {
  RememberedFolder remembered = readRememberedGameFolder();
  return {.gameFolderOption = std::move(gameFolderOption),
          .rememberedFolder = std::move(remembered.folder),
          .rememberedNote = std::move(remembered.note),
          .home = platform::homeFolder(),
          .variable =
              [](std::string_view name) {
                // A string_view need not end in a null character, which getenv requires, hence the
                // copy. A null result must not reach std::string, so an unset variable reads like
                // an empty one.
                const char* value = std::getenv(std::string(name).c_str());
                return value == nullptr ? std::string() : std::string(value);
              },
          .registry = nullptr};
}

// Collects the places of this system and leaves their order and evaluation to candidatesIn(). The
// prefixes are gathered before the home folder is checked, because $WINEPREFIX can name one
// without it.
std::vector<GameFolderCandidate> gameFolderCandidates(const LocationSources& sources) {
  search::SearchPlaces places;
  wine::WinePrefixList prefixes = wine::winePrefixes(sources);
  for (const std::string& prefix : prefixes.prefixes) {
    places.registries.push_back(search::prefixPlace(prefix));
  }
  places.programFolders = std::move(prefixes.programFolders);
  places.unreadable = std::move(prefixes.unreadable);
  // Without a home folder there is no Steam or Heroic of the player's to search.
  if (sources.home.empty()) return search::candidatesIn(sources, places);
  for (const std::string& folder : wine::steamFolders(sources.home)) {
    places.steamFolders.push_back({.folder = folder, .nativePath = search::identity});
  }
  for (const std::string& config : search::heroicFolders(sources)) {
    // Unlike the prefixes, Heroic's files are read right here, and finished candidates are added
    // instead of places to search.
    search::addHeroicList(config, places.gogLaunchers);
  }
  return search::candidatesIn(sources, places);
}

std::vector<AbsentPlace> absentPlaces(const LocationSources& sources) {
  std::vector<AbsentPlace> places;
  // Records a place only when its folder is missing, so the calls below can name every fixed
  // place, and their order is the order of the result.
  const auto add = [&places](std::string what, const std::string& folder) {
    if (!platform::directoryExists(folder)) places.push_back({std::move(what), folder});
  };
  if (const std::string prefix = search::variable(sources, "WINEPREFIX"); !prefix.empty()) {
    add(std::string(tr("Wine-Präfix aus $WINEPREFIX")), prefix);
  }
  if (sources.home.empty()) return places;
  add(std::string(tr("Wine-Präfix")), sources.home + "/.wine");
  // Each folder is checked by itself: a player whose Steam uses one of them still sees the others
  // listed as absent.
  for (const std::string& folder : wine::steamFolders(sources.home))
    add(std::string(tr("Steam-Ordner")), folder);
  for (const std::string& folder : search::heroicFolders(sources)) add("Heroic", folder);
  for (const std::string& folder : wine::lutrisConfigurationFolders(sources)) {
    add(std::string(tr("Lutris-Spielkonfigurationen")), folder);
  }
  add(std::string(tr("Lutris-Spiele")), sources.home + "/Games");
  for (const std::string& folder : wine::bottlesFolders(sources)) add("Bottles", folder);
  return places;
}

// inFolder() only builds the path in the spelling found; whether the folder exists is decided by
// directoryExists().
bool holdsScenarioFolder(const std::string& folder) {
  return platform::directoryExists(search::inFolder(folder, {"Data", "Scenarios"}));
}

}  // namespace glutwacht::locate
