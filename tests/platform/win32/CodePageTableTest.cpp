// Code page tables built from the system's conversions: the same characters as
// Windows, and every byte string back as it was, in one- and two-byte code pages.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdlib>
#include <random>
#include <stdexcept>
#include <string>

#include "platform/win32/CodePageTable.h"
#include "script/TextEncoding.h"
#include "text/Windows1252.h"

namespace glutwacht {
namespace {

using platform::CodePageTable;

std::u16string decoded(const CodePageTable& table, std::string_view bytes) {
  std::u16string text;
  table.appendDecoded(bytes, text);
  return text;
}

std::string encoded(const CodePageTable& table, std::u16string_view text) {
  std::string bytes;
  table.appendEncoded(text, bytes);
  return bytes;
}

std::string randomBytes(std::mt19937& random, std::size_t size) {
  std::uniform_int_distribution<int> byte(0, 255);
  std::string bytes(size, '\0');
  for (char& c : bytes) c = static_cast<char>(byte(random));
  return bytes;
}

TEST(code_page_table, windows_1252_from_the_system_matches_the_built_in_table) {
  const CodePageTable table(1252);
  for (int value = 0; value < 256; ++value) {
    const std::string byte(1, static_cast<char>(value));
    std::u16string expected;
    text::appendDecodedWindows1252(byte, expected);
    EXPECT_EQ(decoded(table, byte), expected) << "byte " << value;
    EXPECT_EQ(encoded(table, expected), byte) << "byte " << value;
  }
  EXPECT_EQ(encoded(table, u"\u0100\U0001F525\xDC80"), "???");
}

TEST(code_page_table, shift_jis_reads_and_writes_two_byte_characters) {
  const CodePageTable table(932);
  // "日本" and the half-width katakana "ｱ" (one byte), then plain ASCII.
  const std::string bytes = "\x93\xfa\x96\x7b\xb1 ok";
  EXPECT_EQ(decoded(table, bytes), u"\u65E5\u672C\uFF71 ok");
  EXPECT_EQ(encoded(table, u"\u65E5\u672C\uFF71 ok"), bytes);
  EXPECT_EQ(encoded(table, u"\u20AC\u00E4"), "??") << "characters Shift-JIS lacks";
}

TEST(code_page_table, shift_jis_carries_bytes_that_start_no_character) {
  const CodePageTable table(932);
  // A lead byte at the end, a lead byte before a byte that cannot follow it,
  // and a byte that is no character at all.
  for (const std::string& bytes :
       {std::string("ab\x93"), std::string("\x93\x0a"), std::string("\xa0x")}) {
    const std::u16string text = decoded(table, bytes);
    EXPECT_EQ(encoded(table, text), bytes);
  }
  EXPECT_EQ(decoded(table, "ab\x93"), u"ab\xDC93");
}

TEST(code_page_table, any_bytes_come_back_in_every_code_page_of_one_or_two_bytes) {
  std::mt19937 random(20261216);
  for (const unsigned codePage : {1252u, 1251u, 1253u, 932u, 936u, 949u, 950u}) {
    const CodePageTable table(codePage);
    for (int round = 0; round < 300; ++round) {
      const std::string bytes = randomBytes(random, 1 + static_cast<std::size_t>(round % 64));
      ASSERT_EQ(encoded(table, decoded(table, bytes)), bytes) << "code page " << codePage;
    }
  }
}

TEST(code_page_table, refuses_code_pages_of_more_than_two_bytes) {
  EXPECT_THROW(CodePageTable(CP_UTF8), std::invalid_argument);
  EXPECT_THROW(CodePageTable(4711), std::invalid_argument);
}

// Run with GLUTWACHT_EXPECTED_ANSI_CODE_PAGE set (under Wine, by the locale the
// test is started in), the script encoding really reads in that code page.
TEST(code_page_table, scripts_without_a_mark_use_the_system_code_page) {
  const char* expected = std::getenv("GLUTWACHT_EXPECTED_ANSI_CODE_PAGE");
  if (expected == nullptr) GTEST_SKIP() << "GLUTWACHT_EXPECTED_ANSI_CODE_PAGE not set";
  ASSERT_EQ(::GetACP(), static_cast<UINT>(std::stoul(expected)));
  ASSERT_NE(CodePageTable::systemAnsi(), nullptr);
  EXPECT_EQ(CodePageTable::systemAnsi()->codePage(), ::GetACP());
  const std::string bytes = std::string(expected) == "932" ? "\x93\xfa\x96\x7b" : "\xe4";
  std::u16string text;
  CodePageTable::systemAnsi()->appendDecoded(bytes, text);
  EXPECT_EQ(decodeScript(bytes).text, text);
  EXPECT_EQ(encodeScript(decodeScript(bytes).text, ScriptEncoding::Ansi), bytes);
}

}  // namespace
}  // namespace glutwacht
