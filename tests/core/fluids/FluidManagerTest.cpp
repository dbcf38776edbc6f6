// FluidManagerTest.cpp - the fluid catalogue loaded from the product's data
// script, the fluid records and their XML attributes.
#include <gtest/gtest.h>

#include <tinyxml.h>

#include <clocale>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "CoreFixture.h"
#include "FluidManager.h"

namespace {

// The fixture opens the product database through CoreFixture before any test runs, and each test
// calls LoadFluids itself before reading the list. SetUp stops early when that open was skipped or
// failed fatally.
class FluidManagerTest : public coretest::CoreFixture {
 protected:
  void SetUp() override {
    CoreFixture::SetUp();
    OpenProductDatabase();
    if (IsSkipped() || HasFatalFailure()) return;
  }
  CFluidManager& Manager() { return *CFluidManager::GetInstance(); }
  // Names are collected in the manager's current order, so comparing two results checks both the
  // names and their order.
  std::vector<std::string> Names() {
    std::vector<std::string> names;
    for (int i = 0; i < Manager().GetCount(); ++i) names.push_back((LPCTSTR)Manager().GetAt(i)->m_strName);
    return names;
  }
};

// Each of the three languages must load 27 entries, and every one must be a visible liquid with a
// positive database index and a name. The product catalogue therefore holds no gas at all.
TEST_F(FluidManagerTest, EachLanguageHasTheConductiveLiquids) {
  for (const char* pszLanguage : {"de", "en", "fr"}) {
    ASSERT_TRUE(Manager().LoadFluids(pszLanguage, TRUE)) << pszLanguage;
    EXPECT_EQ(Manager().GetCount(), 27) << pszLanguage;
    for (int i = 0; i < Manager().GetCount(); ++i) {
      const CFluid* pFluid = Manager().GetAt(i);
      EXPECT_NE(dynamic_cast<const CLiquid*>(pFluid), nullptr);
      EXPECT_EQ(pFluid->m_nState, FLUID_STATE_LIQUID);
      EXPECT_EQ(pFluid->m_nType, FLUID_TYPE_LIQUID);
      EXPECT_FALSE(pFluid->m_bHideInGui);
      EXPECT_GT(pFluid->m_nDbIndex, 0);
      EXPECT_FALSE(pFluid->m_strName.IsEmpty());
    }
  }
}

// "DE" must give the same list as "de", so the code is matched without regard to case. "en" must
// give a different list, which shows the code really selects the names.
TEST_F(FluidManagerTest, TheLanguageCodeIsReadInAnyCase) {
  ASSERT_TRUE(Manager().LoadFluids("de", TRUE));
  const std::vector<std::string> lower = Names();
  ASSERT_TRUE(Manager().LoadFluids("DE", TRUE));
  EXPECT_EQ(Names(), lower);
  ASSERT_TRUE(Manager().LoadFluids("en", TRUE));
  EXPECT_NE(Names(), lower);
}

// With TRUE the list comes sorted by name, with FALSE by formula. Each adjacent pair is checked
// with strcmp, and the count stays 27 either way.
TEST_F(FluidManagerTest, OrdersByNameOrByFormula) {
  ASSERT_TRUE(Manager().LoadFluids("en", TRUE));
  for (int i = 1; i < Manager().GetCount(); ++i)
    EXPECT_LE(std::strcmp(Manager().GetAt(i - 1)->m_strName, Manager().GetAt(i)->m_strName), 0) << i;
  ASSERT_TRUE(Manager().LoadFluids("en", FALSE));
  EXPECT_EQ(Manager().GetCount(), 27);
  for (int i = 1; i < Manager().GetCount(); ++i)
    EXPECT_LE(std::strcmp(Manager().GetAt(i - 1)->m_strFormula, Manager().GetAt(i)->m_strFormula), 0) << i;
}

// Each of these texts (unknown, empty, quoted or a column-like word) still returns TRUE but yields
// zero entries. The previously loaded list is not kept, and nothing is logged.
TEST_F(FluidManagerTest, AnUnknownLanguageGivesAnEmptyCatalogue) {
  ASSERT_TRUE(Manager().LoadFluids("en", TRUE));
  for (const char* pszLanguage : {"xx", "", "EN' OR '1'='1", "EN\" OR \"1\"=\"1", "Description"}) {
    EXPECT_TRUE(Manager().LoadFluids(pszLanguage, TRUE)) << pszLanguage;
    EXPECT_EQ(Manager().GetCount(), 0) << pszLanguage;
  }
  EXPECT_TRUE(Body().empty());
}

// With the connection closed, the load fails, empties the list and logs one line. A database
// opened from an empty script has no tables, so the load fails again. The rfind(..., 0) == 0 check
// only tests that the second line starts with the failing query.
TEST_F(FluidManagerTest, WithoutTheDatabaseOrItsTablesTheLoadFails) {
  ASSERT_TRUE(Manager().LoadFluids("en", TRUE));
  CMemoryDatabase::GetInstance()->Close();
  EXPECT_FALSE(Manager().LoadFluids("en", TRUE));
  EXPECT_EQ(Manager().GetCount(), 0);
  EXPECT_EQ(Body(), std::vector<std::string>{"no database connection"});

  ASSERT_TRUE(OpenDatabase(""));
  EXPECT_FALSE(Manager().LoadFluids("en", TRUE));
  ASSERT_EQ(Body().size(), 2u);
  EXPECT_EQ(Body()[1].rfind("could not load fluid list from 'SELECT Key_MDB_Master.ID AS Id", 0), 0u) << Body()[1];
}

// FALSE makes the array take only this call's matches (27 liquids, 0 gases), while TRUE adds to
// what it already holds: 27 + 27 = 54. The pointers are the manager's own records.
// GetFluidByDbIndex fills a caller's record and fails for an unknown index, a null target or a
// target of another kind.
TEST_F(FluidManagerTest, ListsByKindAndCopiesByDatabaseIndex) {
  ASSERT_TRUE(Manager().LoadFluids("en", TRUE));
  CFluidPtrArray fluids;
  ASSERT_TRUE(Manager().GetFluidsOfType(fluids, FLUID_TYPE_GAS, FALSE));
  EXPECT_EQ(fluids.GetSize(), 0);
  ASSERT_TRUE(Manager().GetFluidsOfType(fluids, FLUID_TYPE_LIQUID, FALSE));
  ASSERT_EQ(fluids.GetSize(), 27);
  EXPECT_EQ(fluids[0], Manager().GetAt(0)) << "the records stay the manager's";
  ASSERT_TRUE(Manager().GetFluidsOfType(fluids, FLUID_TYPE_LIQUID, TRUE));
  EXPECT_EQ(fluids.GetSize(), 54);

  const CFluid* pThird = Manager().GetAt(2);
  CLiquid copy;
  ASSERT_TRUE(Manager().GetFluidByDbIndex(&copy, pThird->m_nDbIndex));
  EXPECT_STREQ(copy.m_strName, pThird->m_strName);
  EXPECT_STREQ(copy.m_strFormula, pThird->m_strFormula);
  EXPECT_FALSE(Manager().GetFluidByDbIndex(&copy, -12345));
  EXPECT_FALSE(Manager().GetFluidByDbIndex(NULL, pThird->m_nDbIndex));
  CGas gas;
  EXPECT_FALSE(Manager().GetFluidByDbIndex(&gas, pThird->m_nDbIndex)) << "another kind";
}

// ---- the records ------------------------------------------------------------------------------

TEST(FluidRecordTest, KindsCopyingAndValidity) {
  // CreateFluid returns a new CLiquid or CGas for the two known types and null for 3; the caller
  // owns the result. A fresh liquid is valid, but a fresh gas and a plain CFluid are not.
  std::unique_ptr<CFluid> pLiquid(CFluidManager::CreateFluid(FLUID_TYPE_LIQUID));
  std::unique_ptr<CFluid> pGas(CFluidManager::CreateFluid(FLUID_TYPE_GAS));
  ASSERT_NE(dynamic_cast<CLiquid*>(pLiquid.get()), nullptr);
  ASSERT_NE(dynamic_cast<CGas*>(pGas.get()), nullptr);
  EXPECT_EQ(CFluidManager::CreateFluid(3), nullptr);
  EXPECT_TRUE(pLiquid->IsValid());
  EXPECT_FALSE(pGas->IsValid()) << "a gas needs a molecular weight";
  EXPECT_FALSE(CFluid().IsValid());

  CGas nitrogen;
  nitrogen.m_strName = "Nitrogen";
  nitrogen.m_dMolWeight = 28.0134;
  // A gas-to-gas copy carries the molecular weight too, which makes the target valid.
  ASSERT_TRUE(CFluidManager::CopyFluid(&nitrogen, pGas.get()));
  EXPECT_STREQ(pGas->m_strName, "Nitrogen");
  EXPECT_EQ(static_cast<CGas*>(pGas.get())->m_dMolWeight, 28.0134);
  EXPECT_TRUE(pGas->IsValid());

  // Copies between different kinds, with a null on either side, or between two plain records all
  // fail. The targets keep "kept" and "Nitrogen" untouched.
  pLiquid->m_strName = "kept";
  EXPECT_FALSE(CFluidManager::CopyFluid(&nitrogen, pLiquid.get()));
  EXPECT_FALSE(CFluidManager::CopyFluid(pLiquid.get(), pGas.get()));
  EXPECT_STREQ(pLiquid->m_strName, "kept");
  EXPECT_STREQ(pGas->m_strName, "Nitrogen");
  EXPECT_FALSE(CFluidManager::CopyFluid(NULL, pGas.get()));
  EXPECT_FALSE(CFluidManager::CopyFluid(pGas.get(), NULL));
  CFluid plain, other;
  EXPECT_FALSE(CFluidManager::CopyFluid(&plain, &other)) << "kind -1";
}

// State, type, database index and the hide flag are written as integer attributes. A name
// containing <, > and & comes back unchanged through the attribute. A null element fails both
// ways.
TEST(FluidRecordTest, WritesAndReadsItsAttributes) {
  CLiquid liquid;
  liquid.m_strName = "Sulphuric acid <98%> & more";
  liquid.m_strFormula = "H2SO4";
  liquid.m_nDbIndex = 42;
  liquid.m_bHideInGui = TRUE;
  TiXmlElement element("fluid");
  ASSERT_TRUE(liquid.WriteXml(&element));
  EXPECT_STREQ(element.Attribute("State"), "1");
  EXPECT_STREQ(element.Attribute("Type"), "1");
  EXPECT_STREQ(element.Attribute("DbIndex"), "42");
  EXPECT_STREQ(element.Attribute("HideInGui"), "1");
  CLiquid read;
  ASSERT_TRUE(read.ReadXml(&element));
  EXPECT_STREQ(read.m_strName, liquid.m_strName);
  EXPECT_STREQ(read.m_strFormula, "H2SO4");
  EXPECT_EQ(read.m_nDbIndex, 42);
  EXPECT_TRUE(read.m_bHideInGui);
  EXPECT_FALSE(read.WriteXml(NULL));
  EXPECT_FALSE(read.ReadXml(NULL));

  // Missing attributes keep the reset values of the record's own kind.
  TiXmlElement bare("fluid");
  // Only Name is present, so a gas preset with 4.0 and 9 must fall back to a gas's reset values:
  // gas state, index -1 and weight 0.
  bare.SetAttribute("Name", "only a name");
  CGas gas;
  gas.m_dMolWeight = 4.0;
  gas.m_nDbIndex = 9;
  ASSERT_TRUE(gas.ReadXml(&bare));
  EXPECT_STREQ(gas.m_strName, "only a name");
  EXPECT_EQ(gas.m_nState, FLUID_STATE_GAS);
  EXPECT_EQ(gas.m_nDbIndex, -1);
  EXPECT_EQ(gas.m_dMolWeight, 0.0);
}

TEST(FluidRecordTest, AMolecularWeightIsWrittenWithAPointInEveryLanguage) {
  // Under a comma locale the weight is still written with a point and six decimals, as
  // "28.013400", and reads back exactly. The comma locale must still be in force afterwards. The
  // test sets "C" again at its end.
  ASSERT_NE(_tsetlocale(LC_ALL, "german"), nullptr);
  CGas gas;
  gas.m_dMolWeight = 28.0134;
  TiXmlElement element("fluid");
  ASSERT_TRUE(gas.WriteXml(&element));
  EXPECT_STREQ(element.Attribute("MolWeight"), "28.013400");
  CGas read;
  ASSERT_TRUE(read.ReadXml(&element));
  EXPECT_EQ(read.m_dMolWeight, 28.0134);
  EXPECT_EQ(*localeconv()->decimal_point, ',') << "the locale in force before is restored";
  _tsetlocale(LC_ALL, "C");
}

// "inf" or "nan" would not read back as a molecular weight: such a gas is
// not written at all.
TEST(FluidRecordTest, AMolecularWeightThatIsNotFiniteIsNotWritten) {
  // Positive and negative HUGE_VAL and NaN each make WriteXml fail. The element is left with no
  // attribute at all, so nothing partial is written.
  for (const double d : {HUGE_VAL, -HUGE_VAL, std::nan("")}) {
    CGas gas;
    gas.m_dMolWeight = d;
    TiXmlElement element("fluid");
    EXPECT_FALSE(gas.WriteXml(&element)) << d;
    EXPECT_EQ(element.FirstAttribute(), nullptr) << d;
  }
}

}  // namespace
