// Tests of the splash window: the region from the bitmap's green key, the
// centred position, the two text lines and where they are drawn, the keys
// that must not close it, and the update messages.
#include "SplashScreen.h"
#include "win/TestSeams.h"

#include "DesktopSize.h"
#include "MemoryDc.h"
#include "ids.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class SplashTest : public ::testing::Test {
 protected:
  testutil::DesktopSize desktop_{1280, 1024};

  // Whether any pixel of the client rows [y0, y1) is (nearly) white.
  static bool WhiteInRows(CSplashScreen& s, int y0, int y1) {
    CRect rc;
    s.GetClientRect(&rc);
    for (int y = y0; y < y1; ++y) {
      for (int x = 0; x < rc.Width(); ++x) {
        COLORREF c = TestSeams::GrabPixel(s.m_hWnd, x, y);
        if (GetRValue(c) > 200 && GetGValue(c) > 200 && GetBValue(c) > 200) return true;
      }
    }
    return false;
  }
};

TEST_F(SplashTest, TheGreenCornerIsCutOutOfTheRegionAndTheWindowIsCentred) {
  CSplashScreen splash;
  splash.SetBitmap(IDB_SHAPED);
  splash.Show();
  ASSERT_NE(nullptr, splash.m_hWnd);
  CRect rw;
  splash.GetWindowRect(&rw);
  EXPECT_EQ(CRect((1280 - 120) / 2, (1024 - 80) / 2, (1280 - 120) / 2 + 120, (1024 - 80) / 2 + 80), rw);
  CRgn rgn;
  rgn.CreateRectRgn(0, 0, 0, 0);
  ASSERT_NE(ERROR, splash.GetWindowRgn(rgn));
  EXPECT_FALSE(rgn.PtInRegion(0, 0));
  EXPECT_FALSE(rgn.PtInRegion(9, 9));
  EXPECT_TRUE(rgn.PtInRegion(10, 0));
  EXPECT_TRUE(rgn.PtInRegion(0, 10));
  EXPECT_TRUE(rgn.PtInRegion(119, 79));
  EXPECT_FALSE(rgn.PtInRegion(120, 79));
  EXPECT_TRUE(splash.GetExStyle() & WS_EX_TOOLWINDOW);
  EXPECT_FALSE(splash.GetStyle() & WS_CAPTION);
}

TEST_F(SplashTest, ABitmapWithoutGreenGivesARectangularRegion) {
  CSplashScreen splash;
  splash.SetBitmap(IDB_PLAIN);
  splash.Show();
  CRgn rgn;
  rgn.CreateRectRgn(0, 0, 0, 0);
  ASSERT_EQ(SIMPLEREGION, splash.GetWindowRgn(rgn));
  CRect box;
  rgn.GetRgnBox(&box);
  EXPECT_EQ(CRect(0, 0, 60, 40), box);
}

TEST_F(SplashTest, TwoLinesOneFontHeightApartEndingAtTheirPositions) {
  CSplashScreen splash;
  splash.SetBitmap(IDB_SHAPED);
  splash.SetTextPos(15, 40);
  splash.SetTextColor(RGB(255, 255, 255));
  splash.Show();
  splash.SetText("Starting application...", 0);
  splash.SetText("second line", 1);
  EXPECT_STREQ("Starting application...", splash.GetText(0));
  EXPECT_STREQ("second line", splash.GetText(1));
  // Bottom-aligned: line 0 ends at y = 40, line 1 at y = 53.
  EXPECT_TRUE(WhiteInRows(splash, 27, 41));
  EXPECT_TRUE(WhiteInRows(splash, 41, 54));
  EXPECT_FALSE(WhiteInRows(splash, 0, 26));
  EXPECT_FALSE(WhiteInRows(splash, 55, 80));
}

