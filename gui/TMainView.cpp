// The window Main as the controller sees it: each call a few Qt calls.
#include "gui/TMainView.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPixmap>
#include <QTimer>

#include "gui/ScriptList.h"
#include "gui/TMain.h"
#include "gui/ToggleSwitch.h"

namespace glutwacht {
namespace {

using layout::ControlId;

QString qt(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QRect qtRect(const layout::Rect& rect) {
  return {rect.left, rect.top, rect.width, rect.height};
}

QPixmap placeholderPicture() {
  return QPixmap(QStringLiteral(":/images/placeholder.png"));
}

}  // namespace

void TMainView::setText(ControlId id, const std::string& text) {
  QWidget* widget = m_window.control(id);
  if (auto* label = qobject_cast<QLabel*>(widget)) {
    label->setText(QString::fromStdString(text));
  } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
    button->setText(QString::fromStdString(text));
  }
}

void TMainView::setEnabled(ControlId id, bool enabled) {
  m_window.control(id)->setEnabled(enabled);
}

void TMainView::setChecked(ControlId id, bool checked) {
  static_cast<ToggleSwitch*>(m_window.control(id))->setChecked(checked);
}

void TMainView::setVisible(ControlId id, bool visible) {
  m_window.control(id)->setVisible(visible);
}

void TMainView::setToolTip(ControlId id, const std::string& text) {
  m_window.control(id)->setToolTip(QString::fromStdString(text));
}

void TMainView::setFont(ControlId id, const FontLook& look) {
  QWidget* widget = m_window.control(id);
  QFont font = m_window.m_designFont;
  if (look.family) font.setFamily(QString::fromStdString(*look.family));
  if (look.pointSize) font.setPointSize(*look.pointSize);
  font.setWeight(QFont::Normal);
  font.setItalic(false);
  font.setUnderline(false);
  font.setStrikeOut(false);
  // Every attribute is the control's own: none follows the window's font.
  font.setResolveMask(QFont::AllPropertiesResolved);
  widget->setFont(font);
  // The text colour sits in the palette; a disabled control keeps its grey.
  const QColor colour =
      look.colour ? QColor(QRgb{0xFF000000u | *look.colour}) : m_window.m_designTextColour;
  QPalette palette = widget->palette();
  for (const auto group : {QPalette::Active, QPalette::Inactive}) {
    for (const auto role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text}) {
      palette.setColor(group, role, colour);
    }
  }
  widget->setPalette(palette);
}

void TMainView::setBounds(ControlId id, const layout::Rect& rect) {
  m_window.control(id)->setGeometry(qtRect(rect));
}

void TMainView::setRowCount(int count) {
  m_window.list()->setRowCount(count);
}

void TMainView::setRow(int row, const RowView& view) {
  m_window.list()->setRow(row, view);
}

void TMainView::setSelection(const std::vector<int>& rows, int current) {
  m_window.list()->selectRows(rows, current);
}

int TMainView::visibleRowCount() const {
  return m_window.list()->visibleRows();
}

void TMainView::setPicture(ControlId id, std::shared_ptr<const RgbImage> picture) {
  auto* label = static_cast<QLabel*>(m_window.control(id));
  if (!picture || picture->width <= 0 || picture->height <= 0) {
    label->setPixmap(placeholderPicture());
    return;
  }
  const QImage image(picture->pixels.data(), picture->width, picture->height,
                     static_cast<qsizetype>(picture->width) * 3, QImage::Format_BGR888);
  label->setPixmap(QPixmap::fromImage(image));  // copies the pixels
}

int TMainView::textWidth(ControlId id, std::string_view text) const {
  return m_window.control(id)->fontMetrics().horizontalAdvance(qt(text));
}

int TMainView::lineHeight(ControlId id) const {
  return m_window.control(id)->fontMetrics().lineSpacing();
}

TextArea TMainView::textArea(ControlId id) const {
  if (id == ControlId::CSFiles) return {m_window.list()->rowWidth(), m_window.list()->height()};
  const QRect inside = m_window.control(id)->contentsRect();
  return {inside.width(), inside.height()};
}

void TMainView::setFocus(ControlId id) {
  QWidget* widget = m_window.control(id);
  if (widget->isVisible()) widget->setFocus(Qt::OtherFocusReason);
}

void TMainView::startTicks() {
  if (m_window.isVisible()) m_window.m_rowTimer->start();
}

void TMainView::repaintNow() {
  m_window.repaint();
}

void TMainView::close() {
  m_window.m_rowTimer->stop();
  m_window.close();
}

}  // namespace glutwacht
