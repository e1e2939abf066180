// The script line buffer: lines and final break, Get's limits, Insert and Delete, encodings kept.
#include <gtest/gtest.h>

#include <array>
#include <random>
#include <string>
#include <string_view>

#include "platform/Error.h"
#include "script/ScriptLineBuffer.h"
#include "support/Sandbox.h"
#include "support/SystemReasons.h"

namespace glutwacht {
namespace {

using namespace std::string_view_literals;

// The lines of a text whose breaks are all CR LF, as the data model defines them.
std::vector<std::u16string> linesOf(std::u16string_view text) {
  std::vector<std::u16string> lines;
  while (!text.empty()) {
    const std::size_t end = text.find(u"\r\n");
    lines.emplace_back(text.substr(0, end));
    text.remove_prefix(end == std::u16string_view::npos ? text.size() : end + 2);
  }
  return lines;
}

ScriptLineBuffer loaded(std::string_view bytes) {
  ScriptLineBuffer buffer;
  buffer.LoadFromBytes(bytes);
  return buffer;
}

TEST(line_buffer, splits_at_every_kind_of_break_and_counts_lines) {
  struct Case {
    std::string_view bytes;
    std::u16string_view text;  // every break as CR LF
    int count;
  };
  static constexpr std::array kCases = {
      Case{.bytes = "", .text = u"", .count = 0},
      Case{.bytes = "A", .text = u"A", .count = 1},
      Case{.bytes = "A\r\n", .text = u"A\r\n", .count = 1},
      Case{.bytes = "A\r\n\r\n", .text = u"A\r\n\r\n", .count = 2},
      Case{.bytes = "\r\n", .text = u"\r\n", .count = 1},
      Case{.bytes = "\n", .text = u"\r\n", .count = 1},
      Case{.bytes = "\r", .text = u"\r\n", .count = 1},
      Case{.bytes = "A\nB\n", .text = u"A\r\nB\r\n", .count = 2},
      Case{.bytes = "A\rB", .text = u"A\r\nB", .count = 2},
      Case{.bytes = "A\n\rB", .text = u"A\r\n\r\nB", .count = 3},
      Case{.bytes = "A\r\r\nB", .text = u"A\r\n\r\nB", .count = 3},
      Case{.bytes = "\n\n\r", .text = u"\r\n\r\n\r\n", .count = 3},
      Case{.bytes = "A\0B\r\n"sv, .text = u"A\0B\r\n"sv, .count = 1},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(::testing::PrintToString(c.bytes));
    const ScriptLineBuffer buffer = loaded(c.bytes);
    EXPECT_EQ(buffer.Text(), c.text);
    EXPECT_EQ(buffer.HasFinalLineBreak(), c.text.ends_with(u"\r\n"));
    ASSERT_EQ(buffer.Count(), c.count);
    const std::vector<std::u16string> lines = linesOf(c.text);
    for (int i = 0; i < c.count; ++i) EXPECT_EQ(buffer.Get(i), lines[static_cast<std::size_t>(i)]);
    EXPECT_EQ(buffer.Get(c.count), u"");
    EXPECT_EQ(buffer.Get(c.count + 1), u"");
    EXPECT_EQ(buffer.Get(-1), u"");
  }
}

TEST(line_buffer, saves_in_the_encoding_it_read_with_crlf_breaks) {
  struct Case {
    std::string_view in;
    ScriptEncoding encoding;
    std::string_view out;
  };
  static constexpr std::array kCases = {
      Case{.in = "A\nB\n\xE4", .encoding = ScriptEncoding::Ansi, .out = "A\r\nB\r\n\xE4"},
      Case{.in = "\xEF\xBB\xBF"
                 "A\n\xC3\xA4\r",
           .encoding = ScriptEncoding::Utf8,
           .out = "\xEF\xBB\xBF"
                  "A\r\n\xC3\xA4\r\n"},
      Case{.in = "\xFF\xFE"
                 "A\0\n\0B\0"sv,
           .encoding = ScriptEncoding::Utf16LE,
           .out = "\xFF\xFE"
                  "A\0\r\0\n\0B\0"sv},
      Case{.in = "\xFE\xFF\0A\0\r\0B"sv,
           .encoding = ScriptEncoding::Utf16BE,
           .out = "\xFE\xFF\0A\0\r\0\n\0B"sv},
  };
  for (const Case& c : kCases) {
    const ScriptLineBuffer buffer = loaded(c.in);
    EXPECT_EQ(buffer.KeptEncoding(), c.encoding);
    EXPECT_EQ(buffer.SaveToBytes(), c.out) << ::testing::PrintToString(c.in);
  }
}

TEST(line_buffer, reads_a_long_line_cut_and_saves_it_whole) {
  const std::string script = std::string(5000, 'x') + "\r\nB";
  const ScriptLineBuffer buffer = loaded(script);
  ASSERT_EQ(buffer.Count(), 2);
  EXPECT_EQ(buffer.Get(0), std::u16string(ScriptLineBuffer::kLineReadLimit, u'x'));
  EXPECT_EQ(buffer.Get(1), u"B");
  EXPECT_EQ(buffer.SaveToBytes(), script);
}

TEST(line_buffer, insert_and_delete_keep_the_final_break_rules) {
  enum class Op { None, Insert, Delete };
  struct Step {
    Op op = Op::None;
    int index = 0;
    std::u16string_view line;
  };
  constexpr auto insertAt = [](int i, std::u16string_view s) { return Step{Op::Insert, i, s}; };
  constexpr auto deleteAt = [](int i) { return Step{Op::Delete, i, {}}; };
  struct Case {
    std::string_view before;
    std::array<Step, 3> steps;
    std::string_view after;
  };
  static constexpr std::array kCases = {
      Case{.before = "A\r\n", .steps = {insertAt(1, u"s")}, .after = "A\r\ns\r\n"},
      Case{.before = "A", .steps = {insertAt(1, u"s")}, .after = "A\r\ns"},
      Case{.before = "A", .steps = {insertAt(1, u"")}, .after = "A\r\n\r\n"},
      Case{.before = "A\r\nB", .steps = {insertAt(0, u"s")}, .after = "s\r\nA\r\nB"},
      Case{.before = "",
           .steps = {insertAt(0, u"s"), insertAt(1, u"t"), insertAt(2, u"")},
           .after = "s\r\nt\r\n\r\n"},
      Case{.before = "A\r\nB",
           .steps = {insertAt(3, u"s"), insertAt(-1, u"s"), deleteAt(2)},
           .after = "A\r\nB"},
      Case{.before = "A\r\nB", .steps = {deleteAt(-1)}, .after = "A\r\nB"},
      // Replacing a line is Delete then Insert at the same index.
      Case{.before = "A\r\nB", .steps = {deleteAt(1), insertAt(1, u"s")}, .after = "A\r\ns\r\n"},
      Case{
          .before = "A\r\nB\r\n", .steps = {deleteAt(1), insertAt(1, u"s")}, .after = "A\r\ns\r\n"},
      Case{.before = "A\r\nB", .steps = {deleteAt(0), insertAt(0, u"s")}, .after = "s\r\nB"},
      Case{.before = "A\r\nB", .steps = {deleteAt(1)}, .after = "A\r\n"},
      Case{.before = "A\r\n\r\n", .steps = {deleteAt(1)}, .after = "A\r\n"},
      Case{.before = "A\r\n\r\nB", .steps = {deleteAt(0)}, .after = "\r\nB"},
      Case{.before = "A", .steps = {deleteAt(0)}, .after = ""},
      Case{.before = "\r\n", .steps = {deleteAt(0)}, .after = ""},
      Case{.before = "\r\n", .steps = {deleteAt(0), insertAt(0, u"s")}, .after = "s\r\n"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(::testing::PrintToString(c.before) + " -> " + ::testing::PrintToString(c.after));
    ScriptLineBuffer buffer = loaded(c.before);
    for (const Step& step : c.steps) {
      if (step.op == Op::Insert) buffer.Insert(step.index, step.line);
      if (step.op == Op::Delete) buffer.Delete(step.index);
    }
    EXPECT_EQ(buffer.SaveToBytes(), c.after);
    EXPECT_EQ(buffer.HasFinalLineBreak(), c.after.ends_with("\r\n"));
    EXPECT_EQ(static_cast<std::size_t>(buffer.Count()), linesOf(buffer.Text()).size());
  }
}

// Insert and Delete as the rules state them on the text itself, to check the
// buffer's line-wise bookkeeping against.
struct TextModel {
  std::u16string text;

  std::size_t lineStart(int i) const {
    std::size_t at = 0;
    for (; i > 0; --i) at = text.find(u"\r\n", at) + 2;
    return at;
  }
  int count() const { return static_cast<int>(linesOf(text).size()); }

  void insert(int i, std::u16string_view s) {
    if (i < 0 || i > count()) return;
    if (i < count()) {
      text.insert(lineStart(i), std::u16string(s) + u"\r\n");
    } else if (text.empty() || text.ends_with(u"\r\n")) {
      text.append(s).append(u"\r\n");
    } else {
      text.append(u"\r\n").append(s);
      if (s.empty()) text.append(u"\r\n");
    }
  }
  void erase(int i) {
    if (i < 0 || i >= count()) return;
    const std::size_t start = lineStart(i);
    const std::size_t end = text.find(u"\r\n", start);
    text.erase(start, end == std::u16string::npos ? std::u16string::npos : end + 2 - start);
  }
};

TEST(line_buffer, random_edits_match_the_rules_on_the_text) {
  static constexpr std::array<std::string_view, 6> kStarts = {"",     "A",      "A\r\n",
                                                              "\r\n", "A\r\nB", "A\r\n\r\nB\r\n"};
  static constexpr std::array<std::u16string_view, 3> kLines = {u"", u"s",
                                                                u"\tGame.SetFireCollapse(false);"};
  std::mt19937 random(4711);
  for (int run = 0; run < 300; ++run) {
    const std::string_view start = kStarts[random() % kStarts.size()];
    ScriptLineBuffer buffer = loaded(start);
    TextModel model{buffer.Text()};
    std::string trace = ::testing::PrintToString(start);
    for (int step = 0; step < 12; ++step) {
      const int index = static_cast<int>(random() % 6) - 1;
      if (random() % 3 == 0) {
        buffer.Delete(index);
        model.erase(index);
        trace += " Delete(" + std::to_string(index) + ")";
      } else {
        const std::u16string_view line = kLines[random() % kLines.size()];
        buffer.Insert(index, line);
        model.insert(index, line);
        trace += " Insert(" + std::to_string(index) + "," + std::to_string(line.size()) + ")";
      }
      ASSERT_EQ(buffer.Text(), model.text) << trace;
      ASSERT_EQ(buffer.Count(), model.count()) << trace;
      ASSERT_EQ(buffer.HasFinalLineBreak(), model.text.ends_with(u"\r\n")) << trace;
    }
  }
}

TEST(line_buffer, keeps_its_encoding_through_clear_and_edits) {
  EXPECT_EQ(ScriptLineBuffer().KeptEncoding(), ScriptEncoding::Ansi);

  ScriptLineBuffer buffer = loaded("\xFE\xFF\0A\0\r\0\n\x0D"sv);
  buffer.Clear();
  EXPECT_EQ(buffer.Count(), 0);
  EXPECT_EQ(buffer.KeptEncoding(), ScriptEncoding::Utf16BE);
  buffer.Insert(0, u"\u00E4");
  // The odd last byte belonged to the cleared text and goes with it.
  EXPECT_EQ(buffer.SaveToBytes(), "\xFE\xFF\0\xE4\0\r\0\n"sv);
}

TEST(line_buffer, inserts_a_line_read_from_itself) {
  ScriptLineBuffer buffer = loaded("A\r\nlong enough to live outside the string object\r\n");
  for (int i = 0; i < 40; ++i) buffer.Insert(0, buffer.Get(buffer.Count() - 1));
  EXPECT_EQ(buffer.Count(), 42);
  EXPECT_EQ(buffer.Get(0), u"long enough to live outside the string object");
  EXPECT_EQ(buffer.Get(40), u"A");
}

class line_buffer_file : public testing::Sandbox {};

TEST_F(line_buffer_file, failed_load_keeps_text_and_encoding) {
  ScriptLineBuffer buffer;
  buffer.LoadFromFile(write("Amida.cs",
                            "\xEF\xBB\xBF"
                            "A\r\nB"));
  try {
    buffer.LoadFromFile(path("Missing.cs"));
    FAIL() << "no error raised";
  } catch (const Error& error) {
    EXPECT_EQ(std::string(error.what()), "Datei " + path("Missing.cs") +
                                             " kann nicht geöffnet werden. " +
                                             testing::fileNotFoundReason());
  }
  EXPECT_EQ(buffer.Text(), u"A\r\nB");
  EXPECT_EQ(buffer.KeptEncoding(), ScriptEncoding::Utf8);
}

}  // namespace
}  // namespace glutwacht
