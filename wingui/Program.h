// The program's start on Windows: options, fonts, the window and its message loop.
#pragma once

#include <string>
#include <vector>

namespace glutwacht::win {

struct ProgramOptions {
  bool demo = false;
  std::string gameFolder;
  std::wstring screenshot;  // empty: show the window
  std::string error;        // a German text when the command line cannot be read
};

// Reads --game-folder DIR, --demo and --screenshot FILE.png (each also as --name=value).
ProgramOptions parseOptions(const std::vector<std::wstring>& arguments);

// Runs Glutwacht from its command line and returns the exit status.
int runProgram();

}  // namespace glutwacht::win
