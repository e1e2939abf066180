// A picture of a window's client area, drawn control by control.
#include "wingui/Screenshot.h"

namespace glutwacht::win {
namespace {

// Draws the visible children of `window` into `dc` at their places relative
// to `base` (the screen position of the picture's top left), each clipped by
// its parents. Each draws itself into a bitmap of its own first: Wine's
// controls clip their drawing as if their device context started at their own
// top left.
void printChildren(HWND window, HDC dc, POINT base, const RECT& clip) {
  HWND child = GetWindow(window, GW_CHILD);
  if (child == nullptr) return;
  // From the bottom of the stacking order to its top, as the screen shows them.
  for (child = GetWindow(child, GW_HWNDLAST); child != nullptr;
       child = GetWindow(child, GW_HWNDPREV)) {
    if (!IsWindowVisible(child)) continue;
    RECT frame{};
    GetWindowRect(child, &frame);
    OffsetRect(&frame, -base.x, -base.y);
    RECT visible{};
    if (!IntersectRect(&visible, &clip, &frame)) continue;
    const int width = frame.right - frame.left;
    const int height = frame.bottom - frame.top;
    HDC own = CreateCompatibleDC(dc);
    HBITMAP bitmap = CreateCompatibleBitmap(dc, width, height);
    HGDIOBJ old = SelectObject(own, bitmap);
    SendMessageW(child, WM_PRINT, reinterpret_cast<WPARAM>(own),
                 PRF_NONCLIENT | PRF_CLIENT | PRF_ERASEBKGND);
    BitBlt(dc, visible.left, visible.top, visible.right - visible.left,
           visible.bottom - visible.top, own, visible.left - frame.left, visible.top - frame.top,
           SRCCOPY);
    SelectObject(own, old);
    DeleteObject(bitmap);
    DeleteDC(own);

    POINT client{0, 0};
    ClientToScreen(child, &client);
    RECT inside{};
    GetClientRect(child, &inside);
    OffsetRect(&inside, client.x - base.x, client.y - base.y);
    if (IntersectRect(&inside, &inside, &visible)) printChildren(child, dc, base, inside);
  }
}

}  // namespace

std::vector<std::uint8_t> clientPicture(HWND window, int& width, int& height) {
  RECT client{};
  GetClientRect(window, &client);
  width = client.right;
  height = client.bottom;
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(memory, bitmap);
  PrintWindow(window, memory, PW_CLIENTONLY);
  // Wine's PrintWindow leaves the child windows out: draw them one by one.
  POINT base{0, 0};
  ClientToScreen(window, &base);
  printChildren(window, memory, base, client);
  GdiFlush();
  const auto* first = static_cast<const std::uint8_t*>(bits);
  std::vector<std::uint8_t> pixels(first, first + static_cast<std::ptrdiff_t>(width) * height * 4);
  SelectObject(memory, old);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
  return pixels;
}

}  // namespace glutwacht::win
