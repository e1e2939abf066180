// The window Main on Windows as the controller sees it: each call a few Win32 calls, and what the
// window keeps of them to draw its owner-drawn controls.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "app/WindowView.h"
#include "wingui/Picture.h"

namespace glutwacht::win {

class TMain;

class TMainView : public WindowView {
 public:
  explicit TMainView(TMain& window);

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
  int dpi() const override;
  void setFocus(layout::ControlId id) override;
  void startTicks() override;
  void repaintNow() override;
  void close() override;

  const FontLook& lookOf(layout::ControlId id) const { return m_looks[index(id)]; }
  const std::wstring& toolTipOf(layout::ControlId id) const { return m_toolTips[index(id)]; }
  // Where the control stands, at 96 dots per inch.
  const layout::Rect& boundsOf(layout::ControlId id) const { return m_bounds[index(id)]; }
  // A row as the controller told it; null for a row it did not tell.
  const RowView* row(int index) const;
  bool isSelected(int row) const;
  const Picture& preview() const { return m_preview; }

 private:
  static std::size_t index(layout::ControlId id) { return static_cast<std::size_t>(id); }
  // The line height and text width of the control's current font.
  TEXTMETRICW metricsOf(layout::ControlId id) const;

  TMain& m_window;
  std::array<FontLook, layout::kPlaces.size()> m_looks{};
  std::array<std::wstring, layout::kPlaces.size()> m_toolTips{};
  std::array<layout::Rect, layout::kPlaces.size()> m_bounds{};
  std::vector<RowView> m_rows;
  std::vector<int> m_selection;
  Picture m_preview;
};

}  // namespace glutwacht::win
