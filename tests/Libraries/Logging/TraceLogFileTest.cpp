// The file side: default names, START/END lines, the line format and its
// tokens, truncation of long messages and lines, format faults.
#include "LogFixture.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <regex>

#include "win/Clock.h"
#include "win/File.h"

namespace {
class TraceLogFileTest : public LogFixture {};

TEST_F(TraceLogFileTest, DefaultFileBesideProgramWithStartAndEndLines) {
  ASSERT_TRUE(log_->Open(NULL, TRACELEVEL_TRACE));
  EXPECT_EQ(std::string(log_->GetLogFileName()), program_ + ".log");
  CTraceLogger ch = log_->GetLogger("CApp", TRACELEVEL_PARENT);
  ch.Info("hello %d", 42);
  log_.reset();
  std::vector<std::string> lines = Lines(program_ + ".log");
  ASSERT_EQ(lines.size(), 3u);
  const std::regex start(
      R"(\d{4}-\d{2}-\d{2}\t\d{2}:\d{2}:\d{2}:\d{3}\t\[info\]\tTraceLog START PID=\d+ '.*ZEL-TEST-\d+' \d+\.\d+\.\d+\.\d+ TIME .+)");
  EXPECT_TRUE(std::regex_match(lines[0], start)) << lines[0];
  EXPECT_TRUE(std::regex_match(lines[1], std::regex(R"(\S+\t\S+\t\[info\]\thello 42)"))) << lines[1];
  EXPECT_NE(lines[2].find("\t[info]\tTraceLog END PID="), std::string::npos) << lines[2];
  // Lines end with a line feed alone.
  EXPECT_EQ(testutil::ReadFile(program_ + ".log").find('\r'), std::string::npos);
}

TEST_F(TraceLogFileTest, ReopeningEmptiesTheFileWithoutAppend) {
  testutil::WriteFile(program_ + ".log", "old content\n");
  ASSERT_TRUE(log_->Open(NULL, TRACELEVEL_TRACE));
  EXPECT_EQ(testutil::ReadFile(program_ + ".log").find("old content"), std::string::npos);
}

TEST_F(TraceLogFileTest, LogFolderAndDateInTheName) {
  ASSERT_EQ(mkdir(dir_.file("logs").c_str(), 0700), 0);
  ASSERT_TRUE(log_->Open(NULL, TRUE, FALSE, FALSE, "logs", 0, TRACELEVEL_TRACE));
  std::string name = log_->GetLogFileName();
  EXPECT_TRUE(
      std::regex_match(name, std::regex(".*/logs/ZEL-TEST-\\d+ \\d{4}-\\d{2}-\\d{2} \\d{2}-\\d{2}-\\d{2}\\.log")))
      << name;
  EXPECT_TRUE(testutil::FileExists(name));
}

TEST_F(TraceLogFileTest, ExtensionOfTheProgramIsReplaced) {
  SetModuleFileNameOverride(dir_.file("Prog.v2.exe").c_str());
  ASSERT_TRUE(log_->Open(NULL, TRACELEVEL_TRACE));
  EXPECT_EQ(std::string(log_->GetLogFileName()), dir_.file("Prog.v2.log"));
}

TEST_F(TraceLogFileTest, UnwritableFolderDropsEveryLine) {
  EXPECT_FALSE(log_->Open(dir_.file("missing/dir/x.log").c_str(), TRACELEVEL_TRACE));
  EXPECT_FALSE(log_->IsOpen());
  CTraceLogger ch = log_->GetLogger("C", TRACELEVEL_PARENT);
  ch.Error("nowhere");  // must not crash
  log_->Close();
}

// A full disk while logging: the lines already written stay, the lines
// that meet the full disk are dropped without stopping the program, and
// logging goes on once there is room again.
TEST_F(TraceLogFileTest, FullDiskLosesNoEarlierLineAndLoggingGoesOn) {
  OpenPlain();
  CTraceLogger ch = log_->GetLogger("C", TRACELEVEL_PARENT);
  ch.Info("one");
  ch.Info("two");
  CFile::SetFaultHook([](LPCSTR operation, LPCSTR) { return std::string(operation) == "write" ? ENOSPC : 0; });
  ch.Info("lost");
  ch.Error("lost too");
  CFile::SetFaultHook(nullptr);
  EXPECT_TRUE(log_->IsOpen());
  ch.Info("three");
  EXPECT_EQ(Body(), (std::vector<std::string>{"one", "two", "three"}));
}

struct FormatCase {
  const char* format;
  const char* expected;
};
class LineFormatTest : public LogFixture, public ::testing::WithParamInterface<FormatCase> {};

TEST_P(LineFormatTest, ExpandsTokens) {
  OpenPlain(GetParam().format);
  CTraceLogger ch = log_->GetLogger("CFmt", TRACELEVEL_PARENT);
  ch.Error("msg");
  EXPECT_EQ(Body(), (std::vector<std::string>{GetParam().expected})) << GetParam().format;
}

INSTANTIATE_TEST_SUITE_P(Tokens, LineFormatTest,
                         ::testing::Values(FormatCase{"$LEVEL:$LINE $FOO$", "error: FOO$"},
                                           FormatCase{"[$MESSAGE]", "[msg]"}, FormatCase{"abc$", "abc"},
                                           FormatCase{"$MESSAGE$", "msg$"}, FormatCase{"$Message", "Message"},
                                           FormatCase{"$$LOGGER", "$LOGGER"},
                                           FormatCase{"$LOGGER-$FILE-$MESSAGE", "CFmt--msg"}, FormatCase{"a$-b", "a-b"},
                                           FormatCase{"$LOGGER", "CFmt"}));

TEST_F(TraceLogFileTest, ProcessThreadDateAndTimeTokens) {
  OpenPlain("$PROCESS $THREAD $DATE $TIME");
  CTraceLogger ch = log_->GetLogger("C", TRACELEVEL_PARENT);
  ch.Info("x");
  std::vector<std::string> body = Body();
  ASSERT_EQ(body.size(), 1u);
  std::string pid = std::to_string(GetCurrentProcessId());
  EXPECT_TRUE(
      std::regex_match(body[0], std::regex(pid + R"( 0x[0-9A-F]{4,} \d{4}-\d{2}-\d{2} \d{2}:\d{2}:\d{2}:\d{3})")))
      << body[0];
}

// The milliseconds belong to the same clock reading as the seconds: with
// the clock stopped a quarter and three quarters into a second, the lines
// show :250 and :750 (the tick count would give whatever it stands at).
TEST_F(TraceLogFileTest, TheMillisecondsComeFromTheSameClockReadingAsTheSeconds) {
  OpenPlain("$DATE $TIME $MESSAGE");
  CTraceLogger ch = log_->GetLogger("C", TRACELEVEL_PARENT);
  const std::time_t moment = 1767323045;  // 2026-01-02 03:04:05 UTC
  struct tm local;
  localtime_r(&moment, &local);
  char expected[2][64];
  for (int i = 0; i < 2; ++i) {
    TestSeams::SetClock(moment, i == 0 ? 250000000L : 750999999L);
    ch.Info(i == 0 ? "first" : "second");
    std::snprintf(expected[i], sizeof expected[i], "%04d-%02d-%02d %02d:%02d:%02d:%s %s", local.tm_year + 1900,
                  local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec, i == 0 ? "250" : "750",
                  i == 0 ? "first" : "second");
  }
  TestSeams::ResumeClock();
  std::vector<std::string> body = Body();
  ASSERT_EQ(body.size(), 2u);
  EXPECT_EQ(expected[0], body[0]);
  EXPECT_EQ(expected[1], body[1]);
}

// The date follows the clock from line to line: a day later, a second
// later on that day and back to the first day (the clock set back).
TEST_F(TraceLogFileTest, TheDateAndTimeFollowTheClockFromLineToLine) {
  OpenPlain("$DATE $TIME $MESSAGE");
  CTraceLogger ch = log_->GetLogger("C", TRACELEVEL_PARENT);
  const std::time_t first = 1767311999;  // 2026-01-01 23:59:59 UTC
  const struct {
    std::time_t moment;
    long nanoseconds;
    const char* millis;
  } kReadings[] = {{first, 999000000L, "999"},
                   {first + 86400, 0L, "000"},
                   {first + 86401, 7000000L, "007"},
                   {first, 42000000L, "042"}};
  std::vector<std::string> expected;
  for (const auto& reading : kReadings) {
    TestSeams::SetClock(reading.moment, reading.nanoseconds);
    ch.Info("line %d", static_cast<int>(expected.size()));
    struct tm local;
    localtime_r(&reading.moment, &local);
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d:%s line %d", local.tm_year + 1900, local.tm_mon + 1,
                  local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec, reading.millis,
                  static_cast<int>(expected.size()));
    expected.push_back(text);
  }
  TestSeams::ResumeClock();
  EXPECT_EQ(Body(), expected);
}

