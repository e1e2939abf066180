// A fresh temporary folder for each test, removed afterwards.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>

namespace glutwacht::testing {

class Sandbox : public ::testing::Test {
 protected:
  Sandbox();
  ~Sandbox() override;

  // The folder as the program's texts spell it: UTF-8, ending in a separator.
  std::string folder() const;
  // folder() followed by a relative name.
  std::string path(std::string_view name) const;

  // Writes a file (creating parent folders) and returns its path.
  std::string write(std::string_view name, std::string_view bytes) const;
  std::string read(std::string_view name) const;
  bool exists(std::string_view name) const;

  std::filesystem::path root() const { return m_root; }

 private:
  std::filesystem::path m_root;
};

// UTF-8 text of a path, on every platform.
std::string utf8(const std::filesystem::path& path);
std::filesystem::path fromUtf8(std::string_view text);

}  // namespace glutwacht::testing
