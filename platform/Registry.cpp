// Reading text values of the Windows registry, whoever keeps it.
#include "platform/Registry.h"

#include "text/Utf.h"

namespace glutwacht::platform {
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
