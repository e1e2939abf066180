// The user's documents folder, where the manual is written.
#pragma once

#include <string>

namespace glutwacht::platform {

// The folder's path without a trailing separator (the caller appends one and a
// file name). On Windows the shell's Documents folder; elsewhere the XDG
// documents folder, or ~/Documents when none is set or it does not exist, but
// never the home folder itself. Empty when there is no such folder: then
// nothing is written.
std::string documentsFolder();

}  // namespace glutwacht::platform
