// ProgramHarness.h - drives the running program for the program tests.
//
// The test binary is the program: it links the application with its
// globals and resources and starts it as the user does (AfxWinMain). Once
// the main dialog is up, the tests run inside its modal loop (see
// ProgramMain.cpp) and act through the test seams: clicks on the toolbar,
// text typed into edits, menu commands, answers to message boxes and file
// dialogs, pictures of the windows. Each test starts from a fresh case in
// the start language on the fluid page (ProgramTest fixture).
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ApplicationConfiguration.h"
#include "CustomerData.h"
#include "PhysicalData.h"
#include "ResultData.h"
#include "ZELMIDApp.h"
#include "ZELVORDlg.h"
#include "qnToolBar.h"
#include "resource.h"
#include "win/TestSeams.h"

namespace program {

// The message boxes that the start-up showed before the main dialog.
extern std::vector<TestSeams::MessageBoxRecord> g_startupBoxes;
// The log as the start-up left it, before the first test.
extern std::string g_startupLog;
// The files the process had mapped when the main dialog came up
// (/proc/self/maps).
extern std::string g_startupMaps;

// Answers a nested modal dialog (select fluid, About...); none: cancelled.
extern std::function<void(CWnd*)> g_nestedDialog;

inline CZELVORDlg& Main() { return *theApp.m_pMainDlg; }

// The language the program starts in ("en" unless the binary is built with
// ZEL_PROGRAM_LANGUAGE, which its settings file then names); each test
// starts in it.
const char* StartLanguage();

// The toolbar shows whole: it spans the main window's client width, each
// button's label (in the toolbar's font, with the margin the toolbar leaves
// each side) fits its button, and the last button ends within the client
// area.
void ExpectToolbarWhole(const std::string& name);

// A click on the toolbar button with that command, as the user gives it.
inline void ClickToolBar(UINT nCommand) {
  qnToolBar* tb = Main().GetToolBar();
  RECT r;
  tb->GetItemRect(static_cast<int>(tb->CommandToIndex(nCommand)), &r);
  TestSeams::ClickAt(tb->m_hWnd, POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
  TestSeams::ProcessEvents();
}

// A menu or toolbar command sent to the main dialog.
inline void Command(UINT nCommand) {
  Main().SendMessage(WM_COMMAND, nCommand, 0);
  TestSeams::ProcessEvents();
}

inline CString Text(CWnd& parent, UINT nId) {
  CString s;
  parent.GetDlgItemText(nId, s);
  return s;
}

// Replaces an edit's text as the user does (select all, type), then moves
// the focus on (to the fluid name, or the page's control nNextFocus), so that
// the edit's kill-focus handler runs.
inline void Enter(CWnd& page, UINT nId, const char* text, UINT nNextFocus = IDC_FLUID_NAME) {
  CWnd* pEdit = page.GetDlgItem(nId);
  pEdit->SetFocus();
  pEdit->SendMessage(EM_SETSEL, 0, -1);
  pEdit->SendMessage(WM_CLEAR, 0, 0);
  TestSeams::TypeText(pEdit->m_hWnd, text);
  page.GetDlgItem(nNextFocus)->SetFocus();
  TestSeams::ProcessEvents();
}

// Selects the combo item with that data and notifies as a user's choice.
inline void Choose(CWnd& page, UINT nId, DWORD_PTR data) {
  auto* pCombo = static_cast<CComboBox*>(page.GetDlgItem(nId));
  for (int i = 0; i < pCombo->GetCount(); ++i) {
    if (pCombo->GetItemData(i) == data) {
      pCombo->SetCurSel(i);
      page.SendMessage(WM_COMMAND, MAKEWPARAM(nId, CBN_SELCHANGE), reinterpret_cast<LPARAM>(pCombo->m_hWnd));
      TestSeams::ProcessEvents();
      return;
    }
  }
  ADD_FAILURE() << "no item with data " << data << " in combo " << nId;
}

// The text of the selected combo item.
inline CString Selected(CWnd& page, UINT nId) {
  auto* pCombo = static_cast<CComboBox*>(page.GetDlgItem(nId));
  CString s;
  if (pCombo->GetCurSel() >= 0) pCombo->GetLBText(pCombo->GetCurSel(), s);
  return s;
}

// Water at 20 degC and 2 bar (1 kg/l, 1 mPa.s) with the given flow in the
// page's flow unit, typed into the fluid page.
inline void EnterWaterCase(const char* flow = "10") {
  for (auto [id, text] : {std::pair<UINT, const char*>{IDC_FLOW_NOM, flow},
                          {IDC_DENSITY, "1"},
                          {IDC_VISCOSITY, "1"},
                          {IDC_TEMPERATURE, "20"},
                          {IDC_PRESSURE, "2"}})
    Enter(Main().m_PageFluid, id, text);
}

// A click on the middle of a list row, as the user selects it.
inline void ClickListRow(CListCtrl& list, int nRow) {
  RECT r;
  ASSERT_TRUE(list.GetItemRect(nRow, &r, LVIR_LABEL));
  TestSeams::ClickAt(list.m_hWnd, POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
  TestSeams::ProcessEvents();
}

// The chemical-resistance report of the dialog's first fluid, printed by
// its print button: the dialog opened by its menu command, the fluid
// chosen, the button clicked, the dialog closed (its window in *phDialog
// when asked).
inline void PrintChemicalReport(HWND* phDialog) {
  g_nestedDialog = [phDialog](CWnd* pDlg) {
    if (phDialog != nullptr) *phDialog = pDlg->m_hWnd;
    auto* pFluid = static_cast<CComboBox*>(pDlg->GetDlgItem(IDC_FLUID));
    ASSERT_NE(nullptr, pFluid);
    pFluid->SetCurSel(0);
    pDlg->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_FLUID, CBN_SELENDOK), reinterpret_cast<LPARAM>(pFluid->m_hWnd));
    CWnd* pPrint = pDlg->GetDlgItem(IDC_PRINT);
    ASSERT_TRUE(pPrint != nullptr && pPrint->IsWindowEnabled());
    TestSeams::Click(pPrint->m_hWnd);
    TestSeams::ProcessEvents();
    pDlg->SendMessage(WM_CLOSE);
  };
  Command(ID_CHEMICAL_RESISTANCE);
  g_nestedDialog = nullptr;
}
inline void PrintChemicalReport() { PrintChemicalReport(nullptr); }

// The water case (10 m3/h) sized on the results page and the third listed
// meter selected by a click; the boxes shown so far are forgotten.
inline void SizeWaterCaseAndSelect() {
  EnterWaterCase();
  ClickToolBar(101);
  ASSERT_GT(Main().m_PageResults.m_DeviceList.GetItemCount(), 2);
  ClickListRow(Main().m_PageResults.m_DeviceList, 2);
  ASSERT_GE(g_ResultData.m_nSelectedItem, 0);
  TestSeams::ClearMessageBoxes();
}

// Whether a path names a file inside the folder (for fault hooks that hit
// the files of one folder, whatever the program names them).
inline bool IsInFolder(const char* path, const std::string& folder) {
  return folder.size() > 0 && std::string(path).compare(0, folder.size() + 1, folder + "/") == 0;
}

inline std::string ShotPath(const std::string& name) { return std::string(ZEL_SHOTS_DIR) + "/" + name + ".png"; }
inline void Shot(CWnd& wnd, const std::string& name) {
  TestSeams::ProcessEvents();
  EXPECT_TRUE(TestSeams::GrabWindowToPng(wnd.m_hWnd, ShotPath(name).c_str()));
}

// A picture read back from a PNG file (through the platform's picture
// loader): its size and its pixels, row by row from the top.
struct ShotPicture {
  int width = 0;
  int height = 0;
  std::vector<COLORREF> pixels;
  COLORREF At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};
ShotPicture ReadShot(const std::string& path);
// A picture of the window, kept in the shots folder under the name.
inline ShotPicture ShotPictureOf(CWnd& wnd, const std::string& name) {
  Shot(wnd, name);
  return ReadShot(ShotPath(name));
}
// Fewer differing pixels than this between a control's pictures with and
// without the focus show no focus cue a user would see (the smallest cue,
// an edit's caret, changes some 12).
constexpr int kVisibleCuePixels = 8;
// The pixels that differ between two pictures of one window, its outer
// nInset pixels (a button's frame) left out; -1 for pictures of different
// sizes or none.
inline int DifferingPixels(const ShotPicture& a, const ShotPicture& b, int nInset = 0) {
  if (a.width != b.width || a.height != b.height || a.width == 0) return -1;
  int n = 0;
  for (int y = nInset; y < a.height - nInset; ++y) {
    for (int x = nInset; x < a.width - nInset; ++x) n += a.At(x, y) != b.At(x, y) ? 1 : 0;
  }
  return n;
}

// The program's log so far.
std::string LogText();

// Every test starts here: the start language, a fresh case, the fluid page shown, no
// recorded boxes or dialogs, message boxes answered with their default, file
// and print dialogs cancelled.
class ProgramTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // The answers to the coming message boxes, in order (then the default).
  void Answer(std::vector<int> answers);
  // The path the next file dialogs return.
  void ChooseFile(const std::string& path);
  // A user's language change on the configuration page, left through the
  // given toolbar button.
  void SwitchLanguage(int nLanguageItem, UINT nLeaveBy = 100);
  // The lines the log got since this test began.
  std::string TestLog() const;

  std::vector<int> m_answers;
  size_t m_nLogStart = 0;
};

}  // namespace program
