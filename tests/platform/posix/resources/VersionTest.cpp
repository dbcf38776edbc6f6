// VersionTest.cpp - the file-version calls: the program's own compiled
// VERSIONINFO under each of its names, the queries VerQueryValue answers,
// truncated and damaged blocks, and the errors for other files.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include "ResourceTestUtil.h"
#include "win/Version.h"

namespace {

std::vector<unsigned char> VersionBlock(const std::string& path) {
  DWORD handle = 1;
  const DWORD size = GetFileVersionInfoSize(path.c_str(), &handle);
  EXPECT_EQ(handle, 0u);
  if (size == 0) return {};
  std::vector<unsigned char> block(size);
  EXPECT_TRUE(GetFileVersionInfo(path.c_str(), 0, size, block.data()));
  return block;
}

TEST(FileVersion, TheProgramHasItsCompiledInVersion) {
  std::vector<unsigned char> block = VersionBlock(ProgramPath());
  ASSERT_FALSE(block.empty());
  VS_FIXEDFILEINFO* info = nullptr;
  UINT len = 0;
  ASSERT_TRUE(VerQueryValue(block.data(), "\\", reinterpret_cast<LPVOID*>(&info), &len));
  ASSERT_EQ(len, sizeof(VS_FIXEDFILEINFO));
  EXPECT_EQ(info->dwSignature, static_cast<DWORD>(VS_FFI_SIGNATURE));
  EXPECT_EQ(info->dwFileVersionMS, 0x00020005u);
  EXPECT_EQ(info->dwFileVersionLS, 0x00000007u);
  EXPECT_EQ(info->dwProductVersionMS, 0x00020005u);
  EXPECT_EQ(info->dwFileType, static_cast<DWORD>(VFT_APP));
}

struct Query {
  const char* path;
  bool found;
  bool text;
  std::string value;  // a text value, or a binary one as its bytes
};

void PrintTo(const Query& q, std::ostream* os) { *os << q.path; }

class VerQueryValueCases : public ::testing::TestWithParam<Query> {};

TEST_P(VerQueryValueCases, AnswersFromTheProgramsBlock) {
  const Query& q = GetParam();
  std::vector<unsigned char> block = VersionBlock(ProgramPath());
  ASSERT_FALSE(block.empty());
  LPVOID value = reinterpret_cast<LPVOID>(1);
  UINT len = 99;
  const BOOL ok = VerQueryValue(block.data(), q.path, &value, &len);
  ASSERT_EQ(ok != FALSE, q.found) << q.path;
  if (!q.found) {
    EXPECT_EQ(value, nullptr);
    EXPECT_EQ(len, 0u);
    return;
  }
  if (q.text) {
    EXPECT_STREQ(static_cast<const char*>(value), q.value.c_str());
    EXPECT_EQ(len, q.value.size() + 1);  // characters with the terminator
  } else {
    EXPECT_EQ(std::string(static_cast<const char*>(value), len), q.value);
  }
}

INSTANTIATE_TEST_SUITE_P(
    ProgramBlock, VerQueryValueCases,
    ::testing::Values(Query{"\\StringFileInfo\\040904b0\\FileVersion", true, true, "2.5.0.7"},
                      Query{"\\stringfileinfo\\040904B0\\ProductName", true, true, "Test \xc4pp"},  // keys ignore case
                      Query{"\\VarFileInfo\\Translation", true, false, std::string("\x09\x04\xb0\x04", 4)},
                      Query{"\\StringFileInfo\\040904b0\\Comments", false, true, ""},
                      Query{"\\StringFileInfo\\040704b0\\FileVersion", false, true, ""},
                      Query{"\\StringFileInfo", false, true, ""}));  // a block has no value

TEST(FileVersion, OtherNamesOfTheProgramFileGiveItsVersion) {
  char tmpl[] = "/tmp/zel-version-test-XXXXXX";
  ASSERT_NE(mkdtemp(tmpl), nullptr);
  const std::string link = std::string(tmpl) + "/program-link";
  ASSERT_EQ(symlink(ProgramPath().c_str(), link.c_str()), 0);
  EXPECT_EQ(GetFileVersionInfoSize(link.c_str(), nullptr), GetFileVersionInfoSize(ProgramPath().c_str(), nullptr));
  // A program path pointed elsewhere (as tests of the application do) still
  // names the running program.
  const std::string elsewhere = std::string(tmpl) + "/ZEL-EMF";
  SetModuleFileNameOverride(elsewhere.c_str());
  EXPECT_FALSE(VersionBlock(elsewhere).empty());
  SetModuleFileNameOverride(nullptr);
  unlink(link.c_str());
  rmdir(tmpl);
}

// The program's name is Windows-1252 and the file system's UTF-8: a program
// in a folder with an umlaut still finds its own version, under the name
// GetModuleFileName gives and through a second name of the same file there.
TEST(FileVersion, AProgramInAFolderWithAnUmlautHasItsVersion) {
  char tmpl[] = "/tmp/zel-version-test-XXXXXX";
  ASSERT_NE(mkdtemp(tmpl), nullptr);
  const std::string folder = std::string(tmpl) + "/B\xc3\xbcro";  // UTF-8 on disk
  ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
  const std::string copy = folder + "/ZEL-EMF";
  ASSERT_EQ(link(ProgramPath().c_str(), copy.c_str()) == 0 || symlink(ProgramPath().c_str(), copy.c_str()) == 0, true);
  const std::vector<unsigned char> own = VersionBlock(ProgramPath());
  SetModuleFileNameOverride(copy.c_str());
  const std::string name = ProgramPath();  // the program's own name for itself
  EXPECT_EQ(std::string(tmpl) + "/B\xfcro/ZEL-EMF", name);
  EXPECT_EQ(own, VersionBlock(name));
  const std::string second = std::string(tmpl) + "/B\xfcro/second-name";
  ASSERT_EQ(symlink(copy.c_str(), (folder + "/second-name").c_str()), 0);
  EXPECT_EQ(own, VersionBlock(second));
  SetModuleFileNameOverride(nullptr);
  unlink((folder + "/second-name").c_str());
  unlink(copy.c_str());
  rmdir(folder.c_str());
  rmdir(tmpl);
}

TEST(FileVersion, ACutBufferKeepsQueriesInsideIt) {
  const DWORD size = GetFileVersionInfoSize(ProgramPath().c_str(), nullptr);
  ASSERT_GT(size, 100u);
  std::vector<unsigned char> cut(100);  // the fixed part (92 bytes) fits, the strings do not
  ASSERT_TRUE(GetFileVersionInfo(ProgramPath().c_str(), 0, static_cast<DWORD>(cut.size()), cut.data()));
  LPVOID value = nullptr;
  UINT len = 0;
  EXPECT_TRUE(VerQueryValue(cut.data(), "\\", &value, &len));
  EXPECT_FALSE(VerQueryValue(cut.data(), "\\StringFileInfo\\040904b0\\FileVersion", &value, &len));
  std::vector<unsigned char> tiny(4);
  SetLastError(0);
  EXPECT_FALSE(GetFileVersionInfo(ProgramPath().c_str(), 0, 4, tiny.data()));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
}

TEST(FileVersion, DamagedBlockLengthsGiveNoValue) {
  std::vector<unsigned char> block = VersionBlock(ProgramPath());
  ASSERT_GT(block.size(), 96u);
  LPVOID value = nullptr;
  UINT len = 0;
  std::vector<unsigned char> childTooLong = block;
  childTooLong[92] = 0xFF;  // StringFileInfo claims more than the root holds
  childTooLong[93] = 0xFF;
  EXPECT_FALSE(VerQueryValue(childTooLong.data(), "\\StringFileInfo\\040904b0\\FileVersion", &value, &len));
  std::vector<unsigned char> noKey = block;
  noKey[0] = 20;  // the root ends inside its own key
  noKey[1] = 0;
  EXPECT_FALSE(VerQueryValue(noKey.data(), "\\", &value, &len));
}

struct FileCase {
  const char* label;
  std::string path;
  DWORD error;
};

void PrintTo(const FileCase& c, std::ostream* os) { *os << c.label; }

class FileVersionErrors : public ::testing::TestWithParam<FileCase> {};

TEST_P(FileVersionErrors, GiveZeroAndTheError) {
  const FileCase& c = GetParam();
  SetLastError(0);
  DWORD handle = 7;
  EXPECT_EQ(GetFileVersionInfoSize(c.path.c_str(), &handle), 0u);
  EXPECT_EQ(GetLastError(), c.error);
  unsigned char buffer[64];
  EXPECT_FALSE(GetFileVersionInfo(c.path.c_str(), 0, sizeof buffer, buffer));
  EXPECT_EQ(GetLastError(), c.error);
}

INSTANTIATE_TEST_SUITE_P(Files, FileVersionErrors,
                         ::testing::Values(FileCase{"Missing", "/nonexistent/ZEL-EMF_de.dll", ERROR_FILE_NOT_FOUND},
                                           FileCase{"NotAPack", TestDataPath("translator_en.xml"),
                                                    ERROR_RESOURCE_TYPE_NOT_FOUND},
                                           FileCase{"Empty", "", ERROR_INVALID_PARAMETER}),
                         [](const ::testing::TestParamInfo<FileCase>& info) { return std::string(info.param.label); });

}  // namespace
