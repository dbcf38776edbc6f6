// UnitTest.cpp - the unit record: reset, validity, its XML children, and
// the unit texts of the windows (their combo boxes: tests/core/ui).
#include <gtest/gtest.h>

#include <tinyxml.h>

#include "CoreFixture.h"
#include "Unit.h"
#include "UnitManager.h"
#include "UnitValue.h"

namespace {

TEST(UnitRecordTest, ResetAndValidity) {
  CUnitValue value;
  value.m_nId = 17;
  value.m_strName = "bar";
  value.m_dValue = 3.0;
  value.m_nReference = PRESSURE_REFERENCE_GAUGE;
  value.Reset();
  EXPECT_EQ(value.m_dOffset, 0.0);
  EXPECT_EQ(value.m_dFactor, 1.0);
  EXPECT_EQ(value.m_nFlags, 0);
  EXPECT_TRUE(value.m_strName.IsEmpty());
  EXPECT_EQ(value.m_nDbIndex, -1);
  EXPECT_EQ(value.m_nType, -1);
  EXPECT_EQ(value.m_nSystem, -1);
  EXPECT_EQ(value.m_nId, 17) << "the run-time identifier survives a reset";
  EXPECT_EQ(value.m_nReference, 0);
  EXPECT_EQ(value.m_dValue, 0.0);
  EXPECT_EQ(CUnit().m_nId, 0);

  CUnit unit;
  unit.m_nType = UNIT_TYPE_VELOCITY;
  unit.m_nSystem = 0;
  EXPECT_TRUE(unit.IsValid(TRUE));
  EXPECT_FALSE(unit.IsValid(FALSE)) << "a database unit needs an index and a name";
  unit.m_nDbIndex = 92;
  unit.m_strName = "m/s";
  EXPECT_TRUE(unit.IsValid(FALSE));
  unit.m_dFactor = 0.0;
  EXPECT_FALSE(unit.IsValid(TRUE));
}

class UnitXmlTest : public coretest::CoreFixture {
 protected:
  void SetUp() override {
    CoreFixture::SetUp();
    OpenProductDatabase();
    if (IsSkipped() || HasFatalFailure()) return;
  }
  static CString Child(const TiXmlElement& element, const char* pszName) {
    const TiXmlElement* p = element.FirstChildElement(pszName);
    return p && p->GetText() ? p->GetText() : "";
  }
};

TEST_F(UnitXmlTest, WritesSevenChildrenAndReadsThemBackWithThisRunsIdentifier) {
  CUnit unit;
  ASSERT_TRUE(CUnitManager::GetInstance()->GetUnit(unit, UNIT_DB_VOLUME_FLOW_M3_H, UNIT_TYPE_VOLUME_FLOW));
  TiXmlElement element("unit");
  ASSERT_TRUE(unit.WriteXml(&element));
  std::vector<std::string> names;
  for (const TiXmlElement* p = element.FirstChildElement(); p; p = p->NextSiblingElement()) names.push_back(p->Value());
  EXPECT_EQ(names, (std::vector<std::string>{"name", "type", "system", "db_index", "conversion_factor",
                                             "conversion_offset", "conversion_flags"}));
  EXPECT_STREQ(Child(element, "type"), "1");
  EXPECT_STREQ(Child(element, "db_index"), "7");
  EXPECT_STREQ(Child(element, "conversion_factor"), "1000.000000");
  EXPECT_STREQ(Child(element, "conversion_offset"), "0.000000");

  CUnit read;
  ASSERT_TRUE(read.ReadXml(&element));
  EXPECT_STREQ(read.m_strName, unit.m_strName);
  EXPECT_EQ(read.m_nDbIndex, 7);
  EXPECT_EQ(read.m_nType, 1);
  EXPECT_EQ(read.m_nSystem, 0);
  EXPECT_EQ(read.m_dFactor, 1000.0);
  EXPECT_EQ(read.m_nId, unit.m_nId);
  EXPECT_FALSE(read.ReadXml(NULL));
}

TEST_F(UnitXmlTest, AUnitTheListDoesNotHoldKeepsItsStoredFactorsAndMatchesNoUnit) {
  TiXmlDocument doc;
  doc.Parse(
      "<unit><name>old unit</name><type>4</type><db_index>555</db_index>"
      "<conversion_factor>2.5</conversion_factor></unit>");
  CUnit read;
  read.m_nId = 33;
  ASSERT_TRUE(read.ReadXml(doc.RootElement()));
  EXPECT_STREQ(read.m_strName, "old unit");
  EXPECT_EQ(read.m_dFactor, 2.5);
  EXPECT_EQ(read.m_nSystem, -1) << "a missing child keeps the reset value";
  EXPECT_EQ(read.m_nFlags, 0);
  EXPECT_EQ(read.m_nId, 0);
  CUnit none;
  EXPECT_FALSE(CUnitManager::GetInstance()->GetUnitById(none, read.m_nId));
}

class UnitTextTest : public coretest::CoreFixture {};

TEST_F(UnitTextTest, ReferenceFlowTypeAndNormNamesAreTranslated) {
  EXPECT_STREQ(CUnitManager::GetPressureReferenceName(1), "abs.");
  EXPECT_STREQ(CUnitManager::GetPressureReferenceName(2), "gauge");
  EXPECT_STREQ(CUnitManager::GetPressureReferenceName(0), "");
  EXPECT_STREQ(CUnitManager::GetFlowTypeName(1), "volume");
  EXPECT_STREQ(CUnitManager::GetFlowTypeName(2), "mass");
  EXPECT_STREQ(CUnitManager::GetFlowTypeName(3), "");
  EXPECT_STREQ(CUnitManager::GetFlowNormName(0), "operational");
  EXPECT_STREQ(CUnitManager::GetFlowNormName(4), "norm");
  EXPECT_STREQ(CUnitManager::GetFlowNormName(1), "");
  SetLanguage("de");
  EXPECT_STREQ(CUnitManager::GetPressureReferenceName(2), "rel.");
  EXPECT_STREQ(CUnitManager::GetFlowTypeName(1), "Volumen");
}

}  // namespace
