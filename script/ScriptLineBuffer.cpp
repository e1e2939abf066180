// The script line buffer: the file's bytes and its lines, edits kept beside them, the file round
// trip.
#include "script/ScriptLineBuffer.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <new>
#include <span>
#include <stdexcept>
#include <utility>

#include "platform/Error.h"
#include "platform/FileSystem.h"
#include "platform/Memory.h"
#include "platform/Messages.h"
#include "script/NeedleScan.h"

namespace glutwacht {
namespace {

constexpr std::u16string_view kLineBreak = u"\r\n";

// Runs a step that holds the whole script in memory; running out of memory ends
// it with the text the player sees instead of ending the program.
template <typename Step>
void withinMemory(Step step) {
  try {
    step();
  } catch (const std::bad_alloc&) {
    throw Error(std::string(tr(messages::kTextTooLarge)));
  } catch (const std::length_error&) {
    throw Error(std::string(tr(messages::kTextTooLarge)));
  }
}

// The file is read in pieces of this size straight into the buffer, and each
// piece is scanned while it is still in the processor's cache.
constexpr std::size_t kReadPieceBytes = std::size_t{1} << 17;
// A save hands the file's bytes to the writer as they stand, and gathers what
// it must make (breaks, inserted lines) into pieces of this size.
constexpr std::size_t kPieceBytes = std::size_t{1} << 18;

bool isUtf16(ScriptEncoding encoding) {
  return encoding == ScriptEncoding::Utf16LE || encoding == ScriptEncoding::Utf16BE;
}

// Gathers small pieces into larger ones before they are written; large ones
// go to the writer as they are.
template <typename Write>
class Pieces {
 public:
  explicit Pieces(Write& write) : m_write(write) {}
  void add(std::string_view bytes) {
    if (bytes.size() >= kPieceBytes / 4) {
      flush();
      m_write(bytes);
      return;
    }
    m_piece.append(bytes);
    if (m_piece.size() >= kPieceBytes) flush();
  }
  std::string& piece() { return m_piece; }
  void flush() {
    if (!m_piece.empty()) m_write(std::string_view(m_piece));
    m_piece.clear();
  }

 private:
  Write& m_write;
  std::string m_piece;
};

}  // namespace

// Takes down the lines the scan finds as the file comes in.
class ScriptLineBuffer::Indexer {
 public:
  explicit Indexer(ScriptLineBuffer& buffer) : m_buffer(buffer) {
    m_buffer.m_lineStarts.push_back(0);
  }

  void takeDown(const NeedleScan::Found& found) {
    std::vector<std::uint32_t>& starts = m_buffer.m_lineStarts;
    std::vector<std::uint32_t>& needleLines = m_buffer.m_needleLines;
    // The line the scan began in, from which it counts.
    const std::size_t first = starts.size() - 1;
    for (std::size_t k = 0; k < found.needleLines; ++k) {
      const auto line = static_cast<std::uint32_t>(first + found.needleLineNumbers[k]);
      if (needleLines.empty() || needleLines.back() != line) needleLines.push_back(line);
    }
    if (found.lines == 0) return;
    const std::size_t old = starts.size();
    starts.resize(old + found.lines);
    for (std::size_t k = 0; k < found.lines; ++k) {
      const std::size_t at = found.lineStarts[k];
      starts[old + k] = static_cast<std::uint32_t>(at);
      // Past 4 GiB: the lines at which the bits above the 32 kept go up.
      while (static_cast<std::uint64_t>(at) >> 32 > m_high) {
        m_buffer.m_lineStartWraps.push_back(old + k);
        ++m_high;
      }
    }
  }

