// What a toolkit's window does for the controller: it shows what it is told and measures texts,
// and nothing more.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/FontStep.h"
#include "app/WindowLayout.h"
#include "service/GameSession.h"

namespace glutwacht {

// One row of the script list as it is drawn.
struct RowView {
  std::string name;       // the script's whole name, for the list's type-ahead
  std::string shownName;  // as much of the name as fits beside the state, elided with "…"
  std::string state;      // the script's state, drawn at the row's right edge
  bool problem = false;   // the state is drawn as a problem (in maroon)
  std::string toolTip;    // the whole name when it is cut short, else the list's hint

  bool operator==(const RowView&) const = default;
};

// The room a control has for its text, in the window's pixels.
struct TextArea {
  int width = 0;
  int height = 0;
};

// The passive view: every call is a few toolkit calls. Controls are named by
// their id in the layout table; lengths are in the window's pixels.
class WindowView {
 public:
  virtual ~WindowView() = default;

  // A label's lines (joined by "\n"), a button's caption or a switch's state text.
  virtual void setText(layout::ControlId control, const std::string& text) = 0;
  virtual void setEnabled(layout::ControlId control, bool enabled) = 0;
  virtual void setChecked(layout::ControlId control, bool checked) = 0;
  virtual void setVisible(layout::ControlId control, bool visible) = 0;
  // An empty tooltip shows none.
  virtual void setToolTip(layout::ControlId control, const std::string& text) = 0;
  virtual void setFont(layout::ControlId control, const FontLook& look) = 0;
  // Moves a control to `rect`, given at 96 dots per inch like the layout table.
  virtual void setBounds(layout::ControlId control, const layout::Rect& rect) = 0;

  // The script list: how many rows, each row's texts, and which rows are
  // selected (`current` has the focus mark; -1 selects nothing). None of these
  // reports back as a selection of the player's.
  virtual void setRowCount(int count) = 0;
  virtual void setRow(int row, const RowView& view) = 0;
  virtual void setSelection(const std::vector<int>& rows, int current) = 0;
  // How many whole rows the list shows at once: the step of Page Up and Page Down.
  virtual int visibleRowCount() const = 0;

  // The map preview; null shows the placeholder picture.
  virtual void setPicture(layout::ControlId control, std::shared_ptr<const RgbImage> picture) = 0;

  // The width of `text` in the control's current font, and the height of one of its lines.
  virtual int textWidth(layout::ControlId control, std::string_view text) const = 0;
  virtual int lineHeight(layout::ControlId control) const = 0;
  // The room inside the control for its text: a label's inside, a list row's width.
  virtual TextArea textArea(layout::ControlId control) const = 0;
  // Dots per inch of the window's screen: 96 where the toolkit scales by itself.
  virtual int dpi() const = 0;

  // Moves the keyboard focus to a visible control.
  virtual void setFocus(layout::ControlId control) = 0;
  // Starts calling WindowController::tick() in the moments when nothing else happens.
  virtual void startTicks() = 0;
  // Draws what changed now, before a long step or a box.
  virtual void repaintNow() = 0;
  // Closes the window, which ends the program when it is the main window.
  virtual void close() = 0;
};

}  // namespace glutwacht
