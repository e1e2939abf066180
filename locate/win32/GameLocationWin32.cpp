// Reads the game's install folder from its uninstall entry in the Windows registry.
#include "locate/GameLocation.h"
#include "platform/Error.h"
#include "platform/win32/SystemRegistry.h"

namespace glutwacht::locate {

std::string readInstallLocation() {
  // The game is a 32-bit program, so its entry lives in the registry's 32-bit view.
  const RegistryText location =
      readRegistryText(platform::SystemRegistry(), RegistryRoot::LocalMachine, RegistryView::Bits32,
                       kUninstallKey, kInstallLocationValue);
  if (location.kind == RegistryText::Kind::NotText) {
    throw Error(std::string(tr(kInvalidInstallLocationType)));
  }
  // Taken unexpanded, up to the first NUL.
  return location.text;
}

}  // namespace glutwacht::locate
