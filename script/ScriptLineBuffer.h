// The one buffer that holds the selected script as lines, with the encoding it was read in.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/FileSystem.h"
#include "script/TextEncoding.h"

namespace glutwacht {

// Lines are zero-based and separated by CR LF. The text may end with a final
// line break, which belongs to the text, not to a line: "A" and "A\r\n" both
// hold one line. Count takes constant time and Get decodes the one line asked
// for; a view returned by Get lasts until the buffer next changes.
//
// The buffer keeps the file's bytes as they were read and decodes a line only
// when it is asked for; what was inserted is kept as text. A save writes the
// lines of the file as their bytes stand, each break as CR LF, and encodes
// only the inserted lines, which gives the bytes that decoding the whole file
// and encoding it again would give.
class ScriptLineBuffer {
 public:
  // Get returns at most this many characters of a line; the line is kept whole.
  static constexpr std::size_t kLineReadLimit = 4096;
  // The first this many bytes of a line hold what Get shows of it in every
  // encoding: a character takes at most three bytes in UTF-8 (four make two
  // characters) and two elsewhere, so a character that the limit cuts lies past
  // the first 4096.
  static constexpr std::size_t kReadLimitBytes = 4 * kLineReadLimit;

  // Empties the text and gives its memory back at once.
  void Clear();

  // Reads a file, decides its encoding by its byte-order mark and replaces the
  // text, taking every line break (CR LF, lone LF, lone CR) for CR LF. The
  // buffer lets go of its old text before it reads the file: a large script is
  // never held twice. While the file's bytes come in, one scan finds its lines
  // and the lines that may hold a needle of the analysis (NextNeedleLine).
  // Raises Error "Datei %s kann nicht geöffnet werden. %s" and leaves the buffer
  // as it was; after the file was opened, "Stream-Lesefehler" or "Text
  // überschreitet Memo-Kapazität" (memory ran out) leave it empty.
  void LoadFromFile(const std::string& path);
  // As LoadFromFile, from bytes already read; a failure leaves the buffer as it was.
  void LoadFromBytes(std::string_view bytes);

  int Count() const { return m_count; }
  // Line i cut to its first 4096 characters; the empty text for i < 0 or i >= Count.
  std::u16string_view Get(int i) const;
  // As Get, but a line that must be decoded is decoded into `scratch`, and the
  // view lasts until `scratch` or the buffer changes: for reading many lines
  // once each without the buffer keeping them.
  std::u16string_view Read(int i, std::u16string& scratch) const;
  // The first line from `from` on that may hold a needle of ScriptNeedles.h in
  // what Get shows of it: every line that does, a few that do not (see
  // NeedleScan.h), and every inserted line; Count() when there is none.
  int NextNeedleLine(int from) const;

  // Puts s in as line i (0 <= i <= Count); any other i changes nothing.
  void Insert(int i, std::u16string_view s);
  // As Insert of each of `lines` in turn at i, i + 1, and so on.
  void InsertLines(int i, const std::vector<std::u16string>& lines);
  // Removes line i (0 <= i < Count); any other i changes nothing.
  void Delete(int i);

  // Writes the whole text in KeptEncoding, with its byte-order mark, replacing
  // the file in one step. Raises Error "Datei "%s" kann nicht erstellt werden.
  // %s" or "Stream-Schreibfehler"; the file and the buffer are then unchanged.
  void SaveToFile(const std::string& path) const;
  // The bytes SaveToFile writes.
  std::string SaveToBytes() const;

  ScriptEncoding KeptEncoding() const { return m_encoding; }
  bool HasFinalLineBreak() const { return m_finalLineBreak; }
  // The whole text, lines joined by CR LF.
  std::u16string Text() const;
  // The version of the file this text was last read from or saved to; none
  // once the text changed, after Clear or LoadFromBytes, or when the system
  // could not say.
  const std::optional<platform::FileVersion>& FileVersion() const { return m_fileVersion; }

 private:
  // The file's bytes as read, mark and all, which never change: copies of the
  // buffer share them. Not a string: a string would clear its memory before
  // the file is read into it.
  struct Bytes {
    std::shared_ptr<char[]> data;
    std::size_t size = 0;
    std::size_t capacity = 0;
  };
  // A run of the text's lines: lines [first, first + count) of the file, or
  // lines inserted since it was read. Scripts run to many thousands of lines
  // and an edit inserts or replaces a few, so a handful of runs hold them all.
  struct Run {
    bool fromFile = true;
    std::size_t first = 0;
    std::size_t count = 0;
    std::vector<std::u16string> inserted;

    std::size_t size() const { return fromFile ? count : inserted.size(); }
  };
  struct Place {
    std::size_t run;
    std::size_t offset;  // of the line in its run
  };
  class Indexer;

  // The file's text: its bytes less the mark and an odd last byte of UTF-16.
  std::string_view fileText() const;
  std::size_t fileLineStart(std::size_t line) const;
  // Where the file's line ends, before its break.
  std::size_t fileLineEnd(std::size_t line) const;
  // Where the file's line ends with its break (= fileLineEnd for a last line without one).
  std::size_t fileLineNext(std::size_t line) const;
  // Decodes the file's line; at most what Get shows of it when `cut`.
  void decodeFileLine(std::size_t line, bool cut, std::u16string& out) const;
  // The run and place of line i (0 <= i <= Count; Count is past the last run).
  Place locate(std::size_t i) const;
  void forgetReads();
  void insertAt(std::size_t i, std::vector<std::u16string> lines);

  // Reads the pieces `read` hands over (0 bytes: the end) into this buffer,
  // which must be empty, scanning them as they come; `sizeHint` is the file's
  // size in bytes.
  template <typename ReadPiece>
  void readPieces(ReadPiece read, std::uint64_t sizeHint);
  // Hands the bytes of the text to `write`, a piece at a time.
  template <typename Write>
  void writePieces(Write write) const;

  Bytes m_bytes;
  std::size_t m_textBegin = 0;
  std::size_t m_textEnd = 0;
  // Where each line of the file begins in fileText(): the low 32 bits, and the
  // lines at which the bits above go up by one (none in a file under 4 GiB).
  std::vector<std::uint32_t> m_lineStarts;
  std::vector<std::size_t> m_lineStartWraps;
  std::size_t m_fileLines = 0;
  bool m_fileFinalLineBreak = false;
  bool m_fileOnlyCrLf = true;  // every break of the file is CR LF: its bytes need no change
  std::vector<std::uint32_t> m_needleLines;  // lines of the file that may hold a needle
  std::vector<Run> m_runs;
  int m_count = 0;
  bool m_finalLineBreak = false;
  ScriptEncoding m_encoding = ScriptEncoding::Ansi;
  // The lines Get decoded since the text last changed, which its views show.
  mutable std::deque<std::u16string> m_reads;
  // Set by SaveToFile too, which changes no text.
  mutable std::optional<platform::FileVersion> m_fileVersion;
};

}  // namespace glutwacht
