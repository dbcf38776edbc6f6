// NoResourceTableTest.cpp - a program that links no resource table: it
// links (the platform layer's weak empty table) and has no resources.
#include <gtest/gtest.h>

#include "win/Resource.h"
#include "win/Version.h"

TEST(NoResourceTable, TheProgramHasNoResources) {
  SetLastError(0);
  EXPECT_EQ(FindResource(nullptr, MAKEINTRESOURCE(105), RT_RCDATA), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_RESOURCE_DATA_NOT_FOUND));
  char text[8] = "x";
  EXPECT_EQ(LoadString(AfxGetInstanceHandle(), 1, text, sizeof text), 0);
  EXPECT_STREQ(text, "");
  char path[4096];
  ASSERT_GT(GetModuleFileName(nullptr, path, sizeof path), 0u);
  EXPECT_EQ(GetFileVersionInfoSize(path, nullptr), 0u);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_RESOURCE_TYPE_NOT_FOUND));
}
