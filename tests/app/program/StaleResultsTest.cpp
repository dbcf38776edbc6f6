// Results of other data than the case's: after a sizing with a selected
// meter, a change of any value that enters the sizing greys print, e-mail
// and PDF; the commands then print, export and mail nothing, and Save writes
// the case without the result. A value set back lets the results count
// again; a case opened from a file and changed is sized anew. Built into the
// English report-output tests (a CUPS queue as the default printer) and into
// the German program tests (a print scheduler that never answers, so a print
// that is tried shows a box). Beside them: at the moments of a case where the
// result commands change, the commands do what the menu and the toolbar offer.
#include "ProgramHarness.h"

#include "MailClientHook.h"
#include "RunProgram.h"
#include "ScratchDir.h"
#include "UnitManager.h"
#ifdef ZEL_PROGRAM_PRINTER
#include "CupsServer.h"
#endif

namespace program {

#ifdef ZEL_PROGRAM_PRINTER
testutil::CupsServer& Printer();
#endif

namespace stale_results {
namespace {

CPageFluid& Fluid() { return Main().m_PageFluid; }
CPageResults& Results() { return Main().m_PageResults; }

bool MenuEnabled(UINT nCommand) {
  const UINT state = Main().GetMenu()->GetSubMenu(0)->GetMenuState(nCommand, MF_BYCOMMAND);
  return (state & (MF_GRAYED | MF_DISABLED)) == 0;
}

// Print, e-mail and PDF: 1 when all are enabled in the menu and the toolbar,
// 0 when all are greyed, -1 for a mixture.
int ResultCommandsState() {
  int nEnabled = 0;
  for (UINT id : {UINT(ID_FILE_PRINT_MENU), UINT(ID_FILE_EMAIL), UINT(ID_FILE_PDF)}) nEnabled += MenuEnabled(id);
  for (UINT id : {UINT(ID_FILE_PRINT_TOOLBAR), UINT(ID_FILE_EMAIL), UINT(ID_FILE_PDF)})
    nEnabled += Main().GetToolBar()->IsButtonEnabled(static_cast<int>(id)) ? 1 : 0;
  return nEnabled == 6 ? 1 : nEnabled == 0 ? 0 : -1;
}

// What xmllint prints for an XPath expression over a data file (its texts
// are Windows-1252, as the program holds them, with no declaration saying
// so: iconv makes the UTF-8 copy that xmllint reads).
std::string XPath(const std::string& path, const std::string& expression) {
  std::string utf8;
  EXPECT_EQ(0, testutil::RunProgram({"iconv", "-f", "WINDOWS-1252", "-t", "UTF-8", path}, &utf8));
  testutil::WriteFile(path + ".utf8", utf8);
  std::string out;
  const int status = testutil::RunProgram({"xmllint", "--xpath", expression, path + ".utf8"}, &out);
  EXPECT_EQ(0, status) << out;
  while (!out.empty() && out.back() == '\n') out.pop_back();
  return out;
}

// Chooses another item than the selected one, as the user does; returns
// the data of the item selected before.
DWORD_PTR ChooseAnother(CWnd& page, UINT nId) {
  auto* pCombo = static_cast<CComboBox*>(page.GetDlgItem(nId));
  const DWORD_PTR before = pCombo->GetItemData(pCombo->GetCurSel());
  for (int i = 0; i < pCombo->GetCount(); ++i) {
    if (pCombo->GetItemData(i) != before) {
      Choose(page, nId, pCombo->GetItemData(i));
      return before;
    }
  }
  ADD_FAILURE() << "combo " << nId << " offers nothing else";
  return before;
}

// The configuration page's language set to the running one.
void KeepLanguage() {
  Choose(Main().m_PageConfiguration, IDC_LANGUAGE, CWinAppEx::GetCurrentLanguage() == "de" ? 2 : 1);
}

// One change of the sized case, made from the results page; it gives the
// step that sets the value back (none where going back means sizing again).
struct ChangeCase {
  const char* name;
  std::function<std::function<void()>()> change;
};
void PrintTo(const ChangeCase& c, std::ostream* os) { *os << c.name; }

// A value typed on the fluid page, set back by typing the sized text again.
ChangeCase Typed(const char* name, UINT nId, const char* text, const char* sized) {
  return {name, [=]() -> std::function<void()> {
            ClickToolBar(100);
            Enter(Fluid(), nId, text, IDC_TAG_NO);
            return [=] { Enter(Fluid(), nId, sized, IDC_TAG_NO); };
          }};
}

// Another item chosen in a combo of the fluid page, set back by choosing the
// sized one again.
ChangeCase Chosen(const char* name, UINT nId) {
  return {name, [=]() -> std::function<void()> {
            ClickToolBar(100);
            const DWORD_PTR before = ChooseAnother(Fluid(), nId);
            return [=] { Choose(Fluid(), nId, before); };
          }};
}

const ChangeCase kChanges[] = {
    Typed("FluidName", IDC_FLUID_NAME, "Glycerin", ""),
    Typed("FluidFormula", IDC_FLUID_FORMULA, "C3H8O3", ""),
    Typed("Temperature", IDC_TEMPERATURE, "21", "20"),
    Chosen("TemperatureUnit", IDC_TEMPERATURE_UNIT),
    Typed("Pressure", IDC_PRESSURE, "3", "2"),
    Chosen("PressureUnit", IDC_PRESSURE_UNIT),
    Chosen("PressureReference", IDC_PRESSURE_REFERENCE),
    Typed("Density", IDC_DENSITY, "2", "1"),
    Chosen("DensityUnit", IDC_DENSITY_UNIT_COMBO),
    Typed("Viscosity", IDC_VISCOSITY, "2", "1"),
    Chosen("ViscosityUnit", IDC_VISCOSITY_UNIT_COMBO),
    Typed("NominalFlow", IDC_FLOW_NOM, "9", "10"),
    // A text that is no number ("1.5e-5" stands as "1.5-5") leaves the
    // record at the sized value, but the case shown is not the sized one.
    Typed("NominalFlowNoNumber", IDC_FLOW_NOM, "1.5e-5", "10"),
    Typed("TemperatureNoNumber", IDC_TEMPERATURE, "20-", "20"),
    Chosen("FlowUnit", IDC_FLOW_UNIT),
    Chosen("FlowType", IDC_FLOW_TYPE),
    // The velocity unit of the configuration: the result items carry it.
    // The language chosen is the running one ("Automatic" would switch to
    // English on leaving, which greys the commands by itself).
    {"VelocityUnit",
     []() -> std::function<void()> {
       ClickToolBar(102);
       KeepLanguage();
       const DWORD_PTR before = ChooseAnother(Main().m_PageConfiguration, IDC_VELOCITY_UNIT);
       ClickToolBar(100);
       return [=] {
         ClickToolBar(102);
         KeepLanguage();
         Choose(Main().m_PageConfiguration, IDC_VELOCITY_UNIT, before);
         ClickToolBar(100);
       };
     }},
    // The maximum velocity, typed and stored by leaving the results page
    // without sizing again.
    {"MaximumVelocity",
     []() -> std::function<void()> {
       Enter(Results(), IDC_MAX_VELOCITY, "5", IDC_RESULT_FILTER);
       ClickToolBar(100);
       return nullptr;
     }},
};

class StaleResultsTest : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    m_nVelocityUnit = g_Configuration.GetInt("units", "velocity");
    m_strLanguage = g_Configuration.GetString("application", "language");
    m_hook = std::make_unique<testutil::MailClientHook>();
  }
  void TearDown() override {
    m_hook.reset();
    g_Configuration.SetInt("units", "velocity", m_nVelocityUnit);
    g_Configuration.SetString("application", "language", m_strLanguage);
    ProgramTest::TearDown();
  }

