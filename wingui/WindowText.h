// A window's text, as Win32 keeps it.
#pragma once

#include <string>

#include "wingui/Windows.h"

namespace glutwacht::win {

inline std::wstring windowText(HWND window) {
  const int length = GetWindowTextLengthW(window);
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  GetWindowTextW(window, text.data(), length + 1);
  text.resize(static_cast<std::size_t>(length));
  return text;
}

}  // namespace glutwacht::win
