// One pass over a script's bytes as its file holds them: where its lines end and which lines may
// hold a needle of the analysis, without decoding a character.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "script/TextEncoding.h"

namespace glutwacht {

// Every needle the analysis looks for on every line is ASCII, and an ASCII
// character of a script's text stands in its file as its own code unit, and
// no other unit stands for it: in UTF-8 each byte of a longer character is
// 0x80 or more; the ANSI code pages keep ASCII as it is (a letter may be the
// second byte of a two-byte character there, CR and LF never are); UTF-16 holds
// the character's own unit. So the lines that breaks end in the file are the
// lines of the text, and a line whose text holds a needle holds the needle's
// units in the file. The scan finds all such lines and a few more (a letter
// that is the second byte of a character, a needle past what Get shows of a
// long line), which the analysis tells apart once it has decoded them.
class NeedleScan {
 public:
  // The bytes a scan needs after the last position it reads, unless the text
  // ends there, and before the first: the longest needle in UTF-16 and a block.
  static constexpr std::size_t kLookAhead = 128;
  static constexpr std::size_t kLookBehind = 64;

  // What one scan found, in the order of the bytes. A scan stops once it has
  // found kLines lines, so that what it found fits here.
  struct Found {
    static constexpr std::size_t kLines = 1024;

    // Where the lines found begin: just after each break.
    std::size_t lines = 0;
    std::array<std::size_t, kLines + 64> lineStarts;
    // The lines that hold a needle's units, each as the number of lines found
    // before it: 0 is the line the scan began in.
    std::size_t needleLines = 0;
    std::array<std::size_t, kLines + 65> needleLineNumbers;

    bool full() const { return lines >= kLines; }
  };

  explicit NeedleScan(ScriptEncoding encoding);

  // Bytes per code unit: 2 in UTF-16, else 1.
  std::size_t unitBytes() const { return m_form == Form::Bytes ? 1 : 2; }
  // No break scanned so far was a lone CR or a lone LF.
  bool onlyCrLf() const { return m_onlyCrLf; }

  // Scans `text` from `from` on, to its end when `atEnd`, else to kLookAhead
  // before it (in whole units), and returns where it stopped: there, or
  // earlier when `found` is full. The next scan goes on from there. `text`
  // holds whole units from the script's first one, or from at least
  // kLookBehind bytes before `from`. `found` holds what this scan found.
  std::size_t scan(std::string_view text, std::size_t from, bool atEnd, Found& found);

  // Where the line ends whose break ends just before `next` (an index into
  // `text`, which holds whole units from the script's first one or from at
  // least two units before the break).
  std::size_t lineEnd(std::string_view text, std::size_t next) const;

  enum class Form { Bytes, Utf16LE, Utf16BE };

 private:
  Form m_form;
  bool m_onlyCrLf = true;
};

}  // namespace glutwacht
