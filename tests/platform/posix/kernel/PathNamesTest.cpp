// File names beyond ASCII: the program's names are Windows-1252, the file
// system's UTF-8; every file call converts at the border, and a name read
// from the system that 1252 cannot hold is refused, never changed.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>
#include <cstdlib>
#include <string>
#include <vector>

#include "ScratchDir.h"
#include "win/File.h"
#include "win/Kernel.h"
#include "win/SearchPath.h"

namespace {

using testutil::FileExists;
using testutil::ListDir;
using testutil::ReadFile;

// "Kunden Müller GmbH", "½ Auslegung Straße.xml" as the program holds them
// and as the file system names them.
const char kFolder1252[] = "Kunden M\xfcller GmbH";
const char kFolderUtf8[] = "Kunden M\xc3\xbcller GmbH";
const char kName1252[] =
    "\xbd Auslegung Stra\xdf"
    "e.xml";
const char kNameUtf8[] =
    "\xc2\xbd Auslegung Stra\xc3\x9f"
    "e.xml";

// TMPDIR set for the scope, put back after it.
class ScopedTmpdir {
 public:
  explicit ScopedTmpdir(const std::string& dir) : had_(getenv("TMPDIR") != nullptr) {
    if (had_) old_ = getenv("TMPDIR");
    setenv("TMPDIR", dir.c_str(), 1);
  }
  ~ScopedTmpdir() {
    if (had_)
      setenv("TMPDIR", old_.c_str(), 1);
    else
      unsetenv("TMPDIR");
  }

 private:
  bool had_;
  std::string old_;
};

class PathNamesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder1252_ = dir_.path() + "/" + kFolder1252;
    folderUtf8_ = dir_.path() + "/" + kFolderUtf8;
  }
  testutil::ScratchDir dir_;
  std::string folder1252_;
  std::string folderUtf8_;
};

// "Kunden Müller GmbH" was made as a folder of another name (the 1252 bytes
// taken for UTF-8), and a case file "Müller Auslegung.xml" could not be opened.
TEST_F(PathNamesTest, FilesAndFoldersGetTheirUtf8Names) {
  ASSERT_TRUE(CreateDirectory(folder1252_.c_str(), nullptr));
  EXPECT_EQ(ListDir(dir_.path()), std::vector<std::string>{kFolderUtf8});
  EXPECT_EQ(GetFileAttributes(folder1252_.c_str()), static_cast<DWORD>(FILE_ATTRIBUTE_DIRECTORY));
  const std::string file = folder1252_ + "/" + kName1252;
  {
    CFile out(file.c_str(), CFile::modeCreate | CFile::modeWrite);
    out.Write("one", 3);
  }
  EXPECT_EQ(ListDir(folderUtf8_), std::vector<std::string>{kNameUtf8});
  ASSERT_TRUE(ReplaceFileContents(file.c_str(), "two", 3));
  EXPECT_EQ(ReadFile(folderUtf8_ + "/" + kNameUtf8), "two");
  const std::string copy = folder1252_ + "/Kopie \xbd.xml";
  ASSERT_TRUE(CopyFile(file.c_str(), copy.c_str(), TRUE));
  const std::string moved = folder1252_ + "/verschoben \xdf.xml";
  ASSERT_TRUE(MoveFile(copy.c_str(), moved.c_str()));
  EXPECT_EQ(ReadFile(folderUtf8_ + "/verschoben \xc3\x9f.xml"), "two");
  ASSERT_TRUE(DeleteFile(moved.c_str()));
  EXPECT_EQ(ListDir(folderUtf8_), std::vector<std::string>{kNameUtf8});
  char temp[MAX_PATH * 4];
  ASSERT_NE(GetTempFileName(folder1252_.c_str(), "mid", 0, temp), 0u);
  EXPECT_EQ(std::string(temp).substr(0, folder1252_.size()), folder1252_);
  EXPECT_EQ(ListDir(folderUtf8_).size(), 2u);
}

TEST_F(PathNamesTest, NamesFromTheSystemComeBackAs1252) {
  ASSERT_EQ(mkdir(folderUtf8_.c_str(), 0755), 0);
  char cwd[4096];
  ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
  ASSERT_EQ(chdir(folderUtf8_.c_str()), 0);
  char buf[4096];
  const DWORD n = GetCurrentDirectory(sizeof buf, buf);
  ASSERT_EQ(chdir(cwd), 0);
  EXPECT_EQ(std::string(buf, n), folder1252_);

  ScopedTmpdir tmpdir(folderUtf8_);
  const DWORD m = GetTempPath(sizeof buf, buf);
  EXPECT_EQ(std::string(buf, m), folder1252_ + "/");
  char found[4096];
  testutil::WriteFile(folderUtf8_ + "/" + kNameUtf8, "x");
  EXPECT_GT(SearchPath(folder1252_.c_str(), kName1252, nullptr, sizeof found, found, nullptr), 0u);
  EXPECT_EQ(std::string(found), folder1252_ + "/" + kName1252);
}

// A folder 1252 cannot name ("Клиенты") is refused, not turned into "???????".
TEST_F(PathNamesTest, AFolderThe1252NamesCannotHoldIsRefused) {
  const std::string cyrillic = dir_.path() + "/\xd0\x9a\xd0\xbb\xd0\xb8\xd0\xb5\xd0\xbd\xd1\x82\xd1\x8b";
  ASSERT_EQ(mkdir(cyrillic.c_str(), 0755), 0);
  char cwd[4096];
  ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
  ASSERT_EQ(chdir(cyrillic.c_str()), 0);
  char buf[4096];
  const DWORD n = GetCurrentDirectory(sizeof buf, buf);
  const DWORD err = GetLastError();
  ASSERT_EQ(chdir(cwd), 0);
  EXPECT_EQ(n, 0u);
  EXPECT_EQ(err, static_cast<DWORD>(ERROR_NO_UNICODE_TRANSLATION));

  {
    ScopedTmpdir tmpdir(cyrillic);
    EXPECT_EQ(GetTempPath(sizeof buf, buf), 0u);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NO_UNICODE_TRANSLATION));
  }
  EXPECT_EQ(ListDir(dir_.path()).size(), 1u);
}

}  // namespace
