// Tests of drawing: memory DCs and pixels, regions, bitmap and icon
// resources, image lists with a mask colour, mapping modes, text metrics.
#include "MemoryDc.h"
#include "afx/Afxwin.h"

#include "ids.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

TEST(Gdi, MemoryDcDrawsIntoItsBitmap) {
  CDC dc;
  ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
  CBitmap bmp;
  ASSERT_TRUE(bmp.CreateCompatibleBitmap(&dc, 20, 10));
  CBitmap* old = dc.SelectObject(&bmp);
  dc.FillSolidRect(0, 0, 20, 10, RGB(255, 255, 255));
  dc.FillSolidRect(5, 2, 3, 3, RGB(10, 20, 30));
  EXPECT_EQ(RGB(10, 20, 30), dc.GetPixel(5, 2));
  EXPECT_EQ(RGB(10, 20, 30), dc.GetPixel(7, 4));
  EXPECT_EQ(RGB(255, 255, 255), dc.GetPixel(8, 4));  // the right edge is outside
  EXPECT_EQ(CLR_INVALID, dc.GetPixel(20, 0));
  CPen pen(PS_SOLID, 1, RGB(255, 0, 0));
  CPen* oldPen = dc.SelectObject(&pen);
  dc.MoveTo(0, 9);
  dc.LineTo(10, 9);
  EXPECT_EQ(RGB(255, 0, 0), dc.GetPixel(9, 9));
  EXPECT_EQ(RGB(255, 255, 255), dc.GetPixel(10, 9));  // GDI leaves out the last point
  dc.SelectObject(oldPen);
  dc.SelectObject(old);
}

TEST(Gdi, RegionsCombineAndExcludeTheirRightAndBottomEdges) {
  CRgn a;
  CRgn b;
  CRgn c;
  a.CreateRectRgn(0, 0, 10, 10);
  b.CreateRectRgn(5, 5, 15, 15);
  c.CreateRectRgn(0, 0, 0, 0);
  EXPECT_EQ(COMPLEXREGION, c.CombineRgn(&a, &b, RGN_OR));
  EXPECT_TRUE(c.PtInRegion(12, 12));
  EXPECT_FALSE(c.PtInRegion(12, 2));
  EXPECT_FALSE(a.PtInRegion(10, 5));
  EXPECT_EQ(SIMPLEREGION, c.CombineRgn(&a, &b, RGN_AND));
  CRect box;
  c.GetRgnBox(&box);
  EXPECT_EQ(CRect(5, 5, 10, 10), box);
  EXPECT_EQ(NULLREGION, c.CombineRgn(&a, &a, RGN_DIFF));
}

// ExtCreateRegion: the union of a list of rectangles, the same region as
// the rectangles combined one by one.
TEST(Gdi, ARegionFromRectanglesIsTheirUnion) {
  const RECT rects[] = {{0, 0, 4, 1}, {6, 0, 8, 1}, {0, 1, 4, 2}, {6, 1, 8, 2}, {2, 2, 3, 3}, {5, 5, 5, 9}};
  std::vector<char> data(sizeof(RGNDATAHEADER) + sizeof(rects));
  RGNDATAHEADER header = {sizeof(RGNDATAHEADER), RDH_RECTANGLES, 6, sizeof(rects), {0, 0, 8, 3}};
  std::memcpy(data.data(), &header, sizeof(header));
  std::memcpy(data.data() + sizeof(header), rects, sizeof(rects));
  HRGN made = ExtCreateRegion(nullptr, static_cast<DWORD>(data.size()), reinterpret_cast<RGNDATA*>(data.data()));
  ASSERT_NE(nullptr, made);
  HRGN combined = CreateRectRgn(0, 0, 0, 0);
  for (const RECT& r : rects) {
    HRGN one = CreateRectRgnIndirect(&r);
    CombineRgn(combined, combined, one, RGN_OR);
    DeleteObject(one);
  }
  EXPECT_TRUE(EqualRgn(made, combined));
  EXPECT_TRUE(PtInRegion(made, 7, 1));
  EXPECT_FALSE(PtInRegion(made, 5, 0));
  EXPECT_FALSE(PtInRegion(made, 5, 6));  // the empty rectangle adds nothing
  RECT box;
  EXPECT_EQ(COMPLEXREGION, GetRgnBox(made, &box));
  EXPECT_EQ(CRect(0, 0, 8, 3), CRect(box));
  DeleteObject(made);
  DeleteObject(combined);
  // Counts beyond the data, another type or a transform are refused.
  header.nCount = 7;
  std::memcpy(data.data(), &header, sizeof(header));
  EXPECT_EQ(nullptr,
            ExtCreateRegion(nullptr, static_cast<DWORD>(data.size()), reinterpret_cast<RGNDATA*>(data.data())));
  EXPECT_EQ(nullptr, ExtCreateRegion(nullptr, 4, reinterpret_cast<RGNDATA*>(data.data())));
}

