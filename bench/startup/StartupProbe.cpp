// StartupProbe.cpp - the program with an entry that quits as soon as the
// main dialog is up and painted: when its modal loop begins, the modal-dialog
// test seam runs the event loop until the main window has been painted once
// (PaintWatch.h, as the floor programs wait) and ends the dialog, so the
// process runs the whole start-up, shows and paints the main window and
// shuts down as the user's program does.
//
// With ZEL_STARTUP_STAMPS set, it writes three readings of the monotonic
// clock into that file (nanoseconds, one a line): its entry, the main
// dialog's modal loop beginning and the return from the program's main
// function, so that the bench can split one run into phases.
#include "PaintWatch.h"
#include "ZELMIDApp.h"
#include "ZELVORDlg.h"
#include "afx/WinApp.h"
#include "win/TestSeams.h"

#include <time.h>

#include <cstdio>
#include <cstdlib>

namespace {
// Made with the application object, before any window is shown.
PaintWatch* s_watch = nullptr;
void MakePaintWatch() { s_watch = new PaintWatch; }
Q_COREAPP_STARTUP_FUNCTION(MakePaintWatch)

long long Now() {
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<long long>(ts.tv_sec) * 1000000000LL + ts.tv_nsec;
}
}  // namespace

int main(int argc, char** argv) {
  const long long entered = Now();
  static long long s_modal = 0;
  TestSeams::SetModalDialogHandler([](CWnd* pDialog) {
    if (pDialog != static_cast<CWnd*>(theApp.m_pMainDlg)) return;
    s_modal = Now();
    if (s_watch == nullptr || !s_watch->WaitForPaint()) std::exit(3);
    theApp.m_pMainDlg->EndDialog(IDCANCEL);
  });
  const int rc = AfxWinMain(argc, argv);
  if (const char* stamps = std::getenv("ZEL_STARTUP_STAMPS")) {
    if (FILE* f = std::fopen(stamps, "w")) {
      std::fprintf(f, "%lld\n%lld\n%lld\n", entered, s_modal, Now());
      std::fclose(f);
    }
  }
  return rc;
}
