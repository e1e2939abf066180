// The manual written into the documents folder once, never over a file of its name.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/Error.h"
#include "platform/FileSystem.h"
#include "service/Manual.h"
#include "support/Sandbox.h"

namespace glutwacht {
namespace {

class manual : public testing::Sandbox {
 protected:
  std::string documents() const { return path("Dokumente"); }
};

TEST_F(manual, is_written_once_and_never_over_a_file_of_its_name) {
  std::filesystem::create_directories(root() / "Dokumente");
  writeManualIfMissing(documents(), "%PDF-1.4 Handbuch");
  EXPECT_EQ(read("Dokumente/Glutwacht.pdf"), "%PDF-1.4 Handbuch");

  write("Dokumente/Glutwacht.pdf", "the player's own file");
  writeManualIfMissing(documents(), "%PDF-1.4 Handbuch");
  EXPECT_EQ(read("Dokumente/Glutwacht.pdf"), "the player's own file");
}

TEST_F(manual, nothing_is_written_without_a_manual_or_a_documents_folder) {
  std::filesystem::create_directories(root() / "Dokumente");
  writeManualIfMissing(documents(), "");
  EXPECT_FALSE(exists("Dokumente/Glutwacht.pdf"));
  writeManualIfMissing("", "%PDF-1.4 Handbuch");
  EXPECT_FALSE(std::filesystem::exists(std::string(1, platform::kPathSeparator) + "Glutwacht.pdf"));
}

TEST_F(manual, a_folder_that_takes_no_file_raises_the_create_error) {
  const std::string missing = path("Fehlt");
  try {
    writeManualIfMissing(missing, "%PDF-1.4 Handbuch");
    ADD_FAILURE() << "no error for a missing folder";
  } catch (const Error& error) {
    const std::string expected = "Datei \"" + missing + platform::kPathSeparator +
                                 "Glutwacht.pdf\" kann nicht erstellt werden. ";
    EXPECT_EQ(std::string(error.what()).rfind(expected, 0), 0u) << error.what();
    EXPECT_FALSE(error.systemReason().empty());
  }
}

}  // namespace
}  // namespace glutwacht
