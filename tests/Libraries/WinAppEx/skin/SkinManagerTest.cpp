// Tests of the skin manager with our test skin (data/make_skin.py): loading
// from resources and files, damaged skins refused with a log line, a dialog
// attached offscreen (its picture grabbed to PNG), the window region, the
// button hit tests, hover and pressed states and commands, and moving and
// sizing by the frame. Also the forwarding of the application base class.
#include "SkinManager.h"

#include "SingletonDestroyer.h"

#include "ScratchDir.h"
#include "TraceLog.h"
#include "TraceLogger.h"
#include "WinAppEx.h"
#include "ids.h"
#include "win/Dialog.h"
#include "win/TestSeams.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

const std::string kData = ZEL_TEST_DATA_DIR;

// What the dialog procedure saw.
std::vector<UINT> g_commands;

INT_PTR CALLBACK SkinnedDialogProc(HWND, UINT message, WPARAM wParam, LPARAM) {
  if (message == WM_INITDIALOG) return TRUE;
  if (message == WM_COMMAND) g_commands.push_back(LOWORD(wParam));
  return FALSE;
}

class SkinManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_commands.clear();
    ASSERT_TRUE(CTraceLog::GetInstance()->Open(m_dir.file("skin.log").c_str(), TRACELEVEL_TRACE));
    CTraceLog::GetInstance()->SetLogFormat("$MESSAGE");
    m_log = CTraceLog::GetInstance()->GetLogger("CSkinManager", TRACELEVEL_PARENT);
    Manager()->SetLogger(&m_log);
  }
  void TearDown() override {
    for (HWND h : m_windows) {
      if (IsWindow(h)) DestroyWindow(h);
    }
    CSkinManager::DestroyInstance();
    CTraceLog::GetInstance()->Close();
  }
  static CSkinManager* Manager() { return CSkinManager::GetInstance(); }
  std::string Log() const { return testutil::ReadFile(m_dir.file("skin.log")); }
  // Where a grabbed picture goes: ZEL_PICTURE_DIR when set, to look at.
  std::string PicturePath(const char* name) const {
    const char* dir = std::getenv("ZEL_PICTURE_DIR");
    return std::string(dir != nullptr ? dir : m_dir.path().c_str()) + "/" + name;
  }

  // The test dialog at 100, 100, shown, attached to the resource skin.
  HWND SkinnedDialog(BOOL bPins = TRUE, BOOL bRollup = TRUE) {
    EXPECT_TRUE(Manager()->GetSkin("test") != nullptr || Manager()->LoadSkinResource("test", IDR_SKIN_XML, IDB_SKIN));
    HWND h = CreateDialogParam(nullptr, MAKEINTRESOURCE(IDD_SKINNED), nullptr, &SkinnedDialogProc, 0);
    EXPECT_NE(nullptr, h);
    m_windows.push_back(h);
    SetWindowPos(h, nullptr, 100, 100, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    ShowWindow(h, SW_SHOW);
    TestSeams::ProcessEvents();
    EXPECT_TRUE(Manager()->AttachWindow(h, "test", bPins, bRollup));
    TestSeams::ProcessEvents();
    return h;
  }
  static CRect WindowRect(HWND h) {
    CRect r;
    GetWindowRect(h, &r);
    return r;
  }
  static CSize ClientSize(HWND h) {
    CRect r;
    GetClientRect(h, &r);
    return r.Size();
  }
  static CPoint Centre(const CRect& r) { return CPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2); }
  CPoint ButtonCentre(HWND h, int nButton) const { return Centre(Manager()->GetButtonRect(h, nButton)); }
  void Click(HWND h, int nButton) {
    CRect r = Manager()->GetButtonRect(h, nButton);
    ASSERT_FALSE(r.IsRectEmpty()) << nButton;
    TestSeams::ClickInWindow(h, Centre(r));
    TestSeams::ProcessEvents();
  }

  testutil::ScratchDir m_dir;
  CTraceLogger m_log;
  std::vector<HWND> m_windows;
};

