// The pressure-loss calculator: the loss coefficient over the whole range
// of angles (tables, the sudden change above 60 degrees, negative and
// undefined angles), the default straight pipe, cones by angle, the run with
// its total, unit changes, "Add" after edited inputs, a typed friction
// factor and the meter from the sizing results - through the dialog as the
// user works it, on the product's reference data.
#include "DialogFixture.h"
#include "MIDCalculator.h"
#include "NumberFormat.h"
#include "PhysicalData.h"
#include "PressureLossUtilityDlg.h"
#include "ResultData.h"
#include "ToolInput.h"
#include "UnitManager.h"

#include <cmath>
#include <cstdlib>
#include <functional>
#include <limits>
#include <tuple>

namespace {

using dialogtest::DialogFixture;
using namespace tooltest;

struct CoefficientCase {
  const char* what;
  BOOL angleMethod;
  BOOL expander;
  double larger, smaller, apex, halfAngle;  // metres, degrees
  double k;
};

class LossCoefficient : public ::testing::TestWithParam<CoefficientCase> {};

TEST_P(LossCoefficient, IsDefinedForEveryAngle) {
  const CoefficientCase& c = GetParam();
  const double k =
      CPressureLossUtilityDlg::GetLossCoefficient(c.angleMethod, c.expander, c.larger, c.smaller, c.apex, c.halfAngle);
  if (std::isnan(c.k)) {
    EXPECT_TRUE(std::isnan(k)) << c.what;
  } else {
    EXPECT_NEAR(c.k, k, 1e-12) << c.what;
  }
}

const double kNaN = std::numeric_limits<double>::quiet_NaN();
// 50 mm to 25 mm: the area-ratio factor (1 - d²/D²)² is 0.5625.
INSTANTIATE_TEST_SUITE_P(
    TablesAndSuddenChange, LossCoefficient,
    ::testing::Values(
        CoefficientCase{"reducer table at x = 30: the first pair's end", TRUE, FALSE, 0.05, 0.025, 0, 15,
                        0.019999999552965164},
        CoefficientCase{"expander table at x = 0", TRUE, TRUE, 0.05, 0.025, 0, 0, 0.6f * 0.5625},
        CoefficientCase{"expander at a shared point (x = 5)", TRUE, TRUE, 0.05, 0.025, 0, 2.5, 0.16312499530613422},
        CoefficientCase{"expander 60 degrees: table at x = 120", TRUE, TRUE, 0.05, 0.025, 0, 60, 0.6468750089406967},
        CoefficientCase{"expander 61 degrees: sudden enlargement", TRUE, TRUE, 0.05, 0.025, 0, 61, 0.5625},
        CoefficientCase{"reducer 60 degrees: table at x = 120", TRUE, FALSE, 0.05, 0.025, 0, 60, 0.19000000092718336},
        CoefficientCase{"reducer 61 degrees: sudden contraction", TRUE, FALSE, 0.05, 0.025, 0, 61, 0.3149999901652336},
        CoefficientCase{"a negative angle is the same cone", TRUE, FALSE, 0.05, 0.025, 0, -15, 0.019999999552965164},
        CoefficientCase{"an angle that is no number", TRUE, TRUE, 0.05, 0.025, 0, kNaN, kNaN},
        CoefficientCase{"length method: the angle from the apex distance", FALSE, TRUE, 0.05, 0.025, 0.1, 0,
                        0.3192193035589763},
        CoefficientCase{"length method, diameters the other way round", FALSE, FALSE, 0.025, 0.05, -0.2, 0,
                        0.009500021597049052},
        CoefficientCase{"length method with an apex distance that is no number", FALSE, TRUE, 0.05, 0.025, kNaN, 0,
                        kNaN}));

class PressureLossDlgTest : public DialogFixture {
 public:
  static int UnitId(int nDbIndex, int nType) {
    CUnit unit;
    EXPECT_TRUE(CUnitManager::GetInstance()->GetUnit(unit, nDbIndex, nType));
    return unit.m_nId;
  }
  // A button by its middle, a radio button where its circle and text are.
  static void Click(CWnd* pDlg, int nId) {
    const DWORD dwType = pDlg->GetDlgItem(nId)->GetStyle() & 0x0F;
    if (dwType == BS_AUTORADIOBUTTON)
      ClickLeft(pDlg, nId);
    else
      TestSeams::Click(pDlg->GetDlgItem(nId)->m_hWnd);
    TestSeams::ProcessEvents();
  }

