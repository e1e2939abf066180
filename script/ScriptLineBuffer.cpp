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

// Splits text at every line break (CR LF, lone LF, lone CR; so LF CR and
// CR CR LF are two breaks each). The empty piece after a final break is no line.
std::vector<std::u16string> splitLines(std::u16string_view text, bool& finalLineBreak) {
  std::vector<std::u16string> lines;
  std::size_t start = 0;
  finalLineBreak = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    if (c != kCr && c != kLf) continue;
    lines.emplace_back(text.substr(start, i - start));
    if (c == kCr && i + 1 < text.size() && text[i + 1] == kLf) ++i;
    start = i + 1;
  }
  if (start < text.size()) {
    lines.emplace_back(text.substr(start));
  } else {
    finalLineBreak = !lines.empty();
  }
  return lines;
}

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
    bool finalLineBreak = false;
    std::vector<std::u16string> lines = splitLines(decoded.text, finalLineBreak);
    m_lines = std::move(lines);
    m_finalLineBreak = finalLineBreak;
    m_encoding = decoded.encoding;
    m_trailingBytes = std::move(decoded.trailingBytes);
  });
}

std::u16string_view ScriptLineBuffer::Get(int i) const {
  if (i < 0 || i >= Count()) return {};
  const std::u16string_view line = m_lines[static_cast<std::size_t>(i)];
  return line.substr(0, kLineReadLimit);
}

void ScriptLineBuffer::Insert(int i, std::u16string_view s) {
  if (i < 0 || i > Count()) return;
  if (i == Count()) {
    // Appending keeps a text that ends without a break so, unless the new last
    // line is empty: an empty last line exists only before a final break.
    if (m_lines.empty() || m_finalLineBreak || s.empty()) m_finalLineBreak = true;
  }
  m_lines.emplace(m_lines.begin() + i, s);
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
  for (const auto& line : m_lines) size += line.size() + kLineBreak.size();
  std::u16string text;
  text.reserve(size);
  for (std::size_t i = 0; i < m_lines.size(); ++i) {
    text += m_lines[i];
    if (i + 1 < m_lines.size() || m_finalLineBreak) text += kLineBreak;
  }
  return text;
}

std::string ScriptLineBuffer::SaveToBytes() const {
  // Encoded line by line, so that a large script is not copied whole first.
  const std::size_t unitBytes = m_encoding == ScriptEncoding::Ansi ? 1 : 2;
  std::size_t units = 0;
  for (const auto& line : m_lines) units += line.size() + kLineBreak.size();
  std::string bytes;
  bytes.reserve(byteOrderMark(m_encoding).size() + units * unitBytes + m_trailingBytes.size());
  bytes.append(byteOrderMark(m_encoding));
  for (std::size_t i = 0; i < m_lines.size(); ++i) {
    appendEncodedText(m_lines[i], m_encoding, bytes);
    if (i + 1 < m_lines.size() || m_finalLineBreak)
      appendEncodedText(kLineBreak, m_encoding, bytes);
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
