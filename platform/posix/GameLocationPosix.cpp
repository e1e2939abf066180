// Finds the game's install folder in the registry of the Wine or Proton prefix it runs in.
#include <algorithm>

#include "platform/Error.h"
#include "platform/GameLocation.h"
#include "platform/Messages.h"
#include "platform/posix/HomeFolder.h"
#include "platform/posix/WinePath.h"
#include "platform/posix/WinePrefixes.h"
#include "platform/posix/WineRegistry.h"

namespace glutwacht::platform {
namespace wine {
namespace {

// The key as a 32-bit program sees it in a 64-bit prefix: Wine, like 64-bit
// Windows, keeps that view of HKLM\Software below Software\Wow6432Node.
std::string wow64Key(std::string_view key) {
  const std::size_t separator = std::min(key.find('\\'), key.size());
  std::string redirected(key.substr(0, separator));
  redirected += "\\Wow6432Node";
  redirected += key.substr(separator);
  return redirected;
}

}  // namespace

std::string installLocationInPrefix(const std::string& prefix) {
  const std::string registry = readTextFileQuietly(prefix + "/system.reg");
  const std::string key = prefixArchitecture(registry) == PrefixArchitecture::Win64
                              ? wow64Key(kUninstallKey)
                              : std::string(kUninstallKey);
  const std::optional<RegistryValue> value =
      findRegistryValue(registry, key, kInstallLocationValue);
  if (!value || value->data.empty()) return {};
  if (!isTextType(value->type)) throw Error(std::string(messages::kInvalidInstallLocationType));
  const std::string windowsPath = textOf(*value);
  return windowsPath.empty() ? std::string() : unixPathInPrefix(prefix, windowsPath);
}

}  // namespace wine

// The first prefix whose entry gives a folder wins; a prefix whose entry holds
// another type than text ends the search with the error, as on Windows.
std::string readInstallLocation() {
  for (const std::string& prefix : wine::winePrefixCandidates()) {
    if (std::string folder = wine::installLocationInPrefix(prefix); !folder.empty()) return folder;
  }
  return {};
}

}  // namespace glutwacht::platform