  // Water at 10 m3/h sized on the results page, the third listed meter
  // selected.
  void SizeAndSelect() {
    EnterWaterCase();
    ClickToolBar(101);
    ASSERT_EQ(&Results(), Main().m_pActivePage);
    ASSERT_GT(Results().m_DeviceList.GetItemCount(), 2);
    ClickListRow(Results().m_DeviceList, 2);
    ASSERT_GE(g_ResultData.m_nSelectedItem, 0);
    ASSERT_EQ(1, ResultCommandsState());
    TestSeams::ClearMessageBoxes();
  }

  // Saves the case as the user does into the file; the number of result
  // items the file holds, as xmllint counts them.
  std::string SaveAndCountResults(const std::string& name) {
    const std::string path = m_dir.file(name);
    ChooseFile(path);
    Command(ID_FILE_SAVE);
    EXPECT_TRUE(testutil::FileExists(path)) << path;
    return XPath(path, "count(/mid/result_data/result_items/result_item)");
  }

  // The PDF command with a save dialog that names the file; whether the
  // dialog was shown.
  bool ExportPdf(const std::string& path) {
    ChooseFile(path);
    TestSeams::ClearFileDialogs();
    Command(ID_FILE_PDF);
    return !TestSeams::FileDialogs().empty();
  }

