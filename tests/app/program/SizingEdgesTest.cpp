// The edges of a case that validates, in the running program (built into
// the English report-output tests and the German program tests): for each of
// the five inputs the largest value the fluid page takes in the unit with
// the largest factor and the smallest in the unit with the smallest, and a
// viscosity of 1e-306 mPa.s, typed into the water case. The case validates
// and is sized with every figure finite, the results page lists what fits or
// says that nothing does, and the case with its selected meter saves,
// reopens as it was and mails the same file with a valid report (and prints
// it, where the program has a printer).
#include "ProgramHarness.h"

#include <charconv>

#include "CupsServer.h"
#include "MailClientHook.h"
#include "RunProgram.h"
#include "ScratchDir.h"
#include "SizingEdges.h"
#include "UnitManager.h"

namespace program {

#ifdef ZEL_PROGRAM_PRINTER
testutil::CupsServer& Printer();
#endif

namespace sizing_edges {
namespace {

CPageFluid& Fluid() { return Main().m_PageFluid; }
CPageResults& Results() { return Main().m_PageResults; }

// The edit and the unit combo of an input.
struct InputControls {
  UINT nEdit;
  UINT nUnitCombo;
};
InputControls ControlsOf(int nType) {
  switch (nType) {
    case UNIT_TYPE_TEMPERATURE: return {IDC_TEMPERATURE, IDC_TEMPERATURE_UNIT};
    case UNIT_TYPE_PRESSURE: return {IDC_PRESSURE, IDC_PRESSURE_UNIT};
    case UNIT_TYPE_DENSITY: return {IDC_DENSITY, IDC_DENSITY_UNIT_COMBO};
    case UNIT_TYPE_VISCOSITY: return {IDC_VISCOSITY, IDC_VISCOSITY_UNIT_COMBO};
    default: return {IDC_FLOW_NOM, IDC_FLOW_UNIT};
  }
}

// The number as a person types it, without an exponent, with the decimal
// separator of the language: the shortest fixed text that reads back as it
// (a subnormal number has over 300 decimals, the largest double 309 digits).
CString Typed(double dValue) {
  char text[1100];
  const std::to_chars_result r = std::to_chars(text, text + sizeof text, dValue, std::chars_format::fixed);
  CString s(text, static_cast<int>(r.ptr - text));
  if (CWinAppEx::GetCurrentLanguage() == "de") s.Replace('.', ',');
  return s;
}

// The first figure that is not finite among the items, "" when all are.
std::string NonFiniteFigure(const CResultData& results) {
  for (INT_PTR i = 0; i < results.GetSize(); ++i) {
    const CString strValue = results[i].FindNonFiniteValue();
    if (!strValue.IsEmpty())
      return results[i].GetDeviceString(TRUE).GetString() + std::string(": ") + strValue.GetString();
  }
  return std::string();
}

bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

class SizingEdgesTest : public ProgramTest, public ::testing::WithParamInterface<testutil::SizingEdge> {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    m_hook = std::make_unique<testutil::MailClientHook>();
  }
  void TearDown() override {
    m_hook.reset();
    ProgramTest::TearDown();
  }
  std::unique_ptr<testutil::MailClientHook> m_hook;
  testutil::ScratchDir m_dir;
};

// A viscosity of 1e-306 mPa.s listed 37 meters with a Reynolds number of
// infinity; File > Save then said "Could not save result data!" and e-mail
// failed the same way.
TEST_P(SizingEdgesTest, ACaseThatValidatesIsSizedFiniteAndSavesReopensAndMails) {
  const testutil::SizingEdge& edge = GetParam();
  const std::string name = std::string(CWinAppEx::GetCurrentLanguage().GetString()) + "_" + edge.name;
  if (edge.nType == UNIT_TYPE_MASS_FLOW) Choose(Fluid(), IDC_FLOW_TYPE, FLOW_TYPE_MASS);
  EnterWaterCase();
  Enter(Fluid(), IDC_CUSTOMER_DETAILS, "M\xfcller & S\xf6hne");
  const CUnit unit = testutil::EdgeUnit(edge);
  ASSERT_GT(unit.m_nId, 0);
  const InputControls controls = ControlsOf(edge.nType);
  Choose(Fluid(), controls.nUnitCombo, static_cast<DWORD_PTR>(unit.m_nId));
  CString errors;
  ASSERT_TRUE(Fluid().Validate(&errors, TRUE)) << errors.GetString();
  const double dValue = testutil::EdgeValue(g_PhysicalData, edge, unit);
  SCOPED_TRACE(std::string(unit.m_strName.GetString()) + " " + Typed(dValue).GetString());
  Enter(Fluid(), controls.nEdit, Typed(dValue));

  // It validates, and every figure of the sizing is finite.
  ClickToolBar(101);
  ASSERT_EQ(&Results(), Main().m_pActivePage)
      << (TestSeams::MessageBoxes().empty() ? "" : TestSeams::MessageBoxes()[0].text.GetString());
  EXPECT_TRUE(SameBits(dValue, testutil::ValueOfType(g_PhysicalData, edge.nType).m_dValue));
  EXPECT_EQ(std::string(), NonFiniteFigure(g_ResultData));
  EXPECT_EQ(edge.offer == testutil::kOffersNone, g_ResultData.GetSize() == 0) << g_ResultData.GetSize();
  // A meter left out says why in the log.
  EXPECT_EQ(edge.offer != testutil::kOffersAll, TestLog().find(" refused for this case: ") != std::string::npos);
  CListCtrl& devices = Results().m_DeviceList;
  EXPECT_EQ(devices.GetItemCount() == 0, Results().GetDlgItem(IDC_NO_DEVICE_NOTICE)->IsWindowVisible() != FALSE);
  if (devices.GetItemCount() > 0) ClickListRow(devices, 0);
  Shot(Main(), "sizing_edge_" + name);
  const bool bSelected = g_ResultData.m_nSelectedItem >= 0;
  EXPECT_EQ(devices.GetItemCount() > 0, bSelected);

  // Saved without a box.
  const std::string path = m_dir.file("edge.xml");
  ChooseFile(path);
  ClickToolBar(ID_FILE_SAVE);
  for (const TestSeams::MessageBoxRecord& box : TestSeams::MessageBoxes()) ADD_FAILURE() << box.text.GetString();
  ASSERT_TRUE(testutil::FileExists(path));
  const CPhysicalData saved = g_PhysicalData;

  // Mailed, when a meter is shown: the same file and a report of three pages
  // that qpdf takes.
  Command(ID_FILE_EMAIL);
  for (const TestSeams::MessageBoxRecord& box : TestSeams::MessageBoxes()) ADD_FAILURE() << box.text.GetString();
  const std::vector<std::string> urls = m_hook->Urls();
  ASSERT_EQ(bSelected ? 1u : 0u, urls.size());
  if (bSelected) {
    const std::vector<std::string> attached = testutil::ParseMailto(urls[0]).All("attach");
    ASSERT_EQ(2u, attached.size());
    EXPECT_EQ(testutil::ReadFile(path), testutil::ReadFile(attached[0]));
    std::string out;
    EXPECT_EQ(0, testutil::RunProgram({"qpdf", "--check", attached[1]}, &out)) << out;
    EXPECT_EQ(3u, testutil::PdfPages(attached[1]).size());
#ifdef ZEL_PROGRAM_PRINTER
    // Printed on the default queue.
    ::unlink(Printer().outputPath().c_str());
    Command(ID_FILE_PRINT_TOOLBAR);
    for (const TestSeams::MessageBoxRecord& box : TestSeams::MessageBoxes()) ADD_FAILURE() << box.text.GetString();
    EXPECT_EQ(3u, testutil::PdfPages(Printer().WaitForOutput()).size()) << Printer().error();
#endif
  }

  // Reopened as it was, with the meter that was selected.
  Answer({IDYES});
  Command(ID_FILE_NEW);
  TestSeams::ClearMessageBoxes();
  ClickToolBar(ID_FILE_OPEN);
  for (const TestSeams::MessageBoxRecord& box : TestSeams::MessageBoxes()) ADD_FAILURE() << box.text.GetString();
  for (int nType :
       {UNIT_TYPE_VOLUME_FLOW, UNIT_TYPE_TEMPERATURE, UNIT_TYPE_PRESSURE, UNIT_TYPE_DENSITY, UNIT_TYPE_VISCOSITY}) {
    CPhysicalData copy = saved;
    const CUnitValue& before = testutil::ValueOfType(copy, nType);
    const CUnitValue& after = testutil::ValueOfType(g_PhysicalData, nType);
    EXPECT_EQ(before.m_nId, after.m_nId) << nType;
    EXPECT_TRUE(SameBits(before.m_dValue, after.m_dValue)) << nType;
    EXPECT_TRUE(SameBits(before.m_dBaseValue, after.m_dBaseValue)) << nType;
  }
  EXPECT_EQ(bSelected ? 1 : 0, g_ResultData.GetSize());
  EXPECT_EQ(std::string(), NonFiniteFigure(g_ResultData));
  ClickToolBar(101);
  EXPECT_EQ(&Results(), Main().m_pActivePage);
  EXPECT_EQ(bSelected ? 1 : 0, devices.GetItemCount());
}

INSTANTIATE_TEST_SUITE_P(Inputs, SizingEdgesTest, ::testing::ValuesIn(testutil::kSizingEdges),
                         [](const ::testing::TestParamInfo<testutil::SizingEdge>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace sizing_edges
}  // namespace program
