// The select-fluid dialog on the product's fluid catalogue and property
// tables: the interpolation against the table values, a fluid picked and
// looked up as the user does it (and handed back only with "Use values"),
// the status texts of every stop, a point outside a table's grid, and a
// translated format that does not fit its arguments.
#include "ApplicationConfiguration.h"
#include "DialogFixture.h"
#include "DynamicRecordSetSqlite.h"
#include "PhysicalData.h"
#include "SelectFluidDlg.h"
#include "UnitManager.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>

namespace {

using dialogtest::DialogFixture;

// ---- interpolation on the property tables ----------------------------------------------

struct InterpolationCase {
  const char* table;
  double concentration;
  double temperature;
  int outcome;
  double density;  // expected, from the table rows (0 unless INTERPOLATED)
  double viscosity;
};

class InterpolationTest : public DialogFixture, public ::testing::WithParamInterface<InterpolationCase> {};

TEST_P(InterpolationTest, BilinearBetweenTheGridKeysAndNothingOutside) {
  const InterpolationCase& c = GetParam();
  CSelectFluidDlg dlg;
  double dDensity = -1.0, dViscosity = -1.0;
  int nOutcome = -1;
  const BOOL bResult =
      dlg.InterpolateProperties(c.table, c.concentration, c.temperature, &dDensity, &dViscosity, &nOutcome);
  EXPECT_EQ(c.outcome, nOutcome);
  EXPECT_EQ(c.outcome == CSelectFluidDlg::INTERPOLATED, bResult != FALSE);
  if (c.outcome == CSelectFluidDlg::INTERPOLATED) {
    EXPECT_NEAR(c.density, dDensity, 1e-9 * c.density);
    EXPECT_NEAR(c.viscosity, dViscosity, 1e-9 * c.viscosity);
  } else {
    EXPECT_EQ(-1.0, dDensity) << "nothing is written out";
  }
}

// The expected values are the table rows, and their linear blends worked
// out by hand from them.
INSTANTIATE_TEST_SUITE_P(
    ProductTables, InterpolationTest,
    ::testing::Values(
        // on a grid point: the row unchanged
        InterpolationCase{"MDB_WATER", 100.0, 20.0, CSelectFluidDlg::INTERPOLATED, 998.207, 1.001596},
        // concentration on a key, temperature between keys
        InterpolationCase{"MDB_WATER", 100.0, 20.5, CSelectFluidDlg::INTERPOLATED, 998.101, 0.9895665},
        // concentration between keys, temperature on a key
        InterpolationCase{"MDB_H2SO4", 15.0, 20.0, CSelectFluidDlg::INTERPOLATED, 1102.75, 1.39},
        // both between keys
        InterpolationCase{"MDB_H2SO4", 15.0, 25.0, CSelectFluidDlg::INTERPOLATED, 1101.0925, 1.2384525},
        InterpolationCase{"MDB_H2SO4", 10.0, 33.3, CSelectFluidDlg::INTERPOLATED, 1061.7763, 0.9074177},
        // negative keys
        InterpolationCase{"MDB_NACL", 7.5, -12.5, CSelectFluidDlg::INTERPOLATED, 1054.99875, 3.1785375},
        // outside the grid on either side of either axis
        InterpolationCase{"MDB_WATER", 100.0, -5.0, CSelectFluidDlg::OUTSIDE_GRID, 0, 0},
        InterpolationCase{"MDB_WATER", 100.0, 170.0, CSelectFluidDlg::OUTSIDE_GRID, 0, 0},
        InterpolationCase{"MDB_WATER", 50.0, 20.0, CSelectFluidDlg::OUTSIDE_GRID, 0, 0},
        InterpolationCase{"MDB_H2SO4", 99.0, 20.0, CSelectFluidDlg::OUTSIDE_GRID, 0, 0},
        // no such table, and a name that cannot stand in SQL
        InterpolationCase{"MDB_NO_SUCH_TABLE", 10.0, 20.0, CSelectFluidDlg::NO_DATA, 0, 0},
        InterpolationCase{"MDB_WATER WHERE 1=1 --", 100.0, 20.0, CSelectFluidDlg::NO_DATA, 0, 0}));

TEST_F(DialogFixture, AFailingSearchIsLoggedWithItsQuery) {
  CSelectFluidDlg dlg;
  int nKeyState = -1;
  EXPECT_EQ(0.0, dlg.FindKeyBelow("MDB_NO_SUCH_TABLE", "temp", 20.5, &nKeyState));
  EXPECT_EQ(CSelectFluidDlg::KEY_QUERY_FAILED, nKeyState);
  EXPECT_TRUE(Logged("query failed 'SELECT * FROM MDB_NO_SUCH_TABLE WHERE (temp<=20.5) ORDER BY temp DESC'"));
  EXPECT_EQ(0.0, dlg.FindKeyAbove("MDB_WATER", "temp", 0.0, &nKeyState)) << "0 is a real key of the table";
  EXPECT_EQ(CSelectFluidDlg::KEY_FOUND, nKeyState);
}

// ---- the dialog --------------------------------------------------------------------------

// A fluid of the test's own beside the product's: limits that check
// nothing, a grid of concentrations 10, 20, 30 and temperatures 20, 30
// with the corner (20, 30) missing, and a row whose density is 0.
const char* const kTestFluidSql[] = {
    "INSERT INTO Mas_MDB_Medium (Description, ID) VALUES ('Test brine', 99001)",
    "INSERT INTO Key_MDB_MinMaxValues (FK_Medium, MinCon, MaxCon, MinTemp, MaxTemp, Table_Name) "
    "VALUES (99001, 0, 0, 0, 0, 'MDB_TEST_BRINE')",
    "CREATE TABLE MDB_TEST_BRINE (Description VARCHAR, dichte DOUBLE, druck DOUBLE, gew_vol DOUBLE, ID INT, "
    "kom_faktor DOUBLE, temp DOUBLE, viscos DOUBLE)",
    "INSERT INTO MDB_TEST_BRINE (dichte, gew_vol, temp, viscos) VALUES (1070, 10, 20, 1.1), (1060, 10, 30, 0.9), "
    "(1150, 20, 20, 1.4), (0, 30, 20, 1.8)",
};

class SelectFluidTest : public DialogFixture {
 protected:
  void SetUp() override {
    DialogFixture::SetUp();
    if (HasFatalFailure()) return;
    for (const char* pszSql : kTestFluidSql) {
      CDynamicRecordSetSqlite rs;
      ASSERT_TRUE(rs.Open(CMemoryDatabase::GetInstance()->GetHandle(), pszSql)) << pszSql;
    }
    data_.m_strFluidName = "Incoming fluid";
    data_.m_strFluidFormula = "In";
    SetTemperature(25.0);
  }
  void SetTemperature(double dCelsius) {
    data_.m_temperature.Reset();
    ASSERT_TRUE(
        CUnitManager::GetInstance()->GetUnit(data_.m_temperature, UNIT_DB_TEMPERATURE_CELSIUS, UNIT_TYPE_TEMPERATURE));
    data_.m_temperature.m_dValue = dCelsius;
    ASSERT_TRUE(CUnitManager::ConvertToBase(&data_.m_temperature.m_dBaseValue, dCelsius, data_.m_temperature, 0));
  }
  // Replaces an edit's text as the user does, then leaves it with Tab (its
  // kill-focus starts a lookup).
  static void Retype(CWnd* pDlg, int nId, const char* pszText) {
    CWnd* pEdit = pDlg->GetDlgItem(nId);
    pEdit->SetFocus();
    pEdit->SetWindowText("");
    TestSeams::TypeText(pEdit->m_hWnd, pszText);
    TestSeams::TypeText(pEdit->m_hWnd, "\t");
  }
  static std::string SelectedRow(CWnd* pDlg) {
    auto* pList = static_cast<CListCtrl*>(pDlg->GetDlgItem(IDC_LIST));
    const int nRow = pList->GetNextItem(-1, LVNI_SELECTED);
    return nRow < 0 ? std::string() : (LPCTSTR)pList->GetItemText(nRow, 0);
  }
  static bool UseValuesEnabled(CWnd* pDlg) { return pDlg->GetDlgItem(IDOK)->IsWindowEnabled() != FALSE; }

