// The script line buffer: splitting, editing and joining lines, and the file round trip.
#include "script/ScriptLineBuffer.h"

#include <new>
#include <stdexcept>
#include <utility>

#include "platform/Error.h"
#include "platform/FileSystem.h"
#include "platform/Messages.h"

namespace glutwacht {
namespace {

constexpr char16_t kCr = u'\r';
constexpr char16_t kLf = u'\n';
constexpr std::u16string_view kLineBreak = u"\r\n";

// Runs a step that holds the whole script in memory; running out of memory ends
// it with the text the player sees instead of ending the program.
template <typename Step>
void withinMemory(Step step) {
  try {
    step();
  } catch (const std::bad_alloc&) {
    throw Error(std::string(messages::kTextTooLarge));
  } catch (const std::length_error&) {
    throw Error(std::string(messages::kTextTooLarge));
  }
}

}  // namespace

void ScriptLineBuffer::Clear() {
  m_characters.clear();
  m_lines.clear();
  m_finalLineBreak = false;
  m_trailingBytes.clear();
}

void ScriptLineBuffer::LoadFromFile(const std::string& path) {
  std::string bytes;
  withinMemory([&] { bytes = platform::readWholeFile(path); });
  LoadFromBytes(bytes);
}

void ScriptLineBuffer::LoadFromBytes(std::string_view bytes) {
  // Everything is built aside first, so that a failure leaves the buffer as it was.
  withinMemory([&] {
    DecodedScript decoded = decodeScript(bytes);
    const std::u16string_view text = decoded.text;
    // Every break ends a line: CR LF, a lone LF, a lone CR (so LF CR and
    // CR CR LF are two each). The empty piece after a final break is no line.
    std::vector<Line> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
      const char16_t c = text[i];
      if (c != kCr && c != kLf) continue;
      lines.push_back({start, i - start});
      if (c == kCr && i + 1 < text.size() && text[i + 1] == kLf) ++i;
      start = i + 1;
    }
    const bool finalLineBreak = start == text.size() && !lines.empty();
    if (start < text.size()) lines.push_back({start, text.size() - start});

    m_characters = std::move(decoded.text);
    m_lines = std::move(lines);
    m_finalLineBreak = finalLineBreak;
    m_encoding = decoded.encoding;
    m_trailingBytes = std::move(decoded.trailingBytes);
  });
}

std::u16string_view ScriptLineBuffer::Get(int i) const {
  if (i < 0 || i >= Count()) return {};
  return characters(m_lines[static_cast<std::size_t>(i)]).substr(0, kLineReadLimit);
}

void ScriptLineBuffer::Insert(int i, std::u16string_view s) {
  if (i < 0 || i > Count()) return;
  withinMemory([&] {
    const Line line{m_characters.size(), s.size()};
    m_lines.reserve(m_lines.size() + 1);
    m_characters.append(s);
    m_lines.insert(m_lines.begin() + i, line);
  });
  if (i == Count() - 1) {
    // Appending keeps a text that ends without a break so, unless the new last
    // line is empty: an empty last line exists only before a final break.
    if (Count() == 1 || m_finalLineBreak || s.empty()) m_finalLineBreak = true;
  }
}

void ScriptLineBuffer::Delete(int i) {
  if (i < 0 || i >= Count()) return;
  const bool lastLine = i == Count() - 1;
  m_lines.erase(m_lines.begin() + i);
  // Without a final break, deleting the last line keeps the break before it;
  // a text left empty has no break at all.
  if (lastLine) m_finalLineBreak = !m_lines.empty();
}

std::u16string ScriptLineBuffer::Text() const {
  std::size_t size = 0;
  for (const Line& line : m_lines) size += line.length + kLineBreak.size();
  std::u16string text;
  text.reserve(size);
  for (std::size_t i = 0; i < m_lines.size(); ++i) {
    text += characters(m_lines[i]);
    if (i + 1 < m_lines.size() || m_finalLineBreak) text += kLineBreak;
  }
  return text;
}

std::string ScriptLineBuffer::SaveToBytes() const {
  // Encoded line by line, so that a large script is not copied whole first.
  std::string lineBreak;
  appendEncodedText(kLineBreak, m_encoding, lineBreak);
  const std::size_t unitBytes = m_encoding == ScriptEncoding::Ansi ? 1 : 2;
  std::size_t units = 0;
  for (const Line& line : m_lines) units += line.length;
  std::string bytes;
  bytes.reserve(byteOrderMark(m_encoding).size() + units * unitBytes +
                m_lines.size() * lineBreak.size() + m_trailingBytes.size());
  bytes.append(byteOrderMark(m_encoding));
  for (std::size_t i = 0; i < m_lines.size(); ++i) {
    appendEncodedText(characters(m_lines[i]), m_encoding, bytes);
    if (i + 1 < m_lines.size() || m_finalLineBreak) bytes += lineBreak;
  }
  bytes.append(m_trailingBytes);
  return bytes;
}

void ScriptLineBuffer::SaveToFile(const std::string& path) const {
  std::string bytes;
  withinMemory([&] { bytes = SaveToBytes(); });
  platform::writeFileAtomically(path, bytes);
}

}  // namespace glutwacht