 protected:
  void TearDown() override {
    g_ResultData.Reset();
    DialogFixture::TearDown();
  }
  static double Number(CWnd* pDlg, int nId) { return std::atof(Text(pDlg, nId).c_str()); }
  // The number at the start of a list cell ("0.0412654 mbar").
  static double CellNumber(CWnd* pDlg, int nRow) { return std::atof(Cell(pDlg, IDC_LIST, nRow, 1).c_str()); }
  static std::string CellUnit(CWnd* pDlg, int nRow) {
    const std::string cell = Cell(pDlg, IDC_LIST, nRow, 1);
    return cell.substr(cell.find(' ') + 1);
  }
};

TEST_F(PressureLossDlgTest, TheDefaultStraightPipeLosesTheDarcyWeisbachPressure) {
  OnModal([&](CWnd* pDlg) {
    EXPECT_EQ("1.0", Text(pDlg, IDC_DENSITY));
    EXPECT_EQ("1000.0", Text(pDlg, IDC_VOL_FLOW));
    EXPECT_EQ("50.0", Text(pDlg, IDC_LARGER_DIA));
    EXPECT_EQ("mbar", Selected(pDlg, IDC_PR_LOSS_UNIT));
    // Steel, 0.0002 ft, read-only friction factor of the material.
    const double dFriction = std::pow(-0.5 / std::log10(0.0002 * 0.3048 / 0.05 / 3.7), 2);
    EXPECT_NEAR(dFriction, Number(pDlg, IDC_FRICTION), 1e-9);
    EXPECT_TRUE(pDlg->GetDlgItem(IDC_FRICTION)->GetStyle() & ES_READONLY);
    EXPECT_FALSE(Enabled(pDlg, IDC_ADD));
    EXPECT_FALSE(Enabled(pDlg, IDC_ANGLE)) << "a straight pipe has no angle";
    EXPECT_FALSE(Enabled(pDlg, IDC_SMALLER_DIA));
    EXPECT_EQ(0, List(pDlg, IDC_LIST)->GetItemCount()) << "no Total row while the run is empty";

    Click(pDlg, IDC_CALC_PR_LOSS);
    EXPECT_EQ("0.0412654", Text(pDlg, IDC_PR_LOSS));
    EXPECT_TRUE(Enabled(pDlg, IDC_ADD));
    EXPECT_TRUE(Picture(pDlg, "pressure-loss-en"));
    pDlg->SendMessage(WM_CLOSE);
  });
  CPressureLossUtilityDlg dlg;
  dlg.DoModal();
}

TEST_F(PressureLossDlgTest, ConesByTheirAngleTakeTheLengthFromTheGeometry) {
  struct Cone {
    int radio;
    const char* angle;
    const char* loss;  // mbar, 6 significant digits
  } cones[] = {{IDC_EXPANDER, "10", "0.690072"}, {IDC_REDUCER, "10", "0.0449518"}, {IDC_EXPANDER, "-10", "0.690072"}};
  for (const Cone& cone : cones) {
    OnModal([&](CWnd* pDlg) {
      Click(pDlg, cone.radio);
      Click(pDlg, IDC_ANGLE_FLAG);
      EXPECT_TRUE(Enabled(pDlg, IDC_ANGLE));
      EXPECT_FALSE(Enabled(pDlg, IDC_LENGTH)) << "the angle method derives the length";
      Enter(pDlg, IDC_SMALLER_DIA, "25");
      Enter(pDlg, IDC_ANGLE, cone.angle);
      Click(pDlg, IDC_CALC_PR_LOSS);
      EXPECT_EQ(cone.loss, Text(pDlg, IDC_PR_LOSS)) << cone.radio << " " << cone.angle;
      pDlg->SendMessage(WM_CLOSE);
    });
    CPressureLossUtilityDlg dlg;
    dlg.DoModal();
  }
}

TEST_F(PressureLossDlgTest, TheRunAddsItsSectionsAndTheTotalFollowsTheUnit) {
  OnModal([&](CWnd* pDlg) {
    Click(pDlg, IDC_CALC_PR_LOSS);
    Click(pDlg, IDC_ADD);
    // Edited after the calculation: "Add" stores the loss of these inputs.
    Enter(pDlg, IDC_LENGTH, "2");
    ASSERT_TRUE(Enabled(pDlg, IDC_ADD));
    Click(pDlg, IDC_ADD);
    EXPECT_EQ("0.0825308", Text(pDlg, IDC_PR_LOSS));

    CListCtrl* pList = List(pDlg, IDC_LIST);
    ASSERT_EQ(3, pList->GetItemCount());
    EXPECT_EQ("Straight, Commercial steel, Length 1.0 m, Diameter 50.0 mm", Cell(pDlg, IDC_LIST, 0, 0));
    EXPECT_EQ("Straight, Commercial steel, Length 2.0 m, Diameter 50.0 mm", Cell(pDlg, IDC_LIST, 1, 0));
    // The rows hold the loss as the result edit showed it, not more digits.
    EXPECT_EQ("0.0412654 mbar", Cell(pDlg, IDC_LIST, 0, 1));
    EXPECT_EQ("0.0825308 mbar", Cell(pDlg, IDC_LIST, 1, 1));
    EXPECT_EQ("Total", Cell(pDlg, IDC_LIST, 2, 0));
    EXPECT_EQ("0.1237962 mbar", Cell(pDlg, IDC_LIST, 2, 1));
    EXPECT_EQ("mbar", CellUnit(pDlg, 2));

    // Another result unit converts without recalculating; the total follows.
    ASSERT_TRUE(ChooseData(pDlg, IDC_PR_LOSS_UNIT, UnitId(UNIT_DB_PRESSURE_BAR, UNIT_TYPE_PRESSURE), CBN_SELCHANGE));
    EXPECT_EQ("0.0000825308", Text(pDlg, IDC_PR_LOSS));
    EXPECT_NEAR(0.0001237962, CellNumber(pDlg, 2), 1e-10);
    EXPECT_EQ("bar", CellUnit(pDlg, 2));
    EXPECT_EQ("mbar", CellUnit(pDlg, 0)) << "a stored section keeps its unit";
    pDlg->SendMessage(WM_CLOSE);
  });
  CPressureLossUtilityDlg dlg;
  dlg.DoModal();
  EXPECT_EQ(2, dlg.GetSections().GetSize());
}

// A cone without a cone: the result edit says so ("NaN", "INF"), and
// "Add" stores what it shows.
struct DegenerateCone {
  const char* what;
  int radio;
  int method;
  const char* smaller;
  const char* angleOrLength;
  const char* shown;
};

class PressureLossDegenerateCone : public PressureLossDlgTest, public ::testing::WithParamInterface<DegenerateCone> {};

TEST_P(PressureLossDegenerateCone, ShowsTheNonNumberAndAddStoresIt) {
  const DegenerateCone& c = GetParam();
  OnModal([&](CWnd* pDlg) {
    Click(pDlg, c.radio);
    Click(pDlg, c.method);
    Enter(pDlg, IDC_SMALLER_DIA, c.smaller);
    Enter(pDlg, c.method == IDC_ANGLE_FLAG ? IDC_ANGLE : IDC_LENGTH, c.angleOrLength);
    Click(pDlg, IDC_CALC_PR_LOSS);
    EXPECT_EQ(c.shown, Text(pDlg, IDC_PR_LOSS)) << c.what;
    Click(pDlg, IDC_ADD);
    EXPECT_EQ(c.shown, Text(pDlg, IDC_PR_LOSS)) << c.what;
    EXPECT_EQ(std::string(c.shown) + " mbar", Cell(pDlg, IDC_LIST, 0, 1)) << c.what;
    EXPECT_EQ(std::string(c.shown) + " mbar", Cell(pDlg, IDC_LIST, 1, 1)) << c.what << ": the total";
    pDlg->SendMessage(WM_CLOSE);
  });
  CPressureLossUtilityDlg dlg;
  dlg.DoModal();
}

INSTANTIATE_TEST_SUITE_P(
    AngleZeroOrEqualDiameters, PressureLossDegenerateCone,
    ::testing::Values(DegenerateCone{"an expander of angle 0", IDC_EXPANDER, IDC_ANGLE_FLAG, "25", "0", "NaN"},
                      DegenerateCone{"a reducer of angle 0", IDC_REDUCER, IDC_ANGLE_FLAG, "25", "0", "NaN"},
                      DegenerateCone{"an expander with equal diameters", IDC_EXPANDER, IDC_LENGTH_FLAG, "50", "1",
                                     "NaN"}));

struct InputCase {
  const char* what;
  std::function<void(CWnd*)> enter;
  const char* loss;  // mbar, as the result edit shows it
};

class PressureLossInputs : public PressureLossDlgTest, public ::testing::WithParamInterface<InputCase> {};

TEST_P(PressureLossInputs, GiveTheLossOfWhatTheyMean) {
  const InputCase& c = GetParam();
  OnModal([&](CWnd* pDlg) {
    c.enter(pDlg);
    Click(pDlg, IDC_CALC_PR_LOSS);
    EXPECT_EQ(c.loss, Text(pDlg, IDC_PR_LOSS)) << c.what;
    pDlg->SendMessage(WM_CLOSE);
  });
  CPressureLossUtilityDlg dlg;
  dlg.DoModal();
}

INSTANTIATE_TEST_SUITE_P(
    UnitsAndFriction, PressureLossInputs,
    ::testing::Values(InputCase{"1000 mm and 1000 kg/m\xb3 are the default 1 m and 1 kg/l",
                                [](CWnd* pDlg) {
                                  ASSERT_TRUE(ChooseData(
                                      pDlg, IDC_LENGTH_UNIT,
                                      PressureLossDlgTest::UnitId(UNIT_DB_LENGTH_MM, UNIT_TYPE_LENGTH), CBN_SELCHANGE));
                                  Enter(pDlg, IDC_LENGTH, "1000");
                                  ASSERT_TRUE(
                                      ChooseData(pDlg, IDC_DENSITY_UNIT2,
                                                 PressureLossDlgTest::UnitId(UNIT_DB_DENSITY_KG_M3, UNIT_TYPE_DENSITY),
                                                 CBN_SELCHANGE));
                                  Enter(pDlg, IDC_DENSITY, "1000");
                                },
                                "0.0412654"},
                      InputCase{"without a material the typed friction factor counts",
                                [](CWnd* pDlg) {
                                  auto* pMaterial = static_cast<CComboBox*>(pDlg->GetDlgItem(IDC_MATERIAL));
                                  pMaterial->SetCurSel(-1);
                                  pDlg->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_MATERIAL, CBN_SELCHANGE),
                                                    reinterpret_cast<LPARAM>(pMaterial->m_hWnd));
                                  EXPECT_FALSE(pDlg->GetDlgItem(IDC_FRICTION)->GetStyle() & ES_READONLY);
                                  Enter(pDlg, IDC_FRICTION, "0.03");
                                },
                                "0.0600422"}));

