// Mapi32Test.cpp - the built-in "MAPI32.DLL" through its entry points, as
// the mail wrapper calls them: logon, the hand-off of a message to the real
// xdg-email (generic mode, a recording $BROWSER as the mail client), the
// attachment folders kept and removed, the refusals, name resolution and
// the empty mailbox.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "MailClientHook.h"
#include "ScratchDir.h"
#include "win/CodePage.h"
#include "win/File.h"
#include "win/MailSeam.h"
#include "win/Mapi.h"
#include "win/Resource.h"
#include "win/SearchPath.h"

namespace {

using testutil::MailClientHook;
using testutil::ParseMailto;
using testutil::ReadFile;
using testutil::ScratchDir;
using testutil::WriteFile;

template <typename T>
T Entry(HMODULE h, const char* name) {
  return reinterpret_cast<T>(reinterpret_cast<void (*)()>(GetProcAddress(h, name)));
}

class Mapi32Test : public ::testing::Test {
 protected:
  void SetUp() override {
    hook_.Set("PATH", "/usr/bin:/bin");
    char path[4096];
    ASSERT_GT(SearchPath(nullptr, "MAPI32.DLL", nullptr, sizeof path, path, nullptr), 0u) << "xdg-email missing";
    module_ = LoadLibrary("MAPI32.DLL");
    ASSERT_NE(module_, nullptr);
    logon_ = Entry<LPMAPILOGON>(module_, "MAPILogon");
    logoff_ = Entry<LPMAPILOGOFF>(module_, "MAPILogoff");
    send_ = Entry<LPMAPISENDMAIL>(module_, "MAPISendMail");
    resolve_ = Entry<LPMAPIRESOLVENAME>(module_, "MAPIResolveName");
    free_ = Entry<LPMAPIFREEBUFFER>(module_, "MAPIFreeBuffer");
    ASSERT_TRUE(logon_ && logoff_ && send_ && resolve_ && free_);
    ASSERT_TRUE(Entry<LPMAPIREADMAIL>(module_, "MAPIReadMail") && Entry<LPMAPIFINDNEXT>(module_, "MAPIFindNext") &&
                Entry<LPMAPIDELETEMAIL>(module_, "MAPIDeleteMail"));
    ASSERT_EQ(logon_(0, nullptr, nullptr, 0, 0, &session_), static_cast<ULONG>(SUCCESS_SUCCESS));
    TestSeams::ClearMailHandOvers();
    TestSeams::RecordMailHandOvers(TRUE);
  }
  void TearDown() override {
    TestSeams::RecordMailHandOvers(FALSE);
    if (session_ != 0) logoff_(session_, 0, 0, 0);
  }

  // A message as the e-mail command builds it.
  struct Message {
    std::vector<std::string> texts;
    std::vector<MapiRecipDesc> recips;
    std::vector<MapiFileDesc> files;
    MapiMessage msg = {};
    LPSTR Text(const std::string& s) {
      texts.reserve(64);  // stable addresses
      texts.push_back(s);
      return &texts.back()[0];
    }
    void Recipient(ULONG cls, const std::string& name, const std::string& address) {
      recips.push_back(MapiRecipDesc{0, cls, Text(name), Text(address), 0, nullptr});
    }
    void File(const std::string& path, const char* title) {
      files.push_back(MapiFileDesc{0, 0, static_cast<ULONG>(-1), Text(path), title ? Text(title) : nullptr, nullptr});
    }
    MapiMessage* Get(const std::string& subject, const std::string& text) {
      msg.lpszSubject = Text(subject);
      msg.lpszNoteText = Text(text);
      msg.nRecipCount = static_cast<ULONG>(recips.size());
      msg.lpRecips = recips.data();
      msg.nFileCount = static_cast<ULONG>(files.size());
      msg.lpFiles = files.data();
      return &msg;
    }
  };

