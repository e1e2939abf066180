// A thin rectangle shape: the maroon rules above the footer and in the settings panel.
#include "gui/Shape.h"

#include <QPainter>

#include "gui/C4Style.h"

namespace glutwacht {

Shape::Shape(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setFocusPolicy(Qt::NoFocus);
}

void Shape::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  // A rectangle two pixels high is all outline: the pen covers it wholly.
  painter.setPen(QPen(QColor(c4::kMaroon), 1));
  painter.setBrush(Qt::white);
  painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

}  // namespace glutwacht
