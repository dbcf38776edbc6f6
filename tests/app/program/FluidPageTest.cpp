// The fluid-data page in the running program: the validation before the
// results page, the standardised values as the user types, the flow type,
// the translated boxes of both pages after a language change, a fluid
// chosen from the catalogue, and "New" with its question.
#include "ProgramHarness.h"

#include <cmath>
#include <string>
#include <tuple>
#include <vector>

#include "ClipboardText.h"
#include "DroppedList.h"
#include "UnitManager.h"

namespace program {
namespace {

using FluidPageTest = ProgramTest;

CPageFluid& Page() { return Main().m_PageFluid; }

// ---- validation -------------------------------------------------------------------------------

struct ValidationCase {
  const char* flow;
  const char* pressure;
  int reference;
  const char* density;
  const char* viscosity;
  const char* temperature;  // degrees Celsius
  const char* lines;        // the box's text; "" when the page may be entered
};

class ValidationTest : public ProgramTest, public ::testing::WithParamInterface<ValidationCase> {};

TEST_P(ValidationTest, TheResultsPageIsEnteredOnlyWithValidValues) {
  const ValidationCase& c = GetParam();
  Enter(Page(), IDC_FLOW_NOM, c.flow);
  Enter(Page(), IDC_PRESSURE, c.pressure);
  Choose(Page(), IDC_PRESSURE_REFERENCE, static_cast<DWORD_PTR>(c.reference));
  Enter(Page(), IDC_DENSITY, c.density);
  Enter(Page(), IDC_VISCOSITY, c.viscosity);
  Enter(Page(), IDC_TEMPERATURE, c.temperature);
  TestSeams::ClearMessageBoxes();
  ClickToolBar(101);
  if (c.lines[0] == '\0') {
    EXPECT_TRUE(TestSeams::MessageBoxes().empty());
    EXPECT_EQ(&Main().m_PageResults, Main().m_pActivePage);
    EXPECT_TRUE(Main().GetToolBar()->IsButtonChecked(101));
    return;
  }
  ASSERT_EQ(1u, TestSeams::MessageBoxes().size());
  const TestSeams::MessageBoxRecord& box = TestSeams::MessageBoxes()[0];
  EXPECT_EQ(CString(c.lines), box.text);
  EXPECT_EQ(CString("ZEL EMF: Error"), box.caption);
  EXPECT_EQ(UINT(MB_ICONERROR), box.type & MB_ICONMASK);
  EXPECT_EQ(&Main().m_PageFluid, Main().m_pActivePage);
  EXPECT_TRUE(Main().GetToolBar()->IsButtonChecked(100));
  EXPECT_FALSE(Main().GetToolBar()->IsButtonChecked(101));
}

const char kFlow[] = "Please specify a valid nom. flow value.\n";
const char kPressure[] = "Please specify a valid pressure value.\n";
const char kDensity[] = "Please specify a valid density value.\n";
const char kViscosity[] = "Please specify a valid viscosity value.\n";
const char kTemperature[] = "Please specify a valid temperature value.\n";

INSTANTIATE_TEST_SUITE_P(
    Values, ValidationTest,
    ::testing::Values(
        // Empty edits read 0: an absolute pressure of 0 fails, 0 degC does not.
        ValidationCase{"", "", 1, "", "", "",
                       "Please specify a valid nom. flow value.\nPlease specify a valid pressure value.\n"
                       "Please specify a valid density value.\nPlease specify a valid viscosity value.\n"},
        // A gauge pressure of 0 is 1.013 bar abs.
        ValidationCase{"", "", 2, "1", "1", "20", "Please specify a valid nom. flow value.\n"},
        ValidationCase{"10", "2", 1, "1", "1", "-300", "Please specify a valid temperature value.\n"},
        ValidationCase{"10", "-1", 2, "0", "1", "20",
                       "Please specify a valid density value.\n"},  // -1 bar gauge is 0.013 bar abs.
        ValidationCase{"10", "0", 2, "1", "1", "0", ""}));

// ---- texts that are no number --------------------------------------------------------------

// A typed "1.3888889e-5" stands as "1.3888889-5" (the edit refuses the 'e',
// the sign may stand anywhere), and the case was sized as 1.3888889: the
// longest leading number counted.
struct TypedCase {
  const char* typed;
  const char* shown;  // as the edit holds it in English (German: the comma)
  double value;       // the number read; NaN: no number
};

const double kNoNumber = std::nan("");

const TypedCase kTypedCases[] = {
    {"1.3888889-5", "1.3888889-5", kNoNumber},
    {"1.3888889e-5", "1.3888889-5", kNoNumber},
    {"-", "-", kNoNumber},
    {"1-", "1-", kNoNumber},
    {"1,5,", "1.5", 1.5},
    {"1e-9", "1-9", kNoNumber},
    {"e5", "5", 5.0},
    {"  12 ", "12", 12.0},
    {"12-", "12-", kNoNumber},
};

// The five value edits, each with the line it fails with and the static
// that shows its standardised value.
struct ValueEdit {
  UINT nEdit;
  UINT nStandardised;
  const char* english;
  const char* german;
  CUnitValue CPhysicalData::*value;
};

const ValueEdit kValueEdits[] = {
    {IDC_FLOW_NOM, IDC_FLOW_NOM_CALC, "Please specify a valid nom. flow value.\n",
     "Bitte geben Sie einen g\xfcltigen Nenndurchfluss an.\n", &CPhysicalData::m_flow},
    {IDC_PRESSURE, IDC_PRESSURE_CALC, "Please specify a valid pressure value.\n",
     "Bitte geben Sie einen g\xfcltigen Druck an.\n", &CPhysicalData::m_pressure},
    {IDC_DENSITY, IDC_DENSITY_CALC, "Please specify a valid density value.\n",
     "Bitte geben Sie eine g\xfcltige Dichte an.\n", &CPhysicalData::m_density},
    {IDC_VISCOSITY, IDC_VISCOSITY_CALC, "Please specify a valid viscosity value.\n",
     "Bitte geben Sie eine g\xfcltige Viskosit\xe4t an.\n", &CPhysicalData::m_viscosity},
    {IDC_TEMPERATURE, IDC_TEMPERATURE_CALC, "Please specify a valid temperature value.\n",
     "Bitte geben Sie eine g\xfcltige Temperatur an.\n", &CPhysicalData::m_temperature},
};

// The record keeps the last number, and shows no standardised value; the
// results page is not entered, with the edit's line in the box, and nothing
// is sized.
void ExpectRefusedWithItsLine(const ValueEdit& edit, const CUnitValue& before, bool bGerman) {
  EXPECT_EQ(before.m_dValue, (g_PhysicalData.*edit.value).m_dValue);
  EXPECT_EQ(CString(""), Text(Page(), edit.nStandardised));
  TestSeams::ClearMessageBoxes();
  ClickToolBar(101);
  ASSERT_EQ(1u, TestSeams::MessageBoxes().size());
  EXPECT_EQ(CString(bGerman ? edit.german : edit.english), TestSeams::MessageBoxes()[0].text);
  EXPECT_EQ(CString(bGerman ? "ZEL EMF: Fehler" : "ZEL EMF: Error"), TestSeams::MessageBoxes()[0].caption);
  EXPECT_EQ(&Main().m_PageFluid, Main().m_pActivePage);
  EXPECT_EQ(0, g_ResultData.GetSize()) << "sized";
}

class TypedTextTest : public ProgramTest, public ::testing::WithParamInterface<std::tuple<const char*, TypedCase>> {};

TEST_P(TypedTextTest, ATextThatIsNoNumberIsRefusedWithItsLineAndNothingIsSized) {
  const bool bGerman = std::string(std::get<0>(GetParam())) == "de";
  const TypedCase& c = std::get<1>(GetParam());
  if (bGerman) SwitchLanguage(2, 100);
  CString shown(c.shown);
  if (bGerman) shown.Replace('.', ',');
  for (const ValueEdit& edit : kValueEdits) {
    SCOPED_TRACE(edit.english);
    EnterWaterCase();
    const CUnitValue before = g_PhysicalData.*edit.value;
    Enter(Page(), edit.nEdit, c.typed);
    EXPECT_EQ(shown, Text(Page(), edit.nEdit));
    if (!std::isnan(c.value)) {
      EXPECT_EQ(c.value, (g_PhysicalData.*edit.value).m_dValue);
      EXPECT_FALSE(Text(Page(), edit.nStandardised).IsEmpty());
      CString errors;
      EXPECT_TRUE(Page().Validate(&errors, TRUE)) << errors;
      continue;
    }
    ExpectRefusedWithItsLine(edit, before, bGerman);
    // Leaving for the configuration page first does not get it through.
    ClickToolBar(102);
    TestSeams::ClearMessageBoxes();
    ClickToolBar(101);
    EXPECT_EQ(1u, TestSeams::MessageBoxes().size());
    EXPECT_EQ(0, g_ResultData.GetSize()) << "sized";
    ClickToolBar(100);
  }
}

INSTANTIATE_TEST_SUITE_P(Texts, TypedTextTest,
                         ::testing::Combine(::testing::Values("en", "de"), ::testing::ValuesIn(kTypedCases)));

// Texts that read as no finite number: a run of 400 digits pasted (all of
// them get in) reads as infinity, and texts no key can type but a program
// or an opened case can put there ("inf", "1e999", exponents). Each is
// refused with the field's line, in both languages, as any text that is no
// number; the record keeps its number.
struct NoFiniteCase {
  const char* text;
  bool pasted;  // else set as the field's text
};
const std::string kFourHundredDigits = "1" + std::string(399, '0');
const std::string kNegativeDigits = "-" + kFourHundredDigits + ".5";
const NoFiniteCase kNoFiniteCases[] = {{kFourHundredDigits.c_str(), true},
                                       {kFourHundredDigits.c_str(), false},
                                       {kNegativeDigits.c_str(), true},
                                       {"inf", false},
                                       {"NaN", false},
                                       {"1e999", false},
                                       {"1e2", false},
                                       {"2.05e1", false}};

class NoFiniteTextTest : public ProgramTest,
                         public ::testing::WithParamInterface<std::tuple<const char*, NoFiniteCase>> {};

TEST_P(NoFiniteTextTest, ATextThatReadsAsNoFiniteNumberIsRefusedWithItsLine) {
  const bool bGerman = std::string(std::get<0>(GetParam())) == "de";
  const NoFiniteCase& c = std::get<1>(GetParam());
  if (bGerman) SwitchLanguage(2, 100);
  for (const ValueEdit& edit : kValueEdits) {
    SCOPED_TRACE(edit.english);
    EnterWaterCase();
    const CUnitValue before = g_PhysicalData.*edit.value;
    CWnd* pEdit = Page().GetDlgItem(edit.nEdit);
    pEdit->SetFocus();
    if (c.pasted) {
      pEdit->SendMessage(EM_SETSEL, 0, -1);
      ASSERT_TRUE(testutil::PutTextOnClipboard(Main().m_hWnd, c.text));
      TestSeams::PressKey(pEdit->m_hWnd, 'V', MK_CONTROL);
    } else {
      pEdit->SetWindowText(c.text);
    }
    Page().GetDlgItem(IDC_FLUID_NAME)->SetFocus();
    TestSeams::ProcessEvents();
    CString shown(c.text);
    if (bGerman && c.pasted) shown.Replace('.', ',');
    EXPECT_EQ(shown, Text(Page(), edit.nEdit)) << "the whole text stands in the field";
    ExpectRefusedWithItsLine(edit, before, bGerman);
  }
}

INSTANTIATE_TEST_SUITE_P(Texts, NoFiniteTextTest,
                         ::testing::Combine(::testing::Values("en", "de"), ::testing::ValuesIn(kNoFiniteCases)));

// A text refused on the page does not stay a fault once a case is opened
// over it or the case is new.
TEST_F(FluidPageTest, ATextThatIsNoNumberIsForgottenWithTheCaseItWasTypedInto) {
  EnterWaterCase();
  Enter(Page(), IDC_TEMPERATURE, "20-");
  ClickToolBar(102);
  // The case is replaced behind the page's back, as opening a file does.
  g_PhysicalData.m_temperature.m_dValue = 25.0;
  g_PhysicalData.m_temperature.m_dBaseValue = 298.0;
  CString errors;
  EXPECT_TRUE(Page().Validate(&errors, FALSE)) << errors;
  ClickToolBar(100);
  EXPECT_EQ(CString("25"), Text(Page(), IDC_TEMPERATURE));
  Enter(Page(), IDC_PRESSURE, "-");
  EXPECT_FALSE(Page().Validate(&errors, TRUE));
  Answer({IDYES});
  Command(ID_FILE_NEW);
  EnterWaterCase();
  EXPECT_TRUE(Page().Validate(&errors, TRUE)) << errors;
}

TEST_F(FluidPageTest, StandardisedValuesFollowTheInputAsTheUserTypes) {
  Enter(Page(), IDC_FLOW_NOM, "10");  // m3/h
  Enter(Page(), IDC_DENSITY, "1.5");  // kg/l
  EXPECT_EQ(CString("15000"), Text(Page(), IDC_FLOW_NOM_CALC));
  // A volume flow is recomputed with the density...
  Enter(Page(), IDC_DENSITY, "2");
  EXPECT_EQ(CString("20000"), Text(Page(), IDC_FLOW_NOM_CALC));
  Enter(Page(), IDC_TEMPERATURE, "20");
  EXPECT_EQ(CString("293"), Text(Page(), IDC_TEMPERATURE_CALC));  // the catalogue's degC is K - 273
  Enter(Page(), IDC_PRESSURE, "1");
  Choose(Page(), IDC_PRESSURE_REFERENCE, PRESSURE_REFERENCE_GAUGE);
  Choose(Page(), IDC_PRESSURE_UNIT, static_cast<DWORD_PTR>(g_PhysicalData.m_pressure.m_nId));
  EXPECT_EQ(CString("2.013"), Text(Page(), IDC_PRESSURE_CALC));

  // ...a mass flow is not. Switching the type refills the units: the
  // configured m3/h is no mass unit, so the first one is taken.
  Choose(Page(), IDC_FLOW_TYPE, FLOW_TYPE_MASS);
  EXPECT_EQ(UNIT_TYPE_MASS_FLOW, g_PhysicalData.m_flow.m_nType);
  auto* pUnits = static_cast<CComboBox*>(Page().GetDlgItem(IDC_FLOW_UNIT));
  EXPECT_EQ(0, pUnits->GetCurSel());
  const CString before = Text(Page(), IDC_FLOW_NOM_CALC);
  Enter(Page(), IDC_DENSITY, "3");
  EXPECT_EQ(before, Text(Page(), IDC_FLOW_NOM_CALC));
}

// A default unit that converts nothing (a user unit with conversion flags
// the units do not support) gave the empty case a standardised 0: File >
// New shows no standardised value for it and logs the unit.
TEST_F(FluidPageTest, ADefaultUnitThatConvertsNothingShowsNoStandardisedValue) {
  CUnit flagged;
  flagged.m_strName = "bar flagged";
  flagged.m_nType = UNIT_TYPE_PRESSURE;
  flagged.m_nSystem = 1;
  flagged.m_dFactor = 0.5;  // no database unit's, so the unit is added as it is
  flagged.m_nFlags = 1;
  ASSERT_TRUE(CUnitManager::GetInstance()->AddUserUnit(flagged));
  const int nConfigured = g_Configuration.GetInt("units", "pressure");
  g_Configuration.SetInt("units", "pressure", flagged.m_nDbIndex);
  Command(ID_FILE_NEW);
  ASSERT_EQ(flagged.m_nId, g_PhysicalData.m_pressure.m_nId);
  EXPECT_EQ(CString(""), Text(Page(), IDC_PRESSURE_CALC));
  EXPECT_NE(CString(""), Text(Page(), IDC_TEMPERATURE_CALC)) << "the other units convert";
  EXPECT_NE(std::string::npos, TestLog().find("the empty case's 0 in 'bar flagged' cannot be converted"));
  g_Configuration.SetInt("units", "pressure", nConfigured);
  CUnitManager::GetInstance()->RemoveUserUnits();
  Command(ID_FILE_NEW);
  EXPECT_NE(CString(""), Text(Page(), IDC_PRESSURE_CALC));
}

// ---- the translated boxes after a language change ------------------------------------------

CWnd& FluidPageWindow() { return Main().m_PageFluid; }
CWnd& ConfigurationPageWindow() { return Main().m_PageConfiguration; }

// A box whose items are translator texts, on either page.
struct TranslatedBox {
  const char* name;
  CWnd& (*page)();
  UINT nId;
  std::vector<DWORD_PTR> data;
  std::vector<const char*> english;
  std::vector<const char*> german;
  DWORD_PTR selected;  // kLanguageOfStep: the language item the step chose
};

const DWORD_PTR kLanguageOfStep = static_cast<DWORD_PTR>(-2);

const std::vector<DWORD_PTR> kReferences = {PRESSURE_REFERENCE_ABSOLUTE, PRESSURE_REFERENCE_GAUGE};
const std::vector<DWORD_PTR> kFlowTypes = {FLOW_TYPE_VOLUME, FLOW_TYPE_MASS};

const TranslatedBox kTranslatedBoxes[] = {
    {"fluid pressure reference",
     FluidPageWindow,
     IDC_PRESSURE_REFERENCE,
     kReferences,
     {"abs.", "gauge"},
     {"abs.", "rel."},
     PRESSURE_REFERENCE_GAUGE},
    {"fluid flow type",
     FluidPageWindow,
     IDC_FLOW_TYPE,
     kFlowTypes,
     {"volume", "mass"},
     {"Volumen", "Masse"},
     FLOW_TYPE_MASS},
    {"configuration language",
     ConfigurationPageWindow,
     IDC_LANGUAGE,
     {0, 1, 2},
     {"Automatic", "English", "Deutsch"},
     {"Automatisch", "Englisch", "Deutsch"},
     kLanguageOfStep},
    {"configuration size type",
     ConfigurationPageWindow,
     IDC_SIZE_TYPE,
     {0, 1, 2},
     {"All", "DN", "ASME"},
     {"Alle", "DN", "ASME"},
     0},
    {"configuration pressure reference",
     ConfigurationPageWindow,
     IDC_PRESSURE_REFERENCE,
     kReferences,
     {"abs.", "gauge"},
     {"abs.", "rel."},
     PRESSURE_REFERENCE_GAUGE},
    {"configuration flow type",
     ConfigurationPageWindow,
     IDC_FLOW_TYPE,
     kFlowTypes,
     {"volume", "mass"},
     {"Volumen", "Masse"},
     FLOW_TYPE_MASS},
};

class LanguageSwitchTest : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    m_strLanguage = g_Configuration.GetString("application", "language");
    m_nSizeType = g_Configuration.GetInt("filter", "size-type");
    for (const char* key : kUnitKeys) m_units.push_back(g_Configuration.GetInt("units", key));
  }
  void TearDown() override {
    g_Configuration.SetString("application", "language", m_strLanguage);
    g_Configuration.SetInt("filter", "size-type", m_nSizeType);
    for (size_t i = 0; i < m_units.size(); ++i) g_Configuration.SetInt("units", kUnitKeys[i], m_units[i]);
    ProgramTest::TearDown();
  }

