// Pictures for GDI: the map preview, the logo and the placeholder, and the PNG of a screenshot.
#include "wingui/Picture.h"

#include <algorithm>
#include <cstdio>
#include <memory>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

namespace glutwacht::win {
namespace {

BITMAPINFO bitmapInfo(const Picture& picture) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = picture.width;
  info.bmiHeader.biHeight = -picture.height;  // top row first
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 24;
  info.bmiHeader.biCompression = BI_RGB;
  return info;
}

void appendToFile(void* context, void* data, int size) {
  auto* file = static_cast<std::FILE*>(context);
  std::fwrite(data, 1, static_cast<std::size_t>(size), file);
}

}  // namespace

Picture pictureFromPreview(const RgbImage& image) {
  Picture picture{image.width, image.height, {}};
  if (picture.empty()) return {};
  const auto stride = static_cast<std::size_t>(picture.stride());
  const auto rowBytes = static_cast<std::size_t>(image.width) * 3;
  picture.rows.assign(stride * static_cast<std::size_t>(image.height), 0);
  for (std::size_t y = 0; y < static_cast<std::size_t>(image.height); ++y) {
    std::copy_n(image.pixels.begin() + static_cast<std::ptrdiff_t>(y * rowBytes), rowBytes,
                picture.rows.begin() + static_cast<std::ptrdiff_t>(y * stride));
  }
  return picture;
}

Picture decodePicture(std::string_view bytes) {
  int width = 0;
  int height = 0;
  int channels = 0;
  const std::unique_ptr<stbi_uc, void (*)(void*)> pixels(
      stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()),
                            static_cast<int>(bytes.size()), &width, &height, &channels, 3),
      stbi_image_free);
  if (!pixels) return {};
  Picture picture{width, height, {}};
  const auto stride = static_cast<std::size_t>(picture.stride());
  const auto columns = static_cast<std::size_t>(width);
  const auto rows = static_cast<std::size_t>(height);
  picture.rows = std::vector<std::uint8_t>(stride * rows, 0);
  const stbi_uc* source = pixels.get();
  for (std::size_t y = 0; y < rows; ++y) {
    std::uint8_t* target = picture.rows.data() + y * stride;
    for (std::size_t x = 0; x < columns; ++x, source += 3, target += 3) {
      // The files hold red, green, blue; a bitmap wants blue, green, red.
      target[0] = source[2];
      target[1] = source[1];
      target[2] = source[0];
    }
  }
  return picture;
}

void drawPicture(HDC dc, const Picture& picture, const RECT& target) {
  if (picture.empty()) return;
  const BITMAPINFO info = bitmapInfo(picture);
  const int oldMode = SetStretchBltMode(dc, HALFTONE);
  POINT oldOrigin{};
  SetBrushOrgEx(dc, 0, 0, &oldOrigin);
  StretchDIBits(dc, target.left, target.top, target.right - target.left, target.bottom - target.top,
                0, 0, picture.width, picture.height, picture.rows.data(), &info, DIB_RGB_COLORS,
                SRCCOPY);
  SetBrushOrgEx(dc, oldOrigin.x, oldOrigin.y, nullptr);
  SetStretchBltMode(dc, oldMode);
}

bool writePng(const std::wstring& path, int width, int height, const std::uint8_t* bgrx) {
  std::vector<std::uint8_t> rgb(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) *
                                3);
  for (std::size_t i = 0; i < rgb.size() / 3; ++i) {
    rgb[i * 3] = bgrx[i * 4 + 2];
    rgb[i * 3 + 1] = bgrx[i * 4 + 1];
    rgb[i * 3 + 2] = bgrx[i * 4];
  }
  std::FILE* file = _wfopen(path.c_str(), L"wb");
  if (file == nullptr) return false;
  const int written =
      stbi_write_png_to_func(appendToFile, file, width, height, 3, rgb.data(), width * 3);
  const bool closed = std::fclose(file) == 0;
  return written != 0 && closed;
}

}  // namespace glutwacht::win
