// Where a game keeps what Glutwacht reads and writes: the one place that knows those names.
#pragma once

#include <string>
#include <string_view>

namespace glutwacht {

// Built once from the game's install folder. Folders end in the system's
// separator; a file's path is its folder followed directly by its name. Each
// of the three folders is the one that exists under its name in any letter
// case, as Windows finds it; a folder that does not exist yet (the backup
// store before the first start) gets the name as written here.
class GameFolders {
 public:
  // `gameFolder` as the registry or the player gives it; a separator is
  // appended unless it ends in one.
  explicit GameFolders(std::string gameFolder);

  const std::string& game() const { return m_game; }
  // The game's "Data" folder, where programs that work on the game meet.
  const std::string& data() const { return m_data; }
  // "Data\Scenarios\": the scripts, scenario files and map pictures.
  const std::string& scenarios() const { return m_scenarios; }
  // "Data\CSSavePfad\": the pristine copy of every script.
  const std::string& backupStore() const { return m_backupStore; }
  // "Data\Glutwacht.lock": the file whose lock a program holds while it
  // changes the game's scripts or its backup store.
  std::string lockFile() const;
  // "Data\CSSavePfad\Glutwacht.json": the settings the player chose for
  // each scenario, beside the pristine copies they belong to.
  std::string settingsRecord() const;
  // "Data\CSSavePfad\ältere Originale\": pristine copies that a newer
  // original of their script replaced, kept under the name and the date.
  std::string olderOriginals() const;

  // The two folders as their existence is tested: without the final separator.
  std::string scenariosFolderPath() const;
  std::string backupStoreFolderPath() const;

  // For a script of the list (a name such as "Amida.cs"):
  std::string script(std::string_view scriptName) const;
  std::string pristineCopy(std::string_view scriptName) const;
  std::string scenarioFile(std::string_view scriptName) const;  // "Amida.scn"
  std::string mapPicture(std::string_view scriptName) const;    // "Amida_Color.dds"

 private:
  std::string m_game;
  std::string m_data;
  std::string m_scenarios;
  std::string m_backupStore;
};

// A scenario's name: its script's name less the last three characters (".cs"),
// counted in characters, not bytes; empty for a shorter name.
std::string scenarioBaseName(std::string_view scriptName);
// The names of a scenario's companion files, without a folder.
std::string scenarioFileName(std::string_view scriptName);
std::string mapPictureFileName(std::string_view scriptName);

}  // namespace glutwacht
