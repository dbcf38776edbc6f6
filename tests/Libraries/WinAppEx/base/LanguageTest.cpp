// Tests of CWinAppEx's languages: the language table and the C run-time
// locale, the language pack beside the program with its version check and
// result codes, translator mode, and the user's locale at Initialize.
#include <cstdlib>
#include <string>

#include "WinAppExFixture.h"
#include "WinAppExTestIds.h"

namespace {

class LanguageTest : public WinAppExFixture {
 protected:
  void SetUp() override {
    WinAppExFixture::SetUp();
    m_app->SetAppBaseName(nullptr);
    m_app->SetVersionCheckDepth(4);
  }
  // 1.5 printed in the C run-time locale now in force.
  static std::string PrintedOneAndAHalf() {
    CString text;
    text.Format("%.1f", 1.5);
    return text.GetString();
  }
};

struct LanguageCase {
  const char* input;
  const char* code;
  const char* printed;  // 1.5 under the locale it selects
};

class LanguageTableTest : public LanguageTest, public ::testing::WithParamInterface<LanguageCase> {};

TEST_P(LanguageTableTest, SelectsCodeAndLocale) {
  const LanguageCase& c = GetParam();
  m_app->EnableTranslator(TRUE);  // no pack is looked for
  EXPECT_EQ(m_app->SetLanguage(c.input), 0);
  EXPECT_STREQ(m_app->GetLanguage(), c.code);
  EXPECT_STREQ(CWinAppEx::GetCurrentLanguage(), c.code);
  EXPECT_EQ(PrintedOneAndAHalf(), c.printed) << c.input;
}

INSTANTIATE_TEST_SUITE_P(Table, LanguageTableTest,
                         ::testing::Values(LanguageCase{"  German ", "de", "1,5"}, LanguageCase{"DE", "de", "1,5"},
                                           LanguageCase{"german", "de", "1,5"}, LanguageCase{"en", "en", "1.5"},
                                           LanguageCase{"english", "en", "1.5"}, LanguageCase{"", "en", "1.5"},
                                           LanguageCase{"klingon", "en", "1.5"}, LanguageCase{"d e", "en", "1.5"},
                                           LanguageCase{"Swedish", "se", "1.5"} /* not installed: locale stays */));

TEST_F(LanguageTest, WithoutPackTheResultIs2) {
  EXPECT_EQ(m_app->SetLanguage("de"), CWinAppEx::LANGUAGE_MODULE_NOT_LOADED);
  EXPECT_EQ(m_app->GetLanguageModule(), nullptr);
  EXPECT_EQ(AfxGetResourceHandle(), AfxGetInstanceHandle());
  EXPECT_STREQ(m_app->GetLanguage(), "de");
  EXPECT_EQ(PrintedOneAndAHalf(), "1,5");  // the locale switches all the same
}

TEST_F(LanguageTest, MatchingPackBecomesTheResourceSource) {
  InstallPack(ZEL_PACK_MATCH, "de");
  ASSERT_EQ(m_app->SetLanguage("de"), CWinAppEx::LANGUAGE_OK);
  ASSERT_NE(m_app->GetLanguageModule(), nullptr);
  EXPECT_EQ(AfxGetResourceHandle(), m_app->GetLanguageModule());
  EXPECT_STREQ(CWinAppEx::TranslateId(IDS_GREETING), "Hallo");
  // Switching to a language without pack puts the program's resources back.
  EXPECT_EQ(m_app->SetLanguage("en"), CWinAppEx::LANGUAGE_MODULE_NOT_LOADED);
  EXPECT_EQ(m_app->GetLanguageModule(), nullptr);
  EXPECT_EQ(AfxGetResourceHandle(), AfxGetInstanceHandle());
  EXPECT_STREQ(CWinAppEx::TranslateId(IDS_GREETING), "Hello");
}

TEST_F(LanguageTest, VersionCheckAtDepthsFourAndThree) {
  // The pack is 1.0.0.265, the program 1.0.0.264.
  InstallPack(ZEL_PACK_MISMATCH, "de");
  EXPECT_EQ(m_app->SetLanguage("de"), CWinAppEx::LANGUAGE_MODULE_WRONG_VERSION);
  EXPECT_EQ(m_app->GetLanguageModule(), nullptr);
  EXPECT_EQ(AfxGetResourceHandle(), AfxGetInstanceHandle());
  m_app->SetVersionCheckDepth(3);
  EXPECT_EQ(m_app->SetLanguage("de"), CWinAppEx::LANGUAGE_OK);
  EXPECT_NE(m_app->GetLanguageModule(), nullptr);
}

TEST_F(LanguageTest, BuiltInLanguageLoadsNoPack) {
  InstallPack(ZEL_PACK_MATCH, "de");
  m_app->SetDefaultLanguage("de");
  EXPECT_STREQ(m_app->GetDefaultLanguage(), "de");
  EXPECT_EQ(m_app->SetLanguage("DE"), CWinAppEx::LANGUAGE_OK);
  EXPECT_EQ(m_app->GetLanguageModule(), nullptr);
}

TEST_F(LanguageTest, PackThatIsNoPackGives2) {
  testutil::WriteFile(ProgramDir() + "ZEL-TEST_de.dll", "MZ not a resource pack");
  EXPECT_EQ(m_app->SetLanguage("de"), CWinAppEx::LANGUAGE_MODULE_NOT_LOADED);
}

TEST_F(LanguageTest, TranslatorModeNeverLooksForAPack) {
  InstallPack(ZEL_PACK_MISMATCH, "de");
  m_app->EnableTranslator(TRUE);
  ASSERT_TRUE(m_app->LoadTranslatorResource(IDR_TEST_TRANSLATOR));
  m_app->SetDefaultLanguage("en");
  EXPECT_EQ(m_app->SetLanguage("de"), CWinAppEx::LANGUAGE_OK);
  EXPECT_EQ(m_app->GetLanguageModule(), nullptr);
  EXPECT_STREQ(m_app->GetLanguage(), "de");
  EXPECT_STREQ(m_app->GetDefaultLanguage(), "en");
  EXPECT_STREQ(CWinAppEx::Translate("Error"), "Fehler");
  EXPECT_STREQ(CWinAppEx::Translate("Error", "en"), "Error");
  EXPECT_STREQ(CWinAppEx::Translate("Unknown text"), "Unknown text");
  EXPECT_STREQ(CWinAppEx::TranslateId(IDS_GREETING), "Guten Tag");
  EXPECT_STREQ(CWinAppEx::TranslateId(IDS_NOT_IN_PACK), "");
  EXPECT_STREQ(m_app->DoTranslate("Error", "de"), "Fehler");
  // Leaving translator mode: texts unchanged, numbers from the resources.
  m_app->EnableTranslator(FALSE);
  EXPECT_STREQ(CWinAppEx::Translate("Error"), "Error");
  EXPECT_STREQ(CWinAppEx::TranslateId(IDS_GREETING), "Hello");
  EXPECT_STREQ(CWinAppEx::TranslateId(4711), "?");
}

TEST_F(LanguageTest, FreeLanguageResourcesReleasesThePack) {
  InstallPack(ZEL_PACK_MATCH, "de");
  ASSERT_EQ(m_app->SetLanguage("de"), CWinAppEx::LANGUAGE_OK);
  m_app->FreeLanguageResources();
  EXPECT_EQ(m_app->GetLanguageModule(), nullptr);
  EXPECT_EQ(AfxGetResourceHandle(), AfxGetInstanceHandle());
  EXPECT_STREQ(m_app->GetAppBaseName(), "");
}

// The user's locale as the environment names it, restored afterwards.
class UserLocaleTest : public LanguageTest {
 protected:
  void SetUp() override {
    LanguageTest::SetUp();
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
      const char* value = std::getenv(name);
      m_saved.emplace_back(name, value ? std::string(value) : std::string("\x01"));
      unsetenv(name);
    }
  }
  void TearDown() override {
    for (const auto& entry : m_saved) {
      if (entry.second == "\x01")
        unsetenv(entry.first.c_str());
      else
        setenv(entry.first.c_str(), entry.second.c_str(), 1);
    }
    LanguageTest::TearDown();
  }
  std::vector<std::pair<std::string, std::string>> m_saved;
};

TEST_F(UserLocaleTest, InitializeTakesTheLanguageOfTheUsersLocale) {
  setenv("LANG", "de_DE.UTF-8", 1);
  m_app->SetCommandLine("one two");
  EXPECT_TRUE(m_app->Initialize());
  EXPECT_STREQ(m_app->GetLanguage(), "de");
  EXPECT_STREQ(m_app->GetAppBaseName(), "ZEL-TEST");
  ASSERT_EQ(m_app->GetArguments().GetSize(), 2);
  EXPECT_STREQ(m_app->GetArguments()[1], "two");

  setenv("LC_ALL", "fr_FR.UTF-8", 1);  // LC_ALL comes first
  m_app->EnableTranslator(TRUE);
  m_app->SetLanguage(nullptr);
  EXPECT_STREQ(m_app->GetLanguage(), "fr");

  setenv("LC_ALL", "C", 1);
  m_app->SetLanguage(nullptr);
  EXPECT_STREQ(m_app->GetLanguage(), "en");
  unsetenv("LC_ALL");
  unsetenv("LANG");
  m_app->SetLanguage(nullptr);
  EXPECT_STREQ(m_app->GetLanguage(), "en");
}

}  // namespace
