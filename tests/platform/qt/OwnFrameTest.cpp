// Tests of subclassing through GWLP_WNDPROC and of top-level windows that
// draw their own frame: the client area from WM_NCCALCSIZE, the default hit
// test, non-client mouse messages, moving and sizing by the frame, window
// DCs outside WM_PAINT, top-most, the "DrawMenuBarTemp" entry point.
#include "MemoryDc.h"
#include "afx/Afxwin.h"
#include "win/TestSeams.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// What the subclass procedure saw, and what it changes.
struct Spy {
  WNDPROC previous = nullptr;
  std::vector<UINT> messages;
  std::vector<std::pair<UINT, WPARAM>> nonClient;  // NC mouse messages with their hit-test code
  int inset = 0;                                   // > 0: WM_NCCALCSIZE moves the client in by this
  int maxHeight = 0;                               // > 0: WM_WINDOWPOSCHANGING keeps the height below
};
Spy g_spy;

LRESULT CALLBACK SpyProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
  g_spy.messages.push_back(message);
  switch (message) {
    case WM_NCMOUSEMOVE:
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONUP: g_spy.nonClient.emplace_back(message, wParam); break;
    case WM_NCCALCSIZE:
      if (g_spy.inset > 0 && wParam) {
        RECT& r = reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam)->rgrc[0];
        InflateRect(&r, -g_spy.inset, -g_spy.inset);
        return 0;
      }
      break;
    case WM_SETCURSOR:
      if (LOWORD(lParam) == HTLEFT) {
        SetCursor(LoadCursor(nullptr, IDC_SIZEWE));
        return TRUE;
      }
      break;
    case WM_WINDOWPOSCHANGING:
      if (g_spy.maxHeight > 0) {
        auto* wp = reinterpret_cast<WINDOWPOS*>(lParam);
        wp->cy = std::min(wp->cy, g_spy.maxHeight);
        return 0;
      }
      break;
    default: break;
  }
  return CallWindowProc(g_spy.previous, hWnd, message, wParam, lParam);
}

class OwnFrame : public ::testing::Test {
 protected:
  void SetUp() override {
    g_spy = Spy();
    hWnd = CreateWindowEx(0, nullptr, "Framed", WS_OVERLAPPEDWINDOW, 100, 100, 300, 200, nullptr, nullptr, nullptr,
                          nullptr);
    ASSERT_NE(nullptr, hWnd);
  }
  void TearDown() override {
    if (IsWindow(hWnd)) DestroyWindow(hWnd);
  }
  void Subclass() {
    g_spy.previous = reinterpret_cast<WNDPROC>(GetWindowLongPtr(hWnd, GWLP_WNDPROC));
    SetWindowLongPtr(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&SpyProc));
  }
  void TakeFrame() {
    ASSERT_TRUE(SetWindowOwnFrame(hWnd, TRUE));
    ShowWindow(hWnd, SW_SHOW);
    TestSeams::ProcessEvents();
  }
  CRect WindowRect() const {
    CRect r;
    GetWindowRect(hWnd, &r);
    return r;
  }
  HWND hWnd = nullptr;
};

TEST_F(OwnFrame, SubclassSeesMessagesFirstAndChainsToTheWindow) {
  Subclass();
  SetWindowText(hWnd, "Renamed");
  EXPECT_EQ(WM_SETTEXT, g_spy.messages.at(0));
  char text[32];
  GetWindowText(hWnd, text, sizeof(text));
  EXPECT_STREQ("Renamed", text);  // the original procedure stored it
  // Putting the earlier procedure back ends the subclassing.
  SetWindowLongPtr(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_spy.previous));
  g_spy.messages.clear();
  SetWindowText(hWnd, "Again");
  EXPECT_TRUE(g_spy.messages.empty());
  EXPECT_EQ(reinterpret_cast<LONG_PTR>(g_spy.previous), GetWindowLongPtr(hWnd, GWLP_WNDPROC));
}

