// Decoding a scenario's DXT1 map picture into an RGB image for the preview.
#pragma once

#include <cstdint>
#include <memory>
#include <new>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace glutwacht {

// Hands out memory for pixels without clearing it first: the decoder writes
// every pixel itself, so a cleared picture would be written twice.
template <typename T>
struct UnclearedAllocator : std::allocator<T> {
  UnclearedAllocator() = default;
  template <typename U>
  explicit UnclearedAllocator(const UnclearedAllocator<U>&) noexcept {}
  template <typename U>
  struct rebind {
    using other = UnclearedAllocator<U>;
  };
  template <typename U, typename... Args>
  void construct(U* at, Args&&... args) {
    if constexpr (sizeof...(Args) == 0) {
      ::new (static_cast<void*>(at)) U;
    } else {
      ::new (static_cast<void*>(at)) U(std::forward<Args>(args)...);
    }
  }
};

using PixelBytes = std::vector<std::uint8_t, UnclearedAllocator<std::uint8_t>>;

// Rows from the top; each pixel three bytes in the order blue, green, red.
struct RgbImage {
  int width = 0;
  int height = 0;
  PixelBytes pixels;  // width * height * 3 bytes
};

// What a map picture's header says, once the file is known to hold the blocks
// it announces.
struct Dxt1Header {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  bool isDxt1 = false;  // the four-character code is "DXT1"
};

// Reads the header of a DDS file without decoding it: enough to tell whether
// the map can be shown. Raises Error "Datei %s kann nicht geöffnet werden. %s",
// or "Stream-Lesefehler" for a file too short for its header or for the
// width x height / 2 bytes of blocks it announces.
Dxt1Header readDxt1Header(const std::string& path);

// Decodes the largest picture of a DDS file as DXT1 blocks, of any size the
// file holds the blocks for and memory can take. Clears `MapImageFaulty` once
// the file is open and sets it when the file's four-character code is not
// "DXT1" (the data are decoded all the same). Raises the errors of
// readDxt1Header (the flag keeps its value when the file cannot be opened), and
// a text naming the file when the picture does not fit in memory.
RgbImage LoadDxt1Image(const std::string& path, bool& MapImageFaulty);

// Decodes floor(height / 4) x floor(width / 4) blocks into `bgr` (width * height
// * 3 bytes, already sized); pixels of partial edge blocks are left as they are.
// Raises std::invalid_argument when a size is negative or a buffer is smaller
// than that, a fault of the caller's.
void decodeDxt1Blocks(std::span<const std::uint8_t> blocks, int width, int height,
                      std::span<std::uint8_t> bgr);

}  // namespace glutwacht
