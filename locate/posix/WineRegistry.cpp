// Reading one value from a registry file that Wine keeps in a prefix.
#include "locate/posix/WineRegistry.h"

#include <algorithm>
#include <cstddef>
#include <unordered_set>

#include "text/AsciiCase.h"
#include "text/Utf.h"

namespace glutwacht::locate::wine {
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

// Registry names compare ignoring case: ASCII letters folded to lower case.
std::u16string folded(std::u16string_view name) {
  std::u16string result(name);
  for (char16_t& c : result) c = text::asciiLower(c);
  return result;
}

// FNV-1a over the UTF-16 code units of a folded name.
struct NameHash {
  std::uint64_t value = 14695981039346656037ull;
  void add(char16_t unit) { value = (value ^ unit) * 1099511628211ull; }
};

// The component `index` of a key path with single backslashes.
std::string_view component(std::string_view path, std::size_t index) {
  for (; index > 0; --index) {
    const std::size_t separator = path.find('\\');
    if (separator == std::string_view::npos) return {};
    path.remove_prefix(separator + 1);
  }
  return path.substr(0, path.find('\\'));
}

bool startsWithSeparated(std::u16string_view name, std::u16string_view parent) {
  return name.size() > parent.size() + 1 && name.substr(0, parent.size()) == parent &&
         name[parent.size()] == u'\\';
}

// The key as a 32-bit program sees it in a 64-bit prefix: Wine, like 64-bit
// Windows, keeps that view of HKLM\Software below Software\Wow6432Node.
std::string wow64Key(std::string_view key) {
  const std::size_t separator = std::min(key.find('\\'), key.size());
  std::string redirected(key.substr(0, separator));
  redirected += "\\Wow6432Node";
  redirected += key.substr(separator);
  return redirected;
}

bool isSoftwareKey(std::string_view key) {
  return folded(utf16(key.substr(0, key.find('\\')))) == u"software";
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

RegistryFile::RegistryFile(std::string text) : m_text(std::move(text)) {
  std::size_t offset = 0;
  bool inSection = false;
  std::u16string name;
  while (offset < m_text.size()) {
    const std::size_t lineEnd = std::min(m_text.find('\n', offset), m_text.size());
    std::string_view line = trimmedFront(std::string_view(m_text).substr(offset, lineEnd - offset));
    const std::size_t next = std::min(lineEnd + 1, m_text.size());
    if (!line.empty() && line.front() == '[') {
      if (inSection) m_sections.back().end = offset;
      line.remove_prefix(1);
      const auto nameOffset = static_cast<std::size_t>(line.data() - m_text.data());
      name.clear();
      // A header whose name does not end is no key: its lines belong to none.
      inSection = readEscaped(line, ']', name);
      if (inSection) {
        Section section{.hash = 0,
                        .parents = m_parentHashes.size(),
                        .depth = 1,
                        .name = nameOffset,
                        .begin = next,
                        .end = m_text.size()};
        NameHash hash;
        for (const char16_t unit : folded(name)) {
          if (unit == u'\\') {
            m_parentHashes.push_back(hash.value);
            ++section.depth;
          }
          hash.add(unit);
        }
        section.hash = hash.value;
        m_byHash.emplace_back(section.hash, m_sections.size());
        m_sections.push_back(section);
      }
    }
    offset = next;
  }
  std::sort(m_byHash.begin(), m_byHash.end());
}

std::u16string RegistryFile::foldedNameOf(const Section& section) const {
  std::string_view header = std::string_view(m_text).substr(section.name);
  std::u16string name;
  readEscaped(header, ']', name);
  return folded(name);
}

bool hasWineHeader(std::string_view registryFile) {
  std::string_view first = registryFile.substr(0, registryFile.find('\n'));
  if (!first.empty() && first.back() == '\r') first.remove_suffix(1);
  return first == "WINE REGISTRY Version 2";
}

std::optional<RegistryValue> RegistryFile::value(std::string_view key,
                                                 std::string_view name) const {
  const std::u16string wanted = folded(utf16(key));
  NameHash hash;
  for (const char16_t unit : wanted) hash.add(unit);
  const auto first = std::lower_bound(m_byHash.begin(), m_byHash.end(),
                                      std::pair<std::uint64_t, std::size_t>(hash.value, 0));
  const std::u16string wantedName = utf16(name);
  std::optional<RegistryValue> found;
  for (auto entry = first; entry != m_byHash.end() && entry->first == hash.value; ++entry) {
    const Section& section = m_sections[entry->second];
    if (foldedNameOf(section) != wanted) continue;
    LineReader lines(std::string_view(m_text).substr(section.begin, section.end - section.begin));
    std::string_view line;
    while (lines.next(line)) {
      line = trimmedFront(line);
      if (line.empty() || (line.front() != '"' && line.front() != '@')) continue;
      // A later line for the same value replaces an earlier one, as when Wine loads the file.
      if (std::optional<RegistryValue> value = readValueLine(line, wantedName, lines))
        found = value;
    }
  }
  return found;
}

std::vector<std::string> RegistryFile::subkeys(std::string_view key) const {
  const std::u16string parent = folded(utf16(key));
  NameHash hash;
  std::size_t depth = 1;
  for (const char16_t unit : parent) {
    depth += unit == u'\\' ? 1 : 0;
    hash.add(unit);
  }
  std::vector<std::string> names;
  std::unordered_set<std::u16string> seen;
  for (const Section& section : m_sections) {
    if (section.depth <= depth || m_parentHashes[section.parents + depth - 1] != hash.value) {
      continue;
    }
    const std::u16string name = foldedNameOf(section);
    if (!startsWithSeparated(name, parent)) continue;
    std::string_view header = std::string_view(m_text).substr(section.name);
    std::u16string spelled;
    readEscaped(header, ']', spelled);
    const std::string child(component(text::utf8FromUtf16(spelled), depth));
    const std::u16string foldedChild = folded(utf16(child));
    if (child.empty() || !seen.insert(foldedChild).second) continue;
    names.push_back(child);
  }
  return names;
}

std::optional<RegistryValue> findRegistryValue(std::string_view registryFile, std::string_view key,
                                               std::string_view name) {
  return RegistryFile(std::string(registryFile)).value(key, name);
}

PrefixRegistry::PrefixRegistry(std::string systemReg, std::string userReg)
    : m_architecture(prefixArchitecture(systemReg)),
      m_system(std::move(systemReg)),
      m_user(std::move(userReg)) {}

std::string PrefixRegistry::keyInFile(RegistryRoot root, RegistryView view,
                                      std::string_view key) const {
  const bool redirected = root == RegistryRoot::LocalMachine && view == RegistryView::Bits32 &&
                          m_architecture == PrefixArchitecture::Win64 && isSoftwareKey(key);
  return redirected ? wow64Key(key) : std::string(key);
}

std::optional<RegistryValue> PrefixRegistry::value(RegistryRoot root, RegistryView view,
                                                   std::string_view key,
                                                   std::string_view name) const {
  const RegistryFile& file = root == RegistryRoot::LocalMachine ? m_system : m_user;
  return file.value(keyInFile(root, view, key), name);
}

std::vector<std::string> PrefixRegistry::subkeys(RegistryRoot root, RegistryView view,
                                                 std::string_view key) const {
  const RegistryFile& file = root == RegistryRoot::LocalMachine ? m_system : m_user;
  return file.subkeys(keyInFile(root, view, key));
}

}  // namespace glutwacht::locate::wine
