// Where a Windows path of a Wine prefix lies in this system's file system.
#include "locate/posix/WinePath.h"

#include <algorithm>
#include <filesystem>
#include <vector>

#include "platform/FileSystem.h"
#include "text/AsciiCase.h"

namespace glutwacht::locate::wine {
namespace {

namespace fs = std::filesystem;

bool isSeparator(char c) {
  return c == '\\' || c == '/';
}

std::vector<std::string> pathNames(std::string_view path) {
  std::vector<std::string> names;
  while (!path.empty()) {
    const auto end = std::find_if(path.begin(), path.end(), isSeparator);
    const std::string name(path.begin(), end);
    path.remove_prefix(static_cast<std::size_t>(end - path.begin()));
    if (!path.empty()) path.remove_prefix(1);
    if (name == "..") {
      if (!names.empty()) names.pop_back();
    } else if (!name.empty() && name != ".") {
      names.push_back(name);
    }
  }
  return names;
}

}  // namespace

std::string unixPathInPrefix(const std::string& prefix, std::string_view windowsPath) {
  const bool hasDrive = windowsPath.size() >= 2 && windowsPath[1] == ':' &&
                        text::asciiLower(windowsPath[0]) >= 'a' &&
                        text::asciiLower(windowsPath[0]) <= 'z';
  if (!hasDrive) return {};
  const std::string_view rest = windowsPath.substr(2);
  // "C:Games" means a folder relative to the drive's current folder, which no
  // installer writes; it is not guessed at.
  if (!rest.empty() && !isSeparator(rest.front())) return {};

  std::error_code error;
  const std::string link = std::string(1, text::asciiLower(windowsPath[0])) + ':';
  fs::path path = fs::canonical(fs::path(prefix) / "dosdevices" / link, error);
  if (error || !fs::is_directory(path, error)) return {};
  for (const std::string& name : pathNames(rest))
    path /= platform::entryIgnoringCase(path.string(), name);

  std::string text = path.string();
  if (!rest.empty() && isSeparator(rest.back()) && text.back() != '/') text += '/';
  return text;
}

}  // namespace glutwacht::locate::wine
