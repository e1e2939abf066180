// The game folder the player chose, kept in the user's configuration folder.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "locate/RememberedGameFolder.h"
#include "locate/posix/GameFolderSettings.h"
#include "platform/Error.h"
#include "platform/FileSystem.h"
#include "platform/Messages.h"
#include "platform/posix/HomeFolder.h"

namespace glutwacht::locate {
namespace {

constexpr std::string_view kSection = "[Spiel]";
constexpr std::string_view kKey = "Ordner=";

std::string_view withoutLineEnd(std::string_view line) {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return line;
}

std::string unescaped(std::string_view text) {
  std::string folder;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\' || i + 1 == text.size()) {
      folder += text[i];
      continue;
    }
    const char e = text[++i];
    folder += e == 'n' ? '\n' : e == 'r' ? '\r' : e;
  }
  return folder;
}

}  // namespace

std::string gameFolderSettingsFile() {
  const char* config = std::getenv("XDG_CONFIG_HOME");
  const std::string home = platform::homeFolder();
  const std::string folder = platform::xdgFolder(config == nullptr ? "" : config, home, "/.config");
  if (folder.empty() || folder == "/.config") return {};
  return folder + "/glutwacht/glutwacht.ini";
}

std::string gameFolderSettingsText(const std::string& folder) {
  std::string text = "# Der Spielordner, den du in Glutwacht gewählt hast.\n";
  text.append(kSection).append("\n").append(kKey);
  for (const char c : folder) {
    if (c == '\\') {
      text += "\\\\";
    } else if (c == '\n') {
      text += "\\n";
    } else if (c == '\r') {
      text += "\\r";
    } else {
      text += c;
    }
  }
  return text + "\n";
}

std::string folderFromGameFolderSettings(std::string_view text) {
  bool inSection = false;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    const std::string_view line = withoutLineEnd(text.substr(0, end));
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (!line.empty() && line.front() == '[') {
      inSection = line == kSection;
    } else if (inSection && line.substr(0, kKey.size()) == kKey) {
      return unescaped(line.substr(kKey.size()));
    }
  }
  return {};
}

std::string rememberedGameFolder() {
  return readRememberedGameFolder().folder;
}

RememberedFolder readRememberedGameFolder() {
  const std::string file = gameFolderSettingsFile();
  if (file.empty()) return {};
  const platform::PathKind kind = platform::pathKind(file);
  if (kind.kind == platform::PathKind::Kind::File && kind.size > kGameFolderSettingsLimit) {
    return {.folder = {},
            .note = file + " ist mit " + std::to_string(kind.size) +
                    " Bytes zu groß für die Einstellungen von Glutwacht (höchstens " +
                    std::to_string(kGameFolderSettingsLimit) + "); nicht gelesen"};
  }
  return {.folder = folderFromGameFolderSettings(platform::readSmallFile(file).text), .note = {}};
}

void rememberGameFolder(const std::string& folder) {
  const std::string file = gameFolderSettingsFile();
  if (file.empty()) {
    throw Error(messages::fileCreateError("~/.config/glutwacht/glutwacht.ini",
                                          platform::systemErrorText(ENOENT)));
  }
  platform::createDirectories(file.substr(0, file.rfind('/')));
  platform::writeFileAtomically(file, gameFolderSettingsText(folder));
}

bool forgetGameFolder() {
  const std::string file = gameFolderSettingsFile();
  if (file.empty()) return false;
  if (std::remove(file.c_str()) == 0) return true;
  const int code = errno;
  if (code == ENOENT || code == ENOTDIR) return false;
  const std::string reason = platform::systemErrorText(code);
  throw Error("Der gemerkte Spielordner kann nicht vergessen werden: Datei " + file +
                  " kann nicht gelöscht werden. " + reason,
              reason);
}

}  // namespace glutwacht::locate
