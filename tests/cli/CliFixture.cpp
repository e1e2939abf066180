// The command-line tests' game folder and runner.
#include "CliFixture.h"

#include <cstdint>
#include <sstream>

#include "app/ProgramEnvironment.h"
#include "cli/RunCli.h"
#include "platform/FileSystem.h"

namespace glutwacht::testing {
namespace {

void putUint32(std::string& bytes, std::size_t offset, std::uint32_t value) {
  for (std::size_t i = 0; i < 4; ++i)
    bytes[offset + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

}  // namespace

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

std::vector<std::string> editedScriptLines(bool noFire, bool noGod, bool noPain, bool noWeather) {
  const std::string indent = "       ";
  const auto setting = [&](const char* setter, bool off) {
    return indent + "game." + setter + (off ? "(false);" : "(true);");
  };
  const std::vector<std::string> settings{
      setting("SetFireCollapse", noFire), setting("SetGodEvents", noGod),
      setting("SetPlagueEvents", noPain), setting("SetWeatherActive", noWeather)};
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
  insertAt(17, block("Tools = new Toolset();"));     // below the brace of OnScenarioLoad
  insertAt(14, block("Tools.Init(game);"));          // below the brace of OnBeginScenario
  insertAt(10, block("Tools.Init(game);"));          // below the brace of OnTick
  insertAt(5, {indent + "private Toolset Tools;"});  // above the Run declaration
  return lines;
}

std::string joinLines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

std::string ddsFile(int width, int height, std::uint16_t colour565,
                    std::string_view fourCharacterCode) {
  const std::size_t blockBytes =
      static_cast<std::size_t>(width) * static_cast<std::size_t>(height) / 2;
  std::string bytes(128 + blockBytes, '\0');
  bytes.replace(0, 4, "DDS ");
  putUint32(bytes, 4, 124);
  putUint32(bytes, 12, static_cast<std::uint32_t>(height));
  putUint32(bytes, 16, static_cast<std::uint32_t>(width));
  bytes.replace(84, 4, fourCharacterCode.substr(0, 4));
  for (std::size_t block = 128; block + 8 <= bytes.size(); block += 8) {
    bytes[block] = static_cast<char>(colour565 & 0xFF);  // colour 0; index word 0 picks it
    bytes[block + 1] = static_cast<char>(colour565 >> 8);
  }
  return bytes;
}

CliTest::CliTest() : gameFolder(path("Caesar IV")) {
  std::filesystem::create_directories(root() / "Caesar IV" / "Data" / "Scenarios");
  std::filesystem::create_directories(root() / "Dokumente");
}

CliResult CliTest::runOnGame(std::vector<std::string> arguments) {
  arguments.insert(arguments.begin(), {"--game-folder", gameFolder});
  return run(arguments);
}

CliResult CliTest::run(const std::vector<std::string>& arguments) {
  std::istringstream in(input);
  std::ostringstream out;
  std::ostringstream err;
  cli::CliContext context{in, out, err, inputIsTerminal, [this](const std::string& folder) {
                            ProgramEnvironment environment;
                            const std::string location = folder.empty() ? registryEntry : folder;
                            environment.readInstallLocation = [location] { return location; };
                            environment.documentsFolder = [this] { return path("Dokumente"); };
                            return environment;
                          }};
  CliResult result;
  result.status = cli::runCli(arguments, context);
  result.out = out.str();
  result.err = err.str();
  return result;
}

void CliTest::addScenario(std::string_view baseName, std::string_view script) {
  const std::string base(baseName);
  write(scenario(base + ".cs"), script);
  write(scenario(base + ".scn"), "C4SCN");
  write(scenario(base + "_Color.dds"), ddsFile(8, 4));
}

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
