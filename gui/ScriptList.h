// The list of scripts, which reports every selection the player makes and none the program makes.
#pragma once

#include <QListWidget>

#include <vector>

#include "app/WindowLayout.h"

namespace glutwacht {

class ScriptList : public QListWidget {
  Q_OBJECT

 public:
  explicit ScriptList(QWidget* parent = nullptr);

  // Selects `row` (-1: nothing) without reporting it.
  void selectRow(int row);
  // Selects `rows`, with the focus on `current`, without reporting it.
  void selectRows(const std::vector<int>& rows, int current);
  // Rows never get lower than this, the height of a row in the design font.
  static constexpr int kItemHeight = layout::kListItemHeight;

  // What the row beside its name says of its script (Qt::UserRole of an item),
  // and whether that is a problem (drawn in maroon).
  static constexpr int kStateRole = Qt::UserRole;
  static constexpr int kProblemRole = Qt::UserRole + 1;
  // The script's name as its row shows it: elided with "…" when the row is too
  // narrow for it beside the state; the full name is then the row's tooltip.
  QString shownName(int row) const;
  QString rowToolTip(int row) const;

 signals:
  // The player selected an entry with the mouse or the keyboard; -1 when the
  // list's type-ahead ran with nothing selected.
  void entryClicked(int row);
  // The player changed a selection of several rows: Shift or Ctrl with a click
  // or an arrow key, Ctrl+A. `rows` are all the selected rows.
  void rowsSelected(const std::vector<int>& rows, int current);

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyboardSearch(const QString& search) override;

 private:
  std::vector<int> selectedRowNumbers() const;
};

}  // namespace glutwacht
