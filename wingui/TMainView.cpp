// The window Main on Windows as the controller sees it: each call a few Win32 calls.
#include "wingui/TMainView.h"

#include <algorithm>

#include "platform/win32/WideText.h"
#include "wingui/TMain.h"
#include "wingui/ToggleSwitch.h"
#include "wingui/WindowText.h"

namespace glutwacht::win {
namespace {

using layout::ControlId;
using platform::wideFromUtf8;

void invalidateRow(HWND list, int row) {
  RECT rect{};
  if (SendMessageW(list, LB_GETITEMRECT, static_cast<WPARAM>(row),
                   reinterpret_cast<LPARAM>(&rect)) != LB_ERR) {
    InvalidateRect(list, &rect, FALSE);
  }
}

}  // namespace

TMainView::TMainView(TMain& window) : m_window(window) {
  for (const layout::Place& place : layout::kPlaces) m_bounds[index(place.id)] = place.rect;
}

void TMainView::setText(ControlId id, const std::string& text) {
  HWND control = m_window.control(id);
  if (control == nullptr) return;
  const std::wstring wide = wideFromUtf8(text);
  if (windowText(control) == wide) return;
  SetWindowTextW(control, wide.c_str());
  InvalidateRect(control, nullptr, TRUE);
}

void TMainView::setEnabled(ControlId id, bool enabled) {
  HWND control = m_window.control(id);
  if (control != nullptr) EnableWindow(control, enabled ? TRUE : FALSE);
}

void TMainView::setChecked(ControlId id, bool checked) {
  HWND control = m_window.control(id);
  if (control != nullptr) {
    SendMessageW(control, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
  }
}

void TMainView::setVisible(ControlId id, bool visible) {
  HWND control = m_window.control(id);
  if (control != nullptr) ShowWindow(control, visible ? SW_SHOWNA : SW_HIDE);
}

void TMainView::setToolTip(ControlId id, const std::string& text) {
  m_toolTips[index(id)] = wideFromUtf8(text);
}

void TMainView::setFont(ControlId id, const FontLook& look) {
  m_looks[index(id)] = look;
  if (m_window.control(id) != nullptr) m_window.applyFont(id);
}

void TMainView::setBounds(ControlId id, const layout::Rect& rect) {
  m_bounds[index(id)] = rect;
  HWND control = m_window.control(id);
  if (control == nullptr) return;
  const Scale& scale = m_window.m_scale;
  SetWindowPos(control, nullptr, scale(rect.left), scale(rect.top), scale(rect.width),
               scale(rect.height), SWP_NOZORDER | SWP_NOACTIVATE);
  InvalidateRect(control, nullptr, TRUE);
}

void TMainView::setRowCount(int count) {
  HWND list = m_window.control(ControlId::CSFiles);
  m_rows.assign(static_cast<std::size_t>(count), RowView{});
  SendMessageW(list, LB_RESETCONTENT, 0, 0);
  for (int row = 0; row < count; ++row) {
    SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L""));
  }
}

void TMainView::setRow(int row, const RowView& view) {
  HWND list = m_window.control(ControlId::CSFiles);
  RowView& shown = m_rows.at(static_cast<std::size_t>(row));
  // The list box keeps the whole name for its type-ahead.
  if (shown.name != view.name) {
    const LRESULT selected = SendMessageW(list, LB_GETCURSEL, 0, 0);
    SendMessageW(list, LB_DELETESTRING, static_cast<WPARAM>(row), 0);
    SendMessageW(list, LB_INSERTSTRING, static_cast<WPARAM>(row),
                 reinterpret_cast<LPARAM>(wideFromUtf8(view.name).c_str()));
    SendMessageW(list, LB_SETCURSEL, static_cast<WPARAM>(selected), 0);
  }
  shown = view;
  invalidateRow(list, row);
}

void TMainView::setSelection(const std::vector<int>& rows, int current) {
  HWND list = m_window.control(ControlId::CSFiles);
  m_selection = rows;
  // The list box itself selects one row, and a selection from the program
  // raises no notification; the others of several it shows as drawn.
  SendMessageW(list, LB_SETCURSEL, static_cast<WPARAM>(current), 0);
  InvalidateRect(list, nullptr, FALSE);
}

int TMainView::visibleRowCount() const {
  HWND list = m_window.control(ControlId::CSFiles);
  RECT client{};
  GetClientRect(list, &client);
  const auto height = SendMessageW(list, LB_GETITEMHEIGHT, 0, 0);
  return height > 0 ? std::max(1, static_cast<int>(client.bottom / height)) : 1;
}

void TMainView::setPicture(ControlId id, std::shared_ptr<const RgbImage> picture) {
  m_preview = picture ? pictureFromPreview(*picture) : Picture{};
  InvalidateRect(m_window.control(id), nullptr, FALSE);
}

TEXTMETRICW TMainView::metricsOf(ControlId id) const {
  HWND control = m_window.control(id);
  HDC dc = GetDC(control);
  HGDIOBJ old = SelectObject(dc, m_window.fontOf(id));
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  SelectObject(dc, old);
  ReleaseDC(control, dc);
  return metrics;
}

int TMainView::textWidth(ControlId id, std::string_view text) const {
  HWND control = m_window.control(id);
  HDC dc = GetDC(control);
  HGDIOBJ old = SelectObject(dc, m_window.fontOf(id));
  const std::wstring wide = wideFromUtf8(text);
  SIZE size{};
  GetTextExtentPoint32W(dc, wide.c_str(), static_cast<int>(wide.size()), &size);
  SelectObject(dc, old);
  ReleaseDC(control, dc);
  return size.cx;
}

int TMainView::lineHeight(ControlId id) const {
  const TEXTMETRICW metrics = metricsOf(id);
  return std::max<int>(1, metrics.tmHeight + metrics.tmExternalLeading);
}

TextArea TMainView::textArea(ControlId id) const {
  RECT client{};
  GetClientRect(m_window.control(id), &client);
  return {client.right - client.left, client.bottom - client.top};
}

int TMainView::dpi() const {
  return m_window.m_scale.dpi;
}

void TMainView::setFocus(ControlId id) {
  HWND control = m_window.control(id);
  if (control != nullptr && IsWindowVisible(control)) SetFocus(control);
}

void TMainView::startTicks() {
  m_window.startTicks();
}

void TMainView::repaintNow() {
  if (m_window.m_window != nullptr) {
    RedrawWindow(m_window.m_window, nullptr, nullptr,
                 RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  }
}

void TMainView::close() {
  if (m_window.m_window != nullptr) DestroyWindow(m_window.m_window);
}

const RowView* TMainView::row(int index) const {
  if (index < 0 || index >= static_cast<int>(m_rows.size())) return nullptr;
  return &m_rows[static_cast<std::size_t>(index)];
}

bool TMainView::isSelected(int row) const {
  return std::find(m_selection.begin(), m_selection.end(), row) != m_selection.end();
}

}  // namespace glutwacht::win