TEST_F(PressureLossDlgTest, GermanNumbersAndTexts) {
  SetLanguage("de");
  OnModal([&](CWnd* pDlg) {
    EXPECT_EQ("50,0", Text(pDlg, IDC_LARGER_DIA));
    // Both separators are read, as the edit lets both through.
    Enter(pDlg, IDC_LENGTH, "1.5");
    Click(pDlg, IDC_CALC_PR_LOSS);
    EXPECT_EQ("0,0618981", Text(pDlg, IDC_PR_LOSS));
    Click(pDlg, IDC_ADD);
    EXPECT_EQ(
        "Gerade, Handels\xfc"
        "blicher Stahl, L\xe4nge 1,5 m, Durchmesser 50,0 mm",
        Cell(pDlg, IDC_LIST, 0, 0));
    EXPECT_EQ("Gesamt", Cell(pDlg, IDC_LIST, 1, 0));
    EXPECT_TRUE(Picture(pDlg, "pressure-loss-de"));
    pDlg->SendMessage(WM_CLOSE);
  });
  CPressureLossUtilityDlg dlg;
  dlg.DoModal();
}

TEST_F(PressureLossDlgTest, TheSelectedMeterOpensTheRun) {
  ASSERT_NO_FATAL_FAILURE(SizeWater());
  for (INT_PTR i = 0; i < g_ResultData.GetSize() && g_ResultData.m_nSelectedItem < 0; ++i)
    if (g_ResultData[i].m_arrErrors.GetSize() == 0 && g_ResultData[i].m_userValues.m_dPressureLoss > 0)
      g_ResultData.m_nSelectedItem = static_cast<int>(i);
  ASSERT_GE(g_ResultData.m_nSelectedItem, 0);
  const CResultItem& item = g_ResultData[g_ResultData.m_nSelectedItem];

  OnModal([&](CWnd* pDlg) {
    ASSERT_EQ(2, List(pDlg, IDC_LIST)->GetItemCount());
    EXPECT_EQ((LPCTSTR)item.GetDeviceString(TRUE), Cell(pDlg, IDC_LIST, 0, 0));
    EXPECT_EQ((LPCTSTR)(FormatSignificant(item.m_userValues.m_dPressureLoss, -1, FALSE) + " " +
                        item.m_pressureUnit.m_strName),
              Cell(pDlg, IDC_LIST, 0, 1));
    EXPECT_EQ("Total", Cell(pDlg, IDC_LIST, 1, 0));
    // The meter's loss, shown in the edited section's unit (mbar).
    double dBar = 0.0;
    CUnitManager::ConvertToBase(&dBar, item.m_userValues.m_dPressureLoss, item.m_pressureUnit,
                                PRESSURE_REFERENCE_ABSOLUTE);
    EXPECT_NEAR(dBar * 1000.0, CellNumber(pDlg, 1), 1e-6 * std::fabs(dBar * 1000.0) + 1e-9);
    pDlg->SendMessage(WM_CLOSE);
  });
  CPressureLossUtilityDlg dlg;
  dlg.DoModal();
}

