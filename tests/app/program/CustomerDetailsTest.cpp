// The customer details on the fluid page: an address pasted by every route
// the edit gives keeps its lines, as a typed one does, through saving and
// reopening the case; a single-line field takes the same text on one line.
// Built into the English and the German program tests.
#include "ProgramHarness.h"

#include <string>

#include "ClipboardText.h"
#include "ScratchDir.h"

namespace program {
namespace {

using CustomerDetailsTest = ProgramTest;

CPageFluid& Page() { return Main().m_PageFluid; }

enum class Route { Typed, CtrlV, ShiftInsert, WmPaste };

struct DetailsCase {
  const char* name;
  Route route;
  const char* eol;  // the copied text's line end
};
const DetailsCase kCases[] = {{"typed", Route::Typed, "\n"},
                              {"Ctrl+V, LF", Route::CtrlV, "\n"},
                              {"Ctrl+V, CR LF", Route::CtrlV, "\r\n"},
                              {"Ctrl+V, CR", Route::CtrlV, "\r"},
                              {"Shift+Insert, LF", Route::ShiftInsert, "\n"},
                              {"Shift+Insert, CR LF", Route::ShiftInsert, "\r\n"},
                              {"Shift+Insert, CR", Route::ShiftInsert, "\r"},
                              {"WM_PASTE, LF", Route::WmPaste, "\n"},
                              {"WM_PASTE, CR LF", Route::WmPaste, "\r\n"},
                              {"WM_PASTE, CR", Route::WmPaste, "\r"}};

// The address arrived as one line, "...SoehneAeussere Strasse 12", when
// pasted with LF or CR LF line ends (a lone CR, as old files have it, too).
TEST_F(CustomerDetailsTest, APastedAddressKeepsItsLinesThroughSavingAndReopening) {
  testutil::ScratchDir dir;
  const CString expected = CString(testutil::kAddressFirstLine) + "\r\n" + testutil::kAddressSecondLine;
  int nFile = 0;
  for (const DetailsCase& c : kCases) {
    SCOPED_TRACE(c.name);
    Answer({IDYES});
    Command(ID_FILE_NEW);
    CWnd* pEdit = Page().GetDlgItem(IDC_CUSTOMER_DETAILS);
    const std::string text = std::string(testutil::kAddressFirstLine) + c.eol + testutil::kAddressSecondLine;
    if (c.route == Route::Typed) {
      Enter(Page(), IDC_CUSTOMER_DETAILS, text.c_str());  // '\n' is Return
    } else {
      ASSERT_TRUE(testutil::PutTextOnClipboard(Main().m_hWnd, text));
      pEdit->SetFocus();
      if (c.route == Route::CtrlV) TestSeams::PressKey(pEdit->m_hWnd, 'V', MK_CONTROL);
      if (c.route == Route::ShiftInsert) TestSeams::PressKey(pEdit->m_hWnd, VK_INSERT, MK_SHIFT);
      if (c.route == Route::WmPaste) pEdit->SendMessage(WM_PASTE);
      Page().GetDlgItem(IDC_FLUID_NAME)->SetFocus();
      TestSeams::ProcessEvents();
    }
    EXPECT_EQ(expected, Text(Page(), IDC_CUSTOMER_DETAILS));
    EXPECT_EQ(2, pEdit->SendMessage(EM_GETLINECOUNT));
    if (nFile == 1) Shot(Main(), std::string("customer_details_pasted_") + StartLanguage());  // Ctrl+V, LF

    const std::string path = dir.file("case" + std::to_string(++nFile) + ".xml");
    ChooseFile(path);
    ClickToolBar(ID_FILE_SAVE);
    EXPECT_EQ(expected, g_CustomerData.m_strDetails);
    Answer({IDYES});
    Command(ID_FILE_NEW);
    ASSERT_EQ(CString(""), Text(Page(), IDC_CUSTOMER_DETAILS));
    ClickToolBar(ID_FILE_OPEN);
    EXPECT_EQ(expected, Text(Page(), IDC_CUSTOMER_DETAILS)) << "reopened";
    EXPECT_EQ(2, pEdit->SendMessage(EM_GETLINECOUNT));
  }
}

// A single-line field has no line break to give: the pasted lines follow
// each other, as the characters of the copied text arrive.
TEST_F(CustomerDetailsTest, ASingleLineFieldTakesPastedLinesOnOneLine) {
  CWnd* pName = Page().GetDlgItem(IDC_FLUID_NAME);
  for (const char* eol : {"\n", "\r\n", "\r"}) {
    pName->SetWindowText("");
    pName->SetFocus();
    ASSERT_TRUE(testutil::PutTextOnClipboard(
        Main().m_hWnd, std::string(testutil::kAddressFirstLine) + eol + testutil::kAddressSecondLine));
    TestSeams::PressKey(pName->m_hWnd, 'V', MK_CONTROL);
    EXPECT_EQ(CString(testutil::kAddressFirstLine) + testutil::kAddressSecondLine, Text(Page(), IDC_FLUID_NAME));
  }
}

}  // namespace
}  // namespace program
