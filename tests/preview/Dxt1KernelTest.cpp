// The decoding loops: every one writes the same bytes, and only inside the whole blocks of the
// picture.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <random>
#include <stdexcept>
#include <vector>

#include "Dxt1Fixtures.h"

namespace glutwacht::testing {
namespace {

constexpr std::uint8_t kUntouched = 0xA5;
constexpr std::size_t kGuard = 64;

struct Picture {
  int width;
  int height;
};

// Decodes random blocks with `kernel` into a buffer filled with kUntouched,
// with kGuard bytes on either side of the picture.
std::vector<std::uint8_t> decodeRandom(dxt1::Kernel kernel, Picture picture, unsigned seed) {
  const auto width = static_cast<std::size_t>(picture.width);
  const auto height = static_cast<std::size_t>(picture.height);
  std::vector<std::uint8_t> blocks((width / 4) * (height / 4) * 8);
  std::mt19937 random(seed);
  for (std::uint8_t& byte : blocks) byte = static_cast<std::uint8_t>(random());
  std::vector<std::uint8_t> bgr(kGuard + width * height * 3 + kGuard, kUntouched);
  kernel(blocks.data(), width / 4, height / 4, bgr.data() + kGuard, width * 3);
  return bgr;
}

constexpr std::array kPictures = {
    Picture{.width = 4, .height = 4},   Picture{.width = 8, .height = 4},
    Picture{.width = 4, .height = 12},  Picture{.width = 6, .height = 10},
    Picture{.width = 7, .height = 7},   Picture{.width = 130, .height = 66},
    Picture{.width = 257, .height = 9}, Picture{.width = 2050, .height = 6},
    Picture{.width = 3, .height = 40},  Picture{.width = 40, .height = 3},
};

TEST(dxt1_kernel, every_loop_writes_the_portable_loops_bytes_and_no_others) {
  const auto kernels = availableKernels();
  if (kernels.size() < 2) GTEST_SKIP() << "this processor runs only the portable loop";
  for (const Picture& picture : kPictures) {
    SCOPED_TRACE(::testing::Message() << picture.width << " x " << picture.height);
    const auto expected = decodeRandom(&dxt1::decodeScalar, picture, 7);
    // Random colour pairs are about half four-colour and half three-colour blocks.
    for (std::size_t k = 1; k < kernels.size(); ++k) {
      SCOPED_TRACE(kernels[k].name);
      EXPECT_EQ(decodeRandom(kernels[k].kernel, picture, 7), expected);
    }
  }
}

TEST(dxt1_kernel, portable_loop_leaves_edges_and_surroundings_untouched) {
  for (const Picture& picture : kPictures) {
    SCOPED_TRACE(::testing::Message() << picture.width << " x " << picture.height);
    const auto bgr = decodeRandom(&dxt1::decodeScalar, picture, 11);
    const int coveredWidth = picture.width / 4 * 4;
    const int coveredHeight = picture.height / 4 * 4;
    std::size_t at = 0;
    for (; at < kGuard; ++at) ASSERT_EQ(bgr[at], kUntouched) << "before the picture";
    for (int y = 0; y < picture.height; ++y) {
      for (int x = 0; x < picture.width; ++x, at += 3) {
        if (x < coveredWidth && y < coveredHeight) continue;
        ASSERT_EQ(bgr[at], kUntouched) << x << "," << y;
        ASSERT_EQ(bgr[at + 1], kUntouched) << x << "," << y;
        ASSERT_EQ(bgr[at + 2], kUntouched) << x << "," << y;
      }
    }
    for (; at < bgr.size(); ++at) ASSERT_EQ(bgr[at], kUntouched) << "after the picture";
  }
}

TEST(decode_dxt1_blocks, refuses_buffers_smaller_than_the_picture) {
  struct Call {
    const char* fault;
    int width;
    int height;
    std::size_t blockBytes;
    std::size_t pixelBytes;
    bool fits;
  };
  // 6 x 10 pixels take two whole blocks (16 bytes) and 180 bytes of pixels.
  constexpr std::array kCalls = {
      Call{.fault = "none",
           .width = 6,
           .height = 10,
           .blockBytes = 16,
           .pixelBytes = 180,
           .fits = true},
      Call{.fault = "a block short",
           .width = 6,
           .height = 10,
           .blockBytes = 15,
           .pixelBytes = 180,
           .fits = false},
      Call{.fault = "a pixel byte short",
           .width = 6,
           .height = 10,
           .blockBytes = 16,
           .pixelBytes = 179,
           .fits = false},
      Call{.fault = "negative width",
           .width = -4,
           .height = 4,
           .blockBytes = 8,
           .pixelBytes = 48,
           .fits = false},
      Call{.fault = "negative height",
           .width = 4,
           .height = -4,
           .blockBytes = 8,
           .pixelBytes = 48,
           .fits = false},
      Call{.fault = "sides beyond memory",
           .width = 0x7FFFFFFF,
           .height = 0x7FFFFFFF,
           .blockBytes = 8,
           .pixelBytes = 48,
           .fits = false},
  };
  for (const Call& call : kCalls) {
    SCOPED_TRACE(call.fault);
    const std::vector<std::uint8_t> blocks(call.blockBytes, 0xff);
    std::vector<std::uint8_t> bgr(call.pixelBytes);
    if (call.fits) {
      EXPECT_NO_THROW(decodeDxt1Blocks(blocks, call.width, call.height, bgr));
    } else {
      EXPECT_THROW(decodeDxt1Blocks(blocks, call.width, call.height, bgr), std::invalid_argument);
    }
  }
}

}  // namespace
}  // namespace glutwacht::testing
