// Converting between the program's UTF-8 texts and the wide texts of the Windows API.
#pragma once

#include <string>
#include <string_view>

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include "text/Utf.h"

namespace glutwacht::platform {

// wchar_t is a UTF-16 code unit on Windows.
static_assert(sizeof(wchar_t) == sizeof(char16_t));

inline std::wstring wideFromUtf8(std::string_view text) {
  const std::u16string units = text::utf16FromUtf8(text);
  return std::wstring(units.begin(), units.end());
}

inline std::string utf8FromWide(std::wstring_view wide) {
  std::u16string units(wide.begin(), wide.end());
  return text::utf8FromUtf16(units);
}

}  // namespace glutwacht::platform
