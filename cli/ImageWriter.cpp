// PNG through stb_image_write, PPM by hand: both from the decoder's blue-green-red rows.
#include "cli/ImageWriter.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/Error.h"
#include "platform/FileSystem.h"
#include "text/AsciiCase.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#define STBI_WRITE_NO_STDIO
// The library's own code, compiled here, trips the optimiser's null-pointer
// analysis on its growable buffers; the warning is about its code, not ours.
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnull-dereference"
#endif
#include <stb/stb_image_write.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace glutwacht::cli {
namespace {

std::vector<std::uint8_t> redFirst(const RgbImage& image) {
  std::vector<std::uint8_t> rgb(image.pixels);
  for (std::size_t i = 0; i + 2 < rgb.size(); i += 3) std::swap(rgb[i], rgb[i + 2]);
  return rgb;
}

void appendBytes(void* context, void* data, int size) {
  auto& bytes = *static_cast<std::string*>(context);
  bytes.append(static_cast<const char*>(data), static_cast<std::size_t>(size));
}

std::string encodePng(const RgbImage& image) {
  const std::vector<std::uint8_t> rgb = redFirst(image);
  std::string bytes;
  if (stbi_write_png_to_func(appendBytes, &bytes, image.width, image.height, 3, rgb.data(),
                             image.width * 3) == 0) {
    throw Error("Das Bild konnte nicht als PNG kodiert werden.");
  }
  return bytes;
}

std::string encodePpm(const RgbImage& image) {
  const std::vector<std::uint8_t> rgb = redFirst(image);
  std::string bytes =
      "P6\n" + std::to_string(image.width) + " " + std::to_string(image.height) + "\n255\n";
  bytes.append(rgb.begin(), rgb.end());
  return bytes;
}

}  // namespace

std::optional<ImageFormat> imageFormatFor(std::string_view fileName) {
  if (text::endsWithIgnoringAsciiCase(fileName, ".png")) return ImageFormat::Png;
  if (text::endsWithIgnoringAsciiCase(fileName, ".ppm")) return ImageFormat::Ppm;
  return std::nullopt;
}

std::string encodeImage(const RgbImage& image, ImageFormat format) {
  return format == ImageFormat::Png ? encodePng(image) : encodePpm(image);
}

void writeImage(const std::string& path, const RgbImage& image, ImageFormat format) {
  platform::writeFileAtomically(path, encodeImage(image, format));
}

}  // namespace glutwacht::cli
