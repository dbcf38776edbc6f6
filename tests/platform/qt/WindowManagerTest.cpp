// Tests of what the window layer tells a real window manager (openbox on a
// private Xvfb display, tests/utils/WindowManager.h) about a dialog's frame:
// a dialog without a sizing border has the same minimum and maximum size in
// its WM_NORMAL_HINTS, is offered neither sizing nor maximising
// (_NET_WM_ALLOWED_ACTIONS) and keeps its size when a task bar asks to
// maximise it; a dialog with a sizing border and a maximise box stays
// sizable and is maximised. The window manager's answers are read with
// xprop and xwininfo, the request sent with wmctrl.
#include "afx/Afxwin.h"
#include "win/TestSeams.h"

#include "WindowManager.h"
#include "ids.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

using testutil::WindowManager;
using Size = WindowManager::Size;

::testing::Environment* const g_environment =
    ::testing::AddGlobalTestEnvironment(new testutil::WindowManagerEnvironment);

bool Has(const std::string& text, const char* what) { return text.find(what) != std::string::npos; }

// Shows the window and waits until the window manager manages it.
unsigned long ShowManaged(HWND hWnd) {
  ::ShowWindow(hWnd, SW_SHOW);
  const unsigned long window = WindowManager::WaitUntilManaged(hWnd);
  EXPECT_NE(0u, window) << "the window manager did not take the window";
  return window;
}

// The screen as the X server shows it, once the window had a few rounds of
// events to paint itself after the window manager's last change.
void Grab(const std::string& name) {
  const char* dir = std::getenv("ZEL_PICTURE_DIR");
  if (dir == nullptr) return;
  int rounds = 0;
  WindowManager::WaitFor([&] { return ++rounds > 10; }, TestSeams::ProcessEvents);
  TestSeams::GrabScreenToPng((std::string(dir) + "/" + name + ".png").c_str());
}

struct FrameCase {
  const char* name;
  UINT nTemplate;
  DWORD addStyle;  // given before the dialog is shown, as a dialog class may
  bool fixed;
};
const FrameCase kFrames[] = {
    {"fixed", IDD_KEYS, 0, true},
    {"sizable", IDD_SIZABLE, 0, false},
    // A fixed template that its dialog gives a sizing border.
    {"sizing border given", IDD_KEYS, WS_THICKFRAME, false},
};

TEST(WindowManagerTest, AFixedFrameKeepsItsSizeAndASizableOneIsMaximised) {
  for (const FrameCase& c : kFrames) {
    SCOPED_TRACE(c.name);
    CDialog dlg;
    ASSERT_TRUE(dlg.Create(c.nTemplate, nullptr));
    if (c.addStyle != 0) dlg.ModifyStyle(0, c.addStyle);
    const unsigned long window = ShowManaged(dlg.m_hWnd);
    ASSERT_NE(0u, window);
    const Size size = WindowManager::WindowSize(window);
    EXPECT_EQ(WindowManager::RectSize(dlg.m_hWnd), size);
    const std::string actions = WindowManager::Property(window, "_NET_WM_ALLOWED_ACTIONS");
    Grab(std::string("wm-") + c.name);
    if (c.fixed) {
      EXPECT_EQ(size, WindowManager::MinimumSize(window));
      EXPECT_EQ(size, WindowManager::MaximumSize(window));
      EXPECT_FALSE(Has(actions, "_NET_WM_ACTION_MAXIMIZE")) << actions;
      EXPECT_FALSE(Has(actions, "_NET_WM_ACTION_RESIZE")) << actions;
    } else {
      EXPECT_TRUE(Has(actions, "_NET_WM_ACTION_RESIZE")) << actions;
    }
    ASSERT_TRUE(WindowManager::RequestMaximise(dlg.m_hWnd, window));
    const std::string state = WindowManager::Property(window, "_NET_WM_STATE");
    Grab(std::string("wm-") + c.name + "-maximise-request");
    if (c.fixed) {
      EXPECT_EQ(size, WindowManager::WindowSize(window));
      EXPECT_FALSE(Has(state, "_NET_WM_STATE_MAXIMIZED")) << state;
      EXPECT_FALSE(::IsZoomed(dlg.m_hWnd));
    } else if (c.nTemplate == IDD_SIZABLE) {
      const Size maximised = WindowManager::WindowSize(window);
      EXPECT_GT(maximised.cx, size.cx);
      EXPECT_GT(maximised.cy, size.cy);
      EXPECT_TRUE(Has(state, "_NET_WM_STATE_MAXIMIZED_VERT")) << state;
      EXPECT_TRUE(::IsZoomed(dlg.m_hWnd));
    }
    dlg.DestroyWindow();
    TestSeams::ProcessEvents();
  }
}

// A fixed frame that the program gives another size keeps that one.
TEST(WindowManagerTest, AFixedFrameTakesTheSizeTheProgramGivesIt) {
  CDialog dlg;
  ASSERT_TRUE(dlg.Create(IDD_KEYS, nullptr));
  const unsigned long window = ShowManaged(dlg.m_hWnd);
  ASSERT_NE(0u, window);
  const Size before = WindowManager::WindowSize(window);
  for (const Size& wanted : {Size{before.cx + 120, before.cy + 80}, Size{before.cx - 40, before.cy - 20}}) {
    SCOPED_TRACE(std::to_string(wanted.cx) + " x " + std::to_string(wanted.cy));
    dlg.SetWindowPos(nullptr, 0, 0, wanted.cx, wanted.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // The window manager's answer (a configure event) comes to the window
    // layer after the X server has the size.
    EXPECT_TRUE(WindowManager::WaitFor(
        [&] { return WindowManager::WindowSize(window) == wanted && WindowManager::RectSize(dlg.m_hWnd) == wanted; },
        TestSeams::ProcessEvents));
    EXPECT_EQ(wanted, WindowManager::MinimumSize(window));
    EXPECT_EQ(wanted, WindowManager::MaximumSize(window));
    EXPECT_EQ(wanted, WindowManager::RectSize(dlg.m_hWnd));
    EXPECT_EQ(wanted, WindowManager::WindowSize(window));
  }
  dlg.DestroyWindow();
  TestSeams::ProcessEvents();
}

}  // namespace
