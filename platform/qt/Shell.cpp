// Shell.cpp - ShellExecute of the Qt backend: "open" hands a URL or a file
// to the desktop's handler (xdg-open).
//
// In platform/qt. The target is passed as one element of an argument
// vector to a started process, never through a shell, so no character of it
// is interpreted; a relative file name that begins with '-' is given as
// "./name" so that it cannot be read as an option. A test can capture the
// request instead.
#include "TestSeams_p.h"
#include "WindowImpl_p.h"

#include <QProcess>

using namespace zel;

HINSTANCE ShellExecute(HWND, LPCSTR lpOperation, LPCSTR lpFile, LPCSTR lpParameters, LPCSTR lpDirectory, INT nShowCmd) {
  auto result = [](INT_PTR v) { return reinterpret_cast<HINSTANCE>(v); };
  if (lpFile == nullptr || *lpFile == '\0') return result(SE_ERR_FNF);
  if (lpOperation != nullptr && *lpOperation != '\0' && _stricmp(lpOperation, "open") != 0) {
    return result(SE_ERR_NOASSOC);
  }
  if (CapturingShell()) {
    TestSeams::ShellOpenRecord rec;
    rec.verb = lpOperation != nullptr ? lpOperation : "";
    rec.file = lpFile;
    rec.parameters = lpParameters != nullptr ? lpParameters : "";
    rec.directory = lpDirectory != nullptr ? lpDirectory : "";
    rec.nShowCmd = nShowCmd;
    RecordShellOpen(rec);
    return result(42);
  }
  std::string target = lpFile;
  bool isUrl = target.find("://") != std::string::npos || _strnicmp(lpFile, "mailto:", 7) == 0;
  if (!isUrl) {
    if (GetFileAttributes(target.c_str()) == INVALID_FILE_ATTRIBUTES) return result(SE_ERR_FNF);
    if (target[0] == '-') target = "./" + target;
  }
  EnsureGuiApplication();
  // The program's names are 1252; the toolkit hands the name on in the
  // system's encoding.
  QString arg = ToQt(target);
  if (!QProcess::startDetached(QStringLiteral("xdg-open"), QStringList{arg})) return result(SE_ERR_NOASSOC);
  return result(42);
}
