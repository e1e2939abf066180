// Files of a game built in code for tests: scripts and DDS map pictures.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace glutwacht::testing {

// An editable script in the game's style, with the four anchors in the usual
// order: 23 lines, each ending in CR LF.
std::string editableScript();

// RGB565 colours for the blocks of a test map.
inline constexpr std::uint16_t kGreen565 = 0x07E0;
inline constexpr std::uint16_t kRed565 = 0xF800;

// The bytes of a DDS file of width x height whose DXT1 blocks all show one colour.
std::string ddsFile(std::uint32_t width, std::uint32_t height, std::uint16_t colour565 = kGreen565,
                    std::string_view fourCharacterCode = "DXT1");

}  // namespace glutwacht::testing
