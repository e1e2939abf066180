// Feeds app manifests (appmanifest_16830.acf) of any bytes to the reader that takes the game's
// folder name from them.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "locate/SteamLibraries.h"

namespace glutwacht::fuzz {
namespace {

void check(std::string_view acf) {
  const locate::SteamAppManifest manifest = locate::steamAppManifest(acf);
  require(manifest.damage.empty() || manifest.installDir.empty(),
          "a damaged manifest names no folder");
  // The name goes below steamapps/common; it must stay there.
  const std::string& name = manifest.installDir;
  require(name != "." && name != ".." && name.find('/') == std::string::npos &&
              name.find('\\') == std::string::npos,
          "the folder name leads nowhere out of steamapps/common");

  // Steam writes keys in any letter case; another one changes nothing. (Escapes are left out:
  // "\n" in upper case is another text.)
  if (acf.find('\\') != std::string_view::npos) return;
  const locate::SteamAppManifest upper = locate::steamAppManifest(asciiUpper(acf));
  if (manifest.damage.empty() && !name.empty()) {
    require(upper.installDir == asciiUpper(name), "keys are found whatever their letter case");
  }
}

}  // namespace
}  // namespace glutwacht::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  glutwacht::fuzz::check({reinterpret_cast<const char*>(data), size});
  return 0;
}
