// A game folder in a sandbox with scenarios added one by one: a script with its
// scenario file and map picture.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "support/GameFiles.h"
#include "support/Sandbox.h"

namespace glutwacht::testing {

class ScenarioSandbox : public Sandbox {
 protected:
  ScenarioSandbox() { std::filesystem::create_directories(root() / "Caesar IV/Data/Scenarios"); }

  void addScenario(std::string_view baseName, std::string_view script) {
    const std::string base(baseName);
    write(scenario(base + ".cs"), script);
    write(scenario(base + ".scn"), "C4SCN");
    write(scenario(base + "_Color.dds"), ddsFile(8, 8));
  }
  static std::string scenario(std::string_view name) {
    return "Caesar IV/Data/Scenarios/" + std::string(name);
  }
  static std::string pristine(std::string_view name) {
    return "Caesar IV/Data/CSSavePfad/" + std::string(name);
  }
};

}  // namespace glutwacht::testing
