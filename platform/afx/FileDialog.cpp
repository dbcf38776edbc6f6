// FileDialog.cpp - CFileDialog: the framework's open/save dialog over
// GetOpenFileName / GetSaveFileName, with the framework's filter strings
// ("description|patterns|...||").
//
// In platform/afx (toolkit-neutral).
#include "WndBackend_p.h"

IMPLEMENT_DYNAMIC(CFileDialog, CDialog)

CFileDialog::CFileDialog(BOOL bOpenFileDialog, LPCTSTR lpszDefExt, LPCTSTR lpszFileName, DWORD dwFlags,
                         LPCTSTR lpszFilter, CWnd* pParentWnd, DWORD)
    : CDialog(), m_ofn(), m_bOpenFileDialog(bOpenFileDialog), m_szFileName(), m_szFileTitle() {
  // The last constructor argument is ignored. OFN_EXPLORER and OFN_ENABLESIZING are always added
  // to the caller's flags, and nFilterIndex 1 selects the first filter pair.
  m_pParentWnd = pParentWnd;
  m_ofn.lStructSize = sizeof(m_ofn);
  m_ofn.lpstrFile = m_szFileName;
  // The sizes are the byte sizes of the char buffers, which equal their character counts here.
  m_ofn.nMaxFile = sizeof(m_szFileName);
  m_ofn.lpstrFileTitle = m_szFileTitle;
  m_ofn.nMaxFileTitle = sizeof(m_szFileTitle);
  m_ofn.Flags = dwFlags | OFN_EXPLORER | OFN_ENABLESIZING;
  m_ofn.nFilterIndex = 1;
  if (lpszDefExt != nullptr) {
    m_strDefExt = lpszDefExt;
    m_ofn.lpstrDefExt = m_strDefExt;
  }
  // lstrcpyn truncates a longer name to fit the buffer and keeps the terminating zero.
  if (lpszFileName != nullptr) lstrcpyn(m_szFileName, lpszFileName, static_cast<int>(sizeof(m_szFileName)));
  if (lpszFilter != nullptr) {
    // The framework's '|' separators become the zero bytes of the Windows form.
    m_strFilter = lpszFilter;
    // Example: "Text|*.txt" becomes "Text\0*.txt\0". With the terminator that c_str adds, the list
    // ends in the double zero the Windows form needs; an input already ending in "||" just gains
    // extra zeros.
    for (char& c : m_strFilter) {
      if (c == '|') c = '\0';
    }
    m_strFilter.push_back('\0');
    m_ofn.lpstrFilter = m_strFilter.c_str();
  }
}

CFileDialog::~CFileDialog() = default;

INT_PTR CFileDialog::DoModal() {
  m_ofn.hwndOwner =
      m_pParentWnd != nullptr ? m_pParentWnd->m_hWnd : (AfxGetMainWnd() != nullptr ? AfxGetMainWnd()->m_hWnd : nullptr);
  // GetOpenFileName and GetSaveFileName return FALSE both when the user cancels and when the
  // dialog fails, so both come back as IDCANCEL.
  BOOL ok = m_bOpenFileDialog ? ::GetOpenFileName(&m_ofn) : ::GetSaveFileName(&m_ofn);
  return ok ? IDOK : IDCANCEL;
}

CString CFileDialog::GetPathName() const { return CString(m_ofn.lpstrFile); }

// Only '/' counts as a separator in these helpers. Example: "dir/b.tar.gz" gives name "b.tar.gz",
// extension "gz", title "b.tar" and folder "dir". A path without '/' has an empty folder and is
// its own name.
CString CFileDialog::GetFileName() const {
  CString path = GetPathName();
  int slash = path.ReverseFind('/');
  return slash >= 0 ? path.Mid(slash + 1) : path;
}

CString CFileDialog::GetFileExt() const {
  CString name = GetFileName();
  int dot = name.ReverseFind('.');
  return dot >= 0 ? name.Mid(dot + 1) : CString();
}

CString CFileDialog::GetFileTitle() const {
  CString name = GetFileName();
  int dot = name.ReverseFind('.');
  return dot >= 0 ? name.Left(dot) : name;
}

CString CFileDialog::GetFolderPath() const {
  CString path = GetPathName();
  int slash = path.ReverseFind('/');
  return slash >= 0 ? path.Left(slash) : CString();
}
