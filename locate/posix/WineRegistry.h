// Reading the registry files that Wine keeps in a prefix (system.reg, user.reg).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "locate/RegistryTerms.h"

namespace glutwacht::locate::wine {

enum class PrefixArchitecture { Win32, Win64 };

// The prefix's architecture from the file's "#arch=" line. A file without one is
// a 32-bit prefix, as Wine itself reads it.
PrefixArchitecture prefixArchitecture(std::string_view registryFile);

// Whether the file begins with Wine's header line; Wine loads no file that does not.
bool hasWineHeader(std::string_view registryFile);

// One registry file, its keys found once so that many values can be read.
//
// The file's format: the line "WINE REGISTRY Version 2", global options such as
// "#arch=win64", then sections "[Key\\Path] seconds" in which a doubled backslash
// separates key names; values "Name"=..., or @=... for the default value, as
// "text" (REG_SZ), str(N):"text", dword:hhhhhhhh, hex:bytes (REG_BINARY) or
// hex(N):bytes, where a byte list may go on after a trailing backslash on the next
// line. Texts escape characters outside ASCII as \x with up to four hex digits of a
// UTF-16 code unit, control characters as C escapes or up to three octal digits,
// and backslash, quotes and brackets with a backslash.
class RegistryFile {
 public:
  explicit RegistryFile(std::string text);

  // The value `name` of the key `key` (a path with single backslashes; the empty
  // name is the key's default value), both compared ignoring letter case. nullopt
  // when the file holds no such key or value. A value line that cannot be read
  // gives a value of type 0 without data, which is how Wine loads it; of two lines
  // for one value the later counts, also across two sections of one key.
  std::optional<RegistryValue> value(std::string_view key, std::string_view name) const;

  // The names of the key's direct subkeys, in the file's order, each once; a key
  // that only appears as part of a longer key's path counts too.
  std::vector<std::string> subkeys(std::string_view key) const;

 private:
  // Prefixes run to tens of thousands of keys, of which a handful are read: a key
  // is found by hashes of its folded name and of the names of its parents, and
  // only then decoded.
  struct Section {
    std::uint64_t hash = 0;   // of the folded name
    std::size_t parents = 0;  // index of its parents' hashes in m_parentHashes
    std::size_t depth = 0;    // number of names in the path
    std::size_t name = 0;     // offset of the name, after "["
    std::size_t begin = 0;    // the section's value lines, as offsets into m_text
    std::size_t end = 0;
  };

  std::u16string foldedNameOf(const Section& section) const;

  std::string m_text;
  std::vector<Section> m_sections;
  std::vector<std::uint64_t> m_parentHashes;
  std::vector<std::pair<std::uint64_t, std::size_t>> m_byHash;  // sorted
};

// The value from a whole file, read once; see RegistryFile::value.
std::optional<RegistryValue> findRegistryValue(std::string_view registryFile, std::string_view key,
                                               std::string_view name);

// The registry of one prefix: HKEY_LOCAL_MACHINE from system.reg, HKEY_CURRENT_USER
// from user.reg. In a 64-bit prefix, as on 64-bit Windows, the 32-bit view of
// HKLM\Software lies below Software\Wow6432Node; a 32-bit prefix has one view only.
class PrefixRegistry : public Registry {
 public:
  PrefixRegistry(std::string systemReg, std::string userReg);

  // The system file's architecture line.
  PrefixArchitecture architecture() const { return m_architecture; }
  const RegistryFile& systemFile() const { return m_system; }
  const RegistryFile& userFile() const { return m_user; }

  std::optional<RegistryValue> value(RegistryRoot root, RegistryView view, std::string_view key,
                                     std::string_view name) const override;
  std::vector<std::string> subkeys(RegistryRoot root, RegistryView view,
                                   std::string_view key) const override;

 private:
  std::string keyInFile(RegistryRoot root, RegistryView view, std::string_view key) const;

  PrefixArchitecture m_architecture;
  RegistryFile m_system;
  RegistryFile m_user;
};

}  // namespace glutwacht::locate::wine
