// The command-line tests' game folder and runner.
#include "CliFixture.h"

#include <cstdint>
#include <sstream>
#include <streambuf>
#include <utility>

#include "cli/RunCli.h"
#include "platform/FileSystem.h"

namespace glutwacht::testing {
// Builds the scripts and the game folder that the command-line tests work on, and runs the program
// as a function call. The line-based builders supply a script, its expected edited form and an
// enlarged form, which joinLines turns into file bytes. The fixture's constructor makes an empty
// scenario folder, addScenario fills it, and run hands the fixture's members to runCli as its
// surroundings: typed input, terminal state, registry and lock patience. Tests therefore set those
// members before they call run or runOnGame, and get status and both outputs back as plain values.
std::vector<std::string> editableScriptLines() {
  return {
      "using System;",
      "namespace Scripts",
      "{",
      "  public class Mission : ScriptServer.IScript",
      "  {",
      "    public void Run(object gameInterface)",
      "    {",
      "    }",
      "    public void OnTick(IGameQueryInterface game)",
      "    {",
      "      int tick = 0;",
      "    }",
      "    public void OnBeginScenario(IGameQueryInterface game)",
      "    {",
      "    }",
      "    public void OnScenarioLoad(IGameQueryInterface game)",
      "    {",
      "    }",
      "  }",
      "}",
  };
}

// Takes the script from editableScriptLines and inserts one declaration and three blocks, 16 lines
// in all. The flags mean "switched off", so they come out inverted: (true, false, true, false)
// gives SetFireCollapse(false), SetGodEvents(true), SetPlagueEvents(false) and
// SetWeatherActive(true).
std::vector<std::string> editedScriptLines(bool noFire, bool noGod, bool noPain, bool noWeather) {
  const std::string indent = "       ";
  const auto setting = [&](const char* setter, bool off) {
    return indent + "game." + setter + (off ? "(false);" : "(true);");
  };
  const std::vector<std::string> settings{
      setting("SetFireCollapse", noFire), setting("SetGodEvents", noGod),
      setting("SetPlagueEvents", noPain), setting("SetWeatherActive", noWeather)};
  // A block is the tool line followed by the same four settings, five lines in this fixed order.
  const auto block = [&](const std::string& tool) {
    std::vector<std::string> lines{indent + tool};
    lines.insert(lines.end(), settings.begin(), settings.end());
    return lines;
  };
  std::vector<std::string> lines = editableScriptLines();
  // From the bottom up, so that each index still names the line it named in the script.
  const auto insertAt = [&](std::size_t index, const std::vector<std::string>& inserted) {
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(index), inserted.begin(),
                 inserted.end());
  };
  // The indexes count lines of the unedited script. Going upwards, the OnTick block still goes in
  // at 10; had the declaration at 5 been inserted first, it would need 11.
  insertAt(17, block("Tools = new Toolset();"));     // below the brace of OnScenarioLoad
  insertAt(14, block("Tools.Init(game);"));          // below the brace of OnBeginScenario
  insertAt(10, block("Tools.Init(game);"));          // below the brace of OnTick
  insertAt(5, {indent + "private Toolset Tools;"});  // above the Run declaration
  return lines;
}

// The last line gets its CR LF too, and an empty list gives an empty text.
std::string joinLines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

std::string largeEditableScript(std::size_t bytes) {
  std::vector<std::string> lines = editableScriptLines();
  std::vector<std::string> body;
  // Counted in bytes as written, so the two for CR LF are added per line below. A script that
  // already reaches the wanted size gets no extra lines; otherwise the result exceeds it by less
  // than one line.
  std::size_t size = joinLines(lines).size();
  for (std::size_t i = 0; size < bytes; ++i) {
    body.push_back("      // Zeile " + std::to_string(i) + ": Nachschub für die Legionen am Limes");
    size += body.back().size() + 2;
  }
  // Index 7 is Run's closing brace, so the filler lands in its body and the other methods move
  // down together.
  lines.insert(lines.begin() + 7, body.begin(), body.end());  // inside Run's braces
  return joinLines(lines);
}

