// Tests that handles can still be checked and freed while static objects
// are destroyed at exit (as the program's global application object does),
// whatever the order in which the statics go: the object below is built
// before any handle table is used, so it is destroyed after all of them.
// A failure there cannot reach the test framework any more, so it ends the
// process with a non-zero status instead.
#include "afx/Afxwin.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

namespace {

struct AtExit {
  HBRUSH brush = nullptr;
  HMENU menu = nullptr;
  HDC dc = nullptr;
  HIMAGELIST list = nullptr;
  HWND gone = nullptr;  // destroyed during the test
  ~AtExit() {
    if (brush == nullptr) return;  // another test of the program ran
    bool ok = GetObjectType(brush) == OBJ_BRUSH && DeleteObject(brush) && GetObjectType(brush) == 0 && IsMenu(menu) &&
              DestroyMenu(menu) && !IsMenu(menu) && DeleteDC(dc) && !DeleteDC(dc) && ImageList_Destroy(list) &&
              !ImageList_Destroy(list) && !IsWindow(gone);
    if (!ok) {
      std::fputs("a handle table was gone while static objects were destroyed\n", stderr);
      std::_Exit(1);
    }
  }
} s_atExit;

TEST(ExitOrder, HandlesAreCheckedAndFreedDuringStaticDestruction) {
  s_atExit.brush = CreateSolidBrush(RGB(1, 2, 3));
  s_atExit.menu = CreatePopupMenu();
  s_atExit.dc = CreateCompatibleDC(nullptr);
  s_atExit.list = ImageList_Create(16, 16, ILC_COLOR32, 1, 1);
  s_atExit.gone = CreateWindowEx(0, "Static", "x", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(s_atExit.brush, nullptr);
  ASSERT_TRUE(IsMenu(s_atExit.menu));
  ASSERT_NE(s_atExit.dc, nullptr);
  ASSERT_NE(s_atExit.list, nullptr);
  ASSERT_TRUE(IsWindow(s_atExit.gone));
  ASSERT_TRUE(DestroyWindow(s_atExit.gone));
}

}  // namespace
