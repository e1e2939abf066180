// The command-line program when another program works on the game, and when memory runs out at
// any allocation of a run: a German message, an exit status that says so, and nothing lost.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include "CliFixture.h"
#include "cli/RunCli.h"
#include "platform/FileLock.h"
#include "platform/FileSystem.h"

#ifndef _WIN32
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace glutwacht {
namespace {

// Allocation faults: this test program replaces the global operator new, so
// that while armed the allocation numbered `failAt` (counting from 0 at
// arming) throws std::bad_alloc, as it would where memory ran out.
struct AllocationFaults {
  static constexpr std::size_t kRecorded = 1 << 16;
  static inline std::atomic<bool> armed{false};
  static inline std::atomic<long> count{0};
  static inline std::atomic<long> failAt{-1};
  // The size of each allocation of a counting run, in order.
  static inline std::array<std::size_t, kRecorded> sizes{};
};

void* allocate(std::size_t size) {
  if (AllocationFaults::armed.load()) {
    const long index = AllocationFaults::count++;
    if (index == AllocationFaults::failAt.load()) throw std::bad_alloc();
    if (static_cast<std::size_t>(index) < AllocationFaults::kRecorded) {
      AllocationFaults::sizes[static_cast<std::size_t>(index)] = size;
    }
  }
  if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
  throw std::bad_alloc();
}

}  // namespace
}  // namespace glutwacht

