// PrintDialog.cpp - the framework's printing classes: CPrintDialog, the
// application's printer (CWinApp::GetPrinterDeviceDefaults,
// CreatePrinterDC, DoPrintDialog, SelectPrinter, OnFilePrintSetup) and the
// print calls of CDC.
//
// In platform/afx (toolkit-neutral, over PrintDlg and the print calls of
// Print.h). The application's settings blocks are its own: a dialog or a
// record gets them or copies of them as each call documents, so freeing a
// record's blocks never frees the application's.
#include "WndBackend_p.h"

#include <cstring>

IMPLEMENT_DYNAMIC(CPrintDialog, CDialog)

namespace {
CString DevNamesText(HGLOBAL hDevNames, int which) {
  if (hDevNames == nullptr || GlobalSize(hDevNames) < sizeof(DEVNAMES)) return CString();
  const char* base = static_cast<const char*>(::GlobalLock(hDevNames));
  const DEVNAMES* dn = reinterpret_cast<const DEVNAMES*>(base);
  WORD offset = which == 0 ? dn->wDriverOffset : which == 1 ? dn->wDeviceOffset : dn->wOutputOffset;
  size_t size = GlobalSize(hDevNames);
  CString text;
  if (offset < size) text = CString(base + offset, static_cast<int>(strnlen(base + offset, size - offset)));
  ::GlobalUnlock(hDevNames);
  return text;
}
}  // namespace

// ---- CPrintDialog ----------------------------------------------------------------------
CPrintDialog::CPrintDialog(BOOL bPrintSetupOnly, DWORD dwFlags, CWnd* pParentWnd)
    : CDialog(), m_pd(), m_hOwnDevMode(nullptr), m_hOwnDevNames(nullptr) {
  m_pParentWnd = pParentWnd;
  m_pd.lStructSize = sizeof(m_pd);
  m_pd.Flags = dwFlags;
  if (bPrintSetupOnly) {
    m_pd.Flags |= PD_PRINTSETUP;
  } else {
    m_pd.Flags |= PD_RETURNDC;
  }
  m_pd.nFromPage = 1;
  m_pd.nToPage = 1;
  m_pd.nMinPage = 1;
  m_pd.nMaxPage = 0xFFFF;
  m_pd.nCopies = 1;
}

CPrintDialog::~CPrintDialog() {
  // Blocks the caller took (set to NULL or replaced in m_pd) are not freed.
  if (m_hOwnDevMode != nullptr) {
    while (::GlobalUnlock(m_hOwnDevMode)) {}
    if (m_pd.hDevMode == m_hOwnDevMode) ::GlobalFree(m_hOwnDevMode);
  }
  if (m_hOwnDevNames != nullptr && m_pd.hDevNames == m_hOwnDevNames) ::GlobalFree(m_hOwnDevNames);
}

void CPrintDialog::TakeOwnership() {
  if (m_pd.hDevMode != nullptr && m_pd.hDevMode != m_hOwnDevMode) {
    CWinApp* app = AfxGetApp();
    if (app == nullptr || m_pd.hDevMode != app->m_hDevMode) m_hOwnDevMode = m_pd.hDevMode;
  }
  if (m_pd.hDevNames != nullptr && m_pd.hDevNames != m_hOwnDevNames) {
    CWinApp* app = AfxGetApp();
    if (app == nullptr || m_pd.hDevNames != app->m_hDevNames) m_hOwnDevNames = m_pd.hDevNames;
  }
}

INT_PTR CPrintDialog::DoModal() {
  // Without a parent the dialog belongs to the window the user works in:
  // the main window, or the modal dialog over it whose command prints.
  CWnd* pMain = AfxGetMainWnd();
  m_pd.hwndOwner = m_pParentWnd != nullptr ? m_pParentWnd->m_hWnd
                                           : (pMain != nullptr ? ::GetLastActivePopup(pMain->m_hWnd) : nullptr);
  CWinApp* app = AfxGetApp();
  if (m_pd.hDevMode == nullptr && m_pd.hDevNames == nullptr && app != nullptr) {
    PRINTDLG defaults = {};
    if (app->GetPrinterDeviceDefaults(&defaults)) {
      m_pd.hDevMode = CopyGlobalBlock(defaults.hDevMode);
      m_pd.hDevNames = CopyGlobalBlock(defaults.hDevNames);
    }
  }
  BOOL ok = ::PrintDlg(&m_pd);
  TakeOwnership();
  return ok ? IDOK : IDCANCEL;
}

BOOL CPrintDialog::GetDefaults() {
  DWORD flags = m_pd.Flags;
  m_pd.Flags |= PD_RETURNDEFAULT;
  BOOL ok = ::PrintDlg(&m_pd);
  m_pd.Flags = flags;
  TakeOwnership();
  return ok;
}

HDC CPrintDialog::CreatePrinterDC() {
  CString device = GetDeviceName();
  LPDEVMODE dm = GetDevMode();
  if (device.IsEmpty() && dm == nullptr) return nullptr;
  m_pd.hDC = ::CreateDC(nullptr, device.IsEmpty() ? nullptr : device.GetString(), nullptr, dm);
  return m_pd.hDC;
}