  static constexpr const char* kUnitKeys[] = {"pressure-reference", "flow-type", "flow"};
  CString m_strLanguage;
  int m_nSizeType = 0;
  std::vector<int> m_units;
};

// The boxes kept the texts of the start language after a switch; each is
// filled again and keeps its selection, and nothing the user chose changes
// (the configuration page's flow unit, refilled with the first unit on a
// flow-type notification, keeps the second).
TEST_F(LanguageSwitchTest, TheTranslatedBoxesFollowTheLanguageAndKeepTheirSelection) {
  Choose(FluidPageWindow(), IDC_PRESSURE_REFERENCE, PRESSURE_REFERENCE_GAUGE);
  Choose(FluidPageWindow(), IDC_FLOW_TYPE, FLOW_TYPE_MASS);
  ClickToolBar(102);
  Choose(ConfigurationPageWindow(), IDC_SIZE_TYPE, 0);
  Choose(ConfigurationPageWindow(), IDC_PRESSURE_REFERENCE, PRESSURE_REFERENCE_GAUGE);
  Choose(ConfigurationPageWindow(), IDC_FLOW_TYPE, FLOW_TYPE_MASS);
  auto* pFlowUnits = static_cast<CComboBox*>(ConfigurationPageWindow().GetDlgItem(IDC_FLOW_UNIT));
  ASSERT_GT(pFlowUnits->GetCount(), 1);
  Choose(ConfigurationPageWindow(), IDC_FLOW_UNIT, pFlowUnits->GetItemData(1));
  ClickToolBar(100);  // back to the fluid page, the settings written

  struct Step {
    int nLanguageItem;
    const char* language;
  };
  const Step steps[] = {{1, "en"}, {2, "de"}, {1, "en"}};
  for (const Step& step : steps) {
    SCOPED_TRACE(step.language);
    SwitchLanguage(step.nLanguageItem);
    ASSERT_EQ(CString(step.language), CWinAppEx::GetCurrentLanguage());
    ASSERT_EQ(&FluidPageWindow(), Main().m_pActivePage);
    const bool bGerman = CString(step.language) == "de";
    for (const TranslatedBox& box : kTranslatedBoxes) {
      SCOPED_TRACE(box.name);
      auto* pBox = static_cast<CComboBox*>(box.page().GetDlgItem(box.nId));
      const std::vector<const char*>& texts = bGerman ? box.german : box.english;
      ASSERT_EQ(static_cast<int>(texts.size()), pBox->GetCount());
      for (int i = 0; i < pBox->GetCount(); ++i) {
        CString strItem;
        pBox->GetLBText(i, strItem);
        EXPECT_EQ(CString(texts[i]), strItem) << i;
        EXPECT_EQ(box.data[i], pBox->GetItemData(i)) << i;
      }
      const DWORD_PTR selected =
          box.selected == kLanguageOfStep ? static_cast<DWORD_PTR>(step.nLanguageItem) : box.selected;
      ASSERT_GE(pBox->GetCurSel(), 0);
      EXPECT_EQ(selected, pBox->GetItemData(pBox->GetCurSel()));
    }
    EXPECT_EQ(1, pFlowUnits->GetCurSel());
    EXPECT_EQ(UNIT_TYPE_MASS_FLOW, g_PhysicalData.m_flow.m_nType);
    if (bGerman) {
      Shot(Main(), "main_fluid_switched_de");
      ClickToolBar(102);
      Shot(Main(), "main_configuration_switched_de");
      ClickToolBar(100);
    }
  }
}

