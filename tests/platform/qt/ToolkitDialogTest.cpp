// ToolkitDialogTest.cpp - the toolkit's own file dialog as the user sees it
// (the real dialog, through the toolkit-dialog seam): translated into the
// interface language (it stayed English in the German program) and centred
// over its owner. Pictures go to $ZEL_PICTURE_DIR when it is set.
#include "afx/Afxwin.h"
#include "afx/CommonDialogs.h"
#include "win/Locale.h"
#include "win/TestSeams.h"

#include "ids.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

void Picture(const TestSeams::ToolkitDialogView& view, const std::string& name) {
  const char* dir = std::getenv("ZEL_PICTURE_DIR");
  if (dir != nullptr) {
    EXPECT_TRUE(view.grab((std::string(dir) + "/" + name + ".png").c_str()));
  }
}

struct LanguageCase {
  const char* language;
  const char* openText;  // the accepting button, Windows-1252
  const char* saveText;
};

class ToolkitFileDialog : public ::testing::TestWithParam<LanguageCase> {
 protected:
  void TearDown() override {
    TestSeams::SetToolkitDialogHandler(nullptr);
    SetThreadPreferredUILanguages(MUI_LANGUAGE_NAME, "en\0", nullptr);
    TestSeams::SetDesktopSize(0, 0);
  }
};

TEST_P(ToolkitFileDialog, SpeaksTheInterfaceLanguageAndOpensCentredOverItsOwner) {
  const LanguageCase& c = GetParam();
  ASSERT_TRUE(SetThreadPreferredUILanguages(MUI_LANGUAGE_NAME, c.language, nullptr));
  CDialog owner(IDD_NOTIFY);
  ASSERT_TRUE(owner.Create(IDD_NOTIFY, nullptr));
  owner.SetWindowPos(nullptr, 300, 200, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  owner.ShowWindow(SW_SHOW);
  for (bool open : {true, false}) {
    TestSeams::ToolkitDialogView seen{};
    int shown = 0;
    TestSeams::SetToolkitDialogHandler([&](const TestSeams::ToolkitDialogView& view) {
      ++shown;
      seen = view;
      Picture(view, std::string("file-dialog-") + c.language + (open ? "-open" : "-save"));
    });
    char file[260] = "";
    OPENFILENAME ofn = {};
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = owner.m_hWnd;
    ofn.lpstrFilter = "Data files (*.xml)\0*.xml\0\0";
    ofn.lpstrFile = file;
    ofn.nMaxFile = sizeof file;
    EXPECT_FALSE(open ? GetOpenFileName(&ofn) : GetSaveFileName(&ofn)) << "cancelled";
    ASSERT_EQ(1, shown);
    EXPECT_STREQ(open ? c.openText : c.saveText, seen.acceptText) << c.language;
    // Under a window manager the dialog is placed before the manager frames
    // it, so its frame is not counted yet: within a title bar or two there.
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    const int tolerance = platform != nullptr && std::string(platform) == "offscreen" ? 2 : 60;
    const CRect dialog(seen.rcDialog), frame(seen.rcOwner);
    EXPECT_NEAR(frame.CenterPoint().x, dialog.CenterPoint().x, tolerance) << c.language;
    EXPECT_NEAR(frame.CenterPoint().y, dialog.CenterPoint().y, tolerance) << c.language;
  }
  owner.DestroyWindow();
}

INSTANTIATE_TEST_SUITE_P(Languages, ToolkitFileDialog,
                         ::testing::Values(LanguageCase{"de\0",
                                                        "&\xd6"
                                                        "ffnen",
                                                        "S&peichern"},
                                           LanguageCase{"en\0", "&Open", "&Save"}));

}  // namespace
