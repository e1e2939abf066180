// The game folder the player chose, kept in the user's configuration folder.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "locate/RememberedGameFolder.h"
#include "locate/posix/GameFolderSettings.h"
#include "platform/Error.h"
#include "platform/FileSystem.h"
#include "platform/Language.h"
#include "platform/Messages.h"
#include "platform/posix/HomeFolder.h"
#include "text/Catalog.h"

namespace glutwacht::locate {
namespace {

// Writer and reader share these names. Changing one makes files already written read as if they
// kept nothing.
constexpr std::string_view kSection = "[Spiel]";
constexpr std::string_view kKey = "Ordner=";
constexpr std::string_view kWindowSection = "[Fenster]";
constexpr std::string_view kLanguageKey = "Sprache=";

// Lets a file saved with CRLF match "[Spiel]" exactly. No CR of a folder's name is lost, because
// the writer escapes it.
std::string_view withoutLineEnd(std::string_view line) {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return line;
}

// Undoes the escapes of gameFolderSettingsText in one pass from left to right. Replacing them one
// after another would go wrong: for the folder a\nb with a real backslash the file holds a\\nb,
// where the first backslash takes the second and the n stays a letter.
std::string unescaped(std::string_view text) {
  std::string folder;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // A backslash at the very end has no partner and is kept as it is.
    if (text[i] != '\\' || i + 1 == text.size()) {
      folder += text[i];
      continue;
    }
    const char e = text[++i];
    // Any other escaped character stands for itself, which also covers the doubled backslash.
    folder += e == 'n' ? '\n' : e == 'r' ? '\r' : e;
  }
  return folder;
}

}  // namespace

std::string gameFolderSettingsFile() {
  const char* config = std::getenv("XDG_CONFIG_HOME");
  const std::string home = platform::homeFolder();
  const std::string folder = platform::xdgFolder(config == nullptr ? "" : config, home, "/.config");
  // Just "/.config" is the suffix with no home before it, a folder in the root, and counts as
  // having no place for the file.
  if (folder.empty() || folder == "/.config") return {};
  return folder + "/glutwacht/glutwacht.ini";
}

std::string gameFolderSettingsText(const std::string& folder) {
  // The reader passes over this line: it opens no section and stands before the first one.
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

namespace {

// The value of the first line `key` in `section`, as written; none without one.
std::optional<std::string_view> settingOf(std::string_view text, std::string_view section,
                                          std::string_view key) {
  // Returns a view into text, not a copy, so the caller's buffer must live as long as the result
  // is used. Lines are compared exactly: "Ordner = x" is no match for "Ordner=".
  bool inSection = false;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    const std::string_view line = withoutLineEnd(text.substr(0, end));
    // A last line without a newline is still read: substr takes the rest, and the whole remainder
    // is removed so that the loop ends.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (!line.empty() && line.front() == '[') {
      // Any other header switches the flag off again, so the same key in a foreign section is not
      // taken.
      inSection = line == section;
    } else if (inSection && line.substr(0, key.size()) == key) {
      // "Ordner=" with nothing behind it gives an empty value, which differs from nullopt.
      return line.substr(key.size());
    }
  }
  return std::nullopt;
}

std::string settingsFileOrRefuse() {
  const std::string file = gameFolderSettingsFile();
  if (file.empty()) {
    // No system call has failed at this point, so ENOENT is given by hand instead of reading
    // errno.
    throw Error(messages::fileCreateError("~/.config/glutwacht/glutwacht.ini",
                                          platform::systemErrorText(ENOENT)));
  }
  return file;
}

// The file's text for what is kept: the game folder as ever, then the window's language.
std::string settingsText(const std::string& folder, std::optional<Language> language) {
  // This becomes the whole new file. A caller that changes one setting must read the other and
  // pass it in, or it is lost. With neither, the text is empty.
  std::string text = folder.empty() ? std::string() : gameFolderSettingsText(folder);
  if (language) {
    text.append(kWindowSection).append("\n").append(kLanguageKey);
    text.append(platform::languageCode(*language)).append("\n");
  }
  return text;
}

void writeSettings(const std::string& file, const std::string& text) {
  // The folder comes first because the file cannot be created without it. The path from
  // gameFolderSettingsFile ends in "/glutwacht/glutwacht.ini", so rfind finds a slash.
  platform::createDirectories(file.substr(0, file.rfind('/')));
  platform::writeFileAtomically(file, text);
}

}  // namespace

std::string folderFromGameFolderSettings(std::string_view text) {
  const std::optional<std::string_view> folder = settingOf(text, kSection, kKey);
  return folder ? unescaped(*folder) : std::string();
}

std::optional<Language> rememberedLanguage() {
  const std::string file = gameFolderSettingsFile();
  if (file.empty()) return std::nullopt;
  // Kept in a variable of its own because code is a view into it.
  const std::string text = platform::readSmallFile(file).text;
  const std::optional<std::string_view> code = settingOf(text, kWindowSection, kLanguageKey);
  return code ? platform::languageNamed(*code) : std::nullopt;
}

void rememberLanguage(Language language) {
  // The folder kept so far is read and written back with the new language. Both arguments are
  // complete before writeSettings touches the file.
  writeSettings(settingsFileOrRefuse(), settingsText(rememberedGameFolder(), language));
}

std::string rememberedGameFolder() {
  return readRememberedGameFolder().folder;
}

RememberedFolder readRememberedGameFolder() {
  const std::string file = gameFolderSettingsFile();
  if (file.empty()) return {};
  const platform::PathKind kind = platform::pathKind(file);
  // The size is checked before reading. Exactly 65536 bytes are still read; 65537 give an empty
  // folder and the note.
  if (kind.kind == platform::PathKind::Kind::File && kind.size > kGameFolderSettingsLimit) {
    return {.folder = {},
            .note = format(
                tr("%1 ist mit %2 Bytes zu groß für die Einstellungen von Glutwacht "
                   "(höchstens %3); nicht gelesen"),
                {file, std::to_string(kind.size), std::to_string(kGameFolderSettingsLimit)})};
  }
  return {.folder = folderFromGameFolderSettings(platform::readSmallFile(file).text), .note = {}};
}

void rememberGameFolder(const std::string& folder) {
  writeSettings(settingsFileOrRefuse(), settingsText(folder, rememberedLanguage()));
}

// With a language kept, the file is rewritten without its "[Spiel]" section; otherwise it is
// deleted. False means that there was nothing to forget.
bool forgetGameFolder() {
  const std::string file = gameFolderSettingsFile();
  if (file.empty()) return false;
  // The window's language stays kept.
  if (const std::optional<Language> language = rememberedLanguage()) {
    // Has to be asked before the write, which removes the folder from the file.
    const bool kept = !rememberedGameFolder().empty();
    writeSettings(file, settingsText({}, language));
    return kept;
  }
  if (std::remove(file.c_str()) == 0) return true;
  // Saved at once, since later calls may change errno. ENOENT and ENOTDIR both mean that no such
  // file exists, which is no failure here.
  const int code = errno;
  if (code == ENOENT || code == ENOTDIR) return false;
  const std::string reason = platform::systemErrorText(code);
  throw Error(format(tr("Der gemerkte Spielordner kann nicht vergessen werden: Datei %1 kann nicht "
                        "gelöscht werden. %2"),
                     {file, reason}),
              reason);
}

}  // namespace glutwacht::locate
