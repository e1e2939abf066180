// The list of scripts, which reports every selection the player makes and none the program makes.
#include "gui/ScriptList.h"

#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QToolTip>

#include <algorithm>

#include "app/TextFit.h"
#include "gui/C4Style.h"

namespace glutwacht {
namespace {

constexpr int kTextMargin = 3;  // between the row's edges and its texts
constexpr int kGap = 8;         // between the name and the state

int textWidth(const QFontMetrics& metrics, std::string_view text) {
  return metrics.horizontalAdvance(
      QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

struct RowTexts {
  QString name;
  bool elided = false;
  QString state;
  QRect nameArea;
  QRect stateArea;
};

// The name on the left, as much of it as fits; the state on the right.
RowTexts rowTexts(const QModelIndex& index, const QRect& row, const QFontMetrics& metrics) {
  RowTexts texts;
  texts.state = index.data(ScriptList::kStateRole).toString();
  const QRect inner = row.adjusted(kTextMargin, 0, -kTextMargin, 0);
  const int stateWidth = texts.state.isEmpty() ? 0 : metrics.horizontalAdvance(texts.state);
  texts.stateArea = QRect(inner.right() - stateWidth + 1, inner.top(), stateWidth, inner.height());
  texts.nameArea = inner.adjusted(0, 0, -(stateWidth > 0 ? stateWidth + kGap : 0), 0);
  const FittedText fitted =
      fitText(index.data(Qt::DisplayRole).toString().toStdString(), texts.nameArea.width(), 1,
              [&](std::string_view text) { return textWidth(metrics, text); });
  texts.name = QString::fromStdString(fitted.lines.empty() ? std::string() : fitted.lines.front());
  texts.elided = fitted.elided;
  return texts;
}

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

    const RowTexts texts = rowTexts(index, option.rect, option.fontMetrics);
    const bool selected = option.state & QStyle::State_Selected;
    const QPalette::ColorGroup group =
        option.state & QStyle::State_Enabled ? QPalette::Active : QPalette::Disabled;
    painter->save();
    painter->setFont(option.font);
    painter->setPen(
        option.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text));
    painter->drawText(texts.nameArea, Qt::AlignLeft | Qt::AlignVCenter, texts.name);
    if (!selected) {
      const bool problem = index.data(ScriptList::kProblemRole).toBool();
      painter->setPen(QColor(problem ? c4::kMaroon : c4::kBronzeDark));
    }
    painter->drawText(texts.stateArea, Qt::AlignRight | Qt::AlignVCenter, texts.state);
    painter->restore();
  }

  // A name cut short shows in full as the row's tooltip; other rows leave the
  // list's own hint.
  bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                 const QModelIndex& index) override {
    if (event->type() == QEvent::ToolTip && index.isValid()) {
      const RowTexts texts = rowTexts(index, option.rect, option.fontMetrics);
      if (texts.elided) {
        QToolTip::showText(event->globalPos(), index.data(Qt::DisplayRole).toString(), view);
        return true;
      }
    }
    return QStyledItemDelegate::helpEvent(event, view, option, index);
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

constexpr Qt::KeyboardModifiers kSelectingModifiers = Qt::ShiftModifier | Qt::ControlModifier;

}  // namespace

ScriptList::ScriptList(QWidget* parent) : QListWidget(parent) {
  // Shift and Ctrl with a click or an arrow key select several rows, Ctrl+A all.
  setSelectionMode(QAbstractItemView::ExtendedSelection);
  setSortingEnabled(false);
  setUniformItemSizes(true);
  setItemDelegate(new RowDelegate(this));
  setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // The list lies on the button face, not on the white of an edit field.
  viewport()->setBackgroundRole(QPalette::Button);
}

void ScriptList::selectRow(int row) {
  selectRows(row < 0 ? std::vector<int>{} : std::vector<int>{row}, row);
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

std::vector<int> ScriptList::selectedRowNumbers() const {
  std::vector<int> rows;
  for (const QModelIndex& index : selectionModel()->selectedIndexes()) rows.push_back(index.row());
  std::sort(rows.begin(), rows.end());
  return rows;
}

QString ScriptList::shownName(int row) const {
  const QModelIndex index = model()->index(row, 0);
  return rowTexts(index, visualRect(index), fontMetrics()).name;
}

QString ScriptList::rowToolTip(int row) const {
  const QModelIndex index = model()->index(row, 0);
  return rowTexts(index, visualRect(index), fontMetrics()).elided
             ? index.data(Qt::DisplayRole).toString()
             : QString();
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
  if (event->modifiers() & kSelectingModifiers) {
    emit rowsSelected(selectedRowNumbers(), pressed.row());
  } else {
    emit entryClicked(pressed.row());
  }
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
  const std::vector<int> selectedBefore = selectedRowNumbers();
  QListWidget::keyPressEvent(event);
  if (event->matches(QKeySequence::SelectAll) ||
      (movesSelection(event->key()) && (event->modifiers() & kSelectingModifiers))) {
    if (selectedRowNumbers() != selectedBefore)
      emit rowsSelected(selectedRowNumbers(), currentRow());
  } else if (movesSelection(event->key())) {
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
