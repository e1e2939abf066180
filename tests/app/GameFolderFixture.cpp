// The game-folder fixture for the window model's tests.
#include "GameFolderFixture.h"

#include <cstdint>

namespace glutwacht::testing {
namespace {

void putUint32(std::string& bytes, std::size_t offset, std::uint32_t value) {
  for (int i = 0; i < 4; ++i)
    bytes[offset + static_cast<std::size_t>(i)] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

}  // namespace

std::string editableScript() {
  return "using System;\r\n"
         "namespace Scripts\r\n"
         "{\r\n"
         "  [Serializable]\r\n"
         "  public class Mission : ScriptServer.IScript\r\n"
         "  {\r\n"
         "    public void Run(object gameInterface)\r\n"
         "    {\r\n"
         "    }\r\n"
         "    public void OnTick(IGameQueryInterface game)\r\n"
         "    {\r\n"
         "      int tick = 0;\r\n"
         "    }\r\n"
         "    public void OnBeginScenario(IGameQueryInterface game)\r\n"
         "    {\r\n"
         "      int begin = 0;\r\n"
         "    }\r\n"
         "    public void OnScenarioLoad(IGameQueryInterface game)\r\n"
         "    {\r\n"
         "      int load = 0;\r\n"
         "    }\r\n"
         "  }\r\n"
         "}\r\n";
}

std::string ddsFile(int width, int height, std::string_view fourCharacterCode) {
  const std::size_t blockBytes =
      static_cast<std::size_t>(width) * static_cast<std::size_t>(height) / 2;
  std::string bytes(128 + blockBytes, '\0');
  bytes.replace(0, 4, "DDS ");
  putUint32(bytes, 4, 124);
  putUint32(bytes, 12, static_cast<std::uint32_t>(height));
  putUint32(bytes, 16, static_cast<std::uint32_t>(width));
  bytes.replace(84, 4, fourCharacterCode.substr(0, 4));
  for (std::size_t block = 128; block + 8 <= bytes.size(); block += 8) {
    bytes[block] = '\xE0';  // colour 0: pure green (0x07E0), index word 0
    bytes[block + 1] = '\x07';
  }
  return bytes;
}

GameFolderTest::GameFolderTest() {
  installLocation = path("Caesar IV");
  documents = path("Dokumente");
  std::filesystem::create_directories(root() / "Dokumente");
  std::filesystem::create_directories(root() / "Caesar IV" / "Data" / "Scenarios");
}

std::string GameFolderTest::scenarioFile(std::string_view name) const {
  return "Caesar IV/Data/Scenarios/" + std::string(name);
}

void GameFolderTest::addScenario(std::string_view baseName, std::string_view script) {
  const std::string base(baseName);
  write(scenarioFile(base + ".cs"), script);
  write(scenarioFile(base + ".scn"), "C4SCN");
  write(scenarioFile(base + "_Color.dds"), ddsFile(8, 8));
}

StartupResult GameFolderTest::startModel() {
  ProgramEnvironment environment;
  environment.readInstallLocation = [this] { return installLocation; };
  environment.documentsFolder = [this] { return documents; };
  environment.manualPdf = manual;
  m_model = std::make_unique<MainModel>(dialogs, environment);
  return m_model->FormCreate();
}

}  // namespace glutwacht::testing
