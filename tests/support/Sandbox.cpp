// The Sandbox fixture: a temporary folder per test.
#include "support/Sandbox.h"

#include <fstream>
#include <random>
#include <sstream>

#include "platform/FileSystem.h"

namespace glutwacht::testing {

std::string utf8(const std::filesystem::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

std::filesystem::path fromUtf8(std::string_view text) {
  return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

Sandbox::Sandbox() {
  std::random_device seed;
  std::ostringstream name;
  name << "glutwacht-test-" << std::hex << seed() << seed();
  m_root = std::filesystem::temp_directory_path() / name.str();
  std::filesystem::create_directories(m_root);
}

Sandbox::~Sandbox() {
  std::error_code ignored;
  // Tests may leave read-only files behind; make everything removable first.
  for (const auto& entry : std::filesystem::recursive_directory_iterator(m_root, ignored)) {
    std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
  }
  std::filesystem::remove_all(m_root, ignored);
}

std::string Sandbox::folder() const {
  return utf8(m_root) + platform::kPathSeparator;
}

std::string Sandbox::path(std::string_view name) const {
  return folder() + std::string(name);
}

std::string Sandbox::write(std::string_view name, std::string_view bytes) const {
  const std::filesystem::path file = m_root / fromUtf8(name);
  std::filesystem::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return path(name);
}

std::string Sandbox::read(std::string_view name) const {
  std::ifstream in(m_root / fromUtf8(name), std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

bool Sandbox::exists(std::string_view name) const {
  return std::filesystem::exists(m_root / fromUtf8(name));
}

}  // namespace glutwacht::testing
