// Tests of libcups loaded at the first printer call: before it the process
// maps no libcups (nor the TLS and Kerberos libraries it brings); a libcups
// that cannot be loaded makes every printer call fail as an unreachable
// printer does, with its message and a line on stderr. Each case in a
// process of its own: libcups is loaded once per process.
#include "afx/Afxwin.h"
#include "win/TestSeams.h"

#include "ScratchDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

std::string MappedFiles() { return testutil::ReadFile("/proc/self/maps"); }

bool Mapped(const std::string& library) { return MappedFiles().find("/" + library) != std::string::npos; }

size_t UnreachableMessages() {
  size_t n = 0;
  for (const auto& box : TestSeams::MessageBoxes())
    if (box.text == "The printer could not be reached.") ++n;
  return n;
}

BOOL AskForTheDefaultPrinter() {
  PRINTDLG pd = {};
  pd.lStructSize = sizeof(pd);
  pd.Flags = PD_RETURNDEFAULT | PD_RETURNDC;
  const BOOL ok = PrintDlg(&pd);
  if (pd.hDC != nullptr) DeleteDC(pd.hDC);
  GlobalFree(pd.hDevMode);
  GlobalFree(pd.hDevNames);
  return ok;
}

class Libcups : public ::testing::Test {
 protected:
  // No scheduler behind the socket: the printer calls fail at once.
  void SetUp() override { setenv("CUPS_SERVER", m_dir.file("no-scheduler.sock").c_str(), 1); }
  testutil::ScratchDir m_dir;
};

TEST_F(Libcups, IsLoadedByTheFirstPrinterCallAndNotBefore) {
  ::MessageBox(nullptr, "start", "start", MB_OK);  // the toolkit's application object, offscreen
  EXPECT_FALSE(Mapped("libcups.so")) << MappedFiles();
  EXPECT_FALSE(Mapped("libgnutls.so")) << MappedFiles();
  EXPECT_FALSE(Mapped("libkrb5.so")) << MappedFiles();

  EXPECT_FALSE(AskForTheDefaultPrinter());
  EXPECT_TRUE(Mapped("libcups.so"));
}

TEST_F(Libcups, ThatCannotBeLoadedIsAPrinterThatCannotBeReached) {
  TestSeams::SetCupsLibraryName("libcups-not-installed.so.2");
  ::MessageBox(nullptr, "start", "start", MB_OK);
  TestSeams::ClearMessageBoxes();

  ::testing::internal::CaptureStderr();
  EXPECT_FALSE(AskForTheDefaultPrinter());
  const std::string log = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(1u, UnreachableMessages());
  EXPECT_NE(std::string::npos, log.find("libcups-not-installed.so.2 could not be loaded")) << log;

  // Every other way to a printer fails too, once the verdict has expired.
  TestSeams::ForgetPrinterSchedulerVerdict();
  EXPECT_EQ(nullptr, CreateDC(nullptr, "ZelPdf", nullptr, nullptr));
  CWinApp app;
  PRINTDLG defaults = {};
  EXPECT_FALSE(app.GetPrinterDeviceDefaults(&defaults));
  EXPECT_EQ(2u, UnreachableMessages());
  EXPECT_FALSE(Mapped("libcups.so"));
}

}  // namespace
