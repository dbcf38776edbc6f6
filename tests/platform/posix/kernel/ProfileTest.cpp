// Private-profile reading with the Windows rules.
#include <gtest/gtest.h>

#include "ScratchDir.h"
#include "win/Kernel.h"

#include <sys/stat.h>

#include <string>
#include <vector>

namespace {
class ProfileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    file_ = dir_.file("t.ini");
    testutil::WriteFile(file_,
                        "; comment\r\n[Settings]\r\n  LogLevel = warn  \r\nQuoted=\"a b \"\r\nEmpty=\r\n"
                        "[logLEVELS]\r\nCOne=debug\r\nNoEquals\r\n=trace\r\n[Third]\r\n");
  }
  testutil::ScratchDir dir_;
  std::string file_;
};

TEST_F(ProfileTest, ValuesAreTrimmedUnquotedAndCaseInsensitive) {
  char buf[64];
  EXPECT_EQ(GetPrivateProfileString("settings", "LOGLEVEL", "x", buf, sizeof buf, file_.c_str()), 4u);
  EXPECT_STREQ(buf, "warn");
  GetPrivateProfileString("Settings", "Quoted", "x", buf, sizeof buf, file_.c_str());
  EXPECT_STREQ(buf, "a b ");
  EXPECT_EQ(GetPrivateProfileString("Settings", "Empty", "x", buf, sizeof buf, file_.c_str()), 0u);
  GetPrivateProfileString("Settings", "Missing", "dflt  ", buf, sizeof buf, file_.c_str());
  EXPECT_STREQ(buf, "dflt");
  GetPrivateProfileString("Settings", "LogLevel", "x", buf, 3, file_.c_str());
  EXPECT_STREQ(buf, "wa");
  GetPrivateProfileString("S", "K", "none", buf, sizeof buf, dir_.file("missing.ini").c_str());
  EXPECT_STREQ(buf, "none");
}

TEST_F(ProfileTest, SectionListsEveryLineDoubleTerminated) {
  char buf[256];
  DWORD n = GetPrivateProfileSection("LogLevels", buf, sizeof buf, file_.c_str());
  EXPECT_EQ(std::string(buf, n), std::string("COne=debug\0NoEquals\0=trace\0", 27));
  EXPECT_EQ(buf[n], '\0');
  EXPECT_EQ(GetPrivateProfileSection("Third", buf, sizeof buf, file_.c_str()), 0u);
  EXPECT_EQ(buf[0], '\0');
  char small[8];
  EXPECT_EQ(GetPrivateProfileSection("LogLevels", small, sizeof small, file_.c_str()), 6u);
  EXPECT_EQ(small[6], '\0');
  EXPECT_EQ(small[7], '\0');
}

TEST_F(ProfileTest, NullKeyListsKeysAndNullSectionListsSections) {
  char buf[256];
  DWORD n = GetPrivateProfileString("Settings", NULL, "", buf, sizeof buf, file_.c_str());
  EXPECT_EQ(std::string(buf, n), std::string("LogLevel\0Quoted\0Empty\0", 22));
  n = GetPrivateProfileString(NULL, NULL, "", buf, sizeof buf, file_.c_str());
  EXPECT_EQ(std::string(buf, n), std::string("Settings\0logLEVELS\0Third\0", 25));
  EXPECT_EQ(GetPrivateProfileInt("Settings", "Missing", 7, file_.c_str()), 7u);
}

// A listing whose first item ends right before the buffer's last byte used
// to compute the room for the next item below zero and overflow the heap.
struct ListingCase {
  const char* name;
  const char* text;
  const char* section;  // NULL: the section names
  bool keys;            // the key names of the section rather than its lines
};
class FullListingTest : public ::testing::TestWithParam<ListingCase> {};

