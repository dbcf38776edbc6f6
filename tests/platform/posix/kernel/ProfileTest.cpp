// Private-profile reading with the Windows rules.
#include <gtest/gtest.h>

#include "ScratchDir.h"
#include "win/Kernel.h"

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
}  // namespace
