// The user's home folder on POSIX systems.
#include "platform/posix/HomeFolder.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

namespace glutwacht::platform {

std::string homeFolder() {
  std::string home;
  if (const char* variable = std::getenv("HOME"); variable != nullptr && *variable != '\0') {
    home = variable;
  } else if (const passwd* entry = ::getpwuid(::getuid()); entry != nullptr && entry->pw_dir) {
    home = entry->pw_dir;
  }
  while (!home.empty() && home.back() == '/') home.pop_back();
  return home;
}

std::string xdgFolder(std::string_view variableValue, const std::string& home,
                      std::string_view belowHome) {
  if (!variableValue.empty() && variableValue.front() == '/') return std::string(variableValue);
  return home + std::string(belowHome);
}

}  // namespace glutwacht::platform