TEST(Gdi, BitmapAndIconResourcesLoad) {
  CBitmap bmp;
  ASSERT_TRUE(bmp.LoadBitmap(IDB_TEST));
  BITMAP bm = {};
  bmp.GetBitmap(&bm);
  EXPECT_EQ(4, bm.bmWidth);
  EXPECT_EQ(2, bm.bmHeight);
  CDC dc;
  dc.CreateCompatibleDC(nullptr);
  CBitmap* old = dc.SelectObject(&bmp);
  EXPECT_EQ(RGB(0, 255, 0), dc.GetPixel(0, 0));
  EXPECT_EQ(RGB(200, 10, 10), dc.GetPixel(1, 0));
  EXPECT_EQ(RGB(10, 10, 200), dc.GetPixel(0, 1));
  dc.SelectObject(old);
  EXPECT_FALSE(CBitmap().LoadBitmap(999));

  HICON icon =
      static_cast<HICON>(::LoadImage(AfxGetResourceHandle(), MAKEINTRESOURCE(IDI_TEST), IMAGE_ICON, 32, 32, LR_SHARED));
  ASSERT_NE(nullptr, icon);
  EXPECT_EQ(icon, ::LoadImage(AfxGetResourceHandle(), MAKEINTRESOURCE(IDI_TEST), IMAGE_ICON, 32, 32, LR_SHARED));
  EXPECT_EQ(nullptr, ::LoadIcon(AfxGetResourceHandle(), MAKEINTRESOURCE(998)));
}

// A packed 2 x 2 DIB of 24 bits whose header fields are then damaged.
std::vector<BYTE> PackedDib(LONG height, DWORD compression = BI_RGB, DWORD coloursUsed = 0) {
  BITMAPINFOHEADER bh = {};
  bh.biSize = sizeof bh;
  bh.biWidth = 2;
  bh.biHeight = height;
  bh.biPlanes = 1;
  bh.biBitCount = compression == BI_RGB ? 24 : 8;
  bh.biCompression = compression;
  bh.biClrUsed = coloursUsed;
  std::vector<BYTE> dib(sizeof bh + 2 * 8 + 64, 0x7F);
  std::memcpy(dib.data(), &bh, sizeof bh);
  return dib;
}

// A bitmap from a packed 24-bit DIB keeps the DIB's pixels exactly, in
// either row order: drawn, read back as bitmap bits (WORD-aligned rows whose
// padding is 0, whatever the DIB's padding held) and as DIB bits.
TEST(Gdi, APackedRgbDibKeepsItsPixelsInEitherRowOrder) {
  const COLORREF kPixels[2][3] = {{RGB(255, 0, 0), RGB(1, 2, 3), RGB(250, 251, 252)},
                                  {RGB(0, 128, 255), RGB(77, 0, 9), RGB(255, 255, 255)}};  // top row first
  for (bool topDown : {false, true}) {
    SCOPED_TRACE(topDown ? "top-down" : "bottom-up");
    BITMAPINFOHEADER bh = {};
    bh.biSize = sizeof bh;
    bh.biWidth = 3;
    bh.biHeight = topDown ? -2 : 2;
    bh.biPlanes = 1;
    bh.biBitCount = 24;
    bh.biCompression = BI_RGB;
    const size_t stride = 12;  // 9 bytes of pixels, 3 of padding
    std::vector<BYTE> dib(sizeof bh + 2 * stride, 0xEE);
    std::memcpy(dib.data(), &bh, sizeof bh);
    for (int y = 0; y < 2; ++y) {
      BYTE* row = dib.data() + sizeof bh + stride * static_cast<size_t>(topDown ? y : 1 - y);
      for (int x = 0; x < 3; ++x) {
        row[x * 3] = GetBValue(kPixels[y][x]);
        row[x * 3 + 1] = GetGValue(kPixels[y][x]);
        row[x * 3 + 2] = GetRValue(kPixels[y][x]);
      }
    }
    HBITMAP hbm = CreateBitmapFromPackedDib(dib.data(), static_cast<DWORD>(dib.size()));
    ASSERT_NE(nullptr, hbm);
    BITMAP bm = {};
    ASSERT_TRUE(::GetObject(hbm, sizeof bm, &bm));
    EXPECT_EQ(3, bm.bmWidth);
    EXPECT_EQ(2, bm.bmHeight);
    EXPECT_EQ(24, bm.bmBitsPixel);

    BYTE bits[2 * 10];
    ASSERT_EQ(20, ::GetBitmapBits(hbm, sizeof bits, bits));
    for (int y = 0; y < 2; ++y) {
      for (int x = 0; x < 3; ++x) {
        const BYTE* p = bits + 10 * y + 3 * x;
        EXPECT_EQ(kPixels[y][x], RGB(p[2], p[1], p[0])) << x << "," << y;
      }
      EXPECT_EQ(0, bits[10 * y + 9]) << "padding of row " << y;
    }

    BITMAPINFO info = {};
    info.bmiHeader = bh;
    info.bmiHeader.biHeight = 2;
    std::vector<BYTE> dibBits(2 * stride, 0);
    ASSERT_EQ(2, ::GetDIBits(nullptr, hbm, 0, 2, dibBits.data(), &info, DIB_RGB_COLORS));
    for (int y = 0; y < 2; ++y) {
      for (int x = 0; x < 3; ++x) {
        const BYTE* p = dibBits.data() + stride * static_cast<size_t>(1 - y) + 3 * x;
        EXPECT_EQ(kPixels[y][x], RGB(p[2], p[1], p[0])) << x << "," << y;
      }
    }

    HDC dc = ::CreateCompatibleDC(nullptr);
    HGDIOBJ old = ::SelectObject(dc, hbm);
    for (int y = 0; y < 2; ++y) {
      for (int x = 0; x < 3; ++x) EXPECT_EQ(kPixels[y][x], ::GetPixel(dc, x, y)) << x << "," << y;
    }
    ::SelectObject(dc, old);
    ::DeleteDC(dc);
    ::DeleteObject(hbm);
  }
}