TEST_F(SkinManagerTest, LoadsFromResourcesAndFiles) {
  EXPECT_TRUE(Manager()->LoadSkinResource("res", IDR_SKIN_XML, IDB_SKIN));
  EXPECT_TRUE(Manager()->LoadSkinResource("raw", IDR_SKIN_XML, IDR_SKIN_BMP_FILE));  // a whole file in raw data
  EXPECT_TRUE(Manager()->LoadSkinFile("file", (kData + "/skin.xml").c_str()));
  const CSkin* a = Manager()->GetSkin("res");
  const CSkin* b = Manager()->GetSkin("file");
  ASSERT_TRUE(a != nullptr && b != nullptr && Manager()->GetSkin("raw") != nullptr);
  EXPECT_EQ(a->bitmap.GetPixel(60, 3), b->bitmap.GetPixel(60, 3));
  EXPECT_EQ(RGB(255, 0, 255), a->bitmap.GetPixel(0, 0));  // the rounded corner, rows read top first
  // Loading a name again replaces the skin.
  EXPECT_TRUE(Manager()->LoadSkinFile("res", (kData + "/skin.xml").c_str()));
  EXPECT_NE(nullptr, Manager()->GetSkin("res"));
}

TEST_F(SkinManagerTest, AnAbsoluteBitmapPathIsUsedAsItStands) {
  std::string xml = testutil::ReadFile(kData + "/skin.xml");
  std::string rel = "bmpfile=\"skin.bmp\"";
  xml.replace(xml.find(rel), rel.size(), "bmpfile=\"" + kData + "/skin.bmp\"");
  std::ofstream(m_dir.file("absolute.xml")) << xml;
  EXPECT_TRUE(Manager()->LoadSkinFile("abs", m_dir.file("absolute.xml").c_str()));
  // A relative name is looked for beside the definition: not there.
  std::ofstream(m_dir.file("relative.xml")) << testutil::ReadFile(kData + "/skin.xml");
  EXPECT_FALSE(Manager()->LoadSkinFile("rel", m_dir.file("relative.xml").c_str()));
  EXPECT_EQ(nullptr, Manager()->GetSkin("rel"));
}

// A damaged piece of the test skin, refused with a log line.
struct DamageCase {
  const char* name;
  std::string (*damage)(std::string xml, std::string* bmp);
};
class SkinDamage : public SkinManagerTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(SkinDamage, IsRefusedWithALogLine) {
  std::string xml = testutil::ReadFile(kData + "/skin.xml");
  std::string bmp = testutil::ReadFile(kData + "/skin.bmp");
  xml = GetParam().damage(xml, &bmp);
  std::ofstream(m_dir.file("skin.xml"), std::ios::binary) << xml;
  std::ofstream(m_dir.file("skin.bmp"), std::ios::binary) << bmp;
  EXPECT_FALSE(Manager()->LoadSkinFile("damaged", m_dir.file("skin.xml").c_str()));
  EXPECT_EQ(nullptr, Manager()->GetSkin("damaged"));
  EXPECT_NE(std::string::npos, Log().find("skin 'damaged' refused: ")) << Log();
}
void Replace(std::string& s, const std::string& from, const std::string& to) {
  s.replace(s.find(from), from.size(), to);
}
INSTANTIATE_TEST_SUITE_P(
    Damages, SkinDamage,
    ::testing::Values(DamageCase{"button outside",
                                 [](std::string x, std::string*) {
                                   Replace(x, "pressedx=\"56\"", "pressedx=\"160\"");
                                   return x;
                                 }},
                      DamageCase{"element outside",
                                 [](std::string x, std::string*) {
                                   Replace(x, "activey=\"0\" inactivex=\"52\" inactivey=\"32\"",
                                           "activey=\"0\" inactivex=\"52\" inactivey=\"61\"");
                                   return x;
                                 }},
                      DamageCase{"bitmap cut short",
                                 [](std::string x, std::string* b) {
                                   b->resize(b->size() / 2);
                                   return x;
                                 }},
                      DamageCase{"bitmap header",
                                 [](std::string x, std::string* b) {
                                   (*b)[14 + 14] = 7;  // bits per pixel
                                   return x;
                                 }},
                      DamageCase{"no bitmap file",
                                 [](std::string x, std::string*) {
                                   Replace(x, "bmpfile=\"skin.bmp\"", "bmpfile=\"missing.bmp\"");
                                   return x;
                                 }},
                      DamageCase{"not a bitmap file",
                                 [](std::string x, std::string* b) {
                                   (*b)[0] = 'X';
                                   return x;
                                 }},
                      DamageCase{"parse error", [](std::string x, std::string*) { return x.substr(0, x.size() / 2); }},
                      // 100,000 elements deep overflowed TinyXML's stack.
                      DamageCase{"deep nesting", [](std::string x, std::string*) {
                                   std::string deep;
                                   for (int i = 0; i < 100000; ++i) deep += "<button>";
                                   Replace(x, "</skindefinition>", deep);
                                   return x;
                                 }}));

