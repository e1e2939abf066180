// The script line buffer: splitting, editing and joining lines, and the file round trip.
#include "script/ScriptLineBuffer.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <new>
#include <span>
#include <stdexcept>
#include <utility>

#include "platform/Error.h"
#include "platform/FileSystem.h"
#include "platform/Memory.h"
#include "platform/Messages.h"
#include "text/AsciiBlocks.h"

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

// Scripts are read and written through pieces of these sizes, so that neither
// the file's bytes nor its encoded text are ever held whole beside the text.
constexpr std::size_t kReadPieceBytes = std::size_t{1} << 16;
constexpr std::size_t kPieceBytes = std::size_t{1} << 18;
// Room kept free behind a loaded text for the lines an edit inserts, so that
// inserting them never moves the whole text.
constexpr std::size_t kInsertRoom = 4096;

// Splits a text into lines as it grows. Every break ends a line: CR LF, a lone
// LF, a lone CR (so LF CR and CR CR LF are two each). A CR at the end of what
// has arrived waits: the next piece may begin with its LF.
class LineSplitter {
 public:
  template <typename Line>
  void split(std::u16string_view text, std::vector<Line>& lines, bool atEnd) {
    for (;;) {
      const std::size_t at = text::findLineBreak(text.data(), text.size(), m_next);
      if (at == text.size()) {
        m_next = at;
        return;
      }
      const bool crlf = text[at] == kCr && at + 1 < text.size() && text[at + 1] == kLf;
      if (text[at] == kCr && at + 1 == text.size() && !atEnd) {
        m_next = at;
        return;
      }
      lines.push_back({m_lineStart, at - m_lineStart});
      m_next = at + (crlf ? 2 : 1);
      m_lineStart = m_next;
    }
  }
  // After the last piece: whether the text ended with a break; the empty piece
  // after a final break is no line.
  template <typename Line>
  bool finish(std::u16string_view text, std::vector<Line>& lines) {
    split(text, lines, true);
    const bool finalLineBreak = m_lineStart == text.size() && !lines.empty();
    if (m_lineStart < text.size()) lines.push_back({m_lineStart, text.size() - m_lineStart});
    return finalLineBreak;
  }

 private:
  std::size_t m_lineStart = 0;
  std::size_t m_next = 0;
};

}  // namespace

void ScriptLineBuffer::Clear() {
  // Swapped with empty ones, which gives the memory back: clear() keeps it.
  std::u16string().swap(m_characters);
  std::vector<Line>().swap(m_lines);
  std::string().swap(m_trailingBytes);
  m_finalLineBreak = false;
  m_fileVersion.reset();
}

template <typename Read>
void ScriptLineBuffer::decodePieces(Read read, std::uint64_t sizeHint) {
  // No encoding makes more units than bytes; a script's lines run to a few
  // dozen characters. Memory reserved and never written costs nothing.
  const std::size_t hint =
      static_cast<std::size_t>(std::min<std::uint64_t>(sizeHint, SIZE_MAX / 4));
  m_characters.reserve(hint + kInsertRoom);
  m_lines.reserve(hint / 24 + 64);
  platform::preferLargePages(m_characters.data(), m_characters.capacity() * sizeof(char16_t));
  platform::preferLargePages(m_lines.data(), m_lines.capacity() * sizeof(Line));
  // On the stack, whose memory is in use already: fresh memory, which the
  // system must find and clear, costs more than the copying.
  std::array<char, kReadPieceBytes> piece;
  ScriptDecoder decoder;
  LineSplitter splitter;
  for (;;) {
    const std::size_t got = read(std::span<char>(piece));
    if (got == 0) break;
    decoder.decode({piece.data(), got}, m_characters);
    splitter.split(m_characters, m_lines, false);
  }
  decoder.finish(m_characters);
  m_finalLineBreak = splitter.finish(m_characters, m_lines);
  m_encoding = decoder.encoding();
  m_trailingBytes = decoder.trailingBytes();
}

