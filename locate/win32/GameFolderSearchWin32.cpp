// The game-folder search on Windows: everything it needs is in the registry.
#include <algorithm>
#include <memory>

#include "locate/GameFolderPlaces.h"
#include "locate/GameFolderSearch.h"
#include "locate/RememberedGameFolder.h"
#include "platform/FileSystem.h"
#include "platform/win32/SystemRegistry.h"
#include "text/AsciiCase.h"

namespace glutwacht::locate {
namespace search {

std::string inFolder(const std::string& folder, std::initializer_list<std::string_view> names) {
  std::string path = folder;
  for (const std::string_view name : names) {
    if (path.empty() || (path.back() != '\\' && path.back() != '/')) path += '\\';
    path += name;
  }
  return path;
}

// Windows ignores letter case and takes "/" for "\"; Steam writes its own folder
// as "c:/program files (x86)/steam" and lists it as "C:\\Program Files (x86)\\Steam".
std::string folderIdentity(const std::string& folder) {
  std::string identity = folder;
  for (char& c : identity) {
    if (c == '/') c = '\\';
    c = text::asciiLower(c);
  }
  while (identity.size() > 3 && identity.back() == '\\') identity.pop_back();
  return identity;
}

}  // namespace search

LocationSources systemLocationSources(std::string gameFolderOption) {
  RememberedFolder remembered = readRememberedGameFolder();
  static const platform::SystemRegistry registry;
  return {.gameFolderOption = std::move(gameFolderOption),
          .rememberedFolder = std::move(remembered.folder),
          .rememberedNote = std::move(remembered.note),
          .home = {},
          .variable = [](std::string_view) { return std::string(); },
          .registry = &registry};
}

std::vector<GameFolderCandidate> gameFolderCandidates(const LocationSources& sources) {
  search::SearchPlaces places;
  if (const Registry* registry = sources.registry; registry != nullptr) {
    places.registries.push_back({
        .name = "Registry",
        // The caller keeps the registry; the search only borrows it.
        .open =
            [registry] {
              return search::OpenedRegistry{
                  std::shared_ptr<const Registry>(std::shared_ptr<const Registry>(), registry),
                  std::nullopt};
            },
        .nativePath =
            [](std::string_view path) {
              std::string folder(path);
              std::replace(folder.begin(), folder.end(), '/', '\\');
              return folder;
            },
    });
  }
  return search::candidatesIn(sources, places);
}

std::vector<AbsentPlace> absentPlaces(const LocationSources&) {
  return {};
}

bool holdsScenarioFolder(const std::string& folder) {
  return platform::directoryExists(search::inFolder(folder, {"Data", "Scenarios"}));
}

}  // namespace glutwacht::locate