void* operator new(std::size_t size) {
  return glutwacht::allocate(size);
}
void* operator new[](std::size_t size) {
  return glutwacht::allocate(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return glutwacht::allocate(size);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return glutwacht::allocate(size);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}
void operator delete(void* memory) noexcept {
  std::free(memory);
}
void operator delete[](void* memory) noexcept {
  std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
  std::free(memory);
}
void operator delete[](void* memory, std::size_t) noexcept {
  std::free(memory);
}
void operator delete(void* memory, const std::nothrow_t&) noexcept {
  std::free(memory);
}
void operator delete[](void* memory, const std::nothrow_t&) noexcept {
  std::free(memory);
}

namespace glutwacht {
namespace {

using namespace std::chrono_literals;
using testing::editableScriptLines;
using testing::joinLines;

// An output stream into memory taken before the run, so that writing the
// program's messages allocates nothing while the faults are armed, as writing
// to a console or a pipe does not.
class FixedBuffer : public std::streambuf {
 public:
  FixedBuffer() : m_bytes(1 << 20, '\0') { setp(m_bytes.data(), m_bytes.data() + m_bytes.size()); }
  std::string text() const { return std::string(pbase(), pptr()); }

 private:
  std::string m_bytes;
};

class cli_safety : public testing::CliTest {
 protected:
  struct Run {
    int status = -1;
    std::string out;
    std::string err;
  };

  // Runs the program on the game with the allocation `failAt` failing (-1: none).
  Run runFailing(const std::vector<std::string>& arguments, long failAt) {
    std::vector<std::string> line{"--game-folder", gameFolder};
    line.insert(line.end(), arguments.begin(), arguments.end());
    std::istringstream in;
    FixedBuffer outBuffer;
    FixedBuffer errBuffer;
    std::ostream out(&outBuffer);
    std::ostream err(&errBuffer);
    cli::CliContext context{in,
                            out,
                            err,
                            false,
                            [](const std::string& folder) {
                              locate::GameFolderSearch search;
                              search.candidates.push_back({"Kommandozeile", folder, ""});
                              search.chosen = 0;
                              return search;
                            },
                            [] { return false; },
                            100ms};
    Run run;
    AllocationFaults::count = 0;
    AllocationFaults::failAt = failAt;
    AllocationFaults::armed = true;
    try {
      run.status = cli::runCli(line, context);
    } catch (...) {
      AllocationFaults::armed = false;
      ADD_FAILURE() << "an exception left the program at allocation " << failAt;
    }
    AllocationFaults::armed = false;
    run.out = outBuffer.text();
    run.err = errBuffer.text();
    return run;
  }

  // The allocations to fail in turn: a bounded sample of all of them, and the
  // largest, which hold whole scripts and pictures.
  std::vector<long> allocationsOf(const std::vector<std::string>& arguments) {
    const Run counted = runFailing(arguments, -1);
    EXPECT_EQ(counted.status, 0) << counted.err;
    const long total = AllocationFaults::count.load();
    const long recorded = std::min<long>(total, AllocationFaults::kRecorded);
    std::vector<long> chosen;
    for (long i = 0; i < total; i += std::max<long>(1, total / 150)) chosen.push_back(i);
    std::vector<long> bySize(static_cast<std::size_t>(recorded));
    for (long i = 0; i < recorded; ++i) bySize[static_cast<std::size_t>(i)] = i;
    std::partial_sort(bySize.begin(), bySize.begin() + std::min<long>(recorded, 30), bySize.end(),
                      [](long a, long b) {
                        return AllocationFaults::sizes[static_cast<std::size_t>(a)] >
                               AllocationFaults::sizes[static_cast<std::size_t>(b)];
                      });
    chosen.insert(chosen.end(), bySize.begin(), bySize.begin() + std::min<long>(recorded, 30));
    return chosen;
  }

  // runFailing in a child process, as the program runs: a step that may not
  // fail (a library's destructor) ends the child through the program's
  // termination handler, whose message is read back from the child's stderr.
  Run runFailingAlone(const std::vector<std::string>& arguments, long failAt) {
#ifdef _WIN32
    return runFailing(arguments, failAt);  // not called: Windows has no fork
#else
    const std::string errFile = path("child-stderr.txt");
    const pid_t child = ::fork();
    if (child == 0) {
      const int fd = ::open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      ::dup2(fd, STDERR_FILENO);
      cli::reportOutOfMemoryOnTermination();
      const Run run = runFailing(arguments, failAt);
      const std::string text = run.err + run.out;
      if (::write(STDERR_FILENO, text.data(), text.size()) < 0) std::_Exit(100);
      std::_Exit(run.status);
    }
    int raw = 0;
    ::waitpid(child, &raw, 0);
    Run run;
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    run.err = read("child-stderr.txt");
    return run;
#endif
  }

  static bool saysMemoryRanOut(const std::string& err) {
    return err.find("Arbeitsspeicher") != std::string::npos ||
           err.find("Memo-Kapazität") != std::string::npos;
  }

  std::vector<std::string> leftovers() const {
    std::vector<std::string> names;
    for (const char* folder : {"Data/Scenarios", "Data/CSSavePfad"}) {
      const std::filesystem::path path =
          std::filesystem::path(testing::fromUtf8(gameFolder)) / folder;
      if (!std::filesystem::exists(path)) continue;
      for (const auto& entry : std::filesystem::directory_iterator(path)) {
        const std::string name = testing::utf8(entry.path().filename());
        if (name.starts_with(".glutwacht-")) names.push_back(name);
      }
    }
    return names;
  }
};

TEST_F(cli_safety, apply_and_restore_say_that_another_program_works_on_the_game) {
  const std::string script = joinLines(editableScriptLines());
  addScenario("Amida", script);
  write(backup("Amida.cs"), script);
  const std::string lockFile = path("Caesar IV") + platform::kPathSeparator + "Data" +
                               platform::kPathSeparator + "Glutwacht.lock";
  const std::unique_ptr<platform::FileLock> other = platform::lockFile(lockFile, 0ms);
  ASSERT_NE(other, nullptr);
  const std::string busy =
      "Ein anderes Programm arbeitet gerade an diesem Spiel (es hält die Sperre " + lockFile +
      "). Es wurde nichts geändert. Bitte später noch einmal versuchen.\n";

  const testing::CliResult applied = runOnGame({"apply", "--fire", "off", "Amida"});
  EXPECT_EQ(applied.status, 4);
  EXPECT_EQ(applied.err, busy);
  const testing::CliResult all = runOnGame({"apply", "--god", "off", "--all"});
  EXPECT_EQ(all.status, 4);
  const testing::CliResult restored = runOnGame({"restore", "--yes", "Amida"});
  EXPECT_EQ(restored.status, 4);
  EXPECT_EQ(restored.err, "Amida.cs: " + busy);
  EXPECT_EQ(read(scenario("Amida.cs")), script);

  // Reading needs no turn.
  EXPECT_EQ(runOnGame({"status"}).status, 0);
}

// Whichever allocation of an apply fails: the program says memory ran out and
// ends with status 1, or it gets through; the script is the old or the edited
// one byte for byte, a pristine copy is the old one, and no temporary file stays.
TEST_F(cli_safety, an_apply_that_runs_out_of_memory_anywhere_loses_nothing) {
  const std::string script = joinLines(editableScriptLines());
  const std::vector<std::string> arguments{"apply", "--fire", "off", "--plague", "off", "--all"};
  addScenario("Amida", script);
  addScenario("Roma", script);
  ASSERT_EQ(runFailing(arguments, -1).status, 0);
  const std::string edited = read(scenario("Amida.cs"));
  const auto reset = [&] {
    std::filesystem::remove_all(testing::fromUtf8(path("Caesar IV/Data/CSSavePfad")));
    write(scenario("Amida.cs"), script);
    write(scenario("Roma.cs"), script);
  };
  reset();
  const std::vector<long> failing = allocationsOf(arguments);
  ASSERT_FALSE(failing.empty());
  for (const long at : failing) {
    reset();
    const Run run = runFailing(arguments, at);
    SCOPED_TRACE("allocation " + std::to_string(at) + ": " + run.err);
    EXPECT_TRUE(run.status == 0 || (run.status == 1 && saysMemoryRanOut(run.err)));
    for (const char* name : {"Amida.cs", "Roma.cs"}) {
      const std::string now = read(scenario(name));
      EXPECT_TRUE(now == script || now == edited) << name;
      if (run.status == 0) {
        EXPECT_EQ(now, edited) << name;
      }
      if (exists(backup(name))) {
        EXPECT_EQ(read(backup(name)), script) << name;
      }
    }
    EXPECT_EQ(leftovers(), std::vector<std::string>{});
  }
}

TEST_F(cli_safety, status_restore_and_preview_that_run_out_of_memory_say_so) {
  const std::string script = joinLines(editableScriptLines());
  addScenario("Amida", script);
  write(scenario("Amida_Color.dds"), testing::ddsFile(64, 32));
  write(backup("Amida.cs"), script);
  std::vector<std::vector<std::string>> commands{
      {"restore", "--yes", "Amida"},
      {"preview", "Amida", "-o", path("map.png")},
  };
#ifndef _WIN32
  // Only in a child process of its own (runFailingAlone), which Windows has not.
  commands.push_back({"status", "--json"});
#endif
  for (const std::vector<std::string>& command : commands) {
    for (const long at : allocationsOf(command)) {
      const Run run =
          command.front() == "status" ? runFailingAlone(command, at) : runFailing(command, at);
      SCOPED_TRACE(command.front() + ", allocation " + std::to_string(at) + ", status " +
                   std::to_string(run.status) + ": " + run.err + run.out);
      // status --json names the problem in the script's entry; the JSON
      // library's destructors allocate, so that some faults end the program
      // through its termination handler.
      EXPECT_TRUE(run.status == 0 || (run.status == 1 && saysMemoryRanOut(run.err + run.out)));
      EXPECT_EQ(read(scenario("Amida.cs")), script);
      EXPECT_EQ(leftovers(), std::vector<std::string>{});
    }
  }
}

}  // namespace
}  // namespace glutwacht
