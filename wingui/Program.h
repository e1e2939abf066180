// The program's start on Windows: its options, and the window program's run over Win32.
#pragma once

namespace glutwacht::win {

// Runs Glutwacht from its command line and returns the exit status.
int runProgram();

}  // namespace glutwacht::win