TEST_P(FullListingTest, ItemFillingTheBufferLeavesNoRoomForTheNext) {
  testutil::ScratchDir dir;
  const std::string file = dir.file("full.ini");
  testutil::WriteFile(file, GetParam().text);
  std::vector<char> buf(16, 'x');  // exactly the size given: ASan sees any byte past it
  const ListingCase& c = GetParam();
  DWORD n = !c.section ? GetPrivateProfileString(NULL, NULL, "", buf.data(), 16, file.c_str())
            : c.keys   ? GetPrivateProfileString(c.section, NULL, "", buf.data(), 16, file.c_str())
                       : GetPrivateProfileSection(c.section, buf.data(), 16, file.c_str());
  EXPECT_EQ(n, 14u);
  EXPECT_EQ(std::string(buf.data(), 14), "aaaaaaaaaaaaaa");
  EXPECT_EQ(buf[14], '\0');
  EXPECT_EQ(buf[15], '\0');
}

INSTANTIATE_TEST_SUITE_P(
    Listings, FullListingTest,
    ::testing::Values(ListingCase{"SectionLines", "[LogLevels]\naaaaaaaaaaaaaa\nb=debug\n", "LogLevels", false},
                      ListingCase{"KeyNames", "[LogLevels]\naaaaaaaaaaaaaa=1\nb=debug\n", "LogLevels", true},
                      ListingCase{"SectionNames", "[aaaaaaaaaaaaaa]\n[b]\n", NULL, false}),
    [](const ::testing::TestParamInfo<ListingCase>& info) { return std::string(info.param.name); });

// Only a regular file is read, and only its first megabyte: a device such as
// /dev/zero used to be read until memory ran out, a FIFO would block.
TEST(ProfileSpecialFileTest, DevicesFoldersAndFifosReadAsMissing) {
  testutil::ScratchDir dir;
  const std::string fifo = dir.file("fifo.ini");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  for (const std::string& path : {std::string("/dev/zero"), dir.path(), fifo}) {
    char buf[8] = "x";
    SetLastError(ERROR_SUCCESS);
    EXPECT_EQ(GetPrivateProfileSection("LogLevels", buf, sizeof buf, path.c_str()), 0u) << path;
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND)) << path;
    GetPrivateProfileString("Settings", "LogLevel", "dflt", buf, sizeof buf, path.c_str());
    EXPECT_STREQ(buf, "dflt") << path;
  }
  // A huge file is read only up to its first megabyte.
  const std::string big = dir.file("big.ini");
  testutil::WriteFile(big, "[Settings]\nA=1\n" + std::string(2 << 20, ';') + "\nB=2\n");
  EXPECT_EQ(GetPrivateProfileInt("Settings", "A", 0, big.c_str()), 1u);
  EXPECT_EQ(GetPrivateProfileInt("Settings", "B", 0, big.c_str()), 0u);
}

// A number beyond what a long holds was read by strtol and cut to its low
// 32 bits: "4294967296" gave 0 and "4294967297" 1. Every text gives what
// atoi-style reading gives within the INT and UINT range, the nearer limit
// beyond it.
TEST(ProfileIntTest, NumberOutOfRangeGivesTheNearerLimitNotItsLowBits) {
  struct Case {
    const char* text;
    UINT expected;
  };
  const Case cases[] = {
      {"42", 42u},
      {" -5 apples", static_cast<UINT>(-5)},
      {"4294967295", 4294967295u},
      {"4294967296", 4294967295u},
      {"4294967297", 4294967295u},
      {"99999999999999999999999", 4294967295u},
      {"-2147483648", 0x80000000u},
      {"-2147483649", 0x80000000u},
      {"-99999999999999999999999", 0x80000000u},
      {"x12", 0u},
  };
  testutil::ScratchDir dir;
  const std::string file = dir.file("n.ini");
  for (const Case& c : cases) {
    testutil::WriteFile(file, std::string("[Settings]\nN=") + c.text + "\n");
    EXPECT_EQ(GetPrivateProfileInt("Settings", "N", 7, file.c_str()), c.expected) << c.text;
  }
}
}  // namespace