TEST_F(OwnFrame, ClientAreaFollowsNcCalcSize) {
  // Until the window takes its frame, the frame is the window manager's
  // (SWP_FRAMECHANGED alone changes nothing: styles are applied with it).
  CRect client;
  SetWindowPos(hWnd, nullptr, 0, 0, 0, 0, SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER);
  GetClientRect(hWnd, &client);
  EXPECT_EQ(CSize(300, 200), client.Size());
  TakeFrame();
  GetClientRect(hWnd, &client);
  int b = GetSystemMetrics(SM_CXFRAME);
  EXPECT_EQ(CSize(300 - 2 * b, 200 - 2 * b - GetSystemMetrics(SM_CYCAPTION)), client.Size());
  EXPECT_EQ(CRect(100, 100, 400, 300), WindowRect());  // the window keeps its rectangle
  Subclass();
  g_spy.inset = 10;
  SetWindowPos(hWnd, nullptr, 0, 0, 0, 0, SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER);
  GetClientRect(hWnd, &client);
  EXPECT_EQ(CSize(280, 180), client.Size());
  CPoint origin(0, 0);
  ClientToScreen(hWnd, &origin);
  EXPECT_EQ(CPoint(110, 110), origin);
  // Given back: the whole rectangle is the client's again.
  EXPECT_TRUE(SetWindowOwnFrame(hWnd, FALSE));
  GetClientRect(hWnd, &client);
  EXPECT_EQ(CSize(300, 200), client.Size());
  EXPECT_EQ(CRect(100, 100, 400, 300), WindowRect());
  // Child windows have no frame to take.
  HWND child = CreateWindowEx(0, "Static", "", WS_CHILD, 0, 0, 10, 10, hWnd, nullptr, nullptr, nullptr);
  EXPECT_FALSE(SetWindowOwnFrame(child, TRUE));
}

struct HitCase {
  POINT pt;  // window coordinates
  LRESULT code;
};
class OwnFrameHitTest : public OwnFrame, public ::testing::WithParamInterface<HitCase> {};

TEST_P(OwnFrameHitTest, DefaultHitTestFollowsTheFrame) {
  TakeFrame();
  const HitCase& c = GetParam();

  EXPECT_EQ(c.code, SendMessage(hWnd, WM_NCHITTEST, 0, MAKELPARAM(100 + c.pt.x, 100 + c.pt.y)));
}
INSTANTIATE_TEST_SUITE_P(Points, OwnFrameHitTest,
                         ::testing::Values(HitCase{{150, 10}, HTCAPTION}, HitCase{{150, 100}, HTCLIENT},
                                           HitCase{{1, 100}, HTLEFT}, HitCase{{298, 100}, HTRIGHT},
                                           HitCase{{150, 1}, HTTOP}, HitCase{{150, 198}, HTBOTTOM},
                                           HitCase{{1, 1}, HTTOPLEFT}, HitCase{{299, 199}, HTBOTTOMRIGHT},
                                           HitCase{{300, 100}, HTNOWHERE}));

// A drag on the frame from a point by a distance, and the window rectangle
// it gives (from 100, 100, 400, 300).
struct DragCase {
  POINT from;
  SIZE by;
  RECT expected;
};
class OwnFrameDrag : public OwnFrame, public ::testing::WithParamInterface<DragCase> {};

TEST_P(OwnFrameDrag, DraggingTheFrameMovesOrSizesTheWindow) {
  TakeFrame();
  Subclass();
  const DragCase& c = GetParam();
  TestSeams::DragInWindow(hWnd, c.from, POINT{c.from.x + c.by.cx, c.from.y + c.by.cy});
  EXPECT_EQ(CRect(c.expected), WindowRect());
  // The press and the release came as non-client messages with the code.
  ASSERT_FALSE(g_spy.nonClient.empty());
  EXPECT_EQ(WM_NCLBUTTONDOWN, g_spy.nonClient.front().first);
  // The tracking is over: a later move changes nothing.
  TestSeams::MouseMoveInWindow(hWnd, POINT{150, 150});
  EXPECT_EQ(CRect(c.expected), WindowRect());
}
INSTANTIATE_TEST_SUITE_P(Frame, OwnFrameDrag,
                         ::testing::Values(DragCase{{150, 10}, {30, 20}, {130, 120, 430, 320}},   // caption
                                           DragCase{{299, 199}, {40, 20}, {100, 100, 440, 320}},  // bottom-right
                                           DragCase{{1, 100}, {50, 0}, {150, 100, 400, 300}},     // left
                                           DragCase{{150, 1}, {0, -30}, {100, 70, 400, 300}}));   // top

