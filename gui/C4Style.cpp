// The style "C4": marble surfaces, maroon accents and bronze edges, after the game's own look.
#include "gui/C4Style.h"

#include <QAbstractButton>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QStyleFactory>
#include <QStyleOption>
#include <QVariant>
#include <QWidget>

namespace glutwacht {
namespace {

bool isToggleSwitch(const QWidget* widget) {
  return widget != nullptr && widget->property("toggleSwitch").toBool();
}

namespace colour = layout::colour;

QLinearGradient vertical(const QRectF& rect, std::initializer_list<QGradientStop> stops) {
  QLinearGradient gradient(rect.topLeft(), rect.bottomLeft());
  for (const auto& stop : stops) gradient.setColorAt(stop.first, stop.second);
  return gradient;
}

QLinearGradient shaded(const QRectF& rect, const colour::ButtonShades& shades) {
  return vertical(rect, {{0, QColor(c4::opaque(shades.top))},
                         {0.5, QColor(c4::opaque(shades.middle))},
                         {1, QColor(c4::opaque(shades.bottom))}});
}

QLinearGradient shaded(const QRectF& rect, const colour::Shade& shade) {
  return vertical(rect,
                  {{0, QColor(c4::opaque(shade.top))}, {1, QColor(c4::opaque(shade.bottom))}});
}

// Push buttons: a marble slab with a bronze edge; the edge turns maroon under
// the mouse and with the keyboard focus, and the slab sinks when pressed.
void drawButtonPanel(const QStyleOption* option, QPainter* painter) {
  const QRectF rect = QRectF(option->rect).adjusted(0.5, 0.5, -0.5, -0.5);
  const bool enabled = option->state & QStyle::State_Enabled;
  const bool pressed = option->state & (QStyle::State_Sunken | QStyle::State_On);
  const bool hovered = enabled && (option->state & QStyle::State_MouseOver);
  const bool focused = enabled && (option->state & QStyle::State_HasFocus);

  QBrush fill;
  if (!enabled) {
    fill = QColor(c4::opaque(colour::kButtonDisabled));
  } else if (pressed) {
    fill = shaded(rect, colour::kButtonPressed);
  } else if (hovered) {
    fill = shaded(rect, colour::kButtonHovered);
  } else {
    fill = shaded(rect, colour::kButton);
  }
  QColor edge = enabled ? QColor(c4::kBronze) : QColor(c4::opaque(colour::kButtonEdgeDisabled));
  if (pressed || hovered || focused) edge = QColor(c4::kMaroon);

  painter->save();
  painter->setRenderHint(QPainter::Antialiasing);
  painter->setPen(QPen(edge, focused ? 2.0 : 1.0));
  painter->setBrush(fill);
  const QRectF outline = focused ? rect.adjusted(0.5, 0.5, -0.5, -0.5) : rect;
  painter->drawRoundedRect(outline, 3, 3);
  painter->restore();
}

// The list's sunken three-dimensional edge, two pixels deep, in marble shades.
void drawSunkenFrame(const QStyleOption* option, QPainter* painter) {
  const QRect r = option->rect.adjusted(0, 0, -1, -1);
  painter->save();
  painter->setPen(QColor(c4::kMarbleShadow));
  painter->drawLine(r.topLeft(), r.topRight());
  painter->drawLine(r.topLeft(), r.bottomLeft());
  painter->setPen(QColor(c4::opaque(colour::kLight)));
  painter->drawLine(r.bottomLeft(), r.bottomRight());
  painter->drawLine(r.topRight(), r.bottomRight());
  const QRect inner = r.adjusted(1, 1, -1, -1);
  painter->setPen(QColor(c4::opaque(colour::kShadow)));
  painter->drawLine(inner.topLeft(), inner.topRight());
  painter->drawLine(inner.topLeft(), inner.bottomLeft());
  painter->setPen(QColor(c4::opaque(colour::kMidlight)));
  painter->drawLine(inner.bottomLeft(), inner.bottomRight());
  painter->drawLine(inner.topRight(), inner.bottomRight());
  painter->restore();
}

}  // namespace

C4Style::C4Style() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {
  setObjectName(QStringLiteral("C4"));
}

QPalette C4Style::standardPalette() const {
  const QColor marble(c4::kMarble);
  const QColor text(c4::kText);
  QPalette palette(marble);
  palette.setColor(QPalette::Window, marble);
  palette.setColor(QPalette::Button, marble);
  palette.setColor(QPalette::Base, marble);  // lists lie on the button face
  palette.setColor(QPalette::AlternateBase, marble.darker(104));
  palette.setColor(QPalette::WindowText, text);
  palette.setColor(QPalette::Text, text);
  palette.setColor(QPalette::ButtonText, text);
  palette.setColor(QPalette::BrightText, QColor(c4::kMarbleLight));
  palette.setColor(QPalette::Light, QColor(c4::opaque(colour::kLight)));
  palette.setColor(QPalette::Midlight, QColor(c4::opaque(colour::kMidlight)));
  palette.setColor(QPalette::Mid, QColor(c4::opaque(colour::kMid)));
  palette.setColor(QPalette::Dark, QColor(c4::kMarbleShadow));
  palette.setColor(QPalette::Shadow, QColor(c4::opaque(colour::kShadow)));
  palette.setColor(QPalette::Highlight, QColor(c4::kMaroon));
  palette.setColor(QPalette::HighlightedText, QColor(c4::kMarbleLight));
  palette.setColor(QPalette::Link, QColor(c4::kMaroon));
  palette.setColor(QPalette::ToolTipBase, QColor(c4::opaque(colour::kToolTipBase)));
  palette.setColor(QPalette::ToolTipText, text);
  palette.setColor(QPalette::PlaceholderText, QColor(c4::opaque(colour::kPlaceholderText)));

  const QColor disabledText(c4::opaque(colour::kDisabledText));
  for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
    palette.setColor(QPalette::Disabled, role, disabledText);
  }
  palette.setColor(QPalette::Disabled, QPalette::Highlight,
                   QColor(c4::opaque(colour::kDisabledHighlight)));
  palette.setColor(QPalette::Inactive, QPalette::Highlight,
                   QColor(c4::opaque(colour::kInactiveHighlight)));
  palette.setColor(QPalette::Inactive, QPalette::HighlightedText, QColor(c4::kMarbleLight));
  return palette;
}