// ---- texts that are no number -----------------------------------------------------------

// Typed into an input of the default straight pipe: a text that is no
// number gives no loss and nothing to add, where its leading number used to
// count ("50-" mm as 50 mm); a text the edit turns into a number gives the
// loss of that number.
struct TypedInput {
  const char* typed;
  const char* clean;  // the number the edit then holds, typed plainly; NULL: none
};
const TypedInput kTypedInputs[] = {{"1.3888889-5", nullptr}, {"-", nullptr}, {"1-", nullptr}, {"1,5,", "1.5"},
                                   {"1e-9", nullptr},        {"e5", "5"},    {"  12 ", "12"}, {"12-", nullptr}};

class PressureLossTypedTest : public PressureLossDlgTest,
                              public ::testing::WithParamInterface<std::tuple<const char*, TypedInput>> {};

TEST_P(PressureLossTypedTest, AnInputThatIsNoNumberGivesNoLossAndNothingToAdd) {
  const bool bGerman = std::string(std::get<0>(GetParam())) == "de";
  const TypedInput& c = std::get<1>(GetParam());
  SetLanguage(std::get<0>(GetParam()));
  OnModal([&](CWnd* pDlg) {
    for (int nId : {IDC_DENSITY, IDC_VOL_FLOW, IDC_LARGER_DIA, IDC_LENGTH}) {
      SCOPED_TRACE(nId);
      const std::string before = Text(pDlg, nId);
      Click(pDlg, IDC_CALC_PR_LOSS);
      ASSERT_TRUE(Enabled(pDlg, IDC_ADD));
      Enter(pDlg, nId, c.typed);
      Click(pDlg, IDC_CALC_PR_LOSS);
      const std::string loss = Text(pDlg, IDC_PR_LOSS);
      if (c.clean == nullptr) {
        EXPECT_EQ("", loss);
        EXPECT_FALSE(Enabled(pDlg, IDC_ADD));
        Click(pDlg, IDC_ADD);
        EXPECT_EQ(0, List(pDlg, IDC_LIST)->GetItemCount()) << "a section was added";
      } else {
        CString clean(c.clean);
        if (bGerman) clean.Replace('.', ',');
        Enter(pDlg, nId, clean);
        Click(pDlg, IDC_CALC_PR_LOSS);
        EXPECT_NE("", loss);
        EXPECT_EQ(Text(pDlg, IDC_PR_LOSS), loss);
      }
      Enter(pDlg, nId, before.c_str());
    }
    pDlg->SendMessage(WM_CLOSE);
  });
  CPressureLossUtilityDlg dlg;
  dlg.DoModal();
}

