// The program's start: options, visual style, application title, the window and its message loop.
#pragma once

#include <optional>
#include <string>
#include <vector>

class QApplication;

namespace glutwacht {

// Answers --help, --version and a wrong command line from the raw command
// line, before the application is made, so that they work without a display;
// none when the window is to be started.
std::optional<int> answerWithoutWindow(int argc, char** argv);

// The arguments less Qt's own options and their values (-platform NAME,
// -style=NAME, --reverse, ...), which QApplication takes for itself.
std::vector<std::string> withoutQtOptions(const std::vector<std::string>& arguments);

// Runs Glutwacht in `app` from its command line and returns the exit status:
// 2 when the command line cannot be read.
int runProgram(QApplication& app);

// The environment variable that names another visual style than "C4".
inline constexpr const char* kStyleVariable = "GLUTWACHT_STYLE";

}  // namespace glutwacht
