// The log configuration file beside the program.
#include "LogFixture.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <regex>

namespace {
class TraceLogConfigTest : public LogFixture {};

TEST_F(TraceLogConfigTest, WarnLevelDropsInfoLinesAndTurnsFlagsOff) {
  WriteConfig("[Settings]\nLogLevel=warn\n");
  ASSERT_TRUE(log_->Open(NULL, TRUE, TRUE, TRUE, NULL, 100, TRACELEVEL_TRACE));
  EXPECT_EQ(log_->GetGlobalLevel(), TRACELEVEL_WARN);
  EXPECT_FALSE(log_->GetFlushBuffers());
  EXPECT_FALSE(log_->GetFileNameWithDate());
  EXPECT_FALSE(log_->GetAppendToLogFile());
  EXPECT_EQ(log_->GetMaxLogFileSize(), 0u);
  CTraceLogger ch = log_->GetLogger("C", TRACELEVEL_PARENT);
  ch.Info("dropped");
  ch.Warn("kept");
  log_.reset();
  std::vector<std::string> lines = Lines(program_ + ".log");
  ASSERT_EQ(lines.size(), 1u);  // neither START nor END (info lines)
  EXPECT_NE(lines[0].find("[warn]\tkept"), std::string::npos);
}

// A flag's number was read by atoi, whose result beyond the int range is
// undefined (here its low 32 bits: "4294967296" turned the flag off). Any
// number but 0 turns a flag on, however large.
TEST_F(TraceLogConfigTest, FlagNumberOutOfRangeTurnsTheFlagOn) {
  struct Case {
    const char* text;
    bool on;
  };
  const Case cases[] = {{"0", false}, {"1", true},          {"-1", true},          {" 2x", true},
                        {"x", false}, {"4294967296", true}, {"-4294967296", true}, {"18446744073709551616", true}};
  for (const Case& c : cases) {
    WriteConfig(std::string("[Settings]\nLogLevel=warn\nFlushBuffers=") + c.text +
                "\nFileNameWithDate=0\nAppendToLogFile=" + c.text + "\n");
    ASSERT_TRUE(log_->ReadConfig(NULL, TRACELEVEL_INFO)) << c.text;
    EXPECT_EQ(log_->GetFlushBuffers() != FALSE, c.on) << c.text;
    EXPECT_EQ(log_->GetAppendToLogFile() != FALSE, c.on) << c.text;
  }
}

TEST_F(TraceLogConfigTest, MissingConfigKeepsOpenArguments) {
  EXPECT_FALSE(log_->ReadConfig(NULL, TRACELEVEL_INFO));
  ASSERT_TRUE(log_->Open(LogPath().c_str(), FALSE, FALSE, TRUE, NULL, 777, TRACELEVEL_INFO));
  EXPECT_TRUE(log_->GetFlushBuffers());
  EXPECT_EQ(log_->GetMaxLogFileSize(), 777u);
  EXPECT_EQ(log_->GetGlobalLevel(), TRACELEVEL_INFO);
}

struct BadConfigCase {
  const char* name;
  const char* text;
  int level;
};
class BadConfigTest : public LogFixture, public ::testing::WithParamInterface<BadConfigCase> {};

TEST_P(BadConfigTest, ProgramGoesOnWithDefaults) {
  WriteConfig(GetParam().text);
  ASSERT_TRUE(log_->Open(LogPath().c_str(), TRACELEVEL_TRACE));
  EXPECT_EQ(log_->GetGlobalLevel(), GetParam().level) << GetParam().name;
  EXPECT_STREQ(log_->GetLogFormat(), "$DATE\t$TIME\t[$LEVEL]\t$MESSAGE");
  CTraceLogger ch = log_->GetLogger("C", TRACELEVEL_PARENT);
  ch.Critical("still running");
}

INSTANTIATE_TEST_SUITE_P(
    Files, BadConfigTest,
    ::testing::Values(BadConfigCase{"empty", "", TRACELEVEL_TRACE},
                      BadConfigCase{"garbage", "\x01\x02\xff\xfe[[[\n=\n==\nLogLevel\n", TRACELEVEL_TRACE},
                      BadConfigCase{"unknown level", "[Settings]\nLogLevel=verbose\n", TRACELEVEL_NONE},
                      BadConfigCase{"wrong case", "[Settings]\nLogLevel=Error\n", TRACELEVEL_NONE},
                      BadConfigCase{"empty format", "[Settings]\nLogFormat=\nLogLevel=debug\n", TRACELEVEL_DEBUG}),
    [](const ::testing::TestParamInfo<BadConfigCase>& info) {
      std::string n = info.param.name;
      for (char& c : n)
        if (c == ' ') c = '_';
      return n;
    });

struct SizeCase {
  const char* text;
  unsigned long long bytes;
};
class MaxLogFileSizeTest : public ::testing::TestWithParam<SizeCase> {};

TEST_P(MaxLogFileSizeTest, ParsesTheForms) {
  EXPECT_EQ(CTraceLog::ParseMaxLogFileSize(GetParam().text), GetParam().bytes) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(Forms, MaxLogFileSizeTest,
                         ::testing::Values(SizeCase{"100kb", 102400}, SizeCase{"2 MB", 2097152}, SizeCase{"500", 500},
                                           SizeCase{"abc", 0}, SizeCase{"", 0}, SizeCase{"12KB", 12288},
                                           SizeCase{"5000mb", 5242880000ULL},
                                           SizeCase{"99999999999999999999999kb", ~0ULL}));

TEST_F(TraceLogConfigTest, SizeLimitEmptiesTheFileBeforeTheLine) {
  WriteConfig("[Settings]\nLogLevel=trace\nMaxLogFileSize=500\nLogFormat=$MESSAGE\n");
  ASSERT_TRUE(log_->Open(LogPath().c_str(), TRACELEVEL_TRACE));
  CTraceLogger ch = log_->GetLogger("C", TRACELEVEL_PARENT);
  std::string line(99, 'x');  // 100 bytes with the line feed
  size_t size = testutil::ReadFile(LogPath()).size();
  while (size < 500) {
    ch.Info("%s", line.c_str());
    size = testutil::ReadFile(LogPath()).size();
  }
  ch.Info("alone");
  EXPECT_EQ(testutil::ReadFile(LogPath()), "alone\n");
}

// The size is kept in memory; lines that another manager on the same file
// wrote (another running copy does the same) count all the same.
TEST_F(TraceLogConfigTest, SizeLimitCountsTheLinesOfAnotherManagerOnTheFile) {
  WriteConfig("[Settings]\nLogLevel=trace\nMaxLogFileSize=500\nLogFormat=$MESSAGE\n");
  ASSERT_TRUE(log_->Open(LogPath().c_str(), TRACELEVEL_TRACE));
  CTraceLogger ch = log_->GetLogger("C", TRACELEVEL_PARENT);
  ch.Info("first");
  {
    // Its own manager appending to the file, as a second copy would.
    testutil::WriteFile(program_ + ".logcfg", "[Settings]\nLogLevel=trace\nAppendToLogFile=1\nLogFormat=$MESSAGE\n");
    CTraceLog other;
    ASSERT_TRUE(other.Open(LogPath().c_str(), TRACELEVEL_TRACE));
    CTraceLogger och = other.GetLogger("O", TRACELEVEL_PARENT);
    const std::string line(99, 'o');
    for (int i = 0; i < 6; ++i) och.Info("%s", line.c_str());
  }
  ASSERT_GE(testutil::ReadFile(LogPath()).size(), 500u);
  ch.Info("alone");
  EXPECT_EQ(testutil::ReadFile(LogPath()), "alone\n");
  // And what this manager wrote itself counts without asking the file.
  const std::string line(99, 'x');
  for (int i = 0; i < 4; ++i) ch.Info("%s", line.c_str());
  ch.Info("still");
  EXPECT_EQ(testutil::ReadFile(LogPath()).size(), 6u + 4 * 100 + 6);
  ch.Info("%s", line.c_str());
  ch.Info("again");
  EXPECT_EQ(testutil::ReadFile(LogPath()), "again\n");
}

TEST_F(TraceLogConfigTest, AppendKeepsContentAndWritesSeparator) {
  testutil::WriteFile(program_ + ".log", "previous run\n");
  WriteConfig("[Settings]\nLogLevel=trace\nAppendToLogFile=1\n");
  ASSERT_TRUE(log_->Open(NULL, TRACELEVEL_TRACE));
  EXPECT_TRUE(log_->GetAppendToLogFile());
  std::vector<std::string> lines = Lines(program_ + ".log");
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0], "previous run");
  EXPECT_TRUE(std::regex_match(lines[1], std::regex(R"(\S+\t\S+\t\[info\]\t)"))) << lines[1];
  EXPECT_EQ(lines[2], std::string(50, '-'));
  EXPECT_NE(lines[3].find("TraceLog START"), std::string::npos);
}

