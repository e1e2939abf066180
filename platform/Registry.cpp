// Reading text values of the Windows registry, whoever keeps it.
#include "platform/Registry.h"

namespace glutwacht::platform {
namespace {

void appendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

}  // namespace

std::string textOf(const RegistryValue& value) {
  std::u16string units;
  for (std::size_t i = 0; i + 1 < value.data.size(); i += 2) {
    const auto unit = static_cast<char16_t>(static_cast<unsigned char>(value.data[i]) |
                                            (static_cast<unsigned char>(value.data[i + 1]) << 8));
    if (unit == 0) break;
    units += unit;
  }
  return utf8FromUtf16(units);
}

std::string utf8FromUtf16(std::u16string_view units) {
  std::string text;
  for (std::size_t i = 0; i < units.size(); ++i) {
    const char16_t unit = units[i];
    const bool high = unit >= 0xD800 && unit <= 0xDBFF;
    const bool lowFollows =
        i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF;
    if (high && lowFollows) {
      appendUtf8(text,
                 0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) + (units[++i] - 0xDC00u));
    } else if (unit >= 0xD800 && unit <= 0xDFFF) {
      appendUtf8(text, 0xFFFD);
    } else {
      appendUtf8(text, unit);
    }
  }
  return text;
}

RegistryText readRegistryText(const Registry& registry, RegistryRoot root, RegistryView view,
                              std::string_view key, std::string_view name) {
  const std::optional<RegistryValue> value = registry.value(root, view, key, name);
  // A value without data reads as empty whatever its type, as the toolkit the
  // game's tools are written with reads it.
  if (!value || value->data.empty()) return {};
  if (!isTextType(value->type)) return {.kind = RegistryText::Kind::NotText, .text = {}};
  return {.kind = RegistryText::Kind::Text, .text = textOf(*value)};
}

}  // namespace glutwacht::platform
