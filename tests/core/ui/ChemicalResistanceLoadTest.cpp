// ChemicalResistanceLoadTest.cpp - the chemical-resistance table loaded by
// the program: every complaint of the parser shown as a message box.
#include <gtest/gtest.h>

#include <string>

#include "ChemicalResistance.h"
#include "CoreFixture.h"
#include "win/TestSeams.h"

namespace {

class ChemicalResistanceLoadTest : public coretest::CoreFixture {
 protected:
  void SetUp() override {
    CoreFixture::SetUp();
    TestSeams::ClearMessageBoxes();
  }
  void TearDown() override {
    TestSeams::ClearMessageBoxes();
    CoreFixture::TearDown();
  }
};

TEST_F(ChemicalResistanceLoadTest, ShowsOneErrorBoxPerUnknownCodeInFileOrder) {
  const std::string header =
      "Fluid;Conc. %;Temp. C;Stainless steel;Titanium;Tantalum;Hastelloy;Platinum;Ceramic(AL2O3);"
      "Ceramic (ZrO2);PTFE;Hard rubber;PFA;PP;ETFE;FKM;EPDM;FFKM\r\n";
  CChemicalResistance table;
  table.LoadCsv(
      (header + "Acetone;10;20;A;A;A;A;A;a;A;A;A;A;A;A;A;A;A\r\n" + "Benzene;10;20;A;A;A;A;A;A;A;A;A;A;A;A;%s;A;A\r\n")
          .c_str());
  ASSERT_EQ(table.m_aFluids.GetSize(), 2) << "the fluids are kept";
  const std::vector<TestSeams::MessageBoxRecord>& boxes = TestSeams::MessageBoxes();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_STREQ(boxes[0].text, "invalid value found in cell(8, 2)='a'");
  EXPECT_STREQ(boxes[0].caption, "Error in data");
  EXPECT_EQ(boxes[0].type & MB_ICONMASK, static_cast<UINT>(MB_ICONERROR));
  EXPECT_STREQ(boxes[1].text, "invalid value found in cell(15, 3)='%s'");
}

}  // namespace
