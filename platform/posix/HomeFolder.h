// The user's home folder on POSIX systems.
#pragma once

#include <string>

namespace glutwacht::platform {

// $HOME, or the password database's entry when it is unset or empty; without a
// trailing separator (so the root folder is the empty text). Empty when neither
// names a folder.
std::string homeFolder();

// The whole content of a small text file, or the empty text when it cannot be read.
std::string readTextFileQuietly(const std::string& path);

}  // namespace glutwacht::platform
