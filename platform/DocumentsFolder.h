// The user's documents folder, where the manual is written.
#pragma once

#include <string>

namespace glutwacht::platform {

// The folder's path without a trailing separator (the caller appends one and a
// file name). On Windows the shell's Documents folder; elsewhere the XDG
// documents folder, or the home folder when none is set or it does not exist.
// Empty only when the system cannot name the folder at all.
std::string documentsFolder();

}  // namespace glutwacht::platform
