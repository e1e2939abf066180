// glutwacht-cli --demo stopped by Ctrl+C, kill or a closed terminal while it waits on the player:
// its copy of the sample game goes, as when the window is stopped.
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <string>
#include <thread>

#include "CliFixture.h"
#include "SpawnedProgram.h"
#include "support/ScopedVariable.h"

namespace glutwacht {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

class stopped_demo : public testing::CliTest {};

// The program is held (SIGSTOP) once it has said where its copy is and before it removes it;
// the signal to stop then comes while it works on the copy.
TEST_F(stopped_demo, each_signal_to_stop_removes_the_copy) {
  struct Stop {
    int signal;
    const char* name;
  };
  constexpr std::array stops{Stop{SIGINT, "SIGINT"}, Stop{SIGTERM, "SIGTERM"},
                             Stop{SIGHUP, "SIGHUP"}};
  fs::create_directories(root() / "tmp");
  const testing::ScopedVariable temporary("TMPDIR", path("tmp"));
  for (const Stop& stop : stops) {
    SCOPED_TRACE(stop.name);
    bool stoppedMidway = false;
    for (int attempt = 0; attempt < 50 && !stoppedMidway; ++attempt) {
      testing::SpawnedProgram program({"--demo", "apply", "--fire=off", "--all"}, path("out.txt"),
                                      path("err.txt"));
      const auto end = std::chrono::steady_clock::now() + 30s;
      while (read("err.txt").find(" kopiert.") == std::string::npos &&
             std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(100us);
      }
      program.signal(SIGSTOP);
      stoppedMidway = read("err.txt").find(" kopiert.") != std::string::npos &&
                      read("err.txt").find(" entfernt.") == std::string::npos;
      if (stoppedMidway) program.signal(stop.signal);
      program.signal(SIGCONT);
      const int status = program.wait();
      if (!stoppedMidway) continue;
      EXPECT_EQ(status, -1) << "ended by the signal";
      EXPECT_NE(read("err.txt").find(" wurde entfernt."), std::string::npos) << read("err.txt");
    }
    EXPECT_TRUE(stoppedMidway) << "the program was never caught at work";
    EXPECT_TRUE(fs::is_empty(root() / "tmp")) << read("err.txt");
  }
}

}  // namespace
}  // namespace glutwacht
