// PhysicalDataTest.cpp - the physical and customer data records and their
// XML elements in the data file.
#include <gtest/gtest.h>

#include <tinyxml.h>

#include <clocale>
#include <cmath>
#include <string>
#include <vector>

#include "CoreFixture.h"
#include "CustomerData.h"
#include "PhysicalData.h"
#include "UnitManager.h"
#include "XmlFile.h"

namespace {

// Lists the names of the direct child elements in document order. A null element gives an empty
// list, so a FirstChildElement result can be passed unchecked.
std::vector<std::string> ChildNames(const TiXmlElement* pElement) {
  std::vector<std::string> names;
  for (const TiXmlElement* p = pElement ? pElement->FirstChildElement() : nullptr; p; p = p->NextSiblingElement())
    names.push_back(p->Value());
  return names;
}

// The fixture fills data_ with water at 20 °C, 2 bar gauge, 998.2 kg/m3, 1.002 mPas and 1000 l/h.
// Every unit is taken from CUnitManager by database index, so names, factors and ids match the
// unit list.
class PhysicalDataTest : public coretest::CoreFixture {
 protected:
  void SetUp() override {
    CoreFixture::SetUp();
    OpenProductDatabase();
    if (IsSkipped() || HasFatalFailure()) return;
    data_.m_strFluidName = "Water";
    data_.m_strFluidFormula = "H2O";
    data_.m_dConcentration = 40.0;
    SetValue(data_.m_temperature, UNIT_DB_TEMPERATURE_CELSIUS, UNIT_TYPE_TEMPERATURE, 20.0);
    SetValue(data_.m_pressure, UNIT_DB_PRESSURE_BAR, UNIT_TYPE_PRESSURE, 2.0, PRESSURE_REFERENCE_GAUGE);
    SetValue(data_.m_density, UNIT_DB_DENSITY_KG_M3, UNIT_TYPE_DENSITY, 998.2);
    SetValue(data_.m_viscosity, UNIT_DB_VISCOSITY_MPAS, UNIT_TYPE_VISCOSITY, 1.002);
    SetValue(data_.m_flow, UNIT_DB_VOLUME_FLOW_L_H, UNIT_TYPE_VOLUME_FLOW, 1000.0);
  }
  // Resets the value, copies the unit found by index and type into it, then stores the shown
  // value, its reference and the base value from ConvertToBase. For example, 2 bar gauge becomes
  // the base value written as 3.013000.
  static void SetValue(CUnitValue& value, int nDbIndex, int nType, double dValue, int nReference = 0) {
    value.Reset();
    ASSERT_TRUE(CUnitManager::GetInstance()->GetUnit(value, nDbIndex, nType));
    value.m_dValue = dValue;
    value.m_nReference = nReference;
    ASSERT_TRUE(CUnitManager::ConvertToBase(&value.m_dBaseValue, dValue, value, nReference));
  }
  // Unit fields must match exactly. The values are allowed 5e-7 because they pass through
  // six-decimal text such as "3.013000".
  static void ExpectSameValue(const CUnitValue& a, const CUnitValue& b, const char* pszWhat) {
    EXPECT_STREQ(a.m_strName, b.m_strName) << pszWhat;
    EXPECT_EQ(a.m_nDbIndex, b.m_nDbIndex) << pszWhat;
    EXPECT_EQ(a.m_nType, b.m_nType) << pszWhat;
    EXPECT_EQ(a.m_nId, b.m_nId) << pszWhat;
    EXPECT_EQ(a.m_dFactor, b.m_dFactor) << pszWhat;
    EXPECT_EQ(a.m_nReference, b.m_nReference) << pszWhat;
    EXPECT_NEAR(a.m_dValue, b.m_dValue, 5e-7) << pszWhat;
    EXPECT_NEAR(a.m_dBaseValue, b.m_dBaseValue, 5e-7) << pszWhat;
  }
  // The data written into a "physical_data" element, as text, and parsed
  // back into doc_.
  TiXmlElement* WriteAndParse(const CPhysicalData& data) {
    // The element is printed to text_ and parsed into doc_, so the test reads what a file would
    // hold, not the in-memory element. The returned root belongs to doc_ and stays valid only
    // until the next call clears it.
    TiXmlElement element("physical_data");
    EXPECT_TRUE(data.WriteXml(&element));
    TiXmlPrinter printer;
    element.Accept(&printer);
    text_ = printer.CStr();
    doc_.Clear();
    doc_.Parse(text_.c_str());
    return doc_.RootElement();
  }
  // Removes the first element of that name below root.
  static void RemoveChild(TiXmlElement* pRoot, const char* pszName) {
    // The child's presence is asserted before removal, so a renamed element fails with its name in
    // the message.
    ASSERT_NE(pRoot->FirstChildElement(pszName), nullptr) << pszName;
    pRoot->RemoveChild(pRoot->FirstChildElement(pszName));
  }