// A new format holds from the next line on; ASCII lines and lines beyond
// ASCII (written as UTF-8) follow each other unchanged.
TEST_F(TraceLogFileTest, ANewFormatHoldsFromTheNextLine) {
  OpenPlain("$MESSAGE");
  CTraceLogger ch = log_->GetLogger("CFmt", TRACELEVEL_PARENT);
  ch.Info("plain");
  log_->SetLogFormat("<$LEVEL> $LOGGER: $MESSAGE $");
  ch.Warn("\x80 5");
  ch.Info("plain again");
  log_->SetLogFormat("$MESSAGE|$MESSAGE");
  ch.Info("twice");
  EXPECT_EQ(Body(), (std::vector<std::string>{"plain", "<warn> CFmt: \xe2\x82\xac 5 ", "<info> CFmt: plain again ",
                                              "twice|twice"}));
}

// A byte beyond ASCII anywhere in a line, at the start, amid or at the end,
// makes the whole line UTF-8.
TEST_F(TraceLogFileTest, AByteBeyondAsciiAnywhereInTheLineIsWrittenAsUtf8) {
  OpenPlain("$MESSAGE");
  CTraceLogger ch = log_->GetLogger("C", TRACELEVEL_PARENT);
  std::vector<std::string> expected;
  for (int i = 0; i < 20; ++i) {
    ch.Info("%s\xe4%s", std::string(static_cast<size_t>(i), 'a').c_str(),
            std::string(static_cast<size_t>(i % 9), 'b').c_str());
    expected.push_back(std::string(static_cast<size_t>(i), 'a') + "\xc3\xa4" +
                       std::string(static_cast<size_t>(i % 9), 'b'));
  }
  EXPECT_EQ(Body(), expected);
}

