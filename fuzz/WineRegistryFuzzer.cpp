// Feeds registry files of any bytes to the reader of Wine's system.reg, looking up the game's entry
// as the program does.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "locate/GameLocation.h"
#include "locate/posix/WineRegistry.h"

namespace glutwacht::fuzz {
namespace {

using platform::RegistryValue;

// Well-formed UTF-8 as Unicode defines it: shortest forms, no surrogates.
bool isUtf8(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    std::size_t length = 1;
    unsigned low = 0x80, high = 0xBF;
    if (lead < 0x80) {
      ++i;
      continue;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
      length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3;
      if (lead == 0xE0) low = 0xA0;
      if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4;
      if (lead == 0xF0) low = 0x90;
      if (lead == 0xF4) high = 0x8F;
    } else {
      return false;
    }
    if (text.size() - i < length) return false;
    for (std::size_t k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if (next < low || next > high) return false;
      low = 0x80;
      high = 0xBF;
    }
    i += length;
  }
  return true;
}

void checkLookup(std::string_view file, std::string_view key) {
  const std::optional<RegistryValue> value =
      locate::wine::findRegistryValue(file, key, locate::kInstallLocationValue);
  require(locate::wine::findRegistryValue(file, asciiUpper(key), "INSTALLLOCATION") == value,
          "keys and value names are found whatever their letter case");
  if (!value) return;
  if (value->type == platform::registryType::kText) {
    require(value->data.size() % 2 == 0 && value->data.size() >= 2 &&
                value->data.substr(value->data.size() - 2) == std::string(2, '\0'),
            "a text value is UTF-16 with its terminating NUL");
  }
  require(isUtf8(locate::textOf(*value)), "a value's text is well-formed UTF-8");
}

void check(std::string_view file) {
  static_cast<void>(locate::wine::prefixArchitecture(file));
  // The game's entry in a 32-bit prefix and in the 32-bit view of a 64-bit one.
  checkLookup(file, locate::kUninstallKey);
  checkLookup(file,
              "SOFTWARE\\Wow6432Node\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\"
              "{B7666229-351B-47D9-AA6F-DF777CF04BBF}");
}

}  // namespace
}  // namespace glutwacht::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  glutwacht::fuzz::check({reinterpret_cast<const char*>(data), size});
  return 0;
}
