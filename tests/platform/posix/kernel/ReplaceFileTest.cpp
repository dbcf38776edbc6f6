// ReplaceFileContents: modes, owners and links kept, a closed folder, and a
// full disk at every step, on real files.
#include <gtest/gtest.h>

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cerrno>
#include <string>
#include <vector>

#include "ScratchDir.h"
#include "win/File.h"
#include "win/Kernel.h"

namespace {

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

// Runs the body in a child process as the user "nobody"; the child's exit
// code is the body's result (0: all well).
int AsNobody(int (*body)(const std::string&), const std::string& arg) {
  const struct passwd* pw = getpwnam("nobody");
  if (pw == nullptr) return 100;
  const uid_t uid = pw->pw_uid;
  const gid_t gid = pw->pw_gid;
  pid_t pid = fork();
  if (pid == 0) {
    if (setgroups(0, nullptr) != 0 || setgid(gid) != 0 || setuid(uid) != 0) _exit(101);
    _exit(body(arg));
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 102;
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

// ---- a full disk at every step ----------------------------------------------------

int g_callsLeft = 0;  // hooked calls that still succeed; then one fails
int FailTheNthCall(LPCSTR, LPCSTR) { return g_callsLeft-- == 0 ? ENOSPC : 0; }

// Fails the first, the second, ... hooked call until the replace succeeds;
// every failed run must leave the old file byte for byte and nothing else.
// Returns the number of failed runs (at least one per step), or -1.
int FailEveryStep(const std::string& folder, const std::string& path, const std::string& old) {
  for (int n = 0; n < 100; ++n) {
    g_callsLeft = n;
    CFile::SetFaultHook(FailTheNthCall);
    const BOOL ok = Replace(path, kNew);
    CFile::SetFaultHook(nullptr);
    if (ok) return ReadFile(path) == kNew && ListDir(folder).size() == 1 ? n : -1;
    if (GetLastError() == ERROR_SUCCESS) return -1;
    if (old.empty() ? testutil::FileExists(path) : ReadFile(path) != old) return -1;
    if (ListDir(folder).size() != (old.empty() ? 0u : 1u)) return -1;
  }
  return -1;
}

TEST_F(ReplaceFileTest, FullDiskAtEveryStepLeavesTheOldFile) {
  const std::string path = dir_.file("case.xml");
  WriteFile(path, kOld);
  ASSERT_EQ(chmod(path.c_str(), 0640), 0);
  // open, write, flush, close, rename.
  EXPECT_GE(FailEveryStep(dir_.path(), path, kOld), 5);
  EXPECT_EQ(ModeOf(path), 0640u);
}

TEST_F(ReplaceFileTest, FullDiskAtEveryStepLeavesNoNewFile) {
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