TEST_F(TraceLogConfigTest, ChannelLevelsFromTheLogLevelsSection) {
  WriteConfig(
      "[Settings]\nLogLevel=error\nLogFormat=$LOGGER $MESSAGE\n"
      "[LogLevels]\nCMemoryDatabase=debug\n=trace\nNoEquals\nCOff=bogus\n");
  ASSERT_TRUE(log_->Open(LogPath().c_str(), TRACELEVEL_TRACE));
  CTraceLogger db = log_->GetLogger("CMemoryDatabase", TRACELEVEL_PARENT);
  CTraceLogger off = log_->GetLogger("COff", TRACELEVEL_PARENT);
  CTraceLogger other = log_->GetLogger("COther", TRACELEVEL_PARENT);
  db.Trace("dropped");
  db.Debug("db debug");
  off.Critical("dropped");
  other.Warn("dropped");
  other.Error("other error");
  EXPECT_EQ(Lines(), (std::vector<std::string>{"CMemoryDatabase db debug", "COther other error"}));
  EXPECT_EQ(log_->GetChannelLevel(""), TRACELEVEL_NONE);
  EXPECT_EQ(log_->GetChannelLevel("NoEquals"), TRACELEVEL_NONE);
}

TEST_F(TraceLogConfigTest, FileNameWithDateFromConfig) {
  WriteConfig("[Settings]\nLogLevel=info\nFileNameWithDate=1\n");
  ASSERT_TRUE(log_->Open(NULL, TRACELEVEL_TRACE));
  EXPECT_TRUE(std::regex_match(std::string(log_->GetLogFileName()),
                               std::regex(".*/ZEL-TEST-\\d+ \\d{4}-\\d{2}-\\d{2} \\d{2}-\\d{2}-\\d{2}\\.log")));
}
// A configuration name that is a device, a folder or a FIFO counts as
// missing: /dev/zero used to be read until memory ran out, and a file that
// could not be read was taken as present (its defaults then replaced the
// arguments of Open).
TEST_F(TraceLogConfigTest, SpecialFileAsConfigCountsAsMissing) {
  const std::string cfg = program_ + ".logcfg";
  const std::vector<std::function<int()>> makers = {
      [&] { return symlink("/dev/zero", cfg.c_str()); },
      [&] { return mkdir(cfg.c_str(), 0700); },
      [&] { return mkfifo(cfg.c_str(), 0600); },
  };
  for (size_t i = 0; i < makers.size(); ++i) {
    ASSERT_EQ(makers[i](), 0) << i;
    EXPECT_FALSE(log_->ReadConfig(NULL, TRACELEVEL_INFO)) << i;
    ASSERT_TRUE(log_->Open(LogPath().c_str(), FALSE, FALSE, TRUE, NULL, 777, TRACELEVEL_INFO)) << i;
    EXPECT_TRUE(log_->GetFlushBuffers()) << i;
    EXPECT_EQ(log_->GetMaxLogFileSize(), 777u) << i;
    log_->Close();
    ASSERT_EQ(remove(cfg.c_str()), 0) << i;
  }
}
}  // namespace
