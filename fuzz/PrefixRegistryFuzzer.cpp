// Feeds a Wine prefix's two registry files, of any bytes, to the registry the game-folder search
// reads there: subkeys listed, values read in both views. The input is system.reg, then a NUL,
// then user.reg (Wine escapes every NUL in its files, so none stands in one).
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "FuzzCheck.h"
#include "locate/posix/WineRegistry.h"

namespace glutwacht::fuzz {
namespace {

using locate::wine::PrefixArchitecture;
using locate::wine::PrefixRegistry;
using platform::RegistryRoot;
using platform::RegistryValue;
using platform::RegistryView;

struct Place {
  RegistryRoot root;
  std::string_view key;
};

// The keys whose subkeys the search lists or reads.
constexpr std::array kPlaces{
    Place{RegistryRoot::LocalMachine, "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall"},
    Place{RegistryRoot::LocalMachine, "SOFTWARE\\GOG.com\\Games"},
    Place{RegistryRoot::CurrentUser, "Software\\Valve\\Steam"},
};

std::string asciiLower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lower;
}

// A key path as a section header spells it: backslashes doubled.
std::string header(std::string_view key) {
  std::string text = "\n[";
  for (const char c : key) {
    text += c;
    if (c == '\\') text += '\\';
  }
  return text + "] 1700000000\n";
}

RegistryValue utf16Text(std::string_view ascii) {
  RegistryValue value{.type = platform::registryType::kText, .data = {}};
  for (const char c : ascii) value.data += {c, '\0'};
  value.data += std::string(2, '\0');
  return value;
}

void checkNames(const std::vector<std::string>& names) {
  std::vector<std::string> folded;
  for (const std::string& name : names) {
    require(!name.empty() && name.find('\\') == std::string::npos,
            "a subkey is one name, never empty");
    folded.push_back(asciiLower(name));
  }
  std::sort(folded.begin(), folded.end());
  require(std::adjacent_find(folded.begin(), folded.end()) == folded.end(),
          "each subkey is named once, whatever its letter case");
}

void checkPlace(const PrefixRegistry& registry, const Place& place, RegistryView view) {
  const std::vector<std::string> names = registry.subkeys(place.root, view, place.key);
  checkNames(names);
  require(registry.subkeys(place.root, view, asciiUpper(place.key)) == names,
          "subkeys are listed whatever the key's letter case");
  for (const std::string& name : names) {
    const std::string key = std::string(place.key) + "\\" + name;
    require(registry.value(place.root, view, key, "DisplayName") ==
                registry.value(place.root, view, asciiUpper(key), "displayname"),
            "a subkey's values are found whatever the letter case");
    checkNames(registry.subkeys(place.root, view, key));
  }
}

// In a 64-bit prefix the 32-bit view of HKLM\Software lies below Software\Wow6432Node; a
// 32-bit prefix has one view.
void checkViews(const PrefixRegistry& registry, const Place& place) {
  std::string seenBy64Bits(place.key);
  if (place.root == RegistryRoot::LocalMachine &&
      registry.architecture() == PrefixArchitecture::Win64) {
    seenBy64Bits.insert(seenBy64Bits.find('\\'), "\\Wow6432Node");
  }
  require(registry.subkeys(place.root, RegistryView::Bits32, place.key) ==
              registry.subkeys(place.root, RegistryView::Bits64, seenBy64Bits),
          "the 32-bit view is the 64-bit view's Wow6432Node");
}

// A key added at the end of a file is listed last, after every subkey listed before, and its
// value is read, whatever damage the file holds before it.
constexpr std::string_view kAddedName = "ZzGlutwacht";

void addKeys(std::string& systemReg, std::string& userReg) {
  for (const Place& place : kPlaces) {
    std::string& file = place.root == RegistryRoot::LocalMachine ? systemReg : userReg;
    file +=
        header(std::string(place.key) + "\\" + std::string(kAddedName)) + "\"Zz\"=\"Caesar IV\"\n";
  }
}

void checkAddedKey(const PrefixRegistry& before, const PrefixRegistry& after, const Place& place) {
  std::vector<std::string> names = before.subkeys(place.root, RegistryView::Bits64, place.key);
  const bool named = std::any_of(names.begin(), names.end(), [](const std::string& name) {
    return asciiLower(name) == asciiLower(kAddedName);
  });
  if (!named) names.emplace_back(kAddedName);
  require(after.subkeys(place.root, RegistryView::Bits64, place.key) == names,
          "a key added at the end is listed last");
  const std::string added = std::string(place.key) + "\\" + std::string(kAddedName);
  require(after.value(place.root, RegistryView::Bits64, added, "Zz") == utf16Text("Caesar IV"),
          "the value of a key added at the end is read");
}

void check(std::string_view input) {
  const std::size_t split = input.find('\0');
  std::string systemReg(input.substr(0, split));
  std::string userReg(split == std::string_view::npos ? std::string_view()
                                                      : input.substr(split + 1));
  const PrefixRegistry registry(systemReg, userReg);
  addKeys(systemReg, userReg);
  const PrefixRegistry added(std::move(systemReg), std::move(userReg));
  for (const Place& place : kPlaces) {
    for (const RegistryView view : {RegistryView::Bits32, RegistryView::Bits64}) {
      checkPlace(registry, place, view);
    }
    checkViews(registry, place);
    checkAddedKey(registry, added, place);
  }
}

}  // namespace
}  // namespace glutwacht::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  glutwacht::fuzz::check({reinterpret_cast<const char*>(data), size});
  return 0;
}
