// Reading the Windows registry: the system's own, or one that Wine keeps in a prefix's files.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace glutwacht::platform {

enum class RegistryRoot { LocalMachine, CurrentUser };

// The two views 64-bit Windows keeps of HKEY_LOCAL_MACHINE\Software: 32-bit
// programs such as the game, its installers and Steam see the 32-bit one.
enum class RegistryView { Bits32, Bits64 };

// A value as Windows hands it out: its type and its bytes. Text values carry
// UTF-16LE code units with the terminating NUL, as the registry stores them.
struct RegistryValue {
  std::uint32_t type = 0;
  std::string data;

  bool operator==(const RegistryValue&) const = default;
};

// Registry value types as Windows numbers them; only the two text types are
// read as text, and an expandable text is taken as it stands, without expanding it.
namespace registryType {
inline constexpr std::uint32_t kText = 1;            // REG_SZ
inline constexpr std::uint32_t kExpandableText = 2;  // REG_EXPAND_SZ
}  // namespace registryType

constexpr bool isTextType(std::uint32_t type) {
  return type == registryType::kText || type == registryType::kExpandableText;
}

// Read access to one registry. Key paths are below the root, with single
// backslashes; names compare ignoring letter case, as Windows compares them.
class Registry {
 public:
  virtual ~Registry() = default;

  // nullopt when the key cannot be opened or holds no value of that name; the
  // empty name is the key's default value.
  virtual std::optional<RegistryValue> value(RegistryRoot root, RegistryView view,
                                             std::string_view key, std::string_view name) const = 0;
  // The names of the key's direct subkeys; empty when the key cannot be opened.
  virtual std::vector<std::string> subkeys(RegistryRoot root, RegistryView view,
                                           std::string_view key) const = 0;
};

// A text value's UTF-8 text up to its first NUL, as the toolkit takes it; an odd
// last byte is dropped and a lone surrogate becomes U+FFFD.
std::string textOf(const RegistryValue& value);

// What one value gives when it is read as text.
struct RegistryText {
  enum class Kind {
    Missing,  // no such key or value, or a value without data (read as empty whatever its type)
    Text,     // a text value (REG_SZ, or REG_EXPAND_SZ taken without expanding it)
    NotText,  // data of another type
  };
  Kind kind = Kind::Missing;
  std::string text;
};
RegistryText readRegistryText(const Registry& registry, RegistryRoot root, RegistryView view,
                              std::string_view key, std::string_view name);

}  // namespace glutwacht::platform
