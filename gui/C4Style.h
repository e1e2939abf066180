// The style "C4": marble surfaces, maroon accents and bronze edges, after the game's own look.
#pragma once

#include <QPalette>
#include <QProxyStyle>

#include "app/WindowLayout.h"

namespace glutwacht {

// Drawn in code over Fusion rather than with a style sheet: under a style sheet
// Qt stops handing a window's font down to the controls inside containers, and
// the window's font step depends on that inheritance.
class C4Style : public QProxyStyle {
  Q_OBJECT

 public:
  C4Style();

  QPalette standardPalette() const override;
  void polish(QPalette& palette) override;
  using QProxyStyle::polish;

  void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
  void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                   const QWidget* widget = nullptr) const override;
  int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                  const QWidget* widget = nullptr) const override;
  int styleHint(StyleHint hint, const QStyleOption* option = nullptr,
                const QWidget* widget = nullptr,
                QStyleHintReturn* returnData = nullptr) const override;

  // The settings switch: a track of 50 x 20 in a silver frame with a maroon
  // thumb 15 pixels wide, on the right when on. A check box with the property
  // "toggleSwitch" set to true is drawn this way; a switch widget of its own
  // can call this directly.
  static void drawToggleSwitch(QPainter* painter, const QRect& track, bool on, bool enabled);
  static constexpr int kSwitchWidth = layout::kSwitchTrackWidth;
  static constexpr int kSwitchHeight = layout::kSwitchTrackHeight;
  static constexpr int kThumbWidth = layout::kSwitchThumbWidth;
};

// The style's colours, from the layout both windows share.
namespace c4 {
constexpr QRgb opaque(std::uint32_t rgb) {
  return 0xFF000000u | rgb;
}
inline constexpr QRgb kMarble = opaque(layout::colour::kMarble);
inline constexpr QRgb kMarbleLight = opaque(layout::colour::kMarbleLight);
inline constexpr QRgb kMarbleShadow = opaque(layout::colour::kMarbleShadow);
inline constexpr QRgb kText = opaque(layout::colour::kText);
inline constexpr QRgb kMaroon = opaque(layout::colour::kMaroon);
inline constexpr QRgb kBronze = opaque(layout::colour::kBronze);
inline constexpr QRgb kBronzeDark = opaque(layout::colour::kBronzeDark);
inline constexpr QRgb kSilver = opaque(layout::colour::kSilver);
}  // namespace c4

}  // namespace glutwacht
