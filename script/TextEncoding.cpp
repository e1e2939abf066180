// Decoding and encoding scripts in UTF-8, UTF-16 and the ANSI code page, byte for byte reversibly.
#include "script/TextEncoding.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <utility>

#include "platform/AnsiCodePage.h"
#include "text/Utf.h"

namespace glutwacht {
namespace {

// The three marks begin with different byte pairs, so at most one of them can match the start of a
// file.
constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LEMark = "\xFF\xFE";
constexpr std::string_view kUtf16BEMark = "\xFE\xFF";

// In code units: a piece takes 16 KiB on the stack, and longer text goes through it in several
// rounds.
constexpr std::size_t kPieceUnits = 8192;

// UTF-16 code units are kept as they stand, lone surrogates included.
void appendDecodedUtf16(std::string_view bytes, bool bigEndian, std::u16string& out) {
  std::array<char16_t, kPieceUnits> piece;
  // Whole units only: five bytes give two units, and the fifth byte is left to the caller.
  const std::size_t units = bytes.size() / 2;
  for (std::size_t done = 0; done < units;) {
    const std::size_t take = std::min(piece.size(), units - done);
    // Copied rather than read through a char16_t pointer, because the bytes may begin at an odd
    // address.
    std::memcpy(piece.data(), bytes.data() + 2 * done, 2 * take);
    // Swaps only when the file's byte order differs from the machine's. On a little-endian machine
    // the big-endian bytes 00 41 load as 0x4100 and become 0x0041, "A".
    if (bigEndian != (std::endian::native == std::endian::big)) {
      for (std::size_t i = 0; i < take; ++i) {
        piece[i] = static_cast<char16_t>((piece[i] << 8) | (piece[i] >> 8));
      }
    }
    out.append(piece.data(), take);
    done += take;
  }
}

void appendEncodedUtf16(std::u16string_view text, bool bigEndian, std::string& out) {
  std::array<char16_t, kPieceUnits> piece;
  for (std::size_t done = 0; done < text.size();) {
    const std::size_t take = std::min(piece.size(), text.size() - done);
    std::memcpy(piece.data(), text.data() + done, 2 * take);
    if (bigEndian != (std::endian::native == std::endian::big)) {
      for (std::size_t i = 0; i < take; ++i) {
        piece[i] = static_cast<char16_t>((piece[i] << 8) | (piece[i] >> 8));
      }
    }
    out.append(reinterpret_cast<const char*>(piece.data()), 2 * take);
    done += take;
  }
}

// How many bytes of `bytes` can be decoded before the next piece arrives. In
// UTF-8 and the ANSI code pages a character never holds an ASCII byte except as
// the whole character or the trail of two bytes, so decoding is back in step
// after every ASCII byte; in UTF-16 after every pair of bytes.
std::size_t completeBytes(std::string_view bytes, ScriptEncoding encoding) {
  if (encoding == ScriptEncoding::Utf16LE || encoding == ScriptEncoding::Utf16BE) {
    return bytes.size() - bytes.size() % 2;
  }
  // Searches backwards for the last ASCII byte and cuts behind it. For 41 C3 the result is 1, so
  // C3 waits; a piece without an ASCII byte gives 0 and waits whole.
  for (std::size_t i = bytes.size(); i > 0; --i) {
    if (static_cast<unsigned char>(bytes[i - 1]) < 0x80) return i;
  }
  return 0;
}

}  // namespace

void ScriptDecoder::decodeWhole(std::string_view bytes, std::u16string& out) {
  appendDecodedText(bytes, m_encoding, out);
}

void appendDecodedText(std::string_view bytes, ScriptEncoding encoding, std::u16string& out) {
  switch (encoding) {
    case ScriptEncoding::Ansi:
      platform::appendDecodedAnsi(bytes, out);
      break;
    case ScriptEncoding::Utf8:
      text::appendUtf16FromUtf8(bytes, out, text::IllFormed::Escape);
      break;
    case ScriptEncoding::Utf16LE:
    case ScriptEncoding::Utf16BE:
      appendDecodedUtf16(bytes, encoding == ScriptEncoding::Utf16BE, out);
      break;
  }
}

void ScriptDecoder::decode(std::string_view piece, std::u16string& out) {
  // With the encoding known and nothing waiting, the piece is decoded straight from the caller's
  // memory; otherwise it must first be joined to the bytes before it.
  if (!m_waiting.empty() || !m_encodingKnown) {
    m_waiting.append(piece);
    piece = m_waiting;
    if (!m_encodingKnown) {
      // Two bytes such as EF BB could still grow into a mark, so nothing is decoded yet; finish
      // decides for a file that ends here.
      if (piece.size() < kUtf8Mark.size()) return;
      m_encoding = encodingByMark(piece);
      m_encodingKnown = true;
      // Shortens only the view. The mark stays in m_waiting until the rest replaces it below.
      piece.remove_prefix(byteOrderMark(m_encoding).size());
    }
  }
  const std::size_t complete = completeBytes(piece, m_encoding);
  decodeWhole(piece.substr(0, complete), out);
  // Copied aside before m_waiting, which `piece` may view, is overwritten.
  std::string rest(piece.substr(complete));
  m_waiting = std::move(rest);
}

// Must follow the last decode, since whatever waits is now taken as complete, even a character cut
// short.
void ScriptDecoder::finish(std::u16string& out) {
  std::string_view rest = m_waiting;
  // Still undecided only for a file under three bytes. FF FE alone becomes UTF-16LE with empty
  // text.
  if (!m_encodingKnown) {
    m_encoding = encodingByMark(rest);
    m_encodingKnown = true;
    rest.remove_prefix(byteOrderMark(m_encoding).size());
  }
  decodeWhole(rest, out);
  const bool utf16 = m_encoding == ScriptEncoding::Utf16LE || m_encoding == ScriptEncoding::Utf16BE;
  // At most one byte waits in UTF-16, and decodeWhole makes no unit of it, so it is kept here.
  // `rest` views m_waiting, which may therefore be cleared only afterwards.
  if (utf16 && rest.size() % 2 != 0) m_trailingBytes.assign(1, rest.back());
  m_waiting.clear();
}

DecodedScript decodeScript(std::string_view bytes) {
  ScriptDecoder decoder;
  DecodedScript result;
  decoder.decode(bytes, result.text);
  decoder.finish(result.text);
  // Read after finish, which settles the encoding of a very short file and is the only step that
  // sets the trailing bytes.
  result.encoding = decoder.encoding();
  result.trailingBytes = decoder.trailingBytes();
  return result;
}

ScriptEncoding encodingByMark(std::string_view bytes) {
  if (bytes.starts_with(kUtf8Mark)) return ScriptEncoding::Utf8;
  if (bytes.starts_with(kUtf16LEMark)) return ScriptEncoding::Utf16LE;
  if (bytes.starts_with(kUtf16BEMark)) return ScriptEncoding::Utf16BE;
  return ScriptEncoding::Ansi;
}

// The views point to constants, so they stay valid for the whole run.
std::string_view byteOrderMark(ScriptEncoding encoding) {
  switch (encoding) {
    case ScriptEncoding::Utf8:
      return kUtf8Mark;
    case ScriptEncoding::Utf16LE:
      return kUtf16LEMark;
    case ScriptEncoding::Utf16BE:
      return kUtf16BEMark;
    case ScriptEncoding::Ansi:
      break;
  }
  return {};
}

void appendEncodedText(std::u16string_view text, ScriptEncoding encoding, std::string& out) {
  switch (encoding) {
    case ScriptEncoding::Ansi:
      platform::appendEncodedAnsi(text, out);
      break;
    case ScriptEncoding::Utf8:
      text::appendUtf8FromUtf16(text, out, text::IllFormed::Escape);
      break;
    case ScriptEncoding::Utf16LE:
    case ScriptEncoding::Utf16BE:
      appendEncodedUtf16(text, encoding == ScriptEncoding::Utf16BE, out);
      break;
  }
}

std::string encodeScript(std::u16string_view text, ScriptEncoding encoding,
                         std::string_view trailingBytes) {
  std::string bytes;
  // Exact for UTF-16, an estimate otherwise: "€" takes three bytes in UTF-8, and the string then
  // grows as needed.
  bytes.reserve(byteOrderMark(encoding).size() + 2 * text.size() + trailingBytes.size());
  bytes.append(byteOrderMark(encoding));
  appendEncodedText(text, encoding, bytes);
  // Last, because an odd byte placed before the text would shift every UTF-16 pair after it.
  bytes.append(trailingBytes);
  return bytes;
}

}  // namespace glutwacht
