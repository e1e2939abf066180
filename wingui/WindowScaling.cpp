// The window Main on Windows at its screen's density: each control at its place, in its font,
// scaled from the layout's 96 dots per inch.
#include <algorithm>

#include "app/Texts.h"
#include "wingui/Dpi.h"
#include "wingui/TMain.h"
#include "wingui/ToggleSwitch.h"

namespace glutwacht::win {

using layout::ControlId;
using layout::ControlKind;

void TMain::placeControls() {
  for (const layout::Place& place : layout::kPlaces) {
    if (place.kind == ControlKind::Window) continue;
    const layout::Rect& rect = m_view->boundsOf(place.id);
    SetWindowPos(control(place.id), nullptr, m_scale(rect.left), m_scale(rect.top),
                 m_scale(rect.width), m_scale(rect.height), SWP_NOZORDER | SWP_NOACTIVATE);
  }
  SendMessageW(m_toolTip, TTM_SETMAXTIPWIDTH, 0, m_scale(300));
  sizeSwitches();
}

HFONT TMain::fontOf(ControlId id) {
  return m_fonts.font(resolve(m_view->lookOf(id)), m_scale.dpi);
}

void TMain::applyFonts() {
  for (const layout::Place& place : layout::kPlaces) {
    if (place.kind != ControlKind::Window) applyFont(place.id);
  }
  RedrawWindow(m_window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

void TMain::applyFont(ControlId id) {
  HWND window = control(id);
  if (id == ControlId::Main) return;  // the window itself draws no text
  SendMessageW(window, WM_SETFONT, reinterpret_cast<WPARAM>(fontOf(id)), TRUE);
  switch (layout::place(id).kind) {
    case ControlKind::ToggleSwitch:
      SendMessageW(window, toggle_switch::kSetTextColour, resolve(m_view->lookOf(id)).colour, 0);
      sizeSwitches();
      break;
    case ControlKind::ListBox:
      SendMessageW(window, LB_SETITEMHEIGHT, 0, listItemHeight());
      InvalidateRect(window, nullptr, TRUE);
      break;
    default:
      InvalidateRect(window, nullptr, TRUE);
      break;
  }
}

int TMain::listItemHeight() {
  HWND list = control(ControlId::CSFiles);
  HDC dc = GetDC(list);
  HGDIOBJ old = SelectObject(dc, fontOf(ControlId::CSFiles));
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  SelectObject(dc, old);
  ReleaseDC(list, dc);
  return std::max<int>(m_scale(layout::kListItemHeight), metrics.tmHeight);
}

// Sized to track and text like the toolkit's switch, and never smaller than
// the design size, so the panel's columns stay where they were laid out.
void TMain::sizeSwitches() {
  for (const ControlId id : layout::kSwitches) {
    HWND toggle = control(id);
    SendMessageW(toggle, toggle_switch::kSetDpi, static_cast<WPARAM>(m_scale.dpi), 0);
    int textWidth = 0;
    for (const bool on : {true, false}) {
      textWidth = std::max(textWidth, m_view->textWidth(id, texts::switchStateText(on)));
    }
    const int textHeight = m_view->lineHeight(id);
    const layout::Rect& design = m_view->boundsOf(id);
    const int width =
        std::max(m_scale(design.width),
                 m_scale(layout::kSwitchTrackWidth + layout::kSwitchTextSpacing) + textWidth + 2);
    const int height = std::max(m_scale(design.height), textHeight);
    SetWindowPos(toggle, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
}

void TMain::changeDpi(int dpi, const RECT* suggested) {
  m_scale.dpi = dpi;
  if (suggested != nullptr) {
    SetWindowPos(m_window, nullptr, suggested->left, suggested->top,
                 suggested->right - suggested->left, suggested->bottom - suggested->top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
  } else {
    const SIZE frame = frameSizeFor(m_scale);
    SetWindowPos(m_window, nullptr, 0, 0, frame.cx, frame.cy,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  placeControls();
  applyFonts();
  // Every text is fitted anew in the fonts of the new density.
  if (m_controller) m_controller->layoutChanged();
}

}  // namespace glutwacht::win
