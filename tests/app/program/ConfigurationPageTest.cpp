// The configuration page in the running program: the stored settings
// selected on entry and written back (and saved) on leaving, a unit that no
// longer exists, and a flow type changed without picking a flow unit.
#include "ProgramHarness.h"

#include "win/CodePage.h"

#include "ScratchDir.h"
#include "UnitManager.h"

namespace program {
namespace {

CPageConfiguration& ConfigPage() { return Main().m_PageConfiguration; }

class ConfigurationPageTest : public ProgramTest {
 protected:
  void TearDown() override {
    for (auto [key, value] : {std::pair<const char*, int>{"temperature", 1}, {"flow-type", 1}, {"flow", 7}})
      g_Configuration.SetInt("units", key, value);
    g_Configuration.SetInt("filter", "size-type", 1);
    ProgramTest::TearDown();
  }
};

TEST_F(ConfigurationPageTest, EntrySelectsTheSettingsAndLeavingWritesAndSavesThem) {
  g_Configuration.SetInt("filter", "size-type", 2);
  g_Configuration.SetString("application", "language", "");
  ClickToolBar(102);
  EXPECT_EQ(CString("ASME"), Selected(ConfigPage(), IDC_SIZE_TYPE));
  EXPECT_EQ(CString("\xb0"
                    "C"),
            Selected(ConfigPage(), IDC_TEMPERATURE_UNIT));
  EXPECT_EQ(CString("m/s"), Selected(ConfigPage(), IDC_VELOCITY_UNIT));
  EXPECT_EQ(CString("Automatic"), Selected(ConfigPage(), IDC_LANGUAGE));
  Choose(ConfigPage(), IDC_SIZE_TYPE, 0);
  Choose(ConfigPage(), IDC_FLOW_TYPE, FLOW_TYPE_MASS);
  auto* pFlow = static_cast<CComboBox*>(ConfigPage().GetDlgItem(IDC_FLOW_UNIT));
  EXPECT_EQ(0, pFlow->GetCurSel());  // refilled, the first unit of the type
  Choose(ConfigPage(), IDC_FLOW_UNIT, pFlow->GetItemData(1));
  const CString strMassUnit = Selected(ConfigPage(), IDC_FLOW_UNIT);
  ClickToolBar(100);
  EXPECT_EQ(0, g_Configuration.GetInt("filter", "size-type"));
  EXPECT_EQ(FLOW_TYPE_MASS, g_Configuration.GetInt("units", "flow-type"));
  const std::string saved = testutil::ReadFile(Cp1252ToUtf8(CApplicationConfiguration::GetDefaultPath()));
  EXPECT_NE(saved.find("<value name=\"flow-type\">2</value>"), std::string::npos) << saved;
  // The next new case takes the new flow unit.
  Answer({IDYES});
  Command(ID_FILE_NEW);
  EXPECT_EQ(strMassUnit, Selected(Main().m_PageFluid, IDC_FLOW_UNIT));
}

TEST_F(ConfigurationPageTest, AUnitThatNoLongerExistsIsStoredAsMinusOne) {
  g_Configuration.SetInt("units", "temperature", 999);
  ClickToolBar(102);
  EXPECT_EQ(CString(""), Selected(ConfigPage(), IDC_TEMPERATURE_UNIT));
  ClickToolBar(100);
  EXPECT_EQ(-1, g_Configuration.GetInt("units", "temperature"));
  EXPECT_EQ(UNIT_DB_VELOCITY_M_S, g_Configuration.GetInt("units", "velocity"));
}

// "mass" chosen without a flow unit left the flow unit at -1 in the
// settings file, and every "New" after that (across restarts) came up with
// no flow type and no flow unit.
TEST_F(ConfigurationPageTest, AFlowTypeChosenWithoutAUnitKeepsTheFirstUnitOfTheType) {
  ClickToolBar(102);
  Choose(ConfigPage(), IDC_FLOW_TYPE, FLOW_TYPE_MASS);
  const CString strFirstMassUnit = Selected(ConfigPage(), IDC_FLOW_UNIT);
  EXPECT_NE(CString(""), strFirstMassUnit);
  ClickToolBar(100);
  const int nStored = g_Configuration.GetInt("units", "flow");
  CUnit unit;
  EXPECT_TRUE(CUnitManager::GetInstance()->GetUnit(unit, nStored, UNIT_TYPE_MASS_FLOW)) << nStored;
  Answer({IDYES});
  Command(ID_FILE_NEW);
  EXPECT_EQ(strFirstMassUnit, Selected(Main().m_PageFluid, IDC_FLOW_UNIT));
  EXPECT_NE(CString(""), Selected(Main().m_PageFluid, IDC_FLOW_TYPE));
}

// A settings file written before holds -1: the page offers the first unit
// of the type, and leaving it mends the file.
TEST_F(ConfigurationPageTest, AStoredMinusOneFlowUnitShowsTheFirstUnitOfTheType) {
  g_Configuration.SetInt("units", "flow-type", FLOW_TYPE_MASS);
  g_Configuration.SetInt("units", "flow", -1);
  ClickToolBar(102);
  auto* pFlow = static_cast<CComboBox*>(ConfigPage().GetDlgItem(IDC_FLOW_UNIT));
  EXPECT_EQ(0, pFlow->GetCurSel());
  ClickToolBar(100);
  CUnit unit;
  EXPECT_TRUE(CUnitManager::GetInstance()->GetUnit(unit, g_Configuration.GetInt("units", "flow"), UNIT_TYPE_MASS_FLOW));
}

}  // namespace
}  // namespace program