  CPhysicalData data_;
};

struct PickCase {
  const char* language;
  const char* search;
  BOOL byFormula;
  const char* fluid;  // the row the search selects
  const char* formula;
  const char* concentration;  // typed
  const char* temperature;    // typed
  const char* densityShown;
  const char* viscosityShown;
  double density;  // kg/m³, from the table rows
  double viscosity;
};

class SelectFluidPickTest : public SelectFluidTest, public ::testing::WithParamInterface<PickCase> {};

TEST_P(SelectFluidPickTest, AFluidFromTheCatalogueGetsInterpolatedValues) {
  const PickCase& c = GetParam();
  SetLanguage(c.language);
  std::string selected, openingConcentration, density, viscosity, status;
  bool enabled = false;
  OnModal([&](CWnd* pDlg) {
    selected = SelectedRow(pDlg);
    openingConcentration = Text(pDlg, IDC_CONCENTRATION);
    Retype(pDlg, IDC_CONCENTRATION, c.concentration);
    Retype(pDlg, IDC_TEMPERATURE, c.temperature);
    density = Text(pDlg, IDC_DENSITY);
    viscosity = Text(pDlg, IDC_VISCOSITY);
    status = Text(pDlg, IDC_STATUS);
    enabled = UseValuesEnabled(pDlg);
    EXPECT_TRUE(Picture(pDlg, std::string("select-fluid-") + c.language + (c.byFormula ? "-formula" : "")));
    TestSeams::Click(pDlg->GetDlgItem(IDOK)->m_hWnd);
  });
  CSelectFluidDlg dlg;
  ASSERT_TRUE(dlg.DoSelect(c.search, c.byFormula, &data_));

  EXPECT_EQ(c.fluid, selected);
  EXPECT_EQ(std::string("100") + (c.language[0] == 'd' ? "," : ".") + "0", openingConcentration);
  EXPECT_EQ(c.densityShown, density);
  EXPECT_EQ(c.viscosityShown, viscosity);
  EXPECT_EQ((LPCTSTR)CWinAppEx::Translate("Data lookup sucessful."), status);
  EXPECT_TRUE(enabled);
  EXPECT_STREQ(c.fluid, data_.m_strFluidName);
  EXPECT_STREQ(c.formula, data_.m_strFluidFormula);
  EXPECT_DOUBLE_EQ(std::atof(c.concentration), data_.m_dConcentration);
  EXPECT_NEAR(c.density, data_.m_density.m_dValue, 1e-9 * c.density);
  EXPECT_EQ(UNIT_DB_DENSITY_KG_M3, data_.m_density.m_nDbIndex);
  EXPECT_NEAR(c.density / 1000.0, data_.m_density.m_dBaseValue, 1e-9) << "the base unit is kg/l";
  EXPECT_NEAR(c.viscosity, data_.m_viscosity.m_dValue, 1e-9 * c.viscosity);
  EXPECT_EQ(UNIT_DB_VISCOSITY_MPAS, data_.m_viscosity.m_nDbIndex);
  EXPECT_EQ(UNIT_DB_TEMPERATURE_CELSIUS, data_.m_temperature.m_nDbIndex);
}

INSTANTIATE_TEST_SUITE_P(Catalogue, SelectFluidPickTest,
                         ::testing::Values(PickCase{"en", "sulph", FALSE, "Sulphuric acid", "H2SO4", "15", "25",
                                                    "1101.1", "1.2385", 1101.0925, 1.2384525},
                                           PickCase{"de", "schwefel", FALSE, "Schwefels\xe4ure", "H2SO4", "10", "33,3",
                                                    "1061,8", "0,90742", 1061.7763, 0.9074177},
                                           PickCase{"en", "nacl", TRUE, "Sodium chloride solution", "NaCl", "7.5",
                                                    "-12.5", "1055.0", "3.1785", 1054.99875, 3.1785375}));

// A German user types the point on the keyboard's number block: either key
// gives the decimal comma, as in every other number field; the point was
// dropped before ("4.5" became 45 %).
TEST_F(SelectFluidTest, AConcentrationTypedWithAPointInGermanKeepsItsDecimals) {
  SetLanguage("de");
  std::string shown;
  OnModal([&](CWnd* pDlg) {
    Retype(pDlg, IDC_TEMPERATURE, "20");
    Retype(pDlg, IDC_CONCENTRATION, "4.5");
    shown = Text(pDlg, IDC_CONCENTRATION);
    TestSeams::Click(pDlg->GetDlgItem(IDOK)->m_hWnd);
  });
  CSelectFluidDlg dlg;
  ASSERT_TRUE(dlg.DoSelect("schwefel", FALSE, &data_));
  EXPECT_EQ("4,5", shown);
  EXPECT_DOUBLE_EQ(4.5, data_.m_dConcentration);
}

TEST_F(SelectFluidTest, CancelAfterASuccessfulLookupLeavesTheDataAlone) {
  bool enabled = false;
  OnModal([&](CWnd* pDlg) {
    Retype(pDlg, IDC_CONCENTRATION, "100");
    enabled = UseValuesEnabled(pDlg);
    TestSeams::Click(pDlg->GetDlgItem(IDCANCEL)->m_hWnd);
  });
  CSelectFluidDlg dlg;
  EXPECT_FALSE(dlg.DoSelect("water", FALSE, &data_));
  EXPECT_TRUE(enabled);
  EXPECT_STREQ("Incoming fluid", data_.m_strFluidName);
  EXPECT_EQ(100.0, data_.m_dConcentration);
  EXPECT_EQ(-1, data_.m_density.m_nDbIndex);
}

struct StatusCase {
  const char* language;
  const char* search;    // "" selects nothing: the incoming fluid is used
  const char* incoming;  // the caller's fluid name
  const char* concentration;
  const char* temperature;
  const char* status;
  const char* densityShown;  // "" while nothing was found
};

class SelectFluidStatusTest : public SelectFluidTest, public ::testing::WithParamInterface<StatusCase> {};

TEST_P(SelectFluidStatusTest, EachStopSaysWhyAndKeepsUseValuesOff) {
  const StatusCase& c = GetParam();
  SetLanguage(c.language);
  data_.m_strFluidName = c.incoming;
  std::string selected, status, density;
  bool enabled = true;
  OnModal([&](CWnd* pDlg) {
    selected = SelectedRow(pDlg);
    Retype(pDlg, IDC_TEMPERATURE, c.temperature);
    Retype(pDlg, IDC_CONCENTRATION, c.concentration);
    status = Text(pDlg, IDC_STATUS);
    density = Text(pDlg, IDC_DENSITY);
    enabled = UseValuesEnabled(pDlg);
    if (std::string(c.status).find('\n') != std::string::npos) {
      EXPECT_TRUE(Picture(pDlg, std::string("select-fluid-status-") + c.language));
    }
  });
  CSelectFluidDlg dlg;
  EXPECT_FALSE(dlg.DoSelect(c.search, FALSE, &data_));
  if (c.search[0] == '\0') {
    EXPECT_EQ("", selected);
  }
  EXPECT_EQ(c.status, status);
  EXPECT_EQ(c.densityShown, density);
  EXPECT_FALSE(enabled);
}

INSTANTIATE_TEST_SUITE_P(
    Stops, SelectFluidStatusTest,
    ::testing::Values(
        StatusCase{"en", "water", "", "", "", "Please specify the temperature.\nPlease specify the concentration.", ""},
        StatusCase{"de", "wasser", "", "", "",
                   "Bitte geben Sie die Temperatur an.\nBitte geben Sie die Konzentration an.", ""},
        StatusCase{"en", "water", "", "", "20", "Please specify the concentration.", ""},
        StatusCase{"en", "water", "", "100", "", "Please specify the temperature.", ""},
        StatusCase{"en", "", "", "100", "20", "Please select a fluid", ""},
        StatusCase{"en", "", "Unobtainium", "100", "20", "Could not find fluid in database", ""},
        StatusCase{"en", "", "O'Brien's brine", "100", "20", "Could not find fluid in database", ""},
        StatusCase{"en", "sulph", "", "100", "20", "The concentration has to be between 0.00 % and 98.00 %", ""},
        StatusCase{"de", "schwefel", "", "100", "20", "Die Konzentration muss zwischen 0,00 % und 98,00 % liegen", ""},
        StatusCase{"en", "water", "", "50", "20", "The concentration has to be between 100.00 % and 100.00 %", ""},
        StatusCase{"en", "water", "", "100", "170",
                   "The temperature has to be between 0.00 \xb0"
                   "C and 160.00 \xb0"
                   "C",
                   ""},
        StatusCase{"en", "", "Test brine", "15", "25", "No data found.", ""},
        StatusCase{"en", "", "Test brine", "5", "25",
                   "The concentration or the temperature lies outside the data table of this fluid.", ""},
        StatusCase{"de", "", "Test brine", "10", "35",
                   "Konzentration oder Temperatur liegen au\xdf"
                   "erhalb der Datentabelle dieses Messstoffs.",
                   ""},
        StatusCase{"en", "", "Test brine", "30", "20", "Density or viscosity were zero.", "0.0"}));

TEST_F(SelectFluidTest, TheTemperatureCountsInTheUnitChosen) {
  // The case's temperature in °F (database unit 3) opens with °F; the user
  // then switches to K (unit 2). The reference data's °C is K - 273.
  CUnitManager* pUnits = CUnitManager::GetInstance();
  data_.m_temperature.Reset();
  ASSERT_TRUE(pUnits->GetUnit(data_.m_temperature, 3, UNIT_TYPE_TEMPERATURE));
  data_.m_temperature.m_dValue = 77.0;
  CUnit kelvin;
  ASSERT_TRUE(pUnits->GetUnit(kelvin, 2, UNIT_TYPE_TEMPERATURE));
  std::string openingUnit, fahrenheitDensity, kelvinDensity, kelvinViscosity;
  OnModal([&](CWnd* pDlg) {
    auto* pCombo = static_cast<CComboBox*>(pDlg->GetDlgItem(IDC_SELECT_TEMPERATURE_UNIT));
    CString text;
    pCombo->GetLBText(pCombo->GetCurSel(), text);
    openingUnit = (LPCTSTR)text;
    fahrenheitDensity = Text(pDlg, IDC_DENSITY);
    Retype(pDlg, IDC_TEMPERATURE, "298.5");
    for (int i = 0; i < pCombo->GetCount(); ++i)
      if (static_cast<int>(pCombo->GetItemData(i)) == kelvin.m_nId) pCombo->SetCurSel(i);
    // What the combo sends when the user picks an entry.
    pDlg->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_SELECT_TEMPERATURE_UNIT, CBN_SELCHANGE),
                      reinterpret_cast<LPARAM>(pCombo->m_hWnd));
    kelvinDensity = Text(pDlg, IDC_DENSITY);
    kelvinViscosity = Text(pDlg, IDC_VISCOSITY);
    TestSeams::Click(pDlg->GetDlgItem(IDOK)->m_hWnd);
  });
  CSelectFluidDlg dlg;
  ASSERT_TRUE(dlg.DoSelect("water", FALSE, &data_));
  EXPECT_EQ(
      "\xb0"
      "F",
      openingUnit);
  // 77 °F is 25.000034 °C here: nearly the 25 °C row (997.048).
  EXPECT_EQ("997.05", fahrenheitDensity);
  // 298.5 K is 25.5 °C: halfway between the 25 and 26 °C rows.
  EXPECT_EQ("996.92", kelvinDensity);
  EXPECT_EQ("0.88007", kelvinViscosity);
  EXPECT_EQ(kelvin.m_nId, data_.m_temperature.m_nId);
  EXPECT_DOUBLE_EQ(298.5, data_.m_temperature.m_dValue);
  EXPECT_DOUBLE_EQ(298.5, data_.m_temperature.m_dBaseValue);
}