  // Print (menu and toolbar), PDF, e-mail and Save after the case changed:
  // none reports the result, and the saved file holds the case alone.
  void ExpectNoResultGoesOut(const std::string& name) {
    SCOPED_TRACE(name);
    EXPECT_EQ(0, ResultCommandsState());
    TestSeams::ClearMessageBoxes();
    TestSeams::ClearPrintDialogs();

    const std::string pdf = m_dir.file(name + ".pdf");
    EXPECT_FALSE(ExportPdf(pdf));
    EXPECT_FALSE(testutil::FileExists(pdf));

    TestSeams::SetPrintDialogHandler([](PRINTDLG&, DEVMODE&) { return FALSE; });
    Command(ID_FILE_PRINT_MENU);
    TestSeams::SetPrintDialogHandler(nullptr);
    EXPECT_TRUE(TestSeams::PrintDialogs().empty());
#ifdef ZEL_PROGRAM_PRINTER
    EXPECT_TRUE(Printer().WaitForNoJobs());
    const int nJobs = Printer().CompletedJobs();
#endif
    Command(ID_FILE_PRINT_TOOLBAR);
#ifdef ZEL_PROGRAM_PRINTER
    EXPECT_TRUE(Printer().WaitForNoJobs());
    EXPECT_EQ(nJobs, Printer().CompletedJobs());
#endif

    Command(ID_FILE_EMAIL);
    EXPECT_TRUE(m_hook->Urls().empty());

    const CPhysicalData changed = g_PhysicalData;
    EXPECT_EQ("0", SaveAndCountResults(name + ".xml"));
    // The file holds the changed case, not the sized one.
    EXPECT_EQ(changed.m_strFluidName, CString(XPath(m_dir.file(name + ".xml"), "string(//fluid/name)").c_str()));
    for (const TestSeams::MessageBoxRecord& box : TestSeams::MessageBoxes()) ADD_FAILURE() << box.text.GetString();
    EXPECT_EQ(0, ResultCommandsState());
  }

  testutil::ScratchDir m_dir;
  std::unique_ptr<testutil::MailClientHook> m_hook;
  int m_nVelocityUnit = 0;
  CString m_strLanguage;
};

class StaleResultsChangeTest : public StaleResultsTest, public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(StaleResultsChangeTest, AChangedValueKeepsTheResultOutOfReportsMailAndFileUntilItIsSetBack) {
  SizeAndSelect();
  const std::string name = GetParam().name;
  const std::function<void()> back = GetParam().change();
  ExpectNoResultGoesOut(name);
  if (!back) return;

