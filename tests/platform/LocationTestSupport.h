// Helpers of the location tests: environment variables set for one test, and
// Wine prefixes laid out in a test's folder.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

namespace glutwacht::testing {

// Sets (or, given nullopt, removes) an environment variable until the end of the scope.
class ScopedVariable {
 public:
  ScopedVariable(const char* name, const std::optional<std::string>& value) : m_name(name) {
    if (const char* old = std::getenv(name)) m_old = old;
    if (value) {
      ::setenv(name, value->c_str(), 1);
    } else {
      ::unsetenv(name);
    }
  }
  ~ScopedVariable() {
    if (m_old) {
      ::setenv(m_name.c_str(), m_old->c_str(), 1);
    } else {
      ::unsetenv(m_name.c_str());
    }
  }
  ScopedVariable(const ScopedVariable&) = delete;
  ScopedVariable& operator=(const ScopedVariable&) = delete;

 private:
  std::string m_name;
  std::optional<std::string> m_old;
};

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
