// Decoding a scenario's DXT1 map picture into an RGB image for the preview.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace glutwacht {

// Rows from the top; each pixel three bytes in the order blue, green, red.
struct RgbImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;  // width * height * 3 bytes
};

// The longest side a map picture may have. Direct3D takes no texture with a
// longer side (16384 is its limit since version 11; the cards of the game's day
// stopped well below), so a larger header is damaged. The limit also keeps the
// image (768 MiB at most) and every size worked out from it within 32 bits.
inline constexpr std::uint32_t kMaxMapSide = 16384;

// Decodes the largest picture of a DDS file as DXT1 blocks. Clears
// `MapImageFaulty` once the file is open and sets it when the file's
// four-character code is not "DXT1" (the data are decoded all the same).
// Raises Error "Datei %s kann nicht geöffnet werden. %s" (the flag then keeps
// its value); "Stream-Lesefehler" for a file too short for its header or for the
// width x height / 2 bytes of blocks it announces; a text naming the file for a
// side longer than kMaxMapSide, or when memory for the image runs out.
RgbImage LoadDxt1Image(const std::string& path, bool& MapImageFaulty);

// Decodes floor(height / 4) x floor(width / 4) blocks into `bgr` (width * height
// * 3 bytes, already sized); pixels of partial edge blocks are left as they are.
// Raises std::invalid_argument when a size is negative or a buffer is smaller
// than that, a fault of the caller's.
void decodeDxt1Blocks(std::span<const std::uint8_t> blocks, int width, int height,
                      std::span<std::uint8_t> bgr);

}  // namespace glutwacht
