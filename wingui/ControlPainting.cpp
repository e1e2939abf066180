// The window's owner-drawn controls on Windows: labels in lines, buttons, pictures and lines in the
// style "C4", each from what the controller told it.
#include <algorithm>
#include <string>
#include <vector>

#include "wingui/TMain.h"
#include "wingui/WindowText.h"

namespace glutwacht::win {
namespace {

using layout::ControlId;
using layout::ControlKind;
namespace colour = layout::colour;

}  // namespace

void TMain::drawItem(const DRAWITEMSTRUCT& item) {
  const auto found = m_ids.find(item.hwndItem);
  if (found == m_ids.end()) return;
  const ControlId id = found->second;
  switch (layout::place(id).kind) {
    case ControlKind::ListBox:
      drawListRow(item);
      break;
    case ControlKind::PushButton: {
      const ButtonLook look{.enabled = (item.itemState & ODS_DISABLED) == 0,
                            .pressed = (item.itemState & ODS_SELECTED) != 0,
                            .focused = (item.itemState & ODS_FOCUS) != 0,
                            .hovered = item.hwndItem == m_hovered};
      fillRect(item.hDC, item.rcItem, gdiColour(colour::kMarble));
      drawButton(item.hDC, item.rcItem, look, windowText(item.hwndItem), fontOf(id),
                 resolve(m_view->lookOf(id)).colour, m_scale);
      break;
    }
    case ControlKind::Picture:
      fillRect(item.hDC, item.rcItem, gdiColour(colour::kMarble));
      if (id == ControlId::Image1) {
        drawPicture(item.hDC, m_logo, item.rcItem);
      } else {
        drawPicture(item.hDC, m_view->preview().empty() ? m_placeholder : m_view->preview(),
                    item.rcItem);
      }
      break;
    case ControlKind::Line:
      // A rectangle two pixels high is all outline: the maroon pen covers it wholly.
      fillRect(item.hDC, item.rcItem, gdiColour(colour::kMaroon));
      break;
    case ControlKind::Label:
      drawLabel(item, id);
      break;
    default:
      break;
  }
}

// The lines the controller broke the text into, as one block in the middle of
// the label's height, each line aligned as the layout says; a label that keeps
// to one line has it in its middle.
void TMain::drawLabel(const DRAWITEMSTRUCT& item, ControlId id) {
  HDC dc = item.hDC;
  fillRect(dc, item.rcItem, gdiColour(colour::kMarble));
  const std::wstring text = windowText(item.hwndItem);
  const layout::Place& place = layout::place(id);
  const UINT format = (place.align == layout::TextAlign::Centre ? DT_CENTER : DT_LEFT) |
                      DT_SINGLELINE | DT_NOPREFIX;
  HGDIOBJ old = SelectObject(dc, fontOf(id));
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, resolve(m_view->lookOf(id)).colour);
  RECT line = item.rcItem;
  if (!place.wraps) {
    DrawTextW(dc, text.c_str(), -1, &line, format | DT_VCENTER);
  } else {
    std::vector<std::wstring> lines;
    for (std::size_t start = 0;;) {
      const std::size_t end = text.find(L'\n', start);
      lines.push_back(text.substr(start, end - start));
      if (end == std::wstring::npos) break;
      start = end + 1;
    }
    const int lineHeight = m_view->lineHeight(id);
    const int height = lineHeight * static_cast<int>(lines.size());
    line.top += std::max<LONG>(0, (item.rcItem.bottom - item.rcItem.top - height) / 2);
    for (const std::wstring& each : lines) {
      line.bottom = line.top + lineHeight;
      DrawTextW(dc, each.c_str(), -1, &line, format);
      line.top = line.bottom;
    }
  }
  SelectObject(dc, old);
}

}  // namespace glutwacht::win
