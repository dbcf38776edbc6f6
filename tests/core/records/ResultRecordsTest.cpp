// ResultRecordsTest.cpp - the result item, the result list and the result
// filter: labels, XML elements, the filter tests and the device text.
#include <gtest/gtest.h>

#include <tinyxml.h>

#include <cmath>
#include <string>
#include <vector>

#include "ApplicationConfiguration.h"
#include "CoreFixture.h"
#include "PhysicalData.h"
#include "ResultData.h"
#include "ResultFilter.h"
#include "UnitManager.h"

namespace {

// Fixture for the result tests; SetUp asserts that records.sql opens, so no test runs without the
// database that the device and label texts are checked against.
class ResultRecordsTest : public coretest::CoreFixture {
 protected:
  void SetUp() override {
    CoreFixture::SetUp();
    ASSERT_TRUE(OpenDatabase(coretest::DataFile("records.sql")));
  }
  // An item with every member set to something of its own.
  static CResultItem SampleItem(int nSeed) {
    // Only m_nSizeId depends on nSeed, so items built from different seeds differ in size id
    // alone; SampleItem(3), for example, carries size id 7.
    CResultItem item;
    item.m_nDeviceId = 1;
    item.m_nConverterId = 2;
    item.m_nSensorId = 3;
    item.m_nSizeId = 4 + nSeed;
    item.m_nDesignId = 5;
    item.m_dApplicationTurndown = 123.5;
    item.m_arrErrors.Add(256);
    item.m_arrWarnings.Add(7);
    item.m_arrWarnings.Add(8);
    item.m_flowUnit.m_strName = "l/h";
    item.m_flowUnit.m_nDbIndex = 2;
    item.m_flowUnit.m_nType = UNIT_TYPE_VOLUME_FLOW;
    item.m_flowUnit.m_nSystem = 0;
    item.m_velocityUnit.m_strName = "ft/s";
    item.m_velocityUnit.m_nDbIndex = 93;
    item.m_velocityUnit.m_nType = UNIT_TYPE_VELOCITY;
    item.m_velocityUnit.m_dFactor = 0.3048;
    item.m_pressureUnit.m_strName = "mbar";
    item.m_pressureUnit.m_nDbIndex = 3;
    item.m_pressureUnit.m_nType = UNIT_TYPE_PRESSURE;
    item.m_pressureUnit.m_dFactor = 0.001;
    for (int i = 0; i < 3; ++i) {
      CResultPoint point;
      // Value v of point i is (i + 1) * 10 + v + 0.25, so point 1, value 2 holds 22.25; no two
      // values repeat, so a point or value read into the wrong place fails the comparison.
      for (int v = 0; v < RESULT_VALUE_COUNT; ++v) point.SetValue(v, (i + 1) * 10.0 + v + 0.25);
      item.m_arrPoints.Add(point);
    }
    for (int v = 0; v < RESULT_VALUE_COUNT; ++v) {
      // The offsets 0.5, 100.5 and 50.5 keep the minimum, maximum and user sets apart from each
      // other and from every point value.
      item.m_minValues.SetValue(v, v + 0.5);
      item.m_maxValues.SetValue(v, v + 100.5);
      item.m_userValues.SetValue(v, v + 50.5);
    }
    item.m_optimalFlowRange.m_dMin = 1.5;
    item.m_optimalFlowRange.m_dMax = 2.5;
    return item;
  }
  // Values are compared with EXPECT_EQ, not a tolerance, so a written and re-read double must come
  // back exactly; the streamed index names the value that differs.
  static void ExpectSamePoint(const CResultPoint& a, const CResultPoint& b) {
    for (int v = 0; v < RESULT_VALUE_COUNT; ++v) EXPECT_EQ(a.GetValue(v), b.GetValue(v)) << v;
  }
  // Each unit is checked by one or two members only, so a unit member left out here would not be
  // caught; the ASSERTs on the array sizes return from this helper before any index could run past
  // the shorter array.
  static void ExpectSameItem(const CResultItem& a, const CResultItem& b) {
    EXPECT_EQ(a.m_nDeviceId, b.m_nDeviceId);
    EXPECT_EQ(a.m_nConverterId, b.m_nConverterId);
    EXPECT_EQ(a.m_nSensorId, b.m_nSensorId);
    EXPECT_EQ(a.m_nSizeId, b.m_nSizeId);
    EXPECT_EQ(a.m_nDesignId, b.m_nDesignId);
    EXPECT_EQ(a.m_dApplicationTurndown, b.m_dApplicationTurndown);
    ASSERT_EQ(a.m_arrErrors.GetSize(), b.m_arrErrors.GetSize());
    for (INT_PTR i = 0; i < a.m_arrErrors.GetSize(); ++i) EXPECT_EQ(a.m_arrErrors[i], b.m_arrErrors[i]);
    ASSERT_EQ(a.m_arrWarnings.GetSize(), b.m_arrWarnings.GetSize());
    for (INT_PTR i = 0; i < a.m_arrWarnings.GetSize(); ++i) EXPECT_EQ(a.m_arrWarnings[i], b.m_arrWarnings[i]);
    ASSERT_EQ(a.m_arrPoints.GetSize(), b.m_arrPoints.GetSize());
    for (INT_PTR i = 0; i < a.m_arrPoints.GetSize(); ++i) ExpectSamePoint(a.m_arrPoints[i], b.m_arrPoints[i]);
    ExpectSamePoint(a.m_minValues, b.m_minValues);
    ExpectSamePoint(a.m_maxValues, b.m_maxValues);
    ExpectSamePoint(a.m_userValues, b.m_userValues);
    EXPECT_EQ(a.m_optimalFlowRange.m_dMin, b.m_optimalFlowRange.m_dMin);
    EXPECT_EQ(a.m_optimalFlowRange.m_dMax, b.m_optimalFlowRange.m_dMax);
    EXPECT_STREQ(a.m_velocityUnit.m_strName, b.m_velocityUnit.m_strName);
    EXPECT_EQ(a.m_velocityUnit.m_dFactor, b.m_velocityUnit.m_dFactor);
    EXPECT_EQ(a.m_pressureUnit.m_nDbIndex, b.m_pressureUnit.m_nDbIndex);
    EXPECT_EQ(a.m_flowUnit.m_nType, b.m_flowUnit.m_nType);
  }
  // Returns "" both for a missing element and for one without text; a null parent is accepted, so
  // chained FirstChildElement calls that yield null fail the comparison instead of crashing.
  static std::string Text(const TiXmlElement* pParent, const char* pszName) {
    const TiXmlElement* p = pParent ? pParent->FirstChildElement(pszName) : nullptr;
    return p && p->GetText() ? p->GetText() : "";
  }
  // Counts only direct children with that exact name; a null parent counts as 0.
  static int CountChildren(const TiXmlElement* pParent, const char* pszName) {
    int n = 0;
    for (const TiXmlElement* p = pParent ? pParent->FirstChildElement(pszName) : nullptr; p;
         p = p->NextSiblingElement(pszName))
      ++n;
    return n;
  }
};

// ---- labels and small rules -----------------------------------------------------------------

TEST_F(ResultRecordsTest, ValueAndUnitLabels) {
  // The two flags pick the form: the first gives the capitalised, underscored element name also
  // used for the point elements, the second the lower-case underscored form, neither the readable
  // text; indices outside 0 to 4 give "".
  EXPECT_STREQ(CResultItem::GetValueLabel(2, "en", TRUE, FALSE), "Pressure_loss");
  EXPECT_STREQ(CResultItem::GetValueLabel(4, "en", FALSE, TRUE), "reynolds_number");
  EXPECT_STREQ(CResultItem::GetValueLabel(4, "en", FALSE, FALSE), "Reynolds number");
  EXPECT_STREQ(CResultItem::GetValueLabel(0, "de", FALSE, FALSE), "Durchfluss");
  EXPECT_STREQ(CResultItem::GetValueLabel(2, "de", FALSE, TRUE), "druckverlust");
  EXPECT_STREQ(CResultItem::GetValueLabel(5, "en", FALSE, FALSE), "");
  EXPECT_STREQ(CResultItem::GetValueLabel(-1, "en", FALSE, FALSE), "");

  const CResultItem item = SampleItem(0);
  // Indices 0 to 2 return the names of the flow, velocity and pressure units, 3 always returns
  // "%", and 4 or higher returns "".
  EXPECT_STREQ(item.GetUnitLabel(0), "l/h");
  EXPECT_STREQ(item.GetUnitLabel(1), "ft/s");
  EXPECT_STREQ(item.GetUnitLabel(2), "mbar");
  EXPECT_STREQ(item.GetUnitLabel(3), "%");
  EXPECT_STREQ(item.GetUnitLabel(4), "");
  EXPECT_STREQ(item.GetUnitLabel(9), "");
}

// A plain test without the fixture or its database; zero, negative, above-12 and NaN inputs all
// become 12, while 0.5 and 12 are kept, so -3 gives 12 and 12.5 gives 12.
TEST(ResultDataRuleTest, TheMaximumVelocityStaysWithinZeroToTwelve) {
  CResultData results;
  const struct {
    double dIn, dOut;
  } cases[] = {{0.0, 12.0}, {-3.0, 12.0}, {12.5, 12.0}, {12.0, 12.0}, {0.5, 0.5}, {std::nan(""), 12.0}};
  for (const auto& c : cases) {
    results.SetMaxVelocity(c.dIn);
    EXPECT_EQ(results.m_dMaxVelocity, c.dOut) << c.dIn;
  }
  results.Add(CResultItem());
  results.m_nSelectedItem = 0;
  results.m_strDbVersion = "1";
  // Reset empties the list, sets the selection to -1, clears the database version and brings the
  // maximum velocity back to 12.
  results.Reset();
  EXPECT_EQ(results.GetSize(), 0);
  EXPECT_EQ(results.m_nSelectedItem, -1);
  EXPECT_TRUE(results.m_strDbVersion.IsEmpty());
  EXPECT_EQ(results.m_dMaxVelocity, 12.0);
}

TEST_F(ResultRecordsTest, TheDeviceText) {
  CResultItem item;
  item.m_nDeviceId = item.m_nSensorId = item.m_nConverterId = item.m_nDesignId = item.m_nSizeId = 1;
  // TRUE appends the size part; the texts come from records.sql for the ids set here.
  EXPECT_STREQ(item.GetDeviceString(TRUE), "D SC-FL DN 50");
  EXPECT_STREQ(item.GetDeviceString(FALSE), "D SC-FL");
  item.m_nDesignId = 0;
  // Design id 0 drops the "-FL" part but keeps the size.
  EXPECT_STREQ(item.GetDeviceString(TRUE), "D SC DN 50");
  item.m_nSensorId = 9;
  // Sensor id 9 is shown as its number in brackets in place of a sensor text.
  EXPECT_STREQ(item.GetDeviceString(FALSE), "D [9]C");
}

// ---- XML --------------------------------------------------------------------------------------

TEST_F(ResultRecordsTest, AnItemWritesItsElementsAndReadsThemBack) {
  const CResultItem item = SampleItem(0);
  TiXmlElement element("result_item");
  ASSERT_TRUE(item.WriteXml(&element));
  EXPECT_EQ(Text(&element, "device_id"), "1");
  // Doubles are written with six decimals, so 123.5 becomes "123.500000" and 0.3048 becomes
  // "0.304800".
  EXPECT_EQ(Text(&element, "application_turndown"), "123.500000");
  EXPECT_EQ(CountChildren(element.FirstChildElement("warnings"), "warning"), 2);
  const TiXmlElement* pData = element.FirstChildElement("data");
  ASSERT_NE(pData, nullptr);
  EXPECT_EQ(CountChildren(pData, "point"), 3);
  std::vector<std::string> names;
  for (const TiXmlElement* p = pData->FirstChildElement("point")->FirstChildElement(); p; p = p->NextSiblingElement())
    names.push_back(p->Value());
  // Children are walked in document order, so this also fixes the order of the value elements
  // inside each point.
  EXPECT_EQ(names, (std::vector<std::string>{"Flow", "Velocity", "Pressure_loss", "Accuracy", "Reynolds_number"}));
  EXPECT_EQ(Text(pData->FirstChildElement("velocity_unit"), "conversion_factor"), "0.304800");
  EXPECT_EQ(Text(pData->FirstChildElement("optimal_flow_range"), "max"), "2.500000");

  CResultItem read;
  ASSERT_TRUE(read.ReadXml(&element));
  ExpectSameItem(read, item);
  // Null elements make both ReadXml and WriteXml return FALSE.
  EXPECT_FALSE(read.ReadXml(NULL));
  EXPECT_FALSE(item.WriteXml(NULL));
}

// A result of a case beyond the range of a double (a pressure loss of inf)
// was written as "inf" and did not open again: an item holding a number
// that is not finite is not written, nor is the list holding it.
struct NonFiniteItemCase {
  const char* pszName;
  // Sets exactly one member of the item to an infinity or a NaN.
  void (*spoil)(CResultItem& item);
};
// Lets failure output show the case name instead of the bytes of the struct.
void PrintTo(const NonFiniteItemCase& c, std::ostream* os) { *os << c.pszName; }

class NonFiniteItemTest : public ResultRecordsTest, public ::testing::WithParamInterface<NonFiniteItemCase> {};

TEST_P(NonFiniteItemTest, IsNotWritten) {
  CResultData list;
  list.Add(SampleItem(0));
  list.Add(SampleItem(1));
  // Only the second item is spoiled; the first stays finite for the final check.
  GetParam().spoil(list[1]);
  TiXmlElement item("result_item");
  EXPECT_FALSE(list[1].WriteXml(&item));
  list.m_nSelectedItem = 1;
  TiXmlElement element("result_data");
  // With TRUE only the selected item is written, and since it cannot be, the whole list write
  // fails.
  EXPECT_FALSE(list.WriteXml(&element, TRUE));
  // A failed list write leaves no result_items element behind, not even an empty one.
  EXPECT_EQ(element.FirstChildElement("result_items"), nullptr);
  // The other item is written as ever.
  list.m_nSelectedItem = 0;
  TiXmlElement good("result_data");
  // With item 0 selected the same list writes, so the refusal depends only on the item being
  // written.
  EXPECT_TRUE(list.WriteXml(&good, TRUE));
}

// The name generator uses pszName, so each name must be a valid test name: letters, digits and
// underscores only.
INSTANTIATE_TEST_SUITE_P(
    Values, NonFiniteItemTest,
    ::testing::Values(
        NonFiniteItemCase{"pressure_loss_of_a_point", [](CResultItem& i) { i.m_arrPoints[2].SetValue(2, HUGE_VAL); }},
        NonFiniteItemCase{"turndown", [](CResultItem& i) { i.m_dApplicationTurndown = std::nan(""); }},
        NonFiniteItemCase{"user_values", [](CResultItem& i) { i.m_userValues.SetValue(0, -HUGE_VAL); }},
        NonFiniteItemCase{"maximum_values", [](CResultItem& i) { i.m_maxValues.SetValue(4, HUGE_VAL); }},
        NonFiniteItemCase{"optimal_range", [](CResultItem& i) { i.m_optimalFlowRange.m_dMax = HUGE_VAL; }},
        NonFiniteItemCase{"velocity_unit", [](CResultItem& i) { i.m_velocityUnit.m_dFactor = std::nan(""); }}),
    [](const ::testing::TestParamInfo<NonFiniteItemCase>& info) { return std::string(info.param.pszName); });

struct BrokenItemCase {
  const char* pszParent;  // NULL: the item; else a child of "data" or "data" itself
  // The element removed from the parent before reading.
  const char* pszChild;
  // What ReadXml is expected to return once the element is gone.
  BOOL bResult;
};

class BrokenItemTest : public ResultRecordsTest, public ::testing::WithParamInterface<BrokenItemCase> {};

TEST_P(BrokenItemTest, ReadsWhatItCanAndReportsTheGap) {
  const BrokenItemCase& c = GetParam();
  TiXmlElement element("result_item");
  ASSERT_TRUE(SampleItem(0).WriteXml(&element));
  TiXmlElement* pParent = &element;
  // "data" selects the data element itself; any other name selects the first child of data with
  // that name, for example the first point.
  if (c.pszParent)
    pParent = CString(c.pszParent) == "data" ? element.FirstChildElement("data")
                                             : element.FirstChildElement("data")->FirstChildElement(c.pszParent);
  ASSERT_NE(pParent, nullptr);
  // Guards against a case that removes nothing and so proves nothing.
  ASSERT_NE(pParent->FirstChildElement(c.pszChild), nullptr);
  pParent->RemoveChild(pParent->FirstChildElement(c.pszChild));
  CResultItem read;
  EXPECT_EQ(read.ReadXml(&element), c.bResult) << c.pszChild;
  // The device id is still read when a later required part is missing; only removing device_id
  // itself leaves the fresh item's 0.
  EXPECT_EQ(read.m_nDeviceId, c.pszChild == std::string("device_id") ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(
    Elements, BrokenItemTest,
    ::testing::Values(BrokenItemCase{NULL, "data", FALSE}, BrokenItemCase{"data", "pressure_unit", FALSE},
                      BrokenItemCase{"data", "flow_unit", FALSE}, BrokenItemCase{"data", "user_values", FALSE},
                      BrokenItemCase{"data", "optimal_flow_range", FALSE},
                      BrokenItemCase{"optimal_flow_range", "max", FALSE},
                      // Optional: identifiers, turndown, lists, points and values.
                      BrokenItemCase{NULL, "device_id", TRUE}, BrokenItemCase{NULL, "errors", TRUE},
                      BrokenItemCase{NULL, "application_turndown", TRUE}, BrokenItemCase{"data", "point", TRUE},
                      BrokenItemCase{"min_values", "Accuracy", TRUE}, BrokenItemCase{"point", "Flow", TRUE}));

TEST_F(ResultRecordsTest, TheListWritesOnlyTheSelectedItemAsItemZero) {
  CResultData results;
  for (int i = 0; i < 5; ++i) results.Add(SampleItem(i));
  results.m_nSelectedItem = 3;
  results.m_strDbVersion = "1.0.1.3";
  results.m_strProgramVersion = "1.0.0.1";
  results.SetMaxVelocity(4.5);
  TiXmlElement element("result_data");
  ASSERT_TRUE(results.WriteXml(&element, TRUE));
  // With TRUE the single written item is stored as index 0, whatever the selection was.
  EXPECT_EQ(Text(&element, "selected_item_idx"), "0");
  EXPECT_EQ(Text(&element, "db_version"), "1.0.1.3");
  EXPECT_EQ(Text(&element, "max_velocity"), "4.500000");
  ASSERT_EQ(CountChildren(element.FirstChildElement("result_items"), "result_item"), 1);
  // Size id 7 shows that the item written is the one from SampleItem(3).
  EXPECT_EQ(Text(element.FirstChildElement("result_items")->FirstChildElement(), "size_id"), "7");

  CResultData read;
  ASSERT_TRUE(read.ReadXml(&element));
  ASSERT_EQ(read.GetSize(), 1);
  EXPECT_EQ(read.m_nSelectedItem, 0);
  EXPECT_STREQ(read.m_strProgramVersion, "1.0.0.1");
  EXPECT_EQ(read.m_dMaxVelocity, 4.5);
  ExpectSameItem(read[0], results[3]);

  // The whole list.
  TiXmlElement all("result_data");
  ASSERT_TRUE(results.WriteXml(&all, FALSE));
  EXPECT_EQ(Text(&all, "selected_item_idx"), "3");
  // Reading into the same list replaces its content: the size is 5, not 6.
  ASSERT_TRUE(read.ReadXml(&all));
  EXPECT_EQ(read.GetSize(), 5);
  EXPECT_EQ(read.m_nSelectedItem, 3);
}

TEST_F(ResultRecordsTest, WithoutASelectionNoItemIsWrittenAndNoneIsSelectedOnReading) {
  CResultData results;
  results.Add(SampleItem(0));
  TiXmlElement element("result_data");
  // With no selection the write still succeeds, storing index 0 and an empty result_items element.
  ASSERT_TRUE(results.WriteXml(&element, TRUE));
  EXPECT_EQ(Text(&element, "selected_item_idx"), "0");
  ASSERT_NE(element.FirstChildElement("result_items"), nullptr);
  EXPECT_EQ(CountChildren(element.FirstChildElement("result_items"), "result_item"), 0);

  CResultData read;
  ASSERT_TRUE(read.ReadXml(&element));
  EXPECT_EQ(read.GetSize(), 0);
  // The stored 0 names no item; the list never points outside itself.
  EXPECT_EQ(read.m_nSelectedItem, -1);
}

TEST_F(ResultRecordsTest, ABrokenItemEndsTheReadingAndKeepsTheItemsBefore) {
  CResultData results;
  for (int i = 0; i < 3; ++i) results.Add(SampleItem(i));
  results.m_nSelectedItem = 2;
  TiXmlElement element("result_data");
  ASSERT_TRUE(results.WriteXml(&element, FALSE));
  // The second item of the written list.
  TiXmlElement* pSecond = element.FirstChildElement("result_items")->FirstChildElement()->NextSiblingElement();
  TiXmlElement* pData = pSecond->FirstChildElement("data");
  pData->RemoveChild(pData->FirstChildElement("pressure_unit"));

  CResultData read;
  // Reading stops at the broken second item and returns FALSE, but the first item stays in the
  // list.
  EXPECT_FALSE(read.ReadXml(&element));
  ASSERT_EQ(read.GetSize(), 1);
  ExpectSameItem(read[0], results[0]);
  // The stored selection 2 names an item that was not read, so the selection becomes -1.
  EXPECT_EQ(read.m_nSelectedItem, -1) << "item 2 was not read";

  // Malformed list values read as far as they go.
  TiXmlDocument doc;
  doc.Parse(
      "<result_data><selected_item_idx>x</selected_item_idx><max_velocity>fast</max_velocity>"
      "<result_items/></result_data>");
  // Values that are not numbers do not fail the read; they fall back to a velocity of 12 and a
  // selection of -1.
  ASSERT_TRUE(read.ReadXml(doc.RootElement()));
  EXPECT_EQ(read.m_dMaxVelocity, 12.0);
  EXPECT_EQ(read.m_nSelectedItem, -1);
  TiXmlDocument noItems;
  noItems.Parse("<result_data><selected_item_idx>0</selected_item_idx></result_data>");
  // A list without a result_items element fails to read.
  EXPECT_FALSE(read.ReadXml(noItems.RootElement()));
  EXPECT_FALSE(read.ReadXml(NULL));
  EXPECT_FALSE(results.WriteXml(NULL, TRUE));
}

// ---- the filter -------------------------------------------------------------------------------

class ResultFilterTest : public ResultRecordsTest {
 protected:
  void SetUp() override {
    ResultRecordsTest::SetUp();
    // A meter of 10 to 1000 L/h, optimal velocity at 2 m/s, turndown 50.
    item_.m_nSizeId = 1;
    item_.m_velocityUnit.m_nDbIndex = UNIT_DB_VELOCITY_M_S;
    item_.m_minValues.m_dFlow = 10.0;
    item_.m_maxValues.m_dFlow = 1000.0;
    item_.m_userValues.m_dVelocity = 2.0;
    item_.m_dApplicationTurndown = 50.0;
    data_.m_flow.m_dValue = 500.0;
  }
  // Every filter test goes through IsFilteredOut with the fixture's item, filter and physical
  // data.
  BOOL Hidden() const { return item_.IsFilteredOut(filter_, data_); }
  CResultItem item_;
  CResultFilter filter_;
  CPhysicalData data_;
};

TEST_F(ResultFilterTest, TheDefaults) {
  // Set before the filter is built, since its constructor copies the size type from the settings;
  // it is set back to 0 afterwards, and with 0 the item passes.
  g_Configuration.SetInt("filter", "size-type", 2);
  CResultFilter filter;
  EXPECT_TRUE(filter.m_bHideErrors);
  EXPECT_TRUE(filter.m_bHideTooLargeFlowRange);
  EXPECT_TRUE(filter.m_bHideLowTurndown);
  EXPECT_EQ(filter.m_dMinTurndown, 4.0);
  EXPECT_TRUE(filter.m_bHideTooSmallFlowRange);
  EXPECT_EQ(filter.m_dMaxFlowPercent, 100.0);
  EXPECT_TRUE(filter.m_bShowOnlyOptimalVelocity);
  EXPECT_EQ(filter.m_nSizeType, 2);
  g_Configuration.SetInt("filter", "size-type", 0);
  EXPECT_FALSE(item_.IsFilteredOut(filter, data_)) << "the item passes the defaults";
}

TEST_F(ResultFilterTest, EachTestHidesOnlyWhileItsFlagIsSet) {
  item_.m_arrErrors.Add(256);
  EXPECT_TRUE(Hidden());
  filter_.m_bHideErrors = FALSE;
  EXPECT_FALSE(Hidden());

  // A flow equal to the minimum flow already counts as too large a range; the turndown test is
  // switched off so only the range test can hide the item.
  data_.m_flow.m_dValue = 10.0;  // equal to the minimum flow: too large
  item_.m_dApplicationTurndown = 1.0;
  filter_.m_bHideLowTurndown = FALSE;
  EXPECT_TRUE(Hidden());
  filter_.m_bHideTooLargeFlowRange = FALSE;
  EXPECT_FALSE(Hidden());

  data_.m_flow.m_dValue = 1000.0;  // equal to the maximum: not too small at 100 %
  EXPECT_FALSE(Hidden());
  data_.m_flow.m_dValue = 1000.0000001;
  // Just above the maximum flow hides the item when the limit is 100 %.
  EXPECT_TRUE(Hidden());
  data_.m_flow.m_dValue = 501.0;
  filter_.m_dMaxFlowPercent = 50.0;  // more than half the capacity is too much
  // At 50 % the limit is 500 L/h of the 1000 L/h maximum, so 501 is hidden and 500 passes.
  EXPECT_TRUE(Hidden());
  data_.m_flow.m_dValue = 500.0;
  EXPECT_FALSE(Hidden());
}

TEST_F(ResultFilterTest, ATurndownOfExactlyTheMinimumIsNotLow) {
  item_.m_dApplicationTurndown = 4.0;
  EXPECT_FALSE(Hidden());
  item_.m_dApplicationTurndown = 3.999;
  // Only a turndown below the minimum is low: 4.0 passes, 3.999 is hidden.
  EXPECT_TRUE(Hidden());
}

TEST_F(ResultFilterTest, OptimalVelocitiesLieWithinOneToThreeMetresPerSecond) {
  const struct {
    double dVelocity;
    int nDbIndex;
    double dFactor;
    BOOL bHidden;
  } cases[] = {{1.0, 92, 1.0, FALSE},    {3.0, 92, 1.0, FALSE},    {3.0001, 92, 1.0, TRUE}, {0.999, 92, 1.0, TRUE},
               {9.0, 93, 0.3048, FALSE}, {10.0, 93, 0.3048, TRUE}, {3.2, 93, 0.3048, TRUE}};
  for (const auto& c : cases) {
    item_.m_userValues.m_dVelocity = c.dVelocity;
    item_.m_velocityUnit.m_nDbIndex = c.nDbIndex;
    item_.m_velocityUnit.m_dFactor = c.dFactor;
    EXPECT_EQ(Hidden(), c.bHidden) << c.dVelocity << " in unit " << c.nDbIndex;
  }
  filter_.m_bShowOnlyOptimalVelocity = FALSE;
  EXPECT_FALSE(Hidden());
}

TEST_F(ResultFilterTest, TheSizeTypeComesFromTheSettingsAtEachCall) {
  const struct {
    int nSizeType;
    int nSize;
    BOOL bHidden;
  } cases[] = {{1, 2, FALSE}, {1, 3, TRUE},  {2, 2, TRUE},  {2, 3, FALSE},
               {0, 2, FALSE}, {0, 3, FALSE}, {7, 3, FALSE}, {1, 99, TRUE}};
  for (const auto& c : cases) {
    g_Configuration.SetInt("filter", "size-type", c.nSizeType);
    // Zeroing the filter's copy shows that only the setting read at each call decides.
    filter_.m_nSizeType = 0;  // the filter's own copy plays no part
    item_.m_nSizeId = c.nSize;
    EXPECT_EQ(Hidden(), c.bHidden) << c.nSizeType << "/" << c.nSize;
  }
}

TEST_F(ResultFilterTest, CountsTheVisibleItems) {
  CResultData results;
  results.Add(item_);
  item_.m_arrErrors.Add(256);
  results.Add(item_);
  results.Add(item_);
  // One item without errors and two with errors: 1 is visible, and all 3 once errors no longer
  // hide.
  EXPECT_EQ(results.CountVisibleItems(filter_, data_), 1);
  filter_.m_bHideErrors = FALSE;
  EXPECT_EQ(results.CountVisibleItems(filter_, data_), 3);
}

}  // namespace
