// Print.h - the framework's print dialog CPrintDialog.
//
// In platform/afx (platform/afx/PrintDialog.cpp, over PrintDlg and the
// printer calls of win/Print.h).
#pragma once

#include "afx/Dialog.h"
#include "afx/Gdi.h"
#include "win/Print.h"

// m_pd is the record; DoModal runs PrintDlg on it (IDOK or IDCANCEL).
// Before the dialog runs, a record without settings takes the
// application's printer (CWinApp::m_hDevMode/m_hDevNames copies, so the
// application's settings stay its own). The dialog owns the blocks it puts
// into m_pd and frees them when it is destroyed, unless the caller took
// them (set m_pd.hDevMode/hDevNames to NULL). It never deletes m_pd.hDC:
// the DC belongs to the caller.
class CPrintDialog : public CDialog {
  DECLARE_DYNAMIC(CPrintDialog)

 public:
  explicit CPrintDialog(BOOL bPrintSetupOnly,
                        DWORD dwFlags = PD_ALLPAGES | PD_USEDEVMODECOPIES | PD_NOPAGENUMS | PD_HIDEPRINTTOFILE |
                                        PD_NOSELECTION,
                        CWnd* pParentWnd = nullptr);
  ~CPrintDialog() override;

  PRINTDLG m_pd;

  INT_PTR DoModal() override;
  // The default printer into m_pd without a dialog (PD_RETURNDEFAULT, with
  // PD_RETURNDC a DC as well); FALSE when there is none.
  BOOL GetDefaults();
  // A new printer DC from m_pd's settings (also stored in m_pd.hDC, which
  // it replaces without deleting; the caller deletes it); NULL without
  // settings or printer.
  HDC CreatePrinterDC();
  HDC GetPrinterDC() const { return m_pd.hDC; }
  // Locked settings of m_pd (NULL when there are none); they stay locked
  // while the dialog lives.
  LPDEVMODE GetDevMode() const;
  CString GetDriverName() const;
  CString GetDeviceName() const;
  CString GetPortName() const;
  int GetCopies() const;
  BOOL PrintAll() const { return !PrintRange() && !PrintSelection(); }
  BOOL PrintRange() const { return (m_pd.Flags & PD_PAGENUMS) != 0; }
  BOOL PrintSelection() const { return (m_pd.Flags & PD_SELECTION) != 0; }
  BOOL PrintCollate() const { return (m_pd.Flags & PD_COLLATE) != 0; }
  int GetFromPage() const { return m_pd.nFromPage; }
  int GetToPage() const { return m_pd.nToPage; }

 private:
  friend class CWinApp;  // DoPrintDialog hands the dialog's choice to the application
  HGLOBAL m_hOwnDevMode;
  HGLOBAL m_hOwnDevNames;
  void TakeOwnership();
};
