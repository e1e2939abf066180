// The running program's folder, from /proc on Linux.
#include <unistd.h>

#include <climits>

#include "platform/ProgramFolder.h"

namespace glutwacht::platform {

std::string programFolder() {
  char buffer[PATH_MAX];
  const ssize_t length = ::readlink("/proc/self/exe", buffer, sizeof buffer);
  if (length <= 0) return {};
  const std::string path(buffer, static_cast<std::size_t>(length));
  const auto slash = path.find_last_of('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

}  // namespace glutwacht::platform
