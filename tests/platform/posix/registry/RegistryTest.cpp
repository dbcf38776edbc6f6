// RegistryTest.cpp - the registry of the POSIX layer: the installed fonts
// key answered from fontconfig, the browser's link colour, opening, reading
// and closing keys, and the key providers.
//
// fontconfig sees only a folder of this program's own (made before main,
// named by FONTCONFIG_FILE): links to the fonts tools/install-deps.sh
// installs (fonts-dejavu-core, fonts-liberation2), by file name, and the
// fixtures in data/ (a CFF font and a collection). Which other fonts the
// machine has changes nothing here.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "ScratchDir.h"
#include "win/Kernel.h"
#include "win/Registry.h"

namespace {

const char kFontsKey[] = "Software\\Microsoft\\Windows NT\\CurrentVersion\\Fonts";
const char kDejaVu[] = "/usr/share/fonts/truetype/dejavu/";
const char kLiberation[] = "/usr/share/fonts/truetype/liberation2/";

// The font files fontconfig is given: the install script's by name, the
// fixtures from data/.
struct FontFolder {
  std::vector<std::string> files;
  std::string missing;  // the files that are not there
  FontFolder() {
    for (const char* name : {"DejaVuSans.ttf", "DejaVuSans-BoldOblique.ttf"})
      files.push_back(std::string(kDejaVu) + name);
    for (const char* family : {"Sans", "Mono", "Serif"})
      for (const char* style : {"Regular", "Bold", "Italic", "BoldItalic"})
        files.push_back(std::string(kLiberation) + "Liberation" + family + "-" + style + ".ttf");
    files.push_back(std::string(ZEL_TEST_DATA_DIR) + "/cff.otf");
    files.push_back(std::string(ZEL_TEST_DATA_DIR) + "/collection.ttc");

    const std::string fonts = dir.file("fonts");
    mkdir(fonts.c_str(), 0700);
    for (const std::string& f : files) {
      if (access(f.c_str(), R_OK) != 0 || symlink(f.c_str(), (fonts + f.substr(f.rfind('/'))).c_str()) != 0)
        missing += " " + f;
    }
    const std::string conf = dir.file("fonts.conf");
    testutil::WriteFile(conf,
                        "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n<fontconfig>\n"
                        "  <dir>" +
                            fonts + "</dir>\n  <cachedir>" + dir.file("cache") + "</cachedir>\n</fontconfig>\n");
    setenv("FONTCONFIG_FILE", conf.c_str(), 1);
  }
  // The folder the key's values point into.
  std::string Folder() const { return dir.file("fonts") + "/"; }
  testutil::ScratchDir dir;
};
// Before main: the registry reads fontconfig's configuration once.
const FontFolder g_fonts;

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
    EXPECT_EQ(type, static_cast<DWORD>(REG_SZ)) << name;
    if (type == REG_SZ) values[name] = reinterpret_cast<char*>(data);
  }
  RegCloseKey(key);
  return values;
}

// ---- the installed fonts ------------------------------------------------------------------

TEST(FontRegistry, InstalledTrueTypeFontsComeFromFontconfig) {
  ASSERT_EQ("", g_fonts.missing) << "tools/install-deps.sh installs these fonts";
  const std::map<std::string, std::string> fonts = StringValues(HKEY_LOCAL_MACHINE, kFontsKey);
  const std::string in = g_fonts.Folder();
  // Every single-face TrueType file under its Windows name: Book as the bare
  // family, Oblique written Italic, the style words after the family. The
  // report faces answer with the metric-compatible Liberation files. The CFF
  // font and both faces of the collection are left out.
  const std::map<std::string, std::string> expected = {
      {"DejaVu Sans (TrueType)", in + "DejaVuSans.ttf"},
      {"DejaVu Sans Bold Italic (TrueType)", in + "DejaVuSans-BoldOblique.ttf"},
      {"Liberation Sans (TrueType)", in + "LiberationSans-Regular.ttf"},
      {"Liberation Sans Bold (TrueType)", in + "LiberationSans-Bold.ttf"},
      {"Liberation Sans Italic (TrueType)", in + "LiberationSans-Italic.ttf"},
      {"Liberation Sans Bold Italic (TrueType)", in + "LiberationSans-BoldItalic.ttf"},
      {"Liberation Mono (TrueType)", in + "LiberationMono-Regular.ttf"},
      {"Liberation Mono Bold (TrueType)", in + "LiberationMono-Bold.ttf"},
      {"Liberation Mono Italic (TrueType)", in + "LiberationMono-Italic.ttf"},
      {"Liberation Mono Bold Italic (TrueType)", in + "LiberationMono-BoldItalic.ttf"},
      {"Liberation Serif (TrueType)", in + "LiberationSerif-Regular.ttf"},
      {"Liberation Serif Bold (TrueType)", in + "LiberationSerif-Bold.ttf"},
      {"Liberation Serif Italic (TrueType)", in + "LiberationSerif-Italic.ttf"},
      {"Liberation Serif Bold Italic (TrueType)", in + "LiberationSerif-BoldItalic.ttf"},
      {"Arial (TrueType)", in + "LiberationSans-Regular.ttf"},
      {"Arial Bold (TrueType)", in + "LiberationSans-Bold.ttf"},
      {"Arial Italic (TrueType)", in + "LiberationSans-Italic.ttf"},
      {"Arial Bold Italic (TrueType)", in + "LiberationSans-BoldItalic.ttf"},
      {"Courier New (TrueType)", in + "LiberationMono-Regular.ttf"},
      {"Courier New Bold (TrueType)", in + "LiberationMono-Bold.ttf"},
      {"Courier New Italic (TrueType)", in + "LiberationMono-Italic.ttf"},
      {"Courier New Bold Italic (TrueType)", in + "LiberationMono-BoldItalic.ttf"},
      {"Times New Roman (TrueType)", in + "LiberationSerif-Regular.ttf"},
      {"Times New Roman Bold (TrueType)", in + "LiberationSerif-Bold.ttf"},
      {"Times New Roman Italic (TrueType)", in + "LiberationSerif-Italic.ttf"},
      {"Times New Roman Bold Italic (TrueType)", in + "LiberationSerif-BoldItalic.ttf"},
  };
  EXPECT_EQ(expected, fonts);
}

// ---- the browser's settings, keys ----------------------------------------------------------

TEST(Registry, LinkColourHasTheBrowserDefault) {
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

TEST(Registry, KeysPathsAndAccess) {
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

TEST(Registry, ProvidersCanBeAddedAndReplaced) {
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

}  // namespace
