// A window without a toolkit: it keeps what each control was last told, and measures every
// letter as the same width, so that fitted texts can be worked out by hand.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/WindowView.h"

namespace glutwacht::testing {

class FakeWindowView : public WindowView {
 public:
  // Every letter (not byte) is this wide; a line this high.
  static constexpr int kLetterWidth = 7;
  static constexpr int kLineHeight = 16;

  struct Control {
    std::string text;
    bool enabled = true;
    bool checked = false;
    bool visible = true;
    std::string toolTip;
    FontLook font;
    layout::Rect bounds{};
    bool boundsSet = false;
  };

  void setText(layout::ControlId id, const std::string& text) override { at(id).text = text; }
  void setEnabled(layout::ControlId id, bool enabled) override { at(id).enabled = enabled; }
  void setChecked(layout::ControlId id, bool checked) override { at(id).checked = checked; }
  void setVisible(layout::ControlId id, bool visible) override { at(id).visible = visible; }
  void setToolTip(layout::ControlId id, const std::string& text) override { at(id).toolTip = text; }
  void setFont(layout::ControlId id, const FontLook& look) override {
    at(id).font = look;
    ++fontChanges;
  }
  void setBounds(layout::ControlId id, const layout::Rect& rect) override {
    at(id).bounds = rect;
    at(id).boundsSet = true;
  }

  void setRowCount(int count) override { rows.assign(static_cast<std::size_t>(count), RowView{}); }
  void setRow(int row, const RowView& view) override {
    rows.at(static_cast<std::size_t>(row)) = view;
    ++rowsTold;
  }
  void setSelection(const std::vector<int>& selected, int current) override {
    selection = selected;
    currentRow = current;
  }
  int visibleRowCount() const override { return 10; }

  void setPicture(layout::ControlId, std::shared_ptr<const RgbImage> shown) override {
    picture = std::move(shown);
  }

  int textWidth(layout::ControlId, std::string_view text) const override {
    int letters = 0;
    for (const char byte : text) letters += (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
    return letters * kLetterWidth;
  }
  int lineHeight(layout::ControlId) const override { return kLineHeight; }
  TextArea textArea(layout::ControlId id) const override {
    const auto found = controls.find(id);
    const layout::Rect rect = found != controls.end() && found->second.boundsSet
                                  ? found->second.bounds
                                  : layout::rectOf(id);
    return {rect.width * dpiValue / 96, rect.height * dpiValue / 96};
  }
  int dpi() const override { return dpiValue; }

  void setFocus(layout::ControlId id) override { focus = id; }
  void startTicks() override { ++ticksStarted; }
  void repaintNow() override { ++repaints; }
  void close() override { closed = true; }

  // A control never told anything shows what it was made with.
  const Control& operator[](layout::ControlId id) const {
    static const Control untold;
    const auto found = controls.find(id);
    return found == controls.end() ? untold : found->second;
  }
  Control& at(layout::ControlId id) { return controls[id]; }

  std::map<layout::ControlId, Control> controls;
  std::vector<RowView> rows;
  std::vector<int> selection;
  int currentRow = -1;
  std::shared_ptr<const RgbImage> picture;
  layout::ControlId focus = layout::ControlId::CSFiles;
  int ticksStarted = 0;
  int repaints = 0;
  int rowsTold = 0;
  int fontChanges = 0;
  bool closed = false;
  int dpiValue = 96;
};

}  // namespace glutwacht::testing
