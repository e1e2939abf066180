// Building a code page's tables from MultiByteToWideChar and WideCharToMultiByte.
#include "platform/win32/CodePageTable.h"

#include <algorithm>
#include <stdexcept>

#include "platform/win32/WideText.h"
#include "text/AsciiBlocks.h"
#include "text/Utf.h"

namespace glutwacht::platform {
namespace {

using text::isHighSurrogate;
using text::isLowSurrogate;

constexpr char16_t kEscapeBase = 0xDC00;
constexpr std::uint32_t kOneByte = 1u << 24;
constexpr std::uint32_t kTwoBytes = 2u << 24;

// The single UTF-16 unit `bytes` decode to in `codePage`, or kNone.
char16_t decodeOne(unsigned codePage, const char* bytes, int count, char16_t none) {
  wchar_t units[4] = {};
  const int length = ::MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, bytes, count, units, 4);
  return length == 1 ? static_cast<char16_t>(units[0]) : none;
}

// The bytes the system writes for `unit` in `codePage`, without best-fit
// substitutes; empty when the code page cannot hold it.
std::string encodeOne(unsigned codePage, char16_t unit) {
  const wchar_t wide = static_cast<wchar_t>(unit);
  char bytes[4] = {};
  BOOL usedDefault = FALSE;
  // UTF-7 and UTF-8 refuse the default-character flag; the tables serve code
  // pages of one or two bytes only, for which it is allowed.
  const int length = ::WideCharToMultiByte(codePage, WC_NO_BEST_FIT_CHARS, &wide, 1, bytes, 4,
                                           nullptr, &usedDefault);
  if (length <= 0 || usedDefault) return {};
  return std::string(bytes, static_cast<std::size_t>(length));
}

}  // namespace

CodePageTable::CodePageTable(unsigned codePage) : m_codePage(codePage) {
  CPINFO info{};
  if (::GetCPInfo(codePage, &info) == 0 || info.MaxCharSize > 2) {
    throw std::invalid_argument("code page " + std::to_string(codePage) +
                                " is unknown or needs more than two bytes per character");
  }
  m_single.fill(kNone);
  m_encoded.assign(0x10000, 0);
  for (unsigned i = 0; i < MAX_LEADBYTES && (info.LeadByte[i] | info.LeadByte[i + 1]) != 0;
       i += 2) {
    for (unsigned lead = info.LeadByte[i]; lead <= info.LeadByte[i + 1]; ++lead) {
      m_isLeadByte[lead] = true;
    }
  }

  // A sequence is taken only when the system writes its character back as
  // exactly that sequence: then decoding and encoding are each other's inverse.
  const auto accept = [&](const std::string& sequence, char16_t unit) {
    if (unit == kNone || isHighSurrogate(unit) || isLowSurrogate(unit)) return false;
    if (encodeOne(codePage, unit) != sequence) return false;
    std::uint32_t packed = static_cast<unsigned char>(sequence[0]);
    if (sequence.size() == 2) {
      packed = kTwoBytes | (packed << 8) | static_cast<unsigned char>(sequence[1]);
    } else {
      packed |= kOneByte;
    }
    m_encoded[unit] = packed;
    return true;
  };

  for (unsigned byte = 0; byte < 256; ++byte) {
    if (m_isLeadByte[byte]) continue;
    const std::string sequence(1, static_cast<char>(byte));
    const char16_t unit = decodeOne(codePage, sequence.data(), 1, kNone);
    if (accept(sequence, unit)) m_single[byte] = unit;
  }
  if (info.MaxCharSize == 2) {
    m_double.assign(0x10000, kNone);
    for (unsigned lead = 0; lead < 256; ++lead) {
      if (!m_isLeadByte[lead]) continue;
      for (unsigned trail = 1; trail < 256; ++trail) {
        const std::string sequence{static_cast<char>(lead), static_cast<char>(trail)};
        const char16_t unit = decodeOne(codePage, sequence.data(), 2, kNone);
        if (accept(sequence, unit)) m_double[lead * 256 + trail] = unit;
      }
    }
  }
  m_asciiAsIs = true;
  for (unsigned byte = 0; byte < 0x80; ++byte) {
    m_asciiAsIs = m_asciiAsIs && !m_isLeadByte[byte] && m_single[byte] == byte &&
                  m_encoded[byte] == (kOneByte | byte);
  }
}