// The pressure reference's short list (two items in a template height of
// 60 dialog units) opens under its field showing both items, without a
// scroll bar and without empty room under them, on both pages and in both
// languages.
TEST_F(LanguageSwitchTest, ThePressureReferenceListsShowAllTheirItems) {
  for (const auto& [nLanguageItem, language] : {std::pair<int, const char*>{1, "en"}, {2, "de"}}) {
    SCOPED_TRACE(language);
    SwitchLanguage(nLanguageItem);
    ASSERT_EQ(CString(language), CWinAppEx::GetCurrentLanguage());
    for (const auto& [page, nToolBar, name] :
         {std::tuple<CWnd& (*)(), UINT, const char*>{FluidPageWindow, 100, "fluid"},
          {ConfigurationPageWindow, 102, "configuration"}}) {
      SCOPED_TRACE(name);
      ClickToolBar(nToolBar);
      auto* pBox = static_cast<CComboBox*>(page().GetDlgItem(IDC_PRESSURE_REFERENCE));
      ASSERT_EQ(2, pBox->GetCount());
      RECT rcTemplate = {0, 0, 0, 60};
      ASSERT_TRUE(::MapDialogRect(page().m_hWnd, &rcTemplate));
      const testutil::DroppedList d =
          testutil::OpenDroppedList(pBox->m_hWnd, ShotPath(std::string("pressure_reference_") + name + "_" + language));
      ASSERT_TRUE(d.bOpened);
      EXPECT_EQ(rcTemplate.bottom, d.rcDropped.bottom - d.rcDropped.top);
      EXPECT_GE(d.view.rcList.top, d.rcField.bottom - 1);
      EXPECT_LE(d.view.rcList.bottom, d.rcDropped.bottom);
      EXPECT_EQ(2, d.view.nShownItems);
      EXPECT_FALSE(d.view.bScrollBar);
    }
  }
  ClickToolBar(100);
}