  back();
  EXPECT_EQ(1, ResultCommandsState());
  const std::string pdf = m_dir.file(name + "_back.pdf");
  EXPECT_TRUE(ExportPdf(pdf));
  EXPECT_TRUE(testutil::FileExists(pdf));
  EXPECT_EQ("1", SaveAndCountResults(name + "_back.xml"));
  for (const TestSeams::MessageBoxRecord& box : TestSeams::MessageBoxes()) ADD_FAILURE() << box.text.GetString();
}

INSTANTIATE_TEST_SUITE_P(Values, StaleResultsChangeTest, ::testing::ValuesIn(kChanges),
                         [](const ::testing::TestParamInfo<ChangeCase>& info) { return info.param.name; });

// The report of a flow of 9 l/h showed the meter, curves and flow marker of
// a sizing at 10 m3/h, and the file saved then reopened with the old list
// "as loaded from file".
TEST_F(StaleResultsTest, ANewFlowSavedWithoutSizingReopensWithoutTheOldResult) {
  SizeAndSelect();
  ClickToolBar(100);
  CUnit litresPerHour;
  ASSERT_TRUE(CUnitManager::GetInstance()->GetUnit(litresPerHour, UNIT_DB_VOLUME_FLOW_L_H, UNIT_TYPE_VOLUME_FLOW));
  Choose(Fluid(), IDC_FLOW_UNIT, static_cast<DWORD_PTR>(litresPerHour.m_nId));
  Enter(Fluid(), IDC_FLOW_NOM, "9");
  EXPECT_EQ(0, ResultCommandsState());
  EXPECT_EQ("0", SaveAndCountResults("nine.xml"));

  Answer({IDYES});
  Command(ID_FILE_NEW);
  ChooseFile(m_dir.file("nine.xml"));
  Command(ID_FILE_OPEN);
  EXPECT_EQ(9.0, g_PhysicalData.m_flow.m_dValue);
  EXPECT_EQ(UNIT_DB_VOLUME_FLOW_L_H, g_PhysicalData.m_flow.m_nDbIndex);
  EXPECT_EQ(0, g_ResultData.GetSize());
  EXPECT_EQ(0, ResultCommandsState());
}

// A value typed into the fluid page whose edit still has the focus (the
// toolbar and the menu do not take it) is the case's value for the command.
TEST_F(StaleResultsTest, AValueStillBeingTypedCountsForTheCommand) {
  SizeAndSelect();
  ClickToolBar(100);
  CWnd* pEdit = Fluid().GetDlgItem(IDC_FLOW_NOM);
  pEdit->SetFocus();
  pEdit->SendMessage(EM_SETSEL, 0, -1);
  pEdit->SendMessage(WM_CLEAR, 0, 0);
  TestSeams::TypeText(pEdit->m_hWnd, "9");
  TestSeams::ProcessEvents();
  const std::string pdf = m_dir.file("typing.pdf");
  EXPECT_FALSE(ExportPdf(pdf));
  EXPECT_FALSE(testutil::FileExists(pdf));
  EXPECT_EQ(9.0, g_PhysicalData.m_flow.m_dValue);
  EXPECT_EQ(0, ResultCommandsState());
}

// An opened case whose flow is changed is sized anew on the results page,
// not shown with the file's results.
TEST_F(StaleResultsTest, AnOpenedCaseThatChangedIsSizedAgain) {
  SizeAndSelect();
  EXPECT_EQ("1", SaveAndCountResults("sized.xml"));
  Answer({IDYES});
  Command(ID_FILE_NEW);
  ChooseFile(m_dir.file("sized.xml"));
  Command(ID_FILE_OPEN);
  ASSERT_EQ(1, g_ResultData.GetSize());
  EXPECT_EQ(1, ResultCommandsState());
  ASSERT_EQ(&Fluid(), Main().m_pActivePage);
  Enter(Fluid(), IDC_FLOW_NOM, "20");
  EXPECT_EQ(0, ResultCommandsState());

  ClickToolBar(101);
  ASSERT_EQ(&Results(), Main().m_pActivePage);
  EXPECT_EQ(0, g_bResultsLoadedFromFile);
  EXPECT_EQ(-1, Text(Results(), IDC_LIST_LBL).Find(theApp.Translate("(as loaded from file)")));
  ASSERT_GT(g_ResultData.GetSize(), 1);
  EXPECT_EQ(20.0, g_ResultData[0].m_userValues.m_dFlow);
  // The new sizing's meters are reported again once one is selected.
  ASSERT_GT(Results().m_DeviceList.GetItemCount(), 0);
  ClickListRow(Results().m_DeviceList, 0);
  EXPECT_EQ(1, ResultCommandsState());
}

// A unit is the unit of its database index and type: a file whose unit
// carries its factor in other digits than the unit list (a user unit's
// factor, kept to six decimals) reopens as the same case, and its results
// stay as loaded when the fluid page is read.
TEST_F(StaleResultsTest, AnOpenedUnitWithOtherFactorDigitsIsTheSameCase) {
  SizeAndSelect();
  const std::string path = m_dir.file("factor.xml");
  EXPECT_EQ("1", SaveAndCountResults("factor.xml"));
  std::string text = testutil::ReadFile(path);
  const size_t pressure = text.find("<pressure>");
  ASSERT_NE(std::string::npos, pressure);
  const std::string factor = "<conversion_factor>1.000000</conversion_factor>";
  const size_t at = text.find(factor, pressure);
  ASSERT_NE(std::string::npos, at);
  text.replace(at, factor.size(), "<conversion_factor>1.0000004</conversion_factor>");
  testutil::WriteFile(path, text);

  Answer({IDYES});
  Command(ID_FILE_NEW);
  ChooseFile(path);
  Command(ID_FILE_OPEN);
  ASSERT_EQ(1, g_ResultData.GetSize());
  ClickToolBar(101);  // the fluid page is read before the results page is entered
  EXPECT_EQ(1, g_bResultsLoadedFromFile);
  EXPECT_EQ(1, g_ResultData.GetSize());
  EXPECT_EQ(1, ResultCommandsState());
}

// The result commands were set by each place that changed the case, and a
// change that did not announce itself left them enabled: a case changed by
// no page (as by the settings or a later feature) greys them as soon as the
// File menu opens and, in the toolbar, once the program is idle; set back,
// they are enabled again.
TEST_F(StaleResultsTest, ACaseChangeNoPageAnnouncesLeavesNoCommandStateOutOfDate) {
  SizeAndSelect();
  const CString strSized = g_PhysicalData.m_strFluidName;
  CMenu* pFile = Main().GetMenu()->GetSubMenu(0);
  for (const char* name : {"Glycerin", ""}) {
    SCOPED_TRACE(name);
    g_PhysicalData.m_strFluidName = name;
    const bool bFits = g_PhysicalData.m_strFluidName == strSized;
    // What the window layer sends when the user opens the menu.
    Main().SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(pFile->GetSafeHmenu()), MAKELPARAM(0, FALSE));
    for (UINT id : {UINT(ID_FILE_PRINT_MENU), UINT(ID_FILE_EMAIL), UINT(ID_FILE_PDF)})
      EXPECT_EQ(bFits, MenuEnabled(id));
    TestSeams::ProcessEvents();
    EXPECT_EQ(bFits ? 1 : 0, ResultCommandsState());
  }
}

