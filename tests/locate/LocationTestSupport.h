// Helpers of the location tests: fixture files, and Wine prefixes laid out in a
// test's folder.
#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/ScopedVariable.h"

namespace glutwacht::testing {

inline std::string fileText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

inline std::string locationFixture(const std::string& name) {
  return fileText(std::filesystem::path(GLUTWACHT_LOCATION_FIXTURES) / name);
}

// A prefix as Wine lays it out, as far as the game's location is concerned: its
// registry file and drive C: as the link dosdevices/c: to drive_c.
inline std::filesystem::path makeWinePrefix(const std::filesystem::path& prefix,
                                            const std::string& systemReg) {
  std::filesystem::create_directories(prefix / "drive_c");
  std::filesystem::create_directories(prefix / "dosdevices");
  std::filesystem::create_directory_symlink("../drive_c", prefix / "dosdevices" / "c:");
  std::ofstream(prefix / "system.reg", std::ios::binary) << systemReg;
  return prefix;
}

}  // namespace glutwacht::testing