TEST_F(SelectFluidTest, AnUnknownTemperatureUnitFallsBackToTheConfiguredOne) {
  data_.m_temperature.Reset();
  data_.m_temperature.m_nId = 0;
  g_Configuration.SetInt("units", "temperature", 2);
  std::string unit;
  OnModal([&](CWnd* pDlg) {
    auto* pCombo = static_cast<CComboBox*>(pDlg->GetDlgItem(IDC_SELECT_TEMPERATURE_UNIT));
    CString text;
    if (pCombo->GetCurSel() >= 0) pCombo->GetLBText(pCombo->GetCurSel(), text);
    unit = (LPCTSTR)text;
  });
  CSelectFluidDlg dlg;
  dlg.DoSelect("water", FALSE, &data_);
  EXPECT_EQ("K", unit);
}

// The list cut long names ("Magnesium chloride solu...") in columns fixed at
// 140 and 70 pixels, with free room right of the formulas: every name and
// formula fits its column, and the two columns span the list.
TEST_F(SelectFluidTest, TheListShowsEveryNameAndFormulaWhole) {
  for (const char* language : {"en", "de"}) {
    SCOPED_TRACE(language);
    SetLanguage(language);
    int nRows = 0, nWidest = 0;
    OnModal([&](CWnd* pDlg) {
      auto* pList = static_cast<CListCtrl*>(pDlg->GetDlgItem(IDC_LIST));
      nRows = pList->GetItemCount();
      for (int nColumn = 0; nColumn < 2; ++nColumn) {
        const int cxColumn = pList->GetColumnWidth(nColumn);
        EXPECT_GE(cxColumn, nColumn == 0 ? 140 : 70) << "never narrower than it starts";
        for (int nRow = 0; nRow < nRows; ++nRow) {
          const CString text = pList->GetItemText(nRow, nColumn);
          const int cx = pList->GetStringWidth(text);
          if (nColumn == 0) nWidest = std::max(nWidest, cx);
          EXPECT_LE(cx + 12, cxColumn) << text.GetString() << " is cut";
        }
      }
      CRect rcClient;
      pList->GetClientRect(&rcClient);
      // The client rectangle holds the list's frame.
      EXPECT_GE(pList->GetColumnWidth(0) + pList->GetColumnWidth(1),
                rcClient.Width() - 2 * GetSystemMetrics(SM_CXEDGE) - GetSystemMetrics(SM_CXVSCROLL))
          << "no free room right of the formulas";
      EXPECT_TRUE(Picture(pDlg, std::string("select-fluid-list-") + language));
      pDlg->SendMessage(WM_CLOSE);
    });
    CSelectFluidDlg dlg;
    dlg.DoSelect("", FALSE, &data_);
    EXPECT_GT(nRows, 10);
    EXPECT_GT(nWidest + 12, 140) << "the catalogue has names longer than the start width";
  }
}