INSTANTIATE_TEST_SUITE_P(Texts, PressureLossTypedTest,
                         ::testing::Combine(::testing::Values("en", "de"), ::testing::ValuesIn(kTypedInputs)));

// A field the section does not use may hold any text: the smaller diameter
// left from a cone, the angle of the length method.
TEST_F(PressureLossDlgTest, AFieldTheSectionDoesNotUseMayHoldAnyText) {
  OnModal([&](CWnd* pDlg) {
    Click(pDlg, IDC_EXPANDER);
    Click(pDlg, IDC_ANGLE_FLAG);
    Enter(pDlg, IDC_SMALLER_DIA, "25-");
    Enter(pDlg, IDC_ANGLE, "10-");
    Click(pDlg, IDC_CALC_PR_LOSS);
    EXPECT_EQ("", Text(pDlg, IDC_PR_LOSS)) << "a cone uses both";
    Click(pDlg, IDC_LENGTH_FLAG);
    Enter(pDlg, IDC_SMALLER_DIA, "25");
    Click(pDlg, IDC_CALC_PR_LOSS);
    EXPECT_NE("", Text(pDlg, IDC_PR_LOSS)) << "the length method has no angle";
    Enter(pDlg, IDC_SMALLER_DIA, "25-");
    Click(pDlg, IDC_STRAIGHT);
    Click(pDlg, IDC_CALC_PR_LOSS);
    EXPECT_EQ("0.0412654", Text(pDlg, IDC_PR_LOSS)) << "a straight pipe has no smaller diameter";
    pDlg->SendMessage(WM_CLOSE);
  });
  CPressureLossUtilityDlg dlg;
  dlg.DoModal();
}

