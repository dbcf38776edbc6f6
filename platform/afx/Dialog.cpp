// Dialog.cpp - CDialog (modal and modeless dialogs, child pages, the OK and
// Cancel commands, the dialog keyboard, command routing to the application)
// and the dialog data exchange (DDX).
//
// In platform/afx (toolkit-neutral). Invariant: DoModal always
// re-enables the owner it disabled and destroys the dialog window before it
// returns, whatever the dialog did.
#include "WndBackend_p.h"

#include <climits>

#include "win/NumberText.h"

// Copying the template name (both constructors and Create) keeps m_lpszTemplateName valid after
// the caller's string is gone.
IMPLEMENT_DYNAMIC(CDialog, CWnd)

BEGIN_MESSAGE_MAP(CDialog, CWnd)
ON_COMMAND(IDOK, &CDialog::OnOK)
ON_COMMAND(IDCANCEL, &CDialog::OnCancel)
ON_MESSAGE(WM_INITDIALOG, &CDialog::HandleInitDialog)
ON_MESSAGE(WM_SETFONT, &CDialog::HandleSetFont)
END_MESSAGE_MAP()

CDialog::CDialog()
    : m_nIDHelp(0),
      m_lpszTemplateName(nullptr),
      m_hDialogTemplate(nullptr),
      m_lpDialogTemplate(nullptr),
      m_lpDialogInit(nullptr),
      m_pParentWnd(nullptr),
      m_hWndTop(nullptr),
      m_nModalResult(-1),
      m_bInModalLoop(FALSE) {}

// The integer template ID is also the help ID. Create fills m_nIDHelp only while it is still zero,
// so a later Create with another integer ID keeps this value.
CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd) : CDialog() {
  m_lpszTemplateName = MAKEINTRESOURCE(nIDTemplate);
  m_nIDHelp = nIDTemplate;
  m_pParentWnd = pParentWnd;
}

// A string name is copied into m_strTemplateName, and m_lpszTemplateName points into that copy, so
// the caller's buffer may go away. Integer IDs made with MAKEINTRESOURCE, and null, are kept as
// the pointer value itself. Unlike the integer constructor, this one leaves m_nIDHelp at 0.
CDialog::CDialog(LPCTSTR lpszTemplateName, CWnd* pParentWnd) : CDialog() {
  if (lpszTemplateName != nullptr && !IS_INTRESOURCE(lpszTemplateName)) {
    m_strTemplateName = lpszTemplateName;
    m_lpszTemplateName = m_strTemplateName;
  } else {
    m_lpszTemplateName = lpszTemplateName;
  }
  m_pParentWnd = pParentWnd;
}

// The window is destroyed only while the backend still maps m_hWnd to this object, so a handle
// bound to another wrapper is left alone.
CDialog::~CDialog() {
  if (m_hWnd != nullptr && zel::WindowObject(m_hWnd) == this) DestroyWindow();
}

// cbTemplate is 0 when the template's size is not known, as for in-memory templates. A null hInst
// falls back to the application's resource handle.
BOOL CDialog::CreateDlgIndirect(LPCDLGTEMPLATE lpDialogTemplate, DWORD cbTemplate, CWnd* pParentWnd, HINSTANCE hInst) {
  if (lpDialogTemplate == nullptr) return FALSE;
  if (hInst == nullptr) hInst = AfxGetResourceHandle();
  HWND hParent = pParentWnd != nullptr ? pParentWnd->m_hWnd : nullptr;
  // The pending object brackets only the creation call and is taken back right after it, whether
  // or not creation succeeded.
  zel::SetPendingObject(this);
  HWND hWnd = ::CreateDialogIndirectParamSized(hInst, lpDialogTemplate, cbTemplate, hParent, nullptr, 0);
  zel::TakePendingObject();
  // m_hWnd is cleared on failure because it can already have been set while the window was being
  // created.
  if (hWnd == nullptr) {
    m_hWnd = nullptr;
    return FALSE;
  }
  return TRUE;
}

