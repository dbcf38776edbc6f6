// ReadFileContents on real files: regular and empty files, the size limit
// and no limit, folders, FIFOs and devices, missing and unreadable files, a
// failing read, and a Windows-1252 name.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <cerrno>
#include <string>

#include "AsNobody.h"
#include "ScratchDir.h"
#include "win/File.h"
#include "win/Kernel.h"

namespace {

// What a read of one file gives: its success, the last error after a
// failure, and the bytes read.
struct Outcome {
  BOOL ok;
  DWORD error;
  std::string data;
};

Outcome Read(const std::string& path, SIZE_T nMaxBytes) {
  Outcome o{FALSE, ERROR_SUCCESS, "left over"};
  SetLastError(ERROR_SUCCESS);
  o.ok = ReadFileContents(path.c_str(), nMaxBytes, &o.data);
  if (!o.ok) o.error = GetLastError();
  return o;
}

// A file of its own in the scratch folder, made by the case.
struct FileCase {
  const char* name;
  void (*make)(const std::string& path);
  SIZE_T limit;
  BOOL ok;
  DWORD error;  // after a failure
  std::string data;
};
void PrintTo(const FileCase& c, std::ostream* os) { *os << c.name; }

const char kRawText[] = "<r>\r\n  text\0with a zero</r>\n";
const std::string kText(kRawText, sizeof kRawText - 1);
const SIZE_T kNoLimit = static_cast<SIZE_T>(-1);

void MakeText(const std::string& path) { testutil::WriteFile(path, kText); }
void MakeEmpty(const std::string& path) { testutil::WriteFile(path, ""); }
void MakeFolder(const std::string& path) { ASSERT_EQ(mkdir(path.c_str(), 0755), 0); }
void MakeFifo(const std::string& path) { ASSERT_EQ(mkfifo(path.c_str(), 0644), 0); }
void MakeNothing(const std::string&) {}
void MakeLarge(const std::string& path) { testutil::WriteFile(path, std::string(200000, 'x')); }

class ReadFileContentsTest : public ::testing::TestWithParam<FileCase> {
 protected:
  testutil::ScratchDir dir_;
};

TEST_P(ReadFileContentsTest, ReadsRegularFilesWholeAndRefusesTheRest) {
  const FileCase& c = GetParam();
  const std::string path = dir_.file("file");
  c.make(path);
  const Outcome o = Read(path, c.limit);
  EXPECT_EQ(o.ok, c.ok);
  if (!c.ok) {
    EXPECT_EQ(o.error, c.error);
  }
  EXPECT_EQ(o.data, c.data) << "a failure leaves no bytes";
}

INSTANTIATE_TEST_SUITE_P(
    Files, ReadFileContentsTest,
    ::testing::Values(FileCase{"Regular", MakeText, 1000, TRUE, 0, kText},
                      FileCase{"Empty", MakeEmpty, 1000, TRUE, 0, ""},
                      FileCase{"ExactlyAtTheLimit", MakeText, kText.size(), TRUE, 0, kText},
                      FileCase{"OneByteOverTheLimit", MakeText, kText.size() - 1, FALSE, ERROR_FILE_TOO_LARGE, ""},
                      FileCase{"EmptyWithNoRoom", MakeEmpty, 0, TRUE, 0, ""},
                      // A limit of (SIZE_T)-1 is no limit: the room left must not wrap to 0.
                      FileCase{"NoLimit", MakeLarge, kNoLimit, TRUE, 0, std::string(200000, 'x')},
                      FileCase{"LargerThanOneChunkOverTheLimit", MakeLarge, 100000, FALSE, ERROR_FILE_TOO_LARGE, ""},
                      FileCase{"Folder", MakeFolder, kNoLimit, FALSE, ERROR_ACCESS_DENIED, ""},
                      // No writer: a blocking open would wait for ever.
                      FileCase{"FifoWithoutWriter", MakeFifo, kNoLimit, FALSE, ERROR_ACCESS_DENIED, ""},
                      FileCase{"Missing", MakeNothing, kNoLimit, FALSE, ERROR_FILE_NOT_FOUND, ""}),
    [](const ::testing::TestParamInfo<FileCase>& info) { return std::string(info.param.name); });

// A device has no end and no length: it is no regular file.
TEST(ReadFileContentsDeviceTest, DevicesAreRefused) {
  for (const char* device : {"/dev/zero", "/dev/null"}) {
    const Outcome o = Read(device, kNoLimit);
    EXPECT_FALSE(o.ok) << device;
    EXPECT_EQ(o.error, static_cast<DWORD>(ERROR_ACCESS_DENIED)) << device;
    EXPECT_EQ(o.data, "") << device;
  }
}

TEST(ReadFileContentsNameTest, NoNameIsNoFile) {
  std::string data = "left over";
  EXPECT_FALSE(ReadFileContents("", kNoLimit, &data));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
  EXPECT_EQ(data, "");
  EXPECT_FALSE(ReadFileContents(nullptr, kNoLimit, &data));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
}

// The program's names are Windows-1252; the file on disk has the UTF-8 name.
TEST(ReadFileContentsNameTest, Windows1252NameReadsTheFileOfItsUtf8Name) {
  testutil::ScratchDir dir;
  testutil::WriteFile(dir.file("K\xc3\xa4se.xml"), kText);
  const Outcome o = Read(dir.file("K\xe4se.xml"), kNoLimit);
  EXPECT_TRUE(o.ok) << o.error;
  EXPECT_EQ(o.data, kText);
}

int ReadsAsNobody(const std::string& path) {
  std::string data = "left over";
  if (ReadFileContents(path.c_str(), kNoLimit, &data)) return 1;
  if (GetLastError() != static_cast<DWORD>(ERROR_ACCESS_DENIED)) return 2;
  return data.empty() ? 0 : 3;
}

// Root reads any file: the unreadable file is read as "nobody".
TEST(ReadFileContentsAccessTest, UnreadableFileIsRefused) {
  testutil::ScratchDir dir;
  ASSERT_EQ(chmod(dir.path().c_str(), 0755), 0);
  const std::string path = dir.file("closed.xml");
  testutil::WriteFile(path, kText);
  ASSERT_EQ(chmod(path.c_str(), 0600), 0);
  EXPECT_EQ(testutil::AsNobody(ReadsAsNobody, path), 0);
}

// A read that fails half way (an I/O error) leaves no half file.
TEST(ReadFileContentsFaultTest, FailingReadGivesNoBytes) {
  testutil::ScratchDir dir;
  const std::string path = dir.file("case.xml");
  testutil::WriteFile(path, kText);
  CFile::SetFaultHook([](LPCSTR operation, LPCSTR) { return std::string(operation) == "read" ? EIO : 0; });
  const Outcome o = Read(path, kNoLimit);
  CFile::SetFaultHook(nullptr);
  EXPECT_FALSE(o.ok);
  EXPECT_EQ(o.error, ErrnoToWinError(EIO));
  EXPECT_EQ(o.data, "");
}

}  // namespace
