// ResourcePackTest.cpp - resource packs (language resource modules) written
// by zel-rc and read by LoadLibrary as data: use through the framework's
// resource handle, use counts, version check against the program, damaged
// files, and the built-in modules with their entry points.
#include <gtest/gtest.h>

#include <unistd.h>
#include <climits>
#include <cstdlib>
#include <functional>

#include "ResourceModule_p.h"  // PackFileName, for the kernel's GetModuleFileName
#include "ResourceTestUtil.h"
#include "win/Resource.h"
#include "win/String.h"
#include "win/Version.h"

namespace {

std::uint32_t U32(const std::vector<unsigned char>& b, std::size_t at) {
  return static_cast<std::uint32_t>(b[at] | (b[at + 1] << 8) | (b[at + 2] << 16)) |
         (static_cast<std::uint32_t>(b[at + 3]) << 24);
}

void SetU32(std::vector<unsigned char>& b, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + static_cast<std::size_t>(i)] = static_cast<unsigned char>(v >> (8 * i));
}

// The (major << 48 | minor << 32 | build << 16 | revision) file version.
std::uint64_t FileVersion(const std::string& path) {
  DWORD handle = 0;
  const DWORD size = GetFileVersionInfoSize(path.c_str(), &handle);
  if (size == 0) return 0;
  std::vector<unsigned char> block(size);
  if (!GetFileVersionInfo(path.c_str(), handle, size, block.data())) return 0;
  VS_FIXEDFILEINFO* info = nullptr;
  UINT len = 0;
  if (!VerQueryValue(block.data(), "\\", reinterpret_cast<LPVOID*>(&info), &len) || len != sizeof *info) return 0;
  return (static_cast<std::uint64_t>(info->dwFileVersionMS) << 32) | info->dwFileVersionLS;
}

class ScratchDir : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/zel-res-test-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    m_dir = tmpl;
  }
  void TearDown() override {
    for (const std::string& f : m_files) std::remove(f.c_str());
    rmdir(m_dir.c_str());
  }
  std::string Write(const std::string& name, const std::vector<unsigned char>& bytes) {
    std::string path = m_dir + "/" + name;
    WriteFileBytes(path, bytes);
    m_files.push_back(path);
    return path;
  }
  std::string m_dir;
  std::vector<std::string> m_files;
};

TEST(ResourcePack, ServesResourcesThroughTheResourceHandle) {
  HMODULE pack = LoadLibraryEx(ZEL_PACK_MATCH, nullptr, LOAD_LIBRARY_AS_DATAFILE);
  ASSERT_NE(pack, nullptr) << GetLastError();
  EXPECT_NE(pack, PROGRAM_MODULE_HANDLE);
  AfxSetResourceHandle(pack);

  HRSRC r = FindResource(AfxGetResourceHandle(), "#102", RT_RCDATA);
  ASSERT_NE(r, nullptr);
  const unsigned char* p = static_cast<const unsigned char*>(LockResource(LoadResource(AfxGetResourceHandle(), r)));
  EXPECT_EQ(std::vector<unsigned char>(p, p + SizeofResource(AfxGetResourceHandle(), r)),
            ReadFileBytes(TestDataPath("translator_de.xml")));
  // The pack's resource is not one of the program's, and the other way round.
  EXPECT_EQ(LoadResource(PROGRAM_MODULE_HANDLE, r), nullptr);
  // A null module is the program's own, whatever the resource handle is.
  const HRSRC own = FindResource(nullptr, "#102", RT_RCDATA);
  ASSERT_NE(own, nullptr);
  EXPECT_NE(own, r);
  p = static_cast<const unsigned char*>(LockResource(LoadResource(nullptr, own)));
  EXPECT_EQ(std::vector<unsigned char>(p, p + SizeofResource(nullptr, own)),
            ReadFileBytes(TestDataPath("translator_en.xml")));
  EXPECT_EQ(FindResource(pack, "GREETING", RT_RCDATA), nullptr);
  EXPECT_EQ(AfxFindResourceHandle("GREETING", RT_RCDATA), PROGRAM_MODULE_HANDLE);
  EXPECT_EQ(AfxFindResourceHandle("PACKNAME", RT_RCDATA), pack);

  char text[32];
  EXPECT_EQ(LoadString(AfxGetResourceHandle(), 1, text, sizeof text), 5);
  EXPECT_STREQ(text, "Erste");
  CString s;
  EXPECT_TRUE(s.LoadString(1));
  EXPECT_STREQ(static_cast<LPCTSTR>(s), "Erste");
  EXPECT_TRUE(s.LoadString(17));  // not in the pack: the program's own
  EXPECT_STREQ(static_cast<LPCTSTR>(s), "Seventeen");

  SetLastError(0);
  EXPECT_EQ(GetProcAddress(pack, "DllMain"), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PROC_NOT_FOUND));

  AfxSetResourceHandle(AfxGetInstanceHandle());
  EXPECT_TRUE(FreeLibrary(pack));
}

