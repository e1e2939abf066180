// Feeds libraryfolders.vdf files of any bytes to the Steam library parser.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzCheck.h"
#include "locate/SteamLibraries.h"

namespace glutwacht::fuzz {
namespace {

void check(std::string_view vdf) {
  const std::vector<std::string> folders = locate::steamLibraryFolders(vdf).folders;
  for (const std::string& folder : folders) {
    require(!folder.empty(), "an empty path names no library");
  }
  // Comments are skipped wherever they stand, so one in front changes nothing.
  const std::string commented = "// Bibliotheken\n" + std::string(vdf);
  require(locate::steamLibraryFolders(commented).folders == folders,
          "a comment line in front changes no library");
}

}  // namespace
}  // namespace glutwacht::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  glutwacht::fuzz::check({reinterpret_cast<const char*>(data), size});
  return 0;
}
