// Reads the game's install folder from its uninstall entry in the Windows registry.
#include <algorithm>
#include <string>

#include "platform/Error.h"
#include "platform/GameLocation.h"
#include "platform/Messages.h"
#include "platform/win32/WideText.h"

namespace glutwacht::platform {
namespace {

// Closes a registry key when it goes out of scope, also when an error unwinds.
class RegistryKey {
 public:
  RegistryKey() = default;
  ~RegistryKey() {
    if (m_key != nullptr) ::RegCloseKey(m_key);
  }
  RegistryKey(const RegistryKey&) = delete;
  RegistryKey& operator=(const RegistryKey&) = delete;

  HKEY* receive() { return &m_key; }
  HKEY get() const { return m_key; }

 private:
  HKEY m_key = nullptr;
};

}  // namespace

std::string readInstallLocation() {
  RegistryKey key;
  // Read access is all this needs, and unlike full access it is granted without
  // administrator rights. The game is a 32-bit program, so its entry lives in
  // the registry's 32-bit view.
  if (::RegOpenKeyExW(HKEY_LOCAL_MACHINE, wideFromUtf8(kUninstallKey).c_str(), 0,
                      KEY_READ | KEY_WOW64_32KEY, key.receive()) != ERROR_SUCCESS) {
    return {};
  }
  const std::wstring name = wideFromUtf8(kInstallLocationValue);
  DWORD type = REG_NONE;
  DWORD size = 0;
  if (::RegQueryValueExW(key.get(), name.c_str(), nullptr, &type, nullptr, &size) !=
      ERROR_SUCCESS) {
    return {};
  }
  std::wstring data;
  for (;;) {
    // One unit more than asked for, so that an odd size still fits.
    data.assign(size / sizeof(wchar_t) + 1, L'\0');
    DWORD got = static_cast<DWORD>(data.size() * sizeof(wchar_t));
    const LSTATUS status = ::RegQueryValueExW(key.get(), name.c_str(), nullptr, &type,
                                              reinterpret_cast<BYTE*>(data.data()), &got);
    size = got;
    if (status == ERROR_SUCCESS) break;
    // The value grew between the two calls: ask again with its new size.
    if (status != ERROR_MORE_DATA) return {};
  }
  // A value without data reads as empty whatever its type, as the toolkit the
  // game's tools are written with reads it.
  if (size == 0) return {};
  if (!isTextType(type)) throw Error(std::string(messages::kInvalidInstallLocationType));
  // Taken unexpanded, up to the first NUL.
  data.resize(size / sizeof(wchar_t));
  data.resize(std::min(data.find(L'\0'), data.size()));
  return utf8FromWide(data);
}

}  // namespace glutwacht::platform
