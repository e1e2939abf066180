// The last step of the window's creation, for every window: which font each control wears after the
// two installs.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace glutwacht {

// The family names that the embedded fonts themselves carry: the names a window asks for.
inline constexpr std::string_view kDisplayFontFamily = "EB Garamond 12";
inline constexpr std::string_view kFooterFontFamily = "EB Garamond 08";

inline constexpr std::string_view kFallbackFontFamily = "Calibri";
inline constexpr std::string_view kFontsNotInstalledText =
    "Die vorgesehenen Schriftarten konnten nicht installiert werden!";

// Who the step changes. A control whose font was never changed follows the
// window's font; a change to a control's own font detaches it from then on.
enum class FontTarget { Window, NoFire, Info, SCNStatus, Marmorkreis };

// What one change does to a font; everything not named stays.
struct FontChange {
  std::optional<std::string> family{};
  std::optional<int> pointSize{};
  std::optional<std::uint32_t> colour{};  // 0xRRGGBB
  bool plainStyle = false;                // not bold, italic, underlined or struck out
};

struct FontStepChange {
  FontTarget target;
  FontChange change;
};

struct FontStep {
  // In the order a window applies them: the order matters, since a footer that
  // gets its own face before the window's fallback keeps the window's font as it was then.
  std::vector<FontStepChange> changes;
  // The footer reads kFontsNotInstalledText instead of the maker's notice.
  bool footerFailed = false;
};

// The changes for the two install results (the handles the system returned,
// read as signed numbers): greater than zero installed, zero failed (the
// fallback face), negative neither.
FontStep planFontStep(std::int32_t displayFont, std::int32_t footerFont);

}  // namespace glutwacht
