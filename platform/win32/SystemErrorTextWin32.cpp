// The system's own text for an error code, in the player's language where Windows has it.
#include <memory>
#include <string>

#include "platform/FileSystem.h"
#include "platform/win32/WideText.h"
#include "text/Catalog.h"

namespace glutwacht::platform {
namespace {

struct LocalFree {
  void operator()(wchar_t* text) const { ::LocalFree(text); }
};

std::wstring messageFor(DWORD code, DWORD language) {
  wchar_t* raw = nullptr;
  const DWORD length = ::FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, code, language, reinterpret_cast<wchar_t*>(&raw), 0, nullptr);
  const std::unique_ptr<wchar_t, LocalFree> text(raw);
  return length == 0 || raw == nullptr ? std::wstring() : std::wstring(raw, length);
}

}  // namespace

std::string systemErrorText(int code) {
  const DWORD error = static_cast<DWORD>(code);
  // The program's language first; then the system's own language.
  const DWORD language = currentLanguage() == Language::German
                             ? MAKELANGID(LANG_GERMAN, SUBLANG_GERMAN)
                             : MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US);
  std::wstring text = messageFor(error, language);
  if (text.empty()) text = messageFor(error, 0);
  if (text.empty()) return format(tr("Systemfehler %1"), {std::to_string(code)});
  // The messages end in a full stop and a line break; the texts they are set
  // into bring their own punctuation.
  while (!text.empty() && (text.back() <= L' ' || text.back() == L'.')) text.pop_back();
  return utf8FromWide(text);
}

}  // namespace glutwacht::platform
