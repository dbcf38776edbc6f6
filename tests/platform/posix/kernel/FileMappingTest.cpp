// CreateFileMapping and MapViewOfFile: read-only views of whole files, which
// outlive the handles they came from, and the calls they refuse.
#include <gtest/gtest.h>

#include <string>

#include "ScratchDir.h"
#include "win/FileMapping.h"
#include "win/Kernel.h"

namespace {

TEST(FileMapping, ReadOnlyViewShowsTheFileAndOutlivesItsHandles) {
  testutil::ScratchDir dir;
  std::string path = dir.file("mapped.bin");
  std::string content(10000, 'x');
  for (size_t i = 0; i < content.size(); ++i) content[i] = static_cast<char>(i * 7);
  testutil::WriteFile(path, content);

  HANDLE file =
      CreateFile(path.c_str(), GENERIC_READ, FILE_SHARE_READ, NULL, OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, NULL);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  HANDLE mapping = CreateFileMapping(file, NULL, PAGE_READONLY, 0, 0, NULL);
  ASSERT_NE(mapping, nullptr);
  EXPECT_EQ(CloseHandle(file), TRUE);  // the mapping keeps the file
  EXPECT_EQ(MapViewOfFile(mapping, FILE_MAP_WRITE, 0, 0, 0), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
  const char* view = static_cast<const char*>(MapViewOfFile(mapping, FILE_MAP_READ, 0, 0, 0));
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(CloseHandle(mapping), TRUE);  // the view stays
  EXPECT_EQ(std::string(view, content.size()), content);
  EXPECT_TRUE(UnmapViewOfFile(view));
  EXPECT_FALSE(UnmapViewOfFile(view));
}

TEST(FileMapping, Failures) {
  testutil::ScratchDir dir;
  std::string empty = dir.file("empty.bin");
  testutil::WriteFile(empty, "");
  HANDLE file = CreateFile(empty.c_str(), GENERIC_READ, 0, NULL, OPEN_EXISTING, 0, NULL);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  EXPECT_EQ(CreateFileMapping(file, NULL, PAGE_READONLY, 0, 0, NULL), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_INVALID));
  EXPECT_EQ(CreateFileMapping(file, NULL, PAGE_READWRITE, 0, 0, NULL), nullptr);  // opened for reading only
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
  EXPECT_EQ(CreateFileMapping(file, NULL, PAGE_READONLY, 0, 100, "name"), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NOT_SUPPORTED));
  CloseHandle(file);
  EXPECT_EQ(CreateFileMapping(file, NULL, PAGE_READONLY, 0, 0, NULL), nullptr);  // closed handle

  std::string path = dir.file("small.bin");
  testutil::WriteFile(path, std::string(100, 'a'));
  file = CreateFile(path.c_str(), GENERIC_READ, 0, NULL, OPEN_EXISTING, 0, NULL);
  HANDLE mapping = CreateFileMapping(file, NULL, PAGE_READONLY, 0, 0, NULL);
  ASSERT_NE(mapping, nullptr);
  EXPECT_EQ(MapViewOfFile(mapping, FILE_MAP_READ, 0, 0, 101), nullptr);  // beyond the mapping
  EXPECT_EQ(MapViewOfFile(mapping, FILE_MAP_READ, 0, 1, 10), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MAPPED_ALIGNMENT));
  EXPECT_EQ(MapViewOfFile(file, FILE_MAP_READ, 0, 0, 0), nullptr);  // not a mapping
  CloseHandle(mapping);
  CloseHandle(file);
}

}  // namespace
