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

// Decodes the largest picture of a DDS file as DXT1 blocks. Clears
// `MapImageFaulty` once the file is open and sets it when the file's
// four-character code is not "DXT1" (the data are decoded all the same).
// Raises Error "Datei %s kann nicht geöffnet werden. %s", "Stream-Lesefehler"
// for a file shorter than its header says, or a clear text for a size no map has.
RgbImage LoadDxt1Image(const std::string& path, bool& MapImageFaulty);

// Decodes floor(height / 4) x floor(width / 4) blocks into `bgr` (width * height
// * 3 bytes, already sized); pixels of partial edge blocks are left as they are.
void decodeDxt1Blocks(std::span<const std::uint8_t> blocks, int width, int height,
                      std::span<std::uint8_t> bgr);

}  // namespace glutwacht
