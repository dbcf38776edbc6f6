// CreateFile dispositions and the calls on file handles.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "ScratchDir.h"
#include "win/FileInfo.h"
#include "win/Kernel.h"

namespace {
TEST(FileHandle, DispositionsAndExistingFileReport) {
  testutil::ScratchDir dir;
  std::string f = dir.file("a.bin");
  EXPECT_EQ(CreateFile(f.c_str(), GENERIC_READ, 0, NULL, OPEN_EXISTING, 0, NULL), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));

  HANDLE h = CreateFile(f.c_str(), GENERIC_READ | GENERIC_WRITE, 0, NULL, CREATE_NEW, 0, NULL);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  DWORD n = 0;
  ASSERT_TRUE(WriteFile(h, "hello world", 11, &n, NULL));
  EXPECT_EQ(n, 11u);
  EXPECT_EQ(GetFileSize(h, NULL), 11u);
  EXPECT_EQ(SetFilePointer(h, 5, NULL, FILE_BEGIN), 5u);
  ASSERT_TRUE(SetEndOfFile(h));
  EXPECT_EQ(GetFileSize(h, NULL), 5u);
  EXPECT_EQ(SetFilePointer(h, 0, NULL, FILE_BEGIN), 0u);
  char buf[16] = {0};
  ASSERT_TRUE(ReadFile(h, buf, sizeof buf, &n, NULL));
  EXPECT_EQ(std::string(buf, n), "hello");
  EXPECT_TRUE(CloseHandle(h));
  EXPECT_FALSE(CloseHandle(h));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));

  EXPECT_EQ(CreateFile(f.c_str(), GENERIC_WRITE, 0, NULL, CREATE_NEW, 0, NULL), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_EXISTS));

  h = CreateFile(f.c_str(), GENERIC_WRITE, 0, NULL, OPEN_ALWAYS, 0, NULL);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
  EXPECT_EQ(GetFileSize(h, NULL), 5u);  // content kept
  CloseHandle(h);

  h = CreateFile(f.c_str(), GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, 0, NULL);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetFileSize(h, NULL), 0u);  // emptied
  CloseHandle(h);
}

TEST(FileHandle, DuplicateSharesThePosition) {
  testutil::ScratchDir dir;
  HANDLE h = CreateFile(dir.file("d").c_str(), GENERIC_READ | GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, 0, NULL);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  HANDLE d = NULL;
  ASSERT_TRUE(DuplicateHandle(GetCurrentProcess(), h, GetCurrentProcess(), &d, 0, FALSE, DUPLICATE_SAME_ACCESS));
  DWORD n = 0;
  WriteFile(h, "ab", 2, &n, NULL);
  WriteFile(d, "cd", 2, &n, NULL);
  CloseHandle(h);
  EXPECT_EQ(GetFileSize(d, NULL), 4u);
  CloseHandle(d);
  EXPECT_EQ(testutil::ReadFile(dir.file("d")), "abcd");
}

TEST(ModulePath, CutToTheBufferAndOverridable) {
  char buf[4096];
  DWORD n = GetModuleFileName(NULL, buf, sizeof buf);
  ASSERT_GT(n, 0u);
  EXPECT_NE(std::string(buf).find("posix_kernel_tests"), std::string::npos);
  char small[5];
  EXPECT_EQ(GetModuleFileName(NULL, small, sizeof small), 5u);
  EXPECT_EQ(std::string(small).size(), 4u);
  SetModuleFileNameOverride("/x/y/Prog");
  EXPECT_EQ(GetModuleFileName(NULL, buf, sizeof buf), 9u);
  EXPECT_STREQ(buf, "/x/y/Prog");
  SetModuleFileNameOverride(NULL);
  EXPECT_EQ(GetModuleFileName(NULL, buf, sizeof buf), n);
}

// MoveFile keeps an existing target, MoveFileEx with REPLACE_EXISTING
// replaces it in one step.
TEST(FileHandle, MoveFileExReplacesOnlyWhenAsked) {
  testutil::ScratchDir dir;
  const std::string a = dir.file("a"), b = dir.file("b");
  testutil::WriteFile(a, "new");
  testutil::WriteFile(b, "old");
  EXPECT_FALSE(MoveFileEx(a.c_str(), b.c_str(), 0));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
  EXPECT_TRUE(MoveFileEx(a.c_str(), b.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH));
  EXPECT_EQ(testutil::ReadFile(b), "new");
  EXPECT_FALSE(testutil::FileExists(a));
  EXPECT_FALSE(MoveFileEx(a.c_str(), b.c_str(), MOVEFILE_REPLACE_EXISTING));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
}
}  // namespace

namespace {
unsigned long long Ticks(const FILETIME& t) {
  return (static_cast<unsigned long long>(t.dwHighDateTime) << 32) | t.dwLowDateTime;
}
}  // namespace

TEST(FileHandle, GetFileAttributesExGivesSizeAndWriteTimeWithoutOpening) {
  testutil::ScratchDir dir;
  const std::string f = dir.file("a.bin");
  testutil::WriteFile(f, std::string(70000, 'x'));
  // 2020-01-01 00:00:00.5 UTC: 1577836800 s after 1970, 11644473600 s from 1601 to 1970.
  struct timespec times[2] = {{1577836800, 500000000}, {1577836800, 500000000}};
  ASSERT_EQ(utimensat(AT_FDCWD, f.c_str(), times, 0), 0);

  WIN32_FILE_ATTRIBUTE_DATA data;
  ASSERT_TRUE(GetFileAttributesEx(f.c_str(), GetFileExInfoStandard, &data));
  EXPECT_EQ(data.dwFileAttributes, GetFileAttributes(f.c_str()));
  EXPECT_EQ(data.nFileSizeHigh, 0u);
  EXPECT_EQ(data.nFileSizeLow, 70000u);
  EXPECT_EQ(Ticks(data.ftLastWriteTime), (1577836800ull + 11644473600ull) * 10000000ull + 5000000ull);
  EXPECT_EQ(Ticks(data.ftLastAccessTime), Ticks(data.ftLastWriteTime));

  ASSERT_TRUE(GetFileAttributesEx(dir.path().c_str(), GetFileExInfoStandard, &data));
  EXPECT_EQ(data.dwFileAttributes, static_cast<DWORD>(FILE_ATTRIBUTE_DIRECTORY));
  EXPECT_EQ(data.nFileSizeLow, 0u);

  EXPECT_FALSE(GetFileAttributesEx(dir.file("none").c_str(), GetFileExInfoStandard, &data));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
  EXPECT_FALSE(GetFileAttributesEx(f.c_str(), GetFileExInfoStandard, nullptr));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
}
