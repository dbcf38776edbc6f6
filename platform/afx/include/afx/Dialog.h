// Dialog.h - the framework's dialog class CDialog and its data exchange
// (CDataExchange, DDX_ and DDV_ calls).
//
// In platform/afx (platform/afx/Dialog.cpp, over the dialog calls of
// win/Dialog.h). Every dialog and page of the system is a CDialog on a
// dialog template of the resource script.
#pragma once

#include "afx/Wnd.h"
#include "win/Dialog.h"

class CDialog : public CWnd {
  DECLARE_DYNAMIC(CDialog)

 public:
  CDialog();
  explicit CDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
  explicit CDialog(LPCTSTR lpszTemplateName, CWnd* pParentWnd = nullptr);
  ~CDialog() override;

  // Modeless (or a child page, when the template has WS_CHILD) from the
  // template resource; pParentWnd NULL: the main window.
  virtual BOOL Create(LPCTSTR lpszTemplateName, CWnd* pParentWnd = nullptr);
  virtual BOOL Create(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
  // From a template in memory (either form).
  virtual BOOL CreateIndirect(LPCDLGTEMPLATE lpDialogTemplate, CWnd* pParentWnd = nullptr,
                              void* lpDialogInit = nullptr);
  virtual BOOL CreateIndirect(HGLOBAL hDialogTemplate, CWnd* pParentWnd = nullptr);
  BOOL InitModalIndirect(LPCDLGTEMPLATE lpDialogTemplate, CWnd* pParentWnd = nullptr);

  // Creates the dialog, disables its owner, runs the modal loop until
  // EndDialog, destroys the window and returns the result (IDOK, IDCANCEL,
  // ...; -1 when it could not be created). A test can answer it
  // (TestSeams.h).
  virtual INT_PTR DoModal();
  void EndDialog(int nResult);

  void NextDlgCtrl() const;
  void PrevDlgCtrl() const;
  void GotoDlgCtrl(CWnd* pWndCtrl);
  void SetDefID(UINT nID);
  DWORD GetDefID() const;
  void MapDialogRect(LPRECT lpRect) const;

  // WM_INITDIALOG: runs the data exchange (UpdateData(FALSE)); TRUE lets
  // the dialog manager put the focus on the first control.
  virtual BOOL OnInitDialog();
  virtual void OnSetFont(CFont* pFont);

  BOOL PreTranslateMessage(MSG* pMsg) override;
  // Commands: this dialog's map, then (for menu and control commands) the
  // application object's.
  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

  UINT m_nIDHelp;
  LPCTSTR m_lpszTemplateName;
  HGLOBAL m_hDialogTemplate;
  LPCDLGTEMPLATE m_lpDialogTemplate;
  void* m_lpDialogInit;
  CWnd* m_pParentWnd;
  HWND m_hWndTop;

 protected:
  // IDOK: UpdateData(TRUE) and, when it succeeds, EndDialog(IDOK).
  virtual void OnOK();
  // IDCANCEL (also the close box and Escape): EndDialog(IDCANCEL).
  virtual void OnCancel();
  afx_msg LRESULT HandleInitDialog(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT HandleSetFont(WPARAM wParam, LPARAM lParam);
  // The framework's creation from a template in memory, with the template's
  // size when known (0: unknown).
  BOOL CreateDlgIndirect(LPCDLGTEMPLATE lpDialogTemplate, DWORD cbTemplate, CWnd* pParentWnd, HINSTANCE hInst);

  DECLARE_MESSAGE_MAP()

 private:
  int m_nModalResult;
  BOOL m_bInModalLoop;
  CString m_strTemplateName;  // keeps a string template name alive
  friend class CDialogAccess;
};

// ---- dialog data exchange ------------------------------------------------------------------
class CDataExchange {
 public:
  CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate);

  BOOL m_bSaveAndValidate;  // TRUE: controls -> members
  CWnd* m_pDlgWnd;

  // The control with that id (remembered for Fail); NULL when there is none.
  HWND PrepareCtrl(int nIDC);
  HWND PrepareEditCtrl(int nIDC);
  // Puts the focus on the last prepared control and aborts the exchange
  // (throws CUserException, caught by UpdateData).
  void Fail();

  HWND m_idLastControl_hwnd;
  BOOL m_bEditLastControl;
};

// Thrown by CDataExchange::Fail; UpdateData catches it and returns FALSE.
class CUserException {};

// Attaches the control with that id to rControl (SubclassWindow) the first
// time; later calls do nothing.
void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl);
void DDX_Text(CDataExchange* pDX, int nIDC, CString& value);
void DDX_Text(CDataExchange* pDX, int nIDC, int& value);
void DDX_Text(CDataExchange* pDX, int nIDC, UINT& value);
void DDX_Check(CDataExchange* pDX, int nIDC, int& value);
void DDX_Radio(CDataExchange* pDX, int nIDC, int& value);
void DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index);
void DDX_CBString(CDataExchange* pDX, int nIDC, CString& value);
void DDV_MaxChars(CDataExchange* pDX, const CString& value, int nChars);
