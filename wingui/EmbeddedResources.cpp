// What travels inside glutwacht.exe: the two fonts, the logo and the manual in each language, the
// placeholder.
#include "wingui/EmbeddedResources.h"

#include <cstdint>
#include <optional>

#include "app/LanguageResources.h"
#include "platform/win32/WideText.h"
#include "wingui/Windows.h"

namespace glutwacht::win {

std::int32_t fontStepNumber(HANDLE handle) {
  // The handle only names the installed fonts; AddFontMemResourceEx promises
  // no more than zero for a failure. Wine hands out the address of its copy
  // of the font, scrambled: a 32-bit program, whose memory lies below 2 GiB,
  // always reads that as a negative number, a 64-bit one often as a number
  // beyond 32 bits. Either is an installed font.
  return handle == nullptr ? 0 : 1;
}

std::string_view resourceBytes(const wchar_t* name, const wchar_t* type) {
  HMODULE module = GetModuleHandleW(nullptr);
  HRSRC found = FindResourceW(module, name, type);
  if (found == nullptr) return {};
  HGLOBAL loaded = LoadResource(module, found);
  if (loaded == nullptr) return {};
  const void* data = LockResource(loaded);
  if (data == nullptr) return {};
  return {static_cast<const char*>(data), SizeofResource(module, found)};
}

std::string_view languageResourceBytes(std::string_view name) {
  return resourceBytes(platform::wideFromUtf8(name).c_str(), MAKEINTRESOURCEW(10));  // RT_RCDATA
}

std::string_view logoBytes() {
  return languageResourceBytes(currentLanguageResources().logo);
}

std::string_view placeholderBytes() {
  return resourceBytes(L"PLACEHOLDER", MAKEINTRESOURCEW(10));
}

std::int32_t installEmbeddedFont(EmbeddedFont font) {
  if (const std::optional<std::int32_t> forced = takeForcedFontInstall(font)) return *forced;
  const std::string_view bytes = resourceBytes(
      font == EmbeddedFont::Display ? L"DISPLAYFONT" : L"FOOTERFONT", MAKEINTRESOURCEW(10));
  if (bytes.empty()) return 0;
  DWORD installed = 0;
  HANDLE handle = AddFontMemResourceEx(const_cast<char*>(bytes.data()),
                                       static_cast<DWORD>(bytes.size()), nullptr, &installed);
  return fontStepNumber(handle);
}

}  // namespace glutwacht::win