// A result unit that converts nothing (a user unit with conversion flags
// the units do not support) showed a loss and a total of 0: they stay empty,
// nothing can be added, and the log names the unit.
TEST_F(PressureLossDlgTest, AResultUnitThatConvertsNothingShowsNoLoss) {
  CUnit flagged = coretest::MakeUnit("mbar flagged", UNIT_TYPE_PRESSURE, 1, 0.001);
  flagged.m_nFlags = 1;
  ASSERT_TRUE(CUnitManager::GetInstance()->AddUserUnit(flagged));
  OnModal([&](CWnd* pDlg) {
    Click(pDlg, IDC_CALC_PR_LOSS);
    Click(pDlg, IDC_ADD);
    ASSERT_EQ("0.0412654 mbar", Cell(pDlg, IDC_LIST, 1, 1));
    ASSERT_TRUE(ChooseData(pDlg, IDC_PR_LOSS_UNIT, static_cast<DWORD_PTR>(flagged.m_nId), CBN_SELCHANGE));
    EXPECT_EQ("", Text(pDlg, IDC_PR_LOSS));
    EXPECT_EQ("Total", Cell(pDlg, IDC_LIST, 1, 0));
    EXPECT_EQ("", Cell(pDlg, IDC_LIST, 1, 1));
    EXPECT_FALSE(Enabled(pDlg, IDC_ADD));
    Click(pDlg, IDC_CALC_PR_LOSS);
    EXPECT_EQ("", Text(pDlg, IDC_PR_LOSS));
    EXPECT_FALSE(Enabled(pDlg, IDC_ADD));
    pDlg->SendMessage(WM_CLOSE);
  });
  CPressureLossUtilityDlg dlg;
  dlg.DoModal();
  CUnitManager::GetInstance()->RemoveUserUnits();
  EXPECT_TRUE(
      Logged("the pressure loss in 'mbar flagged' cannot be converted (conversion flags 1, factor 0.001): "
             "nothing is shown for it"));
  EXPECT_TRUE(
      Logged("the total in 'mbar flagged' cannot be converted (conversion flags 1, factor 0.001): nothing "
             "is shown for it"));
}

}  // namespace
