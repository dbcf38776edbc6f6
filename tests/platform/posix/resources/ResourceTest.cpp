// ResourceTest.cpp - the resource calls over the test program's own
// compiled resource table: FindResource by number, by "#n" and by name,
// LockResource/SizeofResource against the source files, the errors of
// missing resources, string tables and the icon-directory lookup.
#include <gtest/gtest.h>

#include "ResourceTestUtil.h"
#include "win/Resource.h"
#include "win/String.h"

namespace {

// Gives an empty vector both when the resource is not found and when it cannot be locked, so a
// caller cannot tell these apart; the test below calls FindResource itself where the difference
// matters.
std::vector<unsigned char> ResourceBytes(HMODULE module, LPCSTR name, LPCSTR type) {
  HRSRC r = FindResource(module, name, type);
  if (r == nullptr) return {};
  HGLOBAL g = LoadResource(module, r);
  const unsigned char* p = static_cast<const unsigned char*>(LockResource(g));
  if (p == nullptr) return {};
  return std::vector<unsigned char>(p, p + SizeofResource(module, r));
}

// One way of naming a resource and the bytes it must yield; the label becomes the test's name
// through the generator given to INSTANTIATE_TEST_SUITE_P, so labels must be unique and usable in
// a test name.
struct Lookup {
  const char* label;
  LPCSTR name;
  LPCSTR type;
  std::vector<unsigned char> expected;
};

// gtest prints a parameter with this overload, so a failure shows the label rather than the bytes
// of expected.
void PrintTo(const Lookup& c, std::ostream* os) { *os << c.label; }

// Copies the characters without the terminating zero, matching a resource whose bytes hold no
// zero, such as "hello" with five bytes.
std::vector<unsigned char> Text(const char* s) { return std::vector<unsigned char>(s, s + std::strlen(s)); }

// "#105" and MAKEINTRESOURCE(105) must find the same entry, and "greeting" and "Report" show that
// names and type names are compared without regard to case.
std::vector<Lookup> Lookups() {
  const auto script = ReadFileBytes(TestDataPath("script.sql"));
  return {
      {"Number", MAKEINTRESOURCE(105), RT_RCDATA, script},
      {"HashNumber", "#105", RT_RCDATA, script},
      {"StringName", "GREETING", RT_RCDATA, Text("hello")},
      {"NameInOtherCase", "greeting", RT_RCDATA, Text("hello")},
      {"CustomTypeByName", "#7", "Report", script},
      {"Translator", "#102", RT_RCDATA, ReadFileBytes(TestDataPath("translator_en.xml"))},
  };
}

class FindResourceByName : public ::testing::TestWithParam<Lookup> {};

TEST_P(FindResourceByName, GivesTheFilesBytesInEveryProgramHandle) {
  const Lookup& c = GetParam();
  // ReadFileBytes gives an empty vector for a missing data file; without this check a resource
  // that is not found would also read as empty and the comparison would pass.
  ASSERT_FALSE(c.expected.empty());
  // A null handle, the program's module handle and the instance handle all name the program's own
  // table, so each must find the same entry with the same size.
  for (HMODULE module : {static_cast<HMODULE>(nullptr), PROGRAM_MODULE_HANDLE, AfxGetInstanceHandle()}) {
    HRSRC r = FindResource(module, c.name, c.type);
    ASSERT_NE(r, nullptr) << c.label;
    EXPECT_EQ(SizeofResource(module, r), c.expected.size());
    EXPECT_EQ(ResourceBytes(module, c.name, c.type), c.expected);
  }
}

INSTANTIATE_TEST_SUITE_P(ProgramTable, FindResourceByName, ::testing::ValuesIn(Lookups()),
                         [](const ::testing::TestParamInfo<Lookup>& info) { return std::string(info.param.label); });

struct Missing {
  const char* label;
  LPCSTR name;
  LPCSTR type;
  DWORD error;
};

void PrintTo(const Missing& c, std::ostream* os) { *os << c.label; }

class FindResourceMissing : public ::testing::TestWithParam<Missing> {};

TEST_P(FindResourceMissing, GivesNullAndTheError) {
  const Missing& c = GetParam();
  // Clears the last error so the value checked comes from this FindResource call only.
  SetLastError(0);
  EXPECT_EQ(FindResource(nullptr, c.name, c.type), nullptr);
  EXPECT_EQ(GetLastError(), c.error);
}

// NumberIsNoName passes a number as the type, which the table lacks, so the error concerns the
// type even though GREETING exists; "#" with no digits is taken as a name; NullName fails on the
// parameter itself.
INSTANTIATE_TEST_SUITE_P(
    ProgramTable, FindResourceMissing,
    ::testing::Values(Missing{"UnknownNumber", MAKEINTRESOURCE(999), RT_RCDATA, ERROR_RESOURCE_NAME_NOT_FOUND},
                      Missing{"UnknownName", "NOPE", RT_RCDATA, ERROR_RESOURCE_NAME_NOT_FOUND},
                      Missing{"NumberIsNoName", "GREETING", MAKEINTRESOURCE(105), ERROR_RESOURCE_TYPE_NOT_FOUND},
                      Missing{"TypeNotInTable", "#105", RT_MENU, ERROR_RESOURCE_TYPE_NOT_FOUND},
                      Missing{"HashAloneIsAName", "#", RT_RCDATA, ERROR_RESOURCE_NAME_NOT_FOUND},
                      Missing{"HashBeyondWord", "#65641", RT_RCDATA, ERROR_RESOURCE_NAME_NOT_FOUND},
                      Missing{"NullName", nullptr, RT_RCDATA, ERROR_INVALID_PARAMETER}),
    [](const ::testing::TestParamInfo<Missing>& info) { return std::string(info.param.label); });

// GetResourceBytes and GetResourceText: the whole resource as bytes, and
// as text up to its first zero byte; a failure names the call that failed.
struct OneCall {
  const char* label;
  HMODULE module;
  LPCSTR name;
  std::vector<unsigned char> bytes;  // empty: the resource cannot be had
  const char* text;
  // The name of the call expected to fail, or null when both calls must succeed; error is then the
  // expected last error.
  const char* failedCall;
  DWORD error;
};

void PrintTo(const OneCall& c, std::ostream* os) { *os << c.label; }

class ResourceInOneCall : public ::testing::TestWithParam<OneCall> {};

TEST_P(ResourceInOneCall, GivesTheBytesTheTextOrTheFailedCall) {
  const OneCall& c = GetParam();
  const BYTE* data = nullptr;
  // Start values that neither outcome may leave: on failure size must become 0 and data null, and
  // on success failed must become null, so a call that leaves an output untouched is caught.
  DWORD size = 99;
  LPCSTR failed = "not set";
  SetLastError(0);
  const BOOL found = GetResourceBytes(c.module, c.name, RT_RCDATA, &data, &size, &failed);
  // Success is expected exactly when the case lists bytes.
  EXPECT_EQ(found, c.bytes.empty() ? FALSE : TRUE);
  if (c.failedCall != nullptr) {
    EXPECT_STREQ(failed, c.failedCall);
    EXPECT_EQ(GetLastError(), c.error);
    EXPECT_EQ(data, nullptr);
    EXPECT_EQ(size, 0u);
  } else {
    EXPECT_EQ(failed, nullptr);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(std::vector<unsigned char>(data, data + size), c.bytes);
  }
  // Starts non-empty so a failing GetResourceText must visibly clear it to "".
  CString text("left over");
  failed = "not set";
  // Both calls must agree on success for the same resource.
  EXPECT_EQ(GetResourceText(c.module, c.name, RT_RCDATA, text, &failed), found);
  EXPECT_STREQ(text, c.text);
  if (c.failedCall != nullptr) {
    EXPECT_STREQ(failed, c.failedCall);
  }
}

INSTANTIATE_TEST_SUITE_P(
    ProgramTable, ResourceInOneCall,
    ::testing::Values(OneCall{"Text", nullptr, "GREETING", Text("hello"), "hello", nullptr, 0},
                      OneCall{"TextEndsAtItsFirstZeroByte", nullptr, "ZERO_INSIDE",
                              std::vector<unsigned char>{'a', 'b', 'c', 0, 'd', 'e', 'f'}, "abc", nullptr, 0},
                      OneCall{"Missing", nullptr, "NOPE", {}, "", "FindResource", ERROR_RESOURCE_NAME_NOT_FOUND},
                      OneCall{"ForeignModule",
                              reinterpret_cast<HMODULE>(0x1234),
                              "GREETING",
                              {},
                              "",
                              "FindResource",
                              static_cast<DWORD>(ERROR_INVALID_HANDLE)}),
    [](const ::testing::TestParamInfo<OneCall>& info) { return std::string(info.param.label); });

TEST(ResourceHandles, ForeignHandlesAreRejected) {
  SetLastError(0);
  // This value is no module of the program, so FindResource rejects it with ERROR_INVALID_HANDLE
  // rather than a not-found error.
  EXPECT_EQ(FindResource(reinterpret_cast<HMODULE>(0x1234), "#105", RT_RCDATA), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
  // A resource handle that is not an entry of the module's table.
  int notAResource = 0;
  // The address of a local int is not an entry of the table, so LoadResource gives null and
  // SizeofResource 0.
  HRSRC bogus = reinterpret_cast<HRSRC>(&notAResource);
  EXPECT_EQ(LoadResource(nullptr, bogus), nullptr);
  EXPECT_EQ(SizeofResource(nullptr, bogus), 0u);
  EXPECT_EQ(LockResource(nullptr), nullptr);
}

struct StringCase {
  UINT id;
  int bufferSize;
  const char* expected;
};

void PrintTo(const StringCase& c, std::ostream* os) { *os << "id " << c.id << ", buffer " << c.bufferSize; }

class LoadStringCases : public ::testing::TestWithParam<StringCase> {};

TEST_P(LoadStringCases, CopiesTheTextAsWindows1252) {
  const StringCase& c = GetParam();
  char buffer[64];
  // Filling with 'x' makes a missing terminator show as trailing x characters in the comparison
  // below.
  std::memset(buffer, 'x', sizeof buffer);
  // The result counts the characters copied without the terminator: with bufferSize 4 for "First",
  // three characters fit beside the zero, giving "Fir" and 3.
  const int n = LoadString(AfxGetInstanceHandle(), c.id, buffer, c.bufferSize);
  EXPECT_EQ(n, static_cast<int>(std::strlen(c.expected)));
  EXPECT_STREQ(buffer, c.expected);
}

INSTANTIATE_TEST_SUITE_P(ProgramTable, LoadStringCases,
                         ::testing::Values(StringCase{1, 64, "First"}, StringCase{17, 64, "Seventeen"},
                                           StringCase{100, 64,
                                                      "Gr\xfc\xdf"
                                                      "e \x80"},        // UTF-16 back to 1252
                                           StringCase{1, 4, "Fir"},     // cut to the buffer
                                           StringCase{2, 64, ""},       // absent in its block
                                           StringCase{5000, 64, ""}));  // no such block

TEST(LoadString, CStringLoadsThroughTheResourceLayer) {
  CString s;
  EXPECT_TRUE(s.LoadString(17));
  EXPECT_STREQ(static_cast<LPCTSTR>(s), "Seventeen");
  // Id 3 has no string in the table, so LoadString gives false.
  EXPECT_FALSE(s.LoadString(3));
  // A CString built from an integer resource id loads that string rather than copying text.
  CString fromId(MAKEINTRESOURCE(1));
  EXPECT_STREQ(static_cast<LPCTSTR>(fromId), "First");
}

TEST(Icons, LookupPicksTheImageForTheSize) {
  // A group icon directory is a 6-byte header and one 14-byte entry per image, so this group holds
  // two images.
  std::vector<unsigned char> group = ResourceBytes(nullptr, MAKEINTRESOURCE(128), RT_GROUP_ICON);
  ASSERT_EQ(group.size(), 6u + 2 * 14);
  HRSRC r = FindResource(nullptr, MAKEINTRESOURCE(128), RT_GROUP_ICON);
  const BYTE* bits = static_cast<const BYTE*>(LockResource(LoadResource(nullptr, r)));
  // An exact size picks its own image: 16 gives id 1, 32 gives id 2.
  EXPECT_EQ(LookupIconIdFromDirectoryEx(bits, TRUE, 16, 16, LR_DEFAULTCOLOR), 1);
  EXPECT_EQ(LookupIconIdFromDirectoryEx(bits, TRUE, 32, 32, LR_DEFAULTCOLOR), 2);
  EXPECT_EQ(LookupIconIdFromDirectory(bits, TRUE), 2);                             // the default size is 32
  EXPECT_EQ(LookupIconIdFromDirectoryEx(bits, TRUE, 24, 24, LR_DEFAULTCOLOR), 2);  // the next larger one
  // FALSE asks for a cursor image; in this icon directory that finds no id, given as 0.
  EXPECT_EQ(LookupIconIdFromDirectoryEx(bits, FALSE, 32, 32, LR_DEFAULTCOLOR), 0);
  const std::vector<unsigned char> ico = ReadFileBytes(TestDataPath("icons.ico"));
  EXPECT_EQ(ResourceBytes(nullptr, MAKEINTRESOURCE(2), RT_ICON),
            std::vector<unsigned char>(ico.begin() + 86, ico.end()));
  // A directory cut short: the resource's size bounds the reading.
  const BYTE* last = bits + group.size() - 4;
  // Only 4 bytes remain from this point, fewer than the 6-byte header, so no entry is read and the
  // result is 0.
  EXPECT_EQ(LookupIconIdFromDirectoryEx(last, TRUE, 32, 32, LR_DEFAULTCOLOR), 0);
}

TEST(ResourceHandle, FindResourceHandlePrefersTheCurrentModule) {
  // With no pack set as the resource handle, it is the program's module.
  EXPECT_EQ(AfxGetResourceHandle(), PROGRAM_MODULE_HANDLE);
  EXPECT_EQ(AfxFindResourceHandle("#105", RT_RCDATA), PROGRAM_MODULE_HANDLE);
}

}  // namespace
