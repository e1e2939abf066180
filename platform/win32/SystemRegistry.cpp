// The Windows registry, read with read access only.
#include "platform/win32/SystemRegistry.h"

#include "platform/win32/WideText.h"

namespace glutwacht::platform {
namespace {

// Closes a registry key when it goes out of scope, also when an error unwinds.
class RegistryKey {
 public:
  RegistryKey(RegistryRoot root, RegistryView view, std::string_view key) {
    const REGSAM viewFlag = view == RegistryView::Bits32 ? KEY_WOW64_32KEY : KEY_WOW64_64KEY;
    if (::RegOpenKeyExW(root == RegistryRoot::LocalMachine ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER,
                        wideFromUtf8(key).c_str(), 0, KEY_READ | viewFlag,
                        &m_key) != ERROR_SUCCESS) {
      m_key = nullptr;
    }
  }
  ~RegistryKey() {
    if (m_key != nullptr) ::RegCloseKey(m_key);
  }
  RegistryKey(const RegistryKey&) = delete;
  RegistryKey& operator=(const RegistryKey&) = delete;

  HKEY get() const { return m_key; }

 private:
  HKEY m_key = nullptr;
};

}  // namespace

std::optional<RegistryValue> SystemRegistry::value(RegistryRoot root, RegistryView view,
                                                   std::string_view key,
                                                   std::string_view name) const {
  const RegistryKey opened(root, view, key);
  if (opened.get() == nullptr) return std::nullopt;
  const std::wstring wideName = wideFromUtf8(name);
  DWORD type = REG_NONE;
  DWORD size = 0;
  if (::RegQueryValueExW(opened.get(), wideName.c_str(), nullptr, &type, nullptr, &size) !=
      ERROR_SUCCESS) {
    return std::nullopt;
  }
  std::string data;
  for (;;) {
    // Two bytes more than asked for, so that a text without its NUL still ends in one.
    data.assign(size + 2, '\0');
    DWORD got = static_cast<DWORD>(data.size());
    const LSTATUS status = ::RegQueryValueExW(opened.get(), wideName.c_str(), nullptr, &type,
                                              reinterpret_cast<BYTE*>(data.data()), &got);
    size = got;
    if (status == ERROR_SUCCESS) break;
    // The value grew between the two calls: ask again with its new size.
    if (status != ERROR_MORE_DATA) return std::nullopt;
  }
  data.resize(size);
  return RegistryValue{.type = type, .data = std::move(data)};
}

std::vector<std::string> SystemRegistry::subkeys(RegistryRoot root, RegistryView view,
                                                 std::string_view key) const {
  const RegistryKey opened(root, view, key);
  std::vector<std::string> names;
  if (opened.get() == nullptr) return names;
  for (DWORD index = 0;; ++index) {
    // Key names have at most 255 characters.
    wchar_t name[256];
    DWORD length = 256;
    const LSTATUS status =
        ::RegEnumKeyExW(opened.get(), index, name, &length, nullptr, nullptr, nullptr, nullptr);
    if (status == ERROR_NO_MORE_ITEMS) break;
    if (status == ERROR_SUCCESS) names.push_back(utf8FromWide(std::wstring_view(name, length)));
  }
  return names;
}

}  // namespace glutwacht::platform
