// The data file in the running program: a case saved and reopened as the
// user does it (toolbar, file dialogs) in both languages, files that are
// damaged or incomplete, a write that fails, and a pressure reference the
// page cannot show.
#include "ProgramHarness.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "MIDCalculator.h"
#include "ResultFilter.h"
#include "ScratchDir.h"
#include "UnitManager.h"
#include "win/FileDialogSeam.h"

namespace program {
namespace {

CPageFluid& FluidPage() { return Main().m_PageFluid; }

class DataFileTest : public ProgramTest {
 protected:
  void TearDown() override {
    CFile::SetFaultHook(nullptr);
    ProgramTest::TearDown();
  }
  // A case as the user types it, with umlauts and XML's special characters.
  void EnterCase() {
    Enter(FluidPage(), IDC_CUSTOMER_DETAILS, "M\xfcller & S\xf6hne <Werk 2>");
    Enter(FluidPage(), IDC_VK_NO, "VK-4711");
    Enter(FluidPage(), IDC_TAG_NO, "FT&101");
    Enter(FluidPage(), IDC_FLUID_NAME, "Wasser <rein> & \xe4tzend");
    Enter(FluidPage(), IDC_FLUID_FORMULA, "H2O");
    Enter(FluidPage(), IDC_DENSITY, "0.9982");
    Enter(FluidPage(), IDC_VISCOSITY, "1.25");
    Enter(FluidPage(), IDC_TEMPERATURE, "20.5");
    Choose(FluidPage(), IDC_PRESSURE_REFERENCE, PRESSURE_REFERENCE_GAUGE);
    Enter(FluidPage(), IDC_PRESSURE, "2.5");
    Enter(FluidPage(), IDC_FLOW_NOM, "12.5");
  }
  testutil::ScratchDir m_dir;
};

// What the page shows of a case, field by field.
std::vector<CString> Shown() {
  std::vector<CString> v;
  for (UINT id :
       {IDC_CUSTOMER_DETAILS, IDC_VK_NO, IDC_TAG_NO, IDC_FLUID_NAME, IDC_FLUID_FORMULA, IDC_DENSITY, IDC_VISCOSITY,
        IDC_TEMPERATURE, IDC_PRESSURE, IDC_FLOW_NOM, IDC_DENSITY_CALC, IDC_PRESSURE_CALC, IDC_FLOW_NOM_CALC})
    v.push_back(Text(FluidPage(), id));
  for (UINT id : {IDC_PRESSURE_REFERENCE, IDC_PRESSURE_UNIT, IDC_FLOW_TYPE, IDC_FLOW_UNIT})
    v.push_back(Selected(FluidPage(), id));
  return v;
}

void ExpectSameValue(const CUnitValue& a, const CUnitValue& b) {
  EXPECT_EQ(a.m_nDbIndex, b.m_nDbIndex);
  EXPECT_EQ(a.m_nType, b.m_nType);
  EXPECT_EQ(a.m_nReference, b.m_nReference);
  EXPECT_NEAR(a.m_dValue, b.m_dValue, 1e-6);
  EXPECT_NEAR(a.m_dBaseValue, b.m_dBaseValue, 1e-6);
}

void ExpectSameCase(const CPhysicalData& a, const CPhysicalData& b) {
  EXPECT_EQ(a.m_strFluidName, b.m_strFluidName);
  EXPECT_EQ(a.m_strFluidFormula, b.m_strFluidFormula);
  for (auto m : {&CPhysicalData::m_temperature, &CPhysicalData::m_pressure, &CPhysicalData::m_density,
                 &CPhysicalData::m_viscosity, &CPhysicalData::m_flow})
    ExpectSameValue(a.*m, b.*m);
}

class SaveAndReopenTest : public DataFileTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(SaveAndReopenTest, ACaseSavedAndReopenedComesBackIdentically) {
  const bool bGerman = std::string(GetParam()) == "de";
  if (bGerman) SwitchLanguage(2, 100);
  EnterCase();
  const std::vector<CString> shown = Shown();
  const std::string path = m_dir.file("case.xml");
  ChooseFile(path);
  ClickToolBar(ID_FILE_SAVE);
  // Saving took the page's texts into the records.
  const CPhysicalData physical = g_PhysicalData;
  const CCustomerData customer = g_CustomerData;
  EXPECT_EQ(CString("Wasser <rein> & \xe4tzend"), physical.m_strFluidName);
  ASSERT_TRUE(testutil::FileExists(path));
  EXPECT_FALSE(testutil::FileExists(path + ".tmp"));
  ASSERT_EQ(1u, TestSeams::FileDialogs().size());
  const TestSeams::FileDialogRecord& dlg = TestSeams::FileDialogs()[0];
  EXPECT_FALSE(dlg.bOpen);
  EXPECT_EQ(CString("xml"), dlg.defExt);
  // (the record shows the filter's closing pair of zero bytes as one '|')
  EXPECT_EQ(CString(bGerman ? "XML-Dateien (*.xml)|*.xml|Alle Dateien (*.*)|*.*|"
                            : "XML files (*.xml)|*.xml|All files (*.*)|*.*|"),
            dlg.filter);
  const DWORD dwSave = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_EXPLORER;
  EXPECT_EQ(dwSave, dlg.flags & dwSave);
  // Numbers with '.' and six decimals whatever the language.
  const std::string text = testutil::ReadFile(path);
  EXPECT_NE(text.find("12.500000"), std::string::npos) << text;
  EXPECT_EQ(text.find("12,5"), std::string::npos);
  EXPECT_EQ(0u, text.find("<mid>"));

