// Tests of the settings file's default path: the application directory of
// the running application object, "ZEL EMF", ".cfg"; saving and loading
// with an empty path use it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "ApplicationConfiguration.h"
#include "ScratchDir.h"
#include "WinAppEx.h"

CApplicationConfiguration g_Configuration;

namespace {

TEST(SettingsDefaultPath, IsBesideTheProgram) {
  testutil::ScratchDir dir;
  const std::string program = dir.file("Release/ZEL-EMF");  // "Release" is dropped
  std::filesystem::create_directories(dir.file("Release"));
  SetModuleFileNameOverride(program.c_str());
  {
    CWinAppEx app;
    EXPECT_EQ(std::string(CApplicationConfiguration::GetDefaultPath()), dir.path() + "/ZEL EMF.cfg");
    g_Configuration.Clear();
    g_Configuration.SetInt("units", "flow", 3);
    ASSERT_TRUE(g_Configuration.Save(CString()));
    EXPECT_TRUE(testutil::FileExists(dir.path() + "/ZEL EMF.cfg"));
    g_Configuration.Clear();
    ASSERT_TRUE(g_Configuration.Load(CString()));
    EXPECT_EQ(g_Configuration.GetInt("units", "flow"), 3);
  }
  SetModuleFileNameOverride(nullptr);
}

}  // namespace
