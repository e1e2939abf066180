// Runs every DXT1 loop this processor has on blocks of any bytes and compares each with the
// reference decoder.
#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <vector>

#include "FuzzCheck.h"
#include "ReferenceDxt1.h"
#include "preview/Dxt1Decoder.h"
#include "preview/Dxt1Kernels.h"

namespace glutwacht::fuzz {
namespace {

// Pixels the blocks do not cover must keep what the image held before.
constexpr std::uint8_t kUntouched = 0xA5;

void checkLoop(dxt1::Kernel kernel, std::span<const std::uint8_t> blocks, std::uint32_t width,
               std::uint32_t height, const std::vector<std::uint8_t>& expected) {
  if (kernel == nullptr) return;
  // Buffers of exactly the size the loop may touch, so that AddressSanitizer
  // sees a read or write past either of them.
  const std::vector<std::uint8_t> exactBlocks(blocks.begin(),
                                              blocks.begin() + (width / 4) * (height / 4) * 8);
  std::vector<std::uint8_t> bgr(std::size_t{width} * height * 3, kUntouched);
  if (width >= 4 && height >= 4)
    kernel(exactBlocks.data(), width / 4, height / 4, bgr.data(), 3 * width);
  require(bgr == expected, "each DXT1 loop gives the pixels the format gives");
}

// The first two bytes give the picture's size (up to 255 x 63 pixels, edges
// that are no multiple of four included); the rest are blocks.
void check(std::span<const std::uint8_t> input) {
  if (input.size() < 2) return;
  const std::uint32_t width = input[0];
  const std::uint32_t height = input[1] & 63u;
  const std::span<const std::uint8_t> blocks = input.subspan(2);
  std::vector<std::uint8_t> bgr(std::size_t{width} * height * 3, kUntouched);
  if (blocks.size() < (width / 4) * (height / 4) * 8) {
    bool refused = false;
    try {
      decodeDxt1Blocks(blocks, static_cast<int>(width), static_cast<int>(height), bgr);
    } catch (const std::invalid_argument&) {
      refused = true;
    }
    require(refused, "too few blocks for the picture are refused");
    return;
  }
  const std::vector<std::uint8_t> expected = referenceDxt1(blocks, width, height, kUntouched);
  decodeDxt1Blocks(blocks, static_cast<int>(width), static_cast<int>(height), bgr);
  require(bgr == expected, "decodeDxt1Blocks gives the pixels the format gives");
  checkLoop(&dxt1::decodeScalar, blocks, width, height, expected);
  checkLoop(dxt1::ssse3Kernel(), blocks, width, height, expected);
  checkLoop(dxt1::avx2Kernel(), blocks, width, height, expected);
  checkLoop(dxt1::avx512Kernel(), blocks, width, height, expected);
}

}  // namespace
}  // namespace glutwacht::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  glutwacht::fuzz::check({data, size});
  return 0;
}
