// The built command-line program started as a process of its own, to be waited for or killed
// (POSIX).
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace glutwacht::testing {

// glutwacht-cli started with `arguments`, its input read from `inFile` (empty
// unless named) and its output and errors in the files named.
class SpawnedProgram {
 public:
  SpawnedProgram(const std::vector<std::string>& arguments, const std::string& outFile,
                 const std::string& errFile, const std::string& inFile = "/dev/null");
  ~SpawnedProgram();  // kills and reaps a program still running
  SpawnedProgram(const SpawnedProgram&) = delete;
  SpawnedProgram& operator=(const SpawnedProgram&) = delete;

  // The exit status, or -1 when a signal ended it.
  int wait();
  // Ends it at once, as the system does when the power goes or the player kills it.
  void kill();
  // Sends `signal`, as the terminal or the system does.
  void signal(int signal);

 private:
  pid_t m_pid = -1;
};

}  // namespace glutwacht::testing