TEST(ResourcePack, SameFileTwiceSharesOneHandleUntilTheLastFree) {
  HMODULE a = LoadLibrary(ZEL_PACK_MATCH);
  HMODULE b = LoadLibraryEx(ZEL_PACK_MATCH, nullptr, LOAD_LIBRARY_AS_DATAFILE);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a, b);
  std::string path;  // what GetModuleFileName of a pack can report
  ASSERT_TRUE(zelres::PackFileName(a, path));
  char canonical[PATH_MAX];
  ASSERT_NE(realpath(ZEL_PACK_MATCH, canonical), nullptr);
  EXPECT_EQ(path, canonical);
  EXPECT_FALSE(zelres::PackFileName(PROGRAM_MODULE_HANDLE, path));
  EXPECT_TRUE(FreeLibrary(a));
  EXPECT_NE(FindResource(b, "#102", RT_RCDATA), nullptr);
  EXPECT_TRUE(FreeLibrary(b));
  SetLastError(0);
  EXPECT_EQ(FindResource(b, "#102", RT_RCDATA), nullptr);  // freed: no longer a module
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
  EXPECT_FALSE(FreeLibrary(b));
}

TEST(ResourcePack, VersionsCompareWithTheProgram) {
  const std::uint64_t program = FileVersion(ProgramPath());
  EXPECT_EQ(program, 0x0002000500000007ull);
  EXPECT_EQ(FileVersion(ZEL_PACK_MATCH), program);
  EXPECT_EQ(FileVersion(ZEL_PACK_MISMATCH), program + 1);  // revision 8
}

TEST(ResourcePack, TheProgramFileLoadsAsTheProgramModule) {
  EXPECT_EQ(LoadLibrary(ProgramPath().c_str()), PROGRAM_MODULE_HANDLE);
  EXPECT_TRUE(FreeLibrary(PROGRAM_MODULE_HANDLE));
}

TEST_F(ScratchDir, LoadLibraryFailsForMissingAndForeignFiles) {
  SetLastError(0);
  EXPECT_EQ(LoadLibrary((m_dir + "/ZEL-EMF_xx.dll").c_str()), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MOD_NOT_FOUND));
  SetLastError(0);
  EXPECT_EQ(LoadLibrary(TestDataPath("translator_en.xml").c_str()), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_BAD_EXE_FORMAT));
  SetLastError(0);
  EXPECT_EQ(LoadLibrary(m_dir.c_str()), nullptr);  // a folder
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MOD_NOT_FOUND));
  SetLastError(0);
  EXPECT_EQ(LoadLibrary(""), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
  EXPECT_FALSE(FreeLibrary(reinterpret_cast<HMODULE>(0x4321)));
}

// ---- damaged packs ---------------------------------------------------------------

