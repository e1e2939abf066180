// The style "C4" drawn with GDI, in the colours the Linux window uses.
#include "wingui/C4Paint.h"

#include <algorithm>

#include "app/WindowLayout.h"

namespace glutwacht::win {
namespace {

namespace colour = layout::colour;

TRIVERTEX vertex(LONG x, LONG y, std::uint32_t rgb) {
  TRIVERTEX v{};
  v.x = x;
  v.y = y;
  v.Red = static_cast<COLOR16>(((rgb >> 16) & 0xFF) << 8);
  v.Green = static_cast<COLOR16>(((rgb >> 8) & 0xFF) << 8);
  v.Blue = static_cast<COLOR16>((rgb & 0xFF) << 8);
  return v;
}

// A vertical blend from `top` to `bottom` over the rectangle.
void fillVertical(HDC dc, const RECT& rect, std::uint32_t top, std::uint32_t bottom) {
  if (rect.right <= rect.left || rect.bottom <= rect.top) return;
  TRIVERTEX vertices[2] = {vertex(rect.left, rect.top, top),
                           vertex(rect.right, rect.bottom, bottom)};
  GRADIENT_RECT band{0, 1};
  GradientFill(dc, vertices, 2, &band, 1, GRADIENT_FILL_RECT_V);
}

void fillShaded(HDC dc, const RECT& rect, const colour::ButtonShades& shades) {
  const LONG middle = rect.top + (rect.bottom - rect.top) / 2;
  fillVertical(dc, {rect.left, rect.top, rect.right, middle}, shades.top, shades.middle);
  fillVertical(dc, {rect.left, middle, rect.right, rect.bottom}, shades.middle, shades.bottom);
}

// Runs `paint` with drawing clipped to a rounded rectangle, then frames it.
template <typename Paint>
void inRoundedRect(HDC dc, const RECT& rect, int radius, COLORREF edge, int edgeWidth,
                   Paint paint) {
  HRGN region = CreateRoundRectRgn(rect.left, rect.top, rect.right + 1, rect.bottom + 1, 2 * radius,
                                   2 * radius);
  SaveDC(dc);
  ExtSelectClipRgn(dc, region, RGN_AND);
  paint();
  RestoreDC(dc, -1);
  if (edgeWidth > 0) {
    HBRUSH brush = CreateSolidBrush(edge);
    FrameRgn(dc, region, brush, edgeWidth, edgeWidth);
    DeleteObject(brush);
  }
  DeleteObject(region);
}

std::uint32_t mixWithWhite(std::uint32_t rgb, int percent) {
  const auto mix = [percent](std::uint32_t channel) {
    return (channel * static_cast<std::uint32_t>(100 - percent) +
            255u * static_cast<std::uint32_t>(percent)) /
           100u;
  };
  return (mix((rgb >> 16) & 0xFF) << 16) | (mix((rgb >> 8) & 0xFF) << 8) | mix(rgb & 0xFF);
}

}  // namespace

void fillRect(HDC dc, const RECT& rect, COLORREF colour) {
  HBRUSH brush = CreateSolidBrush(colour);
  FillRect(dc, &rect, brush);
  DeleteObject(brush);
}

void drawButton(HDC dc, const RECT& rect, const ButtonLook& look, const std::wstring& caption,
                HFONT font, COLORREF textColour, Scale scale) {
  COLORREF edge = gdiColour(look.enabled ? colour::kBronze : colour::kButtonEdgeDisabled);
  if (look.enabled && (look.pressed || look.hovered || look.focused)) {
    edge = gdiColour(colour::kMaroon);
  }
  const RECT slab{rect.left, rect.top, rect.right - 1, rect.bottom - 1};
  inRoundedRect(dc, slab, scale(3), edge, look.enabled && look.focused ? scale(2) : 1, [&] {
    if (!look.enabled) {
      fillRect(dc, rect, gdiColour(colour::kButtonDisabled));
    } else if (look.pressed) {
      fillShaded(dc, rect, colour::kButtonPressed);
    } else if (look.hovered) {
      fillShaded(dc, rect, colour::kButtonHovered);
    } else {
      fillShaded(dc, rect, colour::kButton);
    }
  });
  RECT text = rect;
  if (look.pressed) OffsetRect(&text, 1, 1);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, look.enabled ? textColour : gdiColour(colour::kDisabledText));
  HGDIOBJ old = SelectObject(dc, font);
  DrawTextW(dc, caption.c_str(), -1, &text, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  SelectObject(dc, old);
}

void drawSunkenFrame(HDC dc, const RECT& rect) {
  const auto line = [dc](int x1, int y1, int x2, int y2, std::uint32_t rgb) {
    HPEN pen = CreatePen(PS_SOLID, 1, gdiColour(rgb));
    HGDIOBJ old = SelectObject(dc, pen);
    MoveToEx(dc, x1, y1, nullptr);
    LineTo(dc, x2, y2);
    SelectObject(dc, old);
    DeleteObject(pen);
  };
  const int l = rect.left;
  const int t = rect.top;
  const int r = rect.right - 1;
  const int b = rect.bottom - 1;
  line(l, t, r + 1, t, colour::kMarbleShadow);
  line(l, t, l, b + 1, colour::kMarbleShadow);
  line(l, b, r + 1, b, colour::kLight);
  line(r, t, r, b + 1, colour::kLight);
  line(l + 1, t + 1, r, t + 1, colour::kShadow);
  line(l + 1, t + 1, l + 1, b, colour::kShadow);
  line(l + 1, b - 1, r, b - 1, colour::kMidlight);
  line(r - 1, t + 1, r - 1, b, colour::kMidlight);
}

void drawSwitchTrack(HDC dc, const RECT& area, bool on, bool enabled, Scale scale) {
  const int height = scale(layout::kSwitchTrackHeight);
  const int top = area.top + (area.bottom - area.top - height) / 2;
  const RECT track{area.left, top, area.left + scale(layout::kSwitchTrackWidth) - 1,
                   top + height - 1};
  const colour::Shade trackShade = on ? (enabled ? colour::kTrackOn : colour::kTrackOnDisabled)
                                      : (enabled ? colour::kTrackOff : colour::kTrackOffDisabled);
  const COLORREF frame = gdiColour(enabled ? colour::kSilver : colour::kSilverDisabled);
  inRoundedRect(dc, track, height / 2, frame, std::max(1, scale(3) / 2),
                [&] { fillVertical(dc, track, trackShade.top, trackShade.bottom); });

  const int inset = std::max(2, scale(3));
  const int thumbWidth = scale(layout::kSwitchThumbWidth);
  const int thumbLeft = on ? track.right - inset - thumbWidth : track.left + inset;
  const RECT thumb{thumbLeft, track.top + inset, thumbLeft + thumbWidth, track.bottom - inset + 1};
  const colour::Shade thumbShade = enabled ? colour::kThumb : colour::kThumbDisabled;
  const int thumbRadius = (thumb.bottom - thumb.top) / 2;
  inRoundedRect(dc, thumb, thumbRadius, 0, 0, [&] {
    fillVertical(dc, thumb, thumbShade.top, thumbShade.bottom);
    // A glint, as on enamel.
    const RECT glint{thumb.left + scale(3), thumb.top + scale(1), thumb.right - scale(3),
                     thumb.top + scale(1) + scale(3)};
    fillRect(dc, glint, gdiColour(mixWithWhite(thumbShade.top, 25)));
  });
}

void drawFocusMark(HDC dc, const RECT& rect, COLORREF colour) {
  HPEN pen = CreatePen(PS_DOT, 1, colour);
  HGDIOBJ oldPen = SelectObject(dc, pen);
  HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
  const int oldMode = SetBkMode(dc, TRANSPARENT);
  Rectangle(dc, rect.left, rect.top, rect.right, rect.bottom);
  SetBkMode(dc, oldMode);
  SelectObject(dc, oldBrush);
  SelectObject(dc, oldPen);
  DeleteObject(pen);
}

}  // namespace glutwacht::win
