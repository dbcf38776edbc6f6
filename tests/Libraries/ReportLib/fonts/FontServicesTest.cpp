// FontServicesTest.cpp - the platform services the font metrics read: the
// registry keys (installed fonts from fontconfig, the browser's link colour,
// the key table), the fonts folder, file mapping and the version query.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

#include "FontTestSupport.h"
#include "win/FileMapping.h"
#include "win/Registry.h"
#include "win/ShellFolders.h"
#include "win/SystemInfo.h"

using namespace fonttest;

namespace {

std::map<std::string, std::string> StringValues(HKEY root, const char* path) {
  std::map<std::string, std::string> values;
  HKEY key = NULL;
  if (RegOpenKeyEx(root, path, 0, KEY_READ, &key) != ERROR_SUCCESS) return values;
  for (DWORD i = 0;; ++i) {
    char name[512];
    BYTE data[2048];
    DWORD cch = sizeof name, cb = sizeof data, type = 0;
    if (RegEnumValue(key, i, name, &cch, NULL, &type, data, &cb) != ERROR_SUCCESS) break;
    EXPECT_EQ(cch, std::strlen(name));
    if (type == REG_SZ) values[name] = reinterpret_cast<char*>(data);
  }
  RegCloseKey(key);
  return values;
}

bool IsFile(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// ---- registry ------------------------------------------------------------------------------

TEST(FontRegistry, InstalledTrueTypeFontsComeFromFontconfig) {
  std::map<std::string, std::string> fonts = StringValues(HKEY_LOCAL_MACHINE, kFontsKey);
  ASSERT_FALSE(fonts.empty());
  for (const auto& f : fonts) {
    EXPECT_NE(f.first.find(" (TrueType)"), std::string::npos) << f.first;
    EXPECT_EQ(f.second[0], '/') << f.second;
    EXPECT_TRUE(IsFile(f.second)) << f.second;
  }
  // Book as the bare family, Oblique written Italic.
  EXPECT_NE(fonts["DejaVu Sans (TrueType)"].find("DejaVuSans.ttf"), std::string::npos);
  EXPECT_NE(fonts["DejaVu Sans Bold Italic (TrueType)"].find("DejaVuSans-BoldOblique.ttf"), std::string::npos);
  EXPECT_NE(fonts["Liberation Sans Bold (TrueType)"].find("LiberationSans-Bold.ttf"), std::string::npos);
  // The report faces answer with metric-compatible fonts.
  EXPECT_FALSE(fonts["Arial (TrueType)"].empty());
  EXPECT_FALSE(fonts["Arial Bold Italic (TrueType)"].empty());
  EXPECT_FALSE(fonts["Courier New (TrueType)"].empty());
  if (fonts["Arial (TrueType)"].find("/arial") == std::string::npos) {  // no real Arial installed
    EXPECT_EQ(fonts["Arial (TrueType)"], fonts["Liberation Sans (TrueType)"]);
    EXPECT_EQ(fonts["Courier New Italic (TrueType)"], fonts["Liberation Mono Italic (TrueType)"]);
  }
  // No collections and no CFF fonts.
  for (const auto& f : fonts) {
    EXPECT_EQ(f.second.find(".ttc"), std::string::npos) << f.second;
    EXPECT_EQ(f.second.find(".otf"), std::string::npos) << f.second;
  }
}

TEST(FontRegistry, LinkColourHasTheBrowserDefault) {
  HKEY key = NULL;
  ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\Microsoft\\Internet Explorer\\Settings", 0, KEY_READ, &key),
            ERROR_SUCCESS);
  char data[64];
  DWORD size = sizeof data, type = 0;
  ASSERT_EQ(RegQueryValueEx(key, "Anchor Color", NULL, &type, reinterpret_cast<LPBYTE>(data), &size), ERROR_SUCCESS);
  EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));
  EXPECT_STREQ(data, "0,0,255");
  EXPECT_EQ(size, 8u);
  size = 3;
  EXPECT_EQ(RegQueryValueEx(key, "Anchor Color", NULL, &type, reinterpret_cast<LPBYTE>(data), &size), ERROR_MORE_DATA);
  EXPECT_EQ(size, 8u);
  size = 0;
  EXPECT_EQ(RegQueryValueEx(key, "anchor color", NULL, &type, NULL, &size), ERROR_SUCCESS);
  EXPECT_EQ(size, 8u);
  EXPECT_EQ(RegQueryValueEx(key, "Visited Color", NULL, &type, NULL, &size), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
}

