// A thin rectangle shape: the maroon rules above the footer and in the settings panel.
#pragma once

#include <QWidget>

namespace glutwacht {

class Shape : public QWidget {
  Q_OBJECT

 public:
  explicit Shape(QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace glutwacht
