// Tests of drawing rules the report relies on: a memory DC's device caps,
// pen widths in device pixels and logical lengths, FrameRgn, text turned by
// the font's escapement together with its clip, and scratch bitmaps of a
// printer page that only measure, and a memory DC drawing through a
// painter of its caller's (what the report benchmark records pages with).
#include "afx/Afxwin.h"
#include "win/BitmapSeams.h"
#include "win/TestSeams.h"

#include "MemoryDc.h"
#include "RotatedBox.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <sys/resource.h>

namespace {

TEST(MemoryDcCaps, AFreshMemoryDcReportsItsReferenceDevice) {
  HDC screen = GetDC(nullptr);
  HDC mem = CreateCompatibleDC(nullptr);
  EXPECT_GT(GetDeviceCaps(mem, HORZRES), 0);
  EXPECT_EQ(GetDeviceCaps(screen, HORZRES), GetDeviceCaps(mem, HORZRES));
  EXPECT_EQ(GetDeviceCaps(screen, VERTRES), GetDeviceCaps(mem, VERTRES));
  EXPECT_EQ(96, GetDeviceCaps(mem, LOGPIXELSY));
  // A small bitmap selected changes nothing of that.
  HBITMAP b = CreateCompatibleBitmap(mem, 10, 10);
  HGDIOBJ old = SelectObject(mem, b);
  EXPECT_EQ(GetDeviceCaps(screen, HORZRES), GetDeviceCaps(mem, HORZRES));
  EXPECT_EQ(GetDeviceCaps(screen, VERTSIZE), GetDeviceCaps(mem, VERTSIZE));
  // A memory DC made from a memory DC measures as the first one.
  HDC second = CreateCompatibleDC(mem);
  EXPECT_EQ(GetDeviceCaps(mem, HORZRES), GetDeviceCaps(second, HORZRES));
  DeleteDC(second);
  SelectObject(mem, old);
  DeleteObject(b);
  DeleteDC(mem);
  ReleaseDC(nullptr, screen);
}

struct PenCase {
  int mapMode;
  int width;      // logical
  int minPixels;  // the line's width on the 96 dpi screen
  int maxPixels;
};
class PenWidths : public ::testing::TestWithParam<PenCase> {};

TEST_P(PenWidths, WidthZeroIsOnePixelOthersAreLogicalLengths) {
  const PenCase& c = GetParam();
  MemoryDc m(60, 60);
  m.dc.SetMapMode(c.mapMode);
  CPen pen(PS_SOLID, c.width, RGB(0, 0, 0));
  CPen* old = m.dc.SelectObject(&pen);
  // A vertical line through the middle, from top to bottom.
  POINT ends[2] = {{30, 5}, {30, 55}};
  m.dc.SetMapMode(MM_TEXT);
  m.dc.DPtoLP(ends, 0);
  m.dc.SetMapMode(c.mapMode);
  m.dc.DPtoLP(ends, 2);
  m.dc.MoveTo(ends[0]);
  m.dc.LineTo(ends[1]);
  m.dc.SelectObject(old);
  m.dc.SetMapMode(MM_TEXT);
  int widthPx = m.Dark(0, 30, 60, 31);
  EXPECT_GE(widthPx, c.minPixels);
  EXPECT_LE(widthPx, c.maxPixels);
}

// In MM_LOMETRIC one unit is 0.1 mm: 10 units = 1 mm = 3.8 screen pixels;
// 1 unit would be 0.38 pixels and is drawn one pixel wide.
INSTANTIATE_TEST_SUITE_P(Mappings, PenWidths,
                         ::testing::Values(PenCase{MM_TEXT, 0, 1, 1}, PenCase{MM_TEXT, 1, 1, 1},
                                           PenCase{MM_TEXT, 5, 5, 5}, PenCase{MM_LOMETRIC, 0, 1, 1},
                                           PenCase{MM_LOMETRIC, 1, 1, 1}, PenCase{MM_LOMETRIC, 10, 3, 5},
                                           PenCase{MM_LOMETRIC, 50, 18, 20}));

TEST(Regions, FrameRgnDrawsTheOutlineInsideTheRegion) {
  MemoryDc m(60, 60);
  CRgn a, b, both;
  a.CreateRectRgn(10, 10, 30, 30);
  b.CreateRectRgn(25, 25, 50, 50);
  both.CreateRectRgn(0, 0, 0, 0);
  both.CombineRgn(&a, &b, RGN_OR);
  CBrush black(RGB(0, 0, 0));
  ASSERT_TRUE(m.dc.FrameRgn(&both, &black, 2, 3));
  EXPECT_EQ(RGB(0, 0, 0), m.dc.GetPixel(10, 20));  // left edge, 2 wide
  EXPECT_EQ(RGB(0, 0, 0), m.dc.GetPixel(11, 20));
  EXPECT_EQ(RGB(255, 255, 255), m.dc.GetPixel(12, 20));
  EXPECT_EQ(RGB(0, 0, 0), m.dc.GetPixel(20, 12));  // top edge, 3 high
  EXPECT_EQ(RGB(255, 255, 255), m.dc.GetPixel(20, 13));
  EXPECT_EQ(RGB(0, 0, 0), m.dc.GetPixel(49, 40));        // the second box's right edge
  EXPECT_EQ(RGB(255, 255, 255), m.dc.GetPixel(9, 20));   // outside
  EXPECT_EQ(RGB(255, 255, 255), m.dc.GetPixel(27, 27));  // where the boxes meet: inside
  EXPECT_EQ(RGB(0, 0, 0), m.dc.GetPixel(29, 15));        // the first box's right edge above the join
}

// Glyphs and clip turn the same way (the printer's case is in PrintTest).
TEST(RotatedText, GlyphsTurnWithTheirClipOnTheScreen) {
  const int w = 400, h = 400;  // 96 dpi: 1 mm = 3.78 px
  MemoryDc m(w, h);
  rotated::Draw(m.dc);
  auto px = [](double mm) { return static_cast<int>(mm * 96 / 25.4); };
  const rotated::Area& along = rotated::kAlongTurnedBox;
  const rotated::Area& unturned = rotated::kUnturnedBox;
  EXPECT_GT(m.Dark(px(along.x0), px(along.y0), px(along.x1), px(along.y1)), 100);
  EXPECT_EQ(0, m.Dark(px(unturned.x0), px(unturned.y0), px(unturned.x1), px(unturned.y1)));
}

// A scratch bitmap of a whole A4 page at 600 dpi (4960 x 7016, 139 MB at
// 32 bits) only measured through, once per line of a page: its pixels are
// never made.
TEST(ScratchBitmaps, MeasuringThroughAPageSizedBitmapAllocatesNoPixels) {
  struct rusage before = {};
  getrusage(RUSAGE_SELF, &before);
  HDC ref = CreateCompatibleDC(nullptr);
  for (int line = 0; line < 20; ++line) {
    HDC scratch = CreateCompatibleDC(ref);
    HBITMAP page = CreateCompatibleBitmap(ref, 4960, 7016);
    HGDIOBJ old = SelectObject(scratch, page);
    SetMapMode(scratch, MM_LOMETRIC);
    SIZE extent = {};
    EXPECT_TRUE(GetTextExtentPoint32(scratch, "a line of text", 14, &extent));
    EXPECT_GT(extent.cx, 0);
    BITMAP bm = {};
    GetObject(page, sizeof(bm), &bm);
    EXPECT_EQ(4960, bm.bmWidth);
    SelectObject(scratch, old);
    DeleteObject(page);
    DeleteDC(scratch);
  }
  DeleteDC(ref);
  struct rusage after = {};
  getrusage(RUSAGE_SELF, &after);
  EXPECT_LT(after.ru_maxrss - before.ru_maxrss, 100 * 1024) << "kB more at peak";
}

// Redirected, a memory DC draws into the caller's image with its own
// resolution and mapping, and its bitmap keeps its pixels; set back, it
// draws into its bitmap again. Other DCs are refused.
TEST(MemoryDcThroughPainter, DrawsIntoTheCallersImageUntilSetBack) {
  HDC mem = TestSeams::CreateMemoryDCWithResolution(600, 600);
  HBITMAP bitmap = CreateCompatibleBitmap(mem, 40, 40);
  HGDIOBJ old = SelectObject(mem, bitmap);
  PatBlt(mem, 0, 0, 40, 40, WHITENESS);
  SetMapMode(mem, MM_LOMETRIC);  // 600 dpi: 10 tenths of a millimetre are 24 pixels
  QImage target(40, 40, QImage::Format_ARGB32_Premultiplied);
  target.fill(Qt::white);
  {
    QPainter painter(&target);
    ASSERT_TRUE(TestSeams::DrawMemoryDCThrough(mem, &painter));
    EXPECT_EQ(600, GetDeviceCaps(mem, LOGPIXELSX));
    PatBlt(mem, 0, 0, 10, -10, BLACKNESS);
    ASSERT_TRUE(TestSeams::DrawMemoryDCThrough(mem, nullptr));
  }
  EXPECT_EQ(qRgb(0, 0, 0), target.pixel(20, 20));
  EXPECT_EQ(qRgb(255, 255, 255), target.pixel(30, 30));
  const QImage* pixels = TestSeams::BitmapPixels(bitmap);
  ASSERT_NE(nullptr, pixels);
  EXPECT_EQ(qRgb(255, 255, 255), pixels->pixel(20, 20));
  PatBlt(mem, 0, 0, 10, -10, BLACKNESS);
  EXPECT_EQ(qRgb(0, 0, 0), TestSeams::BitmapPixels(bitmap)->pixel(20, 20));
  EXPECT_EQ(qRgb(255, 255, 255), target.pixel(30, 30));

  HDC screen = GetDC(nullptr);
  QImage other(4, 4, QImage::Format_ARGB32_Premultiplied);
  QPainter painter(&other);
  EXPECT_FALSE(TestSeams::DrawMemoryDCThrough(screen, &painter));
  EXPECT_EQ(nullptr, TestSeams::BitmapPixels(nullptr));
  ReleaseDC(nullptr, screen);
  SelectObject(mem, old);
  DeleteObject(bitmap);
  DeleteDC(mem);
}

}  // namespace
