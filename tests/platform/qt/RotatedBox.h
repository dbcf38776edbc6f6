// RotatedBox.h - the rotated-text check shared by the screen and printer
// tests: a box of text turned by 90 degrees the way the report turns its
// boxes (corners turned anticlockwise about the top-left corner, in the
// low-metric mapping whose y grows upwards), clipped to the turned box, and
// the font's escapement turning the glyphs anticlockwise by the same angle.
// Where glyphs and clip turn the same way, the text shows along the turned
// box; where they turn opposite ways, the clip cuts the text away.
#pragma once

#include "afx/Afxwin.h"

#include <cmath>

namespace rotated {

// The box, in 0.1 mm from the printable area's top-left corner (y negated).
constexpr int kX = 200, kY = -600, kW = 600, kH = 100;

inline void Draw(HDC hdc) {
  int saved = SaveDC(hdc);
  SetMapMode(hdc, MM_LOMETRIC);
  SetBkMode(hdc, TRANSPARENT);
  const double a = 90.0 * 3.14159265358979 / 180.0;
  auto turned = [&](double vx, double vy) {
    return POINT{kX + static_cast<LONG>(std::lround(vx * std::cos(a) - vy * std::sin(a))),
                 kY + static_cast<LONG>(std::lround(vx * std::sin(a) + vy * std::cos(a)))};
  };
  POINT corners[4] = {turned(0, 0), turned(kW, 0), turned(kW, -kH), turned(0, -kH)};
  LPtoDP(hdc, corners, 4);
  HRGN clip = CreatePolygonRgn(corners, 4, WINDING);
  SelectClipRgn(hdc, clip);
  HFONT font = CreateFont(kH - 10, 0, 900, 900, FW_BOLD, 0, 0, 0, DEFAULT_CHARSET, OUT_TT_PRECIS, 0, 0, 0, "Arial");
  HGDIOBJ old = SelectObject(hdc, font);
  SetTextColor(hdc, RGB(0, 0, 0));
  RECT box = {kX, kY, kX + kW, kY - kH};
  DrawText(hdc, "MMMMMMMMMMMM", -1, &box, DT_LEFT | DT_SINGLELINE | DT_NOPREFIX | DT_NOCLIP);
  SelectObject(hdc, old);
  DeleteObject(font);
  SelectClipRgn(hdc, nullptr);
  DeleteObject(clip);
  RestoreDC(hdc, saved);
}

// Areas in mm from the printable area's top-left corner.
struct Area {
  double x0, y0, x1, y1;
};
// Along the turned box, away from its corner: the text must show here.
constexpr Area kAlongTurnedBox = {kX / 10.0 + 1, -kY / 10.0 - kW / 10.0 + 5, kX / 10.0 + kH / 10.0 - 1,
                                  -kY / 10.0 - 2.5 * kH / 10.0};
// Where the unturned text would run: nothing may show here.
constexpr Area kUnturnedBox = {kX / 10.0 + 2.5 * kH / 10.0, -kY / 10.0 + 1, kX / 10.0 + kW / 10.0,
                               -kY / 10.0 + kH / 10.0 - 1};

}  // namespace rotated
