// SHGetFolderPath and SHGetSpecialFolderPath: the fonts folder under
// XDG_DATA_HOME, made on demand.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <string>

#include "ScratchDir.h"
#include "win/ShellFolders.h"

namespace {

class ShellFolders : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* v = std::getenv("XDG_DATA_HOME");
    hadData_ = v != nullptr;
    data_ = v ? v : "";
    setenv("XDG_DATA_HOME", dir_.file("data").c_str(), 1);
  }
  void TearDown() override {
    if (hadData_)
      setenv("XDG_DATA_HOME", data_.c_str(), 1);
    else
      unsetenv("XDG_DATA_HOME");
  }
  testutil::ScratchDir dir_;

 private:
  bool hadData_ = false;
  std::string data_;
};

TEST_F(ShellFolders, FontsFolderFollowsXdgDataHome) {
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

}  // namespace
