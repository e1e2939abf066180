// Map pictures built in code.
#include "support/GameFiles.h"

namespace glutwacht::testing {
namespace {

void putUint32(std::string& bytes, std::size_t offset, std::uint32_t value) {
  for (std::size_t i = 0; i < 4; ++i) {
    bytes[offset + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
  }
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

std::string ddsFile(std::uint32_t width, std::uint32_t height, std::uint16_t colour565,
                    std::string_view fourCharacterCode) {
  const std::size_t blockBytes = std::size_t{width} * height / 2;
  std::string bytes(128 + blockBytes, '\0');
  bytes.replace(0, 4, "DDS ");
  putUint32(bytes, 4, 124);
  putUint32(bytes, 12, height);
  putUint32(bytes, 16, width);
  bytes.replace(84, 4, fourCharacterCode.substr(0, 4));
  for (std::size_t block = 128; block + 8 <= bytes.size(); block += 8) {
    bytes[block] = static_cast<char>(colour565 & 0xFF);  // colour 0; index word 0 picks it
    bytes[block + 1] = static_cast<char>(colour565 >> 8);
  }
  return bytes;
}

}  // namespace glutwacht::testing
