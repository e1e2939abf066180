// The list of scripts, which reports every selection the player makes and none the program makes.
#pragma once

#include <QListWidget>

#include "app/WindowLayout.h"

namespace glutwacht {

class ScriptList : public QListWidget {
  Q_OBJECT

 public:
  explicit ScriptList(QWidget* parent = nullptr);

  // Selects `row` (-1: nothing) without reporting it.
  void selectRow(int row);
  // Rows never get lower than this, the height of a row in the design font.
  static constexpr int kItemHeight = layout::kListItemHeight;

 signals:
  // The player selected an entry with the mouse or the keyboard; -1 when the
  // list's type-ahead ran with nothing selected.
  void entryClicked(int row);

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyboardSearch(const QString& search) override;
};

}  // namespace glutwacht