  CPhysicalData data_;
  TiXmlDocument doc_;
  std::string text_;
};

// Only pressure writes a reference child, and gauge is written as "2". Numbers carry six decimals.
TEST_F(PhysicalDataTest, WritesItsElementsAndReadsThemBack) {
  TiXmlElement* pRoot = WriteAndParse(data_);
  ASSERT_NE(pRoot, nullptr);
  EXPECT_EQ(ChildNames(pRoot),
            (std::vector<std::string>{"fluid", "temperature", "pressure", "density", "viscosity", "flow"}));
  EXPECT_EQ(ChildNames(pRoot->FirstChildElement("fluid")),
            (std::vector<std::string>{"name", "formula", "concentration"}));
  EXPECT_EQ(ChildNames(pRoot->FirstChildElement("pressure")),
            (std::vector<std::string>{"unit", "base_value", "value", "reference"}));
  EXPECT_EQ(ChildNames(pRoot->FirstChildElement("flow")), (std::vector<std::string>{"unit", "base_value", "value"}));
  EXPECT_STREQ(pRoot->FirstChildElement("pressure")->FirstChildElement("reference")->GetText(), "2");
  EXPECT_STREQ(pRoot->FirstChildElement("pressure")->FirstChildElement("base_value")->GetText(), "3.013000");

  // Reading the parsed text restores every field and logs nothing.
  CPhysicalData read;
  ASSERT_TRUE(read.ReadXml(pRoot));
  EXPECT_STREQ(read.m_strFluidName, "Water");
  EXPECT_STREQ(read.m_strFluidFormula, "H2O");
  EXPECT_EQ(read.m_dConcentration, 40.0);
  ExpectSameValue(read.m_temperature, data_.m_temperature, "temperature");
  ExpectSameValue(read.m_pressure, data_.m_pressure, "pressure");
  ExpectSameValue(read.m_density, data_.m_density, "density");
  ExpectSameValue(read.m_viscosity, data_.m_viscosity, "viscosity");
  ExpectSameValue(read.m_flow, data_.m_flow, "flow");
  EXPECT_TRUE(Body().empty());
}

// SetLanguage("de") makes the C locale use a comma. The concentration is still written as
// "12.500000" with a point, and both concentration and viscosity read back correctly.
TEST_F(PhysicalDataTest, NumbersUseAPointUnderTheGermanLocale) {
  SetLanguage("de");
  ASSERT_EQ(*localeconv()->decimal_point, ',');
  data_.m_dConcentration = 12.5;
  TiXmlElement* pRoot = WriteAndParse(data_);
  EXPECT_STREQ(pRoot->FirstChildElement("fluid")->FirstChildElement("concentration")->GetText(), "12.500000");
  CPhysicalData read;
  ASSERT_TRUE(read.ReadXml(pRoot));
  EXPECT_EQ(read.m_dConcentration, 12.5);
  EXPECT_NEAR(read.m_viscosity.m_dValue, 1.002, 1e-12);
}

// Reading logs the null element, then the missing value's name, and returns FALSE. Fields before
// the gap (fluid name, density) are read. The viscosity preset of 5.0 is reset to 0 with index -1,
// and flow, which comes after the gap, stays reset.
TEST_F(PhysicalDataTest, AMissingValueStopsTheReadingThere) {
  TiXmlElement* pRoot = WriteAndParse(data_);
  RemoveChild(pRoot, "viscosity");
  CPhysicalData read;
  read.m_viscosity.m_dValue = 5.0;
  EXPECT_FALSE(read.ReadXml(pRoot));
  EXPECT_EQ(Body(), (std::vector<std::string>{"pXml==NULL", "could not load <viscosity>"}));
  EXPECT_STREQ(read.m_strFluidName, "Water");
  ExpectSameValue(read.m_density, data_.m_density, "density");
  EXPECT_EQ(read.m_viscosity.m_dValue, 0.0) << "reset";
  EXPECT_EQ(read.m_viscosity.m_nDbIndex, -1);
  EXPECT_EQ(read.m_flow.m_nDbIndex, -1);
}

// Describes one element to remove and the log line its absence must leave last.
struct MissingCase {
  const char* pszParent;  // NULL: the root
  const char* pszChild;
  const char* pszLine;  // the last line logged
};

class PhysicalDataMissingTest : public PhysicalDataTest, public ::testing::WithParamInterface<MissingCase> {};

// One child is removed from the root or from the named parent before reading. A missing fluid
// child names the child itself. A missing part of a value (unit, base_value, value) names the
// whole value.
TEST_P(PhysicalDataMissingTest, ReportsTheMissingElement) {
  const MissingCase& c = GetParam();
  TiXmlElement* pRoot = WriteAndParse(data_);
  TiXmlElement* pParent = c.pszParent ? pRoot->FirstChildElement(c.pszParent) : pRoot;
  ASSERT_NE(pParent, nullptr);
  RemoveChild(pParent, c.pszChild);
  CPhysicalData read;
  EXPECT_FALSE(read.ReadXml(pRoot));
  ASSERT_FALSE(Body().empty());
  EXPECT_EQ(Body().back(), c.pszLine);
}

INSTANTIATE_TEST_SUITE_P(Elements, PhysicalDataMissingTest,
                         ::testing::Values(MissingCase{NULL, "fluid", "<fluid> not found"},
                                           MissingCase{"fluid", "name", "could not load <name>"},
                                           MissingCase{"fluid", "formula", "could not load <formula>"},
                                           MissingCase{"fluid", "concentration", "could not load <concentration>"},
                                           MissingCase{NULL, "temperature", "could not load <temperature>"},
                                           MissingCase{NULL, "flow", "could not load <flow>"},
                                           MissingCase{"density", "unit", "could not load <density>"},
                                           MissingCase{"pressure", "base_value", "could not load <pressure>"},
                                           MissingCase{"temperature", "value", "could not load <temperature>"}));

// The same record is read twice. A value whose first child is an element fails the read. The text
// "lots" reads as 0, a missing reference reads as 0, and that read succeeds. Null reads and writes
// fail and log "pXml==NULL".
TEST_F(PhysicalDataTest, MalformedTextsReadAsTheyCan) {
  TiXmlElement* pRoot = WriteAndParse(data_);
  // A value whose first child is an element cannot be read; a number text
  // that is no number reads as 0; a missing reference as 0.
  TiXmlElement* pFlow = pRoot->FirstChildElement("flow");
  pFlow->FirstChildElement("value")->Clear();
  pFlow->FirstChildElement("value")->InsertEndChild(TiXmlElement("nested"));
  CPhysicalData read;
  EXPECT_FALSE(read.ReadXml(pRoot));
  EXPECT_EQ(Body().back(), "could not load <flow>");

  TiXmlElement* pValue = pFlow->FirstChildElement("value");
  pValue->Clear();
  pValue->InsertEndChild(TiXmlText("lots"));
  RemoveChild(pRoot->FirstChildElement("pressure"), "reference");
  ASSERT_TRUE(read.ReadXml(pRoot));
  EXPECT_EQ(read.m_flow.m_dValue, 0.0);
  EXPECT_EQ(read.m_pressure.m_nReference, 0);
  EXPECT_FALSE(read.ReadXml(NULL));
  EXPECT_FALSE(data_.WriteXml(NULL));
  EXPECT_EQ(Body().back(), "pXml==NULL");
}

// A user unit for volume flow is added and put into the flow value, then written. LoadUnits
// rebuilds the list without it.
TEST_F(PhysicalDataTest, AUserUnitOfTheCaseComesBackIntoTheListOnce) {
  CUnit user = coretest::MakeUnit("* hl/min", UNIT_TYPE_VOLUME_FLOW, 0, 6000.0);
  ASSERT_TRUE(CUnitManager::GetInstance()->AddUserUnit(user));
  static_cast<CUnit&>(data_.m_flow) = user;
  TiXmlElement* pRoot = WriteAndParse(data_);

  // A later run whose user-units file no longer holds the unit.
  ASSERT_TRUE(CUnitManager::GetInstance()->LoadUnits());
  const int nCount = CUnitManager::GetInstance()->GetCount();
  CPhysicalData read;
  ASSERT_TRUE(read.ReadXml(pRoot));
  // Reading the case adds the unit once, under the same name and database index that the flow
  // received. A second read of the same element adds nothing.
  EXPECT_EQ(CUnitManager::GetInstance()->GetCount(), nCount + 1);
  CUnit held;
  ASSERT_TRUE(CUnitManager::GetInstance()->GetUnitById(held, read.m_flow.m_nId));
  EXPECT_STREQ(held.m_strName, "* hl/min");
  EXPECT_EQ(held.m_nDbIndex, read.m_flow.m_nDbIndex);
  ASSERT_TRUE(read.ReadXml(pRoot));
  EXPECT_EQ(CUnitManager::GetInstance()->GetCount(), nCount + 1);
}

// A case's user unit whose factor or offset is no finite number was added to
// the unit list on every reading (a NaN never equals the unit already
// added), each time with the next user index. Such a case is not written
// again: no file can take the number back.
struct NonFiniteUnitCase {
  // The child of the pressure unit element to overwrite, and the non-finite text it gets.
  const char* pszChild;
  const char* pszText;
};
// Makes each parameter print as "child=text" in gtest's messages.
void PrintTo(const NonFiniteUnitCase& c, std::ostream* os) { *os << c.pszChild << "=" << c.pszText; }

class PhysicalDataNonFiniteUnitTest : public PhysicalDataTest,
                                      public ::testing::WithParamInterface<NonFiniteUnitCase> {};

// The stored user index is set to -2147483560 and one conversion number is made non-finite. The
// two readings check that the second behaves like the first: the index is kept, the unit list does
// not grow, and writing fails without a pressure element.
TEST_P(PhysicalDataNonFiniteUnitTest, UserUnitWithoutAFiniteConversionKeepsItsIndexAndIsNotWritten) {
  TiXmlElement* pUnit = WriteAndParse(data_)->FirstChildElement("pressure")->FirstChildElement("unit");
  const auto SetChild = [pUnit](const char* pszName, const char* pszText) {
    TiXmlElement* pChild = pUnit->FirstChildElement(pszName);
    pChild->Clear();
    pChild->InsertEndChild(TiXmlText(pszText));
  };
  SetChild("db_index", "-2147483560");
  SetChild(GetParam().pszChild, GetParam().pszText);
  const int nCount = CUnitManager::GetInstance()->GetCount();

  for (int nReading = 1; nReading <= 2; ++nReading) {
    SCOPED_TRACE(nReading);
    CPhysicalData read;
    ASSERT_TRUE(read.ReadXml(doc_.RootElement()));
    EXPECT_EQ(read.m_pressure.m_nDbIndex, -2147483560) << "a unit that converts nothing keeps its stored index";
    EXPECT_EQ(CUnitManager::GetInstance()->GetCount(), nCount) << "no such unit joins the list";
    TiXmlElement element("physical_data");
    EXPECT_FALSE(read.WriteXml(&element));
    EXPECT_EQ(element.FirstChildElement("pressure"), nullptr);
  }
}

INSTANTIATE_TEST_SUITE_P(Values, PhysicalDataNonFiniteUnitTest,
                         ::testing::Values(NonFiniteUnitCase{"conversion_factor", "nan"},
                                           NonFiniteUnitCase{"conversion_factor", "-nan"},
                                           NonFiniteUnitCase{"conversion_offset", "nan"},
                                           NonFiniteUnitCase{"conversion_factor", "inf"},
                                           NonFiniteUnitCase{"conversion_offset", "-inf"}));

// A flow of 10 m3/h at 1e308 kg/l is infinite in kg/h; its "inf" was
// written, and the file did not open again. Every number of the record that
// is not finite fails the writing, with the value's line in the log, once.
struct NonFiniteValueCase {
  // A case name for printing, a function that spoils one number of the record, and the whole
  // expected log.
  const char* pszName;
  void (*spoil)(CPhysicalData& data);
  std::vector<std::string> logged;  // the log's lines, all of them, in order
};
void PrintTo(const NonFiniteValueCase& c, std::ostream* os) { *os << c.pszName; }

class PhysicalDataNonFiniteValueTest : public PhysicalDataTest,
                                       public ::testing::WithParamInterface<NonFiniteValueCase> {};

// Writing must fail. The printed element must contain neither "inf" nor "nan", and the log must
// match exactly.
TEST_P(PhysicalDataNonFiniteValueTest, IsNotWritten) {
  GetParam().spoil(data_);
  TiXmlElement element("physical_data");
  EXPECT_FALSE(data_.WriteXml(&element));
  TiXmlPrinter printer;
  element.Accept(&printer);
  const std::string text = printer.CStr();
  EXPECT_EQ(text.find("inf"), std::string::npos) << text;
  EXPECT_EQ(text.find("nan"), std::string::npos) << text;
  EXPECT_EQ(Body(), GetParam().logged);
}

// A bad value logs one line. A bad unit factor or offset logs two: the unit's line, then the
// value's.
INSTANTIATE_TEST_SUITE_P(
    Values, PhysicalDataNonFiniteValueTest,
    ::testing::Values(NonFiniteValueCase{"flow_base",
                                         [](CPhysicalData& d) { d.m_flow.m_dBaseValue = HUGE_VAL; },
                                         {"coud not save flow"}},
                      NonFiniteValueCase{"flow_value",
                                         [](CPhysicalData& d) { d.m_flow.m_dValue = -HUGE_VAL; },
                                         {"coud not save flow"}},
                      NonFiniteValueCase{"density_base",
                                         [](CPhysicalData& d) { d.m_density.m_dBaseValue = std::nan(""); },
                                         {"coud not save density"}},
                      NonFiniteValueCase{"temperature_value",
                                         [](CPhysicalData& d) { d.m_temperature.m_dValue = std::nan(""); },
                                         {"coud not save temperature"}},
                      // The unit writes its own line, then the record the value's.
                      NonFiniteValueCase{"pressure_unit",
                                         [](CPhysicalData& d) { d.m_pressure.m_dFactor = HUGE_VAL; },
                                         {"could not save <unit>", "coud not save pressure"}},
                      NonFiniteValueCase{"viscosity_offset",
                                         [](CPhysicalData& d) { d.m_viscosity.m_dOffset = std::nan(""); },
                                         {"could not save <unit>", "coud not save viscosity"}},
                      NonFiniteValueCase{"concentration",
                                         [](CPhysicalData& d) { d.m_dConcentration = HUGE_VAL; },
                                         {"could not save <concentration>"}}));

// For the pair {1.0, HUGE_VAL}, WriteRangeXml fails, writes no max element and logs one line.
TEST_F(PhysicalDataTest, ARangeThatIsNotFiniteIsNotWritten) {
  const double pair[2] = {1.0, HUGE_VAL};
  TiXmlElement element("range");
  EXPECT_FALSE(WriteRangeXml(pair, &element));
  EXPECT_EQ(element.FirstChildElement("max"), nullptr);
  EXPECT_EQ(Body(), std::vector<std::string>{"could not save <max>"});
}

// Latin-1 umlauts and markup characters go through a saved file. The file must hold the escaped
// form "&lt;30%&gt; &amp; Co", and both records must read back equal.
TEST_F(PhysicalDataTest, TextsWithMarkupAndUmlautsSurviveAFile) {
  data_.m_strFluidName = "S\xE4ure <30%> & Co";
  CCustomerData customer;
  customer.m_strDetails = "M\xFCller & S\xF6hne\nLine <2>";
  customer.m_strVkNo = "VK-1";
  customer.m_strTagNo = "FT 100";
  TiXmlDocument doc;
  TiXmlElement root("mid");
  TiXmlElement physical("physical_data");
  TiXmlElement customerData("customer_data");
  ASSERT_TRUE(data_.WriteXml(&physical));
  ASSERT_TRUE(customer.WriteXml(&customerData));
  root.InsertEndChild(physical);
  root.InsertEndChild(customerData);
  doc.InsertEndChild(root);
  const std::string path = dir_.file("case.xml");
  ASSERT_TRUE(doc.SaveFile(path.c_str()));
  EXPECT_NE(testutil::ReadFile(path).find("&lt;30%&gt; &amp; Co"), std::string::npos);

  TiXmlDocument loaded;
  ASSERT_TRUE(loaded.LoadFile(path.c_str()));
  CPhysicalData read;
  CCustomerData readCustomer;
  ASSERT_TRUE(read.ReadXml(loaded.RootElement()->FirstChildElement("physical_data")));
  ASSERT_TRUE(readCustomer.ReadXml(loaded.RootElement()->FirstChildElement("customer_data")));
  EXPECT_STREQ(read.m_strFluidName, data_.m_strFluidName);
  EXPECT_STREQ(readCustomer.m_strDetails, customer.m_strDetails);
  EXPECT_STREQ(readCustomer.m_strVkNo, "VK-1");
  EXPECT_STREQ(readCustomer.m_strTagNo, "FT 100");
}

// TinyXML condensed and trimmed the blanks of element text, so a customer's
// free text did not come back as typed; the program's XML files keep it.
TEST_F(PhysicalDataTest, FreeTextKeepsItsBlanksThroughAFile) {
  // Leading, trailing and doubled blanks plus a line break must survive XmlSaveFile and
  // XmlLoadFile in all three customer texts.
  CCustomerData customer;
  customer.m_strDetails = "  Plant 4\n    line two  with  gaps  ";
  customer.m_strVkNo = " VK 77";
  customer.m_strTagNo = "FT  100 ";
  TiXmlDocument doc;
  TiXmlElement root("mid");
  TiXmlElement customerData("customer_data");
  ASSERT_TRUE(customer.WriteXml(&customerData));
  root.InsertEndChild(customerData);
  doc.InsertEndChild(root);
  const std::string path = dir_.file("case.xml");
  ASSERT_TRUE(XmlSaveFile(doc, path.c_str()));
  TiXmlDocument loaded;
  ASSERT_TRUE(XmlLoadFile(loaded, path.c_str()));
  CCustomerData read;
  ASSERT_TRUE(read.ReadXml(loaded.RootElement()->FirstChildElement("customer_data")));
  EXPECT_STREQ(read.m_strDetails, customer.m_strDetails);
  EXPECT_STREQ(read.m_strVkNo, customer.m_strVkNo);
  EXPECT_STREQ(read.m_strTagNo, customer.m_strTagNo);
}

// Assignment copies the fields, including the gauge reference and the log's name. Reset empties
// the name, sets the concentration to 100 and the reference to 0, and sets the flow index to -1.
TEST_F(PhysicalDataTest, ResetAndCopy) {
  CPhysicalData copy;
  copy = data_;
  EXPECT_STREQ(copy.m_strFluidName, "Water");
  EXPECT_EQ(copy.m_pressure.m_nReference, PRESSURE_REFERENCE_GAUGE);
  EXPECT_STREQ(copy.m_log.GetName(), "CPhysicalData");
  copy.Reset();
  EXPECT_TRUE(copy.m_strFluidName.IsEmpty());
  EXPECT_EQ(copy.m_dConcentration, 100.0);
  EXPECT_EQ(copy.m_pressure.m_nReference, 0);
  EXPECT_EQ(copy.m_flow.m_nDbIndex, -1);
}

// ---- customer data --------------------------------------------------------------------------

class CustomerDataTest : public coretest::CoreFixture {};

// The customer element holds details, vk-no and tag-no in that order. With vk-no removed, details
// is read, while vk-no and the preset "old" tag-no come back empty. An element without customer
// empties details, and a null element fails with "pXml==NULL".
TEST_F(CustomerDataTest, ReadsWhatItFindsAndReportsTheFirstGap) {
  CCustomerData customer;
  customer.m_strDetails = "Plant 4";
  customer.m_strVkNo = "VK 77";
  customer.m_strTagNo = "FIC-12";
  TiXmlElement element("customer_data");
  ASSERT_TRUE(customer.WriteXml(&element));
  EXPECT_EQ(ChildNames(element.FirstChildElement("customer")),
            (std::vector<std::string>{"details", "vk-no", "tag-no"}));

  element.FirstChildElement("customer")->RemoveChild(element.FirstChildElement("customer")->FirstChildElement("vk-no"));
  CCustomerData read;
  read.m_strTagNo = "old";
  EXPECT_FALSE(read.ReadXml(&element));
  EXPECT_STREQ(read.m_strDetails, "Plant 4");
  EXPECT_TRUE(read.m_strVkNo.IsEmpty());
  EXPECT_TRUE(read.m_strTagNo.IsEmpty()) << "emptied first";
  EXPECT_EQ(Body().back(), "could not load <vk-no>");

  TiXmlElement empty("customer_data");
  EXPECT_FALSE(read.ReadXml(&empty));
  EXPECT_TRUE(read.m_strDetails.IsEmpty());
  EXPECT_EQ(Body().back(), "could not load <customer>");
  EXPECT_FALSE(read.ReadXml(NULL));
  EXPECT_FALSE(customer.WriteXml(NULL));
  EXPECT_EQ(Body().back(), "pXml==NULL");
}

}  // namespace