// Layout of the packs (see tools/rc/OutputWriters.h): header of 32 bytes,
// entries of 32 bytes from offset 32: type id, type name offset, type name
// length, name id, name offset, name length, data offset, data size.
struct Damage {
  const char* label;
  std::function<void(std::vector<unsigned char>&)> apply;
};

void PrintTo(const Damage& d, std::ostream* os) { *os << d.label; }

std::size_t EntryWithStringName(const std::vector<unsigned char>& b) {
  for (std::size_t e = 32; e + 32 <= 32 + 32 * static_cast<std::size_t>(U32(b, 12)); e += 32)
    if (U32(b, e + 20) != 0) return e;
  return 0;
}

// Cuts the file and records the new size, so only the directory checks can
// catch it.
void CutKeepingSize(std::vector<unsigned char>& b, std::size_t size) {
  b.resize(size);
  if (size >= 24) SetU32(b, 20, static_cast<std::uint32_t>(size));
}

std::vector<Damage> Damages() {
  return {
      {"Empty", [](auto& b) { b.clear(); }},
      {"CutInHeader", [](auto& b) { b.resize(20); }},
      {"CutWithoutNewSize", [](auto& b) { b.resize(b.size() - 1); }},
      {"CutInDirectory", [](auto& b) { CutKeepingSize(b, 48); }},
      {"CutInData", [](auto& b) { CutKeepingSize(b, b.size() - 2); }},
      {"BadMagic", [](auto& b) { b[0] = 'X'; }},
      {"OtherFormatVersion", [](auto& b) { SetU32(b, 8, 2); }},
      {"RecordedSizeTooLarge", [](auto& b) { SetU32(b, 20, U32(b, 20) + 4); }},
      {"CountPastTheEnd", [](auto& b) { SetU32(b, 12, 0x10000000u); }},
      {"CountMaximal", [](auto& b) { SetU32(b, 12, 0xFFFFFFFFu); }},
      {"DirectoryPastTheEnd", [](auto& b) { SetU32(b, 16, 0xFFFFFFF0u); }},
      {"DirectoryInHeader", [](auto& b) { SetU32(b, 16, 8); }},
      {"DataOffsetPastTheEnd", [](auto& b) { SetU32(b, 32 + 24, static_cast<std::uint32_t>(b.size() + 4)); }},
      {"DataSizePastTheEnd", [](auto& b) { SetU32(b, 32 + 28, static_cast<std::uint32_t>(b.size())); }},
      {"DataRangeWrapsAround",
       [](auto& b) {
         SetU32(b, 32 + 24, 8);
         SetU32(b, 32 + 28, 0xFFFFFFFCu);
       }},
      {"DataMisaligned", [](auto& b) { SetU32(b, 32 + 24, U32(b, 32 + 24) + 1); }},
      {"NumericIdTooLarge", [](auto& b) { SetU32(b, 32 + 12, 0x10000u); }},
      {"NameLengthPastTheEnd", [](auto& b) { SetU32(b, EntryWithStringName(b) + 20, 0xFFFF0000u); }},
      {"NameOffsetPastTheEnd", [](auto& b) { SetU32(b, EntryWithStringName(b) + 16, 0xFFFFFFFEu); }},
      {"NameWithZeroByte", [](auto& b) { b[U32(b, EntryWithStringName(b) + 16)] = 0; }},
      {"SameResourceTwice", [](auto& b) { std::copy(b.begin() + 32, b.begin() + 64, b.begin() + 64); }},
  };
}

class DamagedPack : public ScratchDir, public ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedPack, IsRejectedAsBadFormat) {
  std::vector<unsigned char> bytes = ReadFileBytes(ZEL_PACK_MATCH);
  ASSERT_GT(bytes.size(), 64u);
  ASSERT_GE(U32(bytes, 12), 2u);
  ASSERT_NE(EntryWithStringName(bytes), 0u);
  GetParam().apply(bytes);
  const std::string path = Write("damaged.dll", bytes);
  SetLastError(0);
  EXPECT_EQ(LoadLibraryEx(path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_BAD_EXE_FORMAT));
  DWORD handle = 0;
  EXPECT_EQ(GetFileVersionInfoSize(path.c_str(), &handle), 0u);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_RESOURCE_TYPE_NOT_FOUND));
}

