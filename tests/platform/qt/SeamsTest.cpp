// Tests of the test seams themselves and of the calls behind them: message
// boxes, file dialogs (filters, default extension, overwrite prompt),
// shell-open requests, beeps, window pictures.
#include "afx/Afxwin.h"
#include "win/TestSeams.h"

#include "ScratchDir.h"
#include "ids.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

namespace {

TEST(MessageBoxSeam, RecordsTextCaptionAndTypeAndReturnsTheAnswer) {
  TestSeams::ClearMessageBoxes();
  TestSeams::SetMessageBoxHandler(
      [](const TestSeams::MessageBoxRecord& box) { return (box.type & MB_TYPEMASK) == MB_YESNO ? IDNO : IDOK; });
  EXPECT_EQ(IDNO, ::MessageBox(nullptr, "Save changes?", "Confirm: ZEL EMF", MB_YESNO | MB_ICONQUESTION));
  TestSeams::SetMessageBoxHandler(nullptr);
  // Without a handler the offscreen box takes its default button.
  EXPECT_EQ(IDNO, ::MessageBox(nullptr, "Really?", "Confirm", MB_YESNO | MB_DEFBUTTON2));
  ASSERT_EQ(2u, TestSeams::MessageBoxes().size());
  const TestSeams::MessageBoxRecord& first = TestSeams::MessageBoxes()[0];
  EXPECT_STREQ("Save changes?", first.text);
  EXPECT_STREQ("Confirm: ZEL EMF", first.caption);
  EXPECT_EQ(static_cast<UINT>(MB_YESNO | MB_ICONQUESTION), first.type);
  EXPECT_EQ(IDNO, first.result);
}

TEST(FileDialogSeam, FilterDefaultExtensionAndOverwritePrompt) {
  testutil::ScratchDir dir;
  std::string existing = dir.file("case.xml");
  std::ofstream(existing) << "x";
  TestSeams::ClearFileDialogs();
  TestSeams::ClearMessageBoxes();
  std::string chosen = dir.file("case");
  TestSeams::SetFileDialogHandler([&](const TestSeams::FileDialogRecord&, CString& path) {
    path = chosen.c_str();
    return TRUE;
  });
  int answer = IDNO;
  TestSeams::SetMessageBoxHandler([&](const TestSeams::MessageBoxRecord&) { return answer; });
  CFileDialog save(FALSE, "xml", nullptr, OFN_OVERWRITEPROMPT, "XML files (*.xml)|*.xml|All files (*.*)|*.*||");
  // The default extension makes it the existing file: the user says no.
  EXPECT_EQ(IDCANCEL, save.DoModal());
  ASSERT_EQ(1u, TestSeams::MessageBoxes().size());
  answer = IDYES;
  EXPECT_EQ(IDOK, save.DoModal());
  EXPECT_STREQ(existing.c_str(), save.GetPathName());
  EXPECT_STREQ("case.xml", save.GetFileName());
  EXPECT_STREQ("xml", save.GetFileExt());
  ASSERT_FALSE(TestSeams::FileDialogs().empty());
  EXPECT_STREQ("XML files (*.xml)|*.xml|All files (*.*)|*.*|", TestSeams::FileDialogs()[0].filter);
  EXPECT_FALSE(TestSeams::FileDialogs()[0].bOpen);
  // An open dialog accepts only an existing file.
  chosen = dir.file("missing.xml");
  CFileDialog open(TRUE, "xml", nullptr, OFN_FILEMUSTEXIST, "XML files (*.xml)|*.xml||");
  EXPECT_EQ(IDCANCEL, open.DoModal());
  TestSeams::SetFileDialogHandler(nullptr);
  TestSeams::SetMessageBoxHandler(nullptr);
  // Without a handler the offscreen dialog is cancelled.
  EXPECT_EQ(IDCANCEL, open.DoModal());
}

TEST(ShellSeam, OpenRequestsAreCapturedAndOtherVerbsRefused) {
  TestSeams::ClearShellOpens();
  TestSeams::CaptureShellOpen(TRUE);
  HINSTANCE r = ::ShellExecute(nullptr, nullptr, "https://example.com/a b?x=$(rm -rf ~)", nullptr, nullptr, SW_SHOW);
  EXPECT_GT(reinterpret_cast<INT_PTR>(r), 32);
  EXPECT_LE(reinterpret_cast<INT_PTR>(::ShellExecute(nullptr, "print", "x.pdf", nullptr, nullptr, SW_SHOW)), 32);
  EXPECT_LE(reinterpret_cast<INT_PTR>(::ShellExecute(nullptr, "open", "", nullptr, nullptr, SW_SHOW)), 32);
  TestSeams::CaptureShellOpen(FALSE);
  ASSERT_EQ(1u, TestSeams::ShellOpens().size());
  EXPECT_STREQ("https://example.com/a b?x=$(rm -rf ~)", TestSeams::ShellOpens()[0].file);
  EXPECT_EQ(SW_SHOW, TestSeams::ShellOpens()[0].nShowCmd);
  // A file that does not exist is refused before anything is started.
  EXPECT_EQ(SE_ERR_FNF, reinterpret_cast<INT_PTR>(
                            ::ShellExecute(nullptr, "open", "/nonexistent/zel.pdf", nullptr, nullptr, SW_SHOW)));
}

// Also in a process of its own, before any window made the toolkit's
// application object (the beep itself needs one).
TEST(BeepSeam, BeepsAreCounted) {
  TestSeams::ResetBeepCount();
  ::MessageBeep(MB_ICONEXCLAMATION);
  ::MessageBeep(0xFFFFFFFF);
  EXPECT_EQ(2, TestSeams::BeepCount());
}

TEST(GrabSeam, AWindowIsWrittenAsPng) {
  testutil::ScratchDir dir;
  CDialog dlg(IDD_KEYS);
  ASSERT_TRUE(dlg.Create(IDD_KEYS, nullptr));
  dlg.ShowWindow(SW_SHOW);
  std::string path = dir.file("keys.png");
  ASSERT_TRUE(TestSeams::GrabWindowToPng(dlg.m_hWnd, path.c_str()));
  std::ifstream in(path, std::ios::binary);
  char sig[8] = {};
  in.read(sig, 8);
  EXPECT_EQ(0, std::memcmp(sig, "\x89PNG\r\n\x1a\n", 8));
  // The dialog's face colour is the system's button face.
  EXPECT_EQ(::GetSysColor(COLOR_BTNFACE), TestSeams::GrabPixel(dlg.m_hWnd, 1, 1));
  dlg.DestroyWindow();
}

}  // namespace