void ScriptLineBuffer::LoadFromFile(const std::string& path) {
  platform::SequentialFile file(path);
  // The old text goes before the new one is read, not after.
  Clear();
  try {
    withinMemory(
        [&] { decodePieces([&](std::span<char> out) { return file.read(out); }, file.size()); });
  } catch (...) {
    Clear();
    throw;
  }
  m_fileVersion = file.version();
}

void ScriptLineBuffer::LoadFromBytes(std::string_view bytes) {
  // Built aside first, so that a failure leaves the buffer as it was.
  ScriptLineBuffer loaded;
  withinMemory([&] {
    loaded.decodePieces(
        [&](std::span<char> out) {
          const std::size_t take = std::min(out.size(), bytes.size());
          std::copy_n(bytes.data(), take, out.data());
          bytes.remove_prefix(take);
          return take;
        },
        bytes.size());
  });
  *this = std::move(loaded);
}

std::u16string_view ScriptLineBuffer::Get(int i) const {
  if (i < 0 || i >= Count()) return {};
  return characters(m_lines[static_cast<std::size_t>(i)]).substr(0, kLineReadLimit);
}

void ScriptLineBuffer::Insert(int i, std::u16string_view s) {
  if (i < 0 || i > Count()) return;
  m_fileVersion.reset();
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

void ScriptLineBuffer::InsertLines(int i, const std::vector<std::u16string>& lines) {
  if (i < 0 || i >= Count()) {
    // At the end each line changes the final break in turn.
    for (const std::u16string& line : lines) {
      if (i < 0 || i > Count()) return;
      Insert(i++, line);
    }
    return;
  }
  m_fileVersion.reset();
  // Inside the text the lines move down once for all of them, not once per line.
  withinMemory([&] {
    std::vector<Line> added;
    added.reserve(lines.size());
    for (const std::u16string& line : lines) {
      added.push_back({m_characters.size(), line.size()});
      m_characters.append(line);
    }
    m_lines.insert(m_lines.begin() + i, added.begin(), added.end());
  });
}

void ScriptLineBuffer::Delete(int i) {
  if (i < 0 || i >= Count()) return;
  m_fileVersion.reset();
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

template <typename Write>
void ScriptLineBuffer::encodePieces(Write write) const {
  std::string piece;
  piece.reserve(std::min(kPieceBytes + kPieceBytes / 4, 2 * m_characters.size() + 16));
  piece.append(byteOrderMark(m_encoding));
  const std::u16string_view text = m_characters;
  std::size_t i = 0;
  while (i < m_lines.size()) {
    // Lines that follow one another in the text with CR LF between them, as
    // most of a script loaded from disk does, are encoded as one run.
    const std::size_t first = i;
    std::size_t end = m_lines[i].start + m_lines[i].length;
    while (i + 1 < m_lines.size() && m_lines[i + 1].start == end + kLineBreak.size() &&
           text.substr(end, kLineBreak.size()) == kLineBreak &&
           m_lines[i + 1].start - m_lines[first].start < kPieceBytes) {
      ++i;
      end = m_lines[i].start + m_lines[i].length;
    }
    appendEncodedText(text.substr(m_lines[first].start, end - m_lines[first].start), m_encoding,
                      piece);
    ++i;
    if (i < m_lines.size() || m_finalLineBreak) appendEncodedText(kLineBreak, m_encoding, piece);
    if (piece.size() >= kPieceBytes) {
      write(std::string_view(piece));
      piece.clear();
    }
  }
  piece.append(m_trailingBytes);
  write(std::string_view(piece));
}

std::string ScriptLineBuffer::SaveToBytes() const {
  std::string bytes;
  withinMemory([&] {
    bytes.reserve(byteOrderMark(m_encoding).size() + m_characters.size() + m_trailingBytes.size());
    encodePieces([&](std::string_view piece) { bytes.append(piece); });
  });
  return bytes;
}

void ScriptLineBuffer::SaveToFile(const std::string& path) const {
  platform::AtomicFileWriter file(path);
  withinMemory([&] { encodePieces([&](std::string_view piece) { file.write(piece); }); });
  file.commit();
  m_fileVersion = platform::fileVersion(path);
}

}  // namespace glutwacht
