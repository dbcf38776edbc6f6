// ToolkitDialogTest.cpp - the toolkit's own file dialog and message box as
// the user sees them (the real dialog, through the toolkit-dialog seam):
// translated into the interface language (it stayed English in the German
// program), centred over its owner, answering its own keys (they reached the
// dialog behind it), and opening where the last file of its kind was.
// Pictures go to $ZEL_PICTURE_DIR when it is set.
#include "afx/Afxwin.h"
#include "afx/CommonDialogs.h"
#include "win/Locale.h"
#include "win/PlatformTexts.h"
#include "win/TestSeams.h"

#include "DesktopSize.h"
#include "ScratchDir.h"
#include "ids.h"

#include <gtest/gtest.h>

#include <QFont>
#include <QFontMetrics>

#include <sys/stat.h>

#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

void Picture(const TestSeams::ToolkitDialogView& view, const std::string& name) {
  const char* dir = std::getenv("ZEL_PICTURE_DIR");
  if (dir != nullptr) {
    EXPECT_TRUE(view.grab((std::string(dir) + "/" + name + ".png").c_str()));
  }
}

struct LanguageCase {
  const char* language;
  const char* openText;  // the accepting button, Windows-1252
  const char* saveText;
};

class ToolkitFileDialog : public ::testing::TestWithParam<LanguageCase> {
 protected:
  void TearDown() override {
    TestSeams::SetToolkitDialogHandler(nullptr);
    SetThreadPreferredUILanguages(MUI_LANGUAGE_NAME, "en\0", nullptr);
  }
  // A desktop wide enough for the dialog centred over its owner, whatever
  // the screen the tests run on.
  testutil::DesktopSize desktop_{1280, 1024};
};

TEST_P(ToolkitFileDialog, SpeaksTheInterfaceLanguageAndOpensCentredOverItsOwner) {
  const LanguageCase& c = GetParam();
  ASSERT_TRUE(SetThreadPreferredUILanguages(MUI_LANGUAGE_NAME, c.language, nullptr));
  CDialog owner(IDD_NOTIFY);
  ASSERT_TRUE(owner.Create(IDD_NOTIFY, nullptr));
  owner.SetWindowPos(nullptr, 300, 200, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  owner.ShowWindow(SW_SHOW);
  for (bool open : {true, false}) {
    TestSeams::ToolkitDialogView seen{};
    int shown = 0;
    TestSeams::SetToolkitDialogHandler([&](const TestSeams::ToolkitDialogView& view) {
      ++shown;
      seen = view;
      Picture(view, std::string("file-dialog-") + c.language + (open ? "-open" : "-save"));
    });
    char file[260] = "";
    OPENFILENAME ofn = {};
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = owner.m_hWnd;
    ofn.lpstrFilter = "Data files (*.xml)\0*.xml\0\0";
    ofn.lpstrFile = file;
    ofn.nMaxFile = sizeof file;
    EXPECT_FALSE(open ? GetOpenFileName(&ofn) : GetSaveFileName(&ofn)) << "cancelled";
    ASSERT_EQ(1, shown);
    EXPECT_STREQ(open ? c.openText : c.saveText, seen.acceptText) << c.language;
    // Under a window manager the dialog is placed before the manager frames
    // it, so its frame is not counted yet: within a title bar or two there.
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    const int tolerance = platform != nullptr && std::string(platform) == "offscreen" ? 2 : 60;
    const CRect dialog(seen.rcDialog), frame(seen.rcOwner);
    EXPECT_NEAR(frame.CenterPoint().x, dialog.CenterPoint().x, tolerance) << c.language;
    EXPECT_NEAR(frame.CenterPoint().y, dialog.CenterPoint().y, tolerance) << c.language;
  }
  owner.DestroyWindow();
}

INSTANTIATE_TEST_SUITE_P(Languages, ToolkitFileDialog,
                         ::testing::Values(LanguageCase{"de\0",
                                                        "&\xd6"
                                                        "ffnen",
                                                        "S&peichern"},
                                           LanguageCase{"en\0", "&Open", "&Save"}));

// A dialog of ours that counts its default-button and cancel commands.
class CountingDialog : public CDialog {
 public:
  CountingDialog() : CDialog(IDD_NOTIFY) {}
  int m_nOk = 0;
  int m_nCancel = 0;

 protected:
  void OnOK() override { ++m_nOk; }
  void OnCancel() override { ++m_nCancel; }
};

class ToolkitDialogKeys : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_owner.Create(IDD_NOTIFY, nullptr));
    m_owner.ShowWindow(SW_SHOW);
    m_owner.GetDlgItem(IDC_EDIT1)->SetFocus();
  }
  void TearDown() override {
    TestSeams::SetToolkitDialogHandler(nullptr);
    m_owner.DestroyWindow();
  }
  // The coming toolkit dialogs: the first gets the keys, any other is only
  // counted (it would be one the owner opened on a key meant for the first).
  void Keys(std::function<void(const TestSeams::ToolkitDialogView&)> keys) {
    TestSeams::SetToolkitDialogHandler([this, keys](const TestSeams::ToolkitDialogView& view) {
      if (++m_nShown == 1) {
        keys(view);
        m_bClosedByKeys = !view.isOpen();
      }
    });
  }
  BOOL Save(LPCSTR lpszDefExt, char (&file)[260]) {
    file[0] = '\0';
    OPENFILENAME ofn = {};
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = m_owner.m_hWnd;
    ofn.lpstrFilter = "Data files (*.xml)\0*.xml\0PDF files (*.pdf)\0*.pdf\0\0";
    ofn.nFilterIndex = std::string(lpszDefExt) == "pdf" ? 2 : 1;
    ofn.lpstrDefExt = lpszDefExt;
    ofn.lpstrFile = file;
    ofn.nMaxFile = sizeof file;
    return GetSaveFileName(&ofn);
  }

  CountingDialog m_owner;
  int m_nShown = 0;
  bool m_bClosedByKeys = false;
};

