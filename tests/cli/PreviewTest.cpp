// The preview command: PNG and PPM files of the right size and colours, and the window's warnings.
#include <gtest/gtest.h>

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnull-dereference"
#endif
#include <stb/stb_image.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

#include <array>
#include <cstdint>
#include <memory>
#include <utility>

#include "CliFixture.h"
#include "cli/ConsoleText.h"
#include "cli/ImageWriter.h"
#include "service/Problem.h"

namespace glutwacht {
namespace {

class preview : public testing::CliTest {
 protected:
  preview() {
    addScenario("Amida", testing::joinLines(testing::editableScriptLines()));
    // 12 x 8 pixels of pure red (RGB565 0xF800).
    write(scenario("Amida_Color.dds"), testing::ddsFile(12, 8, 0xF800));
  }
};

TEST_F(preview, writes_a_png_of_the_map_size_with_red_first) {
  const testing::CliResult result = runOnGame({"preview", "Amida.cs", "-o", path("map.png")});
  ASSERT_EQ(result.status, 0) << result.err;

  const std::string png = read("map.png");
  int width = 0;
  int height = 0;
  int channels = 0;
  const std::unique_ptr<stbi_uc, void (*)(void*)> pixels(
      stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(png.data()),
                            static_cast<int>(png.size()), &width, &height, &channels, 3),
      stbi_image_free);
  ASSERT_NE(pixels, nullptr) << stbi_failure_reason();
  EXPECT_EQ(width, 12);
  EXPECT_EQ(height, 8);
  EXPECT_EQ(channels, 3);
  EXPECT_EQ(pixels.get()[0], 255);
  EXPECT_EQ(pixels.get()[1], 0);
  EXPECT_EQ(pixels.get()[2], 0);
  EXPECT_NE(result.out.find("12 x 8"), std::string::npos) << result.out;
}

// Any viewer must open the preview: an independent decoder reads back every
// pixel of pictures large enough to fill many compressed chunks, of any width.
TEST(png_preview, decodes_to_the_same_pixels_in_an_independent_reader) {
  for (const auto& [width, height] : {std::pair{1, 1}, {37, 23}, {1031, 517}}) {
    RgbImage image{.width = width, .height = height, .pixels = {}};
    image.pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3);
    std::uint32_t noise = 12345;
    for (std::size_t i = 0; i < image.pixels.size(); ++i) {
      // Flat runs, as in a map, broken by noise that deflate cannot shorten.
      noise = noise * 1103515245u + 12345u;
      image.pixels[i] = static_cast<std::uint8_t>((i / 300) % 7 == 0 ? noise >> 24 : i / 3000);
    }
    const std::string png = cli::encodeImage(image, cli::ImageFormat::Png);
    int readWidth = 0;
    int readHeight = 0;
    int channels = 0;
    const std::unique_ptr<stbi_uc, void (*)(void*)> pixels(
        stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(png.data()),
                              static_cast<int>(png.size()), &readWidth, &readHeight, &channels, 3),
        stbi_image_free);
    ASSERT_NE(pixels, nullptr) << stbi_failure_reason();
    ASSERT_EQ(readWidth, width);
    ASSERT_EQ(readHeight, height);
    for (std::size_t i = 0; i < image.pixels.size(); i += 3) {
      ASSERT_EQ(pixels.get()[i], image.pixels[i + 2]) << width << " red at " << i;
      ASSERT_EQ(pixels.get()[i + 1], image.pixels[i + 1]) << width << " green at " << i;
      ASSERT_EQ(pixels.get()[i + 2], image.pixels[i]) << width << " blue at " << i;
    }
  }
}

TEST_F(preview, writes_a_binary_ppm_with_its_header) {
  const testing::CliResult result = runOnGame({"preview", "Amida", "--output", path("map.PPM")});
  ASSERT_EQ(result.status, 0) << result.err;

  const std::string header = "P6\n12 8\n255\n";
  const std::string ppm = read("map.PPM");
  ASSERT_EQ(ppm.size(), header.size() + 12 * 8 * 3);
  EXPECT_EQ(ppm.substr(0, header.size()), header);
  EXPECT_EQ(ppm.substr(header.size(), 3), std::string("\xFF\0\0", 3));
}

TEST_F(preview, warns_about_a_map_that_is_not_dxt1_and_still_writes_it) {
  write(scenario("Amida_Color.dds"), testing::ddsFile(12, 8, 0xF800, "DXT5"));

  const testing::CliResult result = runOnGame({"preview", "Amida", "-o", path("map.ppm")});

  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(
      result.err,
      cli::consoleText(problems::mapPictureFaulty(path(scenario("Amida_Color.dds"))).text) + "\n");
  EXPECT_TRUE(exists("map.ppm"));
}

TEST_F(preview, reports_a_missing_or_unreadable_map_and_writes_nothing) {
  struct Case {
    const char* name;
    std::string expected;
  };
  addScenario("Zama", testing::joinLines(testing::editableScriptLines()));
  std::filesystem::remove(root() / testing::fromUtf8(scenario("Zama_Color.dds")));
  addScenario("Short", testing::joinLines(testing::editableScriptLines()));
  write(scenario("Short_Color.dds"), testing::ddsFile(12, 8).substr(0, 140));
  addScenario("Leer", testing::joinLines(testing::editableScriptLines()));
  write(scenario("Leer_Color.dds"), testing::ddsFile(4096, 0));
  const std::array cases{
      Case{.name = "Zama", .expected = problems::mapPictureMissing("Zama.cs").text},
      Case{.name = "Short", .expected = "Stream-Lesefehler"},
      // No viewer opens a picture without pixels.
      Case{.name = "Leer",
           .expected = "Die Kartengrafik von Leer hat keine Bildpunkte (4096 x 0); es wurde "
                       "kein Bild geschrieben."},
  };
  for (const Case& c : cases) {
    const testing::CliResult result = runOnGame({"preview", c.name, "-o", path("map.png")});
    EXPECT_EQ(result.status, 1) << c.name;
    EXPECT_EQ(result.err, c.expected + "\n") << c.name;
    EXPECT_FALSE(exists("map.png")) << c.name;
  }
}

// A name is a script of the list, never a path: no picture from elsewhere is read.
TEST_F(preview, reads_no_picture_outside_the_scenario_folder) {
  write("anderswo/fremd_Color.dds", testing::ddsFile(12, 8));
  write("anderswo/fremd.cs", testing::joinLines(testing::editableScriptLines()));
  for (const char* name : {"../../../anderswo/fremd", "../../../anderswo/fremd.cs"}) {
    const testing::CliResult result = runOnGame({"preview", name, "-o", path("map.png")});
    EXPECT_EQ(result.status, 1) << name;
    EXPECT_NE(result.err.find("steht nicht in der Liste"), std::string::npos) << result.err;
    EXPECT_FALSE(exists("map.png")) << name;
  }
}

}  // namespace
}  // namespace glutwacht