// The template name is handled as in the string constructor, so a non-integer name is copied
// before it is used.
BOOL CDialog::Create(LPCTSTR lpszTemplateName, CWnd* pParentWnd) {
  m_lpszTemplateName = lpszTemplateName;
  if (lpszTemplateName != nullptr && !IS_INTRESOURCE(lpszTemplateName)) {
    m_strTemplateName = lpszTemplateName;
    m_lpszTemplateName = m_strTemplateName;
  }
  if (IS_INTRESOURCE(lpszTemplateName) && m_nIDHelp == 0) {
    m_nIDHelp = static_cast<UINT>(reinterpret_cast<UINT_PTR>(lpszTemplateName));
  }
  HINSTANCE hInst = AfxFindResourceHandle(m_lpszTemplateName, RT_DIALOG);
  const BYTE* p = nullptr;
  DWORD size = 0;
  // A resource of no bytes holds no template (size 0 would read as unknown).
  if (!::GetResourceBytes(hInst, m_lpszTemplateName, RT_DIALOG, &p, &size) || size == 0) return FALSE;
  // The parent is the argument, else the parent given at construction, else the main window. A
  // dialog that would be its own parent gets none.
  if (pParentWnd == nullptr) pParentWnd = m_pParentWnd;
  if (pParentWnd == nullptr) pParentWnd = AfxGetMainWnd();
  if (pParentWnd == this) pParentWnd = nullptr;
  return CreateDlgIndirect(reinterpret_cast<LPCDLGTEMPLATE>(p), size, pParentWnd, hInst);
}

BOOL CDialog::Create(UINT nIDTemplate, CWnd* pParentWnd) { return Create(MAKEINTRESOURCE(nIDTemplate), pParentWnd); }

// Records lpDialogInit and creates from memory with the size given as unknown (0).
BOOL CDialog::CreateIndirect(LPCDLGTEMPLATE lpDialogTemplate, CWnd* pParentWnd, void* lpDialogInit) {
  m_lpDialogInit = lpDialogInit;
  return CreateDlgIndirect(lpDialogTemplate, 0, pParentWnd, nullptr);
}

BOOL CDialog::CreateIndirect(HGLOBAL hDialogTemplate, CWnd* pParentWnd) {
  return CreateIndirect(static_cast<LPCDLGTEMPLATE>(hDialogTemplate), pParentWnd, nullptr);
}

// Only stores the template and parent for a later DoModal. Nothing is created, and it always
// returns TRUE.
BOOL CDialog::InitModalIndirect(LPCDLGTEMPLATE lpDialogTemplate, CWnd* pParentWnd) {
  m_lpDialogTemplate = lpDialogTemplate;
  m_pParentWnd = pParentWnd;
  return TRUE;
}

// Template precedence is m_lpDialogTemplate, then m_hDialogTemplate, then the named resource.
// cbTemplate stays 0 unless the resource supplies its size. When no template is found the call
// returns -1 before the owner is touched.
INT_PTR CDialog::DoModal() {
  // The template: given in memory, or the resource.
  LPCDLGTEMPLATE lpTemplate = m_lpDialogTemplate;
  DWORD cbTemplate = 0;
  HINSTANCE hInst = AfxGetResourceHandle();
  if (lpTemplate == nullptr && m_hDialogTemplate != nullptr)
    lpTemplate = static_cast<LPCDLGTEMPLATE>(m_hDialogTemplate);
  if (lpTemplate == nullptr && m_lpszTemplateName != nullptr) {
    hInst = AfxFindResourceHandle(m_lpszTemplateName, RT_DIALOG);
    const BYTE* p = nullptr;
    if (!::GetResourceBytes(hInst, m_lpszTemplateName, RT_DIALOG, &p, &cbTemplate) || cbTemplate == 0) return -1;
    lpTemplate = reinterpret_cast<LPCDLGTEMPLATE>(p);
  }
  if (lpTemplate == nullptr) return -1;

  CWnd* pParent = m_pParentWnd != nullptr ? m_pParentWnd : AfxGetMainWnd();
  if (pParent == this) pParent = nullptr;
  // The owner is the root ancestor of the parent, so the whole top-level window is disabled for
  // the loop, not just a child of it.
  HWND hOwner = pParent != nullptr ? ::GetAncestor(pParent->m_hWnd, GA_ROOT) : nullptr;
  BOOL bEnableOwner = FALSE;
  // The owner is disabled only if it was enabled, and bEnableOwner remembers that. An owner
  // already disabled, for example by an outer modal dialog, stays disabled afterwards.
  if (hOwner != nullptr && ::IsWindowEnabled(hOwner)) {
    ::EnableWindow(hOwner, FALSE);
    bEnableOwner = TRUE;
  }
  // Reset so a result left from an earlier run is not returned. If creation fails, the call
  // returns this -1.
  m_nModalResult = -1;
  m_bInModalLoop = TRUE;
  if (CreateDlgIndirect(lpTemplate, cbTemplate, hOwner != nullptr ? CWnd::FromHandle(hOwner) : nullptr, hInst)) {
    HWND hDlg = m_hWnd;
    INT_PTR r = zel::RunModalLoop(hDlg);
    // A result recorded by EndDialog wins; the loop's return value is used only when none was
    // recorded.
    if (m_nModalResult == -1) m_nModalResult = static_cast<int>(r);
    // The window may already be gone when the loop ends. Otherwise it is hidden without activation
    // and destroyed here, before the owner is re-enabled.
    if (::IsWindow(hDlg)) {
      ::SetWindowPos(hDlg, nullptr, 0, 0, 0, 0,
                     SWP_HIDEWINDOW | SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE | SWP_NOZORDER);
      ::DestroyWindow(hDlg);
    }
  }
  m_bInModalLoop = FALSE;
  // Runs on both the success path and the creation-failure path, and hands activation back to the
  // owner it re-enables.
  if (bEnableOwner && ::IsWindow(hOwner)) {
    ::EnableWindow(hOwner, TRUE);
    ::SetActiveWindow(hOwner);
  }
  return m_nModalResult;
}

