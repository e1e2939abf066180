// The settings panel's on/off switch: a track with a sliding thumb and the state text beside it.
#include "gui/ToggleSwitch.h"

#include <QEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>

#include <algorithm>
#include <string_view>

#include "app/Texts.h"

namespace glutwacht {
namespace {

constexpr int kTextSpacing = layout::kSwitchTextSpacing;

}  // namespace

ToggleSwitch::ToggleSwitch(QWidget* parent) : QAbstractButton(parent) {
  setCheckable(true);
  setChecked(true);
  setFocusPolicy(Qt::StrongFocus);
  // The style draws a switch's focus mark, which it leaves out for push buttons.
  setProperty("toggleSwitch", true);
  resize(sizeHint());
}

// Sized to track and text like the toolkit's switch, and never smaller than
// the design size, so the panel's columns stay where they were laid out.
QSize ToggleSwitch::sizeHint() const {
  const QFontMetrics metrics = fontMetrics();
  int textWidth = 0;
  for (const bool on : {true, false}) {
    const std::string_view text = texts::switchStateText(on);
    textWidth = std::max(textWidth, metrics.horizontalAdvance(QString::fromUtf8(
                                        text.data(), static_cast<qsizetype>(text.size()))));
  }
  return {std::max(kDesignSize.width(), kTrackWidth + kTextSpacing + textWidth + 2),
          std::max(kDesignSize.height(), metrics.height())};
}

QRect ToggleSwitch::textRect() const {
  const int left = kTrackWidth + kTextSpacing;
  return {left, 0, width() - left, height()};
}

void ToggleSwitch::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  C4Style::drawToggleSwitch(&painter, QRect(0, 0, kTrackWidth, height()), isChecked(), isEnabled());
  painter.setPen(
      palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, foregroundRole()));
  painter.setFont(font());
  const QRect textArea = textRect();
  painter.drawText(textArea, Qt::AlignLeft | Qt::AlignVCenter, text());
  if (hasFocus()) {
    QStyleOptionFocusRect focus;
    focus.initFrom(this);
    focus.rect = fontMetrics()
                     .boundingRect(textArea, Qt::AlignLeft | Qt::AlignVCenter, text())
                     .adjusted(-2, 0, 2, 0)
                     .intersected(rect());
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
  }
}

void ToggleSwitch::changeEvent(QEvent* event) {
  if (event->type() == QEvent::FontChange) {
    resize(sizeHint());
    updateGeometry();
  }
  QAbstractButton::changeEvent(event);
}

}  // namespace glutwacht
