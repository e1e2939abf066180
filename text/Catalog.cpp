// The catalogs compiled in (gettext's binary format, made by msgfmt at build time) and the lookup.
#include "text/Catalog.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <optional>
#include <utility>
#include <vector>

#include "text/Catalogs.inc"  // kGermanCatalog, kEnglishCatalog: the bytes of each .mo file

namespace glutwacht {
namespace {

std::atomic<Language> g_language{Language::German};

std::string_view beforeNul(std::string_view text) {
  return text.substr(0, text.find('\0'));
}

// A catalog in gettext's binary format: a header, then two tables of (length,
// offset) pairs, the originals sorted, the translations in the same order.
class MoCatalog {
 public:
  explicit MoCatalog(std::string_view bytes) : m_bytes(bytes) {
    if (m_bytes.size() < 28) return;
    const std::uint32_t magic = word(0);
    m_swapped = magic == 0xde120495u;
    if (!m_swapped && magic != 0x950412deu) return;
    m_count = word(8);
    m_originals = word(12);
    m_translations = word(16);
    if (m_originals + 8ull * m_count > m_bytes.size() ||
        m_translations + 8ull * m_count > m_bytes.size()) {
      m_count = 0;
    }
  }

  // msgfmt sorts the originals as C strings: a text with two forms counts
  // only up to the NUL before its second form.
  std::optional<std::string_view> find(std::string_view original) const {
    const std::string_view key = beforeNul(original);
    std::uint32_t low = 0;
    std::uint32_t high = m_count;
    while (low < high) {
      const std::uint32_t middle = low + (high - low) / 2;
      const std::string_view candidate = string(m_originals, middle);
      const int order = beforeNul(candidate).compare(key);
      if (order == 0) {
        if (candidate != original) return std::nullopt;
        return string(m_translations, middle);
      }
      if (order < 0) {
        low = middle + 1;
      } else {
        high = middle;
      }
    }
    return std::nullopt;
  }

  std::vector<std::pair<std::string_view, std::string_view>> entries() const {
    std::vector<std::pair<std::string_view, std::string_view>> all;
    for (std::uint32_t i = 0; i < m_count; ++i) {
      const std::string_view original = string(m_originals, i);
      if (!original.empty()) all.emplace_back(original, string(m_translations, i));
    }
    return all;
  }

 private:
  std::uint32_t word(std::size_t at) const {
    std::uint32_t value = 0;
    std::memcpy(&value, m_bytes.data() + at, sizeof(value));
    if (m_swapped) {
      value = (value >> 24) | ((value >> 8) & 0xFF00u) | ((value << 8) & 0xFF0000u) | (value << 24);
    }
    return value;
  }

  std::string_view string(std::uint32_t table, std::uint32_t index) const {
    // Within the file: the constructor checked that both tables end inside it.
    const std::size_t at = std::size_t{table} + std::size_t{8} * index;
    const std::uint32_t length = word(at);
    const std::uint32_t offset = word(at + 4);
    if (offset > m_bytes.size() || length > m_bytes.size() - offset) return {};
    return m_bytes.substr(offset, length);
  }

  std::string_view m_bytes;
  bool m_swapped = false;
  std::uint32_t m_count = 0;
  std::uint32_t m_originals = 0;
  std::uint32_t m_translations = 0;
};

const MoCatalog& catalogOf(Language language) {
  static const MoCatalog german(
      std::string_view(reinterpret_cast<const char*>(kGermanCatalog), sizeof(kGermanCatalog)));
  static const MoCatalog english(
      std::string_view(reinterpret_cast<const char*>(kEnglishCatalog), sizeof(kEnglishCatalog)));
  return language == Language::German ? german : english;
}

}  // namespace

void setLanguage(Language language) {
  g_language = language;
}

Language currentLanguage() {
  return g_language;
}

std::string_view tr(std::string_view german) {
  // The empty original is the catalog's header, no text.
  if (german.empty()) return german;
  const std::optional<std::string_view> found = catalogOf(g_language).find(german);
  return found && !found->empty() ? *found : german;
}

// A text with two forms is one original of both forms joined by a NUL, and
// both languages use the first form for exactly one.
std::vector<std::pair<std::string_view, std::string_view>> catalogEntries(Language language) {
  return catalogOf(language).entries();
}

std::string_view trCount(std::string_view one, std::string_view many, long long count) {
  std::string key(one);
  key.push_back('\0');
  key.append(many);
  const std::optional<std::string_view> found = catalogOf(g_language).find(key);
  if (!found || found->empty()) return count == 1 ? one : many;
  const std::size_t split = found->find('\0');
  if (split == std::string_view::npos) return *found;
  return count == 1 ? found->substr(0, split) : found->substr(split + 1);
}

std::string format(std::string_view pattern, std::initializer_list<std::string_view> arguments) {
  std::string text;
  text.reserve(pattern.size());
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    const char next = i + 1 < pattern.size() ? pattern[i + 1] : '\0';
    if (pattern[i] == '%' && next >= '1' && next <= '9' &&
        static_cast<std::size_t>(next - '1') < arguments.size()) {
      text.append(*(arguments.begin() + (next - '1')));
      ++i;
    } else {
      text.push_back(pattern[i]);
    }
  }
  return text;
}

}  // namespace glutwacht
