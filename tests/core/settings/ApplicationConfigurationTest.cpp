// Tests of CApplicationConfiguration (ApplicationConfiguration.h): the text
// forms of the typed values under English and German, the set-when-absent
// setters, the settings file as xmllint reads it, files that are missing,
// empty, not XML or foreign, and writes that fail.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "ApplicationConfiguration.h"
#include "AsNobody.h"
#include "RunProgram.h"
#include "ScratchDir.h"
#include "TraceLog.h"

// The process-wide store of the program; this test program defines its own.
CApplicationConfiguration g_Configuration;

namespace {

// A scratch folder with the log manager writing bare messages into it.
class SettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_savedLocale = _tsetlocale(LC_ALL, nullptr);
    // The log's named mutex is named after the program file: one per process.
    SetModuleFileNameOverride(m_dir.file("ZEL-SETTINGS-" + std::to_string(GetCurrentProcessId())).c_str());
    ASSERT_TRUE(CTraceLog::GetInstance()->Open(LogPath().c_str(), TRACELEVEL_TRACE));
    CTraceLog::GetInstance()->SetLogFormat("$MESSAGE");
  }
  void TearDown() override {
    CTraceLog::GetInstance()->Close();
    SetModuleFileNameOverride(nullptr);
    _tsetlocale(LC_ALL, m_savedLocale.c_str());
  }
  std::string LogPath() const { return m_dir.file("test.log"); }
  std::string Log() const { return testutil::ReadFile(LogPath()); }
  std::string Write(const std::string& name, const std::string& content) const {
    const std::string path = m_dir.file(name);
    testutil::WriteFile(path, content);
    return path;
  }
  // What xmllint prints for an XPath expression over the file; "" when it
  // finds nothing. An unparsable file fails the test.
  static std::string XPath(const std::string& path, const std::string& expression) {
    std::string out;
    const int status = testutil::RunProgram({"xmllint", "--xpath", expression, path}, &out);
    if (status < 0) return "<no xmllint>";
    if (out.find("XPath set is empty") != std::string::npos) return std::string();
    EXPECT_EQ(status, 0) << out;
    while (!out.empty() && out.back() == '\n') out.pop_back();
    return out;
  }

  testutil::ScratchDir m_dir;
  std::string m_savedLocale;
  CApplicationConfiguration m_config;
};

TEST_F(SettingsTest, DoublesAreStoredWithADotUnderGerman) {
  ASSERT_NE(_tsetlocale(LC_ALL, "german"), nullptr);
  m_config.SetDouble("s", "d", 1.5);
  EXPECT_STREQ(m_config.GetString("s", "d"), "1.50000000");
  EXPECT_DOUBLE_EQ(m_config.GetDouble("s", "d"), 1.5);
  m_config.SetString("s", "text", "2.25");
  EXPECT_DOUBLE_EQ(m_config.GetDouble("s", "text"), 2.25);
  m_config.SetDouble("s", "negative", -1234.000000125);
  EXPECT_STREQ(m_config.GetString("s", "negative"), "-1234.00000013");

  ASSERT_NE(_tsetlocale(LC_ALL, "english"), nullptr);
  EXPECT_DOUBLE_EQ(m_config.GetDouble("s", "d"), 1.5);
  EXPECT_EQ(m_config.GetDouble("s", "missing"), 0.0);
}

// A double that is no finite number would be saved as "inf" or "nan", which
// reads back as a number nothing can use: it is not stored, the entry keeps
// its value, and the refusal is logged.
TEST_F(SettingsTest, ADoubleThatIsNotFiniteIsNeverStored) {
  m_config.SetDouble("s", "kept", 2.5);
  for (const double d : {HUGE_VAL, -HUGE_VAL, std::nan("")}) {
    m_config.SetDouble("s", "kept", d);
    m_config.SetDefaultDouble("s", "absent", d);
  }
  EXPECT_STREQ(m_config.GetString("s", "kept"), "2.50000000");
  EXPECT_FALSE(m_config.HasValue("s", "absent"));
  EXPECT_NE(Log().find("Not stored (s/kept): inf is no finite number; the entry keeps its value"), std::string::npos)
      << Log();
  EXPECT_NE(Log().find("Not stored (s/absent): nan is no finite number"), std::string::npos) << Log();
  const std::string path = m_dir.file("settings.cfg");
  ASSERT_TRUE(m_config.Save(path.c_str()));
  const std::string text = testutil::ReadFile(path);
  EXPECT_EQ(text.find("inf"), std::string::npos) << text;
  EXPECT_EQ(text.find("nan"), std::string::npos) << text;
  EXPECT_EQ(XPath(path, "string(//section[@name='s']/value[@name='kept'])"), "2.50000000");
}

