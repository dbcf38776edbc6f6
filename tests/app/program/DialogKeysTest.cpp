// Enter and Escape in the running program belong to the dialog in front:
// the toolkit's own file dialog and message box (shown for real through the
// toolkit-dialog seam, keys sent as the keyboard sends them) answer their
// keys themselves, and the program's dialog behind them sees none; the
// program's own dialogs keep their default button and their cancel. In
// both languages.
#include "ProgramHarness.h"

#include "ScratchDir.h"

#include <sys/stat.h>
#include <unistd.h>

namespace program {
namespace {

bool Exists(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0;
}

// What a toolkit dialog does with the keys given, and what it showed.
struct Shown {
  int nShown = 0;
  CString title;
  CString text;
  BOOL bClosedByKeys = FALSE;
};

// A full path typed into the file name, then one key.
struct FileKeys {
  const char* name;
  UINT nKey;
  bool bWritten;
};

const FileKeys kFileKeys[] = {
    {"Enter saves", VK_RETURN, true},
    {"Escape cancels", VK_ESCAPE, false},
};

class DialogKeysTest : public ProgramTest, public ::testing::WithParamInterface<const char*> {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    if (std::string(GetParam()) == "de") SwitchLanguage(2);
  }
  void TearDown() override {
    TestSeams::SetToolkitDialogHandler(nullptr);
    ProgramTest::TearDown();
  }
  bool German() const { return std::string(GetParam()) == "de"; }

  // Every toolkit dialog from now on: the first is given the keys; one
  // opened while it is up (the fault: a key reached the dialog behind) is
  // only counted and cancelled.
  void KeysForToolkitDialog(std::function<void(const TestSeams::ToolkitDialogView&)> keys) {
    TestSeams::SetToolkitDialogHandler([this, keys](const TestSeams::ToolkitDialogView& view) {
      if (++m_shown.nShown > 1) return;
      m_shown.title = view.title;
      m_shown.text = view.text;
      keys(view);
      m_shown.bClosedByKeys = !view.isOpen();
    });
  }

  // The next file dialog gets a full path of the scratch folder typed into
  // its file name, then the case's key; returns the path.
  std::string PathThenKey(const char* prefix, const FileKeys& c) {
    m_shown = Shown();
    const std::string path = m_dir.file(std::string(prefix) + GetParam() + (c.bWritten ? "-saved" : "-cancelled"));
    const UINT nKey = c.nKey;
    KeysForToolkitDialog([path, nKey](const TestSeams::ToolkitDialogView& view) {
      view.type(path.c_str());
      view.press(nKey, 0);
    });
    return path;
  }

