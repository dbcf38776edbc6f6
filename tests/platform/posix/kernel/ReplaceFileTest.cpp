// ReplaceFileContents: modes, owners and links kept, a closed folder, and a
// full disk at every step, on real files.
#include <gtest/gtest.h>

#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <string>
#include <vector>

#include "AsNobody.h"
#include "ScratchDir.h"
#include "win/File.h"
#include "win/Kernel.h"

namespace {

using testutil::AsNobody;
using testutil::ListDir;
using testutil::ReadFile;
using testutil::WriteFile;

const std::string kOld = "old contents\n";
const std::string kNew = "the new, longer contents of the file\n";

mode_t ModeOf(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

BOOL Replace(const std::string& path, const std::string& data, BOOL* pInPlace = nullptr) {
  return ReplaceFileContents(path.c_str(), data.data(), data.size(), pInPlace);
}

class ReplaceFileTest : public ::testing::Test {
 protected:
  void SetUp() override { oldMask_ = umask(022); }
  void TearDown() override {
    umask(oldMask_);
    CFile::SetFaultHook(nullptr);
  }
  testutil::ScratchDir dir_;
  mode_t oldMask_ = 022;
};

// A 0600 case file came back 0644 (readable by others); an exported PDF was
// always 0600 (unreadable by colleagues).
class ReplaceFileKeepsMode : public ReplaceFileTest, public ::testing::WithParamInterface<mode_t> {};

TEST_P(ReplaceFileKeepsMode, ModeOfAnExistingFileIsKept) {
  const std::string path = dir_.file("case.xml");
  WriteFile(path, kOld);
  ASSERT_EQ(chmod(path.c_str(), GetParam()), 0);
  ASSERT_TRUE(Replace(path, kNew));
  EXPECT_EQ(ReadFile(path), kNew);
  EXPECT_EQ(ModeOf(path), GetParam());
  EXPECT_EQ(ListDir(dir_.path()), std::vector<std::string>{"case.xml"});
}

INSTANTIATE_TEST_SUITE_P(Modes, ReplaceFileKeepsMode, ::testing::Values(0600, 0640, 0644, 0660, 0444));

TEST_F(ReplaceFileTest, NewFileFollowsTheUmask) {
  for (mode_t mask : {022, 027, 077, 002}) {
    umask(mask);
    const std::string path = dir_.file("new" + std::to_string(mask) + ".pdf");
    ASSERT_TRUE(Replace(path, kNew)) << mask;
    EXPECT_EQ(ReadFile(path), kNew);
    EXPECT_EQ(ModeOf(path), 0666 & ~mask) << mask;
  }
}

// The owner and group of a file in a folder shared by a group stay (as root
// every owner can be given; a user keeps at least a group of their own).
TEST_F(ReplaceFileTest, OwnerAndGroupAreKept) {
  const struct passwd* pw = getpwnam("nobody");
  ASSERT_NE(pw, nullptr);
  const std::string path = dir_.file("shared.xml");
  WriteFile(path, kOld);
  ASSERT_EQ(chown(path.c_str(), pw->pw_uid, pw->pw_gid), 0);
  ASSERT_EQ(chmod(path.c_str(), 0660), 0);
  ASSERT_TRUE(Replace(path, kNew));
  struct stat st;
  ASSERT_EQ(stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_uid, pw->pw_uid);
  EXPECT_EQ(st.st_gid, pw->pw_gid);
  EXPECT_EQ(st.st_mode & 07777, 0660u);
}

// A linked case file was replaced by a plain file and the file it pointed to
// kept the old contents.
TEST_F(ReplaceFileTest, LinkStaysALinkAndItsTargetChanges) {
  ASSERT_EQ(mkdir(dir_.file("real").c_str(), 0755), 0);
  ASSERT_EQ(mkdir(dir_.file("links").c_str(), 0755), 0);
  const std::string real = dir_.file("real/case.xml");
  WriteFile(real, kOld);
  ASSERT_EQ(chmod(real.c_str(), 0640), 0);
  // A relative link in another folder, and a link to that link.
  ASSERT_EQ(symlink("../real/case.xml", dir_.file("links/case.xml").c_str()), 0);
  ASSERT_EQ(symlink(dir_.file("links/case.xml").c_str(), dir_.file("links/again.xml").c_str()), 0);
  for (const char* name : {"links/case.xml", "links/again.xml"}) {
    const std::string contents = kNew + name;
    ASSERT_TRUE(Replace(dir_.file(name), contents)) << name;
    struct stat st;
    ASSERT_EQ(lstat(dir_.file(name).c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode)) << name;
    EXPECT_EQ(ReadFile(real), contents);
    EXPECT_EQ(ModeOf(real), 0640u);
  }
  EXPECT_EQ(ListDir(dir_.file("real")), std::vector<std::string>{"case.xml"});
  EXPECT_EQ(ListDir(dir_.file("links")), (std::vector<std::string>{"again.xml", "case.xml"}));
}

TEST_F(ReplaceFileTest, DanglingLinkGetsTheFileItNames) {
  ASSERT_EQ(symlink("made.xml", dir_.file("link.xml").c_str()), 0);
  ASSERT_TRUE(Replace(dir_.file("link.xml"), kNew));
  EXPECT_EQ(ReadFile(dir_.file("made.xml")), kNew);
  struct stat st;
  ASSERT_EQ(lstat(dir_.file("link.xml").c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
}

TEST_F(ReplaceFileTest, LinkCircleAndFolderAreRefused) {
  ASSERT_EQ(symlink("b", dir_.file("a").c_str()), 0);
  ASSERT_EQ(symlink("a", dir_.file("b").c_str()), 0);
  EXPECT_FALSE(Replace(dir_.file("a"), kNew));
  ASSERT_EQ(mkdir(dir_.file("folder").c_str(), 0755), 0);
  EXPECT_FALSE(Replace(dir_.file("folder"), kNew));
  EXPECT_EQ(ListDir(dir_.path()), (std::vector<std::string>{"a", "b", "folder"}));
}

// A writable file in a folder the user cannot write to could not be saved
// ("Could not save data to file!"). Run as "nobody": root may write anywhere.
int ReplaceInClosedFolder(const std::string& path) {
  BOOL inPlace = FALSE;
  if (!Replace(path, kNew, &inPlace)) return 1;
  if (!inPlace) return 2;
  // Shorter contents cut the file.
  if (!Replace(path, "short", &inPlace) || ReadFile(path) != "short") return 3;
  return Replace(path, kNew, &inPlace) ? 0 : 4;
}

TEST_F(ReplaceFileTest, ClosedFolderWithAWritableFileIsWrittenInPlace) {
  ASSERT_EQ(chmod(dir_.path().c_str(), 0755), 0);  // root's, closed to others
  const std::string path = dir_.file("case.xml");
  WriteFile(path, kOld);
  ASSERT_EQ(chmod(path.c_str(), 0646), 0);  // writable by others
  EXPECT_EQ(AsNobody(ReplaceInClosedFolder, path), 0);
  EXPECT_EQ(ReadFile(path), kNew);
  EXPECT_EQ(ModeOf(path), 0646u);
  EXPECT_EQ(ListDir(dir_.path()), std::vector<std::string>{"case.xml"});
}

// In a sticky folder (like /tmp) a user may make the temporary file but not
// rename it over another user's file.
TEST_F(ReplaceFileTest, StickyFolderWithAnotherUsersFileIsWrittenInPlace) {
  ASSERT_EQ(chmod(dir_.path().c_str(), 01777), 0);
  const std::string path = dir_.file("case.xml");
  WriteFile(path, kOld);
  ASSERT_EQ(chmod(path.c_str(), 0666), 0);
  EXPECT_EQ(AsNobody(ReplaceInClosedFolder, path), 0);
  EXPECT_EQ(ReadFile(path), kNew);
  struct stat st;
  ASSERT_EQ(stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_uid, 0u);
  EXPECT_EQ(ListDir(dir_.path()), std::vector<std::string>{"case.xml"});
}

int ReplaceReadOnlyFile(const std::string& path) { return Replace(path, kNew) ? 1 : 0; }

TEST_F(ReplaceFileTest, ClosedFolderWithAReadOnlyFileFails) {
  ASSERT_EQ(chmod(dir_.path().c_str(), 0755), 0);
  const std::string path = dir_.file("case.xml");
  WriteFile(path, kOld);
  ASSERT_EQ(chmod(path.c_str(), 0644), 0);
  EXPECT_EQ(AsNobody(ReplaceReadOnlyFile, path), 0);
  EXPECT_EQ(ReadFile(path), kOld);
}

// A case file the user made read-only, in a folder the user may write to,
// was replaced by the rename (and the new file kept 0444) while the save
// said it succeeded. It is refused as an overwrite would be; run as
// "nobody": root may write any file.
int ReplaceOwnReadOnlyFile(const std::string& path) {
  if (Replace(path, kNew)) return 1;
  return GetLastError() == static_cast<DWORD>(ERROR_ACCESS_DENIED) ? 0 : 2;
}

TEST_F(ReplaceFileTest, AReadOnlyFileInAWritableFolderIsRefused) {
  const struct passwd* pw = getpwnam("nobody");
  ASSERT_NE(pw, nullptr);
  ASSERT_EQ(chmod(dir_.path().c_str(), 0777), 0);
  for (const char* name : {"case.xml", "report.pdf"}) {
    const std::string path = dir_.file(name);
    WriteFile(path, kOld);
    ASSERT_EQ(chown(path.c_str(), pw->pw_uid, pw->pw_gid), 0);
    ASSERT_EQ(chmod(path.c_str(), 0444), 0);
    EXPECT_EQ(AsNobody(ReplaceOwnReadOnlyFile, path), 0) << name;
    EXPECT_EQ(ReadFile(path), kOld) << name;
    EXPECT_EQ(ModeOf(path), 0444u) << name;
  }
  EXPECT_EQ(ListDir(dir_.path()), (std::vector<std::string>{"case.xml", "report.pdf"}));
}

// The rename gives the name a new file: a second hard link keeps the old
// bytes (the contract says so).
TEST_F(ReplaceFileTest, AHardLinkKeepsTheOldBytes) {
  const std::string path = dir_.file("case.xml");
  WriteFile(path, kOld);
  ASSERT_EQ(link(path.c_str(), dir_.file("second.xml").c_str()), 0);
  ASSERT_TRUE(Replace(path, kNew));
  EXPECT_EQ(ReadFile(path), kNew);
  EXPECT_EQ(ReadFile(dir_.file("second.xml")), kOld);
}

// Names of 243 to 255 bytes could not be saved at all: the temporary name
// added ".XXXXXXXX.tmp" to the whole name (ENAMETOOLONG). The program's
// names are Windows-1252; "\xfc" takes two bytes in the folder's UTF-8.
struct LongName {
  const char* what;
  size_t utf8Bytes;
  bool umlauts;
};
void PrintTo(const LongName& n, std::ostream* os) { *os << n.what; }

class ReplaceFileLongNames : public ReplaceFileTest, public ::testing::WithParamInterface<LongName> {};

TEST_P(ReplaceFileLongNames, ANewAndAnExistingFileAreSaved) {
  const LongName& n = GetParam();
  std::string name(n.umlauts ? n.utf8Bytes % 2 : n.utf8Bytes, 'a');  // the program's name
  std::string onDisk = name;
  if (n.umlauts)
    for (size_t i = 0; i < n.utf8Bytes / 2; ++i) {
      name += '\xfc';
      onDisk += "\xc3\xbc";
    }
  ASSERT_EQ(onDisk.size(), n.utf8Bytes);
  const std::string path = dir_.path() + "/" + name;
  ASSERT_TRUE(Replace(path, kOld)) << GetLastError();
  ASSERT_TRUE(Replace(path, kNew)) << GetLastError();
  EXPECT_EQ(ReadFile(dir_.file(onDisk)), kNew);
  EXPECT_EQ(ListDir(dir_.path()), std::vector<std::string>{onDisk});
}

INSTANTIATE_TEST_SUITE_P(Bytes, ReplaceFileLongNames,
                         ::testing::Values(LongName{"Ascii240", 240, false}, LongName{"Ascii250", 250, false},
                                           LongName{"Ascii255", 255, false}, LongName{"Umlauts240", 240, true},
                                           LongName{"Umlauts250", 250, true}, LongName{"Umlauts255", 255, true}));

// ---- a save killed half-way ---------------------------------------------------------

// A save killed (SIGKILL) while its temporary file holds the new bytes
// left that file beside the target for ever. The hook kills the child at
// the rename; the temporary file is then the one the replace made.
int KillAtTheRename(LPCSTR operation, LPCSTR) {
  if (std::string(operation) == "rename") raise(SIGKILL);
  return 0;
}

void KilledSave(const std::string& path) {
  const pid_t pid = fork();
  if (pid == 0) {
    CFile::SetFaultHook(KillAtTheRename);
    Replace(path, "killed half-way\n");
    _exit(0);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
}

TEST_F(ReplaceFileTest, LeftoversOfKilledSavesGoWithTheNextSave) {
  const std::string longName = std::string(250, 'x') + ".xml";
  for (const std::string& name : {std::string("case.xml"), longName}) {
    SCOPED_TRACE(name.size());
    const std::string path = dir_.file(name);
    WriteFile(path, kOld);
    KilledSave(path);
    KilledSave(path);
    EXPECT_EQ(ReadFile(path), kOld);
    EXPECT_EQ(ListDir(dir_.path()).size(), 3u);
    ASSERT_TRUE(Replace(path, kNew));
    EXPECT_EQ(ReadFile(path), kNew);
    EXPECT_EQ(ListDir(dir_.path()), std::vector<std::string>{name});
    ASSERT_EQ(unlink(path.c_str()), 0);
  }
}

// Only names of exactly the pattern, of the same target, go; a file that
// only looks like one stays, and so does a folder of such a name.
TEST_F(ReplaceFileTest, FilesThatOnlyLookLikeLeftoversStay) {
  const std::string path = dir_.file("case.xml");
  WriteFile(path, kOld);
  const std::vector<std::string> others = {
      "case.xml.0123abcd.tmp", "case.xml.0123ABC.tmp", "case.xml.0123ABCDE.tmp", "case.xml.0123ABCD.tmp.bak",
      "case.xml.0123ABCD.TMP", "case.xml0123ABCD.tmp", "other.xml.0123ABCD.tmp", "xcase.xml.0123ABCD.tmp"};
  for (const std::string& other : others) WriteFile(dir_.file(other), "keep\n");
  ASSERT_EQ(mkdir(dir_.file("case.xml.11111111.tmp").c_str(), 0755), 0);
  WriteFile(dir_.file("case.xml.89ABCDEF.tmp"), "a leftover\n");
  ASSERT_TRUE(Replace(path, kNew));
  std::vector<std::string> expected = others;
  expected.push_back("case.xml");
  expected.push_back("case.xml.11111111.tmp");
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(ListDir(dir_.path()), expected);
}

// A save under way holds its temporary file: another save of the same
// target (another running copy of the program) leaves it alone, and both
// succeed. The first save waits at its write until the second is done.
int g_goOn[2];
int g_arrived[2];
int WaitAtTheWrite(LPCSTR operation, LPCSTR) {
  if (std::string(operation) == "write") {
    char c = 0;
    if (write(g_arrived[1], "w", 1) != 1 || read(g_goOn[0], &c, 1) != 1) return EIO;
  }
  return 0;
}

TEST_F(ReplaceFileTest, ASaveUnderWayKeepsItsTemporaryFile) {
  const std::string path = dir_.file("case.xml");
  WriteFile(path, kOld);
  ASSERT_EQ(pipe(g_goOn), 0);
  ASSERT_EQ(pipe(g_arrived), 0);
  const pid_t pid = fork();
  if (pid == 0) {
    CFile::SetFaultHook(WaitAtTheWrite);
    _exit(Replace(path, "first\n") ? 0 : 1);
  }
  char c = 0;
  ASSERT_EQ(read(g_arrived[0], &c, 1), 1);
  EXPECT_TRUE(Replace(path, "second\n"));
  EXPECT_EQ(ReadFile(path), "second\n");
  EXPECT_EQ(ListDir(dir_.path()).size(), 2u);  // the first save's temporary file
  ASSERT_EQ(write(g_goOn[1], "g", 1), 1);
  int status = 0;
  waitpid(pid, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(ReadFile(path), "first\n");
  EXPECT_EQ(ListDir(dir_.path()), std::vector<std::string>{"case.xml"});
  for (int fd : {g_goOn[0], g_goOn[1], g_arrived[0], g_arrived[1]}) close(fd);
}

// ---- a full disk at every step ----------------------------------------------------

int g_callsLeft = 0;                         // hooked calls that still succeed; then one fails
std::vector<std::string>* g_seen = nullptr;  // "operation path" of every hooked call
int FailTheNthCall(LPCSTR operation, LPCSTR path) {
  if (g_seen != nullptr) g_seen->push_back(std::string(operation) + " " + path);
  return g_callsLeft-- == 0 ? ENOSPC : 0;
}

// Fails the first, the second, ... hooked call of the replace, each in a run
// of its own, until a run has no call left to fail. A failed run must leave
// the old file byte for byte and nothing else; a run whose failing call
// came after the rename (the folder's sync, a leftover's removal) leaves the
// new file and nothing else. Returns the number of runs that failed, or -1;
// every hooked call of all runs goes into *pSeen.
int FailEveryStep(const std::string& folder, const std::string& path, const std::string& old,
                  std::vector<std::string>* pSeen = nullptr) {
  std::vector<std::string> seen;
  g_seen = &seen;
  int failed = 0;
  for (int n = 0; n < 100; ++n) {
    if (old.empty())
      unlink(path.c_str());
    else
      WriteFile(path, old);
    g_callsLeft = n;
    CFile::SetFaultHook(FailTheNthCall);
    const BOOL ok = Replace(path, kNew);
    CFile::SetFaultHook(nullptr);
    if (g_callsLeft >= 0) {  // no call was left to fail: the run succeeded
      g_seen = nullptr;
      if (pSeen) *pSeen = seen;
      return ok && ReadFile(path) == kNew && ListDir(folder).size() == 1 ? failed : -1;
    }
    if (ok) {
      if (ReadFile(path) != kNew || ListDir(folder).size() != 1) return -1;
      continue;
    }
    ++failed;
    if (GetLastError() == ERROR_SUCCESS) return -1;
    if (old.empty() ? testutil::FileExists(path) : ReadFile(path) != old) return -1;
    if (ListDir(folder).size() != (old.empty() ? 0u : 1u)) return -1;
  }
  g_seen = nullptr;
  return -1;
}

// Whether some hooked call had that operation on a name that starts with
// the prefix.
bool Saw(const std::vector<std::string>& seen, const std::string& operation, const std::string& prefix) {
  for (const std::string& call : seen)
    if (call.compare(0, operation.size() + 1 + prefix.size(), operation + " " + prefix) == 0) return true;
  return false;
}

TEST_F(ReplaceFileTest, FullDiskAtEveryStepLeavesTheOldFile) {
  const std::string path = dir_.file("case.xml");
  WriteFile(path, kOld);
  ASSERT_EQ(chmod(path.c_str(), 0640), 0);
  std::vector<std::string> seen;
  // open, chmod, write, flush, close, rename (a failing chown leaves the
  // file the user's own, as for a user who may not give it away).
  EXPECT_GE(FailEveryStep(dir_.path(), path, kOld, &seen), 6);
  EXPECT_EQ(ModeOf(path), 0640u);
  // Every call on the temporary file and the folder was asked: its owner
  // and mode, the folder's open and sync, the removal after a failure.
  for (const char* operation : {"open", "chown", "chmod", "write", "flush", "rename", "close", "remove"})
    EXPECT_TRUE(Saw(seen, operation, path + ".")) << operation;
  EXPECT_TRUE(std::find(seen.begin(), seen.end(), "open " + dir_.path()) != seen.end()) << "the folder's open";
  EXPECT_TRUE(std::find(seen.begin(), seen.end(), "flush " + dir_.path()) != seen.end()) << "the folder's sync";
}

TEST_F(ReplaceFileTest, FullDiskAtEveryStepLeavesNoNewFile) {
  // open, write, flush, close, rename.
  EXPECT_GE(FailEveryStep(dir_.path(), dir_.file("new.pdf"), ""), 5);
}

int FailEveryStepInPlace(const std::string& path) {
  const std::string folder = path.substr(0, path.rfind('/'));
  // open, read, seek, write, truncate, flush, close.
  return FailEveryStep(folder, path, kOld) >= 7 ? 0 : 1;
}

TEST_F(ReplaceFileTest, FullDiskAtEveryStepInPlaceLeavesTheOldFile) {
  ASSERT_EQ(chmod(dir_.path().c_str(), 0755), 0);
  const std::string path = dir_.file("case.xml");
  WriteFile(path, kOld);
  ASSERT_EQ(chmod(path.c_str(), 0666), 0);
  EXPECT_EQ(AsNobody(FailEveryStepInPlace, path), 0);
  EXPECT_EQ(ReadFile(path), kNew);
}

}  // namespace
