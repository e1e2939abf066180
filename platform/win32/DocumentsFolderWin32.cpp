// The user's documents folder on Windows, as the shell names it.
#ifndef _WIN32_WINNT
#define _WIN32_WINNT 0x0601  // SHGetKnownFolderPath came with Windows Vista.
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
// The shell's headers need windows.h before them.
#include <knownfolders.h>
#include <shlobj.h>

#include <memory>
#include <string>

#include "platform/DocumentsFolder.h"
#include "platform/win32/WideText.h"

namespace glutwacht::platform {
namespace {

struct TaskMemoryFree {
  void operator()(wchar_t* text) const { ::CoTaskMemFree(text); }
};

}  // namespace

std::string documentsFolder() {
  PWSTR raw = nullptr;
  const HRESULT result = ::SHGetKnownFolderPath(FOLDERID_Documents, 0, nullptr, &raw);
  // The shell's text must be freed whether or not the call succeeded.
  const std::unique_ptr<wchar_t, TaskMemoryFree> path(raw);
  if (FAILED(result) || path == nullptr) return {};
  std::string folder = utf8FromWide(path.get());
  while (!folder.empty() && (folder.back() == '\\' || folder.back() == '/')) folder.pop_back();
  return folder;
}

}  // namespace glutwacht::platform
