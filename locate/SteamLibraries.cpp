// What Steam's libraryfolders.vdf and app manifests say.
#include "locate/SteamLibraries.h"

#include <algorithm>

#include "locate/Vdf.h"
#include "text/Catalog.h"

namespace glutwacht::locate {
namespace {

// The empty text needs its own check, because std::all_of is true for an empty range. "0" and "12"
// pass, "-1" and "1a" do not.
bool isNumber(std::string_view text) {
  return !text.empty() &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

SteamLibraryList steamLibraryFolders(std::string_view libraryFoldersVdf) {
  VdfDocument document = parseVdf(libraryFoldersVdf);
  if (!document.damage.empty()) return {.folders = {}, .damage = std::move(document.damage)};
  SteamLibraryList list;
  const VdfEntry* root = findVdfEntry(document.entries, "libraryfolders");
  // A file without this block, or with a mere text under the key, gives an empty list and no
  // damage: it could be read, it just lists no library.
  if (root == nullptr || !root->isBlock) return list;
  for (const VdfEntry& library : root->children) {
    if (!isNumber(library.key)) continue;
    // In the older form the entry is itself the path: "1" "/mnt/games" takes &library, while a
    // block is searched for its "path".
    const VdfEntry* path = library.isBlock ? findVdfEntry(library.children, "path") : &library;
    if (path != nullptr && !path->isBlock && !path->text.empty()) {
      list.folders.push_back(path->text);
    }
  }
  return list;
}

SteamAppManifest steamAppManifest(std::string_view acf) {
  VdfDocument document = parseVdf(acf);
  if (!document.damage.empty()) return {.installDir = {}, .damage = std::move(document.damage)};
  const VdfEntry* state = findVdfEntry(document.entries, "AppState");
  const VdfEntry* installDir =
      state != nullptr && state->isBlock ? findVdfEntry(state->children, "installdir") : nullptr;
  if (installDir == nullptr || installDir->isBlock) return {};
  const std::string& name = installDir->text;
  // Both separators are refused: "Foo" passes, "..", "a/b" and "a\b" are damage. An empty name
  // passes and reads as none given.
  if (name == "." || name == ".." || name.find_first_of("/\\") != std::string::npos) {
    return {.installDir = {}, .damage = format(tr("installdir „%1“ ist kein Ordnername"), {name})};
  }
  return {.installDir = name, .damage = {}};
}

}  // namespace glutwacht::locate
