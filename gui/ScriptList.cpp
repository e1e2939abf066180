// The list of scripts, which reports every selection the player makes and none the program makes.
#include "gui/ScriptList.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyledItemDelegate>

#include <algorithm>

namespace glutwacht {
namespace {

// One line of text a row, at least the design height.
class RowDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    size.setHeight(std::max(ScriptList::kItemHeight, option.fontMetrics.height()));
    return size;
  }
};

bool movesSelection(int key) {
  switch (key) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
      return true;
    default:
      return false;
  }
}

}  // namespace

ScriptList::ScriptList(QWidget* parent) : QListWidget(parent) {
  setSelectionMode(QAbstractItemView::SingleSelection);
  setSortingEnabled(false);
  setUniformItemSizes(true);
  setItemDelegate(new RowDelegate(this));
  setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // The list lies on the button face, not on the white of an edit field.
  viewport()->setBackgroundRole(QPalette::Button);
}

void ScriptList::selectRow(int row) {
  const QSignalBlocker blocker(this);
  if (row < 0 || row >= count()) {
    clearSelection();
    setCurrentIndex(QModelIndex());
    return;
  }
  setCurrentRow(row, QItemSelectionModel::ClearAndSelect);
}

void ScriptList::mousePressEvent(QMouseEvent* event) {
  const QModelIndex pressed = indexAt(event->position().toPoint());
  // Only the left button selects, and a press below the last entry changes
  // nothing, as in the system's list box.
  if (event->button() != Qt::LeftButton || !pressed.isValid()) {
    setFocus(Qt::MouseFocusReason);
    event->accept();
    return;
  }
  QListWidget::mousePressEvent(event);
  emit entryClicked(pressed.row());
}

void ScriptList::mouseMoveEvent(QMouseEvent* event) {
  // Dragging over the entries does not select them one after the other: each
  // selection loads a script and may raise message boxes.
  if (event->buttons() != Qt::NoButton) {
    event->accept();
    return;
  }
  QListWidget::mouseMoveEvent(event);
}

void ScriptList::keyPressEvent(QKeyEvent* event) {
  const int before = currentRow();
  QListWidget::keyPressEvent(event);
  if (movesSelection(event->key())) {
    if (currentRow() != before) emit entryClicked(currentRow());
  } else if (event->key() == Qt::Key_Backspace) {
    // Emptying the typed letters runs the selection even on an empty list.
    emit entryClicked(currentRow());
  }
}

void ScriptList::keyboardSearch(const QString& search) {
  QListWidget::keyboardSearch(search);
  // The type-ahead reports its result even when the selection stayed.
  if (currentRow() >= 0) emit entryClicked(currentRow());
}

}  // namespace glutwacht