// A skin bitmap named after a FIFO held the program in its open, waiting for
// a writer; a folder is no bitmap either.
TEST_F(SkinManagerTest, ABitmapThatIsNoRegularFileIsRefusedAtOnce) {
  ASSERT_EQ(mkfifo(m_dir.file("fifo.bmp").c_str(), 0644), 0);
  ASSERT_EQ(mkdir(m_dir.file("folder.bmp").c_str(), 0755), 0);
  for (const char* name : {"fifo.bmp", "folder.bmp"}) {
    std::string xml = testutil::ReadFile(kData + "/skin.xml");
    Replace(xml, "bmpfile=\"skin.bmp\"", std::string("bmpfile=\"") + name + "\"");
    std::ofstream(m_dir.file("skin.xml"), std::ios::binary) << xml;
    EXPECT_FALSE(Manager()->LoadSkinFile("special", m_dir.file("skin.xml").c_str())) << name;
    EXPECT_EQ(nullptr, Manager()->GetSkin("special")) << name;
  }
  EXPECT_NE(std::string::npos, Log().find("skin 'special' refused: the skin bitmap file cannot be read")) << Log();
}

TEST_F(SkinManagerTest, AResourceDefinitionWithAnotherRootIsRefused) {
  EXPECT_FALSE(Manager()->LoadSkinResource("broken", IDR_BROKEN_XML, IDB_SKIN));
  EXPECT_FALSE(Manager()->LoadSkinResource("nobitmap", IDR_SKIN_XML, 999));
  EXPECT_NE(std::string::npos, Log().find("skin 'broken' refused: "));
  EXPECT_NE(std::string::npos, Log().find("skin 'nobitmap' refused: "));
}

TEST_F(SkinManagerTest, AttachedDialogKeepsItsClientAreaAndIsShapedAndPainted) {
  HWND probe = CreateDialogParam(nullptr, MAKEINTRESOURCE(IDD_SKINNED), nullptr, &SkinnedDialogProc, 0);
  CSize before = ClientSize(probe);
  DestroyWindow(probe);
  HWND h = SkinnedDialog();
  EXPECT_EQ(before, ClientSize(h));
  int menu = GetSystemMetrics(SM_CYMENU);
  EXPECT_EQ(CSize(before.cx + 4 + 4, before.cy + 26 + 4 + menu), WindowRect(h).Size());
  CPoint origin(0, 0);
  ClientToScreen(h, &origin);
  EXPECT_EQ(CPoint(100 + 4, 100 + 26 + menu), origin);
  EXPECT_NE(std::string::npos, Log().find("] menuHeight=" + std::to_string(menu))) << Log();
  EXPECT_NE(std::string::npos, Log().find("SkinManager.cpp["));  // the source location leads the line

  // The region: the rounded top corners are cut out, the frame and the
  // client area are in.
  CSize size = WindowRect(h).Size();
  HRGN rgn = CreateRectRgn(0, 0, 0, 0);
  ASSERT_NE(ERROR, GetWindowRgn(h, rgn));
  EXPECT_FALSE(PtInRegion(rgn, 0, 0));
  EXPECT_FALSE(PtInRegion(rgn, size.cx - 1, 0));
  EXPECT_TRUE(PtInRegion(rgn, 8, 1));
  EXPECT_TRUE(PtInRegion(rgn, 0, 20));
  EXPECT_TRUE(PtInRegion(rgn, size.cx / 2, size.cy / 2));
  EXPECT_TRUE(PtInRegion(rgn, size.cx - 1, size.cy - 1));
  DeleteObject(rgn);

  // The picture: the caption from the bitmap, the close button, the client.
  EXPECT_TRUE(TestSeams::GrabWindowToPng(h, PicturePath("skinned-dialog.png").c_str()));
  const CSkin* skin = Manager()->GetSkin("test");
  EXPECT_EQ(skin->bitmap.GetPixel(12, 20), TestSeams::GrabWindowPixel(h, 200, 20));  // TOP, active
  CPoint close = ButtonCentre(h, SKINBUTTON_CLOSE);
  EXPECT_EQ(skin->bitmap.GetPixel(56 + 2, 8), TestSeams::GrabWindowPixel(h, close.x - 6, close.y));
  EXPECT_EQ(skin->bitmap.GetPixel(32, 2), TestSeams::GrabWindowPixel(h, 0, 60));  // LEFT's light edge
  // Inactive: the inactive pictures.
  SendMessage(h, WM_NCACTIVATE, FALSE, 0);
  EXPECT_EQ(skin->bitmap.GetPixel(12, 32 + 20), TestSeams::GrabWindowPixel(h, 200, 20));
  EXPECT_TRUE(TestSeams::GrabWindowToPng(h, PicturePath("skinned-dialog-inactive.png").c_str()));
}

