// The style "C4": marble surfaces, maroon accents and bronze edges, after the game's own look.
#pragma once

#include <QPalette>
#include <QProxyStyle>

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
  static constexpr int kSwitchWidth = 50;
  static constexpr int kSwitchHeight = 20;
  static constexpr int kThumbWidth = 15;
};

// The style's colours.
namespace c4 {
inline constexpr QRgb kMarble = 0xFFE4DFD3;  // button face, also the window's and lists' background
inline constexpr QRgb kMarbleLight = 0xFFF6F3EC;
inline constexpr QRgb kMarbleShadow = 0xFF9A9184;
inline constexpr QRgb kText = 0xFF202020;
inline constexpr QRgb kMaroon = 0xFF800000;
inline constexpr QRgb kBronze = 0xFF9C7A3C;
inline constexpr QRgb kBronzeDark = 0xFF6E5526;
inline constexpr QRgb kSilver = 0xFFC0C0C0;
}  // namespace c4

}  // namespace glutwacht