struct BoolCase {
  const char* text;
  BOOL expected;
};

class BoolTextTest : public ::testing::TestWithParam<BoolCase> {};

TEST_P(BoolTextTest, ReadsTrueInAnyCaseOnly) {
  CApplicationConfiguration config;
  config.SetString("s", "b", GetParam().text);
  EXPECT_EQ(config.GetBool("s", "b"), GetParam().expected) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(Table, BoolTextTest,
                         ::testing::Values(BoolCase{"TRUE", TRUE}, BoolCase{"true", TRUE}, BoolCase{"tRuE", TRUE},
                                           BoolCase{"yes", FALSE}, BoolCase{"1", FALSE}, BoolCase{" TRUE", FALSE},
                                           BoolCase{"FALSE", FALSE}));

TEST(ApplicationConfiguration, TypedValuesAndTheirTexts) {
  CApplicationConfiguration config;
  EXPECT_FALSE(config.GetBool("s", "missing"));
  EXPECT_EQ(config.GetInt("s", "missing"), 0);
  EXPECT_STREQ(config.GetString("missing", "missing"), "");
  config.SetBool("s", "on", TRUE);
  config.SetBool("s", "off", FALSE);
  config.SetInt("s", "int", -5);
  config.SetString("s", "digits", "12abc");
  config.SetString("s", "huge", "99999999999");
  EXPECT_STREQ(config.GetString("s", "on"), "TRUE");
  EXPECT_STREQ(config.GetString("s", "off"), "FALSE");
  EXPECT_STREQ(config.GetString("s", "int"), "-5");
  EXPECT_EQ(config.GetInt("s", "digits"), 12);
  EXPECT_EQ(config.GetInt("s", "huge"), 2147483647);
  // Names are case-sensitive.
  EXPECT_FALSE(config.HasValue("S", "on"));
  EXPECT_FALSE(config.HasValue("s", "On"));
  EXPECT_TRUE(config.HasValue("s", "on"));
  config.Clear();
  EXPECT_FALSE(config.HasValue("s", "on"));
}

TEST(ApplicationConfiguration, DefaultSettersWriteOnlyWhenAbsent) {
  CApplicationConfiguration config;
  config.SetString("units", "flow", "3");
  config.SetDefaultInt("units", "flow", 7);
  config.SetDefaultInt("units", "velocity", 92);
  config.SetDefaultString("application", "language", "de");
  config.SetDefaultString("application", "language", "en");
  config.SetDefaultBool("b", "x", TRUE);
  config.SetDefaultBool("b", "x", FALSE);
  config.SetDefaultDouble("d", "x", 0.5);
  config.SetDefaultDouble("d", "x", 2.0);
  EXPECT_EQ(config.GetInt("units", "flow"), 3);
  EXPECT_EQ(config.GetInt("units", "velocity"), 92);
  EXPECT_STREQ(config.GetString("application", "language"), "de");
  EXPECT_TRUE(config.GetBool("b", "x"));
  EXPECT_DOUBLE_EQ(config.GetDouble("d", "x"), 0.5);
}

TEST_F(SettingsTest, SavedFileHasTheDocumentedLayout) {
  m_config.SetString("application", "language", "de");
  m_config.SetInt("units", "flow", 7);
  m_config.SetInt("units", "temperature", 1);
  m_config.SetString("empty-only", "a", "");
  m_config.SetString("mixed", "kept", "x");
  m_config.SetString("mixed", "blank", "");
  const std::string path = m_dir.file("settings.cfg");
  ASSERT_TRUE(m_config.Save(path.c_str()));

  EXPECT_EQ(XPath(path, "name(/*)"), "application-settings");
  EXPECT_EQ(XPath(path, "string(/application-settings/section[@name=\"units\"]/value[@name=\"flow\"])"), "7");
  EXPECT_EQ(XPath(path, "string(/application-settings/section[@name=\"application\"]/value[@name=\"language\"])"),
            "de");
  EXPECT_EQ(XPath(path, "count(/application-settings/section)"), "3");
  EXPECT_EQ(XPath(path, "count(/application-settings/section[@name=\"units\"]/value)"), "2");
  // A section of nothing but empty texts is left out; an empty value in a
  // section with others is written.
  EXPECT_EQ(XPath(path, "count(//section[@name=\"empty-only\"])"), "0");
  EXPECT_EQ(XPath(path, "count(//section[@name=\"mixed\"]/value[@name=\"blank\"])"), "1");
  // The sections keep their order of creation.
  EXPECT_EQ(XPath(path, "string(/application-settings/section[1]/@name)"), "application");

  CApplicationConfiguration reread;
  ASSERT_TRUE(reread.Load(path.c_str()));
  EXPECT_EQ(reread.GetInt("units", "flow"), 7);
  EXPECT_STREQ(reread.GetString("application", "language"), "de");
  EXPECT_TRUE(reread.HasValue("mixed", "kept"));
  EXPECT_FALSE(reread.HasValue("mixed", "blank"));  // written, not read back
  EXPECT_FALSE(reread.HasValue("empty-only", "a"));
}

TEST_F(SettingsTest, ReadsForeignRootsDuplicatesAndSkipsIncompleteEntries) {
  const std::string path = Write("foreign.cfg",
                                 "<!-- a comment -->\n"
                                 "<other-root>\n"
                                 "  <anything name=\"units\">\n"
                                 "    <value name=\"flow\">3</value>\n"
                                 "    <value name=\"flow\">5</value>\n"
                                 "    <value name=\"\">9</value>\n"
                                 "    <value>9</value>\n"
                                 "    <value name=\"empty\"></value>\n"
                                 "    <value name=\"element\"><b>1</b></value>\n"
                                 "    <other name=\"skipped\">1</other>\n"
                                 "  </anything>\n"
                                 "  <section name=\"units\"><value name=\"velocity\">92</value></section>\n"
                                 "  <section><value name=\"nameless\">1</value></section>\n"
                                 "</other-root>\n");
  m_config.SetString("application", "language", "en");
  m_config.SetString("units", "flow", "1");
  ASSERT_TRUE(m_config.Load(path.c_str()));
  EXPECT_EQ(m_config.GetInt("units", "flow"), 5);  // the later one wins
  EXPECT_EQ(m_config.GetInt("units", "velocity"), 92);
  EXPECT_FALSE(m_config.HasValue("units", ""));
  EXPECT_FALSE(m_config.HasValue("units", "empty"));
  EXPECT_FALSE(m_config.HasValue("units", "element"));
  EXPECT_FALSE(m_config.HasValue("units", "skipped"));
  EXPECT_TRUE(m_config.HasValue("", "nameless"));
  // Loading adds to what the store holds.
  EXPECT_STREQ(m_config.GetString("application", "language"), "en");
}

TEST_F(SettingsTest, DefaultsDoNotOverwriteLoadedValues) {
  const std::string path = Write("units.cfg",
                                 "<application-settings><section name=\"units\"><value name=\"flow\">3</value>"
                                 "</section></application-settings>");
  ASSERT_TRUE(m_config.Load(path.c_str()));
  m_config.SetDefaultInt("units", "flow", 7);
  m_config.SetDefaultInt("units", "density", 27);
  EXPECT_EQ(m_config.GetInt("units", "flow"), 3);
  EXPECT_EQ(m_config.GetInt("units", "density"), 27);
}

class BadSettingsFileTest : public SettingsTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(BadSettingsFileTest, FailsLoggedAndKeepsTheStore) {
  const std::string path = GetParam() == nullptr ? m_dir.file("missing.cfg") : Write("bad.cfg", GetParam());
  m_config.SetString("application", "language", "de");
  EXPECT_FALSE(m_config.Load(path.c_str()));
  EXPECT_STREQ(m_config.GetString("application", "language"), "de");
  EXPECT_NE(Log().find("Failed loading XML (" + path + ") error="), std::string::npos) << Log();
}

INSTANTIATE_TEST_SUITE_P(Files, BadSettingsFileTest,
                         ::testing::Values(nullptr, "", "   \n", "this is not XML",
                                           "<application-settings><section name=\"a\">", "<a></b>"));

// A settings file cut short, emptied, or a folder in its place was taken for
// a first start and the defaults overwrote it at exit: language and units
// gone. It is set aside under a name beside it, as it was, and the next
// save makes a new file; a second damaged file does not replace the first
// one set aside.
struct DamagedSettings {
  const char* what;
  const char* content;  // nullptr: a folder in the file's place
};
void PrintTo(const DamagedSettings& d, std::ostream* os) { *os << d.what; }

class DamagedSettingsTest : public SettingsTest, public ::testing::WithParamInterface<DamagedSettings> {};

TEST_P(DamagedSettingsTest, IsSetAsideBeforeTheDefaultsAreSaved) {
  const DamagedSettings& d = GetParam();
  const std::string path = m_dir.file("ZEL EMF.cfg");
  for (const char* aside : {"ZEL EMF.cfg.damaged", "ZEL EMF.cfg.damaged.2"}) {
    if (d.content != nullptr)
      testutil::WriteFile(path, d.content);
    else
      ASSERT_EQ(0, mkdir(path.c_str(), 0755));
    ASSERT_FALSE(m_config.Load(path.c_str()));
    CString strAside;
    EXPECT_EQ(CApplicationConfiguration::ASIDE_MOVED, m_config.SetAsideUnreadableFile(path.c_str(), &strAside));
    EXPECT_EQ(m_dir.file(aside), strAside.GetString());
    if (d.content != nullptr) {
      EXPECT_EQ(d.content, testutil::ReadFile(m_dir.file(aside)));
    }
    EXPECT_NE(Log().find("Unreadable settings file (" + path + ") kept as (" + m_dir.file(aside) + ")"),
              std::string::npos)
        << Log();
    m_config.SetInt("units", "flow", 7);
    ASSERT_TRUE(m_config.Save(path.c_str()));
    EXPECT_EQ("7", XPath(path, "string(//section[@name='units']/value[@name='flow'])"));
    ASSERT_EQ(0, unlink(path.c_str()));
  }
  EXPECT_EQ(testutil::ListDir(m_dir.path()),
            (std::vector<std::string>{"ZEL EMF.cfg.damaged", "ZEL EMF.cfg.damaged.2", "test.log"}));
}

INSTANTIATE_TEST_SUITE_P(Files, DamagedSettingsTest,
                         ::testing::Values(DamagedSettings{"CutShort",
                                                           "<application-settings>\n  <section name=\"application\">\n"
                                                           "    <value name=\"language\">de</val"},
                                           DamagedSettings{"Empty", ""}, DamagedSettings{"AFolder", nullptr}));

TEST_F(SettingsTest, NothingToSetAsideWhereNoFileIs) {
  CString strAside = "untouched";
  EXPECT_EQ(CApplicationConfiguration::ASIDE_NOTHING,
            m_config.SetAsideUnreadableFile(m_dir.file("missing.cfg").c_str(), &strAside));
  EXPECT_STREQ("untouched", strAside);
}

// In a folder closed to the user (a writable file in it), the damaged file
// cannot be moved: it is kept, and a save would rewrite it in place, so the
// save is refused. Run as "nobody": root may write anywhere.
int KeepTheDamagedFile(const std::string& path) {
  CApplicationConfiguration config;
  CString strReason;
  if (config.SetAsideUnreadableFile(path.c_str(), &strReason) != CApplicationConfiguration::ASIDE_KEPT) return 1;
  if (strReason.IsEmpty()) return 2;
  config.SetInt("units", "flow", 7);
  return config.Save(path.c_str()) ? 3 : 0;
}

TEST_F(SettingsTest, ADamagedFileThatCannotBeMovedIsNeverSavedOver) {
  ASSERT_EQ(0, chmod(m_dir.path().c_str(), 0755));
  ASSERT_EQ(0, mkdir(m_dir.file("closed").c_str(), 0755));
  const std::string path = Write("closed/ZEL EMF.cfg", "<application-settings>");
  ASSERT_EQ(0, chmod(path.c_str(), 0666));
  EXPECT_EQ(0, testutil::AsNobody(KeepTheDamagedFile, path));
  EXPECT_EQ("<application-settings>", testutil::ReadFile(path));
  EXPECT_EQ(testutil::ListDir(m_dir.file("closed")), std::vector<std::string>{"ZEL EMF.cfg"});
}

TEST_F(SettingsTest, FileWithoutElementsReadsAsNothing) {
  // Well-formed for the XML library, but without a root element to read.
  const std::string path = Write("comment.cfg", "<!-- only a comment -->");
  m_config.SetString("application", "language", "de");
  EXPECT_FALSE(m_config.Load(path.c_str()));
  EXPECT_STREQ(m_config.GetString("application", "language"), "de");
}

TEST_F(SettingsTest, UnwritableLocationIsReportedAndLogged) {
  m_config.SetString("application", "language", "de");
  const std::string path = m_dir.file("no-such-folder/settings.cfg");
  EXPECT_FALSE(m_config.Save(path.c_str()));
  EXPECT_NE(Log().find("Failed saving XML (" + path + ") error="), std::string::npos) << Log();
  EXPECT_STREQ(m_config.GetString("application", "language"), "de");
  EXPECT_FALSE(testutil::FileExists(path));
}

TEST_F(SettingsTest, FullDiskIsReportedNotHidden) {
  m_config.SetString("application", "language", "de");
  const std::string path = m_dir.file("full.cfg");
  // Only the settings file fails: the log that reports it keeps writing.
  CFile::SetFaultHook([](LPCSTR operation, LPCSTR file) {
    return std::string(operation) == "write" && std::string(file).find(".cfg") != std::string::npos ? ENOSPC : 0;
  });
  const BOOL saved = m_config.Save(path.c_str());
  CFile::SetFaultHook(nullptr);
  EXPECT_FALSE(saved);
  EXPECT_NE(Log().find("Failed saving XML (" + path + ") error="), std::string::npos) << Log();

  CFile::SetFaultHook([](LPCSTR operation, LPCSTR file) {
    return std::string(operation) == "close" && std::string(file).find(".cfg") != std::string::npos ? EIO : 0;
  });
  const BOOL closed = m_config.Save(path.c_str());
  CFile::SetFaultHook(nullptr);
  EXPECT_FALSE(closed);
}

// Save used to truncate the file and write in place: on a full disk the old
// file was left empty or cut off and every setting was gone.
TEST_F(SettingsTest, FailedSaveOnAFullDiskKeepsTheOldFile) {
  const std::string path = m_dir.file("settings.cfg");
  m_config.SetString("application", "language", "de");
  ASSERT_TRUE(m_config.Save(path.c_str()));
  const std::string before = testutil::ReadFile(path);
  m_config.SetString("application", "language", "en");
  for (int op = 0; op < 2; ++op) {
    CFile::SetFaultHook(op == 0 ? +[](LPCSTR o, LPCSTR) { return std::string(o) == "write" ? ENOSPC : 0; }
                                : +[](LPCSTR o, LPCSTR) { return std::string(o) == "close" ? EIO : 0; });
    const BOOL saved = m_config.Save(path.c_str());
    CFile::SetFaultHook(nullptr);
    EXPECT_FALSE(saved) << op;
    EXPECT_EQ(testutil::ReadFile(path), before) << op;
    EXPECT_EQ(testutil::ListDir(m_dir.path()), (std::vector<std::string>{"settings.cfg", "test.log"})) << op;
  }
  CApplicationConfiguration reread;
  ASSERT_TRUE(reread.Load(path.c_str()));
  EXPECT_STREQ(reread.GetString("application", "language"), "de");
}

ino_t InodeOf(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
}

// The settings file was replaced (written, synced, renamed over) at every
// exit, also when nothing had changed, and the exit waited for the disk.
TEST_F(SettingsTest, AnUnchangedSaveLeavesTheFileAsItIs) {
  const std::string path = m_dir.file("settings.cfg");
  m_config.SetString("application", "language", "de");
  ASSERT_TRUE(m_config.Save(path.c_str()));
  const std::string before = testutil::ReadFile(path);
  const ino_t inode = InodeOf(path);

  // Nothing is written, so a full disk does not fail it.
  CFile::SetFaultHook([](LPCSTR operation, LPCSTR file) {
    return std::string(operation) == "write" && std::string(file).find(".cfg") != std::string::npos ? ENOSPC : 0;
  });
  const BOOL saved = m_config.Save(path.c_str());
  CFile::SetFaultHook(nullptr);
  EXPECT_TRUE(saved);
  EXPECT_EQ(InodeOf(path), inode) << "replaced all the same";
  EXPECT_EQ(testutil::ReadFile(path), before);

  // A changed value, or a file changed by someone else, is written.
  m_config.SetString("application", "language", "en");
  ASSERT_TRUE(m_config.Save(path.c_str()));
  EXPECT_NE(testutil::ReadFile(path), before);
  const std::string now = testutil::ReadFile(path);
  for (const std::string& other : {std::string(), now.substr(0, now.size() - 1), now + " ", before}) {
    testutil::WriteFile(path, other);
    ASSERT_TRUE(m_config.Save(path.c_str()));
    EXPECT_EQ(testutil::ReadFile(path), now);
  }
}

// TinyXML condensed and trimmed the blanks of a value: it did not come back
// as typed.
TEST_F(SettingsTest, ValuesComeBackAsTyped) {
  const std::string path = m_dir.file("blanks.cfg");
  const char* values[] = {"  leading", "trailing  ",  "two  blanks", "line\nbreak",
                          "tab\there", "\xe4 umlaut", "   ",         " \n "};
  for (size_t i = 0; i < sizeof values / sizeof values[0]; ++i)
    m_config.SetString("texts", std::to_string(i).c_str(), values[i]);
  ASSERT_TRUE(m_config.Save(path.c_str()));
  CApplicationConfiguration reread;
  ASSERT_TRUE(reread.Load(path.c_str()));
  for (size_t i = 0; i < sizeof values / sizeof values[0]; ++i)
    EXPECT_STREQ(reread.GetString("texts", std::to_string(i).c_str()), values[i]) << i;
}

// A folder as settings file aborted with std::bad_alloc; a deeply nested
// file overflowed the stack. Both are load failures with the error line.
TEST_F(SettingsTest, FolderOrDeeplyNestedFileFailsToLoad) {
  std::string deep;
  for (int i = 0; i < 50000; ++i) deep += "<section>";
  for (const std::string& path : {m_dir.path(), Write("deep.cfg", "<application-settings>" + deep)}) {
    EXPECT_FALSE(m_config.Load(path.c_str())) << path;
    EXPECT_NE(Log().find("Failed loading XML (" + path + ") error="), std::string::npos) << Log();
  }
}

TEST_F(SettingsTest, TheGlobalStoreWorksLikeAnyOther) {
  g_Configuration.Clear();
  g_Configuration.SetDefaultInt("filter", "size-type", 1);
  const std::string path = m_dir.file("global.cfg");
  ASSERT_TRUE(g_Configuration.Save(path.c_str()));
  g_Configuration.Clear();
  ASSERT_TRUE(g_Configuration.Load(path.c_str()));
  EXPECT_EQ(g_Configuration.GetInt("filter", "size-type"), 1);
  g_Configuration.Clear();
}

}  // namespace