// The result is stored before the window call so DoModal returns it. With no window, only the
// result is stored.
void CDialog::EndDialog(int nResult) {
  m_nModalResult = nResult;
  if (m_hWnd != nullptr) ::EndDialog(m_hWnd, nResult);
}

// WM_NEXTDLGCTL with wParam 0 moves focus forward and with 1 moves it back. In GotoDlgCtrl, lParam
// 1 says wParam is the target's handle, and a null control does nothing.
void CDialog::NextDlgCtrl() const { ::SendMessage(m_hWnd, WM_NEXTDLGCTL, 0, 0); }
void CDialog::PrevDlgCtrl() const { ::SendMessage(m_hWnd, WM_NEXTDLGCTL, 1, 0); }
void CDialog::GotoDlgCtrl(CWnd* pWndCtrl) {
  if (pWndCtrl != nullptr) ::SendMessage(m_hWnd, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(pWndCtrl->m_hWnd), 1);
}
void CDialog::SetDefID(UINT nID) { ::SendMessage(m_hWnd, DM_SETDEFID, nID, 0); }
// DM_GETDEFID puts the default button's ID in the low word and DC_HASDEFID in the high word when
// there is one.
DWORD CDialog::GetDefID() const { return static_cast<DWORD>(::SendMessage(m_hWnd, DM_GETDEFID, 0, 0)); }
void CDialog::MapDialogRect(LPRECT lpRect) const { ::MapDialogRect(m_hWnd, lpRect); }

// Loads member values into the controls. Returning TRUE lets the dialog manager set the initial
// focus.
BOOL CDialog::OnInitDialog() {
  UpdateData(FALSE);
  return TRUE;
}

void CDialog::OnSetFont(CFont*) {}

// If validation fails, the dialog stays open and no result is recorded.
void CDialog::OnOK() {
  if (!UpdateData(TRUE)) return;
  EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

LRESULT CDialog::HandleInitDialog(WPARAM, LPARAM) { return OnInitDialog(); }

LRESULT CDialog::HandleSetFont(WPARAM wParam, LPARAM) {
  // A zero wParam is passed on as a null font, and the message still gets its default handling
  // afterwards.
  OnSetFont(wParam != 0 ? CFont::FromHandle(reinterpret_cast<HFONT>(wParam)) : nullptr);
  return Default();
}

BOOL CDialog::PreTranslateMessage(MSG* pMsg) {
  // WM_KEYDOWN through WM_SYSCHAR are the key and character messages, so Tab, arrows, Enter and
  // Esc get dialog navigation. Every other message returns FALSE untouched.
  if (pMsg->message >= WM_KEYDOWN && pMsg->message <= WM_SYSCHAR) {
    return ::IsDialogMessage(m_hWnd, pMsg);
  }
  return FALSE;
}

BOOL CDialog::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
  if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
  // Menu and control commands that the dialog does not handle, and their
  // update questions (CCmdUI::DoUpdate's code), go to the application
  // object (the framework's last route): an update handler is found where
  // its command handler is.
  const int nUpdateQuestion = static_cast<int>(MAKELONG(static_cast<WORD>(CN_UPDATE_COMMAND_UI), WM_COMMAND));
  // Only plain commands and update questions with IDs from 0x8000 to 0xEFFF go on. An unhandled
  // menu command 0x8010 reaches the thread, while IDOK (1) or a system ID such as 0xF060 stops
  // here with FALSE.
  if ((nCode != CN_COMMAND && nCode != nUpdateQuestion) || nID < 0x8000 || nID >= 0xF000) return FALSE;
  CWinThread* pThread = AfxGetThread();
  return pThread != nullptr && pThread->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

// ---- data exchange ----------------------------------------------------------------------------
CDataExchange::CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate)
    : m_bSaveAndValidate(bSaveAndValidate),
      m_pDlgWnd(pDlgWnd),
      m_idLastControl_hwnd(nullptr),
      m_bEditLastControl(FALSE) {}

