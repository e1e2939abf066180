// PNG through zlib at its fastest level, PPM by hand: both from the decoder's blue-green-red rows.
#include "cli/ImageWriter.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Error.h"
#include "platform/FileSystem.h"
#include "text/AsciiCase.h"
#include "text/Catalog.h"

namespace glutwacht::cli {
namespace {

constexpr std::string_view kPngSignature = "\x89PNG\r\n\x1A\n";
// Compressed data go out in IDAT chunks of this size.
constexpr std::size_t kChunkBytes = std::size_t{1} << 16;

void appendBigEndian32(std::string& out, std::uint32_t value) {
  for (const int shift : {24, 16, 8, 0}) out.push_back(static_cast<char>((value >> shift) & 0xFF));
}

void appendChunk(std::string& out, std::string_view type, std::string_view data) {
  appendBigEndian32(out, static_cast<std::uint32_t>(data.size()));
  const std::size_t start = out.size();
  out.append(type);
  out.append(data);
  const auto* checked = reinterpret_cast<const Bytef*>(out.data() + start);
  appendBigEndian32(
      out, static_cast<std::uint32_t>(::crc32(0, checked, static_cast<uInt>(out.size() - start))));
}

// The deflate stream of the picture's rows, each row a filter byte followed by
// red, green, blue per pixel, handed out to IDAT chunks as it fills them. Rows
// are made and compressed one at a time, so that no second copy of the picture
// is ever held.
class IdatStream {
 public:
  explicit IdatStream(std::string& png) : m_png(png) {
    // The fastest level: a DXT1 picture repeats its few colours per block,
    // which even the quickest matching finds; "no filter" suits it best.
    if (::deflateInit(&m_stream, 1) != Z_OK) throw Error(std::string(tr(kFailed)));
  }
  ~IdatStream() { ::deflateEnd(&m_stream); }
  IdatStream(const IdatStream&) = delete;
  IdatStream& operator=(const IdatStream&) = delete;

  void write(const std::uint8_t* bytes, std::size_t size) {
    while (size > 0) {
      const auto take = static_cast<uInt>(std::min<std::size_t>(size, 1u << 20));
      m_stream.next_in = const_cast<Bytef*>(bytes);
      m_stream.avail_in = take;
      run(Z_NO_FLUSH);
      bytes += take;
      size -= take;
    }
  }
  void finish() { run(Z_FINISH); }

 private:
  static constexpr std::string_view kFailed =
      trLater("Das Bild konnte nicht als PNG kodiert werden.");

  void run(int flush) {
    for (;;) {
      m_stream.next_out = m_out.data() + m_filled;
      m_stream.avail_out = static_cast<uInt>(m_out.size() - m_filled);
      const int result = ::deflate(&m_stream, flush);
      if (result == Z_STREAM_ERROR) throw Error(std::string(tr(kFailed)));
      m_filled = m_out.size() - m_stream.avail_out;
      if (m_filled == m_out.size() || (flush == Z_FINISH && m_filled > 0)) emit();
      if (flush == Z_FINISH ? result == Z_STREAM_END : m_stream.avail_in == 0) return;
    }
  }
  void emit() {
    appendChunk(m_png, "IDAT", {reinterpret_cast<const char*>(m_out.data()), m_filled});
    m_filled = 0;
  }

  std::string& m_png;
  z_stream m_stream{};
  std::array<Bytef, kChunkBytes> m_out{};
  std::size_t m_filled = 0;
};

std::string encodePng(const RgbImage& image) {
  const auto width = static_cast<std::size_t>(image.width);
  std::string png(kPngSignature);
  std::string header;
  appendBigEndian32(header, static_cast<std::uint32_t>(image.width));
  appendBigEndian32(header, static_cast<std::uint32_t>(image.height));
  // 8 bits per channel, colour type 2 (RGB), deflate, adaptive filtering, no interlace.
  header += std::string_view("\x08\x02\x00\x00\x00", 5);
  appendChunk(png, "IHDR", header);
  {
    const auto stream = std::make_unique<IdatStream>(png);
    std::vector<std::uint8_t> row(1 + width * 3);  // filter byte 0: none
    for (int y = 0; y < image.height; ++y) {
      const std::uint8_t* bgr = image.pixels.data() + static_cast<std::size_t>(y) * width * 3;
      for (std::size_t x = 0; x < width; ++x) {
        row[1 + 3 * x] = bgr[3 * x + 2];
        row[2 + 3 * x] = bgr[3 * x + 1];
        row[3 + 3 * x] = bgr[3 * x];
      }
      stream->write(row.data(), row.size());
    }
    stream->finish();
  }
  appendChunk(png, "IEND", {});
  return png;
}

std::string encodePpm(const RgbImage& image) {
  std::string bytes =
      "P6\n" + std::to_string(image.width) + " " + std::to_string(image.height) + "\n255\n";
  const std::size_t start = bytes.size();
  bytes.resize(start + image.pixels.size());
  for (std::size_t i = 0; i + 2 < image.pixels.size(); i += 3) {
    bytes[start + i] = static_cast<char>(image.pixels[i + 2]);
    bytes[start + i + 1] = static_cast<char>(image.pixels[i + 1]);
    bytes[start + i + 2] = static_cast<char>(image.pixels[i]);
  }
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
