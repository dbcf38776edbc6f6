// Tests of the toolbar's button size: every button is as wide as the widest
// label in the toolbar's font, also after the font or the labels change.
#include "afx/Afxwin.h"
#include "win/TestSeams.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

HFONT MakeFont(int height) {
  return ::CreateFont(height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                      CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, "MS Shell Dlg");
}

// Adds a button labelled text (from the toolbar's string pool).
void AddLabelledButton(HWND toolbar, int id, const char* text) {
  std::vector<char> pool(text, text + std::strlen(text) + 1);
  pool.push_back('\0');  // the pool ends with an empty string
  LRESULT index = ::SendMessage(toolbar, TB_ADDSTRING, 0, reinterpret_cast<LPARAM>(pool.data()));
  TBBUTTON b = {};
  b.idCommand = id;
  b.fsState = TBSTATE_ENABLED;
  b.fsStyle = TBSTYLE_BUTTON;
  b.iString = index;
  b.iBitmap = -1;
  ::SendMessage(toolbar, TB_ADDBUTTONS, 1, reinterpret_cast<LPARAM>(&b));
}

HWND MakeToolBar(HWND parent, HFONT font, const std::vector<const char*>& labels) {
  HWND tb =
      ::CreateWindowEx(0, "ToolbarWindow32", "", WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, parent, nullptr, nullptr, nullptr);
  if (tb == nullptr) return nullptr;
  ::SendMessage(tb, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  int id = 100;
  for (const char* label : labels) AddLabelledButton(tb, id++, label);
  return tb;
}

LRESULT ButtonSize(HWND toolbar) { return ::SendMessage(toolbar, TB_GETBUTTONSIZE, 0, 0); }

TEST(ToolBarLabels, ButtonsFollowTheFontAndTheLabelsAsAToolbarMadeAfresh) {
  CWnd host;
  ASSERT_TRUE(host.CreateEx(0, nullptr, "host", WS_POPUP | WS_VISIBLE, 0, 0, 600, 200, nullptr, nullptr));
  HFONT small = MakeFont(-11);
  HFONT large = MakeFont(-24);
  HWND changed = MakeToolBar(host.m_hWnd, small, {"Open", "Save"});
  ASSERT_NE(nullptr, changed);
  const LRESULT before = ButtonSize(changed);

  ::SendMessage(changed, WM_SETFONT, reinterpret_cast<WPARAM>(large), TRUE);
  HWND fresh = MakeToolBar(host.m_hWnd, large, {"Open", "Save"});
  EXPECT_EQ(ButtonSize(fresh), ButtonSize(changed));
  EXPECT_GT(LOWORD(ButtonSize(changed)), LOWORD(before));
  EXPECT_GT(HIWORD(ButtonSize(changed)), HIWORD(before));

  // A longer label widens every button.
  const LRESULT twoLabels = ButtonSize(changed);
  AddLabelledButton(changed, 300, "Calculate meters");
  HWND freshThree = MakeToolBar(host.m_hWnd, large, {"Open", "Save", "Calculate meters"});
  EXPECT_EQ(ButtonSize(freshThree), ButtonSize(changed));
  EXPECT_GT(LOWORD(ButtonSize(changed)), LOWORD(twoLabels));

  // Back to the small font: as a toolbar made with it.
  ::SendMessage(changed, WM_SETFONT, reinterpret_cast<WPARAM>(small), TRUE);
  HWND freshSmall = MakeToolBar(host.m_hWnd, small, {"Open", "Save", "Calculate meters"});
  EXPECT_EQ(ButtonSize(freshSmall), ButtonSize(changed));

  host.DestroyWindow();
  ::DeleteObject(small);
  ::DeleteObject(large);
}

}  // namespace