 private:
  ScriptLineBuffer& m_buffer;
  std::uint64_t m_high = 0;
};

void ScriptLineBuffer::Clear() {
  // Swapped with empty ones, which gives the memory back: clear() keeps it.
  m_bytes = Bytes{};
  m_textBegin = 0;
  m_textEnd = 0;
  std::vector<std::uint32_t>().swap(m_lineStarts);
  std::vector<std::size_t>().swap(m_lineStartWraps);
  m_fileLines = 0;
  m_fileFinalLineBreak = false;
  m_fileOnlyCrLf = true;
  std::vector<std::uint32_t>().swap(m_needleLines);
  std::vector<Run>().swap(m_runs);
  m_count = 0;
  m_finalLineBreak = false;
  std::deque<std::u16string>().swap(m_reads);
  m_fileVersion.reset();
}

template <typename ReadPiece>
void ScriptLineBuffer::readPieces(ReadPiece read, std::uint64_t sizeHint) {
  // One byte more than the file holds, so that the read that finds its end
  // needs no room made.
  m_bytes.capacity = static_cast<std::size_t>(std::min<std::uint64_t>(sizeHint, SIZE_MAX / 2)) + 1;
  m_bytes.data = std::make_unique_for_overwrite<char[]>(m_bytes.capacity);
  platform::preferLargePages(m_bytes.data.get(), m_bytes.capacity);
  // A script's lines run to a few dozen bytes. Memory reserved and never
  // written costs nothing.
  m_lineStarts.reserve(m_bytes.capacity / 24 + 64);
  platform::preferLargePages(m_lineStarts.data(), m_lineStarts.capacity() * sizeof(std::uint32_t));

  std::optional<NeedleScan> scan;
  std::optional<Indexer> indexer;
  NeedleScan::Found found;
  std::size_t scanned = 0;
  const auto startScan = [&] {
    m_encoding = encodingByMark({m_bytes.data.get(), m_bytes.size});
    m_textBegin = byteOrderMark(m_encoding).size();
    scan.emplace(m_encoding);
    indexer.emplace(*this);
  };
  const auto scanText = [&](std::string_view text, bool atEnd) {
    do {
      scanned = scan->scan(text, scanned, atEnd, found);
      indexer->takeDown(found);
    } while (found.full());
  };
  for (;;) {
    if (m_bytes.size == m_bytes.capacity) {
      // The file grew while it was read.
      Bytes larger;
      larger.capacity = m_bytes.capacity * 2;
      larger.data = std::make_unique_for_overwrite<char[]>(larger.capacity);
      std::memcpy(larger.data.get(), m_bytes.data.get(), m_bytes.size);
      larger.size = m_bytes.size;
      m_bytes = std::move(larger);
    }
    const std::size_t room = std::min(kReadPieceBytes, m_bytes.capacity - m_bytes.size);
    const std::size_t got = read(std::span<char>(m_bytes.data.get() + m_bytes.size, room));
    if (got == 0) break;
    m_bytes.size += got;
    if (!scan && m_bytes.size >= 3) startScan();
    if (scan) {
      scanText({m_bytes.data.get() + m_textBegin, m_bytes.size - m_textBegin}, false);
    }
  }
  if (!scan) startScan();
  m_textEnd = m_bytes.size;
  if (isUtf16(m_encoding) && (m_textEnd - m_textBegin) % 2 != 0) --m_textEnd;
  scanText(fileText(), true);

  // The empty piece after a final break is no line.
  const std::size_t textSize = m_textEnd - m_textBegin;
  if (fileLineStart(m_lineStarts.size() - 1) == textSize) {
    m_lineStarts.pop_back();
    m_fileFinalLineBreak = !m_lineStarts.empty();
  }
  if (m_lineStarts.size() > static_cast<std::size_t>(INT_MAX)) throw std::length_error("lines");
  m_fileLines = m_lineStarts.size();
  m_fileOnlyCrLf = scan->onlyCrLf();
  m_count = static_cast<int>(m_fileLines);
  m_finalLineBreak = m_fileFinalLineBreak;
  if (m_fileLines > 0)
    m_runs.push_back(Run{.fromFile = true, .first = 0, .count = m_fileLines, .inserted = {}});
}

void ScriptLineBuffer::LoadFromFile(const std::string& path) {
  platform::SequentialFile file(path);
  // The old text goes before the new one is read, not after.
  Clear();
  try {
    withinMemory(
        [&] { readPieces([&](std::span<char> out) { return file.read(out); }, file.size()); });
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
    loaded.readPieces(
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

std::string_view ScriptLineBuffer::fileText() const {
  return {m_bytes.data.get() + m_textBegin, m_textEnd - m_textBegin};
}

std::size_t ScriptLineBuffer::fileLineStart(std::size_t line) const {
  std::uint64_t at = m_lineStarts[line];
  if (!m_lineStartWraps.empty()) {
    const auto wraps = std::upper_bound(m_lineStartWraps.begin(), m_lineStartWraps.end(), line) -
                       m_lineStartWraps.begin();
    at |= static_cast<std::uint64_t>(wraps) << 32;
  }
  return static_cast<std::size_t>(at);
}

std::size_t ScriptLineBuffer::fileLineNext(std::size_t line) const {
  return line + 1 < m_fileLines ? fileLineStart(line + 1) : m_textEnd - m_textBegin;
}

std::size_t ScriptLineBuffer::fileLineEnd(std::size_t line) const {
  const std::size_t next = fileLineNext(line);
  if (line + 1 == m_fileLines && !m_fileFinalLineBreak) return next;
  return NeedleScan(m_encoding).lineEnd(fileText(), next);
}

void ScriptLineBuffer::decodeFileLine(std::size_t line, bool cut, std::u16string& out) const {
  const std::size_t start = fileLineStart(line);
  std::size_t length = fileLineEnd(line) - start;
  if (cut) length = std::min(length, kReadLimitBytes);
  out.clear();
  appendDecodedText(fileText().substr(start, length), m_encoding, out);
  if (cut && out.size() > kLineReadLimit) out.resize(kLineReadLimit);
}

ScriptLineBuffer::Place ScriptLineBuffer::locate(std::size_t i) const {
  std::size_t run = 0;
  for (; run < m_runs.size() && i >= m_runs[run].size(); ++run) i -= m_runs[run].size();
  return {run, i};
}

std::u16string_view ScriptLineBuffer::Read(int i, std::u16string& scratch) const {
  if (i < 0 || i >= Count()) return {};
  const auto [run, offset] = locate(static_cast<std::size_t>(i));
  const Run& lines = m_runs[run];
  if (!lines.fromFile) return std::u16string_view(lines.inserted[offset]).substr(0, kLineReadLimit);
  decodeFileLine(lines.first + offset, true, scratch);
  return scratch;
}

std::u16string_view ScriptLineBuffer::Get(int i) const {
  if (i < 0 || i >= Count()) return {};
  std::u16string& read = m_reads.emplace_back();
  return Read(i, read);
}

int ScriptLineBuffer::NextNeedleLine(int from) const {
  std::size_t index = 0;  // of the run's first line
  const auto wanted = static_cast<std::size_t>(std::max(from, 0));
  for (const Run& run : m_runs) {
    if (wanted < index + run.size()) {
      const std::size_t skip = wanted > index ? wanted - index : 0;
      if (!run.fromFile) return static_cast<int>(index + skip);
      const auto hit =
          std::lower_bound(m_needleLines.begin(), m_needleLines.end(), run.first + skip);
      if (hit != m_needleLines.end() && *hit < run.first + run.count) {
        return static_cast<int>(index + (*hit - run.first));
      }
    }
    index += run.size();
  }
  return Count();
}

void ScriptLineBuffer::forgetReads() {
  m_fileVersion.reset();
  m_reads.clear();
}

void ScriptLineBuffer::insertAt(std::size_t i, std::vector<std::u16string> lines) {
  if (lines.empty()) return;
  const std::size_t added = lines.size();
  const auto [run, offset] = locate(i);
  if (run < m_runs.size() && !m_runs[run].fromFile) {
    std::vector<std::u16string>& inserted = m_runs[run].inserted;
    inserted.insert(inserted.begin() + static_cast<std::ptrdiff_t>(offset),
                    std::make_move_iterator(lines.begin()), std::make_move_iterator(lines.end()));
  } else if (offset == 0 && run > 0 && !m_runs[run - 1].fromFile) {
    std::vector<std::u16string>& inserted = m_runs[run - 1].inserted;
    inserted.insert(inserted.end(), std::make_move_iterator(lines.begin()),
                    std::make_move_iterator(lines.end()));
  } else {
    // Room first, so that nothing below can fail half done.
    m_runs.reserve(m_runs.size() + 2);
    const auto at = static_cast<std::ptrdiff_t>(run);
    if (offset > 0) {
      // Inside a run of the file's lines, which goes on after the inserted ones.
      Run& head = m_runs[run];
      Run tail{.fromFile = true,
               .first = head.first + offset,
               .count = head.count - offset,
               .inserted = {}};
      head.count = offset;
      m_runs.insert(m_runs.begin() + at + 1, std::move(tail));
    }
    m_runs.insert(m_runs.begin() + at + (offset > 0 ? 1 : 0),
                  Run{.fromFile = false, .first = 0, .count = 0, .inserted = std::move(lines)});
  }
  m_count += static_cast<int>(added);
}

void ScriptLineBuffer::Insert(int i, std::u16string_view s) {
  if (i < 0 || i > Count()) return;
  // Taken before anything changes: `s` may be a line of this buffer.
  std::vector<std::u16string> lines;
  withinMemory([&] { lines.emplace_back(s); });
  const bool empty = s.empty();
  forgetReads();
  withinMemory([&] { insertAt(static_cast<std::size_t>(i), std::move(lines)); });
  if (i == Count() - 1) {
    // Appending keeps a text that ends without a break so, unless the new last
    // line is empty: an empty last line exists only before a final break.
    if (Count() == 1 || m_finalLineBreak || empty) m_finalLineBreak = true;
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
  forgetReads();
  withinMemory([&] { insertAt(static_cast<std::size_t>(i), lines); });
}

void ScriptLineBuffer::Delete(int i) {
  if (i < 0 || i >= Count()) return;
  forgetReads();
  const bool lastLine = i == Count() - 1;
  const auto [run, offset] = locate(static_cast<std::size_t>(i));
  if (m_runs[run].fromFile && offset > 0 && offset + 1 < m_runs[run].count) {
    // A line inside a run of the file's lines splits the run in two.
    withinMemory([&] { m_runs.reserve(m_runs.size() + 1); });
    Run& head = m_runs[run];
    Run tail{.fromFile = true,
             .first = head.first + offset + 1,
             .count = head.count - offset - 1,
             .inserted = {}};
    head.count = offset;
    m_runs.insert(m_runs.begin() + static_cast<std::ptrdiff_t>(run) + 1, std::move(tail));
  } else {
    Run& lines = m_runs[run];
    if (!lines.fromFile) {
      lines.inserted.erase(lines.inserted.begin() + static_cast<std::ptrdiff_t>(offset));
    } else {
      if (offset == 0) ++lines.first;
      --lines.count;
    }
    if (lines.size() == 0) m_runs.erase(m_runs.begin() + static_cast<std::ptrdiff_t>(run));
  }
  --m_count;
  // Without a final break, deleting the last line keeps the break before it;
  // a text left empty has no break at all.
  if (lastLine) m_finalLineBreak = Count() > 0;
}

std::u16string ScriptLineBuffer::Text() const {
  std::u16string text;
  std::u16string line;
  std::size_t index = 0;
  for (const Run& run : m_runs) {
    for (std::size_t k = 0; k < run.size(); ++k, ++index) {
      if (run.fromFile) {
        decodeFileLine(run.first + k, false, line);
        text += line;
      } else {
        text += run.inserted[k];
      }
      if (index + 1 < static_cast<std::size_t>(Count()) || m_finalLineBreak) text += kLineBreak;
    }
  }
  return text;
}

template <typename Write>
void ScriptLineBuffer::writePieces(Write write) const {
  Pieces<Write> pieces(write);
  pieces.add(byteOrderMark(m_encoding));
  std::string lineBreak;
  appendEncodedText(kLineBreak, m_encoding, lineBreak);
  const std::string_view text = fileText();
  const std::size_t unit = isUtf16(m_encoding) ? 2 : 1;
  std::size_t index = 0;  // of the run's first line
  for (const Run& run : m_runs) {
    index += run.size();
    const bool lastRun = index == static_cast<std::size_t>(Count());
    if (!run.fromFile) {
      for (std::size_t k = 0; k < run.inserted.size(); ++k) {
        appendEncodedText(run.inserted[k], m_encoding, pieces.piece());
        if (!lastRun || k + 1 < run.inserted.size() || m_finalLineBreak) pieces.add(lineBreak);
      }
      continue;
    }
    // The file's lines as their bytes stand: every stretch of lines whose
    // breaks are CR LF in one piece, any other break written as CR LF.
    const std::size_t last = run.first + run.count - 1;
    std::size_t from = fileLineStart(run.first);
    for (std::size_t line = m_fileOnlyCrLf ? last : run.first; line <= last; ++line) {
      const bool breakWanted = line < last || !lastRun || m_finalLineBreak;
      const std::size_t end = fileLineEnd(line);
      const std::size_t next = fileLineNext(line);
      if (breakWanted && next - end == 2 * unit) {
        if (line == last) pieces.add(text.substr(from, next - from));
        continue;
      }
      pieces.add(text.substr(from, end - from));
      if (breakWanted) pieces.add(lineBreak);
      from = next;
    }
  }
  pieces.add(std::string_view(m_bytes.data.get(), m_bytes.size).substr(m_textEnd));
  pieces.flush();
}

std::string ScriptLineBuffer::SaveToBytes() const {
  std::string bytes;
  withinMemory([&] {
    bytes.reserve(m_bytes.size + 64 * m_runs.size());
    writePieces([&](std::string_view piece) { bytes.append(piece); });
  });
  return bytes;
}

void ScriptLineBuffer::SaveToFile(const std::string& path) const {
  platform::AtomicFileWriter file(path);
  withinMemory([&] { writePieces([&](std::string_view piece) { file.write(piece); }); });
  file.commit();
  m_fileVersion = platform::fileVersion(path);
}

}  // namespace glutwacht