// A packed DIB of every depth decodes to its colours, and its bitmap bits
// (WORD-aligned rows, palette indexes as they are) read back as written.
TEST(Gdi, PackedDibsOfEveryDepthDecodeToTheirColours) {
  const COLORREF kPalette[4] = {RGB(0, 0, 0), RGB(255, 0, 0), RGB(0, 255, 0), RGB(10, 20, 248)};
  const int kIndex[2][5] = {{0, 1, 1, 0, 1}, {1, 0, 0, 1, 1}};  // top row first; 1-bit uses 0 and 1 only
  const int kIndex4[2][5] = {{0, 1, 2, 3, 2}, {3, 3, 1, 0, 1}};
  for (int bpp : {1, 4, 8, 16, 24, 32}) {
    SCOPED_TRACE(bpp);
    const int w = 5;
    const int h = 2;
    const size_t stride = ((static_cast<size_t>(w) * bpp + 31) / 32) * 4;
    const int colours = bpp <= 8 ? (bpp == 1 ? 2 : 4) : 0;
    BITMAPINFOHEADER bh = {};
    bh.biSize = sizeof bh;
    bh.biWidth = w;
    bh.biHeight = h;
    bh.biPlanes = 1;
    bh.biBitCount = static_cast<WORD>(bpp);
    bh.biCompression = BI_RGB;
    bh.biClrUsed = static_cast<DWORD>(colours);
    std::vector<BYTE> dib(sizeof bh + colours * 4 + stride * h, 0);
    std::memcpy(dib.data(), &bh, sizeof bh);
    for (int i = 0; i < colours; ++i) {
      BYTE* q = dib.data() + sizeof bh + i * 4;
      q[0] = GetBValue(kPalette[i]);
      q[1] = GetGValue(kPalette[i]);
      q[2] = GetRValue(kPalette[i]);
    }
    COLORREF expected[2][5];
    for (int y = 0; y < h; ++y) {
      BYTE* row = dib.data() + sizeof bh + colours * 4 + stride * static_cast<size_t>(h - 1 - y);
      for (int x = 0; x < w; ++x) {
        const int index = bpp == 1 ? kIndex[y][x] : kIndex4[y][x];
        COLORREF c = kPalette[index];
        switch (bpp) {
          case 1: row[x / 8] |= static_cast<BYTE>(index << (7 - x % 8)); break;
          case 4: row[x / 2] |= static_cast<BYTE>(x % 2 == 0 ? index << 4 : index); break;
          case 8: row[x] = static_cast<BYTE>(index); break;
          case 16: {
            // 5 bits a channel: the decoder scales 31 to 255.
            const int r = GetRValue(c) >> 3, g = GetGValue(c) >> 3, b = GetBValue(c) >> 3;
            const WORD v = static_cast<WORD>((r << 10) | (g << 5) | b);
            row[x * 2] = static_cast<BYTE>(v & 0xFF);
            row[x * 2 + 1] = static_cast<BYTE>(v >> 8);
            c = RGB(r * 255 / 31, g * 255 / 31, b * 255 / 31);
            break;
          }
          case 24:
          case 32:
            row[x * (bpp / 8)] = GetBValue(c);
            row[x * (bpp / 8) + 1] = GetGValue(c);
            row[x * (bpp / 8) + 2] = GetRValue(c);
            break;  // a 32-bit DIB without any alpha is opaque
        }
        expected[y][x] = c;
      }
    }
    HBITMAP hbm = CreateBitmapFromPackedDib(dib.data(), static_cast<DWORD>(dib.size()));
    ASSERT_NE(nullptr, hbm);
    if (bpp <= 8 || bpp == 24) {
      // These keep their depth; 16 bits become 32, and a 32-bit DIB without
      // alpha reads back opaque.
      const size_t ddbStride = ((static_cast<size_t>(w) * bpp + 15) / 16) * 2;
      std::vector<BYTE> bits(ddbStride * h, 0xCC);
      ASSERT_EQ(static_cast<LONG>(bits.size()), ::GetBitmapBits(hbm, static_cast<LONG>(bits.size()), bits.data()));
      for (int y = 0; y < h; ++y) {
        const BYTE* from = dib.data() + sizeof bh + colours * 4 + stride * static_cast<size_t>(h - 1 - y);
        EXPECT_EQ(0, std::memcmp(from, bits.data() + ddbStride * y, (static_cast<size_t>(w) * bpp + 7) / 8))
            << "row " << y;
      }
    }
    HDC dc = ::CreateCompatibleDC(nullptr);
    HGDIOBJ old = ::SelectObject(dc, hbm);
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) EXPECT_EQ(expected[y][x], ::GetPixel(dc, x, y)) << x << "," << y;
    }
    ::SelectObject(dc, old);
    ::DeleteDC(dc);
    ::DeleteObject(hbm);
  }
}

