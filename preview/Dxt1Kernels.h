// The loops that turn DXT1 blocks into pixels: a portable one, SSSE3, AVX2 and AVX-512.
#pragma once

#include <cstddef>
#include <cstdint>

namespace glutwacht::dxt1 {

// Decodes blockRows x blocksPerRow blocks, 8 bytes each with no gap between
// rows, into pixel rows of rowBytes bytes (3 per pixel: blue, green, red). Writes
// only the 4 * blocksPerRow x 4 * blockRows pixels the blocks cover. The caller
// has checked that both buffers are that large.
using Kernel = void (*)(const std::uint8_t* blocks, std::size_t blocksPerRow, std::size_t blockRows,
                        std::uint8_t* bgr, std::size_t rowBytes);

void decodeScalar(const std::uint8_t* blocks, std::size_t blocksPerRow, std::size_t blockRows,
                  std::uint8_t* bgr, std::size_t rowBytes);

// The SIMD loops, each null when this build or this processor lacks its instructions.
Kernel ssse3Kernel();
Kernel avx2Kernel();
Kernel avx512Kernel();

// The fastest loop this processor runs, chosen once.
Kernel fastestKernel();

}  // namespace glutwacht::dxt1