struct BoxKeyCase {
  UINT nKey;
  int nResult;
};

// Enter is the box's default button, Escape its cancel; the dialog behind
// gets neither.
TEST_F(ToolkitDialogKeys, AMessageBoxAnswersItsOwnEnterAndEscape) {
  for (const BoxKeyCase& c : {BoxKeyCase{VK_RETURN, IDOK}, BoxKeyCase{VK_ESCAPE, IDCANCEL}}) {
    m_nShown = 0;
    Keys([&](const TestSeams::ToolkitDialogView& view) { view.press(c.nKey, 0); });
    EXPECT_EQ(c.nResult, ::MessageBox(m_owner.m_hWnd, "Text", "Caption", MB_OKCANCEL | MB_ICONERROR)) << c.nKey;
    EXPECT_EQ(1, m_nShown) << c.nKey;
    EXPECT_TRUE(m_bClosedByKeys) << c.nKey;
    TestSeams::ProcessEvents();
    EXPECT_EQ(m_owner.m_hWnd, ::GetActiveWindow()) << "the owner takes the keys again";
  }
  EXPECT_EQ(0, m_owner.m_nOk);
  EXPECT_EQ(0, m_owner.m_nCancel);
}

// A file name and Enter save; Escape cancels; Tab moves the focus on inside
// the dialog. The dialog behind gets none of them.
TEST_F(ToolkitDialogKeys, AFileDialogAnswersItsOwnEnterEscapeAndTab) {
  testutil::ScratchDir dir;
  const std::string path = dir.file("typed");
  char file[260];
  Keys([&](const TestSeams::ToolkitDialogView& view) {
    view.type(path.c_str());
    view.press(VK_RETURN, 0);
  });
  EXPECT_TRUE(Save("xml", file));
  EXPECT_EQ(path + ".xml", std::string(file));
  EXPECT_EQ(1, m_nShown);
  EXPECT_TRUE(m_bClosedByKeys);

  m_nShown = 0;
  Keys([&](const TestSeams::ToolkitDialogView& view) {
    view.type("name");
    EXPECT_EQ(CString("name"), view.focusText());
    view.press(VK_TAB, 0);
    EXPECT_NE(CString("name"), view.focusText()) << "Tab left the file name";
    view.press(VK_ESCAPE, 0);
  });
  EXPECT_FALSE(Save("xml", file));
  EXPECT_EQ(1, m_nShown);
  EXPECT_TRUE(m_bClosedByKeys);
  EXPECT_EQ(0, m_owner.m_nOk);
  EXPECT_EQ(0, m_owner.m_nCancel);
}