// Each lookup records the handle and clears the edit flag, so Fail and DDV_MaxChars act on the
// most recently prepared control.
HWND CDataExchange::PrepareCtrl(int nIDC) {
  HWND h = ::GetDlgItem(m_pDlgWnd->m_hWnd, nIDC);
  m_idLastControl_hwnd = h;
  m_bEditLastControl = FALSE;
  return h;
}

HWND CDataExchange::PrepareEditCtrl(int nIDC) {
  HWND h = PrepareCtrl(nIDC);
  m_bEditLastControl = TRUE;
  return h;
}

// In the load direction Fail returns and does nothing. In the save direction it focuses the last
// control, selects all its text if it is an edit, and throws CUserException, so code after the
// call does not run.
void CDataExchange::Fail() {
  if (!m_bSaveAndValidate) return;
  if (m_idLastControl_hwnd != nullptr) {
    ::SetFocus(m_idLastControl_hwnd);
    if (m_bEditLastControl) ::SendMessage(m_idLastControl_hwnd, EM_SETSEL, 0, -1);
  }
  throw CUserException();
}

void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl) {
  // A control that already has a window is skipped, so repeated exchanges subclass it only once. A
  // control ID with no window is ignored.
  if (rControl.m_hWnd != nullptr) return;
  HWND h = pDX->PrepareCtrl(nIDC);
  if (h == nullptr) return;
  rControl.SubclassWindow(h);
}

void DDX_Text(CDataExchange* pDX, int nIDC, CString& value) {
  HWND h = pDX->PrepareEditCtrl(nIDC);
  // A missing control is skipped silently in both directions.
  if (h == nullptr) return;
  if (pDX->m_bSaveAndValidate) {
    CWnd::FromHandle(h)->GetWindowText(value);
  } else {
    ::SetWindowText(h, value);
  }
}

// Reads a number from an edit control (the whole trimmed text must parse, or
// the exchange fails with pszBad) or shows one (shown: its text). parse
// reads as the platform's number readers do: parse(text, &end).
template <typename T, typename Parse>
static void ExchangeNumber(CDataExchange* pDX, int nIDC, T& value, Parse parse, LPCSTR pszBad, const CString& shown) {
  // Example: "  42 " trims to "42", parsing stops at the terminating zero, and value becomes 42.
  // "42x" stops at 'x', and empty text also fails, so the message is shown and Fail throws before
  // value is assigned.
  HWND h = pDX->PrepareEditCtrl(nIDC);
  if (h == nullptr) return;
  if (pDX->m_bSaveAndValidate) {
    CString s;
    CWnd::FromHandle(h)->GetWindowText(s);
    s.Trim();
    LPCTSTR end = nullptr;
    T v = parse(s.GetString(), &end);
    if (s.IsEmpty() || end == nullptr || *end != '\0') {
      AfxMessageBox(pszBad, MB_ICONEXCLAMATION);
      pDX->Fail();
    }
    value = v;
  } else {
    ::SetWindowText(h, shown);
  }
}

