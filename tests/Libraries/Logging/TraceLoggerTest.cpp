// Channels: the level rule, the pending location, channels without or past
// their manager.
#include "LogFixture.h"

namespace {
class TraceLoggerTest : public LogFixture {};

TEST_F(TraceLoggerTest, ParentChannelFollowsGlobalLevel) {
  OpenPlain("[$LEVEL] $MESSAGE", TRACELEVEL_WARN);
  CTraceLogger ch = log_->GetLogger("CParent", TRACELEVEL_PARENT);
  ch.Trace("t");
  ch.Debug("d");
  ch.Info("i");
  ch.Warn("w");
  ch.Error("e");
  ch.Critical("c");
  // The START line is an info line and is dropped under warn.
  EXPECT_EQ(Lines(), (std::vector<std::string>{"[warn] w", "[error] e", "[critical] c"}));
}

TEST_F(TraceLoggerTest, OwnLevelIgnoresGlobalNone) {
  OpenPlain("$MESSAGE", TRACELEVEL_NONE);
  CTraceLogger own = log_->GetLogger("COwn", TRACELEVEL_ERROR);
  CTraceLogger parent = log_->GetLogger("CParent", TRACELEVEL_PARENT);
  own.Warn("dropped");
  own.Error("own error");
  parent.Critical("dropped too");
  EXPECT_EQ(Lines(), (std::vector<std::string>{"own error"}));
}

TEST_F(TraceLoggerTest, FirstRegisteredLevelStaysAndUnknownChannelIsSilent) {
  OpenPlain();
  log_->GetLogger("CTwice", TRACELEVEL_ERROR);
  CTraceLogger again = log_->GetLogger("CTwice", TRACELEVEL_TRACE);
  EXPECT_EQ(log_->GetChannelLevel("CTwice"), TRACELEVEL_ERROR);
  again.Info("dropped");
  CTraceLogger stranger(log_.get(), "CNeverRegistered");
  stranger.Critical("dropped");
  CTraceLogger unnamed = log_->GetLogger(NULL, TRACELEVEL_ERROR);
  unnamed.Info("unnamed follows global");
  EXPECT_EQ(Body(), (std::vector<std::string>{"unnamed follows global"}));
}

TEST_F(TraceLoggerTest, LocationIsConsumedByTheNextMessage) {
  OpenPlain("$LINE|$FILE|$MESSAGE");
  CTraceLogger ch = log_->GetLogger("CLoc", TRACELEVEL_PARENT);
  ch.SetLocation(120, NULL).Error("first");
  ch.Error("second");
  ch.SetLocation(-1, "x").Info("one-character file is no location");
  ch.SetLocation(-1, "ab").Info("two characters are");
  ch.SetLocation(7, "kept.cpp");
  ch.Info("%s", "formatted");
  EXPECT_EQ(Body(), (std::vector<std::string>{"120||first", "||second", "||one-character file is no location",
                                              "|ab|two characters are", "7|kept.cpp|formatted"}));
}

TEST_F(TraceLoggerTest, LocationIsClearedWhenTheMessageIsDropped) {
  OpenPlain("$LINE|$MESSAGE");
  CTraceLogger ch = log_->GetLogger("CDrop", TRACELEVEL_ERROR);
  ch.SetLocation(33, "a.cpp").Info("dropped");
  EXPECT_EQ(ch.GetPendingLine(), -1);
  EXPECT_STREQ(ch.GetPendingFile(), "");
  ch.Error("no location");
  EXPECT_EQ(Body(), (std::vector<std::string>{"|no location"}));
}

TEST_F(TraceLoggerTest, LongFileNameIsCutTo511Characters) {
  CTraceLogger ch(log_.get(), "C");
  std::string file(700, 'f');
  ch.SetLocation(1, file.c_str());
  EXPECT_EQ(std::string(ch.GetPendingFile()).size(), 511u);
  CTraceLogger copy(ch);
  EXPECT_EQ(std::string(copy.GetPendingFile()).size(), 511u);
  EXPECT_EQ(copy.GetPendingLine(), 1);
}

TEST_F(TraceLoggerTest, ChannelWithoutManagerAcceptsEverything) {
  // A channel built with neither manager nor name takes every call and does
  // nothing: it writes nowhere (not through the process-wide manager either,
  // whose log is open here), sets no level, and keeps its pending location.
  CTraceLog* process = CTraceLog::GetInstance();
  const int savedLevel = process->GetGlobalLevel();
  const std::string processLog = dir_.file("process.log");
  ASSERT_TRUE(process->Open(processLog.c_str(), TRACELEVEL_WARN));
  process->SetLogFormat("$MESSAGE");
  OpenPlain();
  CTraceLogger none;
  none.SetLocation(1, "f.cpp").Error("x %d", 1);
  none.Critical("c");
  none.Log(TRACELEVEL_CRITICAL, "y");
  none.LogAt(TRACELEVEL_CRITICAL, 3, "f", "z");
  none.SetLevel(TRACELEVEL_TRACE);
  const int processLevel = process->GetGlobalLevel();
  process->Close();
  process->SetChannelLevel(savedLevel, NULL);
  EXPECT_EQ(none.GetLevel(), TRACELEVEL_NONE);
  EXPECT_EQ(processLevel, TRACELEVEL_WARN);
  EXPECT_EQ(log_->GetGlobalLevel(), TRACELEVEL_TRACE);
  EXPECT_EQ(none.GetPendingLine(), 1);
  EXPECT_STREQ(none.GetPendingFile(), "f.cpp");
  EXPECT_EQ(Body(), std::vector<std::string>{});
  for (const std::string& line : Lines(processLog))
    EXPECT_NE(line.find("TraceLog "), std::string::npos) << "written through the process-wide manager: " << line;
}

TEST_F(TraceLoggerTest, SelfAssignmentAndCopiesKeepTheName) {
  // The channel assigned to itself and a copy given over another channel
  // both still write under "CSelf", with the location that was pending.
  OpenPlain("$LOGGER|$LINE|$FILE|$MESSAGE");
  CTraceLogger ch = log_->GetLogger("CSelf", TRACELEVEL_PARENT);
  ch.SetLocation(12, "self.cpp");
  CTraceLogger& alias = ch;
  ch = alias;
  EXPECT_STREQ(ch.GetName(), "CSelf");
  CTraceLogger other = log_->GetLogger("COther", TRACELEVEL_PARENT);
  other = ch;
  EXPECT_STREQ(other.GetName(), "CSelf");
  ch.Error("self-assigned");
  other.Error("assigned");
  EXPECT_EQ(Body(), (std::vector<std::string>{"CSelf|12|self.cpp|self-assigned", "CSelf|12|self.cpp|assigned"}));
}

TEST_F(TraceLoggerTest, ChannelNeverWritesThroughADestroyedManager) {
  OpenPlain();
  CTraceLogger ch = log_->GetLogger("CLate", TRACELEVEL_PARENT);
  CTraceLogger copy = ch;
  log_.reset();  // END line written, manager gone
  ch.Critical("after the manager");
  copy.SetLevel(TRACELEVEL_TRACE);
  EXPECT_EQ(ch.GetLevel(), TRACELEVEL_NONE);
  std::vector<std::string> lines = Lines();
  ASSERT_FALSE(lines.empty());
  EXPECT_NE(lines.back().find("TraceLog END"), std::string::npos);
}

TEST_F(TraceLoggerTest, SetLevelOfUnnamedChannelSetsGlobalLevel) {
  CTraceLogger unnamed(log_.get(), NULL);
  unnamed.SetLevel(TRACELEVEL_INFO);
  EXPECT_EQ(log_->GetGlobalLevel(), TRACELEVEL_INFO);
  EXPECT_EQ(unnamed.GetLevel(), TRACELEVEL_INFO);
}
}  // namespace