const CodePageTable* CodePageTable::systemAnsi() {
  static const std::unique_ptr<CodePageTable> table = []() -> std::unique_ptr<CodePageTable> {
    try {
      return std::make_unique<CodePageTable>(::GetACP());
    } catch (const std::invalid_argument&) {
      return nullptr;
    }
  }();
  return table.get();
}

void CodePageTable::appendDecoded(std::string_view bytes, std::u16string& out) const {
  // Through a small buffer that stays in the cache; where the code page keeps
  // ASCII as it is (every ANSI code page does), ASCII goes many bytes at a time.
  std::array<char16_t, 8192> piece;
  std::size_t filled = 0;
  std::size_t i = 0;
  while (i < bytes.size()) {
    if (filled == piece.size()) {
      out.append(piece.data(), filled);
      filled = 0;
    }
    if (m_asciiAsIs) {
      const std::size_t ascii =
          text::widenAscii(bytes.data() + i, std::min(piece.size() - filled, bytes.size() - i),
                           piece.data() + filled);
      i += ascii;
      filled += ascii;
      if (i == bytes.size() || filled == piece.size()) continue;
    }
    const auto byte = static_cast<unsigned char>(bytes[i]);
    if (m_isLeadByte[byte] && i + 1 < bytes.size()) {
      const char16_t unit = m_double[byte * 256u + static_cast<unsigned char>(bytes[i + 1])];
      if (unit != kNone) {
        piece[filled++] = unit;
        i += 2;
        continue;
      }
    }
    const char16_t unit = m_single[byte];
    piece[filled++] = unit != kNone ? unit : static_cast<char16_t>(kEscapeBase + byte);
    ++i;
  }
  out.append(piece.data(), filled);
}

void CodePageTable::appendEncoded(std::u16string_view text, std::string& out) const {
  std::array<char, 8192> piece;
  std::size_t filled = 0;
  std::size_t i = 0;
  while (i < text.size()) {
    if (piece.size() - filled < 2) {
      out.append(piece.data(), filled);
      filled = 0;
    }
    if (m_asciiAsIs) {
      const std::size_t ascii = text::narrowAscii(
          text.data() + i, std::min(piece.size() - filled, text.size() - i), piece.data() + filled);
      i += ascii;
      filled += ascii;
      if (i == text.size() || piece.size() - filled < 2) continue;
    }
    const char16_t unit = text[i++];
    if (isHighSurrogate(unit)) {
      if (i < text.size() && isLowSurrogate(text[i])) ++i;
      piece[filled++] = '?';
      continue;
    }
    // Only a byte that decoding carries alone comes back from its escape;
    // every other lone surrogate is a character the code page cannot hold.
    if (unit >= kEscapeBase && unit <= kEscapeBase + 0xFF &&
        m_single[unit - kEscapeBase] == kNone) {
      piece[filled++] = static_cast<char>(unit - kEscapeBase);
      continue;
    }
    const std::uint32_t packed = m_encoded[unit];
    if (packed == 0) {
      piece[filled++] = '?';
    } else if ((packed >> 24) == 2) {
      piece[filled++] = static_cast<char>((packed >> 8) & 0xFF);
      piece[filled++] = static_cast<char>(packed & 0xFF);
    } else {
      piece[filled++] = static_cast<char>(packed & 0xFF);
    }
  }
  out.append(piece.data(), filled);
}

}  // namespace glutwacht::platform
