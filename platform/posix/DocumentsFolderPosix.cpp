// The user's documents folder on Linux: the XDG documents folder, else ~/Documents.
#include <cstdlib>

#include "platform/DocumentsFolder.h"
#include "platform/FileSystem.h"
#include "platform/posix/HomeFolder.h"

namespace glutwacht::platform {
namespace {

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) {
    text.remove_suffix(1);
  }
  return text;
}

// A shell word as xdg-user-dirs writes it: in double quotes, with \ before
// any quote, backslash, dollar or backtick in the name.
std::string shellWord(std::string_view text) {
  if (text.empty() || text.front() != '"') return std::string(text);
  std::string word;
  for (std::size_t i = 1; i < text.size() && text[i] != '"'; ++i) {
    if (text[i] == '\\' && i + 1 < text.size()) ++i;
    word += text[i];
  }
  return word;
}

// The last XDG_DOCUMENTS_DIR line of user-dirs.dirs, whose value is "$HOME/..."
// or an absolute path; empty when there is none.
std::string xdgDocumentsFolder(std::string_view userDirs, const std::string& home) {
  constexpr std::string_view kName = "XDG_DOCUMENTS_DIR=";
  std::string folder;
  while (!userDirs.empty()) {
    const std::size_t end = userDirs.find('\n');
    const std::string_view line = trimmed(userDirs.substr(0, end));
    userDirs.remove_prefix(end == std::string_view::npos ? userDirs.size() : end + 1);
    if (line.substr(0, kName.size()) != kName) continue;
    const std::string value = shellWord(line.substr(kName.size()));
    if (value == "$HOME" || value.starts_with("$HOME/")) {
      folder = home + value.substr(5);
    } else if (value.starts_with('/')) {
      folder = value;
    }
  }
  return folder;
}

}  // namespace

std::string documentsFolder() {
  const std::string home = homeFolder();
  const char* configHome = std::getenv("XDG_CONFIG_HOME");
  // A relative XDG_CONFIG_HOME is invalid and to be ignored.
  const std::string config =
      configHome != nullptr && configHome[0] == '/' ? configHome : home + "/.config";
  const auto withoutSlash = [](std::string folder) {
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    return folder;
  };
  // xdg-user-dirs sets a folder to $HOME itself to say there is none; a file
  // dropped into the home folder is clutter the player did not ask for.
  for (std::string folder :
       {xdgDocumentsFolder(readSmallFile(config + "/user-dirs.dirs").text, home),
        home.empty() ? std::string() : home + "/Documents"}) {
    folder = withoutSlash(folder);
    if (!folder.empty() && folder != withoutSlash(home) && directoryExists(folder)) return folder;
  }
  return {};
}

}  // namespace glutwacht::platform
