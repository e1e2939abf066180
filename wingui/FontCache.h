// The window's GDI fonts: one for each face, size and density, made when first asked for and kept
// until the window goes.
#pragma once

#include <map>
#include <string>
#include <tuple>

#include "app/FontStep.h"
#include "wingui/Windows.h"

namespace glutwacht::win {

// A look with what it leaves unset filled in from the system's dialog font.
struct ResolvedFont {
  std::wstring family;
  int pointSize = 0;
  COLORREF colour = 0;
};
ResolvedFont resolve(const FontLook& look);

class FontCache {
 public:
  FontCache() = default;
  ~FontCache();
  FontCache(const FontCache&) = delete;
  FontCache& operator=(const FontCache&) = delete;

  HFONT font(const ResolvedFont& look, int dpi);

 private:
  std::map<std::tuple<std::wstring, int, int>, HFONT> m_fonts;
};

}  // namespace glutwacht::win
