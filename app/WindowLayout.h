// The main window's layout, colours and font sizes, read by the Qt window and the Win32 window
// alike.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace glutwacht::layout {

// Pixels at 96 dots per inch; a window on another density scales them.
struct Rect {
  int left;
  int top;
  int width;
  int height;
};

struct Size {
  int width;
  int height;
};

// Where a control sits: in the window's client area or in the settings panel.
enum class Parent { Main, Panel };

struct Place {
  std::string_view name;
  Parent parent;
  Rect rect;
};

inline constexpr Size kClientSize{632, 450};

// Every visible control under the name the window gives it.
inline constexpr std::array kPlaces{
    Place{"Image1", Parent::Main, {8, 8, 278, 75}},
    Place{"CSFiles", Parent::Main, {8, 88, 278, 302}},
    Place{"Info", Parent::Main, {301, 8, 150, 65}},
    Place{"SCNStatus", Parent::Main, {301, 79, 150, 42}},
    Place{"ChangeInfo", Parent::Main, {301, 135, 150, 21}},
    Place{"Image2", Parent::Main, {464, 8, 150, 148}},
    Place{"Panel", Parent::Main, {301, 166, 313, 224}},
    Place{"Shape2", Parent::Main, {9, 396, 605, 2}},
    Place{"Marmorkreis", Parent::Main, {8, 404, 278, 35}},
    Place{"Beenden", Parent::Main, {301, 404, 313, 35}},
    // The panel's line reaches past both its edges and is cut off there.
    Place{"Shape1", Parent::Panel, {-4, 9, 320, 2}},
    Place{"FeuergefahrLabel", Parent::Panel, {20, 31, 125, 20}},
    Place{"GotteffekteLabel", Parent::Panel, {20, 57, 125, 20}},
    Place{"SeuchengefahrLabel", Parent::Panel, {20, 83, 125, 20}},
    Place{"WettereffekteLabel", Parent::Panel, {20, 109, 125, 20}},
    Place{"NoFire", Parent::Panel, {158, 31, 107, 20}},
    Place{"NoGod", Parent::Panel, {158, 57, 107, 20}},
    Place{"NoPain", Parent::Panel, {158, 83, 107, 20}},
    Place{"NoWeather", Parent::Panel, {158, 109, 107, 20}},
    Place{"Einstellen", Parent::Panel, {0, 149, 313, 35}},
    Place{"Original", Parent::Panel, {0, 189, 313, 35}},
};

// The place of the control of that name, or null.
constexpr const Place* findPlace(std::string_view name) {
  for (const Place& entry : kPlaces) {
    if (entry.name == name) return &entry;
  }
  return nullptr;
}
// The same where the name is known when compiling: an unknown name does not compile.
// It compares names, not pointers: GCC's sanitizers make a pointer comparison
// in a constant expression fail to compile.
consteval Place place(std::string_view name) {
  for (const Place& entry : kPlaces) {
    if (entry.name == name) return entry;
  }
  throw "no control of that name";
}
consteval Rect rectOf(std::string_view name) {
  return place(name).rect;
}

// The order in which the Tab key walks the controls.
inline constexpr std::array<std::string_view, 8> kFocusOrder{
    "CSFiles", "Beenden", "Einstellen", "Original", "NoFire", "NoGod", "NoPain", "NoWeather"};

// A list row is never lower than a line of the design font.
inline constexpr int kListItemHeight = 13;

// The settings switch: a track with a thumb, its state text to the right.
inline constexpr int kSwitchTrackWidth = 50;
inline constexpr int kSwitchTrackHeight = 20;
inline constexpr int kSwitchThumbWidth = 15;
inline constexpr int kSwitchTextSpacing = 5;

// Font sizes in points. Until the font step the window wears the system's
// dialog font at the design size.
inline constexpr int kDesignFontPointSize = 8;
inline constexpr int kFontPointSize = 11;
inline constexpr int kInfoFontPointSize = 15;

// Colours as 0xRRGGBB: the style "C4", marble surfaces, maroon accents and bronze edges.
namespace colour {
inline constexpr std::uint32_t kText = 0x202020;
inline constexpr std::uint32_t kMarble = 0xE4DFD3;  // button face, window and list background
inline constexpr std::uint32_t kMarbleLight = 0xF6F3EC;
inline constexpr std::uint32_t kLight = 0xFBF9F4;
inline constexpr std::uint32_t kMidlight = 0xEEE9DF;
inline constexpr std::uint32_t kMid = 0xB9B09E;
inline constexpr std::uint32_t kMarbleShadow = 0x9A9184;
inline constexpr std::uint32_t kShadow = 0x5A5347;
inline constexpr std::uint32_t kMaroon = 0x800000;  // the lines, the thumb's colour, selection
inline constexpr std::uint32_t kBronze = 0x9C7A3C;
inline constexpr std::uint32_t kBronzeDark = 0x6E5526;
inline constexpr std::uint32_t kSilver = 0xC0C0C0;  // the switch's frame
inline constexpr std::uint32_t kSilverDisabled = 0xD0D0D0;
inline constexpr std::uint32_t kDisabledText = 0x8F877A;
inline constexpr std::uint32_t kDisabledHighlight = 0xA89C8A;
inline constexpr std::uint32_t kInactiveHighlight = 0x9A3A2A;
inline constexpr std::uint32_t kToolTipBase = 0xF6EFDC;
inline constexpr std::uint32_t kPlaceholderText = 0x7A7266;

// A push button: a marble slab shaded from top to bottom.
struct ButtonShades {
  std::uint32_t top;
  std::uint32_t middle;
  std::uint32_t bottom;
};
inline constexpr ButtonShades kButton{0xF6F3EC, 0xE7E1D4, 0xD6CDBB};
inline constexpr ButtonShades kButtonHovered{0xFBF9F4, 0xEEE8DC, 0xDDD4C2};
inline constexpr ButtonShades kButtonPressed{0xD2C8B4, 0xDCD4C3, 0xE6E0D3};
inline constexpr std::uint32_t kButtonDisabled = 0xDDD7CB;
inline constexpr std::uint32_t kButtonEdgeDisabled = 0xB9B09E;

// The switch's track and thumb, each shaded from top to bottom.
struct Shade {
  std::uint32_t top;
  std::uint32_t bottom;
};
inline constexpr Shade kTrackOn{0xE3C584, 0xA8843F};
inline constexpr Shade kTrackOnDisabled{0xE0D4BB, 0xC9B994};
inline constexpr Shade kTrackOff{0xF6F3EC, 0xE2DCCF};
inline constexpr Shade kTrackOffDisabled{0xEEEBE4, 0xE2DDD3};
inline constexpr Shade kThumb{0xA01810, 0x660000};
inline constexpr Shade kThumbDisabled{0xB8AEA0, 0x978D7F};
}  // namespace colour

}  // namespace glutwacht::layout
