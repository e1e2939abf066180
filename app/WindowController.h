// The window's one controller under both toolkits: it owns the presenter, turns its state into
// what each control shows, and turns the player's clicks and keys into the presenter's handlers.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Dialogs.h"
#include "app/FontStep.h"
#include "app/MainModel.h"
#include "app/WindowView.h"

namespace glutwacht {

// The keys held with a click or a key that change how it selects.
struct SelectionKeys {
  bool control = false;
  bool shift = false;
};

// The list's keys that move or widen the selection.
enum class ListKey { Up, Down, PageUp, PageDown, Home, End, SelectAll };

class WindowController : private Dialogs {
 public:
  // Rows worked out in one tick: short enough that the window stays responsive,
  // long enough that a folder of hundreds of scenarios fills quickly.
  static constexpr std::size_t kRowsPerTick = 4;

  // `view` shows the window; `dialogs` shows its boxes. Shows the window's
  // design-time state at once.
  WindowController(WindowView& view, Dialogs& dialogs, ProgramEnvironment environment);

  const MainModel& model() const { return m_model; }
  const FontLook& fontOf(layout::ControlId control) const;

  // The creation handler: the start-up sequence and the first selection.
  StartupResult start();
  // The creation's last step, for the two install results of the embedded
  // fonts (the system's handles read as signed numbers).
  void applyFontStep(std::int32_t displayFont, std::int32_t footerFont);

  // The player's actions, as the toolkit reports them.
  void rowClicked(int row, SelectionKeys keys);
  void listKey(ListKey key, SelectionKeys keys);
  // The list's type-ahead found `row` (-1: none, as after Backspace on an empty list).
  void typedAhead(int row);
  void switchFlipped(layout::ControlId control, bool on);
  void buttonClicked(layout::ControlId control);

  // Works out a few of the list's row states; true while some are left. A view
  // calls it in idle moments once startTicks() asked for it; none is worked out
  // while a handler (or a box it shows) runs.
  bool tick();
  // Works out every row state that is still open, at once.
  void completeRows();
  // The view's fonts or sizes changed (another density): every text is fitted anew.
  void layoutChanged();

 private:
  // Dialogs, as the presenter sees them: the boxes go to the window's dialogs;
  // a repaint first brings the view in line with the presenter.
  void show(const Message& message) override;
  bool confirm(const std::string& caption, const std::string& text) override;
  void repaintNow() override;
  std::optional<std::string> chooseGameFolder() override;

  // Runs a handler of the presenter, then shows its outcome and moves the focus.
  void run(const std::function<void()>& handler);
  // A handler of the list's: the focus stays on the list, whatever box it showed.
  void runFromList(const std::function<void()>& handler);
  void select(std::vector<int> rows, int current);

  void refresh();
  void refreshList();
  void refreshRow(int row);
  void refreshLabels();
  void refreshControls();
  void showFonts();

  template <typename Value, typename Tell>
  static void told(std::optional<Value>& shown, const Value& value, Tell tell);
  void setText(layout::ControlId control, const std::string& text);
  void setEnabled(layout::ControlId control, bool enabled);
  void setChecked(layout::ControlId control, bool checked);
  void setVisible(layout::ControlId control, bool visible);
  void setToolTip(layout::ControlId control, const std::string& text);
  void setBounds(layout::ControlId control, const layout::Rect& rect);
  // A label's text fitted into the label: whole lines, the rest elided, and
  // the whole text as its tooltip when it was cut.
  void showFitted(layout::ControlId control, const std::string& text);
  std::string labelText(layout::ControlId control) const;
  int scaled(int length) const;

  WindowView& m_view;
  Dialogs& m_dialogs;
  MainModel m_model;
  WindowFonts m_fonts;
  std::map<layout::ControlId, FontLook> m_shownFonts;
  bool m_footerFailed = false;

  // What each control was last told, so that it is told only what changed.
  struct Shown {
    std::optional<std::string> text;
    std::optional<std::string> source;  // the text before it was fitted
    std::optional<bool> enabled;
    std::optional<bool> checked;
    std::optional<bool> visible;
    std::optional<std::string> toolTip;
    std::optional<layout::Rect> bounds;
  };
  std::map<layout::ControlId, Shown> m_shown;
  // Each row as the view draws it, with the state it was drawn from.
  std::vector<RowView> m_rows;
  std::vector<std::optional<ListRow>> m_rowSources;
  std::vector<int> m_shownSelection;
  int m_shownCurrent = -2;
  std::shared_ptr<const RgbImage> m_shownPicture;
  bool m_pictureShown = false;
  bool m_closed = false;

  // The row a Shift selection starts from: the last row selected on its own.
  int m_anchorRow = -1;
  // Inside a handler (and the boxes it shows) no row state is worked out.
  int m_handlersRunning = 0;
};

}  // namespace glutwacht
