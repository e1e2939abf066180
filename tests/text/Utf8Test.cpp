// UTF-8 against UTF-16: well-formed text both ways, and what becomes of ill-formed bytes.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "text/Utf.h"

namespace glutwacht::text {
namespace {

TEST(utf, well_formed_text_goes_both_ways) {
  // One, two, three and four bytes per character: "Aä€𝄞".
  const std::string utf8 = "A\xC3\xA4\xE2\x82\xAC\xF0\x9D\x84\x9E";
  const std::u16string utf16 = u"A\u00E4\u20AC\U0001D11E";
  for (const IllFormed mode : {IllFormed::Escape, IllFormed::Replace}) {
    EXPECT_EQ(utf16FromUtf8(utf8, mode), utf16);
    EXPECT_EQ(utf8FromUtf16(utf16, mode), utf8);
  }
  EXPECT_EQ(codePointsFromUtf8(utf8), (std::u32string{U'A', 0xE4, 0x20AC, 0x1D11E}));
}

TEST(utf, escaped_bytes_come_back_as_they_were) {
  // A Windows-1252 umlaut, a lone continuation byte, an overlong slash, an
  // encoded surrogate, a sequence cut short at the end.
  constexpr std::array<std::string_view, 5> kIllFormed = {"K\xFCste", "\x80", "\xC0\xAF",
                                                          "\xED\xA0\x80", "ab\xE2\x82"};
  for (const std::string_view bytes : kIllFormed) {
    const std::u16string escaped = utf16FromUtf8(bytes, IllFormed::Escape);
    EXPECT_EQ(utf8FromUtf16(escaped, IllFormed::Escape), bytes);
    for (const char16_t unit : escaped) {
      EXPECT_TRUE(unit < 0x80 || (unit >= 0xDC80 && unit <= 0xDCFF)) << bytes;
    }
  }
}

TEST(utf, replaced_bytes_and_lone_surrogates_become_the_replacement_character) {
  EXPECT_EQ(utf16FromUtf8("K\xFCste"), u"K\uFFFDste");
  EXPECT_EQ(codePointsFromUtf8("\xC0\xAF"), (std::u32string{0xFFFD, 0xFFFD}));
  // A lone surrogate that is no escape has no UTF-8 form in either mode.
  const std::u16string lone = {u'a', char16_t{0xD800}, u'b', char16_t{0xDC80}};
  EXPECT_EQ(utf8FromUtf16(lone),
            "a\xEF\xBF\xBD"
            "b\xEF\xBF\xBD");
  EXPECT_EQ(utf8FromUtf16(lone, IllFormed::Escape),
            "a\xEF\xBF\xBD"
            "b\x80");
}

}  // namespace
}  // namespace glutwacht::text
