// The user's home folder on POSIX systems.
#pragma once

#include <string>
#include <string_view>

namespace glutwacht::platform {

// $HOME, or the password database's entry when it is unset or empty; without a
// trailing separator (so the root folder is the empty text). Empty when neither
// names a folder.
std::string homeFolder();

// A base folder of the XDG conventions: the variable's value ($XDG_CONFIG_HOME,
// $XDG_DATA_HOME) when it is an absolute path, otherwise the home folder followed
// by `belowHome` ("/.config", "/.local/share").
std::string xdgFolder(std::string_view variableValue, const std::string& home,
                      std::string_view belowHome);

}  // namespace glutwacht::platform
