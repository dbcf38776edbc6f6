// ZELMIDReportTest.cpp - the variables of the sizing report for the worked
// DN 50 case: the case block in both languages, the device, the data tables
// with one row per distinct velocity, and the language switch for the call.
#include <gtest/gtest.h>

#include <cstdlib>
#include <regex>
#include <string>

#include "CustomerData.h"
#include "NumberFormat.h"
#include "ResultData.h"
#include "SizingFixture.h"
#include "ZELMIDReport.h"

namespace {

class ZELMIDReportTest : public SizingFixture {
 protected:
  void SetUp() override {
    SizingFixture::SetUp();
    data_.m_strFluidName = "Water";
    data_.m_strFluidFormula = "H2O";
    data_.m_pressure.m_nReference = PRESSURE_REFERENCE_ABSOLUTE;
    g_CustomerData.m_strDetails = "Plant 4";
    g_CustomerData.m_strVkNo = "VK-1";
    g_CustomerData.m_strTagNo = "FT 101";
    g_ResultData.m_strProgramVersion = "1.0.0.1";
    g_ResultData.m_strDbVersion = "2.3.4.5";
    item_ = Dn50();
    ASSERT_EQ(CMIDCalculator::CalculateItem(data_, item_, 12.0), MID_SUCCESS);
  }
  std::string Var(const CZELMIDReport& r, const char* name) { return r.GetVariable(name).GetString(); }
  CResultItem item_;
};

struct LanguageCase {
  const char* language;
  const char* temperature;
  const char* reference;
  const char* flow;
};
class ReportLanguageTest : public ZELMIDReportTest, public ::testing::WithParamInterface<LanguageCase> {};

TEST_P(ReportLanguageTest, TheCaseBlockFollowsTheReportsLanguageAndTheAppsLanguageIsKept) {
  SetLanguage("en");
  CZELMIDReport report;
  report.FillVariables(data_, item_, GetParam().language);
  EXPECT_EQ(Var(report, "LANGUAGE"), GetParam().language);
  EXPECT_EQ(Var(report, "TEMP_VAL"), GetParam().temperature);
  EXPECT_EQ(Var(report, "PRESS_REF"), GetParam().reference);
  EXPECT_EQ(CWinAppEx::GetCurrentLanguage(), "en") << "switched back";
  EXPECT_EQ(Var(report, "APP_NAME"), "ZEL EMF");
  EXPECT_EQ(Var(report, "REPORT_TITLE"), "ZELMAR EMF Sizing");
  EXPECT_EQ(Var(report, "CALC_PROG_VERSION"), "1.0.0.1");
  EXPECT_EQ(Var(report, "CALC_DB_VERSION"), "2.3.4.5");
  EXPECT_EQ(Var(report, "CUSTOMER"), "Plant 4");
  EXPECT_EQ(Var(report, "VK_NO"), "VK-1");
  EXPECT_EQ(Var(report, "TAG_NO"), "FT 101");
  EXPECT_EQ(Var(report, "FLUID_DESCRIPTION"), "Water (H2O)");
  EXPECT_EQ(Var(report, "FLOW_MAX"), GetParam().flow);
  EXPECT_EQ(Var(report, "FLOW_UNI"), "l/h");
  EXPECT_EQ(Var(report, "TEMP_UNI"), data_.m_temperature.m_strName.GetString());
  EXPECT_FALSE(Var(report, "TIMESTAMP").empty());
  EXPECT_FALSE(Var(report, "DATE").empty());
  EXPECT_EQ(Var(report, "DEVICE_STRING"), item_.GetDeviceString(TRUE).GetString());
  EXPECT_FALSE(Var(report, "DEVICE_STRING").empty());
  EXPECT_EQ(report.ExpandVariables("[$TABLE_FLOW_UNI] $TABLE_PRESS_UNI $TABLE_VELO_UNI"), "[l/h] mbar m/s");
}

INSTANTIATE_TEST_SUITE_P(Languages, ReportLanguageTest,
                         ::testing::Values(LanguageCase{"en", "20.0", "abs.", "10000.0"},
                                           LanguageCase{"de", "20,0", "abs.", "10000,0"}));

TEST_F(ZELMIDReportTest, AFormulaOfADashOrNoneDescribesTheFluidByItsName) {
  for (const char* formula : {"-", ""}) {
    data_.m_strFluidFormula = formula;
    data_.m_pressure.m_nReference = PRESSURE_REFERENCE_GAUGE;
    SetLanguage("de");
    CZELMIDReport report;
    report.FillVariables(data_, item_, "de");
    EXPECT_EQ(Var(report, "FLUID_DESCRIPTION"), "Water");
    EXPECT_EQ(Var(report, "PRESS_REF"), "rel.");
    EXPECT_EQ(CWinAppEx::GetCurrentLanguage(), "de");
  }
}

TEST_F(ZELMIDReportTest, TheDataTablesHaveOneRowPerDistinctVelocity) {
  // Repeat a point: its velocity equals the previous one to six digits.
  CResultItem item = item_;
  const INT_PTR n = item.m_arrPoints.GetSize();
  ASSERT_GT(n, 3);
  CResultPoint twin = item.m_arrPoints[1];
  twin.m_dVelocity *= 1.0000001;
  twin.m_dFlow *= 1.0000001;
  item.m_arrPoints.InsertAt(2, twin);
  SetLanguage("en");
  CZELMIDReport report;
  report.FillVariables(data_, item, "en");
  for (const char* base :
       {"Velocity_DataTable", "Pressure_loss_DataTable", "Accuracy_DataTable", "Reynolds_number_DataTable"}) {
    EXPECT_EQ(report.GetVariableArraySize((std::string(base) + ".x").c_str()), n) << base;
    EXPECT_EQ(report.GetVariableArraySize((std::string(base) + ".y").c_str()), n) << base;
  }
  // Row 2 is the original second point, row 3 the original third.
  EXPECT_EQ(Var(report, "Velocity_DataTable.y.2"),
            FormatSignificant(item_.m_arrPoints[1].m_dVelocity, 6, FALSE).GetString());
  EXPECT_EQ(Var(report, "Accuracy_DataTable.x.3"),
            FormatSignificant(item_.m_arrPoints[2].m_dFlow, 6, FALSE).GetString());
  EXPECT_EQ(Var(report, "Reynolds_number_DataTable.y.3"),
            FormatSignificant(item_.m_arrPoints[2].m_dReynolds, 6, FALSE).GetString());
  EXPECT_EQ(Var(report, "MAX_PRESSURE_DROP"),
            FormatSignificant(item_.m_maxValues.m_dPressureLoss, -1, FALSE).GetString());

  CResultItem empty = item_;
  empty.m_arrPoints.RemoveAll();
  CZELMIDReport none;
  none.FillVariables(data_, empty, "en");
  EXPECT_EQ(none.GetVariableArraySize("Velocity_DataTable.x"), 0);
}

// A number too long for its cell in fixed form is written in exponent form;
// one that fits, down to the smallest values the cells take, stays fixed.
struct CellNumberCase {
  const char* language;
  double value;
  const char* text;
};
class ReportCellNumberTest : public ZELMIDReportTest, public ::testing::WithParamInterface<CellNumberCase> {};

TEST_P(ReportCellNumberTest, ANumberTooLongForItsCellIsWrittenInExponentForm) {
  const CellNumberCase& c = GetParam();
  SetLanguage(c.language);
  data_.m_flow.m_dValue = c.value;
  data_.m_density.m_dValue = c.value;
  CResultItem item = item_;
  ASSERT_GT(item.m_arrPoints.GetSize(), 0);
  item.m_arrPoints[0].m_dFlow = c.value;
  item.m_arrPoints[0].m_dReynolds = c.value;
  CZELMIDReport report;
  report.FillVariables(data_, item, c.language);
  EXPECT_EQ(Var(report, "FLOW_MAX"), c.text);
  EXPECT_EQ(Var(report, "DENS_VAL"), c.text);
  EXPECT_EQ(Var(report, "Velocity_DataTable.x.1"), c.text);
  EXPECT_EQ(Var(report, "Reynolds_number_DataTable.y.1"), c.text);
}

INSTANTIATE_TEST_SUITE_P(Values, ReportCellNumberTest,
                         ::testing::Values(CellNumberCase{"en", 1e300, "1e+300"}, CellNumberCase{"de", 1e300, "1e+300"},
                                           CellNumberCase{"en", -1e300, "-1e+300"},
                                           CellNumberCase{"en", 1.7976931348623157e308, "1.79769e+308"},
                                           CellNumberCase{"de", 123456789012.0, "1,23457e+11"},
                                           CellNumberCase{"en", 1234567890.0, "1234570000.0"},
                                           CellNumberCase{"de", 0.0000520069, "0,0000520069"}));

// The user's locale comes from the environment; the report's language only
// chooses the labels.
struct TimestampCase {
  const char* language;
  const char* userLocale;
  const char* timestamp;  // pattern of TIMESTAMP
  const char* date;       // pattern of DATE
};
class ReportTimestampTest : public ZELMIDReportTest, public ::testing::WithParamInterface<TimestampCase> {
 protected:
  void SetUp() override {
    ZELMIDReportTest::SetUp();
    const char* lcAll = std::getenv("LC_ALL");
    m_bHadLcAll = lcAll != nullptr;
    m_strLcAll = lcAll != nullptr ? lcAll : "";
  }
  void TearDown() override {
    if (m_bHadLcAll) {
      setenv("LC_ALL", m_strLcAll.c_str(), 1);
    } else {
      unsetenv("LC_ALL");
    }
    ZELMIDReportTest::TearDown();
  }
  bool m_bHadLcAll = false;
  std::string m_strLcAll;
};

TEST_P(ReportTimestampTest, TheTimestampFollowsTheUsersLocaleNotTheProgramsLanguage) {
  const TimestampCase& c = GetParam();
  setenv("LC_ALL", c.userLocale, 1);
  SetLanguage(c.language);
  CZELMIDReport report;
  report.FillVariables(data_, item_, c.language);
  EXPECT_TRUE(std::regex_match(Var(report, "TIMESTAMP"), std::regex(c.timestamp))) << Var(report, "TIMESTAMP");
  EXPECT_TRUE(std::regex_match(Var(report, "DATE"), std::regex(c.date))) << Var(report, "DATE");
}

INSTANTIATE_TEST_SUITE_P(Locales, ReportTimestampTest,
                         ::testing::Values(TimestampCase{"en", "de_DE.UTF-8", R"(\d\d\.\d\d\.\d{4} \d\d:\d\d:\d\d)",
                                                         R"(\d\d\.\d\d\.\d{4})"},
                                           TimestampCase{"de", "en_US.UTF-8", R"(\d\d/\d\d/\d{4} \d\d:\d\d:\d\d [AP]M)",
                                                         R"(\d\d/\d\d/\d{4})"}));

}  // namespace