// Waits for a box that a key is closing (an access key clicks its button
// after the button has shown itself pressed).
BOOL WaitClosed(const TestSeams::ToolkitDialogView& view) {
  for (int i = 0; i < 200 && view.isOpen(); ++i) {
    usleep(5000);
    TestSeams::ProcessEvents();
  }
  return !view.isOpen();
}

// The labels the program hands over for German (the platform has no
// translator; the program's own translations are tested with the program).
const char* const kGermanLabels[][2] = {
    {"OK", "OK"},
    {"Cancel", "Abbrechen"},
    {"&Abort", "&Abbrechen"},
    {"&Retry", "&Wiederholen"},
    {"&Ignore", "&Ignorieren"},
    {"&Yes", "&Ja"},
    {"&No", "&Nein"},
    {"&Try Again", "&Wiederholen"},
    {"&Continue", "&Fortsetzen"},
};

struct BoxKindCase {
  UINT nType;
  std::vector<int> ids;  // the buttons, left to right
};

const BoxKindCase kBoxKinds[] = {
    {MB_OK, {IDOK}},
    {MB_OKCANCEL, {IDOK, IDCANCEL}},
    {MB_YESNO, {IDYES, IDNO}},
    {MB_YESNOCANCEL, {IDYES, IDNO, IDCANCEL}},
    {MB_RETRYCANCEL, {IDRETRY, IDCANCEL}},
    {MB_ABORTRETRYIGNORE, {IDABORT, IDRETRY, IDIGNORE}},
    {MB_CANCELTRYCONTINUE, {IDCANCEL, IDTRYAGAIN, IDCONTINUE}},
};

// The label a button has in the language given (the English, or the one
// handed over for it).
CString LabelFor(int id, bool bGerman) {
  static const std::pair<int, int> kTexts[] = {{IDOK, AFX_PLATFORM_TEXT_BUTTON_OK},
                                               {IDCANCEL, AFX_PLATFORM_TEXT_BUTTON_CANCEL},
                                               {IDABORT, AFX_PLATFORM_TEXT_BUTTON_ABORT},
                                               {IDRETRY, AFX_PLATFORM_TEXT_BUTTON_RETRY},
                                               {IDIGNORE, AFX_PLATFORM_TEXT_BUTTON_IGNORE},
                                               {IDYES, AFX_PLATFORM_TEXT_BUTTON_YES},
                                               {IDNO, AFX_PLATFORM_TEXT_BUTTON_NO},
                                               {IDTRYAGAIN, AFX_PLATFORM_TEXT_BUTTON_TRY_AGAIN},
                                               {IDCONTINUE, AFX_PLATFORM_TEXT_BUTTON_CONTINUE}};
  for (const auto& t : kTexts) {
    if (t.first != id) continue;
    const CString english = AfxGetPlatformTextEnglish(t.second);
    if (!bGerman) return english;
    for (const auto& l : kGermanLabels)
      if (english == l[0]) return l[1];
  }
  return "?";
}

void HandOverLabels(bool bGerman) {
  for (int n = AFX_PLATFORM_TEXT_BUTTON_OK; n <= AFX_PLATFORM_TEXT_BUTTON_CONTINUE; ++n) {
    const CString english = AfxGetPlatformTextEnglish(n);
    CString label;
    for (const auto& l : kGermanLabels)
      if (bGerman && english == l[0]) label = l[1];
    AfxSetPlatformText(n, label);
  }
}