TEST_F(OwnFrame, MouseOnTheFrameArrivesAsNonClientMessages) {
  TakeFrame();
  Subclass();
  TestSeams::MouseMoveInWindow(hWnd, POINT{150, 10});
  TestSeams::MouseMoveInWindow(hWnd, POINT{1, 100});
  ASSERT_EQ(2u, g_spy.nonClient.size());
  EXPECT_EQ(std::make_pair(static_cast<UINT>(WM_NCMOUSEMOVE), static_cast<WPARAM>(HTCAPTION)), g_spy.nonClient[0]);
  EXPECT_EQ(std::make_pair(static_cast<UINT>(WM_NCMOUSEMOVE), static_cast<WPARAM>(HTLEFT)), g_spy.nonClient[1]);
}

TEST_F(OwnFrame, ACursorSetOnTheFrameLastsWhileTheMouseStaysThere) {
  TakeFrame();
  Subclass();
  HCURSOR sizing = LoadCursor(nullptr, IDC_SIZEWE);
  TestSeams::MouseMoveInWindow(hWnd, POINT{1, 100});
  EXPECT_EQ(sizing, GetCursor());
  TestSeams::MouseMoveInWindow(hWnd, POINT{2, 110});
  EXPECT_EQ(sizing, GetCursor());
  TestSeams::MouseMoveInWindow(hWnd, POINT{150, 100});  // the client area
  EXPECT_NE(sizing, GetCursor());
  TestSeams::MouseMoveInWindow(hWnd, POINT{1, 100});
  TestSeams::MouseMoveInWindow(hWnd, POINT{150, 10});  // the caption: not answered
  EXPECT_NE(sizing, GetCursor());
}

TEST_F(OwnFrame, WindowDcOutsidePaintReachesTheScreen) {
  TakeFrame();
  HDC hdc = GetWindowDC(hWnd);
  ASSERT_NE(nullptr, hdc);
  HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
  RECT strip = {0, 0, 300, 3};
  FillRect(hdc, &strip, red);
  DeleteObject(red);
  ReleaseDC(hWnd, hdc);
  TestSeams::ProcessEvents();
  EXPECT_EQ(RGB(255, 0, 0), TestSeams::GrabWindowPixel(hWnd, 150, 1));
  // A frame repaint asked for draws the default frame again.
  RedrawWindow(hWnd, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
  EXPECT_NE(RGB(255, 0, 0), TestSeams::GrabWindowPixel(hWnd, 150, 1));
}

TEST_F(OwnFrame, PositionChangingMayChangeTheRectangle) {
  TakeFrame();
  Subclass();
  g_spy.maxHeight = 50;
  SetWindowPos(hWnd, nullptr, 0, 0, 300, 400, SWP_NOMOVE | SWP_NOZORDER);
  EXPECT_EQ(CSize(300, 50), WindowRect().Size());
}

TEST_F(OwnFrame, TopMostSetsAndClearsTheStyle) {
  SetWindowPos(hWnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  EXPECT_TRUE(GetWindowLongPtr(hWnd, GWL_EXSTYLE) & WS_EX_TOPMOST);
  EXPECT_EQ(CRect(100, 100, 400, 300), WindowRect());
  SetWindowPos(hWnd, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  EXPECT_FALSE(GetWindowLongPtr(hWnd, GWL_EXSTYLE) & WS_EX_TOPMOST);
}

TEST_F(OwnFrame, DrawMenuBarTempDrawsTheWindowsMenuBar) {
  HMENU menu = CreateMenu();
  AppendMenu(menu, MF_STRING, 1, "&File");
  SetMenu(hWnd, menu);
  TakeFrame();
  typedef DWORD(WINAPI * DrawMenuBarTempProc)(HWND, HDC, LPRECT, HMENU, HFONT);
  HMODULE user32 = LoadLibrary("USER32.DLL");
  ASSERT_NE(nullptr, user32);
  auto draw = reinterpret_cast<DrawMenuBarTempProc>(reinterpret_cast<void*>(GetProcAddress(user32, "DrawMenuBarTemp")));
  ASSERT_NE(nullptr, draw);
  MemoryDc canvas(200, 40, RGB(255, 0, 255));
  CDC& dc = canvas.dc;
  RECT r = {0, 5, 200, 5 + GetSystemMetrics(SM_CYMENU)};
  EXPECT_EQ(static_cast<DWORD>(GetSystemMetrics(SM_CYMENU)), draw(hWnd, dc.GetSafeHdc(), &r, menu, nullptr));
  EXPECT_NE(RGB(255, 0, 255), dc.GetPixel(150, 10));  // the bar's background
  EXPECT_EQ(RGB(255, 0, 255), dc.GetPixel(150, 2));   // above the rectangle
}

}  // namespace
