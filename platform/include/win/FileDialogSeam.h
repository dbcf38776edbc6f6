// FileDialogSeam.h - a test seam of the file dialogs that answers as the
// toolkit's dialog does: with the chosen path as Unicode (UTF-8), which may
// hold characters the program's Windows-1252 names cannot.
//
// In the platform layer (platform/include; implemented in
// platform/qt/FileDialog.cpp). Only tests include it. While set it answers
// every file dialog instead of TestSeams::SetFileDialogHandler's handler,
// and its answer is checked and converted exactly as the user's choice is:
// a name 1252 cannot hold is refused with a message box and the dialog
// ends as cancelled.
#pragma once

#include "win/TestSeams.h"

#include <functional>
#include <string>

namespace TestSeams {
typedef std::function<BOOL(const FileDialogRecord& dialog, std::string& chosenUtf8)> ToolkitFileDialogHandler;
void SetToolkitFileDialogHandler(ToolkitFileDialogHandler handler);
}  // namespace TestSeams