// The buttons were English whatever the interface language, and no letter
// answered a box. Every kind of box shows the labels handed over, in order,
// and each letter after a '&' answers with its button, in both languages.
TEST_F(ToolkitDialogKeys, EveryBoxKindShowsTheHandedOverLabelsAndAnswersTheirAccessKeys) {
  for (const bool bGerman : {false, true}) {
    HandOverLabels(bGerman);
    for (const BoxKindCase& c : kBoxKinds) {
      for (size_t nButton = 0; nButton < c.ids.size(); ++nButton) {
        const CString label = LabelFor(c.ids[nButton], bGerman);
        SCOPED_TRACE(testing::Message() << (bGerman ? "de " : "en ") << c.nType << " " << label.GetString());
        const int nAmp = label.Find('&');
        if (nAmp < 0) continue;  // OK and Cancel answer Enter and Escape
        const UINT nKey = static_cast<UINT>(toupper(static_cast<unsigned char>(label[nAmp + 1])));
        std::vector<CString> shown;
        m_nShown = 0;
        Keys([&](const TestSeams::ToolkitDialogView& view) {
          shown = view.buttonTexts;
          view.press(nKey, 0);
          WaitClosed(view);
        });
        EXPECT_EQ(c.ids[nButton], ::MessageBox(m_owner.m_hWnd, "Text", "Caption", c.nType | MB_ICONQUESTION));
        EXPECT_EQ(1, m_nShown);
        EXPECT_TRUE(m_bClosedByKeys);
        ASSERT_EQ(c.ids.size(), shown.size());
        for (size_t i = 0; i < shown.size(); ++i) EXPECT_EQ(LabelFor(c.ids[i], bGerman), shown[i]);
      }
    }
  }
  HandOverLabels(false);
  EXPECT_EQ(0, m_owner.m_nOk);
  EXPECT_EQ(0, m_owner.m_nCancel);
}

// Boxes with a short text were as wide as the text and buttons, and a window
// manager cut their caption ("ZEL EM... arning" in twm's title bar). Each is
// as wide as its caption in twm's title font (17-pixel Helvetica bold over
// the 11-pixel dialog font) between twm's two title buttons.
TEST_F(ToolkitDialogKeys, ABoxIsAsWideAsItsCaptionNeedsInATitleBar) {
  QFont title(QStringLiteral("Helvetica"));
  title.setBold(true);
  title.setPixelSize(17);
  const QFontMetrics twm(title);
  const struct {
    const char* caption;
    const char* text;
    UINT nType;
  } cases[] = {
      {"ZEL EMF: Warning", "Saved.", MB_OK | MB_ICONWARNING},
      {"ZEL EMF: Warnung", "Gespeichert.", MB_OK | MB_ICONWARNING},
      {"ZEL EMF: Confirm", "Reset?", MB_YESNO | MB_ICONQUESTION},
      {"ZEL EMF: Notice", "", MB_OK},
      {"Save As", "x", MB_YESNO | MB_ICONWARNING},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.caption);
    RECT rc = {};
    m_nShown = 0;
    Keys([&](const TestSeams::ToolkitDialogView& view) {
      rc = view.rcDialog;
      Picture(view, std::string("box-caption-") + c.caption);
      view.press(VK_RETURN, 0);
    });
    ::MessageBox(m_owner.m_hWnd, c.text, c.caption, c.nType);
    ASSERT_EQ(1, m_nShown);
    const int cxNeeded = twm.horizontalAdvance(QString::fromLatin1(c.caption)) + 2 * 21 + 16;
    EXPECT_GE(rc.right - rc.left, cxNeeded);
  }
}

// Given no folder, a file dialog opens where the last file of its kind was
// saved in this run; a dialog for another kind of file does not.
TEST_F(ToolkitDialogKeys, AFileDialogOpensWhereTheLastFileOfItsKindWas) {
  testutil::ScratchDir dir;
  const std::string reports = dir.file("reports");
  const std::string data = dir.file("data");
  ASSERT_EQ(0, mkdir(reports.c_str(), 0755));
  ASSERT_EQ(0, mkdir(data.c_str(), 0755));
  // A data file saved in one folder, a report in another; then a name only.
  const struct {
    const char* defExt;
    std::string typed;
    std::string expected;
  } steps[] = {{"xml", data + "/case", data + "/case.xml"},
               {"pdf", reports + "/first", reports + "/first.pdf"},
               {"pdf", "second", reports + "/second.pdf"},
               {"xml", "other", data + "/other.xml"}};
  for (const auto& step : steps) {
    TestSeams::SetToolkitDialogHandler([&](const TestSeams::ToolkitDialogView& view) {
      view.type(step.typed.c_str());
      view.press(VK_RETURN, 0);
    });
    char file[260];
    ASSERT_TRUE(Save(step.defExt, file)) << step.typed;
    EXPECT_EQ(step.expected, std::string(file));
  }
}

}  // namespace