struct HitCase {
  int button;  // SKIN_BUTTON_COUNT: a point given below instead
  CPoint pt;   // window coordinates, for the frame cases
  LRESULT code;
};
class SkinHitTest : public SkinManagerTest, public ::testing::WithParamInterface<HitCase> {};

TEST_P(SkinHitTest, ButtonsAndFrameAnswerTheirCodes) {
  HWND h = SkinnedDialog();
  const HitCase& c = GetParam();
  CPoint pt = c.button < SKIN_BUTTON_COUNT ? ButtonCentre(h, c.button) : c.pt;
  CRect r = WindowRect(h);
  EXPECT_EQ(c.code, SendMessage(h, WM_NCHITTEST, 0, MAKELPARAM(r.left + pt.x, r.top + pt.y)));
}
INSTANTIATE_TEST_SUITE_P(
    Points, SkinHitTest,
    ::testing::Values(HitCase{SKINBUTTON_ICON, {}, HTSYSMENU}, HitCase{SKINBUTTON_CLOSE, {}, HTCLOSE},
                      HitCase{SKINBUTTON_MIN, {}, HTMINBUTTON}, HitCase{SKINBUTTON_MAX, {}, HTMAXBUTTON},
                      HitCase{SKINBUTTON_PIN1, {}, CSkinManager::HT_PIN1},
                      HitCase{SKINBUTTON_ROLLUP, {}, CSkinManager::HT_ROLLUP},
                      HitCase{SKIN_BUTTON_COUNT, {120, 14}, HTCAPTION}, HitCase{SKIN_BUTTON_COUNT, {1, 60}, HTLEFT},
                      HitCase{SKIN_BUTTON_COUNT, {1, 1}, HTTOPLEFT}, HitCase{SKIN_BUTTON_COUNT, {60, 80}, HTCLIENT}));

TEST_F(SkinManagerTest, ButtonsShowHoverAndPressedPictures) {
  HWND h = SkinnedDialog();
  const CSkin* skin = Manager()->GetSkin("test");
  CPoint close = ButtonCentre(h, SKINBUTTON_CLOSE);
  CPoint min = ButtonCentre(h, SKINBUTTON_MIN);
  TestSeams::MouseMoveInWindow(h, close);
  EXPECT_EQ(CSkinManager::STATE_HOVER, Manager()->GetButtonState(h, SKINBUTTON_CLOSE));
  EXPECT_EQ(skin->bitmap.GetPixel(56 + 2, 32 + 8), TestSeams::GrabWindowPixel(h, close.x - 6, close.y));
  // MIN has no hover picture: it keeps its normal one under the mouse.
  TestSeams::MouseMoveInWindow(h, min);
  EXPECT_EQ(CSkinManager::STATE_HOVER, Manager()->GetButtonState(h, SKINBUTTON_MIN));
  EXPECT_EQ(CSkinManager::STATE_NORMAL, Manager()->GetButtonState(h, SKINBUTTON_CLOSE));
  EXPECT_EQ(skin->bitmap.GetPixel(72 + 2, 8), TestSeams::GrabWindowPixel(h, min.x - 6, min.y));
  EXPECT_EQ(skin->bitmap.GetPixel(56 + 2, 8), TestSeams::GrabWindowPixel(h, close.x - 6, close.y));
  // Pressed, and released away from the button: no command.
  CRect r = WindowRect(h);
  SendMessage(h, WM_NCLBUTTONDOWN, HTCLOSE, MAKELPARAM(r.left + close.x, r.top + close.y));
  EXPECT_EQ(CSkinManager::STATE_PRESSED, Manager()->GetButtonState(h, SKINBUTTON_CLOSE));
  EXPECT_EQ(skin->bitmap.GetPixel(56 + 2, 48 + 8), TestSeams::GrabWindowPixel(h, close.x - 6, close.y));
  EXPECT_EQ(h, GetCapture());
  SendMessage(h, WM_LBUTTONUP, 0, MAKELPARAM(50, 50));
  TestSeams::ProcessEvents();
  EXPECT_EQ(CSkinManager::STATE_NORMAL, Manager()->GetButtonState(h, SKINBUTTON_CLOSE));
  EXPECT_EQ(nullptr, GetCapture());
  EXPECT_TRUE(g_commands.empty());
  EXPECT_NE(std::string::npos, Log().find("LButtonUp x:50 y:50"));
}