LPDEVMODE CPrintDialog::GetDevMode() const {
  if (m_pd.hDevMode == nullptr || GlobalSize(m_pd.hDevMode) < sizeof(DEVMODE)) return nullptr;
  // Locked once and kept locked while the dialog lives (the block never moves).
  return static_cast<LPDEVMODE>(::GlobalLock(m_pd.hDevMode));
}

CString CPrintDialog::GetDriverName() const { return DevNamesText(m_pd.hDevNames, 0); }
CString CPrintDialog::GetDeviceName() const { return DevNamesText(m_pd.hDevNames, 1); }
CString CPrintDialog::GetPortName() const { return DevNamesText(m_pd.hDevNames, 2); }

int CPrintDialog::GetCopies() const {
  if (m_pd.Flags & PD_USEDEVMODECOPIES) {
    if (LPDEVMODE dm = GetDevMode()) {
      int copies = dm->dmCopies;
      ::GlobalUnlock(m_pd.hDevMode);
      return copies > 0 ? copies : 1;
    }
  }
  return m_pd.nCopies;
}

// ---- the application's printer ----------------------------------------------------------
BOOL CWinApp::GetPrinterDeviceDefaults(PRINTDLG* pPrintDlg) {
  if (pPrintDlg == nullptr) return FALSE;
  // A question, not yet a print: the dialog that a caller shows next says
  // why there is no printer, once.
  if (m_hDevNames != nullptr && !IsPrinterInstalled(DevNamesText(m_hDevNames, 1))) {
    // The printer chosen earlier is gone (or the print service with it):
    // kept for when it is back, but none to print on now.
    return FALSE;
  }
  if (m_hDevNames == nullptr) {
    PRINTDLG pd = {};
    pd.lStructSize = sizeof(pd);
    pd.Flags = PD_RETURNDEFAULT | PD_NOWARNING;
    if (!::PrintDlg(&pd)) return FALSE;
    m_hDevMode = pd.hDevMode;
    m_hDevNames = pd.hDevNames;
  }
  pPrintDlg->hDevMode = m_hDevMode;
  pPrintDlg->hDevNames = m_hDevNames;
  return TRUE;
}

BOOL CWinApp::CreatePrinterDC(CDC& dc) {
  PRINTDLG pd = {};
  if (!GetPrinterDeviceDefaults(&pd)) return FALSE;
  CString device = DevNamesText(m_hDevNames, 1);
  const DEVMODE* dm = m_hDevMode != nullptr ? static_cast<const DEVMODE*>(::GlobalLock(m_hDevMode)) : nullptr;
  if (dc.m_hDC != nullptr) dc.DeleteDC();
  BOOL ok = dc.CreateDC(nullptr, device, nullptr, dm);
  if (m_hDevMode != nullptr) ::GlobalUnlock(m_hDevMode);
  return ok;
}

INT_PTR CWinApp::DoPrintDialog(CPrintDialog* pPD) {
  if (pPD == nullptr) return IDCANCEL;
  PRINTDLG defaults = {};
  GetPrinterDeviceDefaults(&defaults);
  // The dialog works on copies; OK makes them the application's.
  pPD->m_pd.hDevMode = CopyGlobalBlock(m_hDevMode);
  pPD->m_pd.hDevNames = CopyGlobalBlock(m_hDevNames);
  INT_PTR result = pPD->DoModal();
  if (result == IDOK) {
    // The dialog's blocks become the application's; the dialog still shows
    // them but no longer frees them.
    SelectPrinter(pPD->m_pd.hDevNames, pPD->m_pd.hDevMode, TRUE);
    pPD->m_hOwnDevMode = nullptr;
    pPD->m_hOwnDevNames = nullptr;
  }
  return result;
}

void CWinApp::SelectPrinter(HGLOBAL hDevNames, HGLOBAL hDevMode, BOOL bFreeOld) {
  if (bFreeOld) {
    if (m_hDevMode != hDevMode) ::GlobalFree(m_hDevMode);
    if (m_hDevNames != hDevNames) ::GlobalFree(m_hDevNames);
  }
  m_hDevMode = hDevMode;
  m_hDevNames = hDevNames;
}

void CWinApp::OnFilePrintSetup() {
  CPrintDialog dialog(TRUE);
  DoPrintDialog(&dialog);
}

// ---- CDC ------------------------------------------------------------------------------------
int CDC::StartDoc(LPCTSTR lpszDocName) {
  DOCINFO di = {};
  di.cbSize = sizeof(di);
  di.lpszDocName = lpszDocName;
  return ::StartDoc(m_hDC, &di);
}
int CDC::StartDoc(DOCINFO* lpDocInfo) { return ::StartDoc(m_hDC, lpDocInfo); }
int CDC::StartPage() { return ::StartPage(m_hDC); }
int CDC::EndPage() { return ::EndPage(m_hDC); }
int CDC::EndDoc() { return ::EndDoc(m_hDC); }
int CDC::AbortDoc() { return ::AbortDoc(m_hDC); }
BOOL CDC::ResetDC(const DEVMODE* lpDevMode) { return ::ResetDC(m_hDC, lpDevMode) != nullptr; }