// The backup store is deliberately not created, so tests can tell whether a command made it.
CliTest::CliTest() : gameFolder(path("Caesar IV")) {
  std::filesystem::create_directories(root() / "Caesar IV" / "Data" / "Scenarios");
}

// The option goes in front because it belongs to the program, not to the command: {"apply",
// "Amida"} becomes {"--game-folder", folder, "apply", "Amida"}.
CliResult CliTest::runOnGame(std::vector<std::string> arguments) {
  arguments.insert(arguments.begin(), {"--game-folder", gameFolder});
  return run(arguments);
}

namespace {

// An output that takes no byte, as a file on a full disk or a closed pipe.
class FailingBuffer : public std::streambuf {
 protected:
  // The buffer has no put area, so single characters arrive here and blocks in xsputn. Both report
  // failure, which puts the stream into its bad state.
  int_type overflow(int_type) override { return traits_type::eof(); }
  std::streamsize xsputn(const char*, std::streamsize) override { return 0; }
};

}  // namespace

// Each call gets fresh streams, while the members carry over between calls. The remembered-folder
// callback returns the flag and resets it, so a second question gets false. With outputFails set,
// the output goes to the failing stream and result.out stays empty.
CliResult CliTest::run(const std::vector<std::string>& arguments) {
  std::istringstream in(input);
  std::ostringstream out;
  std::ostringstream err;
  FailingBuffer failing;
  std::ostream failingOut(&failing);
  cli::CliContext context{in,
                          outputFails ? failingOut : out,
                          err,
                          inputIsTerminal,
                          [this](const std::string& gameFolderOption) {
                            locate::GameFolderSearch search;
                            // The folder from the option comes before the registry entry, and a
                            // blank one adds no candidate. Both carry the same label, which
                            // messages then show.
                            for (const std::string& folder : {gameFolderOption, registryEntry}) {
                              if (folder.empty()) continue;
                              search.candidates.push_back({"Registryeintrag", folder, ""});
                            }
                            // Has to follow the loop, as the choice is made from the finished
                            // candidate list.
                            search.chosen = locate::firstGameFolder(search.candidates);
                            search.absent = absentPlaces;
                            return search;
                          },
                          [this] { return std::exchange(rememberedFolder, false); },
                          lockPatience};
  context.outputColumns = outputColumns;
  context.errorIsTerminal = errorIsTerminal;
  CliResult result;
  result.status = cli::runCli(arguments, context);
  result.out = out.str();
  result.err = err.str();
  return result;
}

// Writes the complete set that apply asks for; a script lacking either companion is refused.
void CliTest::addScenario(std::string_view baseName, std::string_view script) {
  const std::string base(baseName);
  write(scenario(base + ".cs"), script);
  write(scenario(base + ".scn"), "C4SCN");
  write(scenario(base + "_Color.dds"), ddsFile(8, 4));
}

// An empty name gives the folder itself with a trailing separator, the form in which messages are
// compared.
std::string CliTest::scenario(std::string_view name) const {
  const char separator = platform::kPathSeparator;
  return std::string("Caesar IV") + separator + "Data" + separator + "Scenarios" + separator +
         std::string(name);
}

std::string CliTest::backup(std::string_view name) const {
  const char separator = platform::kPathSeparator;
  return std::string("Caesar IV") + separator + "Data" + separator + "CSSavePfad" + separator +
         std::string(name);
}

// The error_code overloads report failure through the return value instead of throwing. False can
// also mean that the copy broke off, with some files already in place. Files the sample does not
// contain are kept.
bool CliTest::copyDemoGame() {
  const std::filesystem::path shipped = fromUtf8(GLUTWACHT_DEMO_GAME);
  std::error_code error;
  if (!std::filesystem::is_directory(shipped / "Data" / "Scenarios", error)) return false;
  std::filesystem::copy(
      shipped, root() / "Caesar IV",
      std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing,
      error);
  return !error;
}

}  // namespace glutwacht::testing