// The log is read with the system's tools: a program in a folder with an
// umlaut is named in the START line as the file system names it (UTF-8),
// as are the umlauts of a message.
TEST_F(TraceLogFileTest, AProgramFolderWithAnUmlautReadsAsUtf8) {
  const std::string folder = dir_.file("B\xc3\xbcro");
  ASSERT_EQ(0, mkdir(folder.c_str(), 0755));
  program_ = folder + "/ZEL-TEST-" + std::to_string(GetCurrentProcessId());
  SetModuleFileNameOverride(program_.c_str());
  ASSERT_TRUE(log_->Open(NULL, TRACELEVEL_TRACE));
  EXPECT_EQ(dir_.path() + "/B\xfcro/ZEL-TEST-" + std::to_string(GetCurrentProcessId()) + ".log",
            std::string(log_->GetLogFileName()));
  log_->GetLogger("C", TRACELEVEL_PARENT).Info("Ger\xe4te");
  log_.reset();
  std::vector<std::string> lines = Lines(program_ + ".log");
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_NE(lines[0].find("TraceLog START PID=" + std::to_string(GetCurrentProcessId()) + " '" + program_ + "' "),
            std::string::npos)
      << lines[0];
  EXPECT_NE(lines[1].find("\tGer\xc3\xa4te"), std::string::npos) << lines[1];
}

TEST_F(TraceLogFileTest, LongMessageIsCutTo4095Characters) {
  OpenPlain();
  CTraceLogger ch = log_->GetLogger("C", TRACELEVEL_PARENT);
  std::string big(5000, 'm');
  ch.Info("%s", big.c_str());
  ch.Info("after");
  std::vector<std::string> body = Body();
  ASSERT_EQ(body.size(), 2u);
  EXPECT_EQ(body[0], std::string(4095, 'm'));
  EXPECT_EQ(body[1], "after");
}

TEST_F(TraceLogFileTest, LongLineIsBoundedTo5119Characters) {
  std::string format = std::string(3000, 'f') + "$MESSAGE$MESSAGE";
  OpenPlain(format);
  CTraceLogger ch = log_->GetLogger("C", TRACELEVEL_PARENT);
  ch.Info("%s", std::string(4000, 'm').c_str());
  std::vector<std::string> body = Body();
  ASSERT_EQ(body.size(), 1u);
  EXPECT_EQ(body[0].size(), 5119u);
  EXPECT_EQ(body[0].substr(0, 3000), std::string(3000, 'f'));
}

TEST_F(TraceLogFileTest, FormatFaultWritesTwoCriticalLinesAndTheRawText) {
  OpenPlain("[$LEVEL] $LINE $MESSAGE");
  CTraceLogger ch = log_->GetLogger("C", TRACELEVEL_PARENT);
  // A lone surrogate cannot be converted in the C locale: vsnprintf fails.
  const wchar_t bad[] = {static_cast<wchar_t>(0xD800), 0};
  ch.Warn("bad %ls here", bad);
  EXPECT_EQ(Body(), (std::vector<std::string>{"[critical] 0 error in printf parameters", "[critical] 0 bad %ls here",
                                              "[warn]  bad %ls here"}));
}

TEST_F(TraceLogFileTest, MessageTextIsNeverAFormat) {
  OpenPlain();
  CTraceLogger ch = log_->GetLogger("C", TRACELEVEL_PARENT);
  ch.Info("%s", "100% %s %n");
  EXPECT_EQ(Body(), (std::vector<std::string>{"100% %s %n"}));
}

TEST_F(TraceLogFileTest, AttachWritesIntoTheOtherManagersFile) {
  OpenPlain("$LOGGER $MESSAGE");
  CTraceLog second;
  ASSERT_TRUE(second.Attach(log_.get()));
  CTraceLogger ch = second.GetLogger("CSecond", TRACELEVEL_PARENT);
  ch.Info("via attach");
  EXPECT_FALSE(second.Attach(NULL));
  std::vector<std::string> body = Body();
  ASSERT_EQ(body.size(), 2u);
  EXPECT_NE(body[0].find("TraceLog START"), std::string::npos);
  EXPECT_EQ(body[1], "CSecond via attach");
}
}  // namespace
