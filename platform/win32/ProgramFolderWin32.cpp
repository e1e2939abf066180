// The running program's folder, as the system loaded it.
#include <string>

#include "platform/ProgramFolder.h"
#include "platform/win32/WideText.h"

namespace glutwacht::platform {

std::string programFolder() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length =
        ::GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) return {};
    if (length < path.size()) {
      path.resize(length);
      break;
    }
    // The name was cut off: try again with room for a long path.
    if (path.size() >= 32768) return {};
    path.resize(path.size() * 2);
  }
  const auto separator = path.find_last_of(L"\\/");
  return separator == std::wstring::npos ? std::string() : utf8FromWide(path.substr(0, separator));
}

}  // namespace glutwacht::platform