// GetIconInfo hands out the icon's colours and a mask that is white exactly
// where the icon is fully transparent.
TEST(Gdi, IconInfoMaskIsWhiteWhereTheIconIsTransparent) {
  const BYTE kAlpha[4] = {0, 255, 128, 1};
  BITMAPINFOHEADER bh = {};
  bh.biSize = sizeof bh;
  bh.biWidth = 4;
  bh.biHeight = 2 * 2;  // colour rows and mask rows
  bh.biPlanes = 1;
  bh.biBitCount = 32;
  bh.biCompression = BI_RGB;
  std::vector<BYTE> icon(sizeof bh + 4 * 2 * 4 + 2 * 4, 0);
  std::memcpy(icon.data(), &bh, sizeof bh);
  for (int row = 0; row < 2; ++row) {
    for (int x = 0; x < 4; ++x) {
      BYTE* p = icon.data() + sizeof bh + (row * 4 + x) * 4;
      p[0] = static_cast<BYTE>(40 * x);  // blue
      p[1] = static_cast<BYTE>(100 + row);
      p[2] = 200;
      p[3] = kAlpha[(x + row) % 4];
    }
  }
  HICON hIcon = CreateIconFromResourceEx(icon.data(), static_cast<DWORD>(icon.size()), TRUE, 0x00030000, 4, 2, 0);
  ASSERT_NE(nullptr, hIcon);
  ICONINFO info = {};
  ASSERT_TRUE(::GetIconInfo(hIcon, &info));
  EXPECT_TRUE(info.fIcon);
  HDC dc = ::CreateCompatibleDC(nullptr);
  HGDIOBJ old = ::SelectObject(dc, info.hbmMask);
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 4; ++x) {
      const int row = 1 - y;  // the DIB is bottom-up
      const bool transparent = kAlpha[(x + row) % 4] == 0;
      EXPECT_EQ(transparent ? RGB(255, 255, 255) : RGB(0, 0, 0), ::GetPixel(dc, x, y)) << x << "," << y;
    }
  }
  ::SelectObject(dc, info.hbmColor);
  EXPECT_EQ(RGB(200, 101, 0), ::GetPixel(dc, 0, 0));  // opaque: its colour as it is
  ::SelectObject(dc, old);
  ::DeleteDC(dc);
  ::DeleteObject(info.hbmColor);
  ::DeleteObject(info.hbmMask);
  ::DestroyIcon(hIcon);
}