INSTANTIATE_TEST_SUITE_P(Damages, DamagedPack, ::testing::ValuesIn(Damages()),
                         [](const ::testing::TestParamInfo<Damage>& info) { return std::string(info.param.label); });

TEST_F(ScratchDir, UndamagedCopyLoads) {
  const std::string path = Write("copy.dll", ReadFileBytes(ZEL_PACK_MATCH));
  HMODULE h = LoadLibrary(path.c_str());
  ASSERT_NE(h, nullptr);
  EXPECT_NE(FindResource(h, "PACKNAME", RT_RCDATA), nullptr);
  EXPECT_TRUE(FreeLibrary(h));
}

TEST_F(ScratchDir, VersionBlockClaimingMoreThanItsResourceIsNotReadPastItsEnd) {
  std::vector<unsigned char> bytes = ReadFileBytes(ZEL_PACK_MATCH);
  std::size_t version = 0;
  for (std::size_t e = 32; e < 32 + 32 * static_cast<std::size_t>(U32(bytes, 12)); e += 32)
    if (U32(bytes, e + 8) == 0 && U32(bytes, e) == 16) version = U32(bytes, e + 24);
  ASSERT_NE(version, 0u);
  bytes[version] = 0xFF;  // the root's wLength
  bytes[version + 1] = 0xFF;
  const std::string path = Write("long-version.dll", bytes);
  const DWORD size = GetFileVersionInfoSize(path.c_str(), nullptr);
  ASSERT_GT(size, 0u);
  std::vector<unsigned char> block(size);  // exactly the resource: any read past it is caught
  ASSERT_TRUE(GetFileVersionInfo(path.c_str(), 0, size, block.data()));
  LPVOID value = nullptr;
  UINT len = 0;
  EXPECT_TRUE(VerQueryValue(block.data(), "\\", &value, &len));
  EXPECT_FALSE(VerQueryValue(block.data(), "\\Nothing", &value, &len));
}

// ---- built-in modules ----------------------------------------------------------------

INT_PTR FakeLogon() { return 42; }

TEST(BuiltinModule, LoadLibraryAndGetProcAddressFindTheRegisteredProcs) {
  // Built-in modules stay for the process: each run of the test registers
  // a name of its own, unknown before.
  static int s_run = 0;
  const std::string n = std::to_string(++s_run);
  SetLastError(0);
  EXPECT_EQ(LoadLibrary(("TESTMOD" + n + ".DLL").c_str()), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MOD_NOT_FOUND));

  const BuiltinProc procs[] = {{"MAPILogon", &FakeLogon}};
  ASSERT_TRUE(RegisterBuiltinModule(("TESTMOD" + n + ".DLL").c_str(), procs, 1));
  HMODULE h = LoadLibrary(("testmod" + n + ".dll").c_str());
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(LoadLibrary(("TestMod" + n).c_str()), h);  // ".dll" is assumed
  FARPROC logon = GetProcAddress(h, "MAPILogon");
  ASSERT_NE(logon, nullptr);
  EXPECT_EQ(logon(), 42);
  SetLastError(0);
  EXPECT_EQ(GetProcAddress(h, "MAPISendMail"), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PROC_NOT_FOUND));
  EXPECT_EQ(GetProcAddress(h, MAKEINTRESOURCE(1)), nullptr);
  SetLastError(0);
  EXPECT_EQ(FindResource(h, "#1", RT_RCDATA), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_RESOURCE_DATA_NOT_FOUND));
  EXPECT_TRUE(FreeLibrary(h));
  EXPECT_EQ(GetProcAddress(h, "MAPILogon"), logon);  // built-in modules stay
  EXPECT_FALSE(RegisterBuiltinModule(nullptr, procs, 1));
}

}  // namespace