  testutil::ScratchDir m_dir;
  Shown m_shown;
};

// Chemical resistance, first fluid and concentration, the PDF button: the
// file dialog takes a file name, then Enter or Escape.
TEST_P(DialogKeysTest, TheChemicalResistanceSaveAsAnswersItsOwnKeys) {
  for (const FileKeys& c : kFileKeys) {
    SCOPED_TRACE(c.name);
    const std::string path = PathThenKey("chem-", c);
    bool bStillOpen = false;
    g_nestedDialog = [&](CWnd* pDlg) {
      for (UINT nId : {IDC_FLUID, IDC_CONCENTRATION}) {
        auto* pCombo = static_cast<CComboBox*>(pDlg->GetDlgItem(nId));
        ASSERT_GT(pCombo->GetCount(), 0);
        pCombo->SetCurSel(0);
        pDlg->SendMessage(WM_COMMAND, MAKEWPARAM(nId, CBN_SELENDOK), reinterpret_cast<LPARAM>(pCombo->m_hWnd));
      }
      ASSERT_TRUE(pDlg->GetDlgItem(IDC_PDF)->IsWindowEnabled());
      TestSeams::Click(pDlg->GetDlgItem(IDC_PDF)->m_hWnd);
      TestSeams::ProcessEvents();
      bStillOpen = pDlg->IsWindowVisible() != FALSE;
      pDlg->SendMessage(WM_CLOSE);
    };
    Command(ID_CHEMICAL_RESISTANCE);
    EXPECT_EQ(1, m_shown.nShown) << "one Save As";
    EXPECT_TRUE(m_shown.bClosedByKeys);
    EXPECT_TRUE(bStillOpen) << "the chemical-resistance dialog stays open";
    EXPECT_EQ(c.bWritten, Exists(path + ".pdf"));
  }
}

// File > Save: Enter saves the case, Escape cancels, Tab moves the focus
// inside the dialog; the main window sees none of them.
TEST_P(DialogKeysTest, TheSaveAsOfTheMainWindowAnswersItsOwnKeys) {
  EnterWaterCase();
  for (const FileKeys& c : kFileKeys) {
    SCOPED_TRACE(c.name);
    const std::string path = PathThenKey("case-", c);
    ClickToolBar(ID_FILE_SAVE);
    EXPECT_EQ(1, m_shown.nShown);
    EXPECT_TRUE(m_shown.bClosedByKeys);
    EXPECT_EQ(c.bWritten, Exists(path + ".xml"));
    EXPECT_EQ(&Main().m_PageFluid, Main().m_pActivePage);
  }
  m_shown = Shown();
  CString afterTab;
  KeysForToolkitDialog([&](const TestSeams::ToolkitDialogView& view) {
    view.type("name");
    ASSERT_EQ(CString("name"), view.focusText());
    view.press(VK_TAB, 0);
    afterTab = view.focusText();
    view.press(VK_ESCAPE, 0);
  });
  Command(ID_FILE_OPEN);
  EXPECT_EQ(1, m_shown.nShown);
  EXPECT_TRUE(m_shown.bClosedByKeys);
  EXPECT_NE(CString("name"), afterTab) << "Tab left the file name";
}

// A message box over one of the program's dialogs: Enter is its OK, once.
// Add point with a flow the meter cannot reach; then the add-point dialog's
// own Escape still cancels it.
TEST_P(DialogKeysTest, EnterClosesTheAddPointErrorBoxOnce) {
  EnterWaterCase();
  ClickToolBar(101);
  ASSERT_EQ(&Main().m_PageResults, Main().m_pActivePage);
  ClickListRow(Main().m_PageResults.m_DeviceList, 0);
  ASSERT_TRUE(Main().m_PageResults.GetDlgItem(IDC_ADD_POINT)->IsWindowVisible());
  KeysForToolkitDialog([](const TestSeams::ToolkitDialogView& view) { view.press(VK_RETURN, 0); });
  bool bOpenAfterBox = false;
  bool bClosedByEscape = false;
  g_nestedDialog = [&](CWnd* pDlg) {
    CWnd* pEdit = pDlg->GetDlgItem(IDC_FLOW_VALUE);
    pEdit->SetFocus();
    TestSeams::TypeText(pEdit->m_hWnd, "1000\n");
    TestSeams::ProcessEvents();
    bOpenAfterBox = pDlg->IsWindowVisible() != FALSE;
    TestSeams::PressKey(pEdit->m_hWnd, VK_ESCAPE);
    TestSeams::ProcessEvents();
    bClosedByEscape = pDlg->IsWindowVisible() == FALSE;
  };
  TestSeams::Click(Main().m_PageResults.GetDlgItem(IDC_ADD_POINT)->m_hWnd);
  TestSeams::ProcessEvents();
  EXPECT_EQ(1, m_shown.nShown) << "one error box";
  EXPECT_TRUE(m_shown.bClosedByKeys);
  EXPECT_EQ(CString(German() ? "Fehler" : "Error"), m_shown.title);
  EXPECT_TRUE(bOpenAfterBox);
  EXPECT_TRUE(bClosedByEscape);
}

// The fluid page without a nominal flow, left for the results: the box
// closes with Enter (not taken for the page's Enter, which moves the focus
// on), and the fluid page stays.
TEST_P(DialogKeysTest, EnterClosesTheFluidPagesBox) {
  KeysForToolkitDialog([](const TestSeams::ToolkitDialogView& view) { view.press(VK_RETURN, 0); });
  // The user was typing on the page (Enter there moves on to the next field).
  Main().m_PageFluid.GetDlgItem(IDC_FLOW_NOM)->SetFocus();
  ClickToolBar(101);
  EXPECT_EQ(1, m_shown.nShown) << "one box";
  EXPECT_TRUE(m_shown.bClosedByKeys);
  EXPECT_NE(-1, m_shown.text.Find(German() ? "Bitte geben Sie einen g\xfcltigen Nenndurchfluss an."
                                           : "Please specify a valid nom. flow value."))
      << m_shown.text.GetString();
  EXPECT_EQ(&Main().m_PageFluid, Main().m_pActivePage);
}

// The program's boxes showed "Yes", "No" and "OK" in the German program,
// and J did nothing. File > New asks with the interface language's
// buttons; the letter of No keeps the case, that of Yes (J in German)
// resets it. The fluid page's error box has its OK.
TEST_P(DialogKeysTest, TheBoxesButtonsSpeakTheInterfaceLanguageAndAnswerTheirLetters) {
  const std::vector<CString> yesNo =
      German() ? std::vector<CString>{"&Ja", "&Nein"} : std::vector<CString>{"&Yes", "&No"};
  const struct {
    char cKey;
    bool bReset;
  } cases[] = {{'N', false}, {German() ? 'J' : 'Y', true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cKey);
    EnterWaterCase();
    ASSERT_DOUBLE_EQ(10.0, g_PhysicalData.m_flow.m_dValue);
    m_shown = Shown();
    std::vector<CString> buttons;
    KeysForToolkitDialog([&](const TestSeams::ToolkitDialogView& view) {
      buttons = view.buttonTexts;
      view.press(static_cast<UINT>(c.cKey), 0);
      for (int i = 0; i < 200 && view.isOpen(); ++i) {
        usleep(5000);
        TestSeams::ProcessEvents();
      }
    });
    Command(ID_FILE_NEW);
    EXPECT_EQ(1, m_shown.nShown);
    EXPECT_TRUE(m_shown.bClosedByKeys);
    EXPECT_EQ(yesNo, buttons);
    EXPECT_EQ(c.bReset ? 0.0 : 10.0, g_PhysicalData.m_flow.m_dValue);
  }
  m_shown = Shown();
  std::vector<CString> buttons;
  KeysForToolkitDialog([&](const TestSeams::ToolkitDialogView& view) {
    buttons = view.buttonTexts;
    view.press(VK_RETURN, 0);
  });
  Enter(Main().m_PageFluid, IDC_FLOW_NOM, "0");
  ClickToolBar(101);
  EXPECT_EQ(1, m_shown.nShown);
  EXPECT_TRUE(m_shown.bClosedByKeys);
  EXPECT_EQ(std::vector<CString>{"OK"}, buttons);
}

INSTANTIATE_TEST_SUITE_P(Languages, DialogKeysTest, ::testing::Values("en", "de"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

}  // namespace
}  // namespace program