void DDX_Text(CDataExchange* pDX, int nIDC, int& value) {
  // The text is formatted in both directions, though only the load direction shows it.
  CString shown;
  shown.Format("%d", value);
  ExchangeNumber(
      pDX, nIDC, value,
      [](LPCTSTR p, LPCTSTR* e) { return static_cast<int>(ParseClampedInteger(p, INT_MIN, INT_MAX, e)); },
      "Please enter an integer.", shown);
}

void DDX_Text(CDataExchange* pDX, int nIDC, UINT& value) {
  // The UINT goes through an int copy. value is written back only when saving, and a failed parse
  // throws before that point.
  int v = static_cast<int>(value);
  DDX_Text(pDX, nIDC, v);
  if (pDX->m_bSaveAndValidate) value = static_cast<UINT>(v);
}

// Exchanges an int that the control reads with getMsg and takes with setMsg.
static void ExchangeByMessage(CDataExchange* pDX, int nIDC, int& value, UINT getMsg, UINT setMsg) {
  HWND h = pDX->PrepareCtrl(nIDC);
  if (h == nullptr) return;
  if (pDX->m_bSaveAndValidate) {
    // The raw message result is stored as it is. BM_GETCHECK gives BST_UNCHECKED, BST_CHECKED or
    // BST_INDETERMINATE, and CB_GETCURSEL gives CB_ERR (-1) when nothing is selected.
    value = static_cast<int>(::SendMessage(h, getMsg, 0, 0));
  } else {
    ::SendMessage(h, setMsg, static_cast<WPARAM>(value), 0);
  }
}

void DDX_Check(CDataExchange* pDX, int nIDC, int& value) {
  ExchangeByMessage(pDX, nIDC, value, BM_GETCHECK, BM_SETCHECK);
}

void DDX_Radio(CDataExchange* pDX, int nIDC, int& value) {
  HWND h = pDX->PrepareCtrl(nIDC);
  if (h == nullptr) return;
  // Saving starts from -1, which stays the result when no button in the group is checked.
  if (pDX->m_bSaveAndValidate) value = -1;
  int index = 0;
  // The walk goes through the following siblings until one has WS_GROUP; the first control's own
  // WS_GROUP does not stop it. index advances for every sibling walked, including skipped
  // non-buttons. When several buttons are checked, the last one wins.
  for (HWND c = h; c != nullptr; c = ::GetWindow(c, GW_HWNDNEXT), ++index) {
    if (c != h && (::GetWindowLong(c, GWL_STYLE) & WS_GROUP)) break;
    if (zel::KindOf(c) != zel::WindowKind::Button) continue;
    if (pDX->m_bSaveAndValidate) {
      if (::SendMessage(c, BM_GETCHECK, 0, 0) == BST_CHECKED) value = index;
    } else {
      ::SendMessage(c, BM_SETCHECK, index == value ? BST_CHECKED : BST_UNCHECKED, 0);
    }
  }
}

void DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index) {
  ExchangeByMessage(pDX, nIDC, index, CB_GETCURSEL, CB_SETCURSEL);
}

void DDX_CBString(CDataExchange* pDX, int nIDC, CString& value) {
  HWND h = pDX->PrepareCtrl(nIDC);
  if (h == nullptr) return;
  // When loading, CB_SELECTSTRING with -1 searches the whole list for an item beginning with the
  // text. Only if no item matches is the text put in the edit part.
  if (pDX->m_bSaveAndValidate) {
    CWnd::FromHandle(h)->GetWindowText(value);
  } else if (::SendMessage(h, CB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(value.GetString())) ==
             CB_ERR) {
    ::SetWindowText(h, value);
  }
}

// Must follow the DDX call for the same control. When loading, it limits the text of the last
// prepared control, and only if that was an edit control. When saving, an 11-character value with
// nChars 10 shows the message and Fail throws.
void DDV_MaxChars(CDataExchange* pDX, const CString& value, int nChars) {
  if (pDX->m_bSaveAndValidate && value.GetLength() > nChars) {
    CString msg;
    msg.Format("Please enter no more than %d characters.", nChars);
    AfxMessageBox(msg, MB_ICONEXCLAMATION);
    pDX->Fail();
  } else if (!pDX->m_bSaveAndValidate && pDX->m_idLastControl_hwnd != nullptr && pDX->m_bEditLastControl) {
    ::SendMessage(pDX->m_idLastControl_hwnd, EM_LIMITTEXT, static_cast<WPARAM>(nChars), 0);
  }
}
