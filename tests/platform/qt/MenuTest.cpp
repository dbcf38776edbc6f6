// Tests of menus: templates, items by command and position, states, texts,
// pop-ups, and the menu bar of a window sending WM_COMMAND and keeping its
// toolkit objects while only states and texts change.
#include "afx/Afxwin.h"
#include "win/TestSeams.h"

#include "ids.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>

namespace {

TEST(Menu, TemplateGivesPopupsItemsSeparatorsAndStates) {
  CMenu menu;
  ASSERT_TRUE(menu.LoadMenu(IDR_TEST_MENU));
  ASSERT_EQ(2u, menu.GetMenuItemCount());
  EXPECT_EQ(static_cast<UINT>(-1), menu.GetMenuItemID(0));  // a pop-up entry
  EXPECT_EQ(static_cast<UINT>(ID_TEST_SUB), menu.GetMenuItemID(1));
  CMenu* file = menu.GetSubMenu(0);
  ASSERT_NE(nullptr, file);
  EXPECT_EQ(3u, file->GetMenuItemCount());
  EXPECT_EQ(0u, file->GetMenuItemID(1));  // the separator
  CString text;
  menu.GetMenuString(0, text, MF_BYPOSITION);
  EXPECT_STREQ("&File", text);
  menu.GetMenuString(ID_TEST_TWO, text, MF_BYCOMMAND);
  EXPECT_STREQ("&Two", text);
  EXPECT_TRUE(menu.GetMenuState(ID_TEST_TWO, MF_BYCOMMAND) & MF_GRAYED);
  EXPECT_FALSE(menu.GetMenuState(ID_TEST_ONE, MF_BYCOMMAND) & MF_GRAYED);
  EXPECT_EQ(static_cast<UINT>(-1), menu.GetMenuState(12345, MF_BYCOMMAND));
}

TEST(Menu, ModifyByPositionKeepsThePopupAndEnableByCommandFindsSubmenus) {
  CMenu menu;
  ASSERT_TRUE(menu.LoadMenu(IDR_TEST_MENU));
  HMENU sub = ::GetSubMenu(menu.m_hMenu, 0);
  ASSERT_TRUE(menu.ModifyMenu(0, MF_BYPOSITION | MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(sub), "&Datei"));
  EXPECT_EQ(sub, ::GetSubMenu(menu.m_hMenu, 0));
  EXPECT_TRUE(::IsMenu(sub));
  CString text;
  menu.GetMenuString(0, text, MF_BYPOSITION);
  EXPECT_STREQ("&Datei", text);
  ASSERT_TRUE(menu.GetSubMenu(0)->ModifyMenu(ID_TEST_ONE, MF_BYCOMMAND | MF_STRING, ID_TEST_ONE, "&Eins"));
  menu.GetMenuString(ID_TEST_ONE, text, MF_BYCOMMAND);
  EXPECT_STREQ("&Eins", text);
  EXPECT_EQ(static_cast<UINT>(MF_ENABLED), menu.EnableMenuItem(ID_TEST_ONE, MF_BYCOMMAND | MF_GRAYED));
  EXPECT_TRUE(menu.GetMenuState(ID_TEST_ONE, MF_BYCOMMAND) & MF_GRAYED);
  EXPECT_EQ(static_cast<UINT>(-1), menu.EnableMenuItem(999, MF_BYCOMMAND | MF_GRAYED));
}

class CMenuHost : public CWnd {
 public:
  int ones = 0;

