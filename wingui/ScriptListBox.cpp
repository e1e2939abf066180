// The window's list of scripts on Windows: the player's clicks and keys go to the controller, which
// alone selects; each row is drawn as the controller told it.
#include <algorithm>

#include "platform/win32/WideText.h"
#include "wingui/TMain.h"

namespace glutwacht::win {
namespace {

using layout::ControlId;
namespace colour = layout::colour;

bool keyHeld(int key) {
  return GetKeyState(key) < 0;
}

SelectionKeys heldSelectionKeys() {
  return {.control = keyHeld(VK_CONTROL), .shift = keyHeld(VK_SHIFT)};
}

std::optional<ListKey> listKeyOf(WPARAM key) {
  switch (key) {
    case VK_UP:
    case VK_LEFT:
      return ListKey::Up;
    case VK_DOWN:
    case VK_RIGHT:
      return ListKey::Down;
    case VK_PRIOR:
      return ListKey::PageUp;
    case VK_NEXT:
      return ListKey::PageDown;
    case VK_HOME:
      return ListKey::Home;
    case VK_END:
      return ListKey::End;
    default:
      break;
  }
  if (key == 'A' && keyHeld(VK_CONTROL)) return ListKey::SelectAll;
  return std::nullopt;
}

// The frame's outer edge, in the window's own device context.
RECT outerFrame(HWND list) {
  RECT frame{};
  GetWindowRect(list, &frame);
  OffsetRect(&frame, -frame.left, -frame.top);
  return frame;
}

}  // namespace

bool TMain::listKeyDown(WPARAM key) {
  const std::optional<ListKey> listKey = listKeyOf(key);
  if (!listKey) return false;
  m_controller->listKey(*listKey, heldSelectionKeys());
  return true;
}

// The list box's own type-ahead finds the row; the controller selects it. It
// reports even when the selection stayed, and the Backspace that empties the
// typed letters does so even on an empty list.
void TMain::listCharacter(HWND list, WPARAM character) {
  const auto selected = static_cast<int>(SendMessageW(list, LB_GETCURSEL, 0, 0));
  if (character == VK_BACK || (character >= L' ' && selected >= 0)) {
    m_controller->typedAhead(selected);
  }
}

LRESULT TMain::handleListMessage(HWND list, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
      SetFocus(list);
      const LRESULT hit = SendMessageW(list, LB_ITEMFROMPOINT, 0, lParam);
      // A press below the last entry changes nothing, as in the system's list box.
      if (HIWORD(hit) == 0) {
        m_controller->rowClicked(LOWORD(hit), {.control = (wParam & MK_CONTROL) != 0,
                                               .shift = (wParam & MK_SHIFT) != 0});
      }
      return 0;
    }
    case WM_MOUSEMOVE: {
      // Dragging over the entries does not select them one after the other:
      // each selection loads a script and may raise message boxes.
      if ((wParam & MK_LBUTTON) != 0) return 0;
      // Each row has a tooltip of its own: ask for the text again on another row.
      const LRESULT hit = SendMessageW(list, LB_ITEMFROMPOINT, 0, lParam);
      const int row = HIWORD(hit) != 0 ? -1 : LOWORD(hit);
      if (row != m_toolTipRow) {
        m_toolTipRow = row;
        SendMessageW(m_toolTip, TTM_UPDATE, 0, 0);
      }
      break;
    }
    case WM_KEYDOWN:
      if (listKeyDown(wParam)) return 0;
      break;
    case WM_CHAR: {
      if (wParam == 1 && keyHeld(VK_CONTROL)) return 0;  // Ctrl+A: taken as a key
      const LRESULT result = DefSubclassProc(list, message, wParam, lParam);
      listCharacter(list, wParam);
      return result;
    }
    case WM_NCPAINT: {
      const LRESULT result = DefSubclassProc(list, message, wParam, lParam);
      HDC dc = GetWindowDC(list);
      drawSunkenFrame(dc, outerFrame(list));
      ReleaseDC(list, dc);
      return result;
    }
    case WM_PRINT: {
      const LRESULT result = DefSubclassProc(list, message, wParam, lParam);
      if ((lParam & PRF_NONCLIENT) != 0) {
        drawSunkenFrame(reinterpret_cast<HDC>(wParam), outerFrame(list));
      }
      return result;
    }
    default:
      break;
  }
  return DefSubclassProc(list, message, wParam, lParam);
}

// The name on the left, as the controller cut it to fit; the state on the right.
void TMain::drawListRow(const DRAWITEMSTRUCT& item) {
  HDC dc = item.hDC;
  const auto row = static_cast<int>(item.itemID);
  const RowView* view = item.itemID == static_cast<UINT>(-1) ? nullptr : m_view->row(row);
  const bool selected = view != nullptr && m_view->isSelected(row);
  fillRect(dc, item.rcItem, gdiColour(selected ? colour::kMaroon : colour::kMarble));
  if (view != nullptr) {
    HGDIOBJ old = SelectObject(dc, fontOf(ControlId::CSFiles));
    SetBkMode(dc, TRANSPARENT);
    RECT text = item.rcItem;
    text.left += m_scale(layout::kRowTextMargin);
    text.right -= m_scale(layout::kRowTextMargin);
    constexpr UINT kLine = DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX;
    SetTextColor(dc, selected ? gdiColour(colour::kMarbleLight)
                              : resolve(m_view->lookOf(ControlId::CSFiles)).colour);
    DrawTextW(dc, platform::wideFromUtf8(view->shownName).c_str(), -1, &text, DT_LEFT | kLine);
    if (!selected) {
      SetTextColor(dc, gdiColour(view->problem ? colour::kMaroon : colour::kBronzeDark));
    }
    DrawTextW(dc, platform::wideFromUtf8(view->state).c_str(), -1, &text, DT_RIGHT | kLine);
    SelectObject(dc, old);
  }
  // The focus mark shows on a selected row too, in the colour of its text.
  if ((item.itemState & ODS_FOCUS) != 0) {
    drawFocusMark(dc, item.rcItem, gdiColour(selected ? colour::kMarbleLight : colour::kMaroon));
  }
}

}  // namespace glutwacht::win