// Searching "wat" selected Water, but the row lay behind the list's
// horizontal scroll bar: the columns were wider than the list (the formula
// column cut "C12H22O11"). The list is wide enough for its widest name and
// formula, the two columns share its inner width (no horizontal bar), and
// the row found is wholly in view. Run at the screen's scale and again at 1.5 and 2 (CTest entries
// app_dialogs_tests_scale_*).
TEST_F(SelectFluidTest, TheFoundRowIsWhollyInViewAndTheColumnsShareTheListsWidth) {
  const struct {
    const char* search;
    BOOL byFormula;
  } searches[] = {{"wat", FALSE}, {"C12H22O11", TRUE}, {"s", FALSE}, {"", FALSE}};
  for (const char* language : {"en", "de"}) {
    SetLanguage(language);
    for (const auto& c : searches) {
      SCOPED_TRACE(std::string(language) + " '" + c.search + "'");
      OnModal([&](CWnd* pDlg) {
        TestSeams::ProcessEvents();
        auto* pList = static_cast<CListCtrl*>(pDlg->GetDlgItem(IDC_LIST));
        const int nRow = pList->GetNextItem(-1, LVNI_SELECTED);
        if (*c.search != '\0') {
          ASSERT_GE(nRow, 0);
          const int nTop = pList->GetTopIndex();
          EXPECT_GE(nRow, nTop);
          EXPECT_LT(nRow, nTop + pList->GetCountPerPage()) << "the row is under the bar or below the list";
        }
        // The inner width: the list less its frame and, with more rows
        // than it shows, its vertical bar.
        CRect rcList;
        pList->GetClientRect(&rcList);
        int nInner = rcList.Width() - 2 * GetSystemMetrics(SM_CXEDGE);
        if (pList->GetItemCount() > pList->GetCountPerPage()) nInner -= GetSystemMetrics(SM_CXVSCROLL);
        int nNeeded = 0;
        for (int nColumn = 0; nColumn < 2; ++nColumn) {
          int cxWidest = 0;
          for (int r = 0; r < pList->GetItemCount(); ++r)
            cxWidest = std::max(cxWidest, pList->GetStringWidth(pList->GetItemText(r, nColumn)));
          EXPECT_LE(cxWidest + 12, pList->GetColumnWidth(nColumn)) << "column " << nColumn << " cuts a text";
          nNeeded += cxWidest + 12;
        }
        const int nColumns = pList->GetColumnWidth(0) + pList->GetColumnWidth(1);
        EXPECT_LE(nNeeded, nInner) << "the list is wide enough for its texts";
        EXPECT_EQ(nInner, nColumns) << "the columns fill the list";
        // Nothing to scroll sideways: no horizontal bar.
        CRect rcBefore, rcAfter;
        pList->GetItemRect(0, &rcBefore, LVIR_BOUNDS);
        pList->Scroll(CSize(100, 0));
        pList->GetItemRect(0, &rcAfter, LVIR_BOUNDS);
        EXPECT_EQ(rcBefore.left, rcAfter.left) << "the list scrolls sideways";
        if (*c.search == 'w' || *c.search == 'C') {
          EXPECT_TRUE(Picture(pDlg, std::string("select-fluid-found-") + language + "-" + c.search));
        }
        pDlg->SendMessage(WM_CLOSE);
      });
      CSelectFluidDlg dlg;
      dlg.DoSelect(c.search, c.byFormula, &data_);
    }
  }
}

