// A plain DXT1 decoder written from the file format alone, against which the fast loops are
// checked.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace glutwacht::fuzz {

// The blue-green-red pixels of a width x height picture whose blocks are
// `blocks`; every pixel that no whole block covers keeps the byte `untouched`.
// Each channel is the exact quotient rounded in floating point, an exact half
// to the even value, as the game's decoder does it.
std::vector<std::uint8_t> referenceDxt1(std::span<const std::uint8_t> blocks, std::uint32_t width,
                                        std::uint32_t height, std::uint8_t untouched);

}  // namespace glutwacht::fuzz
