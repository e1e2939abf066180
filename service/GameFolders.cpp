// The names of the game's folders and of a scenario's files.
#include "service/GameFolders.h"

#include <utility>

#include "platform/FileSystem.h"

namespace glutwacht {
namespace {

constexpr char kSeparator = platform::kPathSeparator;

std::string withoutFinalSeparator(const std::string& folder) {
  return folder.substr(0, folder.size() - 1);
}

}  // namespace

GameFolders::GameFolders(std::string gameFolder) : m_game(std::move(gameFolder)) {
  if (m_game.empty() || m_game.back() != kSeparator) m_game += kSeparator;
  // The game was made for Windows, where "data\scenarios" is the same folder;
  // an install copied to Linux keeps whatever letter case it had.
  m_data = m_game + platform::entryIgnoringCase(m_game, "Data") + kSeparator;
  m_scenarios = m_data + platform::entryIgnoringCase(m_data, "Scenarios") + kSeparator;
  m_backupStore = m_data + platform::entryIgnoringCase(m_data, "CSSavePfad") + kSeparator;
}

std::string GameFolders::scenariosFolderPath() const {
  return withoutFinalSeparator(m_scenarios);
}

std::string GameFolders::backupStoreFolderPath() const {
  return withoutFinalSeparator(m_backupStore);
}

std::string GameFolders::lockFile() const {
  return m_data + "Glutwacht.lock";
}

std::string GameFolders::settingsRecord() const {
  return m_backupStore + "Glutwacht.json";
}

std::string GameFolders::olderOriginals() const {
  return m_backupStore + "ältere Originale" + platform::kPathSeparator;
}

std::string GameFolders::script(std::string_view scriptName) const {
  return m_scenarios + std::string(scriptName);
}

std::string GameFolders::pristineCopy(std::string_view scriptName) const {
  return m_backupStore + std::string(scriptName);
}

std::string GameFolders::scenarioFile(std::string_view scriptName) const {
  return m_scenarios + scenarioFileName(scriptName);
}

std::string GameFolders::mapPicture(std::string_view scriptName) const {
  return m_scenarios + mapPictureFileName(scriptName);
}

std::string scenarioBaseName(std::string_view scriptName) {
  std::size_t end = scriptName.size();
  for (int characters = 0; characters < 3; ++characters) {
    if (end == 0) return {};
    // Steps back over one UTF-8 character: its continuation bytes, then its lead.
    do {
      --end;
    } while (end > 0 && (static_cast<unsigned char>(scriptName[end]) & 0xC0) == 0x80);
  }
  return std::string(scriptName.substr(0, end));
}

std::string scenarioFileName(std::string_view scriptName) {
  return scenarioBaseName(scriptName) + ".scn";
}

std::string mapPictureFileName(std::string_view scriptName) {
  return scenarioBaseName(scriptName) + "_Color.dds";
}

}  // namespace glutwacht