  Answer({IDYES});
  Command(ID_FILE_NEW);
  EXPECT_EQ(CString(""), Text(FluidPage(), IDC_FLUID_NAME));

  ClickToolBar(ID_FILE_OPEN);
  EXPECT_EQ(shown, Shown());
  ExpectSameCase(physical, g_PhysicalData);
  EXPECT_EQ(customer.m_strDetails, g_CustomerData.m_strDetails);
  EXPECT_EQ(customer.m_strVkNo, g_CustomerData.m_strVkNo);
  EXPECT_EQ(customer.m_strTagNo, g_CustomerData.m_strTagNo);
  EXPECT_EQ(1, g_bResultsLoadedFromFile);
  // Only New asked; no selected result, so the result commands stay grey.
  EXPECT_EQ(1u, TestSeams::MessageBoxes().size());
  EXPECT_FALSE(Main().GetToolBar()->IsButtonEnabled(ID_FILE_PDF));
  ASSERT_EQ(2u, TestSeams::FileDialogs().size());  // save and open
  EXPECT_TRUE(TestSeams::FileDialogs()[1].bOpen);
  const DWORD dwOpen = OFN_FILEMUSTEXIST | OFN_EXPLORER;
  EXPECT_EQ(dwOpen, TestSeams::FileDialogs()[1].flags & dwOpen);
  Shot(Main(), std::string("main_fluid_reopened_") + GetParam());
}

INSTANTIATE_TEST_SUITE_P(Languages, SaveAndReopenTest, ::testing::Values("en", "de"));

// Values are stored in base units with "%.6f": a nominal flow of 0.05 m3/h
// (1.3888889e-5 m3/s) came back as 0.0504 m3/h, and that was sized.
class NumbersSurviveSaveAndOpenTest : public SaveAndReopenTest {};

TEST_P(NumbersSurviveSaveAndOpenTest, ValuesComeBackBitForBit) {
  if (std::string(GetParam()) == "de") SwitchLanguage(2, 100);
  EnterCase();
  const std::string path = m_dir.file("numbers.xml");
  for (const char* typed :
       {"0.05", "9", "0.0000025", "0.000013888889", "0.0000630901964", "0.000000001", "0.1", "123456.789"}) {
    CString text(typed);
    if (std::string(GetParam()) == "de") text.Replace('.', ',');
    Enter(FluidPage(), IDC_FLOW_NOM, text);
    ASSERT_TRUE(theApp.SaveDataFile(path.c_str())) << typed;
    const CPhysicalData saved = g_PhysicalData;
    const CString shown = Text(FluidPage(), IDC_FLOW_NOM);
    g_PhysicalData = CPhysicalData();
    ASSERT_TRUE(theApp.OpenDataFile(path.c_str())) << typed;
    EXPECT_EQ(std::memcmp(&saved.m_flow.m_dValue, &g_PhysicalData.m_flow.m_dValue, sizeof(double)), 0)
        << typed << ": " << g_PhysicalData.m_flow.m_dValue;
    EXPECT_EQ(std::memcmp(&saved.m_flow.m_dBaseValue, &g_PhysicalData.m_flow.m_dBaseValue, sizeof(double)), 0)
        << typed << ": " << g_PhysicalData.m_flow.m_dBaseValue;
    // The page shows a few significant digits; values it shows in full come
    // back as typed.
    if (text.GetLength() <= 4) {
      EXPECT_EQ(shown, Text(FluidPage(), IDC_FLOW_NOM)) << typed;
    }
  }
  EXPECT_TRUE(TestSeams::MessageBoxes().empty());
}

INSTANTIATE_TEST_SUITE_P(Languages, NumbersSurviveSaveAndOpenTest, ::testing::Values("en", "de"));

// Reopened, the fluid page showed each value rounded (six significant
// digits, ten decimals at most) and read the shown text back on leaving:
// 123456.789 m3/h was saved again as 123457, 6.30901964e-5 m3/s as
// 6.30902e-5, 1e-11 m3/s as 0, and 12.34567 m3/h was sized as
// 12.345700000000001.
struct StoredFlow {
  const char* lang;
  const char* unit;
  const char* typed;
  double value;
};

class ReopenedCaseTest : public DataFileTest, public ::testing::WithParamInterface<StoredFlow> {};

TEST_P(ReopenedCaseTest, IsSavedAgainByteForByteAndSizedAsStored) {
  const StoredFlow& c = GetParam();
  const bool bGerman = std::string(c.lang) == "de";
  if (bGerman) SwitchLanguage(2, 100);
  auto typed = [bGerman](const char* text) {
    CString s(text);
    if (bGerman) s.Replace('.', ',');
    return s;
  };
  EnterCase();
  Enter(FluidPage(), IDC_DENSITY, typed("0.998201234567"));
  Enter(FluidPage(), IDC_VISCOSITY, typed("1.00212345678"));
  Enter(FluidPage(), IDC_TEMPERATURE, typed("20.123456789"));
  Enter(FluidPage(), IDC_PRESSURE, typed("2.00000000001"));
  auto* pUnits = static_cast<CComboBox*>(FluidPage().GetDlgItem(IDC_FLOW_UNIT));
  const int nUnit = pUnits->FindStringExact(-1, c.unit);
  ASSERT_GE(nUnit, 0) << c.unit;
  Choose(FluidPage(), IDC_FLOW_UNIT, pUnits->GetItemData(nUnit));
  Enter(FluidPage(), IDC_FLOW_NOM, typed(c.typed));
  ASSERT_EQ(c.value, g_PhysicalData.m_flow.m_dValue);
  const std::string opened = m_dir.file("opened.xml");
  ASSERT_TRUE(theApp.SaveDataFile(opened.c_str()));

  Answer({IDYES});
  Command(ID_FILE_NEW);
  ASSERT_TRUE(theApp.OpenDataFile(opened.c_str()));
  ClickToolBar(101);  // the results as loaded: no sizing
  ASSERT_EQ(&Main().m_PageResults, Main().m_pActivePage);
  ClickToolBar(102);
  ClickToolBar(100);
  const std::string saved = m_dir.file("saved.xml");
  ASSERT_TRUE(theApp.SaveDataFile(saved.c_str()));
  EXPECT_EQ(testutil::ReadFile(opened), testutil::ReadFile(saved));

  ClickToolBar(101);  // sized now
  ASSERT_GT(g_ResultData.GetSize(), 0);
  EXPECT_EQ(0, std::memcmp(&c.value, &g_PhysicalData.m_flow.m_dValue, sizeof(double)))
      << g_PhysicalData.m_flow.m_dValue;
  for (INT_PTR i = 0; i < g_ResultData.GetSize(); ++i) ASSERT_EQ(c.value, g_ResultData[i].m_userValues.m_dFlow) << i;
  EXPECT_TRUE(TestSeams::MessageBoxes().size() == 1u) << "only New asked";
}

INSTANTIATE_TEST_SUITE_P(Flows, ReopenedCaseTest,
                         ::testing::Values(StoredFlow{"en", "m\xb3/h", "123456.789", 123456.789},
                                           StoredFlow{"de", "m\xb3/h", "123456.789", 123456.789},
                                           StoredFlow{"en", "m\xb3/s", "0.0000630901964", 6.30901964e-5},
                                           StoredFlow{"de", "m\xb3/s", "0.0000630901964", 6.30901964e-5},
                                           StoredFlow{"en", "m\xb3/s", "0.00000000001", 1e-11},
                                           StoredFlow{"de", "m\xb3/s", "0.00000000001", 1e-11},
                                           StoredFlow{"en", "m\xb3/h", "12.34567", 12.34567},
                                           StoredFlow{"de", "m\xb3/h", "12.34567", 12.34567}));

// A case saved into a folder shared by a group became 0644 (private data
// readable by everyone) and a linked case file was replaced by a plain
// file, the linked one left unchanged.
TEST_F(DataFileTest, ASavedCaseKeepsItsModeGroupAndLink) {
  EnterCase();
  const std::string shared = m_dir.file("shared");
  ASSERT_EQ(mkdir(shared.c_str(), 02770), 0);
  ASSERT_EQ(chown(shared.c_str(), 0, 100), 0);  // the "users" group, set-group-ID folder
  ASSERT_EQ(chmod(shared.c_str(), 02770), 0);
  const std::string real = shared + "/case.xml";
  testutil::WriteFile(real, "<mid/>");
  ASSERT_EQ(chown(real.c_str(), 65534, 100), 0);
  ASSERT_EQ(chmod(real.c_str(), 0660), 0);
  const std::string link = m_dir.file("my case.xml");
  ASSERT_EQ(symlink(real.c_str(), link.c_str()), 0);

  ASSERT_TRUE(theApp.SaveDataFile(link.c_str()));
  struct stat st;
  ASSERT_EQ(lstat(link.c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
  ASSERT_EQ(stat(real.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0660u);
  EXPECT_EQ(st.st_uid, 65534u);
  EXPECT_EQ(st.st_gid, 100u);
  EXPECT_NE(testutil::ReadFile(real).find("VK-4711"), std::string::npos);
  EXPECT_EQ(testutil::ListDir(shared), std::vector<std::string>{"case.xml"});

  // A new case in the shared folder takes the folder's group and the umask.
  const mode_t old = umask(007);
  ASSERT_TRUE(theApp.SaveDataFile((shared + "/new.xml").c_str()));
  umask(old);
  ASSERT_EQ(stat((shared + "/new.xml").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0660u);
  EXPECT_EQ(st.st_gid, 100u);
  EXPECT_TRUE(TestSeams::MessageBoxes().empty());
}

TEST_F(DataFileTest, TheSelectedResultIsSavedAloneAndReopensWithTheResultCommandsEnabled) {
  for (auto [id, text] : {std::pair<UINT, const char*>{IDC_FLOW_NOM, "10"},
                          {IDC_DENSITY, "1"},
                          {IDC_VISCOSITY, "1"},
                          {IDC_TEMPERATURE, "20"},
                          {IDC_PRESSURE, "2"}})
    Enter(FluidPage(), id, text);
  FluidPage().OnLeavePage();
  CUnit velocity;
  ASSERT_TRUE(CUnitManager::GetInstance()->GetUnit(velocity, UNIT_DB_VELOCITY_M_S, UNIT_TYPE_VELOCITY));
  ASSERT_EQ(MID_SUCCESS, CMIDCalculator::CalculateAll(g_PhysicalData, g_ResultData, &velocity));
  // The results belong to this case, as after the results page's own run.
  theApp.m_SizedCase.Remember();
  // The fourth item or a later one that the default filter lets through.
  CResultFilter filter;
  filter.SetDefaults();
  int nSelected = -1;
  for (int i = 3; i < g_ResultData.GetSize() && nSelected < 0; ++i)
    if (!g_ResultData[i].IsFilteredOut(filter, g_PhysicalData)) nSelected = i;
  ASSERT_GE(nSelected, 3);
  g_ResultData.m_nSelectedItem = nSelected;
  const int nSensor = g_ResultData[nSelected].m_nSensorId, nSize = g_ResultData[nSelected].m_nSizeId;

  const std::string path = m_dir.file("sized.xml");
  ASSERT_TRUE(theApp.SaveDataFile(path.c_str()));
  Answer({IDYES});
  Command(ID_FILE_NEW);
  ASSERT_TRUE(theApp.OpenDataFile(path.c_str()));
  ASSERT_EQ(1, g_ResultData.GetSize());
  EXPECT_EQ(0, g_ResultData.m_nSelectedItem);
  EXPECT_EQ(nSensor, g_ResultData[0].m_nSensorId);
  EXPECT_EQ(nSize, g_ResultData[0].m_nSizeId);
  for (UINT id : {UINT(ID_FILE_PRINT_TOOLBAR), UINT(ID_FILE_EMAIL), UINT(ID_FILE_PDF)})
    EXPECT_TRUE(Main().GetToolBar()->IsButtonEnabled(static_cast<int>(id))) << id;
  UINT state = Main().GetMenu()->GetSubMenu(0)->GetMenuState(ID_FILE_PDF, MF_BYCOMMAND);
  EXPECT_EQ(0u, state & (MF_GRAYED | MF_DISABLED));
  // A language change greys them again.
  theApp.ApplyLanguage("de");
  EXPECT_FALSE(Main().GetToolBar()->IsButtonEnabled(ID_FILE_PDF));
}

TEST_F(DataFileTest, CancelledFileDialogsDoNothing) {
  EnterCase();
  EXPECT_FALSE(theApp.SaveDataFile(CString()));
  EXPECT_FALSE(theApp.OpenDataFile(CString()));
  EXPECT_TRUE(TestSeams::MessageBoxes().empty());
  EXPECT_EQ(2u, TestSeams::FileDialogs().size());
}

// Cuts and changes of a saved file; each leaves the case as it was.
struct DamageCase {
  const char* name;
  std::string (*damage)(const std::string& saved);
  const char* box;
};

std::string Truncated(const std::string& s) { return s.substr(0, s.size() / 2); }
std::string Empty(const std::string&) { return ""; }
std::string OtherRoot(const std::string& s) {
  std::string t = s;
  t.replace(t.find("<mid>"), 5, "<case>");
  t.replace(t.rfind("</mid>"), 6, "</case>");
  return t;
}
std::string Cut(const std::string& s, const char* from, const char* to) {
  size_t a = s.find(from), b = s.find(to, a);
  return s.substr(0, a) + s.substr(b + std::strlen(to));
}
std::string NoPhysicalData(const std::string& s) { return Cut(s, "<physical_data>", "</physical_data>"); }
std::string NoViscosity(const std::string& s) { return Cut(s, "<viscosity>", "</viscosity>"); }
std::string NoCustomer(const std::string& s) { return Cut(s, "<customer>", "</customer>"); }

// The text of an element inside another one replaced.
std::string WithText(const std::string& s, const char* outer, const char* inner, const char* text) {
  const size_t at = s.find(std::string("<") + outer + ">");
  const size_t open = s.find(std::string("<") + inner + ">", at);
  const size_t from = open + std::strlen(inner) + 2;
  const size_t to = s.find(std::string("</") + inner + ">", from);
  if (at == std::string::npos || open == std::string::npos || to == std::string::npos) return s;
  return s.substr(0, from) + text + s.substr(to);
}
// Values that are no finite number, as strtod reads them.
std::string NaNFlow(const std::string& s) { return WithText(s, "flow", "value", "nan"); }
std::string InfiniteDensity(const std::string& s) { return WithText(s, "density", "base_value", "INF"); }
std::string OverflowingTemperature(const std::string& s) { return WithText(s, "temperature", "value", "1e309"); }
std::string OverflowingPressure(const std::string& s) { return WithText(s, "pressure", "base_value", "-1e999"); }
std::string NaNMaxVelocity(const std::string& s) { return WithText(s, "result_data", "max_velocity", "NaN"); }

class DamagedFileTest : public DataFileTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(DamagedFileTest, ChangesNothingAndSaysWhy) {
  EnterCase();
  const std::string path = m_dir.file("case.xml");
  ASSERT_TRUE(theApp.SaveDataFile(path.c_str()));
  const std::string saved = testutil::ReadFile(path);
  testutil::WriteFile(path, GetParam().damage(saved));

  Answer({IDYES});
  Command(ID_FILE_NEW);
  Enter(FluidPage(), IDC_FLUID_NAME, "current");
  Enter(FluidPage(), IDC_FLOW_NOM, "3");
  const CPhysicalData before = g_PhysicalData;
  const std::vector<CString> shown = Shown();
  TestSeams::ClearMessageBoxes();

  const std::string damaged = GetParam().damage(saved);
  ASSERT_NE(saved, damaged) << "the damage found nothing to change";
  EXPECT_FALSE(theApp.OpenDataFile(path.c_str()));
  ASSERT_FALSE(TestSeams::MessageBoxes().empty());
  EXPECT_EQ(CString(GetParam().box), TestSeams::MessageBoxes()[0].text);
  EXPECT_EQ(CString("ZEL EMF: Error"), TestSeams::MessageBoxes()[0].caption);
  EXPECT_EQ(Main().m_hWnd, TestSeams::MessageBoxes()[0].owner);
  ExpectSameCase(before, g_PhysicalData);
  EXPECT_EQ(CString(""), g_CustomerData.m_strVkNo);
  EXPECT_EQ(shown, Shown());
  EXPECT_EQ(0, g_bResultsLoadedFromFile);
}

INSTANTIATE_TEST_SUITE_P(
    Damages, DamagedFileTest,
    ::testing::Values(DamageCase{"truncated", Truncated, "Could not open file!"},
                      DamageCase{"empty", Empty, "Could not open file!"},
                      DamageCase{"other root", OtherRoot, "File has unknown structure!"},
                      DamageCase{"no physical data", NoPhysicalData, "File is missing physical data!"},
                      DamageCase{"no viscosity", NoViscosity, "Could not read physical data from file!"},
                      DamageCase{"no customer record", NoCustomer, "Could not read customer data from file!"},
                      DamageCase{"NaN flow", NaNFlow, "Could not open file!"},
                      DamageCase{"infinite density", InfiniteDensity, "Could not open file!"},
                      DamageCase{"overflowing temperature", OverflowingTemperature, "Could not open file!"},
                      DamageCase{"overflowing pressure", OverflowingPressure, "Could not open file!"},
                      DamageCase{"NaN maximum velocity", NaNMaxVelocity, "Could not open file!"}));

// Opened as the user opens it, in either language: a case holding a value
// that is no finite number gives one box, the unreadable file's, and the
// page shows the case as it was.
class NonFiniteFileTest : public DataFileTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(NonFiniteFileTest, IsRefusedAsAnUnreadableFileInTheInterfaceLanguage) {
  const bool bGerman = std::string(GetParam()) == "de";
  if (bGerman) SwitchLanguage(2, 100);
  EnterCase();
  const std::string path = m_dir.file("case.xml");
  ASSERT_TRUE(theApp.SaveDataFile(path.c_str()));
  testutil::WriteFile(path, OverflowingTemperature(NaNFlow(testutil::ReadFile(path))));
  Enter(FluidPage(), IDC_FLOW_NOM, "3");
  const CPhysicalData before = g_PhysicalData;
  const std::vector<CString> shown = Shown();
  TestSeams::ClearMessageBoxes();
  ChooseFile(path);
  ClickToolBar(ID_FILE_OPEN);
  ASSERT_EQ(1u, TestSeams::MessageBoxes().size());
  EXPECT_EQ(CString(bGerman ? "Die Datei konnte nicht ge\xf6"
                              "ffnet werden!"
                            : "Could not open file!"),
            TestSeams::MessageBoxes()[0].text);
  EXPECT_EQ(CString(bGerman ? "ZEL EMF: Fehler" : "ZEL EMF: Error"), TestSeams::MessageBoxes()[0].caption);
  ExpectSameCase(before, g_PhysicalData);
  EXPECT_EQ(shown, Shown());
}

INSTANTIATE_TEST_SUITE_P(Languages, NonFiniteFileTest, ::testing::Values("en", "de"));

TEST_F(DataFileTest, OnlyPhysicalDataOpensWithTwoWarnings) {
  EnterCase();
  const std::string path = m_dir.file("case.xml");
  ASSERT_TRUE(theApp.SaveDataFile(path.c_str()));
  std::string text = testutil::ReadFile(path);
  text = Cut(Cut(text, "<customer_data>", "</customer_data>"), "<result_data>", "</result_data>");
  testutil::WriteFile(path, text);
  EXPECT_TRUE(theApp.OpenDataFile(path.c_str()));
  ASSERT_EQ(2u, TestSeams::MessageBoxes().size());
  EXPECT_EQ(CString("File is missing customer data!"), TestSeams::MessageBoxes()[0].text);
  EXPECT_EQ(CString("File is missing result data!"), TestSeams::MessageBoxes()[1].text);
  EXPECT_EQ(CString("ZEL EMF: Warning"), TestSeams::MessageBoxes()[1].caption);
  EXPECT_EQ(UINT(MB_ICONWARNING), TestSeams::MessageBoxes()[1].type & MB_ICONMASK);
  EXPECT_EQ(CString(""), g_CustomerData.m_strDetails);
  EXPECT_EQ(CString(""), Text(FluidPage(), IDC_CUSTOMER_DETAILS));
  EXPECT_EQ(CString("H2O"), Text(FluidPage(), IDC_FLUID_FORMULA));
  EXPECT_EQ(0, g_ResultData.GetSize());
}

// The folder whose files cannot be written: a full disk under the case.
std::string g_strFullFolder;
int FailWritesInTheFullFolder(LPCSTR operation, LPCSTR path) {
  return std::strcmp(operation, "write") == 0 && IsInFolder(path, g_strFullFolder) ? ENOSPC : 0;
}

TEST_F(DataFileTest, AFailedWriteKeepsThePreviousFile) {
  EnterCase();
  const std::string path = m_dir.file("case.xml");
  ASSERT_TRUE(theApp.SaveDataFile(path.c_str()));
  const std::string previous = testutil::ReadFile(path);
  Enter(FluidPage(), IDC_FLUID_NAME, "changed");
  g_strFullFolder = m_dir.path();
  CFile::SetFaultHook(FailWritesInTheFullFolder);
  EXPECT_FALSE(theApp.SaveDataFile(path.c_str()));
  CFile::SetFaultHook(nullptr);
  ASSERT_EQ(1u, TestSeams::MessageBoxes().size());
  // The box says why on a second line, and the log names the file and the
  // reason (a failed save logged nothing).
  const std::string reason = std::string(std::strerror(ENOSPC)) + ".";
  EXPECT_EQ(CString(("Could not save data to file!\n" + reason).c_str()), TestSeams::MessageBoxes()[0].text);
  EXPECT_NE(std::string::npos, TestLog().find("Could not save data to file (" + path + "): " + reason + "\n"))
      << TestLog();
  EXPECT_EQ(previous, testutil::ReadFile(path));
  // Nothing of the failed save stays beside the file.
  EXPECT_EQ(std::vector<std::string>{"case.xml"}, testutil::ListDir(m_dir.path()));
  // The next save goes through and replaces it.
  EXPECT_TRUE(theApp.SaveDataFile(path.c_str()));
  EXPECT_NE(testutil::ReadFile(path).find("changed"), std::string::npos);
}

// Saving into "Kunden Müller GmbH" failed with "Could not save data to
// file!" and "Müller Auslegung.xml" could not be opened: the 1252 bytes went
// to the file system, whose names are UTF-8.
TEST_F(DataFileTest, ACaseSavesAndOpensInAFolderAndUnderANameWithUmlauts) {
  EnterCase();
  const std::string folder = m_dir.file("Kunden M\xc3\xbcller GmbH");
  ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
  const std::string path = m_dir.file(
      "Kunden M\xfcller GmbH/M\xfcller Auslegung \xbd Stra\xdf"
      "e.xml");
  ChooseFile(path);
  ClickToolBar(ID_FILE_SAVE);
  EXPECT_TRUE(TestSeams::MessageBoxes().empty());
  EXPECT_EQ(testutil::ListDir(folder), std::vector<std::string>{"M\xc3\xbcller Auslegung \xc2\xbd Stra\xc3\x9f"
                                                                "e.xml"});
  Answer({IDYES});
  Command(ID_FILE_NEW);
  EXPECT_EQ(CString(""), Text(FluidPage(), IDC_VK_NO));
  ChooseFile(path);
  ClickToolBar(ID_FILE_OPEN);
  EXPECT_EQ(CString("VK-4711"), Text(FluidPage(), IDC_VK_NO));
  EXPECT_EQ(1u, TestSeams::MessageBoxes().size());  // only New asked
}

// A folder whose name 1252 cannot hold ("Клиенты") is refused with a box
// when it is chosen, and nothing is written anywhere. The box came in
// English in the German interface: the platform showed its own text.
struct RefusalCase {
  const char* lang;
  const char* first;  // the box's text before the name
  const char* rest;   // and after it
  const char* caption;
};
class DataFileRefusalTest : public DataFileTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(DataFileRefusalTest, AFolderWithCyrillicLettersIsRefusedWithAClearBoxInTheInterfaceLanguage) {
  const RefusalCase& c = GetParam();
  if (std::string(c.lang) == "de") SwitchLanguage(2, 100);
  EnterCase();
  const std::string cyrillic = m_dir.file("\xd0\x9a\xd0\xbb\xd0\xb8\xd0\xb5\xd0\xbd\xd1\x82\xd1\x8b");
  ASSERT_EQ(mkdir(cyrillic.c_str(), 0755), 0);
  TestSeams::SetToolkitFileDialogHandler([&](const TestSeams::FileDialogRecord&, std::string& chosen) {
    chosen = cyrillic + "/case.xml";
    return TRUE;
  });
  ClickToolBar(ID_FILE_SAVE);
  TestSeams::SetToolkitFileDialogHandler(nullptr);
  ASSERT_EQ(1u, TestSeams::MessageBoxes().size());
  const TestSeams::MessageBoxRecord& box = TestSeams::MessageBoxes()[0];
  EXPECT_EQ(CString(c.first) + (m_dir.path() + "/" + std::string(7, '?') + "/case.xml").c_str() + c.rest, box.text);
  EXPECT_EQ(CString(c.caption), box.caption);
  EXPECT_TRUE(testutil::ListDir(cyrillic).empty());
  EXPECT_EQ(testutil::ListDir(m_dir.path()).size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Languages, DataFileRefusalTest,
    ::testing::Values(RefusalCase{"en", "The name\n",
                                  "\ncontains characters that cannot be used in file names here.\n"
                                  "Please choose a folder and file name without them.",
                                  "File name"},
                      RefusalCase{"de", "Der Name\n",
                                  "\nenth\xe4lt Zeichen, die hier in Dateinamen nicht verwendet werden k\xf6nnen.\n"
                                  "Bitte w\xe4hlen Sie einen Ordner und einen Dateinamen ohne diese Zeichen.",
                                  "Dateiname"}),
    [](const ::testing::TestParamInfo<RefusalCase>& info) { return std::string(info.param.lang); });

TEST_F(DataFileTest, APressureReferenceTheComboLacksIsKeptWhenThePageIsLeft) {
  EnterCase();
  const std::string path = m_dir.file("case.xml");
  ASSERT_TRUE(theApp.SaveDataFile(path.c_str()));
  std::string text = testutil::ReadFile(path);
  text = Cut(text, "<reference>", "</reference>");  // the pressure's: reference 0
  testutil::WriteFile(path, text);
  ASSERT_TRUE(theApp.OpenDataFile(path.c_str()));
  const CUnitValue opened = g_PhysicalData.m_pressure;
  EXPECT_EQ(PRESSURE_REFERENCE_NONE, opened.m_nReference);
  EXPECT_EQ(CString(""), Selected(FluidPage(), IDC_PRESSURE_REFERENCE));
  EXPECT_EQ(CString("bar"), Selected(FluidPage(), IDC_PRESSURE_UNIT));
  ClickToolBar(102);
  ClickToolBar(100);
  ExpectSameValue(opened, g_PhysicalData.m_pressure);
}

}  // namespace
}  // namespace program