TEST_F(FluidPageTest, AFluidFromTheCatalogueBringsItsInterpolatedDensityAndViscosity) {
  Enter(Page(), IDC_FLOW_NOM, "10");
  Enter(Page(), IDC_FLUID_NAME, "water");
  g_nestedDialog = [](CWnd* pDlg) {
    CWnd* pTemperature = pDlg->GetDlgItem(IDC_TEMPERATURE);
    pTemperature->SetFocus();
    pTemperature->SendMessage(EM_SETSEL, 0, -1);
    pTemperature->SendMessage(WM_CLEAR, 0, 0);
    TestSeams::TypeText(pTemperature->m_hWnd, "20.5");  // between two table rows
    pDlg->GetDlgItem(IDC_CONCENTRATION)->SetFocus();
    TestSeams::ProcessEvents();
    Shot(*pDlg, "select_fluid_from_main");
    TestSeams::Click(pDlg->GetDlgItem(IDOK)->m_hWnd);
  };
  TestSeams::Click(Page().GetDlgItem(IDC_SEARCH_NAME)->m_hWnd);
  TestSeams::ProcessEvents();
  // Halfway between the rows at 20 and 21 degC of the water table.
  EXPECT_EQ(CString("998.101"), Text(Page(), IDC_DENSITY));
  EXPECT_EQ(CString("kg/m\xb3"), Selected(Page(), IDC_DENSITY_UNIT_COMBO));
  EXPECT_EQ(CString("0.998101"), Text(Page(), IDC_DENSITY_CALC));
  EXPECT_EQ(CString("0.989567"), Text(Page(), IDC_VISCOSITY));
  EXPECT_FALSE(Text(Page(), IDC_FLUID_NAME).IsEmpty());
  // The flow typed before the search was kept, and its mass flow follows the
  // new density: 10 m3/h x 998.101 kg/m3.
  EXPECT_EQ(CString("10"), Text(Page(), IDC_FLOW_NOM));
  EXPECT_EQ(CString("9981.01"), Text(Page(), IDC_FLOW_NOM_CALC));
  Shot(Main(), "main_fluid_water_en");
}