  // A data file sent as "ZEL EMF.xml"; the folder its copy went into, empty
  // when the send failed.
  std::string SendDataFile() {
    WriteFile(scratch_.file("mid1.tmp"), "<mid/>");
    Message m;
    m.Recipient(MAPI_TO, "Insert recipient here", "Insert recipient here");
    m.File(scratch_.file("mid1.tmp"), "ZEL EMF.xml");
    const ULONG result = send_(session_, 0, m.Get("Betreff", "Text"), MAPI_DIALOG, 0);
    EXPECT_EQ(result, static_cast<ULONG>(SUCCESS_SUCCESS));
    const std::vector<TestSeams::MailHandOverRecord>& records = TestSeams::MailHandOvers();
    if (result != SUCCESS_SUCCESS || records.empty() || records.back().attachments.empty()) return std::string();
    const std::string& copy = records.back().attachments[0];
    return copy.substr(0, copy.rfind('/'));
  }

  MailClientHook hook_;
  ScratchDir scratch_;
  HMODULE module_ = nullptr;
  LHANDLE session_ = 0;
  LPMAPILOGON logon_ = nullptr;
  LPMAPILOGOFF logoff_ = nullptr;
  LPMAPISENDMAIL send_ = nullptr;
  LPMAPIRESOLVENAME resolve_ = nullptr;
  LPMAPIFREEBUFFER free_ = nullptr;
};

TEST_F(Mapi32Test, SendHandsTheWholeMessageToTheMailClient) {
  const std::string xml = scratch_.file("mid1.tmp"), pdf = scratch_.file("mid2.tmp");
  WriteFile(xml, "<mid><physical_data/></mid>");
  WriteFile(pdf, "%PDF-1.3\n%%EOF\n");
  Message m;
  m.Recipient(MAPI_TO, "Insert recipient here", "Insert recipient here");
  m.Recipient(MAPI_CC, "Jane", "SMTP:jane@example.org");
  m.File(xml, "ZEL EMF.xml");
  m.File(pdf, "ZEL EMF.pdf");
  // Windows-1252 text with shell and URL characters in it.
  const std::string subject =
      "Gr\xf6\xdf"
      "e & $(touch pwned) `id` 'q' \"d\" %41 ?x=y#z";
  ASSERT_EQ(send_(session_, 0, m.Get(subject, "line 1\nline 2"), MAPI_DIALOG, 0), static_cast<ULONG>(SUCCESS_SUCCESS));
  // The caller removes its temporary files once the call returns.
  std::remove(xml.c_str());
  std::remove(pdf.c_str());

  const std::vector<std::string> urls = hook_.Urls();
  ASSERT_EQ(urls.size(), 1u);
  const testutil::MailtoUrl url = ParseMailto(urls[0]);
  EXPECT_EQ(url.to, "Insert recipient here");
  EXPECT_EQ(urls[0].rfind("mailto:Insert%20recipient%20here?", 0), 0u) << urls[0];
  EXPECT_EQ(url.One("subject"),
            "Gr\xc3\xb6\xc3\x9f"
            "e & $(touch pwned) `id` 'q' \"d\" %41 ?x=y#z");
  EXPECT_EQ(url.One("body"), "line 1\r\nline 2");
  EXPECT_EQ(url.One("cc"), "jane@example.org");
  EXPECT_FALSE(testutil::FileExists("pwned"));

  // Both attachments under their titles, readable after the call.
  const std::vector<std::string> attached = url.All("attach");
  ASSERT_EQ(attached.size(), 2u);
  EXPECT_EQ(attached[0].substr(attached[0].rfind('/') + 1), "ZEL EMF.xml");
  EXPECT_EQ(attached[1].substr(attached[1].rfind('/') + 1), "ZEL EMF.pdf");
  EXPECT_EQ(ReadFile(attached[0]), "<mid><physical_data/></mid>");
  EXPECT_EQ(ReadFile(attached[1]), "%PDF-1.3\n%%EOF\n");

  // The seam saw the same hand-over: an argument vector, no shell.
  ASSERT_EQ(TestSeams::MailHandOvers().size(), 1u);
  const TestSeams::MailHandOverRecord& rec = TestSeams::MailHandOvers()[0];
  EXPECT_EQ(rec.argv.front(), "/usr/bin/xdg-email");
  EXPECT_EQ(rec.argv[1], "--utf8");
  EXPECT_EQ(rec.argv.back(), "mailto:Insert%20recipient%20here");
  EXPECT_EQ(rec.attachments, attached);
  EXPECT_EQ(rec.exitCode, 0);
}

// Mail texts that broke the hand-over ("Errors occured during the sending
// of the email."): a body above 128 KiB went out as one argument and
// exceeded the kernel's limit for one (so did the mailto URL xdg-email
// makes of it, three bytes for most characters). Any text is handed over
// now: cut at a character boundary where the URL would grow too long.
struct LongTextCase {
  const char* what;
  std::string subject;
  std::string text;  // Windows-1252
};

class Mapi32LongTextTest : public Mapi32Test, public ::testing::WithParamInterface<LongTextCase> {};

std::string Repeat(const std::string& piece, size_t bytes) {
  std::string out;
  while (out.size() < bytes) out += piece;
  out.resize(bytes);
  return out;
}

// Every byte but NUL, over and over (a binary file taken as mail text).
std::string AllBytes(size_t bytes) {
  std::string out;
  for (size_t i = 0; out.size() < bytes; ++i) out += static_cast<char>(1 + i % 255);
  return out;
}

// The UTF-8 xdg-email is given, with its line breaks as the URL has them.
std::string AsInTheUrl(const std::string& cp1252) {
  std::string utf8 = Cp1252ToUtf8(cp1252.c_str()), out;
  for (char c : utf8) out += c == '\n' ? std::string("\r\n") : std::string(1, c);
  return out;
}

TEST_P(Mapi32LongTextTest, IsHandedOverWithinTheArgumentLimit) {
  const LongTextCase& c = GetParam();
  Message m;
  ASSERT_EQ(send_(session_, 0, m.Get(c.subject, c.text), MAPI_DIALOG, 0), static_cast<ULONG>(SUCCESS_SUCCESS))
      << c.what;
  const std::vector<std::string> urls = hook_.Urls();
  ASSERT_EQ(urls.size(), 1u) << c.what;
  EXPECT_LT(urls[0].size(), 128u * 1024u) << c.what << ": one argument's limit";
  const testutil::MailtoUrl url = ParseMailto(urls[0]);
  const std::string body = url.One("body");
  const std::string whole = AsInTheUrl(c.text);
  EXPECT_GT(body.size(), 8u * 1024u) << c.what << ": as much as fits";
  EXPECT_LE(body.size(), whole.size()) << c.what;
  EXPECT_EQ(whole.substr(0, body.size()), body) << c.what << ": the text's beginning, unchanged";
  if (c.subject.empty()) {
    EXPECT_TRUE(url.All("subject").empty()) << c.what;
  } else {
    EXPECT_EQ(Cp1252ToUtf8(c.subject.c_str()), url.One("subject")) << c.what;
  }
}

INSTANTIATE_TEST_SUITE_P(AboveTheLimit, Mapi32LongTextTest,
                         ::testing::Values(LongTextCase{"200 KiB of plain lines", "Sizing",
                                                        Repeat("Dear customer, the data.\n", 200 * 1024)},
                                           LongTextCase{"100 KiB of umlauts",
                                                        "Gr\xfc\xdf"
                                                        "e",
                                                        Repeat("\xe4\xf6\xfc\xdf", 100 * 1024)},
                                           LongTextCase{"150 KiB of every byte", "Sizing", AllBytes(150 * 1024)},
                                           LongTextCase{"no subject line", "",
                                                        Repeat("no subject here\n", 140 * 1024)}));

// Attachments in "Kunden Müller GmbH" were not found: their 1252 names went
// to the file system as they were.
TEST_F(Mapi32Test, AttachmentsInAFolderWithUmlautsAreHandedOver) {
  const std::string folder = scratch_.file("Kunden M\xc3\xbcller GmbH");
  ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
  WriteFile(folder +
                "/Auslegung \xc2\xbd Stra\xc3\x9f"
                "e.xml",
            "<mid/>");
  Message m;
  m.Recipient(MAPI_TO, "Insert recipient here", "Insert recipient here");
  m.File(scratch_.file("Kunden M\xfcller GmbH/Auslegung \xbd Stra\xdf"
                       "e.xml"),
         "M\xfcller \xbd.xml");
  ASSERT_EQ(send_(session_, 0, m.Get("Betreff", "Text"), MAPI_DIALOG, 0), static_cast<ULONG>(SUCCESS_SUCCESS));
  const std::vector<std::string> urls = hook_.Urls();
  ASSERT_EQ(urls.size(), 1u);
  const std::vector<std::string> attached = ParseMailto(urls[0]).All("attach");
  ASSERT_EQ(attached.size(), 1u);
  EXPECT_EQ(attached[0].substr(attached[0].rfind('/') + 1), "M\xc3\xbcller \xc2\xbd.xml");
  EXPECT_EQ(ReadFile(attached[0]), "<mid/>");
}

// With TMPDIR in "Kunden Müller" the send failed: the attachment folder was
// made under the program's 1252 name of the temporary folder.
TEST_F(Mapi32Test, AttachmentsAreCopiedIntoATemporaryFolderWithAnUmlaut) {
  const std::string temp = scratch_.file("Kunden M\xc3\xbcller");
  ASSERT_EQ(mkdir(temp.c_str(), 0755), 0);
  hook_.Set("TMPDIR", temp.c_str());
  ASSERT_FALSE(SendDataFile().empty());
  const std::vector<std::string> urls = hook_.Urls();
  ASSERT_EQ(urls.size(), 1u);
  const std::vector<std::string> attached = ParseMailto(urls[0]).All("attach");
  ASSERT_EQ(attached.size(), 1u);
  EXPECT_EQ(0u, attached[0].find(temp + "/")) << attached[0];
  EXPECT_EQ(ReadFile(attached[0]), "<mid/>");
}

// Every file call of the attachments' way fails once in a run of its own:
// the attachment folder made, each copy's open, read, write and close. A
// failed run hands nothing over and leaves no folder behind (its removal
// asks the hook too); the run with no call left to fail sends.
int g_mailCallsLeft = 0;
std::vector<std::string>* g_mailCalls = nullptr;
int FailTheNthMailCall(LPCSTR operation, LPCSTR) {
  g_mailCalls->push_back(operation);
  return g_mailCallsLeft-- == 0 ? ENOSPC : 0;
}

TEST_F(Mapi32Test, AFailureAtEveryStepOfTheAttachmentsHandsNothingOver) {
  const std::string temp = scratch_.file("temp");
  ASSERT_EQ(mkdir(temp.c_str(), 0755), 0);
  hook_.Set("TMPDIR", temp.c_str());
  WriteFile(scratch_.file("mid1.tmp"), "<mid/>");
  WriteFile(scratch_.file("mid2.tmp"), "%PDF-1.3");
  std::vector<std::string> calls;
  g_mailCalls = &calls;
  int failed = 0;
  for (int n = 0; n < 100; ++n) {
    Message m;
    m.Recipient(MAPI_TO, "Insert recipient here", "Insert recipient here");
    m.File(scratch_.file("mid1.tmp"), "ZEL EMF.xml");
    m.File(scratch_.file("mid2.tmp"), "ZEL EMF.pdf");
    const size_t urlsBefore = hook_.Urls().size();
    g_mailCallsLeft = n;
    CFile::SetFaultHook(FailTheNthMailCall);
    const ULONG result = send_(session_, 0, m.Get("Betreff", "Text"), MAPI_DIALOG, 0);
    CFile::SetFaultHook(nullptr);
    const std::vector<std::string> urls = hook_.Urls();
    if (result == SUCCESS_SUCCESS) {
      // Nothing that matters failed (a source file's close, say): both
      // copies went out whole.
      ASSERT_EQ(urls.size(), urlsBefore + 1) << n;
      const std::vector<std::string> attached = ParseMailto(urls.back()).All("attach");
      ASSERT_EQ(attached.size(), 2u) << n;
      EXPECT_EQ(ReadFile(attached[0]), "<mid/>") << n;
      EXPECT_EQ(ReadFile(attached[1]), "%PDF-1.3") << n;
      if (g_mailCallsLeft >= 0) break;  // no call was left to fail
      continue;
    }
    ++failed;
    EXPECT_EQ(urls.size(), urlsBefore) << n;
    // Only the folders of the runs that sent stay.
    EXPECT_EQ(testutil::ListDir(temp).size(), urlsBefore) << n;
  }
  g_mailCalls = nullptr;
  // mkdtemp, and the open of the source, the open of the copy, the read,
  // the write and the copy's close, of each of the two files.
  EXPECT_GE(failed, 11);
  for (const char* operation : {"mkdtemp", "open", "read", "write", "close", "remove"})
    EXPECT_NE(std::find(calls.begin(), calls.end(), operation), calls.end()) << operation;
}

struct RefusalCase {
  const char* name;
  FLAGS flags;
  bool missingAttachment;
  bool badSession;
  ULONG result;
};
class Mapi32RefusalTest : public Mapi32Test, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(Mapi32RefusalTest, HandsNothingOver) {
  const RefusalCase& c = GetParam();
  Message m;
  m.Recipient(MAPI_TO, "a@example.org", "a@example.org");
  const std::string file = scratch_.file("a.txt");
  if (!c.missingAttachment) WriteFile(file, "x");
  m.File(file, "a.txt");
  EXPECT_EQ(send_(c.badSession ? session_ + 1000 : session_, 0, m.Get("s", "t"), c.flags, 0), c.result) << c.name;
  EXPECT_TRUE(hook_.Urls().empty()) << c.name;
  EXPECT_TRUE(TestSeams::MailHandOvers().empty()) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Mapi32RefusalTest,
    ::testing::Values(RefusalCase{"no dialog: no silent sending", 0, false, false, MAPI_E_NOT_SUPPORTED},
                      RefusalCase{"missing attachment", MAPI_DIALOG, true, false, MAPI_E_ATTACHMENT_NOT_FOUND},
                      RefusalCase{"unknown session", MAPI_DIALOG, false, true, MAPI_E_INVALID_SESSION}));

// What a send finds in the temporary folder, and what it leaves there: it
// removes this user's attachment folders that no process uses (their lock
// is free, or they have no lock file and are older than a day), and never
// a folder a process holds, another user's, a symbolic link or what one
// points to, a plain file or a name of another pattern.
TEST_F(Mapi32Test, ASendRemovesOnlyTheUnusedAttachmentFoldersOfEndedRuns) {
  const std::string temp = scratch_.file("temp"), outside = scratch_.file("outside");
  ASSERT_EQ(mkdir(temp.c_str(), 0755), 0);
  ASSERT_EQ(mkdir(outside.c_str(), 0755), 0);
  WriteFile(outside + "/.lock", "");
  WriteFile(outside + "/keep.txt", "keep");
  hook_.Set("TMPDIR", temp.c_str());
  const auto folder = [&](const std::string& name, bool withLock) {
    const std::string path = temp + "/" + name;
    EXPECT_EQ(mkdir(path.c_str(), 0700), 0) << name;
    WriteFile(path + "/ZEL EMF.pdf", "%PDF-1.3");
    if (withLock) WriteFile(path + "/.lock", "");
    return path;
  };
  const std::string ended = folder("zel-mail-Ended1", true);
  ASSERT_EQ(symlink((outside + "/keep.txt").c_str(), (ended + "/link").c_str()), 0);
  const std::string old = folder("zel-mail-Old001", false);
  const struct timeval twoDaysAgo[2] = {{time(nullptr) - 2 * 86400, 0}, {time(nullptr) - 2 * 86400, 0}};
  ASSERT_EQ(utimes(old.c_str(), twoDaysAgo), 0);
  folder("zel-mail-New001", false);
  const int held = open((folder("zel-mail-Held01", true) + "/.lock").c_str(), O_RDWR);
  ASSERT_EQ(flock(held, LOCK_EX), 0);
  const std::string other = folder("zel-mail-Other1", true);
  const struct passwd* nobody = getpwnam("nobody");
  const bool otherOwned = nobody != nullptr && chown(other.c_str(), nobody->pw_uid, nobody->pw_gid) == 0;
  ASSERT_EQ(symlink(outside.c_str(), (temp + "/zel-mail-Link01").c_str()), 0);
  WriteFile(temp + "/zel-mail-File01", "x");
  folder("zel-mail-Ended12", true);

  const std::string sentFolder = SendDataFile();
  close(held);
  ASSERT_FALSE(sentFolder.empty());

  std::vector<std::string> expected{"zel-mail-Ended12", "zel-mail-File01",
                                    "zel-mail-Held01",  "zel-mail-Link01",
                                    "zel-mail-New001",  sentFolder.substr(sentFolder.rfind('/') + 1)};
  if (otherOwned) expected.push_back("zel-mail-Other1");
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(testutil::ListDir(temp), expected);
  EXPECT_EQ(testutil::ListDir(outside), (std::vector<std::string>{".lock", "keep.txt"}));
  EXPECT_EQ(ReadFile(outside + "/keep.txt"), "keep");
  // The send's own folder: the attachment and the lock this run holds.
  EXPECT_EQ(testutil::ListDir(sentFolder), (std::vector<std::string>{".lock", "ZEL EMF.xml"}));
  const int probe = open((sentFolder + "/.lock").c_str(), O_RDWR);
  EXPECT_NE(flock(probe, LOCK_EX | LOCK_NB), 0);
  close(probe);
}

// xdg-email, and a mail client it runs in the foreground, hold the
// attachment folder's lock with the sending run: a mail client still
// composing keeps its folder after the program has ended.
TEST_F(Mapi32Test, TheMailClientHoldsTheAttachmentFoldersLock) {
  const std::string fds = scratch_.file("fds.txt"), client = scratch_.file("client.sh");
  WriteFile(client, "#!/bin/sh\nfor f in /proc/$$/fd/*; do readlink \"$f\"; done > '" + fds + "'\nexit 0\n");
  chmod(client.c_str(), 0755);
  hook_.Set("BROWSER", client.c_str());
  const std::string sentFolder = SendDataFile();
  ASSERT_FALSE(sentFolder.empty());
  const std::vector<std::string> open = testutil::SplitLines(ReadFile(fds));
  EXPECT_NE(std::find(open.begin(), open.end(), sentFolder + "/.lock"), open.end()) << ReadFile(fds);
}

TEST_F(Mapi32Test, LogonNeedsXdgEmailAndLogoffEndsTheSession) {
  LHANDLE other = 0;
  hook_.Set("PATH", scratch_.path().c_str());
  EXPECT_EQ(logon_(0, nullptr, nullptr, MAPI_NEW_SESSION, 0, &other), static_cast<ULONG>(MAPI_E_LOGIN_FAILURE));
  EXPECT_EQ(other, 0u);
  hook_.Set("PATH", "/usr/bin:/bin");
  ASSERT_EQ(logon_(0, nullptr, nullptr, MAPI_NEW_SESSION, 0, &other), static_cast<ULONG>(SUCCESS_SUCCESS));
  EXPECT_NE(other, session_);
  EXPECT_EQ(logoff_(other, 0, 0, 0), static_cast<ULONG>(SUCCESS_SUCCESS));
  EXPECT_EQ(logoff_(other, 0, 0, 0), static_cast<ULONG>(MAPI_E_INVALID_SESSION));
}

TEST_F(Mapi32Test, OnlyAddressesResolveAndTheMailboxIsEmpty) {
  lpMapiRecipDesc r = nullptr;
  char name[] = "Jane Doe <jane@example.org>";
  ASSERT_EQ(resolve_(session_, 0, name, 0, 0, &r), static_cast<ULONG>(SUCCESS_SUCCESS));
  EXPECT_STREQ(r->lpszName, "Jane Doe");
  EXPECT_STREQ(r->lpszAddress, "SMTP:jane@example.org");
  EXPECT_EQ(free_(r), static_cast<ULONG>(SUCCESS_SUCCESS));
  EXPECT_EQ(free_(r), static_cast<ULONG>(MAPI_E_FAILURE)) << "freed once";
  char placeholder[] = "Insert recipient here";
  EXPECT_EQ(resolve_(session_, 0, placeholder, 0, 0, &r), static_cast<ULONG>(MAPI_E_UNKNOWN_RECIPIENT));
  EXPECT_EQ(r, nullptr);

  char id[512] = "";
  EXPECT_EQ(Entry<LPMAPIFINDNEXT>(module_, "MAPIFindNext")(session_, 0, nullptr, nullptr, 0, 0, id),
            static_cast<ULONG>(MAPI_E_NO_MESSAGES));
  lpMapiMessage msg = nullptr;
  EXPECT_EQ(Entry<LPMAPIREADMAIL>(module_, "MAPIReadMail")(session_, 0, id, 0, 0, &msg),
            static_cast<ULONG>(MAPI_E_INVALID_MESSAGE));
  EXPECT_EQ(Entry<LPMAPIDELETEMAIL>(module_, "MAPIDeleteMail")(session_ + 1000, 0, id, 0, 0),
            static_cast<ULONG>(MAPI_E_INVALID_SESSION));
}

}  // namespace
