// Tests of the icon toolbar: the entries of the eight records, the shared
// label pool, the image strip with its magenta mask.
#include "MemoryDc.h"
#include "TestHost.h"

#include <gtest/gtest.h>

namespace {

// A host window with a toolbar of the test's own beside the host's.
void CreateBarOnHost(CTestHost& host, qnToolBar& bar) {
  ASSERT_TRUE(host.Create(IDD_HOST, nullptr));
  ASSERT_TRUE(bar.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), &host, 0));
}

TEST(ToolBar, EightRecordsWithThreeSeparatorsGiveElevenEntries) {
  CTestHost host;
  ASSERT_TRUE(host.Create(IDD_HOST, nullptr));
  qnToolBar* tb = host.GetToolBar();
  ASSERT_EQ(11, tb->GetButtonCount());
  struct Expected {
    int id;
    BYTE style;
  } expected[] = {{ID_CMD_OPEN, TBSTYLE_GROUP},     {ID_CMD_SAVE, TBSTYLE_GROUP},  {0, TBSTYLE_SEP | TBSTYLE_GROUP},
                  {ID_CMD_PRINT, TBSTYLE_GROUP},    {ID_CMD_EMAIL, TBSTYLE_GROUP}, {ID_CMD_PDF, TBSTYLE_GROUP},
                  {0, TBSTYLE_SEP | TBSTYLE_GROUP}, {100, TBSTYLE_CHECKGROUP},     {101, TBSTYLE_CHECKGROUP},
                  {0, TBSTYLE_SEP | TBSTYLE_GROUP}, {102, TBSTYLE_CHECKGROUP}};
  int image = 0;
  for (int i = 0; i < 11; ++i) {
    TBBUTTON b = {};
    ASSERT_TRUE(tb->GetButton(i, &b));
    EXPECT_EQ(expected[i].id, b.idCommand) << i;
    EXPECT_EQ(expected[i].style, b.fsStyle) << i;
    if (b.fsStyle & TBSTYLE_SEP) {
      EXPECT_EQ(-1, b.iBitmap);
      EXPECT_EQ(-1, b.iString);
    } else {
      EXPECT_EQ(image, b.iBitmap);  // record i shows image i of the strip
      EXPECT_EQ(image, b.iString);
      ++image;
    }
  }
  EXPECT_TRUE(tb->GetStyle() & TBSTYLE_TOOLTIPS);
  EXPECT_TRUE(tb->GetStyle() & TBSTYLE_FLAT);
  // Horizontal: the toolbar spans its host's width at the top.
  CRect tr;
  CRect hr;
  tb->GetWindowRect(&tr);
  host.GetClientRect(&hr);
  host.ScreenToClient(&tr);
  EXPECT_EQ(0, tr.top);
  EXPECT_EQ(hr.Width(), tr.Width());
  host.DestroyWindow();
}

TEST(ToolBar, TwoRecordsWithTheSameLabelShareOneStringAndASecondCallReusesIt) {
  CTestHost host;
  qnToolBar bar;
  ASSERT_NO_FATAL_FAILURE(CreateBarOnHost(host, bar));
  PAGEBUTTONINFO rec[2];
  rec[0].m_hIcon = rec[1].m_hIcon = static_cast<HICON>(
      ::LoadImage(AfxGetResourceHandle(), MAKEINTRESOURCE(IDI_MAGENTA), IMAGE_ICON, 32, 32, LR_SHARED));
  rec[0].m_nCommandId = 1;
  rec[0].m_strLabel = "Same";
  rec[1].m_nCommandId = 2;
  rec[1].m_strLabel = "Same";
  bar.SetButtons(rec, 2, FALSE);
  TBBUTTON a = {};
  TBBUTTON b = {};
  bar.GetButton(0, &a);
  bar.GetButton(1, &b);
  EXPECT_EQ(a.iString, b.iString);
  EXPECT_EQ(1, bar.m_arrLabels.GetSize());
  rec[1].m_strLabel = "Other";
  bar.SetButtons(rec, 2, FALSE);
  EXPECT_EQ(2, bar.GetButtonCount());
  EXPECT_EQ(2, bar.m_arrLabels.GetSize());
  bar.GetButton(0, &a);
  EXPECT_EQ(0, a.iString);
  bar.DestroyWindow();
  host.DestroyWindow();
}

TEST(ToolBar, MagentaPixelsOfAnIconShowTransparent) {
  CTestHost host;
  ASSERT_TRUE(host.Create(IDD_HOST, nullptr));
  HIMAGELIST images = reinterpret_cast<HIMAGELIST>(host.GetToolBar()->SendMessage(TB_GETIMAGELIST));
  ASSERT_NE(nullptr, images);
  int cx = 0;
  int cy = 0;
  ImageList_GetIconSize(images, &cx, &cy);
  EXPECT_EQ(32, cx);
  EXPECT_EQ(34, cy);
  MemoryDc target(cx, cy);
  CDC& dc = target.dc;
  ImageList_Draw(images, 0, dc.m_hDC, 0, 0, ILD_TRANSPARENT);
  EXPECT_EQ(RGB(255, 255, 255), dc.GetPixel(1, 2));    // the icon's magenta background
  EXPECT_EQ(RGB(255, 255, 255), dc.GetPixel(5, 0));    // the strip's top row
  EXPECT_NE(RGB(255, 255, 255), dc.GetPixel(16, 17));  // the icon's blue square
  host.DestroyWindow();
}

