// The one buffer that holds the selected script as lines, with the encoding it was read in.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "script/TextEncoding.h"

namespace glutwacht {

// Lines are zero-based and separated by CR LF. The text may end with a final
// line break, which belongs to the text, not to a line: "A" and "A\r\n" both
// hold one line. Count and Get take constant time.
class ScriptLineBuffer {
 public:
  // Get returns at most this many characters of a line; the line is kept whole.
  static constexpr std::size_t kLineReadLimit = 4096;

  void Clear();

  // Reads a file, decides its encoding by its byte-order mark and replaces the
  // text, turning every line break (CR LF, lone LF, lone CR) into CR LF.
  // Raises Error "Datei %s kann nicht geöffnet werden. %s" and leaves the buffer
  // as it was; "Text überschreitet Memo-Kapazität" when memory runs out.
  void LoadFromFile(const std::string& path);
  // As LoadFromFile, from bytes already read.
  void LoadFromBytes(std::string_view bytes);

  int Count() const { return static_cast<int>(m_lines.size()); }
  // Line i cut to its first 4096 characters; the empty text for i < 0 or i >= Count.
  std::u16string_view Get(int i) const;

  // Puts s in as line i (0 <= i <= Count); any other i changes nothing.
  void Insert(int i, std::u16string_view s);
  // Removes line i (0 <= i < Count); any other i changes nothing.
  void Delete(int i);

  // Writes the whole text in KeptEncoding, with its byte-order mark, replacing
  // the file in one step. Raises Error "Datei "%s" kann nicht erstellt werden. %s"
  // or "Stream-Schreibfehler"; the file and the buffer are then unchanged.
  void SaveToFile(const std::string& path) const;
  // The bytes SaveToFile writes.
  std::string SaveToBytes() const;

  ScriptEncoding KeptEncoding() const { return m_encoding; }
  bool HasFinalLineBreak() const { return m_finalLineBreak; }
  // The whole text, lines joined by CR LF.
  std::u16string Text() const;

 private:
  std::vector<std::u16string> m_lines;
  bool m_finalLineBreak = false;
  ScriptEncoding m_encoding = ScriptEncoding::Ansi;
  std::string m_trailingBytes;
};

}  // namespace glutwacht
