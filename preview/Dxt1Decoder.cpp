// Reads a scenario's map picture and decodes its DXT1 blocks for the preview.
#include "preview/Dxt1Decoder.h"

#include <array>
#include <cstring>
#include <limits>
#include <memory>
#include <new>
#include <optional>
#include <stdexcept>

#include "platform/Error.h"
#include "platform/FileSystem.h"
#include "platform/Memory.h"
#include "platform/Messages.h"
#include "preview/Dxt1Kernels.h"
#include "preview/Dxt1Tables.h"
#include "text/Catalog.h"

namespace glutwacht {
namespace {

constexpr std::uint64_t kHeightOffset = 12;
constexpr std::uint64_t kFourCcOffset = 84;
constexpr std::uint64_t kBlocksOffset = 128;
constexpr std::array<std::uint8_t, 4> kDxt1 = {'D', 'X', 'T', '1'};

std::string outOfMemoryText(const std::string& path, std::uint32_t width, std::uint32_t height) {
  return format(tr("Für das Kartenbild %1 mit %2 × %3 Bildpunkten ist nicht genug Arbeitsspeicher "
                   "frei"),
                {path, std::to_string(width), std::to_string(height)});
}

struct OpenedMap {
  Dxt1Header header;
  std::uint64_t blockBytes = 0;
};

// Reads the header from the open file and checks the file's length before
// anything is allocated, so that a damaged header on a short file costs no memory.
OpenedMap readHeader(const platform::InputFile& file) {
  std::array<std::uint8_t, 8> size{};
  file.readExactly(kHeightOffset, size);
  std::array<std::uint8_t, 4> fourCc{};
  file.readExactly(kFourCcOffset, fourCc);
  OpenedMap map;
  map.header.height = dxt1::readLittleEndian32(size.data());
  map.header.width = dxt1::readLittleEndian32(size.data() + 4);
  map.header.isDxt1 = fourCc == kDxt1;
  // Both sides are below 2^32, so the product fits in 64 bits.
  map.blockBytes = std::uint64_t{map.header.width} * map.header.height / 2;
  if (file.size() < kBlocksOffset || file.size() - kBlocksOffset < map.blockBytes) {
    throw Error(std::string(tr(messages::kStreamReadError)));
  }
  return map;
}

// The bytes of the decoded image, or none when no image of that size can be
// held: a side past what the image's size fields take, or more bytes than
// this process can address.
std::optional<std::size_t> pixelBytes(const Dxt1Header& header) {
  constexpr auto kMaxSide = static_cast<std::uint32_t>(std::numeric_limits<int>::max());
  if (header.width > kMaxSide || header.height > kMaxSide) return std::nullopt;
  const std::uint64_t pixels = std::uint64_t{header.width} * header.height;
  if (pixels > std::numeric_limits<std::size_t>::max() / 3) return std::nullopt;
  return static_cast<std::size_t>(pixels * 3);
}

// The pixels of partial blocks at the right and bottom edges, which no block
// covers, are black; the decoder writes all the others.
void blackenEdges(RgbImage& image) {
  const auto width = static_cast<std::size_t>(image.width);
  const auto height = static_cast<std::size_t>(image.height);
  const std::size_t coveredWidth = width / 4 * 4;
  const std::size_t coveredHeight = width < 4 ? 0 : height / 4 * 4;
  if (image.pixels.empty()) return;
  std::uint8_t* pixels = image.pixels.data();
  if (coveredWidth < width) {
    for (std::size_t y = 0; y < coveredHeight; ++y) {
      std::memset(pixels + (y * width + coveredWidth) * 3, 0, (width - coveredWidth) * 3);
    }
  }
  std::memset(pixels + coveredHeight * width * 3, 0, (height - coveredHeight) * width * 3);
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

Dxt1Header readDxt1Header(const std::string& path) {
  const platform::InputFile file(path);
  return readHeader(file).header;
}

RgbImage LoadDxt1Image(const std::string& path, bool& MapImageFaulty) {
  const platform::InputFile file(path);
  MapImageFaulty = false;
  const OpenedMap map = readHeader(file);
  MapImageFaulty = !map.header.isDxt1;

  const std::optional<std::size_t> imageBytes = pixelBytes(map.header);
  if (!imageBytes || map.blockBytes > std::numeric_limits<std::size_t>::max()) {
    throw Error(outOfMemoryText(path, map.header.width, map.header.height));
  }
  const auto blockBytes = static_cast<std::size_t>(map.blockBytes);
  RgbImage image;
  std::unique_ptr<std::uint8_t[]> blocks;
  try {
    image.pixels.reserve(*imageBytes);
    platform::preferLargePages(image.pixels.data(), *imageBytes);
    image.pixels.resize(*imageBytes);
    blocks = std::make_unique_for_overwrite<std::uint8_t[]>(blockBytes);
  } catch (const std::bad_alloc&) {
    throw Error(outOfMemoryText(path, map.header.width, map.header.height));
  } catch (const std::length_error&) {
    throw Error(outOfMemoryText(path, map.header.width, map.header.height));
  }
  image.width = static_cast<int>(map.header.width);
  image.height = static_cast<int>(map.header.height);
  file.readExactly(kBlocksOffset, {blocks.get(), blockBytes});
  decodeDxt1Blocks({blocks.get(), blockBytes}, image.width, image.height, image.pixels);
  blackenEdges(image);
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
