// Writing a decoded map picture as a PNG or a binary PPM file.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "service/GameSession.h"

namespace glutwacht::cli {

enum class ImageFormat { Png, Ppm };

// The format a file name asks for by its extension (".png", ".ppm", any letter case).
std::optional<ImageFormat> imageFormatFor(std::string_view fileName);

// The file's bytes. The decoder's pixels are blue, green, red; both formats store red first.
std::string encodeImage(const RgbImage& image, ImageFormat format);

// Raises Error with the file-creation or write text when the file cannot be written.
void writeImage(const std::string& path, const RgbImage& image, ImageFormat format);

}  // namespace glutwacht::cli
