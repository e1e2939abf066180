// Reading a map picture file: the header fields, which bytes are decoded, the faulty-picture flag
// and damaged files.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>

#include "Dxt1Fixtures.h"
#include "platform/Error.h"
#include "platform/Messages.h"
#include "support/Sandbox.h"
#include "support/SystemReasons.h"

namespace glutwacht::testing {
namespace {

using load_dxt1_image = Sandbox;

// A solid block: every index 0 picks colour 0.
std::string solid(std::uint16_t colour) {
  return block(colour, 0, 0);
}

void expectAllBlack(const RgbImage& image) {
  for (std::size_t i = 0; i < image.pixels.size(); ++i) ASSERT_EQ(image.pixels[i], 0) << i;
}

TEST_F(load_dxt1_image, lays_blocks_in_rows_from_the_top_left) {
  const std::array<std::uint16_t, 4> colours = {colour565(31, 0, 0), colour565(0, 63, 0),
                                                colour565(0, 0, 31), 0xFFFF};
  const std::array<Rgb, 4> shown = {Rgb{255, 0, 0}, Rgb{0, 255, 0}, Rgb{0, 0, 255}, kWhite};
  std::string blocks;
  for (const std::uint16_t colour : colours) blocks += solid(colour);

  bool faulty = true;
  const RgbImage image = LoadDxt1Image(write("Amida_Color.dds", ddsFile(8, 8, blocks)), faulty);

  EXPECT_FALSE(faulty);
  ASSERT_EQ(image.width, 8);
  ASSERT_EQ(image.height, 8);
  ASSERT_EQ(image.pixels.size(), 8u * 8 * 3);
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x)
      EXPECT_EQ(pixelAt(image, x, y), shown[static_cast<std::size_t>(y / 4 * 2 + x / 4)]);
  }
  // Blue, green, red in memory.
  EXPECT_EQ(image.pixels[0], 0);
  EXPECT_EQ(image.pixels[2], 255);
}

TEST_F(load_dxt1_image, leaves_partial_edge_blocks_black) {
  // 6 x 10 pixels: 30 bytes of data, of which only the first two blocks are
  // whole; the white bytes after them must not show.
  const std::string data = solid(0xFFFF) + solid(colour565(0, 63, 0)) + std::string(14, '\xff');
  bool faulty = true;
  const RgbImage image = LoadDxt1Image(write("map.dds", ddsFile(6, 10, data)), faulty);

  ASSERT_EQ(image.pixels.size(), 6u * 10 * 3);
  for (int y = 0; y < 10; ++y) {
    for (int x = 0; x < 6; ++x) {
      const Rgb expected = x >= 4 || y >= 8 ? kBlack : y < 4 ? kWhite : Rgb{0, 255, 0};
      EXPECT_EQ(pixelAt(image, x, y), expected) << x << "," << y;
    }
  }
  // All 30 bytes are read, though only 16 are decoded.
  EXPECT_THROW(
      {
        try {
          LoadDxt1Image(write("short.dds", ddsFile(6, 10, data.substr(0, 29))), faulty);
        } catch (const Error& error) {
          EXPECT_EQ(error.what(), messages::kStreamReadError);
          throw;
        }
      },
      Error);
}

struct SizeCase {
  std::uint32_t width;
  std::uint32_t height;
};

TEST_F(load_dxt1_image, gives_pictures_under_one_block_black_in_full_size) {
  constexpr std::array kCases = {
      SizeCase{.width = 3, .height = 8}, SizeCase{.width = 8, .height = 3},
      SizeCase{.width = 1, .height = 1}, SizeCase{.width = 0, .height = 0},
      SizeCase{.width = 0, .height = 9}};
  for (const SizeCase& c : kCases) {
    SCOPED_TRACE(::testing::Message() << c.width << " x " << c.height);
    const std::string data(c.width * c.height / 2, '\xff');
    bool faulty = true;
    const RgbImage image =
        LoadDxt1Image(write("map.dds", ddsFile(c.width, c.height, data)), faulty);
    EXPECT_EQ(image.width, static_cast<int>(c.width));
    EXPECT_EQ(image.height, static_cast<int>(c.height));
    EXPECT_EQ(image.pixels.size(), c.width * c.height * 3);
    expectAllBlack(image);
  }
}

TEST_F(load_dxt1_image, flags_other_codes_and_decodes_them_as_dxt1) {
  struct CodeCase {
    std::string_view fourCc;
    bool faulty;
  };
  constexpr std::array kCases = {CodeCase{"DXT1", false}, CodeCase{"DXT5", true},
                                 CodeCase{"dxt1", true}, CodeCase{"DX10", true},
                                 CodeCase{std::string_view("\0\0\0\0", 4), true}};
  for (const CodeCase& c : kCases) {
    SCOPED_TRACE(c.fourCc);
    for (const bool before : {false, true}) {
      bool faulty = before;
      const RgbImage image =
          LoadDxt1Image(write("map.dds", ddsFile(4, 4, solid(0xFFFF), c.fourCc)), faulty);
      EXPECT_EQ(faulty, c.faulty);
      EXPECT_EQ(pixelAt(image, 3, 3), kWhite);
    }
  }
}

