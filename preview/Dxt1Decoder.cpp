// Reads a scenario's map picture and decodes its DXT1 blocks for the preview.
#include "preview/Dxt1Decoder.h"

#include <array>
#include <memory>
#include <new>
#include <stdexcept>

#include "platform/Error.h"
#include "platform/FileSystem.h"
#include "platform/Messages.h"
#include "preview/Dxt1Kernels.h"
#include "preview/Dxt1Tables.h"

namespace glutwacht {
namespace {

constexpr std::uint64_t kHeightOffset = 12;
constexpr std::uint64_t kFourCcOffset = 84;
constexpr std::uint64_t kBlocksOffset = 128;
constexpr std::array<std::uint8_t, 4> kDxt1 = {'D', 'X', 'T', '1'};

std::string tooLargeText(const std::string& path, std::uint32_t width, std::uint32_t height) {
  return "Das Kartenbild " + path + " ist mit " + std::to_string(width) + " × " +
         std::to_string(height) + " Bildpunkten zu groß; möglich sind höchstens " +
         std::to_string(kMaxMapSide) + " × " + std::to_string(kMaxMapSide);
}

std::string outOfMemoryText(const std::string& path) {
  return "Für das Kartenbild " + path + " ist nicht genug Arbeitsspeicher frei";
}

}  // namespace

namespace dxt1 {

Kernel fastestKernel() {
  static const Kernel chosen = [] {
    for (const Kernel simd : {avx512Kernel(), avx2Kernel(), ssse3Kernel()}) {
      if (simd != nullptr) return simd;
    }
    return &decodeScalar;
  }();
  return chosen;
}

}  // namespace dxt1

RgbImage LoadDxt1Image(const std::string& path, bool& MapImageFaulty) {
  const platform::InputFile file(path);
  MapImageFaulty = false;

  std::array<std::uint8_t, 8> size{};
  file.readExactly(kHeightOffset, size);
  const std::uint32_t height = dxt1::readLittleEndian32(size.data());
  const std::uint32_t width = dxt1::readLittleEndian32(size.data() + 4);

  std::array<std::uint8_t, 4> fourCc{};
  file.readExactly(kFourCcOffset, fourCc);
  if (fourCc != kDxt1) MapImageFaulty = true;

  if (width > kMaxMapSide || height > kMaxMapSide) {
    throw Error(tooLargeText(path, width, height));
  }
  // Both sides are at most 2^14, so these products fit even in 32 bits.
  const std::size_t blockBytes = std::size_t{width} * height / 2;
  const std::size_t pixelBytes = std::size_t{width} * height * 3;
  // Checked before anything is allocated, so that a damaged header on a short
  // file costs no memory.
  if (file.size() < kBlocksOffset + blockBytes) {
    throw Error(std::string(messages::kStreamReadError));
  }

  RgbImage image;
  std::unique_ptr<std::uint8_t[]> blocks;
  try {
    image.pixels.assign(pixelBytes, 0);
    blocks = std::make_unique_for_overwrite<std::uint8_t[]>(blockBytes);
  } catch (const std::bad_alloc&) {
    throw Error(outOfMemoryText(path));
  }
  image.width = static_cast<int>(width);
  image.height = static_cast<int>(height);
  file.readExactly(kBlocksOffset, {blocks.get(), blockBytes});
  decodeDxt1Blocks({blocks.get(), blockBytes}, image.width, image.height, image.pixels);
  return image;
}

void decodeDxt1Blocks(std::span<const std::uint8_t> blocks, int width, int height,
                      std::span<std::uint8_t> bgr) {
  if (width < 0 || height < 0) throw std::invalid_argument("decodeDxt1Blocks: negative size");
  const auto columns = static_cast<std::uint64_t>(width);
  const auto rows = static_cast<std::uint64_t>(height);
  if (bgr.size() < columns * rows * 3 || blocks.size() < (columns / 4) * (rows / 4) * 8) {
    throw std::invalid_argument("decodeDxt1Blocks: buffer smaller than the picture");
  }
  if (columns < 4 || rows < 4) return;
  // The sizes checked above fit in memory, so they fit in std::size_t.
  dxt1::fastestKernel()(blocks.data(), static_cast<std::size_t>(columns / 4),
                        static_cast<std::size_t>(rows / 4), bgr.data(),
                        static_cast<std::size_t>(columns * 3));
}

}  // namespace glutwacht