TEST_F(SkinManagerTest, ButtonCommands) {
  HWND h = SkinnedDialog();
  // Pin on top and back.
  Click(h, SKINBUTTON_PIN1);
  EXPECT_TRUE(Manager()->IsPinned(h));
  EXPECT_TRUE(GetWindowLongPtr(h, GWL_EXSTYLE) & WS_EX_TOPMOST);
  EXPECT_TRUE(Manager()->GetButtonRect(h, SKINBUTTON_PIN1).IsRectEmpty());
  Click(h, SKINBUTTON_PIN2);
  EXPECT_FALSE(GetWindowLongPtr(h, GWL_EXSTYLE) & WS_EX_TOPMOST);
  // Roll up: only the top and the bottom of the frame stay.
  int height = WindowRect(h).Height();
  Click(h, SKINBUTTON_ROLLUP);
  EXPECT_TRUE(Manager()->IsRolledUp(h));
  EXPECT_EQ(26 + 4, WindowRect(h).Height());
  EXPECT_TRUE(TestSeams::GrabWindowToPng(h, PicturePath("skinned-dialog-rolled-up.png").c_str()));
  SetWindowPos(h, nullptr, 0, 0, 300, 400, SWP_NOMOVE | SWP_NOZORDER);  // keeps its height rolled up
  EXPECT_EQ(CSize(300, 30), WindowRect(h).Size());
  Click(h, SKINBUTTON_ROLLUP);
  EXPECT_EQ(height, WindowRect(h).Height());
  // Rolled up, MAX unrolls before it maximises; RESTORE takes its place.
  Click(h, SKINBUTTON_ROLLUP);
  Click(h, SKINBUTTON_MAX);
  EXPECT_FALSE(Manager()->IsRolledUp(h));
  EXPECT_TRUE(IsZoomed(h));
  EXPECT_TRUE(Manager()->GetButtonRect(h, SKINBUTTON_MAX).IsRectEmpty());
  EXPECT_TRUE(TestSeams::GrabWindowToPng(h, PicturePath("skinned-dialog-maximised.png").c_str()));
  Click(h, SKINBUTTON_RESTORE);
  EXPECT_FALSE(IsZoomed(h));
  EXPECT_EQ(height, WindowRect(h).Height());
  // Close: the system close command, which the dialog gets as IDCANCEL.
  Click(h, SKINBUTTON_CLOSE);
  EXPECT_EQ(std::vector<UINT>{IDCANCEL}, g_commands);
  Click(h, SKINBUTTON_MIN);
  EXPECT_TRUE(IsIconic(h));
}