TEST_F(SelectFluidTest, AClickedRowBecomesTheFluid) {
  std::string before, status;
  OnModal([&](CWnd* pDlg) {
    before = Text(pDlg, IDC_STATUS);
    auto* pList = static_cast<CListCtrl*>(pDlg->GetDlgItem(IDC_LIST));
    LVFINDINFO find = {};
    find.flags = LVFI_STRING;
    find.psz = "Water";
    const int nRow = pList->FindItem(&find);
    ASSERT_GE(nRow, 0);
    pList->EnsureVisible(nRow, FALSE);
    CRect rc;
    pList->GetItemRect(nRow, &rc, LVIR_LABEL);
    TestSeams::ClickAt(pList->m_hWnd, rc.CenterPoint());
    status = Text(pDlg, IDC_STATUS);
    TestSeams::Click(pDlg->GetDlgItem(IDOK)->m_hWnd);
  });
  CSelectFluidDlg dlg;
  EXPECT_TRUE(dlg.DoSelect("", FALSE, &data_));
  EXPECT_EQ("Could not find fluid in database", before) << "the incoming fluid is not in the data";
  EXPECT_EQ("Data lookup sucessful.", status);
  EXPECT_STREQ("Water", data_.m_strFluidName);
  EXPECT_STREQ("H2O", data_.m_strFluidFormula);
}

