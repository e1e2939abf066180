// glutwacht-cli killed at many points of an apply on a large script: the script is always the old
// or the new one byte for byte, the pristine copy is the original, and the next run clears up.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include "CliFixture.h"
#include "SpawnedProgram.h"

namespace glutwacht {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

class killed_save : public testing::CliTest {
 protected:
  // Runs the real program to its end; its exit status.
  int runProgram(const std::vector<std::string>& arguments) {
    testing::SpawnedProgram program(withGame(arguments), path("out.txt"), path("err.txt"));
    return program.wait();
  }

  std::vector<std::string> withGame(std::vector<std::string> arguments) const {
    arguments.insert(arguments.begin(), {"--game-folder", gameFolder});
    return arguments;
  }

  // Waits until the program has begun writing a temporary file, or has ended;
  // bounded by the time limit.
  void waitForTemporaryFile(std::chrono::steady_clock::duration limit) const {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (leftovers().empty() && std::chrono::steady_clock::now() < end) {
      std::this_thread::sleep_for(100us);
    }
  }

  std::vector<std::string> leftovers() const {
    std::vector<std::string> names;
    for (const char* folder : {"Caesar IV/Data/Scenarios", "Caesar IV/Data/CSSavePfad"}) {
      if (!fs::exists(root() / folder)) continue;
      for (const auto& entry : fs::directory_iterator(root() / folder)) {
        const std::string name = testing::utf8(entry.path().filename());
        if (name.starts_with(".glutwacht-")) names.push_back(name);
      }
    }
    return names;
  }
};

TEST_F(killed_save, a_run_killed_anywhere_loses_nothing_and_the_next_run_clears_up) {
  const std::string original = testing::largeEditableScript(1 << 20);
  addScenario("Amida", original);
  const std::vector<std::string> fireOff{"apply", "--fire", "off", "Amida"};
  const std::vector<std::string> fireOn{"apply", "--fire", "on", "Amida"};

  // Whole runs give the versions a run may leave and how long one takes.
  const auto start = std::chrono::steady_clock::now();
  ASSERT_EQ(runProgram(fireOff), 0) << read("err.txt");
  const auto runTime = std::chrono::steady_clock::now() - start;
  const std::string withoutFire = read(scenario("Amida.cs"));
  ASSERT_EQ(runProgram(fireOn), 0) << read("err.txt");
  const std::string withFire = read(scenario("Amida.cs"));
  ASSERT_NE(withFire, withoutFire);

  constexpr int kTrials = 30;
  int killedInRun = 0;
  int leftBehind = 0;
  std::string current = withFire;
  for (int trial = 0; trial < kTrials; ++trial) {
    // Every fifth trial starts on a fresh game, so that kills also meet the
    // store's creation.
    if (trial % 5 == 0) {
      fs::remove_all(root() / "Caesar IV/Data/CSSavePfad");
      write(scenario("Amida.cs"), original);
      current = original;
    }
    const bool off = trial % 2 == 0;
    const std::string& target = off ? withoutFire : withFire;
    // Even trials kill at points that sweep the run from its start to a little
    // past its end; odd ones once the program writes a temporary file (the
    // store's copy or the script), at points that sweep a fiftieth of the run.
    const int step = (trial * 7) % kTrials;
    const bool whileWriting = trial % 2 == 1;
    const auto delay =
        whileWriting ? runTime * step / (kTrials * 50) : runTime * step / (kTrials - 4);
    const std::string trace = "trial " + std::to_string(trial);
    {
      testing::SpawnedProgram program(withGame(off ? fireOff : fireOn), path("out.txt"),
                                      path("err.txt"));
      if (whileWriting) waitForTemporaryFile(runTime * 2);
      std::this_thread::sleep_for(delay);
      program.kill();
      if (program.wait() == -1) ++killedInRun;
    }
    const std::string now = read(scenario("Amida.cs"));
    EXPECT_TRUE(now == current || now == target) << trace << ": the script is neither version";
    if (exists(backup("Amida.cs"))) {
      EXPECT_EQ(read(backup("Amida.cs")), original) << trace;
    }
    if (!leftovers().empty()) ++leftBehind;

    // The next run finishes the work and removes what the killed one left.
    EXPECT_EQ(runProgram(off ? fireOff : fireOn), 0) << trace << ": " << read("err.txt");
    EXPECT_EQ(read(scenario("Amida.cs")), target) << trace;
    EXPECT_EQ(read(backup("Amida.cs")), original) << trace;
    EXPECT_EQ(leftovers(), std::vector<std::string>{}) << trace;
    current = target;
  }
  std::cout << "killed_save: " << kTrials << " trials, " << killedInRun << " killed while running, "
            << leftBehind << " left a temporary file\n";
}

}  // namespace
}  // namespace glutwacht
