// Decoding a script's bytes to UTF-16 text and back, losslessly, in the four
// encodings a script can have.
#pragma once

#include <string>
#include <string_view>

namespace glutwacht {

// The encoding a script was read in; a save writes it back the same way.
// Ansi is the system's ANSI code page (Windows-1252 where the system has none).
enum class ScriptEncoding { Ansi, Utf8, Utf16LE, Utf16BE };

struct DecodedScript {
  ScriptEncoding encoding = ScriptEncoding::Ansi;
  std::u16string text;  // line breaks exactly as in the file
  // Bytes after the text that no code unit can carry (the odd last byte of a
  // UTF-16 file); written back after the text.
  std::string trailingBytes;
};

// Decides the encoding by the byte-order mark (EF BB BF, FF FE, FE FF, tested in
// that order; none means ANSI) and decodes the bytes after it, so that encoding
// the result again gives back exactly these bytes, whatever they are: a byte
// that is not part of well-formed UTF-8 becomes the lone surrogate U+DC00 plus
// the byte (U+DC80 to U+DCFF), UTF-16 code units stay as they are, unpaired
// surrogates included, and every byte of the ANSI code page has a character.
DecodedScript decodeScript(std::string_view bytes);

// Decodes a script handed over piece by piece, as it is read, to exactly the
// text decodeScript gives for the whole: a character cut by a piece's end waits
// for the next piece. The first three bytes decide the encoding.
class ScriptDecoder {
 public:
  // Appends the text of the next piece of the file to `out`.
  void decode(std::string_view piece, std::u16string& out);
  // After the last piece: appends what still waits.
  void finish(std::u16string& out);

  // Valid once three bytes, or all of a shorter file, have been decoded.
  ScriptEncoding encoding() const { return m_encoding; }
  // The bytes after the text that no code unit can carry (see DecodedScript).
  const std::string& trailingBytes() const { return m_trailingBytes; }

 private:
  void decodeWhole(std::string_view bytes, std::u16string& out);

  bool m_encodingKnown = false;
  ScriptEncoding m_encoding = ScriptEncoding::Ansi;
  std::string m_waiting;  // bytes that may belong to a character of the next piece
  std::string m_trailingBytes;
};

// The mark (if the encoding has one), the encoded text, then `trailingBytes`.
// Characters the ANSI code page cannot hold become "?"; in UTF-8 a lone
// U+DC80 to U+DCFF becomes its byte again and any other lone surrogate U+FFFD.
std::string encodeScript(std::u16string_view text, ScriptEncoding encoding,
                         std::string_view trailingBytes = {});

// The pieces of encodeScript, for writers that encode a text piece by piece.
// The byte-order mark of an encoding, empty for the ANSI code page.
std::string_view byteOrderMark(ScriptEncoding encoding);
// The encoding whose mark begins `bytes` (EF BB BF, FF FE, FE FF, tested in that
// order; none means ANSI); decodeScript looks at the first three bytes.
ScriptEncoding encodingByMark(std::string_view bytes);
// Appends `text` encoded without a mark. Pieces cut at a line break encode to
// the same bytes as the whole.
void appendEncodedText(std::u16string_view text, ScriptEncoding encoding, std::string& out);
// Appends the text of `bytes` (no mark; in UTF-16 whole units), as decodeScript
// decodes them. Pieces cut at a line break decode to the same text as the whole,
// and encoding the text again gives back the bytes.
void appendDecodedText(std::string_view bytes, ScriptEncoding encoding, std::u16string& out);

}  // namespace glutwacht
