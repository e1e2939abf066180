// The program's arguments as UTF-8 texts and a console that shows UTF-8, on every system.
#pragma once

#include <string>
#include <vector>

namespace glutwacht::cli {

// The arguments after the program's name. Windows hands them over in the ANSI
// code page, which cannot hold every folder name, so they are read again as UTF-16.
std::vector<std::string> commandLineArguments(int argc, char** argv);

// Makes the Windows console show the program's UTF-8 texts; nothing elsewhere.
void prepareConsole();

}  // namespace glutwacht::cli
