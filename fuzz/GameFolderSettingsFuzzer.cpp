// Feeds the file that keeps the player's chosen game folder, of any bytes, to its reader; and
// any folder name to its writer and back.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "locate/posix/GameFolderSettings.h"

namespace glutwacht::fuzz {
namespace {

void checkFile(std::string_view text) {
  const std::string folder = locate::folderFromGameFolderSettings(text);
  // Another section after the file's own cannot change the folder it keeps.
  require(locate::folderFromGameFolderSettings(std::string(text) + "\n[Fenster]\nOrdner=/x\n") ==
              folder,
          "a later section's key is not the folder");
  // The file as written for a folder keeps that folder, whatever it is.
  const std::string written = locate::gameFolderSettingsText(folder);
  require(locate::folderFromGameFolderSettings(written) == folder, "a folder read back as kept");
}

void checkFolder(std::string_view folder) {
  const std::string written = locate::gameFolderSettingsText(std::string(folder));
  require(locate::folderFromGameFolderSettings(written) == folder,
          "every folder name reads back as it was written");
  // A comment, the section and the key: three lines, however many breaks the folder holds.
  require(written.find('\r') == std::string::npos &&
              std::count(written.begin(), written.end(), '\n') == 3 && written.back() == '\n',
          "the folder stays on its line");
}

}  // namespace
}  // namespace glutwacht::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  glutwacht::fuzz::checkFile(bytes);
  glutwacht::fuzz::checkFolder(bytes);
  return 0;
}
