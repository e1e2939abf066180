// The last step of the window's creation, for every window: which font each control wears after the
// two installs, and the rule by which controls follow the window's font.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/WindowLayout.h"

namespace glutwacht {

// The family names that the embedded fonts themselves carry: the names a window asks for.
inline constexpr std::string_view kDisplayFontFamily = "EB Garamond 12";
inline constexpr std::string_view kFooterFontFamily = "EB Garamond 08";

inline constexpr std::string_view kFallbackFontFamily = "Calibri";

// A font as a control wears it. What is not set is the system's dialog font's
// own: its face, its size, the system's window-text colour. Every face is worn
// in its regular style (not bold, italic, underlined or struck out).
struct FontLook {
  std::optional<std::string> family;
  std::optional<int> pointSize;
  std::optional<std::uint32_t> colour;  // 0xRRGGBB

  bool operator==(const FontLook&) const = default;
};

// What one change does to a font; everything not named stays.
struct FontChange {
  std::optional<std::string> family{};
  std::optional<int> pointSize{};
  std::optional<std::uint32_t> colour{};
};

struct FontStepChange {
  layout::ControlId target;  // ControlId::Main: the window's own font
  FontChange change;
};

struct FontStep {
  // In the order a window applies them: the order matters, since a footer that
  // gets its own face before the window's fallback keeps the window's font as it was then.
  std::vector<FontStepChange> changes;
  // The footer reads the text that the fonts could not be installed instead of the maker's notice.
  bool footerFailed = false;
};

// The two fonts that travel inside the program: the display face sets the
// window's text; the small-size cut sets the footer.
enum class EmbeddedFont { Display, Footer };

// Test seam: the next install of `font` installs nothing and yields `handle`,
// so that a test can bring about a failed (0) or a strange (negative) install.
void forceNextFontInstall(EmbeddedFont font, std::int32_t handle);

// The handle a test forced for this install of `font`, once; empty when none was.
std::optional<std::int32_t> takeForcedFontInstall(EmbeddedFont font);

// The changes for the two install results (the handles the system returned,
// read as signed numbers): greater than zero installed, zero failed (the
// fallback face), negative neither.
FontStep planFontStep(std::int32_t displayFont, std::int32_t footerFont);

// The window's fonts: a control whose font was never changed follows the
// window's font, also when that changes later; a change to a control's own font
// detaches it, and from then on it keeps its font with that change.
class WindowFonts {
 public:
  void change(layout::ControlId control, const FontChange& change);
  FontLook lookOf(layout::ControlId control) const;

 private:
  FontLook m_window;
  std::map<layout::ControlId, FontLook> m_own;
};

}  // namespace glutwacht
