// The console of the command-line program: its arguments, its text, whether a player sits at it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace glutwacht::platform {

// The arguments after the program's name, as UTF-8. Windows hands them over in
// the ANSI code page, which cannot hold every folder name, so there they are
// read again as UTF-16.
std::vector<std::string> commandLineArguments(int argc, char** argv);

// Makes the program's UTF-8 text on standard output and standard error show
// correctly: on a Windows console it is written as wide text, and redirected it
// stays UTF-8. The console's own settings (its code page) are left as they are.
void prepareConsole();

// True when standard input is a terminal, so that a question can be answered.
bool standardInputIsTerminal();

// True when standard error is a terminal, where a long run may show its progress.
bool standardErrorIsTerminal();

// The width in columns of the terminal that standard output is; 0 when it is none.
int standardOutputColumns();

// What a player does when the game's folder takes no new files: on Windows the
// game usually lies where only administrators may write.
std::string_view unwritableFolderAdvice();

}  // namespace glutwacht::platform
