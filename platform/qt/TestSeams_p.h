// TestSeams_p.h - what the backend's message boxes, file and print dialogs,
// shell calls and beeps ask of the test seams (win/TestSeams.h), and the one
// place that decides how a dialog waiting for the user is answered.
//
// In platform/qt (implemented in TestSeams.cpp). Only the backend includes it.
#pragma once

#include "win/TestSeams.h"

class QDialog;

namespace zel {

// ---- records and handlers of the seams ----
const TestSeams::MessageBoxHandler& MessageBoxHook();
void RecordMessageBox(const TestSeams::MessageBoxRecord& r);
const TestSeams::FileDialogHandler& FileDialogHook();
void RecordFileDialog(const TestSeams::FileDialogRecord& r);
bool CapturingShell();
void RecordShellOpen(const TestSeams::ShellOpenRecord& r);
void CountBeep();
// The desktop size a test gave (0, 0: the screen's); Application.cpp.
void SetDesktopSizeOverride(int cx, int cy);

// ---- who answers ----
// Whether no user is at the screen: the toolkit's offscreen (or minimal)
// platform. A window that waits for the user there ends at once.
bool IsHeadless();

enum class DialogRoute {
  Toolkit,      // the toolkit's own dialog, shown to the user (or to a test's toolkit-dialog handler)
  TestHandler,  // the test's handler of that kind of dialog answers
  Headless,     // nobody answers: the caller ends it as its contract says (cancelled, the default button)
};
// How a message box, file or print dialog runs: a test's toolkit-dialog
// handler comes first (the real dialog, also headless), then the test's
// handler of its kind (bHasTestHandler), then the user at a display.
DialogRoute RouteOfDialog(bool bHasTestHandler);

// Whether a test's toolkit-dialog handler is set.
bool HasToolkitDialogHandler();
// Runs one of the toolkit's own dialogs (file, print, message box) modally
// over hOwner; with the toolkit-dialog handler it is shown to the handler,
// which may answer it with keys, and is cancelled if still open.
int ExecToolkitDialog(QDialog& dialog, HWND hOwner);

}  // namespace zel
