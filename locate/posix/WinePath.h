// Where a Windows path of a Wine prefix lies in this system's file system.
#pragma once

#include <string>
#include <string_view>

namespace glutwacht::locate::wine {

// Maps an absolute Windows path ("C:\Games\Caesar IV\") into the prefix: the
// drive through the prefix's link dosdevices/c: (resolved to the folder it names,
// e.g. <prefix>/drive_c), backslashes become "/", and a trailing backslash stays
// a trailing "/". Windows ignores letter case where Linux does not, so a name that
// is not there as written is matched against the folder's entries ignoring ASCII
// case; a name found in neither way is kept as written. Empty for a drive the
// prefix does not know and for a path without a drive letter.
std::string unixPathInPrefix(const std::string& prefix, std::string_view windowsPath);

}  // namespace glutwacht::locate::wine