// Erasing only the text area (as a progress line's repaint does) gives there
// the pixels of erasing the whole window and touches nothing outside it,
// with the version above, inside and below that area.
TEST_F(SplashTest, ErasingTheTextAreaDrawsItAsTheWholeWindowDoes) {
  const CRect area(5, 40 - 13, 120, 40 + 13);
  for (int versionY : {20, 45, 75}) {
    SCOPED_TRACE(versionY);
    CSplashScreen splash;
    splash.SetBitmap(IDB_SHAPED);
    splash.SetVersionPos(10, versionY);
    splash.SetVersionColor(RGB(255, 255, 0));
    splash.SetTextPos(5, 40);
    splash.SetTextColor(RGB(255, 255, 255));
    splash.Show();
    splash.SetText("Loading units...", 0);
    splash.SetText("second", 1);
    MemoryDc whole(120, 80, RGB(0, 0, 0));
    MemoryDc part(120, 80, RGB(0, 0, 0));
    part.dc.IntersectClipRect(&area);
    ::SendMessage(splash.m_hWnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(whole.dc.GetSafeHdc()), 0);
    ::SendMessage(splash.m_hWnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(part.dc.GetSafeHdc()), 0);
    int wrong = 0, versionInArea = 0;
    for (int y = 0; y < 80; ++y) {
      for (int x = 0; x < 120; ++x) {
        const COLORREF expected = area.PtInRect(CPoint(x, y)) ? whole.dc.GetPixel(x, y) : RGB(0, 0, 0);
        wrong += part.dc.GetPixel(x, y) != expected;
        if (area.PtInRect(CPoint(x, y)) && expected == RGB(255, 255, 0)) ++versionInArea;
      }
    }
    EXPECT_EQ(0, wrong);
    EXPECT_EQ(versionY == 45, versionInArea > 0);
  }
}

TEST_F(SplashTest, NoLinesWhileACoordinateIsZero) {
  CSplashScreen splash;
  splash.SetBitmap(IDB_SHAPED);
  splash.SetTextPos(0, 60);
  splash.SetTextColor(RGB(255, 255, 255));
  splash.Show();
  splash.SetText("Loading settings...", 0);
  EXPECT_FALSE(WhiteInRows(splash, 0, 80));
}

TEST_F(SplashTest, EnterAndEscapeDoNotCloseIt) {
  CSplashScreen splash;
  splash.SetBitmap(IDB_PLAIN);
  splash.Show();
  splash.SetFocus();
  TestSeams::PressKey(splash.m_hWnd, VK_RETURN);
  TestSeams::PressKey(splash.m_hWnd, VK_ESCAPE);
  EXPECT_TRUE(splash.IsWindowVisible());
  splash.Hide();
  EXPECT_FALSE(splash.IsWindowVisible());
  splash.Show();  // the existing window again
  EXPECT_TRUE(splash.IsWindowVisible());
}

TEST_F(SplashTest, UpdateMessagesShowTheProgress) {
  CSplashScreen splash;
  splash.SetBitmap(IDB_PLAIN);
  splash.Show();
  ::SendMessage(splash.m_hWnd, WM_AUTOUPDATE_DOWNLOAD_FILE, 0, reinterpret_cast<LPARAM>("a.dat"));
  ::SendMessage(splash.m_hWnd, WM_AUTOUPDATE_SET_FILESIZE, 0, 20);
  ::SendMessage(splash.m_hWnd, WM_AUTOUPDATE_DOWNLOADED_1KB, 0, 0);
  EXPECT_STREQ("Aktualisiere Datei", splash.GetText(0));
  EXPECT_STREQ("a.dat 1 / 20 KB", splash.GetText(1));
  ::SendMessage(splash.m_hWnd, WM_AUTOUPDATE_DOWNLOADED_1KB, 0, 0);
  EXPECT_STREQ("a.dat 2 / 20 KB", splash.GetText(1));
  // A name longer than the field is cut to 255 characters.
  std::string longName(400, 'n');
  ::SendMessage(splash.m_hWnd, WM_AUTOUPDATE_DOWNLOAD_FILE, 0, reinterpret_cast<LPARAM>(longName.c_str()));
  ::SendMessage(splash.m_hWnd, WM_AUTOUPDATE_DOWNLOADED_1KB, 0, 0);
  EXPECT_EQ(255u, std::string(splash.GetText(1)).size());
  EXPECT_NE(WM_AUTOUPDATE_DOWNLOAD_FILE, WM_AUTOUPDATE_SET_FILESIZE);
  EXPECT_EQ(WM_AUTOUPDATE_DOWNLOAD_FILE, ::RegisterWindowMessage("AUTOUPDATE_DOWNLOAD_FILE"));
}

TEST_F(SplashTest, TheVersionComesFromTheProgramsVersionResource) {
  CSplashScreen splash;
  splash.SetBitmap(IDB_PLAIN);
  splash.Show();
  EXPECT_STREQ("1.2.3.4", splash.GetVersionText());
}

TEST_F(SplashTest, AMissingBitmapGivesNoSize) {
  CSplashScreen splash;
  splash.SetBitmap(999);
  splash.Show();
  CRect rw;
  splash.GetWindowRect(&rw);
  EXPECT_EQ(0, rw.Width());
  EXPECT_EQ(0, rw.Height());
}

}  // namespace
