// The list of scripts: draws each row as the window is told, and reports the player's clicks and
// keys without selecting anything itself.
#pragma once

#include <QListWidget>

#include <vector>

#include "app/WindowController.h"
#include "app/WindowLayout.h"

namespace glutwacht {

class ScriptList : public QListWidget {
  Q_OBJECT

 public:
  explicit ScriptList(QWidget* parent = nullptr);

  // Rows never get lower than this, the height of a row in the design font.
  static constexpr int kItemHeight = layout::kListItemHeight;

  // What a row shows beside the script's whole name (Qt::DisplayRole, which
  // the type-ahead searches): its name as cut to fit, its state, and whether
  // the state is a problem (drawn in maroon).
  static constexpr int kShownNameRole = Qt::UserRole;
  static constexpr int kStateRole = Qt::UserRole + 1;
  static constexpr int kProblemRole = Qt::UserRole + 2;

  void setRowCount(int count);
  void setRow(int row, const RowView& view);
  // Selects `rows`, with the focus on `current` (-1: nothing), without reporting it.
  void selectRows(const std::vector<int>& rows, int current);
  // The room a row has for its texts, and how many rows show at once.
  int rowWidth() const;
  int visibleRows() const;

 signals:
  void rowClicked(int row, glutwacht::SelectionKeys keys);
  void keyPressed(glutwacht::ListKey key, glutwacht::SelectionKeys keys);
  // The type-ahead landed on `row` (-1 when nothing is selected).
  void typedAhead(int row);

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyboardSearch(const QString& search) override;

 private:
  int rowHeight() const;
};

}  // namespace glutwacht