TEST_F(SelectFluidTest, UseValuesRightAfterTypingTakesTheNewEntry) {
  // Leaving the edit for the button looks up first, so the values handed
  // back are those of what was typed last.
  OnModal([&](CWnd* pDlg) {
    CWnd* pEdit = pDlg->GetDlgItem(IDC_TEMPERATURE);
    pEdit->SetFocus();
    pEdit->SetWindowText("");
    TestSeams::TypeText(pEdit->m_hWnd, "20");
    TestSeams::Click(pDlg->GetDlgItem(IDOK)->m_hWnd);
  });
  CSelectFluidDlg dlg;
  ASSERT_TRUE(dlg.DoSelect("water", FALSE, &data_));
  EXPECT_DOUBLE_EQ(20.0, data_.m_temperature.m_dValue);
  EXPECT_DOUBLE_EQ(998.207, data_.m_density.m_dValue);
  EXPECT_DOUBLE_EQ(1.001596, data_.m_viscosity.m_dValue);
}

TEST_F(SelectFluidTest, TheBestMatchIsTheFirstRowWithTheLongestLeadingRun) {
  // "Sodium c" is shared by the carbonate (first) and the chloride
  // solution; one more letter decides; nothing in common selects nothing.
  const struct {
    const char* search;
    const char* row;
  } cases[] = {{"Sodium c", "Sodium carbonate solution"}, {"SODIUM CHX", "Sodium chloride solution"}, {"xyz", ""}};
  for (const auto& c : cases) {
    std::string selected;
    OnModal([&](CWnd* pDlg) { selected = SelectedRow(pDlg); });
    CSelectFluidDlg dlg;
    EXPECT_FALSE(dlg.DoSelect(c.search, FALSE, &data_));
    EXPECT_EQ(c.row, selected) << c.search;
  }
}