TEST_F(load_dxt1_image, keeps_the_flag_when_the_file_does_not_open) {
  for (const bool before : {false, true}) {
    bool faulty = before;
    const std::string missing = path("Fehlt_Color.dds");
    try {
      LoadDxt1Image(missing, faulty);
      ADD_FAILURE() << "no error for a missing file";
    } catch (const Error& error) {
      EXPECT_EQ(error.problem(), messages::fileOpenError(missing, testing::fileNotFoundReason()));
    }
    EXPECT_EQ(faulty, before);
  }
}

// The message of the error LoadDxt1Image raises for `path`, or "" when none.
std::string errorText(const std::string& path) {
  bool faulty = true;
  try {
    LoadDxt1Image(path, faulty);
  } catch (const Error& error) {
    EXPECT_FALSE(faulty) << "the file was open, so the flag is cleared";
    return error.what();
  }
  return "";
}

TEST_F(load_dxt1_image, reports_a_read_error_for_files_shorter_than_they_claim) {
  // Cut from a sound 8 x 8 file: without height and width (under 20 bytes),
  // without the four-character code (under 88), before the blocks (under 128),
  // and one byte into the last block.
  const std::string whole = ddsFile(8, 8, solid(0xFFFF) + solid(0) + solid(0) + solid(0));
  constexpr std::array<std::size_t, 7> kLengths = {0, 15, 19, 20, 87, 127, 128 + 31};
  for (const std::size_t length : kLengths) {
    SCOPED_TRACE(length);
    EXPECT_EQ(errorText(write("map.dds", whole.substr(0, length))), messages::kStreamReadError);
  }
  // A picture of no pixels still needs its full header.
  EXPECT_EQ(errorText(write("empty.dds", ddsFile(0, 0, "").substr(0, 127))),
            messages::kStreamReadError);
  // A huge size on a short file is a read error, found before any memory for
  // it is taken.
  constexpr std::array kHugeSizes = {
      SizeCase{.width = 16384, .height = 16384},
      SizeCase{.width = 65536, .height = 65536},            // 2^32 pixels
      SizeCase{.width = 0xFFFFFFFF, .height = 0xFFFFFFFF},  // times 3 bytes beyond 2^64
  };
  for (const SizeCase& c : kHugeSizes) {
    SCOPED_TRACE(::testing::Message() << c.width << " x " << c.height);
    EXPECT_EQ(errorText(write("huge.dds", ddsFile(c.width, c.height, solid(0)))),
              messages::kStreamReadError);
  }
}

// Maps come in any size; one longer than a graphics card's texture limit still
// shows, and its script can still be edited.
TEST_F(load_dxt1_image, decodes_a_map_of_any_size_whose_blocks_are_there) {
  constexpr std::uint32_t kWidth = 16388;
  std::string blocks;
  for (std::uint32_t block = 0; block < kWidth / 4; ++block) {
    blocks += block + 1 == kWidth / 4 ? solid(0xFFFF) : solid(0);
  }
  bool faulty = true;
  const RgbImage image = LoadDxt1Image(write("lang.dds", ddsFile(kWidth, 4, blocks)), faulty);
  EXPECT_FALSE(faulty);
  ASSERT_EQ(image.width, static_cast<int>(kWidth));
  ASSERT_EQ(image.height, 4);
  EXPECT_EQ(image.pixels[0], 0);
  EXPECT_EQ(image.pixels[image.pixels.size() - 1], 255) << "the last block is white";
}

// An image holds its sides as int, as every toolkit that shows it does; a
// wider one cannot be shown however little memory it needs.
TEST_F(load_dxt1_image, refuses_a_picture_no_image_can_hold) {
  const std::string file = write("Riesig_Color.dds", ddsFile(0x80000000, 0, ""));
  const std::string text = errorText(file);
  EXPECT_NE(text.find(file), std::string::npos) << text;
  EXPECT_NE(text.find("2147483648 × 0"), std::string::npos) << text;
  EXPECT_NE(text.find("Arbeitsspeicher"), std::string::npos) << text;
}

TEST_F(load_dxt1_image, header_alone_tells_size_and_code_without_decoding) {
  const Dxt1Header header =
      readDxt1Header(write("map.dds", ddsFile(8, 4, solid(0) + solid(0), "DXT5")));
  EXPECT_EQ(header.width, 8u);
  EXPECT_EQ(header.height, 4u);
  EXPECT_FALSE(header.isDxt1);
  EXPECT_THROW(readDxt1Header(write("short.dds", ddsFile(8, 4, solid(0)))), Error);
}

}  // namespace
}  // namespace glutwacht::testing