 protected:
  void OnOne() { ++ones; }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CMenuHost, CWnd)
ON_COMMAND(ID_TEST_ONE, &CMenuHost::OnOne)
END_MESSAGE_MAP()

TEST(Menu, AWindowsMenuBarLeavesTheClientBelowItAndRoutesCommands) {
  CMenuHost host;
  ASSERT_TRUE(host.CreateEx(0, nullptr, "host", WS_POPUP | WS_CAPTION | WS_VISIBLE, 0, 0, 300, 200, nullptr, nullptr));
  CRect before;
  host.GetClientRect(&before);
  CMenu menu;
  ASSERT_TRUE(menu.LoadMenu(IDR_TEST_MENU));
  ASSERT_TRUE(host.SetMenu(&menu));
  CRect after;
  host.GetClientRect(&after);
  EXPECT_LT(after.Height(), before.Height());
  EXPECT_EQ(menu.m_hMenu, host.GetMenu()->m_hMenu);
  host.SendMessage(WM_COMMAND, MAKEWPARAM(ID_TEST_ONE, 0), 0);
  EXPECT_EQ(1, host.ones);
  HMENU h = menu.Detach();
  host.DestroyWindow();
  EXPECT_FALSE(::IsMenu(h));  // the window's menu goes with the window
}

// An application object that handles the command of item One and decides
// the state of item Two, as the program's object handles its commands.
class CCommandApp : public CWinApp {
 public:
  int ones = 0;
  BOOL twoEnabled = TRUE;

 protected:
  void OnOne() { ++ones; }
  void OnUpdateTwo(CCmdUI* pCmdUI) { pCmdUI->Enable(twoEnabled); }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CCommandApp, CWinApp)
ON_COMMAND(ID_TEST_ONE, &CCommandApp::OnOne)
ON_UPDATE_COMMAND_UI(ID_TEST_TWO, &CCommandApp::OnUpdateTwo)
END_MESSAGE_MAP()

// A dialog that decides the state of item One itself.
class CCommandDlg : public CDialog {
 public:
  CCommandDlg() : CDialog(IDD_KEYS) {}
  BOOL oneEnabled = FALSE;

 protected:
  void OnUpdateOne(CCmdUI* pCmdUI) { pCmdUI->Enable(oneEnabled); }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CCommandDlg, CDialog)
ON_UPDATE_COMMAND_UI(ID_TEST_ONE, &CCommandDlg::OnUpdateOne)
END_MESSAGE_MAP()

// A dialog's update question takes the route of its command: the dialog's
// own handler first, then the application object's (an update handler
// there was never asked); an item that nobody answers keeps its state.
TEST(Menu, TheUpdateQuestionOfADialogTakesItsCommandsRouteToTheApplication) {
  CCommandApp app;
  CCommandDlg dlg;
  ASSERT_TRUE(dlg.Create(IDD_KEYS, nullptr));
  CMenu menu;
  ASSERT_TRUE(menu.LoadMenu(IDR_TEST_MENU));
  CMenu* pFile = menu.GetSubMenu(0);
  auto greyed = [&](UINT nId) { return (menu.GetMenuState(nId, MF_BYCOMMAND) & MF_GRAYED) != 0; };
  for (BOOL bOn : {TRUE, FALSE}) {
    SCOPED_TRACE(bOn);
    dlg.oneEnabled = !bOn;
    app.twoEnabled = bOn;
    CCmdUI::UpdateMenu(pFile, &dlg);
    EXPECT_EQ(!bOn, !greyed(ID_TEST_ONE));
    EXPECT_EQ(bOn, !greyed(ID_TEST_TWO));
  }
  // One's command goes the same way, past the dialog's update handler.
  dlg.SendMessage(WM_COMMAND, MAKEWPARAM(ID_TEST_ONE, 0), 0);
  EXPECT_EQ(1, app.ones);
  // A command without an update handler anywhere keeps its state.
  CCmdUI state;
  state.m_nID = ID_TEST_SUB;
  EXPECT_FALSE(state.DoUpdate(&dlg));
  dlg.DestroyWindow();
}

// The toolkit action of a menu-bar entry with that text, anywhere below the
// bars of the windows on screen (those of earlier tests are gone or hidden).
QAction* BarAction(const QString& text) {
  for (QWidget* top : QApplication::topLevelWidgets()) {
    if (!top->isVisible()) continue;
    for (QMenuBar* bar : top->findChildren<QMenuBar*>()) {
      for (QAction* a : bar->findChildren<QAction*>()) {
        if (a->text() == text) return a;
      }
      for (QMenu* m : bar->findChildren<QMenu*>()) {
        if (m->title() == text) return m->menuAction();
      }
    }
  }
  return nullptr;
}

class MenuBarTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(
        host.CreateEx(0, nullptr, "host", WS_POPUP | WS_CAPTION | WS_VISIBLE, 0, 0, 300, 200, nullptr, nullptr));
    ASSERT_TRUE(menu.LoadMenu(IDR_TEST_MENU));
    ASSERT_TRUE(host.SetMenu(&menu));
    TestSeams::ProcessEvents();
    before = TestSeams::MenuBarObjectCount();
  }
  void TearDown() override {
    menu.Detach();
    host.DestroyWindow();
  }
  CMenuHost host;
  CMenu menu;
  int before = 0;
};

