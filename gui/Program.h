// The program's start: options, visual style, application title, the window and its message loop.
#pragma once

class QApplication;

namespace glutwacht {

// Runs Glutwacht in `app` from its command line and returns the exit status.
int runProgram(QApplication& app);

// The environment variable that names another visual style than "C4".
inline constexpr const char* kStyleVariable = "GLUTWACHT_STYLE";

}  // namespace glutwacht
