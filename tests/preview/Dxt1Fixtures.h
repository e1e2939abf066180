// Small DXT1 blocks and DDS files built in code for the decoder's tests.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "preview/Dxt1Decoder.h"
#include "preview/Dxt1Kernels.h"

namespace glutwacht::testing {

struct Rgb {
  int red = 0;
  int green = 0;
  int blue = 0;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

inline constexpr Rgb kBlack{0, 0, 0};
inline constexpr Rgb kWhite{255, 255, 255};

// A 16-bit block colour from its 5-bit red, 6-bit green and 5-bit blue fields.
constexpr std::uint16_t colour565(unsigned red, unsigned green, unsigned blue) {
  return static_cast<std::uint16_t>(red << 11 | green << 5 | blue);
}

// Every pixel row reads entries 0, 1, 2, 3 from left to right.
inline constexpr std::uint32_t kEachEntryOnce = 0xE4E4E4E4;

inline void appendLittleEndian(std::string& bytes, std::uint32_t value, int count) {
  for (int i = 0; i < count; ++i) bytes += static_cast<char>((value >> (8 * i)) & 0xff);
}

inline std::string block(std::uint16_t colour0, std::uint16_t colour1, std::uint32_t indices) {
  std::string bytes;
  appendLittleEndian(bytes, colour0, 2);
  appendLittleEndian(bytes, colour1, 2);
  appendLittleEndian(bytes, indices, 4);
  return bytes;
}

// A DDS file with only the fields the decoder reads filled in: the rest of the
// header is zero, as the decoder must not look at it.
inline std::string ddsFile(std::uint32_t width, std::uint32_t height, std::string_view blocks,
                           std::string_view fourCc = "DXT1") {
  std::string bytes(128, '\0');
  std::string size;
  appendLittleEndian(size, height, 4);
  appendLittleEndian(size, width, 4);
  bytes.replace(12, 8, size);
  bytes.replace(84, 4, fourCc.substr(0, 4));
  bytes.append(blocks);
  return bytes;
}

inline Rgb pixelAt(const RgbImage& image, int x, int y) {
  const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) +
                          static_cast<std::size_t>(x)) *
                         3;
  return {image.pixels.at(at + 2), image.pixels.at(at + 1), image.pixels.at(at)};
}

struct NamedKernel {
  const char* name;
  dxt1::Kernel kernel;
};

// The decoding loops this processor can run, the portable one first.
inline std::vector<NamedKernel> availableKernels() {
  std::vector<NamedKernel> kernels{{"scalar", &dxt1::decodeScalar}};
  if (const dxt1::Kernel simd = dxt1::ssse3Kernel()) kernels.push_back({"ssse3", simd});
  if (const dxt1::Kernel simd = dxt1::avx2Kernel()) kernels.push_back({"avx2", simd});
  if (const dxt1::Kernel simd = dxt1::avx512Kernel()) kernels.push_back({"avx512", simd});
  return kernels;
}

}  // namespace glutwacht::testing