TEST_F(FluidPageTest, CancellingTheFluidSearchLeavesThePageAsItWas) {
  Enter(Page(), IDC_FLUID_NAME, "my fluid");
  Enter(Page(), IDC_DENSITY, "1.1");
  TestSeams::Click(Page().GetDlgItem(IDC_SEARCH_FORMULA)->m_hWnd);  // no handler: cancelled
  TestSeams::ProcessEvents();
  EXPECT_EQ(CString("my fluid"), Text(Page(), IDC_FLUID_NAME));
  EXPECT_EQ(CString("1.1"), Text(Page(), IDC_DENSITY));
  EXPECT_EQ(CString("my fluid"), g_PhysicalData.m_strFluidName);
}

TEST_F(FluidPageTest, NewAsksFirstAndOnlyYesResetsTheCase) {
  Enter(Page(), IDC_FLUID_NAME, "kept");
  ClickToolBar(102);
  Answer({IDNO});
  Command(ID_FILE_NEW);
  ASSERT_EQ(1u, TestSeams::MessageBoxes().size());
  EXPECT_EQ(CString("All data will be reset.\nDo you really want to continue?."), TestSeams::MessageBoxes()[0].text);
  EXPECT_EQ(CString("ZEL EMF: Confirm"), TestSeams::MessageBoxes()[0].caption);
  EXPECT_EQ(UINT(MB_YESNO | MB_ICONQUESTION), TestSeams::MessageBoxes()[0].type);
  EXPECT_EQ(&Main().m_PageConfiguration, Main().m_pActivePage);
  EXPECT_EQ(CString("kept"), g_PhysicalData.m_strFluidName);

  // With mass flow configured, the new case's flow unit is a mass unit (set
  // on the fluid page: leaving the configuration page writes its own).
  ClickToolBar(100);
  g_Configuration.SetInt("units", "flow-type", FLOW_TYPE_MASS);
  g_Configuration.SetInt("units", "flow", UNIT_DB_MASS_FLOW_KG_H);
  Answer({IDYES});
  Command(ID_FILE_NEW);
  EXPECT_EQ(&Main().m_PageFluid, Main().m_pActivePage);
  EXPECT_EQ(CString(""), g_PhysicalData.m_strFluidName);
  EXPECT_EQ(CString(""), Text(Page(), IDC_FLUID_NAME));
  EXPECT_EQ(UNIT_TYPE_MASS_FLOW, g_PhysicalData.m_flow.m_nType);
  EXPECT_EQ(UNIT_DB_MASS_FLOW_KG_H, g_PhysicalData.m_flow.m_nDbIndex);
  EXPECT_EQ(CString("kg/h"), Selected(Page(), IDC_FLOW_UNIT));
  EXPECT_EQ(0, g_ResultData.GetSize());
  EXPECT_FALSE(Main().GetToolBar()->IsButtonEnabled(ID_FILE_PDF));
  g_Configuration.SetInt("units", "flow-type", FLOW_TYPE_VOLUME);
  g_Configuration.SetInt("units", "flow", UNIT_DB_VOLUME_FLOW_M3_H);
}

