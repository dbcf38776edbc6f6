// ConductivityTest.cpp - the conductivity table: its CSV text with decimal
// commas, the usability and its texts; the product's own table.
#include <gtest/gtest.h>

#include <clocale>
#include <string>
#include <vector>

#include "Conductivity.h"
#include "CoreFixture.h"

namespace {

const char kConductivityHeader[] = "Material;Concentration;Temperature;Conductivity;EMF\r\n";

class ConductivityTest : public coretest::CoreFixture {
 protected:
  void Load(const std::string& text) { table_.LoadCsv(text.c_str()); }
  const CConductivityEntry& Entry(int nFluid, int nEntry) const { return table_.m_aFluids[nFluid].m_aEntries[nEntry]; }
  CConductivity table_;
};

TEST_F(ConductivityTest, TheProductTableLoads) {
  const CString text = testutil::ReadFile(ZEL_SOURCE_DIR "/resources/data/Conductivity.csv").c_str();
  ASSERT_FALSE(text.IsEmpty()) << "the conductivity table is missing";
  table_.LoadCsv(text);
  INT_PTR nEntries = 0;
  for (INT_PTR i = 0; i < table_.m_aFluids.GetSize(); ++i) {
    EXPECT_FALSE(table_.m_aFluids[i].m_strName.IsEmpty());
    nEntries += table_.m_aFluids[i].m_aEntries.GetSize();
  }
  EXPECT_EQ(nEntries, 226);
  EXPECT_GT(table_.m_aFluids.GetSize(), 100);
  for (const std::string& line : Body()) EXPECT_EQ(line.rfind("added fluid '", 0), 0u) << line;
}

TEST_F(ConductivityTest, DecimalCommasReadInEveryLanguage) {
  SetLanguage("de");
  ASSERT_EQ(*localeconv()->decimal_point, ',');
  Load(std::string(kConductivityHeader) + "Acetaldehyde;;15;1,7;Consult helpdesk\r\n" + "Acetone;100;25,5;0,02;NO\r\n" +
       "Benzene;1.5;x;2.25;NO\r\n");
  EXPECT_EQ(*localeconv()->decimal_point, ',') << "the locale in force before is restored";
  ASSERT_EQ(table_.m_aFluids.GetSize(), 3);
  EXPECT_EQ(Entry(0, 0).m_dConcentration, -1.0) << "not given";
  EXPECT_EQ(Entry(0, 0).m_dTemperature, 15.0);
  EXPECT_EQ(Entry(0, 0).m_dConductivity, 1.7);
  EXPECT_EQ(Entry(0, 0).m_nUsability, CONDUCTIVITY_CONSULT_HELPDESK);
  EXPECT_EQ(Entry(1, 0).m_dConcentration, 100.0);
  EXPECT_EQ(Entry(1, 0).m_dTemperature, 25.5);
  EXPECT_EQ(Entry(1, 0).m_dConductivity, 0.02);
  EXPECT_EQ(Entry(1, 0).m_nUsability, CONDUCTIVITY_NOT_USABLE);
  // A point reads as well; a text that is no number as 0.
  EXPECT_EQ(Entry(2, 0).m_dConcentration, 1.5);
  EXPECT_EQ(Entry(2, 0).m_dTemperature, 0.0);
  EXPECT_EQ(Entry(2, 0).m_dConductivity, 2.25);
}

TEST_F(ConductivityTest, AGivenTemperatureOfMinusOneIsToldFromAMissingOne) {
  Load(std::string(kConductivityHeader) + "Brine;20;-1;9000;YES\r\n" + "Brine;20;;9000;YES\r\n" +
       "Brine;20;-96;500;YES\r\n");
  ASSERT_EQ(table_.m_aFluids.GetSize(), 1);
  EXPECT_EQ(Entry(0, 0).m_dTemperature, -1.0);
  EXPECT_TRUE(Entry(0, 0).m_bTemperatureGiven);
  EXPECT_EQ(Entry(0, 1).m_dTemperature, -1.0);
  EXPECT_FALSE(Entry(0, 1).m_bTemperatureGiven);
  EXPECT_EQ(Entry(0, 2).m_dTemperature, -96.0);
  EXPECT_TRUE(Entry(0, 2).m_bTemperatureGiven);
}

TEST_F(ConductivityTest, TheUsabilityOfTheFifthCell) {
  Load(std::string(kConductivityHeader) + "A;1;20;5;YES\r\n" + "A;2;20;5;yes\r\n" + "A;3;20;5;yEs\r\n" +
       "A;4;20;5;NO\r\n" + "A;5;20;5;no  \r\n" + "A;6;20;5;Consult helpdesk\r\n" + "A;7;20;5;\r\n" + "A;8;20;5\r\n" +
       "A;9;20;5; yes\r\n" + "A;10;20;5;YES;more\r\n");
  ASSERT_EQ(table_.m_aFluids.GetSize(), 1);
  const int expected[] = {0, 0, 0, 1, 1, 2, 2, 2, 2, 0};
  ASSERT_EQ(table_.m_aFluids[0].m_aEntries.GetSize(), 10);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(Entry(0, i).m_nUsability, expected[i]) << "line " << i + 2;
}

TEST_F(ConductivityTest, ShortAndEmptyLinesAreSkipped) {
  Load(std::string(kConductivityHeader) + "Brine;10;20\r\n" + "\r\n" + "Brine;10;20;;YES\r\n" + ";20;20;7,5;YES");
  ASSERT_EQ(table_.m_aFluids.GetSize(), 1);
  EXPECT_EQ(table_.m_aFluids[0].m_aEntries.GetSize(), 2) << "an unnamed line continues the fluid";
  EXPECT_EQ(Entry(0, 0).m_dConductivity, 0.0) << "not given";
  EXPECT_EQ(Entry(0, 1).m_dConductivity, 7.5);
  EXPECT_EQ(Body(), (std::vector<std::string>{"line[2] 'Brine;10;20' expected at least 4 cells",
                                              "line[3] '' expected at least 4 cells",
                                              "added fluid 'Brine' with 2 data lines"}));
}

// Every line lands in its fluid in its order, also when a second text is
// appended to a table that has fluids; a name written with trailing
// no-break spaces continues the fluid of the same name.
TEST_F(ConductivityTest, EveryLineLandsInItsFluidInItsOrder) {
  Load(std::string(kConductivityHeader) + ";1;;0,1;yes\r\n" + "Brine;2;20;0,2;no\r\n" + ";3;30;0,3\r\n" +
       "Brine\xA0;4;40;0,4;YES\r\n" + "Acid;5;;0,5;maybe\r\n" + "Brine;6;60;0,6;No\r\n");
  Load(std::string(kConductivityHeader) + "Water;7;70;0,7;yes\n" + ";8;80;0,8;no");
  const struct {
    const char* pszName;
    std::vector<int> concentrations;
  } kExpected[] = {{"Brine", {2, 3, 4}}, {"Acid", {5}}, {"Brine", {6}}, {"Water", {7, 8}}};
  ASSERT_EQ(table_.m_aFluids.GetSize(), 4);
  for (int i = 0; i < 4; ++i) {
    EXPECT_STREQ(table_.m_aFluids[i].m_strName, kExpected[i].pszName);
    ASSERT_EQ(table_.m_aFluids[i].m_aEntries.GetSize(), static_cast<INT_PTR>(kExpected[i].concentrations.size()));
    for (INT_PTR j = 0; j < table_.m_aFluids[i].m_aEntries.GetSize(); ++j) {
      const CConductivityEntry& entry = Entry(i, static_cast<int>(j));
      const int n = kExpected[i].concentrations[j];
      EXPECT_DOUBLE_EQ(entry.m_dConcentration, n) << i << "/" << j;
      EXPECT_DOUBLE_EQ(entry.m_dConductivity, n / 10.0) << i << "/" << j;
      EXPECT_EQ(entry.m_bTemperatureGiven, n != 5) << n;
      EXPECT_DOUBLE_EQ(entry.m_dTemperature, n == 5 ? -1.0 : n * 10.0) << n;
    }
  }
  EXPECT_EQ(Entry(0, 0).m_nUsability, CONDUCTIVITY_NOT_USABLE);
  EXPECT_EQ(Entry(0, 1).m_nUsability, CONDUCTIVITY_CONSULT_HELPDESK);
  EXPECT_EQ(Entry(0, 2).m_nUsability, CONDUCTIVITY_USABLE);
  EXPECT_EQ(Entry(1, 0).m_nUsability, CONDUCTIVITY_CONSULT_HELPDESK);
  EXPECT_EQ(Entry(2, 0).m_nUsability, CONDUCTIVITY_NOT_USABLE);
  EXPECT_EQ(Entry(3, 1).m_nUsability, CONDUCTIVITY_NOT_USABLE);
}

TEST_F(ConductivityTest, TrailingNoBreakSpacesLeaveTheName) {
  Load(std::string(kConductivityHeader) + "Acetone\xA0\xA0  ;;20;0,2;NO\r\n" + "Acetone;;50;0,3;NO\r\n" +
       "Ammonia ;;20;5;YES\r\n");
  ASSERT_EQ(table_.m_aFluids.GetSize(), 2);
  EXPECT_STREQ(table_.m_aFluids[0].m_strName, "Acetone");
  EXPECT_EQ(table_.m_aFluids[0].m_aEntries.GetSize(), 2);
  EXPECT_STREQ(table_.m_aFluids[1].m_strName, "Ammonia");
  table_.Clear();
  EXPECT_EQ(table_.m_aFluids.GetSize(), 0);
}

TEST_F(ConductivityTest, UsabilityTexts) {
  EXPECT_STREQ(CConductivity::GetUsabilityText(0), "usable");
  EXPECT_STREQ(CConductivity::GetUsabilityText(1), "NOT usable");
  EXPECT_STREQ(CConductivity::GetUsabilityText(2), "consult helpdesk");
  EXPECT_STREQ(CConductivity::GetUsabilityText(7), "[7]");
  EXPECT_STREQ(CConductivity::GetUsabilityText(-1), "[-1]");
  SetLanguage("de");
  EXPECT_STREQ(CConductivity::GetUsabilityText(0), "anwendbar");
  EXPECT_STREQ(CConductivity::GetUsabilityText(1), "NICHT anwendbar");
  EXPECT_STREQ(CConductivity::GetUsabilityText(2), "Helpdesk befragen");
}

TEST(ConductivityEntryTest, Defaults) {
  CConductivityEntry entry;
  EXPECT_EQ(entry.m_dConcentration, -1.0);
  EXPECT_EQ(entry.m_dTemperature, -1.0);
  EXPECT_EQ(entry.m_dConductivity, 0.0);
  EXPECT_EQ(entry.m_nUsability, CONDUCTIVITY_CONSULT_HELPDESK);
  EXPECT_FALSE(entry.m_bTemperatureGiven);
}

}  // namespace
