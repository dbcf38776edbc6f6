// CoreCombosTest.cpp - the combo boxes the sizing core fills for the
// windows: units, pressure references, flow types and norms, fluids.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "ComboHost.h"
#include "CoreFixture.h"
#include "FluidManager.h"
#include "UnitManager.h"

namespace {

// The combo boxes of the unit and fluid windows: texts and item data as
// listed.
class CoreComboTest : public coretest::CoreFixture {
 protected:
  void SetUp() override {
    CoreFixture::SetUp();
    OpenProductDatabase();
    if (IsSkipped() || HasFatalFailure()) return;
    ASSERT_TRUE(combo_.Create());
  }
  void TearDown() override {
    combo_.Destroy();
    CoreFixture::TearDown();
  }
  std::vector<std::pair<std::string, int>> Items() const { return combo_.Items(); }
  coretest::ComboHost combo_;
};

TEST_F(CoreComboTest, FillsUnitsWithTheirIdentifiersAndAppendsOnRequest) {
  CUnit metresPerSecond, feetPerSecond;
  CUnitManager* pManager = CUnitManager::GetInstance();
  ASSERT_TRUE(pManager->GetUnit(metresPerSecond, UNIT_DB_VELOCITY_M_S, UNIT_TYPE_VELOCITY));
  ASSERT_TRUE(pManager->GetUnit(feetPerSecond, 93, UNIT_TYPE_VELOCITY));
  ASSERT_TRUE(pManager->FillComboBox(combo_.Combo(), UNIT_TYPE_VELOCITY, 0, FALSE, FALSE));
  const std::vector<std::pair<std::string, int>> velocity = {{"m/s", metresPerSecond.m_nId},
                                                             {"ft/s", feetPerSecond.m_nId}};
  EXPECT_EQ(Items(), velocity);
  EXPECT_TRUE(Logged("name=ft/s id=93"));

  ASSERT_TRUE(pManager->FillComboBox(combo_.Combo(), UNIT_TYPE_ANGLE, 0, TRUE, FALSE));
  EXPECT_EQ(Items().size(), 3u);
  EXPECT_EQ(Items()[0], velocity[0]);
  ASSERT_TRUE(pManager->FillComboBox(combo_.Combo(), UNIT_TYPE_ANGLE, 0, FALSE, FALSE));
  EXPECT_EQ(Items().size(), 1u);
}

TEST_F(CoreComboTest, FillsTheCodeCombosWithTheirCodes) {
  ASSERT_TRUE(CUnitManager::FillPressureReferenceCombo(combo_.Combo()));
  EXPECT_EQ(Items(), (std::vector<std::pair<std::string, int>>{{"abs.", 1}, {"gauge", 2}}));
  ASSERT_TRUE(CUnitManager::FillFlowTypeCombo(combo_.Combo()));
  EXPECT_EQ(Items(), (std::vector<std::pair<std::string, int>>{{"volume", 1}, {"mass", 2}}));
  ASSERT_TRUE(CUnitManager::FillFlowNormCombo(combo_.Combo()));
  EXPECT_EQ(Items(), (std::vector<std::pair<std::string, int>>{{"operational", 0}, {"norm", 4}}));
  EXPECT_FALSE(CUnitManager::FillFlowNormCombo(NULL));
  SetLanguage("de");
  ASSERT_TRUE(CUnitManager::FillFlowTypeCombo(combo_.Combo()));
  EXPECT_EQ(Items()[0], (std::pair<std::string, int>{"Volumen", 1})) << "the texts are translated";
}

TEST_F(CoreComboTest, FillsTheShownFluidsOfAKind) {
  CFluidManager& manager = *CFluidManager::GetInstance();
  ASSERT_TRUE(manager.LoadFluids("en", TRUE));
  ASSERT_TRUE(manager.FillComboBox(combo_.Combo(), FLUID_TYPE_LIQUID, FALSE));
  std::vector<std::pair<std::string, int>> items = Items();
  ASSERT_EQ(items.size(), 27u);
  EXPECT_EQ(items[4].first, (LPCTSTR)manager.GetAt(4)->m_strName);
  EXPECT_EQ(items[4].second, manager.GetAt(4)->m_nDbIndex);
  ASSERT_TRUE(manager.FillComboBox(combo_.Combo(), FLUID_TYPE_GAS, TRUE));
  EXPECT_EQ(Items().size(), 27u) << "no gases; appending keeps the liquids";
  ASSERT_TRUE(manager.FillComboBox(combo_.Combo(), FLUID_TYPE_GAS, FALSE));
  EXPECT_TRUE(Items().empty());
  EXPECT_FALSE(manager.FillComboBox(NULL, FLUID_TYPE_LIQUID, FALSE));
}

}  // namespace
