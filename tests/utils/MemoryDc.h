// MemoryDc.h - a memory DC with a bitmap of a given size selected and filled
// with one colour (white unless told), for drawing tests that read the
// pixels back.
#pragma once

#include "afx/Afxwin.h"

struct MemoryDc {
  CDC dc;
  CBitmap bmp;
  CBitmap* old = nullptr;
  MemoryDc(int w, int h, COLORREF fill = RGB(255, 255, 255)) {
    dc.CreateCompatibleDC(nullptr);
    bmp.CreateCompatibleBitmap(&dc, w, h);
    old = dc.SelectObject(&bmp);
    dc.FillSolidRect(0, 0, w, h, fill);
  }
  ~MemoryDc() { Deselect(); }
  MemoryDc(const MemoryDc&) = delete;
  MemoryDc& operator=(const MemoryDc&) = delete;
  // Puts the DC's first bitmap back, so that bmp can be used elsewhere
  // (an image list takes only a bitmap no DC holds).
  void Deselect() {
    if (old != nullptr) dc.SelectObject(old);
    old = nullptr;
  }
  // The pixels darker than mid-grey (by their red part) in a rectangle.
  int Dark(int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) n += GetRValue(dc.GetPixel(x, y)) < 128;
    return n;
  }
};
