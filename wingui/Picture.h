// A picture ready for GDI: rows of blue, green, red bytes, top row first, each row padded to four
// bytes.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "service/GameSession.h"
#include "wingui/Windows.h"

namespace glutwacht::win {

struct Picture {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rows;

  bool empty() const { return width <= 0 || height <= 0; }
  int stride() const { return (width * 3 + 3) & ~3; }
};

// The decoder's pixels (blue, green, red) laid out for a device-independent bitmap.
Picture pictureFromPreview(const RgbImage& image);
// A PNG or JPEG file's bytes; an empty picture when they do not decode.
Picture decodePicture(std::string_view bytes);

// Draws the picture stretched over `target`, with the filtering that keeps a
// shrunk map readable. Draws nothing for an empty picture.
void drawPicture(HDC dc, const Picture& picture, const RECT& target);

// Writes 32-bit top-down pixels (blue, green, red, unused) as a PNG file. False when it cannot.
bool writePng(const std::wstring& path, int width, int height, const std::uint8_t* bgrx);

}  // namespace glutwacht::win
