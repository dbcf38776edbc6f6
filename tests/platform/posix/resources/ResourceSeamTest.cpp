// ResourceSeamTest.cpp - the test seam of the program's own resources: a
// hidden resource is missing as one the program never had, a replaced one
// reads its new bytes (also through a handle found before), a pack is
// untouched, and the restore brings back what was linked.
#include <gtest/gtest.h>

#include "ResourceTestUtil.h"
#include "win/Resource.h"
#include "win/ResourceSeam.h"
#include "win/String.h"

namespace {

std::vector<unsigned char> Bytes(HMODULE module, HRSRC r) {
  const unsigned char* p = static_cast<const unsigned char*>(LockResource(LoadResource(module, r)));
  if (p == nullptr) return {};
  return std::vector<unsigned char>(p, p + SizeofResource(module, r));
}

class ProgramResourceSeam : public ::testing::Test {
 protected:
  void TearDown() override { TestSeams::RestoreProgramResources(); }
};

TEST_F(ProgramResourceSeam, AHiddenResourceIsMissingUntilTheRestore) {
  const auto script = ReadFileBytes(TestDataPath("script.sql"));
  const HRSRC before = FindResource(nullptr, "#105", RT_RCDATA);
  ASSERT_NE(before, nullptr);
  ASSERT_TRUE(TestSeams::HideProgramResource(MAKEINTRESOURCE(105), RT_RCDATA));
  for (HMODULE module : {static_cast<HMODULE>(nullptr), PROGRAM_MODULE_HANDLE}) {
    SetLastError(0);
    EXPECT_EQ(FindResource(module, "#105", RT_RCDATA), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_RESOURCE_NAME_NOT_FOUND));
  }
  CString text;
  LPCSTR failed = nullptr;
  EXPECT_FALSE(GetResourceText(nullptr, MAKEINTRESOURCE(105), RT_RCDATA, text, &failed));
  EXPECT_STREQ("FindResource", failed);
  // The others are there, and a handle found before still reads.
  EXPECT_NE(FindResource(nullptr, "#102", RT_RCDATA), nullptr);
  EXPECT_NE(FindResource(nullptr, "#7", "REPORT"), nullptr);
  EXPECT_EQ(Bytes(nullptr, before), script);

  TestSeams::RestoreProgramResources();
  const HRSRC after = FindResource(nullptr, "#105", RT_RCDATA);
  EXPECT_EQ(after, before);
  EXPECT_EQ(Bytes(nullptr, after), script);
}

TEST_F(ProgramResourceSeam, AReplacedResourceReadsTheCopyUntilTheRestore) {
  const HRSRC before = FindResource(nullptr, "GREETING", RT_RCDATA);
  ASSERT_NE(before, nullptr);
  std::string other = "good bye";
  ASSERT_TRUE(TestSeams::ReplaceProgramResource("greeting", RT_RCDATA, other.data(), static_cast<DWORD>(other.size())));
  other = "changed after the call";  // the seam keeps a copy
  const std::vector<unsigned char> expected = {'g', 'o', 'o', 'd', ' ', 'b', 'y', 'e'};
  EXPECT_EQ(FindResource(PROGRAM_MODULE_HANDLE, "GREETING", RT_RCDATA), before);
  EXPECT_EQ(Bytes(nullptr, before), expected);
  CString text;
  ASSERT_TRUE(GetResourceText(nullptr, "GREETING", RT_RCDATA, text));
  EXPECT_EQ(CString("good bye"), text);
  // Replaced by nothing: found, and empty.
  ASSERT_TRUE(TestSeams::ReplaceProgramResource("GREETING", RT_RCDATA, nullptr, 0));
  EXPECT_EQ(0u, SizeofResource(nullptr, before));
  EXPECT_NE(LockResource(LoadResource(nullptr, before)), nullptr);

  TestSeams::RestoreProgramResources();
  ASSERT_TRUE(GetResourceText(nullptr, "GREETING", RT_RCDATA, text));
  EXPECT_EQ(CString("hello"), text);
}

TEST_F(ProgramResourceSeam, OnlyTheProgramsOwnResourcesAreTouched) {
  // One the program does not have cannot be hidden or replaced.
  EXPECT_FALSE(TestSeams::HideProgramResource(MAKEINTRESOURCE(999), RT_RCDATA));
  EXPECT_FALSE(TestSeams::ReplaceProgramResource("PACKNAME", RT_RCDATA, "x", 1));
  EXPECT_EQ(FindResource(nullptr, "PACKNAME", RT_RCDATA), nullptr);
  // A pack's resource of the same name stays, also as the resource handle.
  HMODULE pack = LoadLibrary(ZEL_PACK_MATCH);
  ASSERT_NE(pack, nullptr);
  AfxSetResourceHandle(pack);
  ASSERT_TRUE(TestSeams::HideProgramResource("#102", RT_RCDATA));
  EXPECT_EQ(FindResource(nullptr, "#102", RT_RCDATA), nullptr);
  const HRSRC r = FindResource(pack, "#102", RT_RCDATA);
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(Bytes(pack, r), ReadFileBytes(TestDataPath("translator_de.xml")));
  EXPECT_EQ(AfxFindResourceHandle("#102", RT_RCDATA), pack);
  AfxSetResourceHandle(AfxGetInstanceHandle());
  EXPECT_TRUE(FreeLibrary(pack));
}

}  // namespace
