// Where the game is installed, as its uninstall entry in the registry says.
#pragma once

#include <string>
#include <string_view>

#include "locate/RegistryTerms.h"
#include "text/Catalog.h"

namespace glutwacht::locate {

// The game's uninstall entry below HKEY_LOCAL_MACHINE, in the 32-bit view of the
// registry (the game and its installer are 32-bit programs).
inline constexpr std::string_view kUninstallKey =
    "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\"
    "{B7666229-351B-47D9-AA6F-DF777CF04BBF}";
inline constexpr std::string_view kInstallLocationValue = "InstallLocation";
// Raised when the game's uninstall entry holds its install folder as other than text.
inline constexpr std::string_view kInvalidInstallLocationType =
    trLater("Ungültiger Datentyp für 'InstallLocation'");

// The value "InstallLocation" of the game's uninstall entry, as a folder path of
// this system: on Windows as the registry holds it; elsewhere the entry is looked
// up in the Wine and Proton prefixes the game may run in and the Windows path is
// mapped into the prefix's file system. A trailing separator in the value is kept.
// Empty when the entry, the value or its text is missing or empty, or the path
// cannot be mapped. A value without data reads as empty whatever its type, as the
// toolkit the game's tools are written with reads it.
// Raises Error "Ungültiger Datentyp für 'InstallLocation'" when the value holds
// data of a type other than text.
std::string readInstallLocation();

}  // namespace glutwacht::locate
