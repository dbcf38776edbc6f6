// CommonDialogs.h - the framework's file dialog CFileDialog.
//
// In platform/afx (platform/afx/FileDialog.cpp, over GetOpenFileName and
// GetSaveFileName of win/CommonDialogs.h).
#pragma once

#include "afx/Dialog.h"
#include "win/CommonDialogs.h"

class CFileDialog : public CDialog {
  DECLARE_DYNAMIC(CFileDialog)

 public:
  CFileDialog(BOOL bOpenFileDialog, LPCTSTR lpszDefExt = nullptr, LPCTSTR lpszFileName = nullptr,
              DWORD dwFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, LPCTSTR lpszFilter = nullptr,
              CWnd* pParentWnd = nullptr, DWORD dwSize = 0);
  ~CFileDialog() override;

  OPENFILENAME m_ofn;

  // IDOK when a file was chosen, IDCANCEL otherwise.
  INT_PTR DoModal() override;
  CString GetPathName() const;
  CString GetFileName() const;
  CString GetFileExt() const;
  CString GetFileTitle() const;
  CString GetFolderPath() const;

 protected:
  BOOL m_bOpenFileDialog;
  std::string m_strFilter;  // zero-separated form of the framework filter
  CString m_strDefExt;
  CString m_strTitle;
  char m_szFileName[MAX_PATH * 4];
  char m_szFileTitle[MAX_PATH];
};
