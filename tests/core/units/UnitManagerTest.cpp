// UnitManagerTest.cpp - the unit list loaded from the product's data
// script, the user-units file, listing and look-up.
#include <gtest/gtest.h>

#include <tinyxml.h>

#include <cerrno>
#include <clocale>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "CoreFixture.h"
#include "UnitManager.h"
#include "win/File.h"

namespace {

class UnitManagerTest : public coretest::CoreFixture {
 protected:
  void SetUp() override {
    CoreFixture::SetUp();
    OpenProductDatabase();
    if (IsSkipped() || HasFatalFailure()) return;
  }
  CUnitManager& Manager() { return *CUnitManager::GetInstance(); }
  // Writes a user-units file into the scratch folder; returns its path.
  CString UserUnitsFile(const std::string& body, const char* pszName = "units.xml") {
    const std::string path = dir_.file(pszName);
    testutil::WriteFile(path, body);
    return path.c_str();
  }
  std::vector<std::string> Names(int nType, int nSystem = 0, BOOL bExact = FALSE) {
    CUnitArray units;
    Manager().GetUnits(units, nType, nSystem, FALSE, bExact);
    std::vector<std::string> names;
    for (INT_PTR i = 0; i < units.GetSize(); ++i) names.push_back((LPCTSTR)units[i].m_strName);
    return names;
  }
  const CUnit& Last() { return Manager().GetAt(Manager().GetCount() - 1); }
};

const char kMetresPerSecond[] =
    "<user-units><unit unit_name=\"m/s\" type=\"7\" unit_system=\"0\" conversion_offset=\"0\" "
    "conversion_factor=\"1\" conversion_flags=\"0\"/></user-units>";

TEST_F(UnitManagerTest, LoadsTheProductUnitsOfEachType) {
  std::map<int, int> counts;
  for (int i = 0; i < Manager().GetCount(); ++i) {
    const CUnit& unit = Manager().GetAt(i);
    ++counts[unit.m_nType];
    EXPECT_FALSE(unit.m_strName.IsEmpty()) << i;
    EXPECT_NE(unit.m_dFactor, 0.0) << (LPCTSTR)unit.m_strName;
    EXPECT_GE(unit.m_nDbIndex, 1);
    EXPECT_EQ(unit.m_nSystem, 0);
  }
  EXPECT_EQ(Manager().GetCount(), 88);
  const std::map<int, int> expected = {{5, 19}, {3, 3}, {4, 14}, {6, 8}, {1, 24}, {2, 12}, {7, 2}, {8, 5}, {9, 1}};
  EXPECT_EQ(counts, expected);
  EXPECT_EQ(Names(UNIT_TYPE_LENGTH), (std::vector<std::string>{"mm", "cm", "m", "in", "ft"}));

  // The rows with factor 0 used up identifiers too: 91 rows in all, so a
  // unit added now gets the identifier 91 after the first loaded one.
  CUnit unit = coretest::MakeUnit("* extra", UNIT_TYPE_VELOCITY, 0, 1.0);
  ASSERT_TRUE(Manager().AddUserUnit(unit));
  EXPECT_EQ(unit.m_nId - Manager().GetAt(0).m_nId, 91);
}

TEST_F(UnitManagerTest, LoadingAgainContinuesTheIdentifiers) {
  const int nFirst = Manager().GetAt(0).m_nId;
  ASSERT_TRUE(Manager().LoadUnits());
  EXPECT_EQ(Manager().GetCount(), 88);
  EXPECT_EQ(Manager().GetAt(0).m_nId, nFirst + 91);
}

TEST_F(UnitManagerTest, AUnitQueryThatFailsEndsTheLoadWithItsErrorLines) {
  ASSERT_TRUE(OpenDatabase("CREATE TABLE Key_MDB_Factor_UDensity (ID INT);"));
  EXPECT_FALSE(Manager().LoadUnits());
  EXPECT_EQ(Manager().GetCount(), 0);
  const std::vector<std::string> lines = Body();
  ASSERT_GE(lines.size(), 2u);
  const std::string& reason = lines[lines.size() - 2];
  EXPECT_EQ(reason.rfind("could not open table 'SELECT ID as 'id', a AS offset, Factor_UDensity", 0), 0u) << reason;
  EXPECT_NE(reason.find("reason 'no such column: "), std::string::npos) << reason;
  EXPECT_EQ(lines.back(), "error loading density units");
}

TEST_F(UnitManagerTest, LooksUnitsUpByIndexAndTypeOrByIdentifier) {
  CUnit unit;
  ASSERT_TRUE(Manager().GetUnit(unit, UNIT_DB_DENSITY_KG_L, UNIT_TYPE_DENSITY));
  EXPECT_STREQ(unit.m_strName, "kg/l");
  EXPECT_EQ(unit.m_dFactor, 1.0);
  CUnit byId;
  ASSERT_TRUE(Manager().GetUnitById(byId, unit.m_nId));
  EXPECT_STREQ(byId.m_strName, "kg/l");

  // The same index names another unit in another table; none of type 4.
  ASSERT_TRUE(Manager().GetUnit(unit, UNIT_DB_PRESSURE_MBAR, UNIT_TYPE_PRESSURE));
  EXPECT_STREQ(unit.m_strName, "mbar");
  EXPECT_FALSE(Manager().GetUnit(unit, UNIT_DB_DENSITY_KG_L, UNIT_TYPE_PRESSURE));
  EXPECT_TRUE(unit.m_strName.IsEmpty());
  EXPECT_EQ(unit.m_nDbIndex, -1);
  EXPECT_FALSE(Manager().GetUnitById(byId, 0));
  EXPECT_EQ(byId.m_nType, -1);
}

TEST_F(UnitManagerTest, ListsWithWildcardsOrExactly) {
  CUnitArray all;
  Manager().GetUnits(all, UNIT_TYPE_ANY, 0, FALSE, FALSE);
  EXPECT_EQ(all.GetSize(), Manager().GetCount());

  ASSERT_TRUE(Manager().ReadUserUnits(
      UserUnitsFile("<user-units>"
                    "<unit unit_name=\"lb/gal\" type=\"5\" unit_system=\"2\" conversion_factor=\"0.119826\"/>"
                    "<unit unit_name=\"g/l\" type=\"5\" unit_system=\"1\" conversion_factor=\"0.001\"/>"
                    "</user-units>")));
  EXPECT_EQ(Names(UNIT_TYPE_DENSITY, 2, TRUE), std::vector<std::string>{"* lb/gal"});
  EXPECT_EQ(Names(UNIT_TYPE_DENSITY, 0, TRUE).size(), 19u);
  EXPECT_EQ(Names(UNIT_TYPE_DENSITY, 0, FALSE).size(), 21u);
  EXPECT_EQ(Names(UNIT_TYPE_ANY, 1, FALSE), std::vector<std::string>{"* g/l"});

  // Appending keeps what the array holds.
  CUnitArray units;
  Manager().GetUnits(units, UNIT_TYPE_VELOCITY, 0, FALSE, FALSE);
  Manager().GetUnits(units, UNIT_TYPE_ANGLE, 0, TRUE, FALSE);
  ASSERT_EQ(units.GetSize(), 3);
  EXPECT_STREQ(units[0].m_strName, "m/s");
  EXPECT_STREQ(units[1].m_strName, "ft/s");
  EXPECT_EQ(units[2].m_nType, UNIT_TYPE_ANGLE);
}

// ---- the user-units file --------------------------------------------------------------------

TEST_F(UnitManagerTest, AUserUnitFollowsTheDatabaseUnitsWithANegativeIndex) {
  ASSERT_TRUE(Manager().ReadUserUnits(UserUnitsFile(kMetresPerSecond)));
  ASSERT_EQ(Manager().GetCount(), 89);
  EXPECT_EQ(Names(UNIT_TYPE_VELOCITY), (std::vector<std::string>{"m/s", "ft/s", "* m/s"}));
  EXPECT_EQ(Last().m_nDbIndex, static_cast<int>(88u | 0x80000000u));
  EXPECT_LT(Last().m_nDbIndex, 0);
  EXPECT_EQ(Last().m_nId, Manager().GetAt(87).m_nId + 1);
}

TEST_F(UnitManagerTest, TheDefaultFileBesideTheProgramIsReadByTheLoad) {
  testutil::WriteFile(dir_.file("UserUnits.xml"), kMetresPerSecond);
  ASSERT_TRUE(Manager().LoadUnits());
  EXPECT_EQ(Manager().GetCount(), 89);
  EXPECT_STREQ(Last().m_strName, "* m/s");
}

TEST_F(UnitManagerTest, DuplicateAndInvalidUnitsAddNothing) {
  ASSERT_TRUE(Manager().ReadUserUnits(UserUnitsFile(
      "<user-units>"
      "<unit unit_name=\"gpm\" type=\"1\" unit_system=\"2\" conversion_factor=\"227.124707\"/>"
      "<unit unit_name=\"gpm\" type=\"1\" unit_system=\"2\" conversion_factor=\"227.124707\"/>"
      "<unit unit_name=\"zero\" type=\"1\" unit_system=\"0\" conversion_factor=\"0\"/>"
      "<unit unit_name=\"untyped\" type=\"0\" unit_system=\"0\" conversion_factor=\"1\"/>"
      "<unit unit_name=\"nosystem\" type=\"1\" unit_system=\"-1\" conversion_factor=\"1\"/>"
      "<unit unit_name=\"bare\"/>"
      "<unit unit_name=\"nan\" type=\"1\" unit_system=\"0\" conversion_factor=\"nan\"/>"
      "<unit unit_name=\"inf\" type=\"1\" unit_system=\"0\" conversion_factor=\"1\" conversion_offset=\"inf\"/>"
      "<other unit_name=\"other\" type=\"1\" unit_system=\"0\" conversion_factor=\"1\"/>"
      "</user-units>")));
  EXPECT_EQ(Manager().GetCount(), 89);
  EXPECT_STREQ(Last().m_strName, "* gpm");
  EXPECT_EQ(Last().m_dFactor, 227.124707);

  // The same file again: both units are known, nothing is added.
  ASSERT_TRUE(Manager().ReadUserUnits(dir_.file("units.xml").c_str()));
  EXPECT_EQ(Manager().GetCount(), 89);
}

struct BadFileCase {
  const char* pszContent;  // NULL: no file at all
  BOOL bResult;
};

class UserUnitsBadFileTest : public UnitManagerTest, public ::testing::WithParamInterface<BadFileCase> {};

TEST_P(UserUnitsBadFileTest, LeavesTheListAsItWas) {
  const BadFileCase& c = GetParam();
  const CString path = c.pszContent ? UserUnitsFile(c.pszContent) : CString(dir_.file("missing.xml").c_str());
  EXPECT_EQ(Manager().ReadUserUnits(path), c.bResult);
  EXPECT_EQ(Manager().GetCount(), 88);
}

INSTANTIATE_TEST_SUITE_P(Files, UserUnitsBadFileTest,
                         ::testing::Values(BadFileCase{NULL, FALSE}, BadFileCase{"this is not XML <<<", FALSE},
                                           BadFileCase{"", FALSE}, BadFileCase{"<user-units><unit type=\"7\"", FALSE},
                                           BadFileCase{"<units><unit unit_name=\"x\" type=\"7\" unit_system=\"0\" "
                                                       "conversion_factor=\"1\"/></units>",
                                                       TRUE},
                                           BadFileCase{"<user-units/>", TRUE}));

TEST_F(UnitManagerTest, ReadsAndWritesNumbersWithAPointUnderTheGermanLocale) {
  ASSERT_NE(_tsetlocale(LC_ALL, "german"), nullptr);
  ASSERT_TRUE(Manager().ReadUserUnits(
      UserUnitsFile("<user-units><unit unit_name=\"ft/min\" type=\"7\" unit_system=\"2\" conversion_offset=\"0.5\" "
                    "conversion_factor=\"0.00508\" conversion_flags=\"0\"/></user-units>")));
  EXPECT_EQ(*localeconv()->decimal_point, ',') << "the locale in force before is restored";
  EXPECT_EQ(Last().m_dFactor, 0.00508);
  EXPECT_EQ(Last().m_dOffset, 0.5);

  const CString written = dir_.file("written.xml").c_str();
  ASSERT_TRUE(Manager().WriteUserUnits(written));
  EXPECT_EQ(*localeconv()->decimal_point, ',');
  TiXmlDocument doc;
  ASSERT_TRUE(doc.LoadFile(written));
  const TiXmlElement* pUnit = doc.RootElement()->FirstChildElement("unit");
  ASSERT_NE(pUnit, nullptr);
  EXPECT_STREQ(doc.RootElement()->Value(), "user-units");
  EXPECT_STREQ(pUnit->Attribute("unit_name"), "ft/min");
  EXPECT_STREQ(pUnit->Attribute("type"), "7");
  EXPECT_STREQ(pUnit->Attribute("unit_system"), "2");
  EXPECT_STREQ(pUnit->Attribute("conversion_offset"), "0.5");
  EXPECT_STREQ(pUnit->Attribute("conversion_factor"), "0.00508");
  EXPECT_STREQ(pUnit->Attribute("conversion_flags"), "0");
  EXPECT_EQ(pUnit->NextSiblingElement("unit"), nullptr) << "only user units are written";

  // Read back after removing: the same unit, again with its prefix.
  Manager().RemoveUserUnits();
  EXPECT_EQ(Manager().GetCount(), 88);
  ASSERT_TRUE(Manager().ReadUserUnits(written));
  EXPECT_STREQ(Last().m_strName, "* ft/min");
  EXPECT_EQ(Last().m_dFactor, 0.00508);
}

TEST_F(UnitManagerTest, WritingWhereNoFileCanBeMadeFails) {
  const std::string path = dir_.file("no/such/folder/UserUnits.xml");
  EXPECT_FALSE(Manager().WriteUserUnits(path.c_str()));
  // The log names the file and the system's reason.
  EXPECT_TRUE(Logged("Failed saving XML (" + path + ") error=" + std::strerror(ENOENT) + "."));
}

// WriteUserUnits trusted TinyXML's SaveFile, which ignores a failing close,
// and wrote in place: on a full disk it returned TRUE and the old file was
// gone. Its "%f" dropped a factor of 1e-9 (0.000000, refused on reading) and
// cut 0.119826427, and TrimLeft("* ") turned a typed "*x" into "x".
TEST_F(UnitManagerTest, UserUnitsComeBackExactlyAndAFullDiskKeepsTheOldFile) {
  CUnit tiny = coretest::MakeUnit("* nL/h", UNIT_TYPE_VOLUME_FLOW, 0, 1e-9);
  CUnit odd = coretest::MakeUnit("* *x", UNIT_TYPE_VOLUME_FLOW, 0, 0.119826427);
  odd.m_dOffset = 1.0 / 3.0;
  ASSERT_TRUE(Manager().AddUserUnit(tiny));
  ASSERT_TRUE(Manager().AddUserUnit(odd));
  const CString path = dir_.file("UserUnits.xml").c_str();
  ASSERT_TRUE(Manager().WriteUserUnits(path));
  const std::string written = testutil::ReadFile((LPCTSTR)path);

  for (const char* op : {"write", "close"}) {
    static std::string s_op;
    s_op = op;
    CFile::SetFaultHook([](LPCSTR o, LPCSTR) { return s_op == o ? ENOSPC : 0; });
    const BOOL saved = Manager().WriteUserUnits(path);
    CFile::SetFaultHook(nullptr);
    EXPECT_FALSE(saved) << op;
    EXPECT_EQ(testutil::ReadFile((LPCTSTR)path), written) << op;
  }

  Manager().RemoveUserUnits();
  ASSERT_TRUE(Manager().ReadUserUnits(path));
  ASSERT_EQ(Manager().GetCount(), 90);
  const CUnit& first = Manager().GetAt(88);
  const CUnit& second = Manager().GetAt(89);
  EXPECT_STREQ(first.m_strName, "* nL/h");
  EXPECT_EQ(first.m_dFactor, 1e-9);
  EXPECT_STREQ(second.m_strName, "* *x");
  EXPECT_EQ(second.m_dFactor, 0.119826427);
  EXPECT_EQ(second.m_dOffset, 1.0 / 3.0);
}

TEST_F(UnitManagerTest, AddUserUnitReusesAnIdenticalUnit) {
  CUnit unit = coretest::MakeUnit("* bbl/d", UNIT_TYPE_VOLUME_FLOW, 2, 6.624470);
  ASSERT_TRUE(Manager().AddUserUnit(unit));
  const int nIndex = unit.m_nDbIndex;
  EXPECT_EQ(Manager().IsSameUnit(unit), nIndex);

  CUnit again = unit;
  again.m_nDbIndex = -5;
  ASSERT_TRUE(Manager().AddUserUnit(again));
  EXPECT_EQ(again.m_nDbIndex, nIndex);
  EXPECT_EQ(Manager().GetCount(), 89);

  // Any difference makes it another unit; an invalid one is refused.
  again.m_dOffset = 1e-12;
  EXPECT_EQ(Manager().IsSameUnit(again), 0);
  CUnit invalid = coretest::MakeUnit("* zero", UNIT_TYPE_VOLUME_FLOW, 0, 0.0);
  EXPECT_FALSE(Manager().AddUserUnit(invalid));
  EXPECT_EQ(Manager().GetCount(), 89);
}

}  // namespace
