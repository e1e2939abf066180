// Reading one value from a registry file that Wine keeps in a prefix.
#include "platform/posix/WineRegistry.h"

#include <cstddef>

#include "text/AsciiCase.h"
#include "text/Utf.h"

namespace glutwacht::platform::wine {
namespace {

// Hands out a text's lines one by one, without their CR LF or LF.
class LineReader {
 public:
  explicit LineReader(std::string_view text) : m_rest(text) {}

  bool next(std::string_view& line) {
    if (m_rest.empty()) return false;
    const std::size_t end = m_rest.find('\n');
    line = m_rest.substr(0, end);
    m_rest = end == std::string_view::npos ? std::string_view() : m_rest.substr(end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return true;
  }

 private:
  std::string_view m_rest;
};

bool isSpace(char c) {
  return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\r';
}

std::string_view trimmedFront(std::string_view text) {
  while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
  return text;
}

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Reads up to `maxDigits` hex digits; nullopt when there is none.
std::optional<std::uint32_t> readHex(std::string_view& text, std::size_t maxDigits) {
  std::uint32_t value = 0;
  std::size_t digits = 0;
  while (digits < maxDigits && !text.empty() && hexDigit(text.front()) >= 0) {
    value = value * 16 + static_cast<std::uint32_t>(hexDigit(text.front()));
    text.remove_prefix(1);
    ++digits;
  }
  if (digits == 0) return std::nullopt;
  return value;
}

// Wine writes only ASCII, but a file edited by hand may carry UTF-8; a byte that
// starts no valid sequence is taken as the Latin-1 character of that number.
void appendUtf8Sequence(std::string_view& text, std::u16string& out) {
  char32_t codePoint = 0;
  const std::size_t length = text::decodeUtf8Sequence(text, codePoint);
  if (length == 0) {
    out += static_cast<char16_t>(static_cast<unsigned char>(text.front()));
    text.remove_prefix(1);
    return;
  }
  out += text::utf16FromUtf8(text.substr(0, length));
  text.remove_prefix(length);
}

char16_t escapedCharacter(char letter) {
  switch (letter) {
    case 'a':
      return 0x07;
    case 'b':
      return 0x08;
    case 'e':
      return 0x1B;
    case 'f':
      return 0x0C;
    case 'n':
      return 0x0A;
    case 'r':
      return 0x0D;
    case 't':
      return 0x09;
    case 'v':
      return 0x0B;
    default:
      return static_cast<char16_t>(static_cast<unsigned char>(letter));
  }
}

// Decodes an escaped text up to the first unescaped `terminator` and removes it,
// terminator included, from `text`. False when the terminator is missing.
bool readEscaped(std::string_view& text, char terminator, std::u16string& out) {
  while (!text.empty()) {
    const char c = text.front();
    if (c == terminator) {
      text.remove_prefix(1);
      return true;
    }
    if (static_cast<unsigned char>(c) >= 0x80) {
      appendUtf8Sequence(text, out);
      continue;
    }
    text.remove_prefix(1);
    if (c != '\\') {
      out += static_cast<char16_t>(c);
      continue;
    }
    if (text.empty()) return false;
    const char letter = text.front();
    if (letter == 'x') {
      text.remove_prefix(1);
      const std::optional<std::uint32_t> unit = readHex(text, 4);
      out += unit ? static_cast<char16_t>(*unit) : u'x';
    } else if (letter >= '0' && letter <= '7') {
      std::uint32_t unit = 0;
      for (int digits = 0;
           digits < 3 && !text.empty() && text.front() >= '0' && text.front() <= '7'; ++digits) {
        unit = unit * 8 + static_cast<std::uint32_t>(text.front() - '0');
        text.remove_prefix(1);
      }
      out += static_cast<char16_t>(unit);
    } else {
      text.remove_prefix(1);
      out += escapedCharacter(letter);
    }
  }
  return false;
}

std::u16string utf16(std::string_view utf8) {
  std::u16string out;
  std::string_view rest = utf8;
  while (!rest.empty()) {
    if (static_cast<unsigned char>(rest.front()) >= 0x80) {
      appendUtf8Sequence(rest, out);
    } else {
      out += static_cast<char16_t>(rest.front());
      rest.remove_prefix(1);
    }
  }
  return out;
}

bool startsWith(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

std::string littleEndianBytes(std::u16string_view units) {
  std::string bytes;
  bytes.reserve(units.size() * 2 + 2);
  for (const char16_t unit : units) {
    bytes += static_cast<char>(unit & 0xFF);
    bytes += static_cast<char>(unit >> 8);
  }
  bytes.append(2, '\0');
  return bytes;
}

// A comma-separated list of bytes; a trailing backslash continues it on the next line.
std::optional<std::string> readByteList(std::string_view text, LineReader& lines) {
  std::string bytes;
  for (;;) {
    text = trimmedFront(text);
    while (!text.empty() && hexDigit(text.front()) >= 0) {
      const std::optional<std::uint32_t> byte = readHex(text, 8);
      if (!byte || *byte > 0xFF) return std::nullopt;
      bytes += static_cast<char>(*byte);
      text = trimmedFront(text);
      if (!text.empty() && text.front() == ',') text.remove_prefix(1);
      text = trimmedFront(text);
    }
    if (text.empty()) return bytes;
    if (text.front() != '\\' || !lines.next(text)) return std::nullopt;
  }
}

// The type written in "str(N):" or "hex(N):", with the text after the colon.
std::optional<std::uint32_t> readTypeTag(std::string_view& text) {
  const std::optional<std::uint32_t> type = readHex(text, 8);
  if (!type || !startsWith(text, "):")) return std::nullopt;
  text.remove_prefix(2);
  return type;
}

std::optional<RegistryValue> readText(std::string_view text, std::uint32_t type) {
  std::u16string units;
  if (!readEscaped(text, '"', units)) return std::nullopt;
  return RegistryValue{.type = type, .data = littleEndianBytes(units)};
}

std::optional<RegistryValue> readData(std::string_view text, LineReader& lines) {
  constexpr std::uint32_t kText = 1;
  constexpr std::uint32_t kBinary = 3;
  constexpr std::uint32_t kDword = 4;
  if (startsWith(text, "\"")) return readText(text.substr(1), kText);
  if (startsWith(text, "str:\"")) return readText(text.substr(5), kText);
  if (startsWith(text, "str(")) {
    text.remove_prefix(4);
    const std::optional<std::uint32_t> type = readTypeTag(text);
    if (!type || !startsWith(text, "\"")) return std::nullopt;
    return readText(text.substr(1), *type);
  }
  if (startsWith(text, "dword:")) {
    text.remove_prefix(6);
    const std::uint32_t number = readHex(text, 8).value_or(0);
    std::string bytes;
    for (int shift = 0; shift < 32; shift += 8)
      bytes += static_cast<char>((number >> shift) & 0xFF);
    return RegistryValue{.type = kDword, .data = bytes};
  }
  std::optional<std::uint32_t> type;
  if (startsWith(text, "hex:")) {
    text.remove_prefix(4);
    type = kBinary;
  } else if (startsWith(text, "hex(")) {
    text.remove_prefix(4);
    type = readTypeTag(text);
  }
  if (!type) return std::nullopt;
  std::optional<std::string> bytes = readByteList(text, lines);
  if (!bytes) return std::nullopt;
  return RegistryValue{.type = *type, .data = std::move(*bytes)};
}

// The value on a line that begins with its quoted name or "@", when its name is
// `name`; nullopt for another name.
std::optional<RegistryValue> readValueLine(std::string_view line, std::u16string_view name,
                                           LineReader& lines) {
  std::u16string lineName;
  if (line.front() == '@') {
    line.remove_prefix(1);
  } else {
    line.remove_prefix(1);
    if (!readEscaped(line, '"', lineName)) return std::nullopt;
  }
  if (!text::equalIgnoringAsciiCase<char16_t>(lineName, name)) return std::nullopt;
  line = trimmedFront(line);
  std::optional<RegistryValue> value;
  if (startsWith(line, "=")) value = readData(trimmedFront(line.substr(1)), lines);
  return value ? value : RegistryValue{};
}

}  // namespace

PrefixArchitecture prefixArchitecture(std::string_view registryFile) {
  LineReader lines(registryFile);
  std::string_view line;
  while (lines.next(line)) {
    line = trimmedFront(line);
    // Wine writes its global options before the first key.
    if (startsWith(line, "[")) break;
    if (line == "#arch=win64") return PrefixArchitecture::Win64;
    if (line == "#arch=win32") return PrefixArchitecture::Win32;
  }
  return PrefixArchitecture::Win32;
}

std::optional<RegistryValue> findRegistryValue(std::string_view registryFile, std::string_view key,
                                               std::string_view name) {
  const std::u16string wantedKey = utf16(key);
  const std::u16string wantedName = utf16(name);
  std::optional<RegistryValue> found;
  bool inKey = false;
  LineReader lines(registryFile);
  std::string_view line;
  while (lines.next(line)) {
    line = trimmedFront(line);
    if (line.empty()) continue;
    if (line.front() == '[') {
      std::u16string keyName;
      line.remove_prefix(1);
      inKey = readEscaped(line, ']', keyName) && text::equalIgnoringAsciiCase<char16_t>(keyName, wantedKey);
    } else if (inKey && (line.front() == '"' || line.front() == '@')) {
      // A later line for the same value replaces an earlier one, as when Wine loads the file.
      if (std::optional<RegistryValue> value = readValueLine(line, wantedName, lines))
        found = value;
    }
  }
  return found;
}

std::string textOf(const RegistryValue& value) {
  std::u16string units;
  for (std::size_t i = 0; i + 1 < value.data.size(); i += 2) {
    const auto unit = static_cast<char16_t>(static_cast<unsigned char>(value.data[i]) |
                                            (static_cast<unsigned char>(value.data[i + 1]) << 8));
    if (unit == 0) break;
    units += unit;
  }
  return text::utf8FromUtf16(units);
}

}  // namespace glutwacht::platform::wine