TEST_F(SkinManagerTest, TheFrameMovesAndSizesTheWindow) {
  HWND h = SkinnedDialog();
  CRect start = WindowRect(h);
  TestSeams::DragInWindow(h, CPoint(120, 14), CPoint(160, 44));  // the caption
  CRect moved = start;
  moved.OffsetRect(40, 30);
  EXPECT_EQ(moved, WindowRect(h));
  EXPECT_EQ(nullptr, GetCapture());
  CSize client = ClientSize(h);
  CSize size = moved.Size();
  TestSeams::DragInWindow(h, CPoint(size.cx - 1, size.cy / 2), CPoint(size.cx + 49, size.cy / 2 + 7));  // right border
  EXPECT_EQ(CRect(moved.left, moved.top, moved.right + 50, moved.bottom), WindowRect(h));
  EXPECT_EQ(CSize(client.cx + 50, client.cy), ClientSize(h));
  // The region follows: the new top-right corner is cut out.
  HRGN rgn = CreateRectRgn(0, 0, 0, 0);
  ASSERT_NE(ERROR, GetWindowRgn(h, rgn));
  EXPECT_FALSE(PtInRegion(rgn, size.cx + 49, 0));
  EXPECT_TRUE(PtInRegion(rgn, size.cx - 1, 0));
  DeleteObject(rgn);
  // The tracking size keeps the buttons apart: no narrower than they need.
  MINMAXINFO mmi = {};
  SendMessage(h, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mmi));
  EXPECT_EQ(26 + 4 + GetSystemMetrics(SM_CYMENU) + 1, mmi.ptMinTrackSize.y);
  EXPECT_EQ(48 + 60 + 16, mmi.ptMinTrackSize.x);  // the caption offset, ROLLUP's offset and width from the right
  EXPECT_NE(std::string::npos, Log().find("maxLeft:48 maxRight:"));
}

TEST_F(SkinManagerTest, UnloadingOneSkinKeepsTheOthersWindows) {
  HWND a = SkinnedDialog();
  CSize client = ClientSize(a);
  ASSERT_TRUE(Manager()->LoadSkinFile("other", (kData + "/skin.xml").c_str()));
  HWND b = CreateDialogParam(nullptr, MAKEINTRESOURCE(IDD_SKINNED), nullptr, &SkinnedDialogProc, 0);
  m_windows.push_back(b);
  ASSERT_TRUE(Manager()->AttachWindow(b, "other", FALSE, FALSE));
  Manager()->UnloadSkin("test");
  EXPECT_FALSE(Manager()->IsAttached(a));
  EXPECT_TRUE(Manager()->IsAttached(b));
  HRGN rgn = CreateRectRgn(0, 0, 0, 0);
  EXPECT_EQ(ERROR, GetWindowRgn(a, rgn));  // back to the window manager's frame
  DeleteObject(rgn);
  EXPECT_EQ(client, ClientSize(a));
  EXPECT_EQ(CSize(client.cx, client.cy + GetSystemMetrics(SM_CYMENU)), WindowRect(a).Size());
  EXPECT_FALSE(Manager()->DetachWindow(a));
  EXPECT_FALSE(Manager()->AttachWindow(a, "test", FALSE, FALSE));  // no longer loaded
  // A destroyed window leaves the table.
  DestroyWindow(b);
  EXPECT_FALSE(Manager()->IsAttached(b));
}

TEST_F(SkinManagerTest, TheApplicationForwardsAndLendsItsChannel) {
  CSkinManager::DestroyInstance();
  {
    CWinAppEx app;
    EXPECT_TRUE(app.LoadSkinFile("app", (kData + "/skin.xml").c_str()));
    ASSERT_NE(nullptr, Manager()->GetLogger());
    EXPECT_STREQ("CSkinManager", Manager()->GetLogger()->GetName());
    HWND h = CreateDialogParam(nullptr, MAKEINTRESOURCE(IDD_SKINNED), nullptr, &SkinnedDialogProc, 0);
    m_windows.push_back(h);
    EXPECT_TRUE(app.AttachSkin(h, "app", TRUE));
    EXPECT_TRUE(Manager()->IsAttached(h));
    EXPECT_TRUE(app.DetachSkin(h));
    EXPECT_TRUE(app.LoadSkinResource("res", IDR_SKIN_XML, IDB_SKIN));
    EXPECT_TRUE(app.AttachSkin(h, "res"));
    app.UnloadSkin("res");
    EXPECT_FALSE(Manager()->IsAttached(h));
    app.UnloadAllSkins();
    EXPECT_EQ(nullptr, Manager()->GetSkin("app"));
  }
  // The application took its channel back and destroyed the manager.
  EXPECT_EQ(nullptr, CSingletonSlot<CSkinManager>::Find());
}

}  // namespace
