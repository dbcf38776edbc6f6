// ChemicalResistanceTest.cpp - the chemical-resistance table: its CSV text,
// the rating scores and the line accessors; the product's own table.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "ChemicalResistance.h"
#include "CoreFixture.h"

namespace {

const char kChemicalHeader[] =
    "Fluid;Conc. %;Temp. \xBA"
    "C;Stainless steel;Titanium;Tantalum;Hastelloy;Platinum;Ceramic(AL2O3);"
    "Ceramic (ZrO2);PTFE;Hard rubber;PFA;PP;ETFE;FKM;EPDM;FFKM\r\n";

// A data line: name, concentration, temperature, then 15 ratings.
std::string Line(const std::string& name, const std::string& ratings = "A;A;A;A;A;A;A;A;A;A;A;A;A;A;A") {
  return name + ";10;20;" + ratings + "\r\n";
}

class ChemicalResistanceTest : public coretest::CoreFixture {
 protected:
  void Load(const std::string& text) { table_.ParseCsv(text.c_str(), invalid_); }
  // The complaints of the loads, in order.
  std::vector<std::string> Invalid() const {
    std::vector<std::string> texts;
    for (INT_PTR i = 0; i < invalid_.GetSize(); ++i) texts.push_back((LPCTSTR)invalid_[i]);
    return texts;
  }
  CChemicalResistance table_;
  CStringArray invalid_;
};

TEST_F(ChemicalResistanceTest, TheProductTableLoadsWithoutComplaint) {
  const CString text = testutil::ReadFile(ZEL_SOURCE_DIR "/resources/data/ChemicalResistance.csv").c_str();
  ASSERT_FALSE(text.IsEmpty()) << "the chemical-resistance table is missing";
  table_.ParseCsv(text, invalid_);
  EXPECT_EQ(table_.m_aFluids.GetSize(), 128);
  INT_PTR nLines = 0;
  for (INT_PTR i = 0; i < table_.m_aFluids.GetSize(); ++i) {
    EXPECT_FALSE(table_.m_aFluids[i].m_strName.IsEmpty());
    nLines += table_.m_aFluids[i].m_aLines.GetSize();
  }
  EXPECT_EQ(nLines, 441);
  EXPECT_TRUE(Invalid().empty());
  for (const std::string& line : Body()) EXPECT_EQ(line.rfind("added fluid '", 0), 0u) << line;
}

TEST_F(ChemicalResistanceTest, LinesOfOneNameAndUnnamedLinesMakeOneFluid) {
  Load(std::string(kChemicalHeader) + Line("", "X;X;X;X;X;X;X;X;X;X;X;X;X;X;X") + Line("Acetone") + Line("Acetone") +
       Line("") + Line("Benzene") + Line("Acetone"));
  ASSERT_EQ(table_.m_aFluids.GetSize(), 3);
  EXPECT_STREQ(table_.m_aFluids[0].m_strName, "Acetone");
  EXPECT_EQ(table_.m_aFluids[0].m_aLines.GetSize(), 3);
  EXPECT_STREQ(table_.m_aFluids[1].m_strName, "Benzene");
  EXPECT_STREQ(table_.m_aFluids[2].m_strName, "Acetone");
  EXPECT_EQ(table_.m_aFluids[2].m_aLines.GetSize(), 1);
  EXPECT_TRUE(Logged("added fluid 'Acetone' with 3 data lines"));
  EXPECT_TRUE(Logged("added fluid 'Benzene' with 1 data lines"));

  // A further text is appended; Clear empties the table.
  Load(std::string(kChemicalHeader) + Line("Water"));
  EXPECT_EQ(table_.m_aFluids.GetSize(), 4);
  table_.Clear();
  EXPECT_EQ(table_.m_aFluids.GetSize(), 0);
}

// Every line lands in its fluid in its order, also when a second text is
// appended to a table that has fluids (lines before the first name, and
// short lines, belong to none).
TEST_F(ChemicalResistanceTest, EveryLineLandsInItsFluidInItsOrder) {
  auto line = [](const std::string& name, int nConcentration, const char* pszLastRating) {
    return name + ";" + std::to_string(nConcentration) + ";20;A;A;A;A;A;A;A;A;A;A;A;A;A;A;" + pszLastRating + "\r\n";
  };
  Load(std::string(kChemicalHeader) + line("", 0, "X") + line("Acetone", 1, "A") + line("", 2, "B") +
       "Acetone;short\r\n" + line("Benzene", 3, "C") + line("Acetone", 4, "X"));
  Load(std::string(kChemicalHeader) + line("", 5, "A") + line("Water", 6, "B(M)") + line("Water", 7, "A(M)"));
  const struct {
    const char* pszName;
    std::vector<std::pair<std::string, std::string>> lines;  // concentration, last O-ring rating
  } kExpected[] = {{"Acetone", {{"1", "A"}, {"2", "B"}}},
                   {"Benzene", {{"3", "C"}}},
                   {"Acetone", {{"4", "X"}}},
                   {"Water", {{"6", "B(M)"}, {"7", "A(M)"}}}};
  ASSERT_EQ(table_.m_aFluids.GetSize(), 4);
  for (int i = 0; i < 4; ++i) {
    const CChemicalResistanceFluid& fluid = table_.m_aFluids[i];
    EXPECT_STREQ(fluid.m_strName, kExpected[i].pszName);
    ASSERT_EQ(fluid.m_aLines.GetSize(), static_cast<INT_PTR>(kExpected[i].lines.size())) << i;
    for (INT_PTR j = 0; j < fluid.m_aLines.GetSize(); ++j) {
      EXPECT_EQ(std::string(fluid.m_aLines[j].m_strConcentration), kExpected[i].lines[j].first) << i << "/" << j;
      EXPECT_STREQ(fluid.m_aLines[j].m_strTemperature, "20");
      EXPECT_STREQ(fluid.m_aLines[j].GetElectrode(0), "A");
      EXPECT_EQ(std::string(fluid.m_aLines[j].GetORing(2)), kExpected[i].lines[j].second) << i << "/" << j;
    }
  }
}

TEST_F(ChemicalResistanceTest, ShortLinesAreSkippedAndLongOnesCut) {
  Load(std::string(kChemicalHeader) + "Acids;10;20;A;A;A;A;A;A;A;A;A;A;A;A;A;A\r\n" + "\r\n" +
       "Bases;all;AT;A;B;C;X;A;A;A;A;A;A;A;A;A;A;B(M);extra\r\n" + "Oils;10");
  ASSERT_EQ(table_.m_aFluids.GetSize(), 1);
  const CChemicalResistanceLine& line = table_.m_aFluids[0].m_aLines[0];
  EXPECT_STREQ(table_.m_aFluids[0].m_strName, "Bases");
  EXPECT_STREQ(line.m_strConcentration, "all");
  EXPECT_STREQ(line.m_strTemperature, "AT");
  EXPECT_STREQ(line.GetElectrode(3), "X");
  EXPECT_STREQ(line.GetORing(2), "B(M)");
  EXPECT_EQ(Body(), (std::vector<std::string>{
                        "line[2] 'Acids;10;20;A;A;A;A;A;A;A;A;A;A;A;A;A;A' expected at least 18 cells",
                        "line[3] '' expected at least 18 cells", "line[5] 'Oils;10' expected at least 18 cells",
                        "added fluid 'Bases' with 1 data lines"}));

  // Only a header: no fluid.
  CChemicalResistance header;
  header.ParseCsv("Fluid;Conc. %;Temp.", invalid_);
  EXPECT_EQ(header.m_aFluids.GetSize(), 0);
}

TEST_F(ChemicalResistanceTest, CellsAreTrimmedAndUnknownCodesShownOncePerCell) {
  Load(std::string(kChemicalHeader) + "  Nitric acid ; 65 ;  20 ; A ;   ;A(M);B/C;C(M);a;A;A;A;A;A;A;?;A;A\r\n");
  ASSERT_EQ(table_.m_aFluids.GetSize(), 1);
  const CChemicalResistanceLine& line = table_.m_aFluids[0].m_aLines[0];
  EXPECT_STREQ(table_.m_aFluids[0].m_strName, "Nitric acid");
  EXPECT_STREQ(line.m_strConcentration, "65");
  EXPECT_STREQ(line.GetElectrode(0), "A");
  EXPECT_STREQ(line.GetElectrode(1), "") << "blanks only: not rated, no message";
  EXPECT_STREQ(line.GetLiner(0), "a") << "an unknown code stays as text";
  EXPECT_STREQ(line.GetORing(0), "?");
  EXPECT_EQ(Invalid(), (std::vector<std::string>{"invalid value found in cell(8, 2)='a'",
                                                 "invalid value found in cell(15, 2)='?'"}));
}

TEST_F(ChemicalResistanceTest, AFormatInACellIsShownAsText) {
  Load(std::string(kChemicalHeader) + Line("Fluid", "%s%n%d;A;A;A;A;A;A;A;A;A;A;A;A;A;A"));
  EXPECT_EQ(Invalid(), std::vector<std::string>{"invalid value found in cell(3, 2)='%s%n%d'"});
}

TEST(ChemicalResistanceRatingTest, ScoresByExactCode) {
  const struct {
    const char* pszCode;
    int nScore;
  } cases[] = {{"A", 100}, {"A(M)", 90}, {"B", 70}, {"B(M)", 60}, {"B/C", 50}, {"C", 40}, {"C(M)", 30},
               {"X", 10},  {"", 0},      {"a", 0},  {" A", 0},    {"A(m)", 0}, {"D", 0}};
  for (const auto& c : cases) EXPECT_EQ(CChemicalResistance::RatingToScore(c.pszCode), c.nScore) << c.pszCode;
}

TEST(ChemicalResistanceLineTest, AccessorsKeepToTheirRanges) {
  CChemicalResistanceLine line;
  line.SetElectrode(4, "B");
  line.SetElectrode(5, "C");
  line.SetLiner(6, "X");
  line.SetLiner(7, "C");
  line.SetORing(2, "A(M)");
  line.SetORing(-1, "C");
  EXPECT_STREQ(line.GetElectrode(4), "B");
  EXPECT_STREQ(line.GetElectrode(5), "?");
  EXPECT_STREQ(line.GetLiner(6), "X");
  EXPECT_STREQ(line.GetLiner(7), "?");
  EXPECT_STREQ(line.GetORing(2), "A(M)");
  EXPECT_STREQ(line.GetORing(-1), "?");
  for (int i = 0; i < CHEM_ELECTRODE_COUNT - 1; ++i) EXPECT_STREQ(line.GetElectrode(i), "");
  line.m_strConcentration = "10";
  line.Clear();
  EXPECT_STREQ(line.GetElectrode(4), "");
  EXPECT_STREQ(line.m_strConcentration, "");

  CChemicalResistanceFluid fluid;
  fluid.m_strName = "Water";
  fluid.m_aLines.Add(line);
  CChemicalResistanceFluid copy = fluid;
  fluid.Clear();
  EXPECT_STREQ(copy.m_strName, "Water");
  EXPECT_EQ(copy.m_aLines.GetSize(), 1);
  EXPECT_TRUE(fluid.m_strName.IsEmpty());
  EXPECT_EQ(fluid.m_aLines.GetSize(), 0);
}

}  // namespace