// Every state or text change used to rebuild the bar and keep the old
// entries alive beside the new ones: memory grew with each change.
TEST_F(MenuBarTest, StateAndTextChangesKeepTheBarsObjects) {
  ASSERT_GT(before, 1);
  CMenu* file = menu.GetSubMenu(0);
  for (int i = 0; i < 1000; ++i) {
    const bool odd = (i % 2) != 0;
    file->ModifyMenu(ID_TEST_ONE, MF_BYCOMMAND | MF_STRING, ID_TEST_ONE, odd ? "&Uno" : "&One");
    menu.EnableMenuItem(ID_TEST_ONE, MF_BYCOMMAND | (odd ? MF_GRAYED : MF_ENABLED));
    menu.CheckMenuItem(ID_TEST_TWO, MF_BYCOMMAND | (odd ? MF_CHECKED : MF_UNCHECKED));
    menu.ModifyMenu(ID_TEST_SUB, MF_BYCOMMAND | MF_STRING, ID_TEST_SUB, odd ? "&Oben" : "&Top");
    menu.ModifyMenu(0, MF_BYPOSITION | MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(file->m_hMenu),
                    odd ? "&Datei" : "&File");
  }
  TestSeams::ProcessEvents();
  EXPECT_EQ(before, TestSeams::MenuBarObjectCount());
  // The bar shows the last state of each item.
  QAction* one = BarAction("&Uno");
  ASSERT_NE(nullptr, one);
  EXPECT_FALSE(one->isEnabled());
  QAction* two = BarAction("&Two");
  ASSERT_NE(nullptr, two);
  EXPECT_TRUE(two->isChecked());
  EXPECT_NE(nullptr, BarAction("&Oben"));
  EXPECT_NE(nullptr, BarAction("&Datei"));
  EXPECT_EQ(nullptr, BarAction("&File"));
  // Its entries still send their commands.
  one->setEnabled(true);
  one->trigger();
  TestSeams::ProcessEvents();
  EXPECT_EQ(1, host.ones);
}

TEST_F(MenuBarTest, AStructuralChangeDeletesWhatItReplaces) {
  CMenu* file = menu.GetSubMenu(0);
  ASSERT_TRUE(file->AppendMenu(MF_STRING, ID_TEST_ONE + 100, "&Three"));
  TestSeams::ProcessEvents();
  EXPECT_NE(nullptr, BarAction("&Three"));
  ASSERT_TRUE(file->DeleteMenu(ID_TEST_ONE + 100, MF_BYCOMMAND));
  TestSeams::ProcessEvents();
  EXPECT_EQ(nullptr, BarAction("&Three"));
  EXPECT_EQ(before, TestSeams::MenuBarObjectCount());

  CMenu extra;
  ASSERT_TRUE(extra.CreatePopupMenu());
  extra.AppendMenu(MF_STRING, ID_TEST_ONE + 101, "&Four");
  extra.AppendMenu(MF_SEPARATOR, 0, nullptr);
  extra.AppendMenu(MF_STRING, ID_TEST_ONE + 102, "&Five");
  ASSERT_TRUE(menu.AppendMenu(MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(extra.Detach()), "&Extra"));
  TestSeams::ProcessEvents();
  EXPECT_NE(nullptr, BarAction("&Five"));
  ASSERT_TRUE(menu.DeleteMenu(2, MF_BYPOSITION));
  TestSeams::ProcessEvents();
  EXPECT_EQ(nullptr, BarAction("&Five"));
  EXPECT_EQ(before, TestSeams::MenuBarObjectCount());
}

}  // namespace
