// Values that are finite as typed but not in their base unit, in the running
// program, in English and German: each is refused with its field's line
// before sizing, and a save of such a case fails with the box of a record
// that cannot be written and leaves the file on disk as it was. Every case
// the program tests size saves and reopens as it was.
#include "ProgramHarness.h"

#include <cfloat>
#include <cstring>
#include <string>
#include <tuple>
#include <vector>

#include "ScratchDir.h"
#include "UnitManager.h"
#include "win/NumberText.h"

namespace program {
namespace nonfinite {
namespace {

CPageFluid& Page() { return Main().m_PageFluid; }

bool IsGerman(const char* lang) { return std::string(lang) == "de"; }

// The text of the only box shown since the boxes were cleared.
CString OnlyBox() {
  const std::vector<TestSeams::MessageBoxRecord>& boxes = TestSeams::MessageBoxes();
  EXPECT_EQ(1u, boxes.size());
  return boxes.empty() ? CString("(no box)") : boxes[0].text;
}
CString OnlyBoxCaption() {
  return TestSeams::MessageBoxes().empty() ? CString() : TestSeams::MessageBoxes()[0].caption;
}

// The largest double as the user types it: 309 digits.
const std::string kLargestTyped = FormatDouble(DBL_MAX, std::chars_format::fixed, 0).GetString();
// A density of 1 followed by 308 zeros (kg/l): times a volume flow it is
// beyond every double in kg/h.
const std::string kDensity309Digits = "1" + std::string(308, '0');

// The item of a unit combo whose unit has the largest factor.
DWORD_PTR LargestUnit(UINT nCombo) {
  auto* pCombo = static_cast<CComboBox*>(Page().GetDlgItem(nCombo));
  DWORD_PTR largest = static_cast<DWORD_PTR>(-1);
  double dLargest = 0.0;
  for (int i = 0; i < pCombo->GetCount(); ++i) {
    CUnit unit;
    if (!CUnitManager::GetInstance()->GetUnitById(unit, static_cast<int>(pCombo->GetItemData(i)))) continue;
    if (unit.m_dFactor > dLargest) {
      dLargest = unit.m_dFactor;
      largest = pCombo->GetItemData(i);
    }
  }
  return largest;
}

struct Line {
  const char* english;
  const char* german;
};
const Line kFlowLine = {"Please specify a valid nom. flow value.\n",
                        "Bitte geben Sie einen g\xfcltigen Nenndurchfluss an.\n"};
const Line kPressureLine = {"Please specify a valid pressure value.\n",
                            "Bitte geben Sie einen g\xfcltigen Druck an.\n"};
const Line kDensityLine = {"Please specify a valid density value.\n", "Bitte geben Sie eine g\xfcltige Dichte an.\n"};
const Line kViscosityLine = {"Please specify a valid viscosity value.\n",
                             "Bitte geben Sie eine g\xfcltige Viskosit\xe4t an.\n"};

// One value typed into the water case (10 m3/h, 1 kg/l, 1 mPa.s, 20 degC,
// 2 bar abs.), in the largest unit of its combo or in the unit it has.
struct OverflowCase {
  const char* name;
  int nFlowType;
  UINT nEdit;
  UINT nUnitCombo;  // 0: the unit the water case has
  const std::string* typed;
  std::vector<Line> lines;  // in the box's order
  const char* unsaved;      // the first value the save cannot write
};
void PrintTo(const OverflowCase& c, std::ostream* os) { *os << c.name; }

const OverflowCase kOverflowCases[] = {
    {"density_of_309_digits", FLOW_TYPE_VOLUME, IDC_DENSITY, 0, &kDensity309Digits, {kFlowLine}, "flow"},
    {"largest_volume_flow_in_largest_unit",
     FLOW_TYPE_VOLUME,
     IDC_FLOW_NOM,
     IDC_FLOW_UNIT,
     &kLargestTyped,
     {kFlowLine},
     "flow"},
    {"largest_mass_flow_in_largest_unit",
     FLOW_TYPE_MASS,
     IDC_FLOW_NOM,
     IDC_FLOW_UNIT,
     &kLargestTyped,
     {kFlowLine},
     "flow"},
    {"largest_pressure_in_largest_unit",
     FLOW_TYPE_VOLUME,
     IDC_PRESSURE,
     IDC_PRESSURE_UNIT,
     &kLargestTyped,
     {kPressureLine},
     "pressure"},
    // An infinite density makes the volume flow's mass flow infinite too.
    {"largest_density_in_largest_unit",
     FLOW_TYPE_VOLUME,
     IDC_DENSITY,
     IDC_DENSITY_UNIT_COMBO,
     &kLargestTyped,
     {kFlowLine, kDensityLine},
     "density"},
    {"largest_viscosity_in_largest_unit",
     FLOW_TYPE_VOLUME,
     IDC_VISCOSITY,
     IDC_VISCOSITY_UNIT_COMBO,
     &kLargestTyped,
     {kViscosityLine},
     "viscosity"},
};

class OverflowTest : public ProgramTest, public ::testing::WithParamInterface<std::tuple<const char*, OverflowCase>> {
 protected:
  testutil::ScratchDir m_dir;
};

// A density of "1" and 308 zeros made the flow infinite in kg/h: the page
// showed INF and validated, 37 meters were sized with a pressure loss of
// inf, the save wrote "inf" and said nothing, and the file did not open
// again.
TEST_P(OverflowTest, IsRefusedWithItsLineAndNotSavedOverThePreviousFile) {
  const bool bGerman = IsGerman(std::get<0>(GetParam()));
  const OverflowCase& c = std::get<1>(GetParam());
  if (bGerman) SwitchLanguage(2, 100);
  if (c.nFlowType == FLOW_TYPE_MASS) Choose(Page(), IDC_FLOW_TYPE, FLOW_TYPE_MASS);
  EnterWaterCase();
  Enter(Page(), IDC_CUSTOMER_DETAILS, "M\xfcller & S\xf6hne");
  const std::string path = m_dir.file("case.xml");
  ChooseFile(path);
  ClickToolBar(ID_FILE_SAVE);
  ASSERT_TRUE(TestSeams::MessageBoxes().empty());
  const std::string previous = testutil::ReadFile(path);
  ASSERT_NE(std::string::npos, previous.find("M\xfcller"));

  if (c.nUnitCombo != 0) Choose(Page(), c.nUnitCombo, LargestUnit(c.nUnitCombo));
  Enter(Page(), c.nEdit, c.typed->c_str());
  Enter(Page(), IDC_CUSTOMER_DETAILS, "changed");
  Shot(Main(), std::string("nonfinite_") + std::get<0>(GetParam()) + "_" + c.name);

  CString expected;
  for (const Line& line : c.lines) expected += bGerman ? line.german : line.english;
  TestSeams::ClearMessageBoxes();
  ClickToolBar(101);
  EXPECT_EQ(expected, OnlyBox());
  EXPECT_EQ(CString(bGerman ? "ZEL EMF: Fehler" : "ZEL EMF: Error"), OnlyBoxCaption());
  EXPECT_EQ(&Page(), Main().m_pActivePage);
  EXPECT_EQ(0, g_ResultData.GetSize()) << "sized";

  // Saved over the file, as the user confirms it: the file dialog's
  // question, then the failed save's box.
  TestSeams::ClearMessageBoxes();
  ClickToolBar(ID_FILE_SAVE);
  const std::vector<TestSeams::MessageBoxRecord> boxes = TestSeams::MessageBoxes();
  ASSERT_EQ(2u, boxes.size());
  EXPECT_EQ(
      CString(bGerman ? "Die physikalischen Daten konnten nicht gespeichert werden!" : "Could not save physical data!"),
      boxes[1].text);
  EXPECT_EQ(CString(bGerman ? "ZEL EMF: Fehler" : "ZEL EMF: Error"), boxes[1].caption);
  EXPECT_EQ(UINT(MB_ICONERROR), boxes[1].type & MB_ICONMASK);
  // The record's line of the value, and no second line for it.
  const std::string log = TestLog();
  const std::string line = std::string("coud not save ") + c.unsaved;
  EXPECT_NE(std::string::npos, log.find(line)) << log;
  EXPECT_EQ(log.find("not save"), log.rfind("not save")) << log;
  EXPECT_EQ(previous, testutil::ReadFile(path));
  EXPECT_EQ(std::vector<std::string>{"case.xml"}, testutil::ListDir(m_dir.path()));

  // The file is still the case saved before, and opens.
  TestSeams::ClearMessageBoxes();
  ClickToolBar(ID_FILE_OPEN);
  EXPECT_TRUE(TestSeams::MessageBoxes().empty());
  EXPECT_EQ(CString("M\xfcller & S\xf6hne"), Text(Page(), IDC_CUSTOMER_DETAILS));
  CString errors;
  EXPECT_TRUE(Page().Validate(&errors, TRUE)) << errors.GetString();
}

INSTANTIATE_TEST_SUITE_P(Values, OverflowTest,
                         ::testing::Combine(::testing::Values("en", "de"), ::testing::ValuesIn(kOverflowCases)),
                         [](const ::testing::TestParamInfo<std::tuple<const char*, OverflowCase>>& info) {
                           return std::string(std::get<0>(info.param)) + "_" + std::get<1>(info.param).name;
                         });

// ---- every case that validates saves and reopens -------------------------------------------------

// The cases the program tests enter, and the largest ones that still
// validate. Numbers with '.'; German types ','.
struct RoundTripCase {
  const char* name;
  int nFlowType;
  const char* flowUnit;  // "": the configured one
  const char* flow;
  const char* densityUnit;  // "": the configured one
  const char* density;
  const char* viscosity;
  const char* temperature;
  const char* pressure;
  int nReference;
};
void PrintTo(const RoundTripCase& c, std::ostream* os) { *os << c.name; }

const RoundTripCase kRoundTripCases[] = {
    {"water", FLOW_TYPE_VOLUME, "", "10", "", "1", "1", "20", "2", PRESSURE_REFERENCE_ABSOLUTE},
    {"data_file_case", FLOW_TYPE_VOLUME, "", "12.5", "", "0.9982", "1.25", "20.5", "2.5", PRESSURE_REFERENCE_GAUGE},
    {"gauge_zero_at_zero_degrees", FLOW_TYPE_VOLUME, "", "10", "", "1", "1", "0", "0", PRESSURE_REFERENCE_GAUGE},
    {"huge_flow", FLOW_TYPE_VOLUME, "", "99999999999999999999999", "", "1", "1", "20", "2",
     PRESSURE_REFERENCE_ABSOLUTE},
    {"small_flow_in_m3_per_s", FLOW_TYPE_VOLUME, "m\xb3/s", "0.0000630901964", "", "0.998201234567", "1.00212345678",
     "20.123456789", "2.00000000001", PRESSURE_REFERENCE_GAUGE},
    {"tiny_flow_in_m3_per_s", FLOW_TYPE_VOLUME, "m\xb3/s", "0.00000000001", "", "1", "1", "20", "2",
     PRESSURE_REFERENCE_ABSOLUTE},
    {"density_in_kg_per_m3", FLOW_TYPE_VOLUME, "", "10", "kg/m\xb3", "998.101", "0.989567", "20.5", "2",
     PRESSURE_REFERENCE_ABSOLUTE},
    {"denser_fluid", FLOW_TYPE_VOLUME, "", "20", "", "1.5", "1", "20", "2", PRESSURE_REFERENCE_ABSOLUTE},
    {"flow_9_density_1_25", FLOW_TYPE_VOLUME, "", "9", "", "1.25", "1", "20", "2", PRESSURE_REFERENCE_ABSOLUTE},
    {"flow_3_density_3", FLOW_TYPE_VOLUME, "", "3", "", "3", "1", "20", "1", PRESSURE_REFERENCE_GAUGE},
    {"below_atmosphere_gauge", FLOW_TYPE_VOLUME, "", "10", "", "1", "1", "20", "-1", PRESSURE_REFERENCE_GAUGE},
    {"mass_flow", FLOW_TYPE_MASS, "kg/h", "1000", "", "0.8", "3", "40", "6", PRESSURE_REFERENCE_ABSOLUTE},
    // The largest that validate: the density of 309 digits with a mass flow
    // (no product with it), the largest flow in L/h of water.
    {"density_of_309_digits_with_mass_flow", FLOW_TYPE_MASS, "kg/h", "10", "", kDensity309Digits.c_str(), "1", "20",
     "2", PRESSURE_REFERENCE_ABSOLUTE},
    {"largest_flow_in_litres_per_hour", FLOW_TYPE_VOLUME, "l/h", kLargestTyped.c_str(), "", "1", "1", "20", "2",
     PRESSURE_REFERENCE_ABSOLUTE},
};

void ChooseByText(UINT nCombo, const char* text) {
  if (text[0] == '\0') return;
  auto* pCombo = static_cast<CComboBox*>(Page().GetDlgItem(nCombo));
  const int nItem = pCombo->FindStringExact(-1, text);
  ASSERT_GE(nItem, 0) << text;
  Choose(Page(), nCombo, pCombo->GetItemData(nItem));
}

bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

void ExpectSameValue(const char* name, const CUnitValue& saved, const CUnitValue& opened) {
  SCOPED_TRACE(name);
  EXPECT_EQ(saved.m_nId, opened.m_nId);
  EXPECT_EQ(saved.m_nReference, opened.m_nReference);
  EXPECT_TRUE(SameBits(saved.m_dValue, opened.m_dValue)) << saved.m_dValue << " " << opened.m_dValue;
  EXPECT_TRUE(SameBits(saved.m_dBaseValue, opened.m_dBaseValue)) << saved.m_dBaseValue << " " << opened.m_dBaseValue;
}

class RoundTripTest : public ProgramTest, public ::testing::WithParamInterface<std::tuple<const char*, RoundTripCase>> {
 protected:
  testutil::ScratchDir m_dir;
};

TEST_P(RoundTripTest, ACaseThatValidatesIsSavedAndOpensAsItWas) {
  const bool bGerman = IsGerman(std::get<0>(GetParam()));
  const RoundTripCase& c = std::get<1>(GetParam());
  if (bGerman) SwitchLanguage(2, 100);
  auto typed = [bGerman](const char* text) {
    CString s(text);
    if (bGerman) s.Replace('.', ',');
    return s;
  };
  Enter(Page(), IDC_CUSTOMER_DETAILS, "M\xfcller & S\xf6hne <Werk 2>");
  Enter(Page(), IDC_TAG_NO, "FT&101");
  if (c.nFlowType == FLOW_TYPE_MASS) Choose(Page(), IDC_FLOW_TYPE, FLOW_TYPE_MASS);
  ChooseByText(IDC_FLOW_UNIT, c.flowUnit);
  ChooseByText(IDC_DENSITY_UNIT_COMBO, c.densityUnit);
  Choose(Page(), IDC_PRESSURE_REFERENCE, static_cast<DWORD_PTR>(c.nReference));
  Enter(Page(), IDC_FLOW_NOM, typed(c.flow));
  Enter(Page(), IDC_DENSITY, typed(c.density));
  Enter(Page(), IDC_VISCOSITY, typed(c.viscosity));
  Enter(Page(), IDC_TEMPERATURE, typed(c.temperature));
  Enter(Page(), IDC_PRESSURE, typed(c.pressure));

  // Sized, with the first meter listed selected when there is one.
  ClickToolBar(101);
  ASSERT_EQ(&Main().m_PageResults, Main().m_pActivePage) << "the case validates";
  CListCtrl& devices = Main().m_PageResults.m_DeviceList;
  if (devices.GetItemCount() > 0) ClickListRow(devices, 0);
  const std::string path = m_dir.file("case.xml");
  ChooseFile(path);
  ClickToolBar(ID_FILE_SAVE);
  ASSERT_TRUE(TestSeams::MessageBoxes().empty()) << TestSeams::MessageBoxes()[0].text.GetString();
  const CPhysicalData saved = g_PhysicalData;
  const int nSavedItems = g_ResultData.m_nSelectedItem >= 0 ? 1 : 0;

  Answer({IDYES});
  Command(ID_FILE_NEW);
  ClickToolBar(ID_FILE_OPEN);
  ASSERT_EQ(1u, TestSeams::MessageBoxes().size()) << "only New asked";
  ExpectSameValue("temperature", saved.m_temperature, g_PhysicalData.m_temperature);
  ExpectSameValue("pressure", saved.m_pressure, g_PhysicalData.m_pressure);
  ExpectSameValue("density", saved.m_density, g_PhysicalData.m_density);
  ExpectSameValue("viscosity", saved.m_viscosity, g_PhysicalData.m_viscosity);
  ExpectSameValue("flow", saved.m_flow, g_PhysicalData.m_flow);
  EXPECT_EQ(CString("M\xfcller & S\xf6hne <Werk 2>"), g_CustomerData.m_strDetails);
  EXPECT_EQ(CString("FT&101"), g_CustomerData.m_strTagNo);
  EXPECT_EQ(nSavedItems, g_ResultData.GetSize());
  // And it is still a case that can be sized.
  ClickToolBar(101);
  EXPECT_EQ(&Main().m_PageResults, Main().m_pActivePage);
  EXPECT_EQ(1u, TestSeams::MessageBoxes().size());
}

INSTANTIATE_TEST_SUITE_P(Cases, RoundTripTest,
                         ::testing::Combine(::testing::Values("en", "de"), ::testing::ValuesIn(kRoundTripCases)),
                         [](const ::testing::TestParamInfo<std::tuple<const char*, RoundTripCase>>& info) {
                           return std::string(std::get<0>(info.param)) + "_" + std::get<1>(info.param).name;
                         });

}  // namespace
}  // namespace nonfinite
}  // namespace program