// The moments of a case at which the result commands are looked at: the
// steps that lead there and whether print, e-mail and PDF are then offered.
enum class Step { SizeAndSelect, SwitchLanguage, SaveAndReopen, DropSelection, New };
struct CommandMoment {
  const char* name;
  std::vector<Step> steps;
  int offered;
};
void PrintTo(const CommandMoment& m, std::ostream* os) { *os << m.name; }

const CommandMoment kMoments[] = {
    {"AtStart", {}, 0},
    {"ResultShown", {Step::SizeAndSelect}, 1},
    {"LanguageChanged", {Step::SizeAndSelect, Step::SwitchLanguage}, 0},
    {"Reopened", {Step::SizeAndSelect, Step::SaveAndReopen}, 1},
    {"ReopenedThenLanguageChanged", {Step::SizeAndSelect, Step::SaveAndReopen, Step::SwitchLanguage}, 0},
    {"SelectionDropped", {Step::SizeAndSelect, Step::DropSelection}, 0},
    {"NewCase", {Step::SizeAndSelect, Step::New}, 0},
};

class ResultCommandsAgreeTest : public StaleResultsTest, public ::testing::WithParamInterface<CommandMoment> {
 protected:
  void Do(Step step) {
    switch (step) {
      case Step::SizeAndSelect: SizeAndSelect(); break;
      // To the other language, left for the fluid page.
      case Step::SwitchLanguage: SwitchLanguage(CWinAppEx::GetCurrentLanguage() == "de" ? 1 : 2, 100); break;
      case Step::SaveAndReopen:
        EXPECT_EQ("1", SaveAndCountResults("case.xml"));
        Answer({IDYES});
        Command(ID_FILE_NEW);
        ChooseFile(m_dir.file("case.xml"));
        Command(ID_FILE_OPEN);
        break;
      // Changed by no page, as a later feature might.
      case Step::DropSelection: g_ResultData.m_nSelectedItem = -1; break;
      case Step::New:
        Answer({IDYES});
        Command(ID_FILE_NEW);
        break;
    }
    TestSeams::ProcessEvents();
  }
};

// The menu and the toolbar asked one predicate and the commands another:
// after a language change print, e-mail and PDF were greyed, yet the PDF
// command still exported the shown result and the e-mail command mailed
// it. At each moment the commands do what the menu and the toolbar offer.
TEST_P(ResultCommandsAgreeTest, WhatTheMenuAndTheToolbarOfferIsWhatTheCommandsDo) {
  for (Step step : GetParam().steps) Do(step);
  const int nState = ResultCommandsState();
  EXPECT_EQ(GetParam().offered, nState);
  TestSeams::ClearMessageBoxes();

  const std::string pdf = m_dir.file("report.pdf");
  EXPECT_EQ(nState == 1, ExportPdf(pdf));
  EXPECT_EQ(nState == 1, testutil::FileExists(pdf));
  Command(ID_FILE_EMAIL);
  EXPECT_EQ(nState == 1, !m_hook->Urls().empty());
  for (const TestSeams::MessageBoxRecord& box : TestSeams::MessageBoxes()) ADD_FAILURE() << box.text.GetString();
  EXPECT_EQ(nState, ResultCommandsState());
}

INSTANTIATE_TEST_SUITE_P(Moments, ResultCommandsAgreeTest, ::testing::ValuesIn(kMoments),
                         [](const ::testing::TestParamInfo<CommandMoment>& info) { return info.param.name; });

}  // namespace
}  // namespace stale_results
}  // namespace program
