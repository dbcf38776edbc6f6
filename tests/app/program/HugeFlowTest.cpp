// A nominal flow far beyond every meter, in English and German: the fluid
// page shows its value in the standard unit whole (in exponent form where
// the fixed form is too long for its label), and the results page says that
// no device fits instead of showing an empty list. Pictures of both pages,
// at the window's own size and maximised, go to the shots folder.
#include "ProgramHarness.h"

#include "NumberFormat.h"
#include "ScratchDir.h"
#include "win/NumberText.h"

namespace program {
namespace huge_flow {
namespace {

CPageFluid& Fluid() { return Main().m_PageFluid; }
CPageResults& Results() { return Main().m_PageResults; }

// The window's text, in the window's font, is no wider than the window.
bool TextFits(CWnd& wnd) {
  CString text;
  wnd.GetWindowText(text);
  CClientDC dc(&wnd);
  CFont* pFont = wnd.GetFont();
  HGDIOBJ hOld =
      ::SelectObject(dc.GetSafeHdc(), pFont != nullptr ? pFont->m_hObject : GetStockObject(DEFAULT_GUI_FONT));
  const int cx = dc.GetTextExtent(text).cx;
  ::SelectObject(dc.GetSafeHdc(), hOld);
  CRect rc;
  wnd.GetClientRect(&rc);
  return cx <= rc.Width();
}

// Pictures of the active page's window at both sizes.
void ShotBothSizes(const std::string& name) {
  const bool bWasZoomed = Main().IsZoomed();
  for (const bool bMaximised : {bWasZoomed, !bWasZoomed}) {
    Main().ShowWindow(bMaximised ? SW_MAXIMIZE : SW_RESTORE);
    TestSeams::ProcessEvents();
    Shot(Main(), name + (bMaximised ? "_maximised" : "_default"));
  }
  Main().ShowWindow(bWasZoomed ? SW_MAXIMIZE : SW_RESTORE);
  TestSeams::ProcessEvents();
}

struct HugeFlowCase {
  const char* lang;
  const char* notice;
};
void PrintTo(const HugeFlowCase& c, std::ostream* os) { *os << c.lang; }

class HugeFlowTest : public ProgramTest, public ::testing::WithParamInterface<HugeFlowCase> {};

// 99999999999999999999999 m3/h showed "...00000004764729344 kg/h", cut on the
// left, and sizing it listed no device without a word.
TEST_P(HugeFlowTest, TheStandardValueShowsWholeAndTheResultsPageSaysNoDeviceFits) {
  const HugeFlowCase& c = GetParam();
  if (std::string(c.lang) == "de") SwitchLanguage(2, 100);
  EnterWaterCase("99999999999999999999999");
  CWnd& standard = *Fluid().GetDlgItem(IDC_FLOW_NOM_CALC);
  CString shown;
  standard.GetWindowText(shown);
  EXPECT_EQ(CString("1e+26"), shown);
  EXPECT_TRUE(TextFits(standard)) << shown.GetString();
  const double dShown = ParseDouble(shown, CurrentDecimalSeparator());
  EXPECT_NEAR(g_PhysicalData.m_flow.m_dBaseValue, dShown, g_PhysicalData.m_flow.m_dBaseValue * 1e-5);
  // The other standard values keep their fixed form.
  EXPECT_EQ(FormatSignificant(293.0, 6, TRUE), Text(Fluid(), IDC_TEMPERATURE_CALC));
  ShotBothSizes(std::string("huge_flow_fluid_") + c.lang);

  ClickToolBar(101);
  ASSERT_EQ(&Results(), Main().m_pActivePage);
  EXPECT_GT(g_ResultData.GetSize(), 0);
  EXPECT_EQ(0, Results().m_DeviceList.GetItemCount());
  CWnd& notice = *Results().GetDlgItem(IDC_NO_DEVICE_NOTICE);
  EXPECT_TRUE(notice.IsWindowVisible());
  EXPECT_EQ(CString(c.notice), Text(Results(), IDC_NO_DEVICE_NOTICE));
  ShotBothSizes(std::string("huge_flow_results_") + c.lang);

  // A flow that meters fit lists them, without the notice, and shows its
  // standard value in fixed form.
  ClickToolBar(100);
  Enter(Fluid(), IDC_FLOW_NOM, "10");
  EXPECT_EQ(CString("10000"), Text(Fluid(), IDC_FLOW_NOM_CALC));
  ClickToolBar(101);
  EXPECT_GT(Results().m_DeviceList.GetItemCount(), 0);
  EXPECT_FALSE(notice.IsWindowVisible());
}

INSTANTIATE_TEST_SUITE_P(
    Languages, HugeFlowTest,
    ::testing::Values(HugeFlowCase{"en",
                                   "No device fits the process data. Check the nominal flow and the result filter."},
                      HugeFlowCase{"de",
                                   "Kein Ger\xe4t passt zu den Prozessdaten. Pr\xfc"
                                   "fen Sie den Nenndurchfluss und den Ergebnisfilter."}),
    [](const ::testing::TestParamInfo<HugeFlowCase>& info) { return std::string(info.param.lang); });

// A file that holds no result lists no device, as loaded: no sizing found
// none, so the notice stays hidden.
TEST_F(ProgramTest, AFileWithoutAResultListsNothingWithoutTheNoDeviceNotice) {
  testutil::ScratchDir dir;
  EnterWaterCase();
  ChooseFile(dir.file("case.xml"));
  Command(ID_FILE_SAVE);
  Answer({IDYES});
  Command(ID_FILE_NEW);
  Command(ID_FILE_OPEN);
  ASSERT_EQ(1, g_bResultsLoadedFromFile);
  ClickToolBar(101);
  ASSERT_EQ(&Main().m_PageResults, Main().m_pActivePage);
  EXPECT_EQ(0, Main().m_PageResults.m_DeviceList.GetItemCount());
  EXPECT_FALSE(Main().m_PageResults.GetDlgItem(IDC_NO_DEVICE_NOTICE)->IsWindowVisible());
}

}  // namespace
}  // namespace huge_flow
}  // namespace program
