// The window's GDI fonts, made once for each face, size and density.
#include "wingui/FontCache.h"

#include "app/WindowLayout.h"
#include "platform/win32/WideText.h"
#include "wingui/C4Paint.h"

namespace glutwacht::win {
namespace {

// The system's dialog font, which the window wears until the font step.
constexpr const wchar_t* kDesignFontFamily = L"MS Shell Dlg 2";

}  // namespace

ResolvedFont resolve(const FontLook& look) {
  return {.family = look.family ? platform::wideFromUtf8(*look.family) : kDesignFontFamily,
          .pointSize = look.pointSize.value_or(layout::kDesignFontPointSize),
          .colour = look.colour ? gdiColour(*look.colour) : GetSysColor(COLOR_WINDOWTEXT)};
}

FontCache::~FontCache() {
  for (const auto& [key, font] : m_fonts) DeleteObject(font);
}

HFONT FontCache::font(const ResolvedFont& look, int dpi) {
  const auto key = std::tuple(look.family, look.pointSize, dpi);
  const auto found = m_fonts.find(key);
  if (found != m_fonts.end()) return found->second;
  LOGFONTW logFont{};
  logFont.lfHeight = -MulDiv(look.pointSize, dpi, 72);
  logFont.lfWeight = FW_NORMAL;
  logFont.lfCharSet = DEFAULT_CHARSET;
  logFont.lfOutPrecision = OUT_TT_PRECIS;
  logFont.lfQuality = CLEARTYPE_QUALITY;  // sharp at every density
  lstrcpynW(logFont.lfFaceName, look.family.c_str(), LF_FACESIZE);
  HFONT font = CreateFontIndirectW(&logFont);
  m_fonts.emplace(key, font);
  return font;
}

}  // namespace glutwacht::win
