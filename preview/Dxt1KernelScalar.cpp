// The portable DXT1 loop: runs where no SIMD loop does, and is what the SIMD loops must match.
#include "preview/Dxt1Kernels.h"
#include "preview/Dxt1Tables.h"

namespace glutwacht::dxt1 {

// Walks the blocks in storage order and writes each as a 4 x 4 square of pixels, looking up its
// three channel words once and then picking one byte of each per pixel. A zero count writes
// nothing.
void decodeScalar(const std::uint8_t* blocks, std::size_t blocksPerRow, std::size_t blockRows,
                  std::uint8_t* bgr, std::size_t rowBytes) {
  for (std::size_t blockRow = 0; blockRow < blockRows; ++blockRow) {
    std::uint8_t* top = bgr + blockRow * 4 * rowBytes;
    for (std::size_t column = 0; column < blocksPerRow; ++column, blocks += 8) {
      const BlockPalette palette = paletteOf(readLittleEndian32(blocks));
      // Carried across all four rows: sixteen shifts by two use up its 32 bits, top left pixel
      // first.
      std::uint32_t indices = readLittleEndian32(blocks + 4);
      for (std::size_t y = 0; y < 4; ++y) {
        std::uint8_t* pixel = top + y * rowBytes + column * 12;
        for (std::size_t x = 0; x < 4; ++x, pixel += 3, indices >>= 2) {
          // Index 2 gives shift 16, so byte 2 of each channel word; the cast drops the higher
          // entries.
          const unsigned shift = 8 * (indices & 3);
          pixel[0] = static_cast<std::uint8_t>(palette.blue >> shift);
          pixel[1] = static_cast<std::uint8_t>(palette.green >> shift);
          pixel[2] = static_cast<std::uint8_t>(palette.red >> shift);
        }
      }
    }
  }
}

}  // namespace glutwacht::dxt1
