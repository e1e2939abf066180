// Feeds map pictures of any bytes to LoadDxt1Image and checks each picture it decodes against the
// reference decoder.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "FuzzCheck.h"
#include "ReferenceDxt1.h"
#include "platform/Error.h"
#include "preview/Dxt1Decoder.h"

namespace glutwacht::fuzz {
namespace {

constexpr std::size_t kBlocksOffset = 128;

std::uint32_t littleEndian32(const std::uint8_t* bytes) {
  return std::uint32_t{bytes[0]} | std::uint32_t{bytes[1]} << 8 | std::uint32_t{bytes[2]} << 16 |
         std::uint32_t{bytes[3]} << 24;
}

// A header small enough for any decoder of this program, with all its blocks
// in the file: such a picture is always shown.
bool plainlyDecodable(std::span<const std::uint8_t> file, std::uint32_t width,
                      std::uint32_t height) {
  return width >= 1 && width <= 4096 && height >= 1 && height <= 4096 &&
         file.size() >= kBlocksOffset + std::uint64_t{width} * height / 2;
}

void check(std::span<const std::uint8_t> file) {
  bool MapImageFaulty = false;
  RgbImage image;
  try {
    image = LoadDxt1Image(fileHolding({reinterpret_cast<const char*>(file.data()), file.size()}),
                          MapImageFaulty);
  } catch (const Error&) {
    // A refusal is right for a file too short for its header or its blocks, or
    // for a picture too large to show; anything else escapes and is a finding.
    require(file.size() < 88 ||
                !plainlyDecodable(file, littleEndian32(&file[16]), littleEndian32(&file[12])),
            "a map picture whose file holds all its blocks decodes");
    return;
  }
  require(file.size() >= 88, "a file too short for its header is refused");
  const std::uint32_t height = littleEndian32(&file[12]);
  const std::uint32_t width = littleEndian32(&file[16]);
  require(image.width >= 0 && static_cast<std::uint32_t>(image.width) == width &&
              image.height >= 0 && static_cast<std::uint32_t>(image.height) == height,
          "the image has the size its header gives");
  const bool dxt1 = file[84] == 'D' && file[85] == 'X' && file[86] == 'T' && file[87] == '1';
  require(MapImageFaulty == !dxt1, "MapImageFaulty is set exactly for another compression code");
  const std::uint64_t blockBytes = std::uint64_t{width} * height / 2;
  require(file.size() >= kBlocksOffset + blockBytes, "a file shorter than its blocks is refused");
  require(std::ranges::equal(image.pixels,
                             referenceDxt1(file.subspan(kBlocksOffset), width, height, 0)),
          "every pixel is the one the format gives, the uncovered edge black");
}

}  // namespace
}  // namespace glutwacht::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  glutwacht::fuzz::check({data, size});
  return 0;
}