TEST(FontRegistry, KeysPathsAndAccess) {
  HKEY key = NULL;
  EXPECT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, "Software\\NoSuchVendor", 0, KEY_READ, &key), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(key, nullptr);
  EXPECT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, kFontsKey, 0, KEY_WRITE, &key), ERROR_ACCESS_DENIED);
  EXPECT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, kFontsKey, 0, KEY_READ, &key), ERROR_FILE_NOT_FOUND);

  // An ancestor opens without values; a key below it opens relative to it,
  // in any letter case.
  HKEY parent = NULL, child = NULL;
  ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "software\\MICROSOFT\\", 0, KEY_READ, &parent), ERROR_SUCCESS);
  char name[64];
  DWORD cch = sizeof name;
  EXPECT_EQ(RegEnumValue(parent, 0, name, &cch, NULL, NULL, NULL, NULL), ERROR_NO_MORE_ITEMS);
  ASSERT_EQ(RegOpenKeyEx(parent, "Internet Explorer\\Settings", 0, KEY_READ, &child), ERROR_SUCCESS);
  cch = 5;  // too small for "Anchor Color"
  EXPECT_EQ(RegEnumValue(child, 0, name, &cch, NULL, NULL, NULL, NULL), ERROR_MORE_DATA);
  cch = sizeof name;
  DWORD size = 0;
  EXPECT_EQ(RegEnumValue(child, 0, name, &cch, NULL, NULL, NULL, &size), ERROR_SUCCESS);
  EXPECT_STREQ(name, "Anchor Color");
  EXPECT_EQ(cch, 12u);
  EXPECT_EQ(size, 8u);
  EXPECT_EQ(RegCloseKey(child), ERROR_SUCCESS);
  EXPECT_EQ(RegCloseKey(parent), ERROR_SUCCESS);
  // A closed key is refused rather than followed.
  EXPECT_EQ(RegCloseKey(child), ERROR_INVALID_HANDLE);
  EXPECT_EQ(RegQueryValueEx(child, "Anchor Color", NULL, NULL, NULL, &size), ERROR_INVALID_HANDLE);
  EXPECT_EQ(RegCloseKey(HKEY_LOCAL_MACHINE), ERROR_SUCCESS);
}

TEST(FontRegistry, ProvidersCanBeAddedAndReplaced) {
  const char path[] = "Software\\Test Vendor\\Test Key";
  REGISTRY_KEY_PROVIDER none = RegSetKeyProvider(HKEY_CURRENT_USER, path, [] {
    return std::vector<REGISTRY_VALUE>{RegMakeDwordValue("Number", 0x01020304),
                                       RegMakeMultiStringValue("List", {"a", "bc"})};
  });
  EXPECT_FALSE(none);
  HKEY key = NULL;
  ASSERT_EQ(RegOpenKey(HKEY_CURRENT_USER, path, &key), ERROR_SUCCESS);
  DWORD value = 0, size = sizeof value, type = 0;
  EXPECT_EQ(RegQueryValueEx(key, "Number", NULL, &type, reinterpret_cast<LPBYTE>(&value), &size), ERROR_SUCCESS);
  EXPECT_EQ(type, static_cast<DWORD>(REG_DWORD));
  EXPECT_EQ(value, 0x01020304u);
  char list[16];
  size = sizeof list;
  EXPECT_EQ(RegQueryValueEx(key, "List", NULL, &type, reinterpret_cast<LPBYTE>(list), &size), ERROR_SUCCESS);
  EXPECT_EQ(std::string(list, size), std::string("a\0bc\0\0", 6));
  RegCloseKey(key);
  // Removing the provider removes the key.
  EXPECT_TRUE(RegSetKeyProvider(HKEY_CURRENT_USER, path, REGISTRY_KEY_PROVIDER()));
  EXPECT_EQ(RegOpenKey(HKEY_CURRENT_USER, path, &key), ERROR_FILE_NOT_FOUND);
}

