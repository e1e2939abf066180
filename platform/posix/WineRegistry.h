// Reading one value from a registry file that Wine keeps in a prefix (system.reg).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace glutwacht::platform::wine {

// A value as Windows hands it out: its type and its bytes. Text values carry
// UTF-16LE code units with the terminating NUL, as the registry stores them.
struct RegistryValue {
  std::uint32_t type = 0;
  std::string data;

  bool operator==(const RegistryValue&) const = default;
};

enum class PrefixArchitecture { Win32, Win64 };

// The prefix's architecture from the file's "#arch=" line. A file without one is
// a 32-bit prefix, as Wine itself reads it.
PrefixArchitecture prefixArchitecture(std::string_view registryFile);

// The value `name` of the key `key` (a path below HKEY_LOCAL_MACHINE with single
// backslashes; the empty name is the key's default value), both compared ignoring
// letter case. nullopt when the file holds no such key or value. A value line that
// cannot be read gives a value of type 0 without data, which is how Wine loads it.
//
// The file's format: sections "[Key\\Path] seconds" in which a doubled backslash
// separates key names; values "Name"=..., or @=... for the default value, as
// "text" (REG_SZ), str(N):"text", dword:hhhhhhhh, hex:bytes (REG_BINARY) or
// hex(N):bytes, where a byte list may go on after a trailing backslash on the next
// line. Texts escape characters outside ASCII as \x with up to four hex digits of a
// UTF-16 code unit, control characters as C escapes or up to three octal digits,
// and backslash, quotes and brackets with a backslash.
std::optional<RegistryValue> findRegistryValue(std::string_view registryFile, std::string_view key,
                                               std::string_view name);

// A text value's UTF-8 text up to its first NUL, as the toolkit takes it; an odd
// last byte is dropped and a lone surrogate becomes U+FFFD.
std::string textOf(const RegistryValue& value);

}  // namespace glutwacht::platform::wine