// An icon of a resource pack whose height was -2147483648 made the DIB
// reader negate INT_MIN (found by the resource-pack fuzz target; UBSan);
// every decoder of DIB headers refuses that height, and a run-length header
// claiming billions of colours, before any arithmetic on them.
TEST(Gdi, DibHeightsAndColourCountsBeyondTheirRangeAreRefused) {
  const LONG kMin = -2147483647 - 1;
  std::vector<BYTE> icon = PackedDib(kMin);
  EXPECT_EQ(nullptr, CreateIconFromResourceEx(icon.data(), static_cast<DWORD>(icon.size()), TRUE, 0x00030000, 0, 0, 0));
  EXPECT_EQ(nullptr, CreateBitmapFromPackedDib(icon.data(), static_cast<DWORD>(icon.size())));
  std::vector<BYTE> rle = PackedDib(2, BI_RLE8, 0xFFFFFFFFu);
  EXPECT_EQ(nullptr, CreateBitmapFromPackedDib(rle.data(), static_cast<DWORD>(rle.size())));

  BITMAPINFO info = {};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = 2;
  info.bmiHeader.biHeight = kMin;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 24;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  EXPECT_EQ(nullptr, CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  // A bitmap of 2 x 2 asked for rows with that height.
  info.bmiHeader.biHeight = 2;
  HBITMAP hBitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  ASSERT_NE(nullptr, hBitmap);
  BYTE rows[64] = {};
  info.bmiHeader.biHeight = kMin;
  EXPECT_EQ(0, GetDIBits(nullptr, hBitmap, 0, 2, rows, &info, DIB_RGB_COLORS));
  EXPECT_EQ(0, SetDIBits(nullptr, hBitmap, 0, 2, rows, &info, DIB_RGB_COLORS));
  DeleteObject(hBitmap);
}

TEST(Gdi, ImageListMaskColourMakesPixelsTransparent) {
  // A 2-image strip: magenta background, a blue dot in each cell.
  MemoryDc strip(8, 4, RGB(255, 0, 255));
  strip.dc.SetPixel(1, 1, RGB(0, 0, 255));
  strip.dc.SetPixel(5, 1, RGB(0, 0, 255));
  strip.Deselect();
  CImageList il;
  ASSERT_TRUE(il.Create(4, 4, ILC_COLOR16 | ILC_MASK, 2, 1));
  EXPECT_EQ(0, il.Add(&strip.bmp, RGB(255, 0, 255)));
  EXPECT_EQ(2, il.GetImageCount());
  // Drawn over white: the magenta is gone, the dot stays.
  MemoryDc target(4, 4);
  il.Draw(&target.dc, 1, CPoint(0, 0), ILD_TRANSPARENT);
  EXPECT_EQ(RGB(255, 255, 255), target.dc.GetPixel(0, 0));
  EXPECT_EQ(RGB(0, 0, 255), target.dc.GetPixel(1, 1));
}

TEST(Gdi, LowMetricMappingFlipsYAndScalesByTheResolution) {
  CDC dc;
  dc.CreateCompatibleDC(nullptr);
  dc.SetMapMode(MM_LOMETRIC);
  CPoint p(254, -254);  // one inch right, one inch down
  dc.LPtoDP(&p);
  EXPECT_EQ(CPoint(96, 96), p);
  dc.DPtoLP(&p);
  EXPECT_EQ(CPoint(254, -254), p);
}

TEST(Gdi, TextExtentGrowsWithTheTextAndHeightFollowsTheFont) {
  CDC dc;
  dc.CreateCompatibleDC(nullptr);
  CFont small;
  CFont large;
  small.CreateFont(-11, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, FF_SWISS, "Arial");
  large.CreateFont(-22, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, FF_SWISS, "Arial");
  CFont* old = dc.SelectObject(&small);
  CSize a = dc.GetTextExtent("Hello");
  CSize b = dc.GetTextExtent("Hello, world");
  TEXTMETRIC tm = {};
  dc.GetTextMetrics(&tm);
  dc.SelectObject(&large);
  CSize c = dc.GetTextExtent("Hello");
  dc.SelectObject(old);
  EXPECT_GT(b.cx, a.cx);
  EXPECT_EQ(tm.tmHeight, a.cy);
  EXPECT_EQ(tm.tmAscent + tm.tmDescent, tm.tmHeight);
  EXPECT_NEAR(2.0, static_cast<double>(c.cx) / a.cx, 0.25);
}

}  // namespace
