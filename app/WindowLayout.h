// The main window's controls (where each sits, what kind it is, how it sets its text), colours and
// font sizes, read by the controller and by both windows.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "app/Texts.h"

namespace glutwacht::layout {

// Pixels at 96 dots per inch; a window on another density scales them.
struct Rect {
  int left;
  int top;
  int width;
  int height;

  bool operator==(const Rect&) const = default;
};

struct Size {
  int width;
  int height;
};

// Where a control sits: in the window's client area or in the settings panel.
enum class Parent { Main, Panel };

// Every control of the window, the window itself first; the order of kPlaces below.
enum class ControlId {
  Main,
  Image1,
  CSFiles,
  Info,
  SCNStatus,
  ChangeInfo,
  Image2,
  Panel,
  Shape2,
  Marmorkreis,
  Beenden,
  Shape1,
  FeuergefahrLabel,
  GotteffekteLabel,
  SeuchengefahrLabel,
  WettereffekteLabel,
  NoFire,
  NoGod,
  NoPain,
  NoWeather,
  Einstellen,
  Original,
};

enum class ControlKind { Window, Picture, ListBox, Label, Panel, Line, PushButton, ToggleSwitch };

// How a label sets its text. Every label centres its lines vertically.
enum class TextAlign { Left, Centre };

struct Place {
  ControlId id;
  std::string_view name;  // the control's name, as tests and the toolkits find it
  ControlKind kind;
  Parent parent;
  Rect rect;
  TextAlign align = TextAlign::Left;
  // The text breaks into as many lines as the control holds; otherwise it keeps to one line.
  bool wraps = false;
  // The text the control always shows; empty for those whose text the window's state sets.
  std::string_view text = {};
};

inline constexpr Size kClientSize{632, 450};

// Every control with its place, how it sets its text, and its fixed text.
inline constexpr std::array kPlaces{
    Place{ControlId::Main, "Main", ControlKind::Window, Parent::Main, {0, 0, 632, 450}},
    Place{ControlId::Image1, "Image1", ControlKind::Picture, Parent::Main, {8, 8, 278, 75}},
    Place{ControlId::CSFiles, "CSFiles", ControlKind::ListBox, Parent::Main, {8, 88, 278, 302}},
    Place{ControlId::Info,
          "Info",
          ControlKind::Label,
          Parent::Main,
          {301, 8, 150, 65},
          TextAlign::Centre,
          true},
    Place{ControlId::SCNStatus,
          "SCNStatus",
          ControlKind::Label,
          Parent::Main,
          {301, 79, 150, 42},
          TextAlign::Centre,
          true},
    Place{ControlId::ChangeInfo,
          "ChangeInfo",
          ControlKind::Label,
          Parent::Main,
          {301, 135, 150, 21},
          TextAlign::Centre,
          false},
    Place{ControlId::Image2, "Image2", ControlKind::Picture, Parent::Main, {464, 8, 150, 148}},
    Place{ControlId::Panel, "Panel", ControlKind::Panel, Parent::Main, {301, 166, 313, 224}},
    Place{ControlId::Shape2, "Shape2", ControlKind::Line, Parent::Main, {9, 396, 605, 2}},
    Place{ControlId::Marmorkreis,
          "Marmorkreis",
          ControlKind::Label,
          Parent::Main,
          {8, 404, 278, 35},
          TextAlign::Left,
          true,
          texts::kMakersNotice},
    Place{ControlId::Beenden,
          "Beenden",
          ControlKind::PushButton,
          Parent::Main,
          {301, 404, 313, 35},
          TextAlign::Centre,
          false,
          texts::kBeendenCaption},
    // The panel's line reaches past both its edges and is cut off there.
    Place{ControlId::Shape1, "Shape1", ControlKind::Line, Parent::Panel, {-4, 9, 320, 2}},
    Place{ControlId::FeuergefahrLabel,
          "FeuergefahrLabel",
          ControlKind::Label,
          Parent::Panel,
          {20, 31, 125, 20},
          TextAlign::Left,
          false,
          texts::kFeuergefahrLabel},
    Place{ControlId::GotteffekteLabel,
          "GotteffekteLabel",
          ControlKind::Label,
          Parent::Panel,
          {20, 57, 125, 20},
          TextAlign::Left,
          false,
          texts::kGotteffekteLabel},
    Place{ControlId::SeuchengefahrLabel,
          "SeuchengefahrLabel",
          ControlKind::Label,
          Parent::Panel,
          {20, 83, 125, 20},
          TextAlign::Left,
          false,
          texts::kSeuchengefahrLabel},
    Place{ControlId::WettereffekteLabel,
          "WettereffekteLabel",
          ControlKind::Label,
          Parent::Panel,
          {20, 109, 125, 20},
          TextAlign::Left,
          false,
          texts::kWettereffekteLabel},
    Place{
        ControlId::NoFire, "NoFire", ControlKind::ToggleSwitch, Parent::Panel, {158, 31, 107, 20}},
    Place{ControlId::NoGod, "NoGod", ControlKind::ToggleSwitch, Parent::Panel, {158, 57, 107, 20}},
    Place{
        ControlId::NoPain, "NoPain", ControlKind::ToggleSwitch, Parent::Panel, {158, 83, 107, 20}},
    Place{ControlId::NoWeather,
          "NoWeather",
          ControlKind::ToggleSwitch,
          Parent::Panel,
          {158, 109, 107, 20}},
    Place{ControlId::Einstellen,
          "Einstellen",
          ControlKind::PushButton,
          Parent::Panel,
          {0, 149, 313, 35},
          TextAlign::Centre},
    Place{ControlId::Original,
          "Original",
          ControlKind::PushButton,
          Parent::Panel,
          {0, 189, 313, 35},
          TextAlign::Centre},
};

// The table's order is the enumeration's, so that a control's place is one index away.
static_assert([] {
  for (std::size_t index = 0; index < kPlaces.size(); ++index) {
    if (static_cast<std::size_t>(kPlaces[index].id) != index) return false;
  }
  return true;
}());

constexpr const Place& place(ControlId id) {
  return kPlaces[static_cast<std::size_t>(id)];
}
constexpr Rect rectOf(ControlId id) {
  return place(id).rect;
}

// The place of the control of that name, or null.
constexpr const Place* findPlace(std::string_view name) {
  for (const Place& entry : kPlaces) {
    if (entry.name == name) return &entry;
  }
  return nullptr;
}

// The four settings switches, in the order of the panel.
inline constexpr std::array kSwitches{ControlId::NoFire, ControlId::NoGod, ControlId::NoPain,
                                      ControlId::NoWeather};

// The order in which the Tab key walks the controls: as the eye reads the
// window, the list first, then the switches, the two actions and the quit button.
inline constexpr std::array kFocusOrder{
    ControlId::CSFiles,   ControlId::NoFire,     ControlId::NoGod,    ControlId::NoPain,
    ControlId::NoWeather, ControlId::Einstellen, ControlId::Original, ControlId::Beenden};

// Between a list row's edges and its texts, and between its name and its state.
inline constexpr int kRowTextMargin = 3;
inline constexpr int kRowGap = 8;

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
