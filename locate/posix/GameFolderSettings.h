// The file in which Linux keeps the game folder the player chose:
// $XDG_CONFIG_HOME/glutwacht/glutwacht.ini, or ~/.config/glutwacht/glutwacht.ini.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace glutwacht::locate {

// The largest settings file read: what the program writes is one folder's name.
inline constexpr std::uint64_t kGameFolderSettingsLimit = 64 * 1024;

// The file's path; empty when there is no home folder to put it in.
std::string gameFolderSettingsFile();

// The file's text for a folder:
//   [Spiel]
//   Ordner=/home/anna/Spiele/Caesar IV
// with backslash, CR and LF in the folder written as \\, \r and \n, so that every
// folder name fits on the line.
std::string gameFolderSettingsText(const std::string& folder);

// The folder a file's text keeps: the first "Ordner=" line of the section
// "[Spiel]"; empty when there is none.
std::string folderFromGameFolderSettings(std::string_view text);

}  // namespace glutwacht::locate