struct LanguageCase {
  const char* setting;
  const char* language;
};
class LanguageTest : public ProgramTest, public ::testing::WithParamInterface<LanguageCase> {};

TEST_P(LanguageTest, OnlyGermanAndEnglishAreTaken) {
  theApp.ApplyLanguage(GetParam().setting);
  EXPECT_EQ(CString(GetParam().language), CWinAppEx::GetCurrentLanguage());
  CString file;
  Main().GetMenu()->GetMenuString(0, file, MF_BYPOSITION);
  EXPECT_EQ(CString(GetParam().language[0] == 'd' ? "&Datei" : "&File"), file);
}

INSTANTIATE_TEST_SUITE_P(Codes, LanguageTest,
                         ::testing::Values(LanguageCase{"de", "de"}, LanguageCase{"DE", "de"}, LanguageCase{"De", "de"},
                                           LanguageCase{"en", "en"}, LanguageCase{"fr", "en"}, LanguageCase{"", "en"},
                                           LanguageCase{"deu", "en"}));

// Every page is as tall as the results page; the vertical divider grew with
// it and ran through the rule below it into the note. It ends above the rule,
// at the default size and maximised.
TEST_F(FluidPageTest, TheVerticalDividerEndsAboveTheRuleBelowIt) {
  const bool bWasZoomed = Main().IsZoomed();
  for (const bool bMaximised : {false, true}) {
    SCOPED_TRACE(bMaximised ? "maximised" : "default size");
    Main().ShowWindow(bMaximised ? SW_MAXIMIZE : SW_RESTORE);
    TestSeams::ProcessEvents();
    CRect rcDivider, rcRule, rcPage;
    Page().GetDlgItem(IDC_VLINE1)->GetWindowRect(&rcDivider);
    Page().GetDlgItem(IDC_HLINE3)->GetWindowRect(&rcRule);
    Page().GetWindowRect(&rcPage);
    EXPECT_GT(rcPage.bottom, rcRule.bottom) << "the page reaches below the rule";
    EXPECT_LT(rcDivider.bottom, rcRule.top);
    EXPECT_GT(rcDivider.Height(), rcRule.top - rcDivider.top - 20) << "the divider still reaches down to the rule";
    Shot(Main(), std::string("fluid_divider_") + (bMaximised ? "maximised" : "default"));
  }
  Main().ShowWindow(bWasZoomed ? SW_MAXIMIZE : SW_RESTORE);
  TestSeams::ProcessEvents();
}

}  // namespace
}  // namespace program
