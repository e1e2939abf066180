// The window Main as the controller sees it: each of its calls a few Qt calls on the window's
// controls.
#pragma once

#include "app/WindowView.h"

namespace glutwacht {

class TMain;

class TMainView : public WindowView {
 public:
  explicit TMainView(TMain& window) : m_window(window) {}

  void setText(layout::ControlId id, const std::string& text) override;
  void setEnabled(layout::ControlId id, bool enabled) override;
  void setChecked(layout::ControlId id, bool checked) override;
  void setVisible(layout::ControlId id, bool visible) override;
  void setToolTip(layout::ControlId id, const std::string& text) override;
  void setFont(layout::ControlId id, const FontLook& look) override;
  void setBounds(layout::ControlId id, const layout::Rect& rect) override;
  void setRowCount(int count) override;
  void setRow(int row, const RowView& view) override;
  void setSelection(const std::vector<int>& rows, int current) override;
  int visibleRowCount() const override;
  void setPicture(layout::ControlId id, std::shared_ptr<const RgbImage> picture) override;
  int textWidth(layout::ControlId id, std::string_view text) const override;
  int lineHeight(layout::ControlId id) const override;
  TextArea textArea(layout::ControlId id) const override;
  int dpi() const override { return 96; }  // Qt scales the layout by itself
  void setFocus(layout::ControlId id) override;
  void startTicks() override;
  void repaintNow() override;
  void close() override;

 private:
  TMain& m_window;
};

}  // namespace glutwacht
