// Decoding and encoding scripts: byte-order marks, ill-formed bytes, the ANSI code page.
#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>
#include <string_view>

#include "script/TextEncoding.h"

namespace glutwacht {
namespace {

using namespace std::string_view_literals;

TEST(text_encoding, decides_the_encoding_by_the_first_matching_mark) {
  struct Case {
    std::string_view bytes;
    ScriptEncoding encoding;
    std::u16string_view text;
  };
  static constexpr std::array kCases = {
      Case{.bytes = ""sv, .encoding = ScriptEncoding::Ansi, .text = u""},
      Case{.bytes = "\xEF\xBB\xBF"sv, .encoding = ScriptEncoding::Utf8, .text = u""},
      Case{.bytes = "\xEF\xBB"sv, .encoding = ScriptEncoding::Ansi, .text = u"\u00EF\u00BB"},
      Case{.bytes = "\xFF\xFE"sv, .encoding = ScriptEncoding::Utf16LE, .text = u""},
      Case{.bytes = "\xFF"sv, .encoding = ScriptEncoding::Ansi, .text = u"\u00FF"},
      Case{.bytes = "\xFE\xFF"sv, .encoding = ScriptEncoding::Utf16BE, .text = u""},
      Case{.bytes = "\xFF\xFE"
                    "A\0"sv,
           .encoding = ScriptEncoding::Utf16LE,
           .text = u"A"},
      Case{.bytes = "\xFE\xFF\0A"sv, .encoding = ScriptEncoding::Utf16BE, .text = u"A"},
      // A UTF-32 mark begins with the UTF-16 one and is read as UTF-16 with a NUL.
      Case{.bytes = "\xFF\xFE\0\0"sv, .encoding = ScriptEncoding::Utf16LE, .text = u"\0"sv},
      Case{.bytes = "\xEF\xBB\xBF\xFF\xFE"sv,
           .encoding = ScriptEncoding::Utf8,
           .text = u"\xDCFF\xDCFE"},
      Case{.bytes = "A\xEF\xBB\xBF"sv,
           .encoding = ScriptEncoding::Ansi,
           .text = u"A\u00EF\u00BB\u00BF"},
  };
  for (const Case& c : kCases) {
    const DecodedScript decoded = decodeScript(c.bytes);
    EXPECT_EQ(decoded.encoding, c.encoding) << ::testing::PrintToString(c.bytes);
    EXPECT_EQ(decoded.text, c.text) << ::testing::PrintToString(c.bytes);
    EXPECT_EQ(encodeScript(decoded.text, decoded.encoding, decoded.trailingBytes), c.bytes);
  }
}

TEST(text_encoding, decodes_well_formed_utf8_and_carries_every_other_byte_alone) {
  struct Case {
    std::string_view bytes;  // after the mark
    std::u16string_view text;
  };
  static constexpr std::array kCases = {
      Case{.bytes = "A\xC3\xA4\r\n"sv, .text = u"A\u00E4\r\n"},
      Case{.bytes = "\xE2\x82\xAC"sv, .text = u"\u20AC"},
      Case{.bytes = "\xF0\x9F\x94\xA5"sv, .text = u"\U0001F525"},
      Case{.bytes = "\xF4\x8F\xBF\xBF"sv, .text = u"\U0010FFFF"},
      Case{.bytes = "\xEF\xBF\xBD"sv, .text = u"\uFFFD"},
      Case{.bytes = "\0"sv, .text = u"\0"sv},
      // Overlong forms.
      Case{.bytes = "\xC0\x80"sv, .text = u"\xDCC0\xDC80"},
      Case{.bytes = "\xC1\xBF"sv, .text = u"\xDCC1\xDCBF"},
      Case{.bytes = "\xE0\x80\xAF"sv, .text = u"\xDCE0\xDC80\xDCAF"},
      Case{.bytes = "\xF0\x8F\xBF\xBF"sv, .text = u"\xDCF0\xDC8F\xDCBF\xDCBF"},
      // Encoded surrogates, alone and as a pair.
      Case{.bytes = "\xED\xA0\x80"sv, .text = u"\xDCED\xDCA0\xDC80"},
      Case{.bytes = "\xED\xA0\xBD\xED\xB4\xA5"sv, .text = u"\xDCED\xDCA0\xDCBD\xDCED\xDCB4\xDCA5"},
      // Beyond U+10FFFF and bytes that never start a sequence.
      Case{.bytes = "\xF4\x90\x80\x80"sv, .text = u"\xDCF4\xDC90\xDC80\xDC80"},
      Case{.bytes = "\xF5\x80\x80\x80"sv, .text = u"\xDCF5\xDC80\xDC80\xDC80"},
      Case{.bytes = "\xFE\xFF"sv, .text = u"\xDCFE\xDCFF"},
      // Truncated sequences, before a line break and at the end.
      Case{.bytes = "\xE2\x82\r\n"sv, .text = u"\xDCE2\xDC82\r\n"},
      Case{.bytes = "A\xF0\x9F\x94"sv, .text = u"A\xDCF0\xDC9F\xDC94"},
      // Stray continuation bytes, also right after a well-formed character.
      Case{.bytes = "\x80\xBF"sv, .text = u"\xDC80\xDCBF"},
      Case{.bytes = "\xC3\xA4\xA4"sv, .text = u"\u00E4\xDCA4"},
      Case{.bytes = "\xF0\x90\x82\x80\x80"sv, .text = u"\U00010080\xDC80"},
  };
  const std::string_view mark = "\xEF\xBB\xBF";
  for (const Case& c : kCases) {
    const std::string bytes = std::string(mark) + std::string(c.bytes);
    const DecodedScript decoded = decodeScript(bytes);
    ASSERT_EQ(decoded.encoding, ScriptEncoding::Utf8);
    EXPECT_EQ(decoded.text, c.text) << ::testing::PrintToString(c.bytes);
    EXPECT_EQ(encodeScript(decoded.text, ScriptEncoding::Utf8), bytes)
        << ::testing::PrintToString(c.bytes);
  }
}

TEST(text_encoding, keeps_utf16_code_units_and_an_odd_last_byte) {
  struct Case {
    std::string_view bytes;
    std::u16string_view text;
    std::string_view trailingBytes;
  };
  static constexpr std::array kCases = {
      Case{.bytes = "\xFF\xFE\x3D\xD8\x25\xDD"sv, .text = u"\U0001F525", .trailingBytes = ""},
      Case{.bytes = "\xFE\xFF\xD8\x3D\xDD\x25"sv, .text = u"\U0001F525", .trailingBytes = ""},
      Case{.bytes = "\xFF\xFE\x00\xD8"
                    "A\0"sv,
           .text = u"\xD800"
                   u"A",
           .trailingBytes = ""},
      Case{.bytes = "\xFE\xFF\xDC\x00\xD8\x00"sv, .text = u"\xDC00\xD800", .trailingBytes = ""},
      Case{.bytes = "\xFF\xFE\r\0\n\0\0\0\x0D"sv, .text = u"\r\n\0"sv, .trailingBytes = "\x0D"},
      Case{.bytes = "\xFE\xFF\x0D"sv, .text = u"", .trailingBytes = "\x0D"},
      // A CR byte in the other half of a code unit is no line break.
      Case{.bytes = "\xFE\xFF\x0D\x00\x00\x0A"sv, .text = u"\u0D00\n", .trailingBytes = ""},
  };
  for (const Case& c : kCases) {
    const DecodedScript decoded = decodeScript(c.bytes);
    EXPECT_EQ(decoded.text, c.text) << ::testing::PrintToString(c.bytes);
    EXPECT_EQ(decoded.trailingBytes, c.trailingBytes) << ::testing::PrintToString(c.bytes);
    EXPECT_EQ(encodeScript(decoded.text, decoded.encoding, decoded.trailingBytes), c.bytes);
  }
}

TEST(ansi_code_page, maps_all_256_bytes_to_distinct_characters_and_back) {
  std::string every;
  for (int byte = 0; byte < 256; ++byte) every.push_back(static_cast<char>(byte));
  const DecodedScript decoded = decodeScript(every);
  ASSERT_EQ(decoded.encoding, ScriptEncoding::Ansi);
  ASSERT_EQ(decoded.text.size(), every.size());
  EXPECT_EQ(std::set<char16_t>(decoded.text.begin(), decoded.text.end()).size(), every.size());
  EXPECT_EQ(encodeScript(decoded.text, ScriptEncoding::Ansi), every);

  struct Case {
    unsigned char byte;
    char16_t character;
  };
  static constexpr std::array kCases = {
      Case{.byte = 0x41, .character = u'A'},      Case{.byte = 0x80, .character = u'\u20AC'},
      Case{.byte = 0x81, .character = u'\u0081'}, Case{.byte = 0x8A, .character = u'\u0160'},
      Case{.byte = 0x8D, .character = u'\u008D'}, Case{.byte = 0x8F, .character = u'\u008F'},
      Case{.byte = 0x90, .character = u'\u0090'}, Case{.byte = 0x97, .character = u'\u2014'},
      Case{.byte = 0x9D, .character = u'\u009D'}, Case{.byte = 0x9F, .character = u'\u0178'},
      Case{.byte = 0xA0, .character = u'\u00A0'}, Case{.byte = 0xE4, .character = u'\u00E4'},
      Case{.byte = 0xFF, .character = u'\u00FF'},
  };
  for (const Case& c : kCases) EXPECT_EQ(decoded.text[c.byte], c.character) << int{c.byte};
}

TEST(text_encoding, encodes_characters_the_file_never_held) {
  struct Case {
    ScriptEncoding encoding;
    std::u16string_view text;
    std::string_view bytes;  // after the mark
  };
  static constexpr std::array kCases = {
      Case{.encoding = ScriptEncoding::Ansi, .text = u"\u0100", .bytes = "?"},
      Case{.encoding = ScriptEncoding::Ansi, .text = u"\u0080", .bytes = "?"},
      Case{.encoding = ScriptEncoding::Ansi, .text = u"a\U0001F525b", .bytes = "a?b"},
      Case{.encoding = ScriptEncoding::Ansi, .text = u"\xD800\xDC80", .bytes = "?"},
      Case{.encoding = ScriptEncoding::Ansi, .text = u"\xDC80", .bytes = "?"},
      Case{
          .encoding = ScriptEncoding::Ansi, .text = u"\u20AC\u00E4\u2014", .bytes = "\x80\xE4\x97"},
      Case{.encoding = ScriptEncoding::Utf8,
           .text = u"\u00E4\u20AC",
           .bytes = "\xC3\xA4\xE2\x82\xAC"},
      Case{.encoding = ScriptEncoding::Utf8, .text = u"\xD800", .bytes = "\xEF\xBF\xBD"},
      Case{.encoding = ScriptEncoding::Utf8, .text = u"\xDC7F", .bytes = "\xEF\xBF\xBD"},
      Case{.encoding = ScriptEncoding::Utf8, .text = u"\xDBFF\xDFFF", .bytes = "\xF4\x8F\xBF\xBF"},
      Case{.encoding = ScriptEncoding::Utf16LE, .text = u"A\u20AC", .bytes = "A\0\xAC\x20"sv},
      Case{.encoding = ScriptEncoding::Utf16BE, .text = u"A\u20AC", .bytes = "\0A\x20\xAC"sv},
  };
  for (const Case& c : kCases) {
    const std::string bytes = encodeScript(c.text, c.encoding);
    const std::string_view mark = byteOrderMark(c.encoding);
    ASSERT_TRUE(bytes.starts_with(mark));
    EXPECT_EQ(bytes.substr(mark.size()), c.bytes)
        << ::testing::PrintToString(std::u16string(c.text));
  }
}

}  // namespace
}  // namespace glutwacht
