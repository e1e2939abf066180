// The one buffer that holds the selected script as lines, with the encoding it was read in.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/FileSystem.h"
#include "script/TextEncoding.h"

namespace glutwacht {

// Lines are zero-based and separated by CR LF. The text may end with a final
// line break, which belongs to the text, not to a line: "A" and "A\r\n" both
// hold one line. Count and Get take constant time; a view returned by Get
// lasts until the buffer next changes.
class ScriptLineBuffer {
 public:
  // Get returns at most this many characters of a line; the line is kept whole.
  static constexpr std::size_t kLineReadLimit = 4096;

  // Empties the text and gives its memory back at once.
  void Clear();

  // Reads a file, decides its encoding by its byte-order mark and replaces the
  // text, turning every line break (CR LF, lone LF, lone CR) into CR LF. The
  // file is read and decoded piece by piece into the buffer, which lets go of
  // its old text first: a large script is never held twice.
  // Raises Error "Datei %s kann nicht geöffnet werden. %s" and leaves the buffer
  // as it was; after the file was opened, "Stream-Lesefehler" or "Text
  // überschreitet Memo-Kapazität" (memory ran out) leave it empty.
  void LoadFromFile(const std::string& path);
  // As LoadFromFile, from bytes already read; a failure leaves the buffer as it was.
  void LoadFromBytes(std::string_view bytes);

  int Count() const { return static_cast<int>(m_lines.size()); }
  // Line i cut to its first 4096 characters; the empty text for i < 0 or i >= Count.
  std::u16string_view Get(int i) const;

  // Puts s in as line i (0 <= i <= Count); any other i changes nothing.
  void Insert(int i, std::u16string_view s);
  // As Insert of each of `lines` in turn at i, i + 1, and so on.
  void InsertLines(int i, const std::vector<std::u16string>& lines);
  // Removes line i (0 <= i < Count); any other i changes nothing.
  void Delete(int i);

  // Writes the whole text in KeptEncoding, with its byte-order mark, replacing
  // the file in one step; the text is encoded and written piece by piece.
  // Raises Error "Datei "%s" kann nicht erstellt werden. %s" or
  // "Stream-Schreibfehler"; the file and the buffer are then unchanged.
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
  // A line is a piece of m_characters: the decoded file as it was read, breaks
  // and all, followed by every line inserted since. Scripts run to many
  // thousands of lines, so they are not held as a string each.
  struct Line {
    std::size_t start = 0;
    std::size_t length = 0;
  };

  std::u16string_view characters(const Line& line) const {
    return std::u16string_view(m_characters).substr(line.start, line.length);
  }

  // Decodes the pieces `read` hands over (0 bytes: the end) into this buffer,
  // which must be empty; `sizeHint` is the file's size in bytes.
  template <typename Read>
  void decodePieces(Read read, std::uint64_t sizeHint);
  // Hands the encoded text to `write` a piece at a time.
  template <typename Write>
  void encodePieces(Write write) const;

  std::u16string m_characters;
  std::vector<Line> m_lines;
  bool m_finalLineBreak = false;
  ScriptEncoding m_encoding = ScriptEncoding::Ansi;
  std::string m_trailingBytes;
  // Set by SaveToFile too, which changes no text.
  mutable std::optional<platform::FileVersion> m_fileVersion;
};

}  // namespace glutwacht
