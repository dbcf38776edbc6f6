// FileDialog.cpp - the file open and save dialogs of the Qt backend
// (GetOpenFileName, GetSaveFileName).
//
// In platform/qt. The Windows filter list (description and patterns,
// zero-separated) becomes the toolkit's filter strings; the chosen name gets
// the default extension when it has none. A test's handler may choose the
// file; under the offscreen platform without a handler the dialog is
// cancelled. With a handler the overwrite and must-exist rules are applied
// here, as the toolkit's dialog applies them for the user. A dialog given no
// folder opens where the last file of its kind was opened or saved in this
// run.
#include "TestSeams_p.h"
#include "WindowImpl_p.h"

#include "win/CodePage.h"
#include "win/FileDialogSeam.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

#include <map>

using namespace zel;

namespace {
DWORD s_lastError = 0;
TestSeams::ToolkitFileDialogHandler s_toolkitHandler;

struct FilterPair {
  std::string description;
  std::string patterns;
};

std::vector<FilterPair> ParseFilter(LPCSTR f) {
  std::vector<FilterPair> out;
  if (f == nullptr) return out;
  while (*f != '\0') {
    FilterPair p;
    p.description = f;
    f += p.description.size() + 1;
    if (*f == '\0') break;
    p.patterns = f;
    f += p.patterns.size() + 1;
    out.push_back(p);
  }
  return out;
}

// The folder of the file last opened or saved through the toolkit's dialog
// in this run, by the kind of file (its default extension, else its filter):
// a dialog given no folder opens there, as the platform's common dialog does.
std::map<std::string, QString> s_lastFolders;

std::string KindOf(LPOPENFILENAME ofn, const std::vector<FilterPair>& filters) {
  if (ofn->lpstrDefExt != nullptr && *ofn->lpstrDefExt != '\0') return std::string(".") + ofn->lpstrDefExt;
  std::string kind;
  for (const FilterPair& p : filters) kind += p.patterns + "|";
  return kind;
}

QString QtFilter(const FilterPair& p) {
  QString desc = ToQt(p.description).trimmed();
  int paren = desc.lastIndexOf(QLatin1Char('('));
  if (paren > 0 && desc.endsWith(QLatin1Char(')'))) desc = desc.left(paren).trimmed();
  QString pats = ToQt(p.patterns);
  pats.replace(QLatin1Char(';'), QLatin1Char(' '));
  return desc + QStringLiteral(" (") + pats + QLatin1Char(')');
}

bool FileExists(const std::string& path) { return GetFileAttributes(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

std::string WithDefaultExtension(const std::string& path, LPCSTR defExt) {
  if (defExt == nullptr || *defExt == '\0') return path;
  size_t slash = path.find_last_of('/');
  size_t dot = path.find_last_of('.');
  if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) return path;
  return path + "." + defExt;
}

BOOL Finish(LPOPENFILENAME ofn, const std::string& path, int filterIndex) {
  if (ofn->lpstrFile == nullptr || path.size() + 1 > ofn->nMaxFile) {
    s_lastError = FNERR_BUFFERTOOSMALL;
    if (ofn->lpstrFile != nullptr && ofn->nMaxFile >= 2) {
      // The size needed, as Windows reports it.
      WORD need = static_cast<WORD>(std::min<size_t>(path.size() + 1, 0xFFFF));
      std::memcpy(ofn->lpstrFile, &need, 2);
    }
    return FALSE;
  }
  std::memcpy(ofn->lpstrFile, path.c_str(), path.size() + 1);
  size_t slash = path.find_last_of('/');
  size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
  size_t dot = path.find_last_of('.');
  ofn->nFileOffset = static_cast<WORD>(nameStart);
  ofn->nFileExtension = static_cast<WORD>((dot != std::string::npos && dot > nameStart) ? dot + 1 : path.size());
  if (ofn->lpstrFileTitle != nullptr && ofn->nMaxFileTitle > 0) {
    lstrcpyn(ofn->lpstrFileTitle, path.c_str() + nameStart, static_cast<int>(ofn->nMaxFileTitle));
  }
  if (filterIndex > 0) ofn->nFilterIndex = static_cast<DWORD>(filterIndex);
  return TRUE;
}

BOOL RunFileDialog(LPOPENFILENAME ofn, bool open) {
  s_lastError = 0;
  if (ofn == nullptr) return FALSE;
  EnsureGuiApplication();
  std::vector<FilterPair> filters = ParseFilter(ofn->lpstrFilter);
  TestSeams::FileDialogRecord rec;
  rec.bOpen = open;
  rec.title = ofn->lpstrTitle != nullptr ? ofn->lpstrTitle : "";
  for (const FilterPair& p : filters) {
    rec.filter += p.description.c_str();
    rec.filter += "|";
    rec.filter += p.patterns.c_str();
    rec.filter += "|";
  }
  rec.defExt = ofn->lpstrDefExt != nullptr ? ofn->lpstrDefExt : "";
  rec.initialFile = ofn->lpstrFile != nullptr ? ofn->lpstrFile : "";
  rec.flags = ofn->Flags;
  RecordFileDialog(rec);

  const DialogRoute route = RouteOfDialog(s_toolkitHandler || FileDialogHook());
  if (route == DialogRoute::Headless) return FALSE;  // cancelled
  if (route == DialogRoute::TestHandler) {
    CString chosen;
    if (s_toolkitHandler) {
      std::string utf8, name;
      if (!s_toolkitHandler(rec, utf8) || !ProgramNameOfChoice(ofn->hwndOwner, utf8, rec.title, &name)) return FALSE;
      chosen = name.c_str();
    } else if (!FileDialogHook()(rec, chosen)) {
      return FALSE;
    }
    std::string path = WithDefaultExtension(chosen.GetString(), ofn->lpstrDefExt);
    if (open && (ofn->Flags & OFN_FILEMUSTEXIST) && !FileExists(path)) return FALSE;
    if (!open && (ofn->Flags & OFN_OVERWRITEPROMPT) && FileExists(path)) {
      CString question;
      question.Format("%s already exists.\nDo you want to replace it?", path.c_str());
      if (MessageBox(ofn->hwndOwner, question, rec.title.IsEmpty() ? "Save As" : rec.title.GetString(),
                     MB_YESNO | MB_ICONWARNING) != IDYES) {
        return FALSE;
      }
    }
    return Finish(ofn, path, static_cast<int>(ofn->nFilterIndex));
  }

  HWND owner = TopLevelOf(ofn->hwndOwner);
  QFileDialog dlg(owner != nullptr ? owner->outer.data() : nullptr);
  dlg.setAcceptMode(open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
  dlg.setFileMode(open ? ((ofn->Flags & OFN_FILEMUSTEXIST) ? QFileDialog::ExistingFile : QFileDialog::AnyFile)
                       : QFileDialog::AnyFile);
  if (!rec.title.IsEmpty()) dlg.setWindowTitle(ToQt(rec.title.GetString()));
  QStringList qfilters;
  for (const FilterPair& p : filters) qfilters << QtFilter(p);
  if (!qfilters.isEmpty()) {
    dlg.setNameFilters(qfilters);
    int idx = static_cast<int>(ofn->nFilterIndex) - 1;
    if (idx >= 0 && idx < qfilters.size()) dlg.selectNameFilter(qfilters[idx]);
  }
  if (ofn->lpstrDefExt != nullptr) dlg.setDefaultSuffix(ToQt(ofn->lpstrDefExt));
  if (!(ofn->Flags & OFN_OVERWRITEPROMPT)) dlg.setOption(QFileDialog::DontConfirmOverwrite, true);
  const std::string kind = KindOf(ofn, filters);
  if (ofn->lpstrInitialDir != nullptr) {
    dlg.setDirectory(ToQt(ofn->lpstrInitialDir));
  } else if (std::string(rec.initialFile.GetString()).find('/') == std::string::npos) {
    // Always set: the toolkit would otherwise open where any dialog of the
    // run last looked, whatever kind of file it was for.
    auto last = s_lastFolders.find(kind);
    dlg.setDirectory(last != s_lastFolders.end() ? last->second : QDir::currentPath());
  }
  if (!rec.initialFile.IsEmpty()) dlg.selectFile(ToQt(rec.initialFile.GetString()));
  std::string name;
  do {
    if (ExecToolkitDialog(dlg, ofn->hwndOwner) != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return FALSE;
  } while (!ProgramNameOfChoice(ofn->hwndOwner, dlg.selectedFiles().front().toStdString(), rec.title, &name));
  std::string path = WithDefaultExtension(name, ofn->lpstrDefExt);
  s_lastFolders[kind] = QFileInfo(dlg.selectedFiles().front()).absolutePath();
  int index = static_cast<int>(qfilters.indexOf(dlg.selectedNameFilter())) + 1;
  return Finish(ofn, path, index);
}
}  // namespace

void TestSeams::SetToolkitFileDialogHandler(ToolkitFileDialogHandler handler) { s_toolkitHandler = std::move(handler); }

BOOL GetOpenFileName(LPOPENFILENAME lpofn) { return RunFileDialog(lpofn, true); }
BOOL GetSaveFileName(LPOPENFILENAME lpofn) { return RunFileDialog(lpofn, false); }
DWORD CommDlgExtendedError() { return s_lastError; }

namespace zel {
// The print dialog reports its errors through the same call.
void SetCommDlgError(DWORD dwError) { s_lastError = dwError; }

bool ProgramNameOfChoice(HWND owner, const std::string& utf8, const CString& title, std::string* pPath) {
  if (Utf8ToCp1252Exact(utf8.c_str(), pPath)) return true;
  CString text;
  text.Format(AfxGetPlatformText(AFX_PLATFORM_TEXT_FILE_NAME_UNUSABLE), Utf8ToCp1252(utf8.c_str()).c_str());
  MessageBox(owner, text, title.IsEmpty() ? AfxGetPlatformText(AFX_PLATFORM_TEXT_FILE_NAME_CAPTION) : title.GetString(),
             MB_OK | MB_ICONERROR);
  return false;
}
}  // namespace zel
