// The list of scripts: rows drawn as told, the player's clicks and keys reported.
#include "gui/ScriptList.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>

#include <algorithm>
#include <optional>

#include "gui/C4Style.h"

namespace glutwacht {
namespace {

// One line a row, at least the design height: the name, and its state beside it.
class RowDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    size.setHeight(std::max(ScriptList::kItemHeight, option.fontMetrics.height()));
    return size;
  }

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    QStyleOptionViewItem background = option;
    initStyleOption(&background, index);
    background.text.clear();
    const QWidget* widget = option.widget;
    QStyle* style = widget != nullptr ? widget->style() : nullptr;
    if (style != nullptr) style->drawControl(QStyle::CE_ItemViewItem, &background, painter, widget);

    const int margin = layout::kRowTextMargin;
    const QRect inner = option.rect.adjusted(margin, 0, -margin, 0);
    const bool selected = option.state & QStyle::State_Selected;
    const QPalette::ColorGroup group =
        option.state & QStyle::State_Enabled ? QPalette::Active : QPalette::Disabled;
    painter->save();
    painter->setFont(option.font);
    painter->setPen(
        option.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text));
    painter->drawText(inner, Qt::AlignLeft | Qt::AlignVCenter,
                      index.data(ScriptList::kShownNameRole).toString());
    if (!selected) {
      const bool problem = index.data(ScriptList::kProblemRole).toBool();
      painter->setPen(QColor(problem ? c4::kMaroon : c4::kBronzeDark));
    }
    painter->drawText(inner, Qt::AlignRight | Qt::AlignVCenter,
                      index.data(ScriptList::kStateRole).toString());
    painter->restore();
  }
};

std::optional<ListKey> listKey(const QKeyEvent& event) {
  if (event.matches(QKeySequence::SelectAll)) return ListKey::SelectAll;
  switch (event.key()) {
    case Qt::Key_Up:
    case Qt::Key_Left:
      return ListKey::Up;
    case Qt::Key_Down:
    case Qt::Key_Right:
      return ListKey::Down;
    case Qt::Key_Home:
      return ListKey::Home;
    case Qt::Key_End:
      return ListKey::End;
    case Qt::Key_PageUp:
      return ListKey::PageUp;
    case Qt::Key_PageDown:
      return ListKey::PageDown;
    default:
      return std::nullopt;
  }
}

SelectionKeys selectionKeys(Qt::KeyboardModifiers modifiers) {
  return {.control = modifiers.testFlag(Qt::ControlModifier),
          .shift = modifiers.testFlag(Qt::ShiftModifier)};
}

}  // namespace

ScriptList::ScriptList(QWidget* parent) : QListWidget(parent) {
  // Several rows can show as selected; which ones, the window says.
  setSelectionMode(QAbstractItemView::ExtendedSelection);
  setSortingEnabled(false);
  setUniformItemSizes(true);
  setItemDelegate(new RowDelegate(this));
  setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // The list lies on the button face, not on the white of an edit field.
  viewport()->setBackgroundRole(QPalette::Button);
}

void ScriptList::setRowCount(int count) {
  const QSignalBlocker blocker(this);
  clear();
  for (int row = 0; row < count; ++row) addItem(QString());
}

void ScriptList::setRow(int row, const RowView& view) {
  QListWidgetItem* entry = item(row);
  if (entry == nullptr) return;
  const QSignalBlocker blocker(this);
  entry->setText(QString::fromStdString(view.name));
  entry->setData(kShownNameRole, QString::fromStdString(view.shownName));
  entry->setData(kStateRole, QString::fromStdString(view.state));
  entry->setData(kProblemRole, view.problem);
  entry->setToolTip(QString::fromStdString(view.toolTip));
}

void ScriptList::selectRows(const std::vector<int>& rows, int current) {
  const QSignalBlocker blocker(this);
  if (current < 0 || current >= count()) {
    clearSelection();
    setCurrentIndex(QModelIndex());
    return;
  }
  setCurrentRow(current, QItemSelectionModel::ClearAndSelect);
  for (const int row : rows) {
    if (row != current && row >= 0 && row < count()) {
      selectionModel()->select(model()->index(row, 0), QItemSelectionModel::Select);
    }
  }
}

int ScriptList::rowHeight() const {
  return std::max(kItemHeight, fontMetrics().height());
}

// The viewport's width less the scroll bar that the rows will need, known
// before the list has laid them out.
int ScriptList::rowWidth() const {
  const int inside = height() - 2 * frameWidth();
  const bool scrolls = count() * rowHeight() > inside;
  const int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
  return width() - 2 * frameWidth() - (scrolls ? scrollBar : 0);
}

int ScriptList::visibleRows() const {
  return std::max(1, (height() - 2 * frameWidth()) / rowHeight());
}

void ScriptList::mousePressEvent(QMouseEvent* event) {
  setFocus(Qt::MouseFocusReason);
  event->accept();
  const QModelIndex pressed = indexAt(event->position().toPoint());
  // Only the left button selects, and a press below the last entry changes
  // nothing, as in the system's list box.
  if (event->button() == Qt::LeftButton && pressed.isValid()) {
    emit rowClicked(pressed.row(), selectionKeys(event->modifiers()));
  }
}

void ScriptList::mouseReleaseEvent(QMouseEvent* event) {
  event->accept();
}

void ScriptList::mouseDoubleClickEvent(QMouseEvent* event) {
  event->accept();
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
  if (const std::optional<ListKey> key = listKey(*event)) {
    event->accept();
    emit keyPressed(*key, selectionKeys(event->modifiers()));
  } else if (event->key() == Qt::Key_Backspace) {
    // Emptying the typed letters runs the selection even on an empty list.
    event->accept();
    emit typedAhead(currentRow());
  } else {
    QListWidget::keyPressEvent(event);
  }
}

void ScriptList::keyboardSearch(const QString& search) {
  QListWidget::keyboardSearch(search);
  // The type-ahead reports its result even when the selection stayed.
  if (currentRow() >= 0) emit typedAhead(currentRow());
}

}  // namespace glutwacht
