// Loading and saving any byte string gives it back with only its line breaks made CR LF.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <random>
#include <string>
#include <string_view>

#include "script/ScriptLineBuffer.h"
#include "script/TextEncoding.h"

namespace glutwacht {
namespace {

using namespace std::string_view_literals;
using Random = std::mt19937;

std::size_t below(Random& random, std::size_t bound) {
  return random() % bound;
}

char randomByte(Random& random) {
  return static_cast<char>(below(random, 256));
}

template <std::size_t N>
std::string_view pick(Random& random, const std::array<std::string_view, N>& pieces) {
  return pieces[below(random, N)];
}

// Generators of script bodies, each biased towards one kind of trouble.
std::string anyBytes(Random& random) {
  std::string bytes;
  for (std::size_t n = below(random, 48); n > 0; --n) bytes.push_back(randomByte(random));
  return bytes;
}

std::string manyBreaks(Random& random) {
  static constexpr std::array<std::string_view, 7> kPieces = {"\r", "\n",   "\r\n", "\n\r",
                                                              "A",  "\0"sv, "\xE4"};
  std::string bytes;
  for (std::size_t n = below(random, 24); n > 0; --n) bytes += pick(random, kPieces);
  return bytes;
}

std::string highBytes(Random& random) {
  std::string bytes;
  for (std::size_t n = below(random, 32); n > 0; --n) {
    bytes.push_back(below(random, 8) == 0 ? "\r\n"[below(random, 2)]
                                          : static_cast<char>(0x80 + below(random, 128)));
  }
  return bytes;
}

std::string utf8Sequences(Random& random) {
  static constexpr std::array<std::string_view, 24> kPieces = {"A",
                                                               "\xC3\xA4",
                                                               "\xE2\x82\xAC",
                                                               "\xF0\x9F\x94\xA5",
                                                               "\xF4\x8F\xBF\xBF",
                                                               "\xC0\x80",
                                                               "\xC1\xBF",
                                                               "\xE0\x80\xAF",
                                                               "\xF0\x8F\xBF\xBF",
                                                               "\xED\xA0\x80",
                                                               "\xED\xBF\xBF",
                                                               "\xED\xB2\x80",
                                                               "\xF4\x90\x80\x80",
                                                               "\xF5\x80\x80\x80",
                                                               "\xF8\x88\x80\x80\x80",
                                                               "\xE2\x82",
                                                               "\xF0\x9F\x94",
                                                               "\xC3",
                                                               "\x80",
                                                               "\xBF",
                                                               "\xFE\xFF",
                                                               "\r",
                                                               "\n",
                                                               "\xEF\xBB\xBF"};
  std::string bytes;
  for (std::size_t n = below(random, 16); n > 0; --n) bytes += pick(random, kPieces);
  return bytes;
}

std::string utf16Units(Random& random) {
  static constexpr std::array<std::uint16_t, 12> kUnits = {0x000D, 0x000A, 0x0D00, 0x0A00,
                                                           0x0D0A, 0xD83D, 0xDD25, 0xDC80,
                                                           0xFEFF, 0xFFFE, 0x0000, 0x0041};
  const bool bigEndian = below(random, 2) == 0;
  std::string bytes;
  for (std::size_t n = below(random, 24); n > 0; --n) {
    const std::uint16_t unit =
        below(random, 4) == 0 ? static_cast<std::uint16_t>(random()) : kUnits[below(random, 12)];
    bytes.push_back(static_cast<char>(bigEndian ? unit >> 8 : unit & 0xFF));
    bytes.push_back(static_cast<char>(bigEndian ? unit & 0xFF : unit >> 8));
  }
  if (below(random, 2) == 0) bytes.push_back(randomByte(random));
  return bytes;
}

std::string marks(Random& random) {
  static constexpr std::array<std::string_view, 10> kPieces = {
      "\xEF\xBB\xBF", "\xFF\xFE", "\xFE\xFF", "\xEF", "\xBB", "\xFF", "\xFE", "\r", "\n", "A"};
  std::string bytes;
  for (std::size_t n = below(random, 8); n > 0; --n) bytes += pick(random, kPieces);
  return bytes;
}

struct Generator {
  const char* name;
  std::string (*make)(Random&);
};

constexpr std::array kGenerators = {
    Generator{"any bytes", anyBytes},      Generator{"many breaks", manyBreaks},
    Generator{"high bytes", highBytes},    Generator{"UTF-8 sequences", utf8Sequences},
    Generator{"UTF-16 units", utf16Units}, Generator{"byte-order marks", marks},
};

// What a load and save must give, worked out on the encoding's code units
// without decoding anything: the mark and any odd last byte stay, every break
// becomes CR LF.
struct Expectation {
  ScriptEncoding encoding = ScriptEncoding::Ansi;
  std::string saved;
  int count = 0;
};

Expectation expect(std::string_view bytes) {
  Expectation result;
  std::size_t markSize = 0;
  std::string_view cr = "\r";
  std::string_view lf = "\n";
  if (bytes.starts_with("\xEF\xBB\xBF")) {
    result.encoding = ScriptEncoding::Utf8;
    markSize = 3;
  } else if (bytes.starts_with("\xFF\xFE")) {
    result.encoding = ScriptEncoding::Utf16LE;
    markSize = 2;
    cr = "\r\0"sv;
    lf = "\n\0"sv;
  } else if (bytes.starts_with("\xFE\xFF")) {
    result.encoding = ScriptEncoding::Utf16BE;
    markSize = 2;
    cr = "\0\r"sv;
    lf = "\0\n"sv;
  }
  const std::size_t width = cr.size();
  std::string_view body = bytes.substr(markSize);
  const std::string_view odd = body.substr(body.size() - body.size() % width);
  body.remove_suffix(odd.size());

  result.saved = bytes.substr(0, markSize);
  bool pieceAfterBreak = false;
  for (std::size_t at = 0; at < body.size(); at += width) {
    const std::string_view unit = body.substr(at, width);
    if (unit == cr || unit == lf) {
      result.saved.append(cr).append(lf);
      ++result.count;
      pieceAfterBreak = false;
      if (unit == cr && body.substr(at + width, width) == lf) at += width;
    } else {
      result.saved.append(unit);
      pieceAfterBreak = true;
    }
  }
  if (pieceAfterBreak) ++result.count;
  result.saved.append(odd);
  return result;
}

TEST(encoding_round_trip, any_bytes_come_back_with_only_their_breaks_made_crlf) {
  static constexpr std::array<std::string_view, 6> kPrefixes = {
      "", "\xEF\xBB\xBF", "\xFF\xFE", "\xFE\xFF", "\xEF\xBB", "\xFF"};
  Random random(20240611);
  for (const Generator& generator : kGenerators) {
    for (const std::string_view prefix : kPrefixes) {
      for (int sample = 0; sample < 400; ++sample) {
        const std::string bytes = std::string(prefix) + generator.make(random);
        const Expectation expected = expect(bytes);
        const std::string trace =
            std::string(generator.name) + ": " + ::testing::PrintToString(bytes);

        const DecodedScript decoded = decodeScript(bytes);
        ASSERT_EQ(encodeScript(decoded.text, decoded.encoding, decoded.trailingBytes), bytes)
            << trace;

        ScriptLineBuffer buffer;
        buffer.LoadFromBytes(bytes);
        ASSERT_EQ(buffer.KeptEncoding(), expected.encoding) << trace;
        ASSERT_EQ(buffer.Count(), expected.count) << trace;
        const std::string saved = buffer.SaveToBytes();
        ASSERT_EQ(saved, expected.saved) << trace;

        buffer.LoadFromBytes(saved);
        ASSERT_EQ(buffer.SaveToBytes(), saved) << trace;
      }
    }
  }
}

}  // namespace
}  // namespace glutwacht