// ---- fonts folder ----------------------------------------------------------------------------

class FontsFolderTest : public FontTest {};

TEST_F(FontsFolderTest, FontsFolderFollowsXdgDataHome) {
  char path[MAX_PATH];
  std::string expected = dir_.file("data") + "/fonts";
  EXPECT_EQ(SHGetFolderPath(NULL, CSIDL_FONTS, NULL, SHGFP_TYPE_CURRENT, path), S_FALSE);  // not there yet
  EXPECT_EQ(path, expected);
  EXPECT_FALSE(SHGetSpecialFolderPath(NULL, path, CSIDL_FONTS, FALSE));
  EXPECT_EQ(SHGetFolderPathA(NULL, CSIDL_FONTS | CSIDL_FLAG_CREATE, NULL, SHGFP_TYPE_CURRENT, path), S_OK);
  struct stat st;
  EXPECT_EQ(stat(expected.c_str(), &st), 0);
  EXPECT_TRUE(S_ISDIR(st.st_mode));
  EXPECT_TRUE(SHGetSpecialFolderPath(NULL, path, CSIDL_FONTS, FALSE));

  setenv("XDG_DATA_HOME", "relative/path", 1);  // ignored, as XDG says
  std::string home = getenv("HOME") ? getenv("HOME") : "";
  if (!home.empty()) {
    SHGetFolderPath(NULL, CSIDL_FONTS, NULL, SHGFP_TYPE_CURRENT, path);
    EXPECT_EQ(path, home + "/.local/share/fonts");
  }
  EXPECT_EQ(SHGetFolderPath(NULL, 0x0005, NULL, SHGFP_TYPE_CURRENT, path), E_INVALIDARG);
}

// ---- file mapping ----------------------------------------------------------------------------

class FontFileMappingTest : public FontTest {};

TEST_F(FontFileMappingTest, ReadOnlyViewShowsTheFileAndOutlivesItsHandles) {
  std::string path = dir_.file("mapped.bin");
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

TEST_F(FontFileMappingTest, Failures) {
  std::string empty = dir_.file("empty.bin");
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

  std::string path = dir_.file("small.bin");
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

// ---- version ----------------------------------------------------------------------------------

TEST(FontSystemInfo, AnswersAsWindowsNT61) {
  OSVERSIONINFO vi;
  std::memset(&vi, 0, sizeof vi);
  vi.dwOSVersionInfoSize = sizeof vi;
  ASSERT_TRUE(GetVersionEx(&vi));
  EXPECT_EQ(vi.dwPlatformId, static_cast<DWORD>(VER_PLATFORM_WIN32_NT));
  EXPECT_EQ(vi.dwMajorVersion, 6u);
  EXPECT_EQ(vi.dwMinorVersion, 1u);
  EXPECT_EQ(vi.dwBuildNumber, 7601u);
  EXPECT_STREQ(vi.szCSDVersion, "Service Pack 1");
  OSVERSIONINFOEX ex;
  std::memset(&ex, 0, sizeof ex);
  ex.dwOSVersionInfoSize = sizeof ex;
  ASSERT_TRUE(GetVersionEx(&ex));
  EXPECT_EQ(ex.wServicePackMajor, 1);
  EXPECT_EQ(ex.wProductType, VER_NT_WORKSTATION);
  vi.dwOSVersionInfoSize = 12;
  EXPECT_FALSE(GetVersionEx(&vi));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
}

}  // namespace
