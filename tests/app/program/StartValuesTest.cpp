// The standard-unit column of the fluid page in a fresh case, as the
// program starts: each value shown there is the value beside it converted,
// the same in German as in English. Built into the English and the German
// program tests.
#include "ProgramHarness.h"

#include "win/NumberText.h"

namespace program {
namespace {

struct StartValueCase {
  const char* quantity;
  UINT nEdit;
  UINT nStandard;
  double dStandard;  // the English start's standard value of the 0 in the edit
};

void PrintTo(const StartValueCase& c, std::ostream* os) { *os << c.quantity; }

class StartValuesTest : public ProgramTest, public ::testing::WithParamInterface<StartValueCase> {};

// The fresh case showed 0 K for 0 degC (the base values were never
// converted), until leaving the page read the edits again.
TEST_P(StartValuesTest, TheStandardValueOfTheFreshCaseIsItsValueConverted) {
  const StartValueCase& c = GetParam();
  CPageFluid& page = Main().m_PageFluid;
  ASSERT_EQ(&page, Main().m_pActivePage);
  EXPECT_EQ(CString("0"), Text(page, c.nEdit));
  const CString strAtStart = Text(page, c.nStandard);
  EXPECT_DOUBLE_EQ(c.dStandard, ParseDouble(strAtStart, CurrentDecimalSeparator())) << (LPCTSTR)strAtStart;
  // The page's own reading of the same edit shows the same.
  Enter(page, c.nEdit, "0");
  EXPECT_EQ(strAtStart, Text(page, c.nStandard));
}

INSTANTIATE_TEST_SUITE_P(Quantities, StartValuesTest,
                         ::testing::Values(StartValueCase{"temperature", IDC_TEMPERATURE, IDC_TEMPERATURE_CALC, 273.0},
                                           StartValueCase{"pressure", IDC_PRESSURE, IDC_PRESSURE_CALC, 0.0},
                                           StartValueCase{"density", IDC_DENSITY, IDC_DENSITY_CALC, 0.0},
                                           StartValueCase{"viscosity", IDC_VISCOSITY, IDC_VISCOSITY_CALC, 0.0},
                                           StartValueCase{"flow", IDC_FLOW_NOM, IDC_FLOW_NOM_CALC, 0.0}),
                         [](const ::testing::TestParamInfo<StartValueCase>& info) { return info.param.quantity; });

}  // namespace
}  // namespace program