TEST_F(SelectFluidTest, ATranslatedFormatThatTakesOtherArgumentsIsNotUsed) {
  SetLanguage("de");
  // A German text that would read a text argument where a number is passed.
  const std::string merge = dir_.file("merge.xml");
  testutil::WriteFile(merge,
                      "<translator><stringtable defaultlanguage=\"en\"><string strid=\"The concentration has to be "
                      "between %.2f %% and %.2f %%\"><de>Konzentration %s bis %.2f %%</de></string></stringtable>"
                      "</translator>");
  ASSERT_TRUE(app_->LoadTranslatorFile(merge.c_str(), "merge"));
  std::string status;
  OnModal([&](CWnd* pDlg) {
    Retype(pDlg, IDC_CONCENTRATION, "99");
    status = Text(pDlg, IDC_STATUS);
  });
  CSelectFluidDlg dlg;
  dlg.DoSelect("schwefel", FALSE, &data_);
  EXPECT_EQ("The concentration has to be between 0,00 % and 98,00 %", status);
  bool warned = false;
  for (const std::string& line : Body())
    warned = warned || line.find("translated format 'Konzentration %s bis %.2f %%' does not take the arguments") !=
                           std::string::npos;
  EXPECT_TRUE(warned);
}

}  // namespace

namespace {

// ---- texts that are no number ------------------------------------------------------------

// Each text typed as the user types it; what the edit then holds is either
// a number (which the lookup takes) or none (asked for again, as an empty
// entry is); the first leading number used to count ("20-" was 20 degC).
struct TypedEntry {
  const char* typed;
  double number;  // NaN: no number
};
const TypedEntry kTypedEntries[] = {{"1.3888889-5", NAN}, {"-", NAN},      {"1-", NAN},  {"1,5,", 1.5}, {"1e-9", NAN},
                                    {"e5", 5.0},          {"  12 ", 12.0}, {"12-", NAN}, {"2 0-", NAN}};

class SelectFluidTypedTest : public SelectFluidTest,
                             public ::testing::WithParamInterface<std::tuple<const char*, TypedEntry>> {};

TEST_P(SelectFluidTypedTest, ATextThatIsNoNumberIsAskedForAgainAndNothingIsLookedUp) {
  const bool bGerman = std::string(std::get<0>(GetParam())) == "de";
  const TypedEntry& c = std::get<1>(GetParam());
  SetLanguage(std::get<0>(GetParam()));
  std::string temperatureStatus, concentrationStatus;
  bool temperatureEnabled = true, concentrationEnabled = true;
  OnModal([&](CWnd* pDlg) {
    Retype(pDlg, IDC_TEMPERATURE, c.typed);
    temperatureStatus = Text(pDlg, IDC_STATUS);
    temperatureEnabled = UseValuesEnabled(pDlg);
    Retype(pDlg, IDC_TEMPERATURE, "20");
    Retype(pDlg, IDC_CONCENTRATION, c.typed);
    concentrationStatus = Text(pDlg, IDC_STATUS);
    concentrationEnabled = UseValuesEnabled(pDlg);
  });
  CSelectFluidDlg dlg;
  EXPECT_FALSE(dlg.DoSelect(bGerman ? "wasser" : "water", FALSE, &data_));
  if (std::isnan(c.number)) {
    EXPECT_EQ(bGerman ? "Bitte geben Sie die Temperatur an." : "Please specify the temperature.", temperatureStatus);
    EXPECT_EQ(bGerman ? "Bitte geben Sie die Konzentration an." : "Please specify the concentration.",
              concentrationStatus);
    EXPECT_FALSE(temperatureEnabled);
  } else {
    // Water between 0 and 160 degC, at 100 % only.
    EXPECT_EQ(bGerman ? "Daten erfolgreich ermittelt." : "Data lookup sucessful.", temperatureStatus);
    EXPECT_TRUE(temperatureEnabled);
    EXPECT_EQ(bGerman ? "Die Konzentration muss zwischen 100,00 % und 100,00 % liegen"
                      : "The concentration has to be between 100.00 % and 100.00 %",
              concentrationStatus);
  }
  EXPECT_FALSE(concentrationEnabled);
}

INSTANTIATE_TEST_SUITE_P(Texts, SelectFluidTypedTest,
                         ::testing::Combine(::testing::Values("en", "de"), ::testing::ValuesIn(kTypedEntries)));

// Texts that read as no finite number, or that no key can type (set as
// the field's text, as a program or an opened case may): each is asked for
// again, as the fluid page refuses the same texts (one reader for both).
const std::string kFourHundredDigits = "1" + std::string(399, '0');
const char* const kNoFiniteTexts[] = {kFourHundredDigits.c_str(), "inf", "NaN", "1e999", "1e2", "2.05e1"};

class SelectFluidNoFiniteTest : public SelectFluidTest,
                                public ::testing::WithParamInterface<std::tuple<const char*, const char*>> {};

TEST_P(SelectFluidNoFiniteTest, ATextThatReadsAsNoFiniteNumberIsAskedForAgain) {
  const bool bGerman = std::string(std::get<0>(GetParam())) == "de";
  const char* text = std::get<1>(GetParam());
  SetLanguage(std::get<0>(GetParam()));
  std::string temperatureStatus, concentrationStatus;
  bool enabled = true;
  const auto set = [](CWnd* pDlg, int nId, const char* pszText) {
    CWnd* pEdit = pDlg->GetDlgItem(nId);
    pEdit->SetFocus();
    pEdit->SetWindowText(pszText);
    TestSeams::TypeText(pEdit->m_hWnd, "\t");
  };
  OnModal([&](CWnd* pDlg) {
    set(pDlg, IDC_TEMPERATURE, text);
    temperatureStatus = Text(pDlg, IDC_STATUS);
    enabled = UseValuesEnabled(pDlg);
    set(pDlg, IDC_TEMPERATURE, "20");
    set(pDlg, IDC_CONCENTRATION, text);
    concentrationStatus = Text(pDlg, IDC_STATUS);
    enabled = enabled || UseValuesEnabled(pDlg);
  });
  CSelectFluidDlg dlg;
  EXPECT_FALSE(dlg.DoSelect(bGerman ? "wasser" : "water", FALSE, &data_));
  EXPECT_EQ(bGerman ? "Bitte geben Sie die Temperatur an." : "Please specify the temperature.", temperatureStatus);
  EXPECT_EQ(bGerman ? "Bitte geben Sie die Konzentration an." : "Please specify the concentration.",
            concentrationStatus);
  EXPECT_FALSE(enabled);
}

INSTANTIATE_TEST_SUITE_P(Texts, SelectFluidNoFiniteTest,
                         ::testing::Combine(::testing::Values("en", "de"), ::testing::ValuesIn(kNoFiniteTexts)));

// The temperature shows ten decimals at most; left as shown, the case's own
// value goes back with "Use values", not the digits shown.
TEST_F(SelectFluidTest, AnUntouchedTemperatureGoesBackAsTheCaseHeldIt) {
  const double dCelsius = 20.000000000001;
  SetTemperature(dCelsius);
  std::string shown;
  OnModal([&](CWnd* pDlg) {
    shown = Text(pDlg, IDC_TEMPERATURE);
    TestSeams::Click(pDlg->GetDlgItem(IDOK)->m_hWnd);
  });
  CSelectFluidDlg dlg;
  ASSERT_TRUE(dlg.DoSelect("water", FALSE, &data_));
  EXPECT_EQ("20.0", shown);
  EXPECT_EQ(dCelsius, data_.m_temperature.m_dValue);
}

}  // namespace
