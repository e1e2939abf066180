// What the player asked for on the command line, read with German help and messages.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "cli/ImageWriter.h"

namespace glutwacht::cli {

enum ExitStatus : int {
  kSuccess = 0,
  kScriptFailed = 1,  // a script could not be handled
  kUsageError = 2,
  kGameNotFound = 3,  // the game or its scenario folder is not found
  kGameBusy = 4,      // another program works on the game; nothing was changed
};

struct GlobalOptions {
  std::string gameFolder;  // stands in for the registry when not empty
  bool demo = false;       // work on a fresh copy of the shipped sample game
  std::string language;    // "de" or "en"; chosen before the command line is read
};

// The scripts a command works on: the names given, or every listed script.
struct ScriptChoice {
  std::vector<std::string> names;
  bool all = false;
};

// A switch the player set; none keeps what the analysis read from the script.
// true switches that kind of event off, as the window's switch in its on state.
struct ToggleChoices {
  std::optional<bool> NoFire;
  std::optional<bool> NoGod;
  std::optional<bool> NoPain;
  std::optional<bool> NoWeather;
};

enum class Command {
  Status,
  Apply,
  Restore,
  Reapply,
  SettingsExport,
  SettingsImport,
  Preview,
  Locate
};

struct CommandLine {
  GlobalOptions global;
  Command command = Command::Status;
  bool json = false;         // status, apply, restore, locate
  bool verbose = false;      // status: every detail, as before the short lines
  bool forget = false;       // locate: forget the folder chosen in the window
  ScriptChoice scripts;      // status (names only), apply, restore, reapply
  ToggleChoices toggles;     // apply
  bool yes = false;          // restore: no question
  bool dryRun = false;       // reapply: say what would be done, change nothing
  std::string settingsFile;  // settings export (empty: standard output), settings import
  std::string previewName;   // preview
  std::string previewFile;   // preview
  ImageFormat previewFormat = ImageFormat::Png;
};

struct ParsedCommandLine {
  std::optional<CommandLine> commandLine;  // none: nothing to run
  int exitStatus = kSuccess;               // when there is nothing to run
  std::string help;                        // for standard output: the help or the version asked for
  std::string usageError;                  // for the error stream: what is wrong with the arguments
};

// The help's width when it does not go to a terminal.
inline constexpr int kDefaultHelpWidth = 80;

// Reads the arguments (without the program's name); the help is wrapped to
// `helpWidth` columns.
ParsedCommandLine parseCommandLine(const std::vector<std::string>& arguments,
                                   int helpWidth = kDefaultHelpWidth);

}  // namespace glutwacht::cli