void C4Style::polish(QPalette& palette) {
  palette = standardPalette();
}

void C4Style::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                            const QWidget* widget) const {
  switch (element) {
    case PE_PanelButtonCommand:
      drawButtonPanel(option, painter);
      return;
    case PE_IndicatorCheckBox:
      if (isToggleSwitch(widget)) {
        drawToggleSwitch(painter, option->rect, option->state & State_On,
                         option->state & State_Enabled);
        return;
      }
      break;
    case PE_FrameFocusRect:
      // Buttons show the focus by their edge; a switch or list row by a dotted
      // maroon frame, which reads on marble where the default blue one does not.
      if (qobject_cast<const QAbstractButton*>(widget) != nullptr && !isToggleSwitch(widget)) {
        return;
      }
      painter->save();
      painter->setPen(QPen(QColor(c4::kMaroon), 1, Qt::DotLine));
      painter->setBrush(Qt::NoBrush);
      painter->drawRect(option->rect.adjusted(0, 0, -1, -1));
      painter->restore();
      return;
    default:
      break;
  }
  QProxyStyle::drawPrimitive(element, option, painter, widget);
}

void C4Style::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                          const QWidget* widget) const {
  if (element == CE_ShapedFrame) {
    const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option);
    if (frame != nullptr && (frame->state & State_Sunken) &&
        (frame->frameShape == QFrame::StyledPanel || frame->frameShape == QFrame::Panel ||
         frame->frameShape == QFrame::WinPanel)) {
      drawSunkenFrame(option, painter);
      return;
    }
  }
  QProxyStyle::drawControl(element, option, painter, widget);
}

int C4Style::pixelMetric(PixelMetric metric, const QStyleOption* option,
                         const QWidget* widget) const {
  if (isToggleSwitch(widget)) {
    if (metric == PM_IndicatorWidth) return kSwitchWidth;
    if (metric == PM_IndicatorHeight) return kSwitchHeight;
    if (metric == PM_CheckBoxLabelSpacing) return 6;
  }
  if (metric == PM_DefaultFrameWidth && widget != nullptr &&
      widget->inherits("QAbstractScrollArea")) {
    return 2;  // room for the two-pixel sunken edge
  }
  return QProxyStyle::pixelMetric(metric, option, widget);
}

int C4Style::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                       QStyleHintReturn* returnData) const {
  if (hint == SH_ItemView_ShowDecorationSelected) return 1;   // the whole list row turns maroon
  if (hint == SH_DialogButtonBox_ButtonsHaveIcons) return 0;  // plain text buttons, as in the game
  return QProxyStyle::styleHint(hint, option, widget, returnData);
}

void C4Style::drawToggleSwitch(QPainter* painter, const QRect& area, bool on, bool enabled) {
  const QRectF track = QRectF(area.x(), area.y() + (area.height() - kSwitchHeight) / 2.0,
                              kSwitchWidth, kSwitchHeight)
                           .adjusted(0.75, 0.75, -0.75, -0.75);
  const qreal radius = track.height() / 2;
  QBrush trackFill;
  if (on) {
    trackFill = shaded(track, enabled ? colour::kTrackOn : colour::kTrackOnDisabled);
  } else {
    trackFill = shaded(track, enabled ? colour::kTrackOff : colour::kTrackOffDisabled);
  }
  const qreal thumbLeft = on ? track.right() - 2.25 - kThumbWidth : track.left() + 2.25;
  const QRectF thumb(thumbLeft, track.top() + 2.25, kThumbWidth, track.height() - 4.5);
  const QBrush thumbFill = shaded(thumb, enabled ? colour::kThumb : colour::kThumbDisabled);

  painter->save();
  painter->setRenderHint(QPainter::Antialiasing);
  painter->setPen(
      QPen(enabled ? QColor(c4::kSilver) : QColor(c4::opaque(colour::kSilverDisabled)), 1.5));
  painter->setBrush(trackFill);
  painter->drawRoundedRect(track, radius, radius);
  painter->setPen(Qt::NoPen);
  painter->setBrush(thumbFill);
  painter->drawRoundedRect(thumb, thumb.height() / 2, thumb.height() / 2);
  painter->setBrush(QColor(255, 255, 255, 64));  // a glint, as on enamel
  painter->drawRoundedRect(QRectF(thumb.left() + 3, thumb.top() + 1.5, thumb.width() - 6, 3), 1.5,
                           1.5);
  painter->restore();
}

}  // namespace glutwacht