// A 32 x 32 icon of one colour at one alpha, as the smoothed edge of an icon
// drawn with alpha is.
HICON HalfTransparentIcon(COLORREF colour, BYTE alpha) {
  BITMAPINFO bi = {};
  bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  bi.bmiHeader.biWidth = 32;
  bi.bmiHeader.biHeight = -32;
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 32;
  bi.bmiHeader.biCompression = BI_RGB;
  void* pvBits = nullptr;
  HBITMAP hColour = ::CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &pvBits, nullptr, 0);
  auto* p = static_cast<BYTE*>(pvBits);
  for (int i = 0; i < 32 * 32; ++i) {
    p[i * 4] = GetBValue(colour);
    p[i * 4 + 1] = GetGValue(colour);
    p[i * 4 + 2] = GetRValue(colour);
    p[i * 4 + 3] = alpha;
  }
  HBITMAP hMask = ::CreateBitmap(32, 32, 1, 1, nullptr);
  ICONINFO info = {TRUE, 0, 0, hMask, hColour};
  HICON hIcon = ::CreateIconIndirect(&info);
  ::DeleteObject(hColour);
  ::DeleteObject(hMask);
  return hIcon;
}

TEST(ToolBar, HalfTransparentIconPixelsBlendWithTheBackgroundNotWithMagenta) {
  CTestHost host;
  qnToolBar bar;
  ASSERT_NO_FATAL_FAILURE(CreateBarOnHost(host, bar));
  PAGEBUTTONINFO rec;
  rec.m_nCommandId = 1;
  rec.m_strLabel = "Blue";
  rec.m_hIcon = HalfTransparentIcon(RGB(0, 0, 255), 128);
  bar.SetButtons(&rec, 1, FALSE);
  HIMAGELIST images = reinterpret_cast<HIMAGELIST>(bar.SendMessage(TB_GETIMAGELIST));
  ASSERT_NE(nullptr, images);
  MemoryDc target(32, 34);
  CDC& dc = target.dc;
  ImageList_Draw(images, 0, dc.m_hDC, 0, 0, ILD_TRANSPARENT);
  // Half blue on white: as much red as green, and both about half.
  const COLORREF c = dc.GetPixel(16, 17);
  EXPECT_EQ(GetRValue(c), GetGValue(c)) << std::hex << c;
  EXPECT_NEAR(127, GetRValue(c), 2) << std::hex << c;
  EXPECT_EQ(255, GetBValue(c)) << std::hex << c;
  EXPECT_EQ(RGB(255, 255, 255), dc.GetPixel(16, 0));  // the strip's top row
  bar.DestroyWindow();
  ::DestroyIcon(rec.m_hIcon);
  host.DestroyWindow();
}

// A language module carries no icons: records without one aborted the
// program. They take no cell of the strip and show no image; a record with
// an icon after them still shows its own.
TEST(ToolBar, RecordsWithoutAnIconShowNoImageAndTheOthersKeepTheirOwn) {
  CTestHost host;
  qnToolBar bar;
  ASSERT_NO_FATAL_FAILURE(CreateBarOnHost(host, bar));
  const HICON hMagenta = static_cast<HICON>(
      ::LoadImage(AfxGetResourceHandle(), MAKEINTRESOURCE(IDI_MAGENTA), IMAGE_ICON, 32, 32, LR_SHARED));
  const HICON hBlue = HalfTransparentIcon(RGB(0, 0, 255), 255);
  struct Case {
    const char* name;
    HICON icons[3];
    int images[3];
  } cases[] = {
      {"none", {nullptr, nullptr, nullptr}, {I_IMAGENONE, I_IMAGENONE, I_IMAGENONE}},
      {"middle missing", {hMagenta, nullptr, hBlue}, {0, I_IMAGENONE, 1}},
      {"first missing", {nullptr, hBlue, hMagenta}, {I_IMAGENONE, 0, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PAGEBUTTONINFO rec[3];
    const char* labels[] = {"One", "Two", "Three"};
    for (int i = 0; i < 3; ++i) {
      rec[i].m_nCommandId = static_cast<UINT>(i + 1);
      rec[i].m_hIcon = c.icons[i];
      rec[i].m_strLabel = labels[i];
    }
    bar.SetButtons(rec, 3, FALSE);
    ASSERT_EQ(3, bar.GetButtonCount());
    HIMAGELIST images = reinterpret_cast<HIMAGELIST>(bar.SendMessage(TB_GETIMAGELIST));
    for (int i = 0; i < 3; ++i) {
      TBBUTTON b = {};
      ASSERT_TRUE(bar.GetButton(i, &b));
      EXPECT_EQ(c.images[i], b.iBitmap) << i;
      EXPECT_EQ(CString(labels[i]), bar.m_arrLabels[b.iString]) << i;  // the label stays
      if (b.iBitmap < 0) continue;
      // The button's image is its own icon: blue to the corner, or the
      // magenta icon, whose background shows transparent.
      ASSERT_NE(nullptr, images);
      MemoryDc target(32, 34);
      ImageList_Draw(images, b.iBitmap, target.dc.m_hDC, 0, 0, ILD_TRANSPARENT);
      const COLORREF corner = c.icons[i] == hBlue ? RGB(0, 0, 255) : RGB(255, 255, 255);
      EXPECT_EQ(corner, target.dc.GetPixel(1, 2)) << i;
    }
  }
  bar.DestroyWindow();
  ::DestroyIcon(hBlue);
  host.DestroyWindow();
}

}  // namespace
