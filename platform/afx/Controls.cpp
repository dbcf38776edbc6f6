// Controls.cpp - the framework classes of the standard controls: CButton,
// CEdit, CStatic, CComboBox, CListBox, CScrollBar; each member is the
// control message of its name.
//
// In platform/afx (toolkit-neutral). The owner-draw operations are
// reached through reflection (OnChildNotify) from the parent's
// WM_DRAWITEM / WM_MEASUREITEM.
#include "WndBackend_p.h"

// Wraps six standard window controls as thin classes whose members mostly forward one message
// through the file-local Send helper and cast the reply to the member's return type; the scroll
// bar instead calls the scroll-bar API on its own handle with SB_CTL. Every Create goes through
// CreateControl, so m_hWnd must be created before any other member is called. The owner-draw hooks
// are empty defaults reached from OnChildNotify, which returns TRUE for the messages it takes and
// hands every other message to CWnd::OnChildNotify.
IMPLEMENT_DYNAMIC(CButton, CWnd)
IMPLEMENT_DYNAMIC(CEdit, CWnd)
IMPLEMENT_DYNAMIC(CStatic, CWnd)
IMPLEMENT_DYNAMIC(CComboBox, CWnd)
IMPLEMENT_DYNAMIC(CListBox, CWnd)
IMPLEMENT_DYNAMIC(CScrollBar, CWnd)

namespace {
// Taking a const CWnd* lets the const getters below send messages too; wp and lp default to 0 for
// messages that carry no arguments.
LRESULT Send(const CWnd* w, UINT msg, WPARAM wp = 0, LPARAM lp = 0) { return ::SendMessage(w->m_hWnd, msg, wp, lp); }

// The qualified CWnd::Create call skips virtual dispatch, so a control class that overrides Create
// does not recurse back into itself here.
BOOL CreateControl(CWnd* w, LPCTSTR cls, LPCTSTR text, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return w->CWnd::Create(cls, text, dwStyle, rect, pParentWnd, nID);
}
}  // namespace

// ---- CButton ----
BOOL CButton::Create(LPCTSTR lpszCaption, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CreateControl(this, "Button", lpszCaption, dwStyle, rect, pParentWnd, nID);
}
// The reply is the check state the control reports, e.g. 0 unchecked, 1 checked, 2 indeterminate
// for a three-state box.
int CButton::GetCheck() const { return static_cast<int>(Send(this, BM_GETCHECK)); }
void CButton::SetCheck(int nCheck) { Send(this, BM_SETCHECK, static_cast<WPARAM>(nCheck)); }
UINT CButton::GetState() const { return static_cast<UINT>(Send(this, BM_GETSTATE)); }
void CButton::SetState(BOOL bHighlight) { Send(this, BM_SETSTATE, bHighlight); }
// Button type and BS_ flags live in the low word of the window style, window-level flags in the
// high word; e.g. style 0x50010001 yields 0x0001.
UINT CButton::GetButtonStyle() const { return GetStyle() & 0xFFFF; }
// bRedraw travels in lParam, which BM_SETSTYLE reads as the repaint flag.
void CButton::SetButtonStyle(UINT nStyle, BOOL bRedraw) { Send(this, BM_SETSTYLE, nStyle, bRedraw); }
// The reply is the handle of the icon previously set, or null if there was none.
HICON CButton::SetIcon(HICON hIcon) {
  return reinterpret_cast<HICON>(Send(this, BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(hIcon)));
}
HICON CButton::GetIcon() const { return reinterpret_cast<HICON>(Send(this, BM_GETIMAGE, IMAGE_ICON)); }
HBITMAP CButton::SetBitmap(HBITMAP hBitmap) {
  return reinterpret_cast<HBITMAP>(Send(this, BM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(hBitmap)));
}
HBITMAP CButton::GetBitmap() const { return reinterpret_cast<HBITMAP>(Send(this, BM_GETIMAGE, IMAGE_BITMAP)); }
void CButton::Click() { Send(this, BM_CLICK); }
// Empty by default, so an owner-draw button paints nothing until a derived class overrides this.
void CButton::DrawItem(LPDRAWITEMSTRUCT) {}
// Only WM_DRAWITEM is taken here; it returns TRUE without writing *pResult.
BOOL CButton::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  if (message == WM_DRAWITEM) {
    DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
    return TRUE;
  }
  return CWnd::OnChildNotify(message, wParam, lParam, pResult);
}

// ---- CEdit ----
BOOL CEdit::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CreateControl(this, "Edit", nullptr, dwStyle, rect, pParentWnd, nID);
}
// Both limit setters send EM_LIMITTEXT; a limit of 0 asks the control for its default maximum.
void CEdit::SetLimitText(UINT nMax) { Send(this, EM_LIMITTEXT, nMax); }
void CEdit::LimitText(int nChars) { Send(this, EM_LIMITTEXT, static_cast<WPARAM>(nChars)); }
UINT CEdit::GetLimitText() const { return static_cast<UINT>(Send(this, EM_GETLIMITTEXT)); }
// The selection is set before EM_SCROLLCARET so the scroll targets the new caret position;
// bNoScroll TRUE skips the scroll. Start 0, end -1 selects all text.
void CEdit::SetSel(int nStartChar, int nEndChar, BOOL bNoScroll) {
  Send(this, EM_SETSEL, static_cast<WPARAM>(nStartChar), nEndChar);
  if (!bNoScroll) Send(this, EM_SCROLLCARET);
}
void CEdit::SetSel(DWORD dwSelection, BOOL bNoScroll) {
  // The packed form keeps the start in the low word and the end in the high word; each is cast to
  // short so 0xFFFF becomes -1, e.g. 0xFFFF0000 becomes SetSel(0, -1).
  SetSel(static_cast<short>(LOWORD(dwSelection)), static_cast<short>(HIWORD(dwSelection)), bNoScroll);
}
// Packed reply: low word is the start, high word the end; the two-int overload below gets full
// 32-bit positions.
DWORD CEdit::GetSel() const { return static_cast<DWORD>(Send(this, EM_GETSEL)); }
void CEdit::GetSel(int& nStartChar, int& nEndChar) const {
  DWORD s = 0;
  DWORD e = 0;
  // Passing the addresses of s and e makes the control write full positions; both start at 0 so a
  // failed send yields 0, 0.
  Send(this, EM_GETSEL, reinterpret_cast<WPARAM>(&s), reinterpret_cast<LPARAM>(&e));
  nStartChar = static_cast<int>(s);
  nEndChar = static_cast<int>(e);
}
void CEdit::ReplaceSel(LPCTSTR lpszNewText, BOOL bCanUndo) {
  // bCanUndo in wParam decides whether the replacement enters the undo buffer.
  Send(this, EM_REPLACESEL, bCanUndo, reinterpret_cast<LPARAM>(lpszNewText));
}
BOOL CEdit::SetReadOnly(BOOL bReadOnly) { return static_cast<BOOL>(Send(this, EM_SETREADONLY, bReadOnly)); }
void CEdit::Clear() { Send(this, WM_CLEAR); }
void CEdit::Copy() { Send(this, WM_COPY); }
void CEdit::Cut() { Send(this, WM_CUT); }
void CEdit::Paste() { Send(this, WM_PASTE); }
BOOL CEdit::Undo() { return static_cast<BOOL>(Send(this, EM_UNDO)); }
BOOL CEdit::CanUndo() const { return static_cast<BOOL>(Send(this, EM_CANUNDO)); }
void CEdit::EmptyUndoBuffer() { Send(this, EM_EMPTYUNDOBUFFER); }
BOOL CEdit::GetModify() const { return static_cast<BOOL>(Send(this, EM_GETMODIFY)); }
void CEdit::SetModify(BOOL bModified) { Send(this, EM_SETMODIFY, bModified); }
int CEdit::GetLineCount() const { return static_cast<int>(Send(this, EM_GETLINECOUNT)); }
int CEdit::LineIndex(int nLine) const { return static_cast<int>(Send(this, EM_LINEINDEX, static_cast<WPARAM>(nLine))); }
int CEdit::LineLength(int nLine) const {
  return static_cast<int>(Send(this, EM_LINELENGTH, static_cast<WPARAM>(nLine)));
}
int CEdit::LineFromChar(int nIndex) const {
  return static_cast<int>(Send(this, EM_LINEFROMCHAR, static_cast<WPARAM>(nIndex)));
}
// EM_GETLINE reads the buffer's first WORD as its capacity, so that WORD is written first; fewer
// than 2 slots or a null buffer returns 0 without sending.
int CEdit::GetLine(int nIndex, LPTSTR lpszBuffer, int nMaxLength) const {
  if (lpszBuffer == nullptr || nMaxLength < 2) return 0;
  // The capacity is clamped to what a WORD can hold, e.g. nMaxLength 100000 is stored as 65535.
  WORD max = static_cast<WORD>(std::min(nMaxLength, 0xFFFF));
  // memcpy writes the WORD byte by byte, so lpszBuffer need not be WORD-aligned.
  std::memcpy(lpszBuffer, &max, sizeof(max));
  // The reply is the count of characters copied, which overwrite the WORD; no terminator is added
  // by this code, so callers must terminate using that count.
  return static_cast<int>(Send(this, EM_GETLINE, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(lpszBuffer)));
}
// EM_LINESCROLL takes the horizontal count in wParam and the vertical count in lParam, the reverse
// of this member's parameter order.
void CEdit::LineScroll(int nLines, int nChars) { Send(this, EM_LINESCROLL, static_cast<WPARAM>(nChars), nLines); }
// The cast passes only the low 8 bits of ch, e.g. 0x25CF arrives as 0xCF.
void CEdit::SetPasswordChar(TCHAR ch) { Send(this, EM_SETPASSWORDCHAR, static_cast<BYTE>(ch)); }
void CEdit::SetMargins(UINT nLeft, UINT nRight) {
  // MAKELONG puts nLeft in the low word and nRight in the high word, e.g. (4, 8) becomes
  // 0x00080004; both EC_ flags are set so both margins change.
  Send(this, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELONG(nLeft, nRight));
}

// ---- CStatic ----
BOOL CStatic::Create(LPCTSTR lpszText, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CreateControl(this, "Static", lpszText, dwStyle, rect, pParentWnd, nID);
}
// STM_SETICON carries the icon in wParam, unlike the button's BM_SETIMAGE, which uses lParam; the
// reply is the previous icon.
HICON CStatic::SetIcon(HICON hIcon) {
  return reinterpret_cast<HICON>(Send(this, STM_SETICON, reinterpret_cast<WPARAM>(hIcon)));
}
HICON CStatic::GetIcon() const { return reinterpret_cast<HICON>(Send(this, STM_GETICON)); }
// The reply is the bitmap previously set, or null.
HBITMAP CStatic::SetBitmap(HBITMAP hBitmap) {
  return reinterpret_cast<HBITMAP>(Send(this, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(hBitmap)));
}
HBITMAP CStatic::GetBitmap() const { return reinterpret_cast<HBITMAP>(Send(this, STM_GETIMAGE, IMAGE_BITMAP)); }
void CStatic::DrawItem(LPDRAWITEMSTRUCT) {}
// Same reflection rule as the button: only WM_DRAWITEM is taken, and *pResult is left untouched.
BOOL CStatic::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  if (message == WM_DRAWITEM) {
    DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
    return TRUE;
  }
  return CWnd::OnChildNotify(message, wParam, lParam, pResult);
}

// ---- CComboBox ----
BOOL CComboBox::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CreateControl(this, "ComboBox", nullptr, dwStyle, rect, pParentWnd, nID);
}
int CComboBox::GetCount() const { return static_cast<int>(Send(this, CB_GETCOUNT)); }
int CComboBox::GetCurSel() const { return static_cast<int>(Send(this, CB_GETCURSEL)); }
int CComboBox::SetCurSel(int nSelect) {
  return static_cast<int>(Send(this, CB_SETCURSEL, static_cast<WPARAM>(nSelect)));
}
// lpszText must hold GetLBTextLen(nIndex) + 1 characters; the reply is the copied length or
// CB_ERR.
int CComboBox::GetLBText(int nIndex, LPTSTR lpszText) const {
  return static_cast<int>(Send(this, CB_GETLBTEXT, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(lpszText)));
}
// Asks for the length first so the buffer fits; an invalid index gives CB_ERR and leaves the
// string empty. For item "Red", n is 3 and GetBufferSetLength reserves room for the terminator.
void CComboBox::GetLBText(int nIndex, CString& rString) const {
  int n = GetLBTextLen(nIndex);
  if (n == CB_ERR) {
    rString.Empty();
    return;
  }
  GetLBText(nIndex, rString.GetBufferSetLength(n));
  // ReleaseBuffer sets the string length from the terminator the control wrote.
  rString.ReleaseBuffer();
}
int CComboBox::GetLBTextLen(int nIndex) const {
  return static_cast<int>(Send(this, CB_GETLBTEXTLEN, static_cast<WPARAM>(nIndex)));
}
// The reply is the new item's index, which depends on whether the list sorts, or an error code
// when the add fails.
int CComboBox::AddString(LPCTSTR lpszString) {
  return static_cast<int>(Send(this, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(lpszString)));
}
int CComboBox::InsertString(int nIndex, LPCTSTR lpszString) {
  return static_cast<int>(
      Send(this, CB_INSERTSTRING, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(lpszString)));
}
// The reply is the count of items left, or CB_ERR for a bad index.
int CComboBox::DeleteString(UINT nIndex) { return static_cast<int>(Send(this, CB_DELETESTRING, nIndex)); }
void CComboBox::ResetContent() { Send(this, CB_RESETCONTENT); }
// Prefix match, case-insensitive, starting after nStartAfter and wrapping to the top; -1 searches
// the whole list from the first item.
int CComboBox::FindString(int nStartAfter, LPCTSTR lpszString) const {
  return static_cast<int>(
      Send(this, CB_FINDSTRING, static_cast<WPARAM>(nStartAfter), reinterpret_cast<LPARAM>(lpszString)));
}
int CComboBox::FindStringExact(int nIndexStart, LPCTSTR lpszFind) const {
  return static_cast<int>(
      Send(this, CB_FINDSTRINGEXACT, static_cast<WPARAM>(nIndexStart), reinterpret_cast<LPARAM>(lpszFind)));
}
// Same search as FindString, but the match also becomes the current selection.
int CComboBox::SelectString(int nStartAfter, LPCTSTR lpszString) {
  return static_cast<int>(
      Send(this, CB_SELECTSTRING, static_cast<WPARAM>(nStartAfter), reinterpret_cast<LPARAM>(lpszString)));
}
DWORD_PTR CComboBox::GetItemData(int nIndex) const {
  return static_cast<DWORD_PTR>(Send(this, CB_GETITEMDATA, static_cast<WPARAM>(nIndex)));
}
int CComboBox::SetItemData(int nIndex, DWORD_PTR dwItemData) {
  return static_cast<int>(Send(this, CB_SETITEMDATA, static_cast<WPARAM>(nIndex), static_cast<LPARAM>(dwItemData)));
}
// DWORD_PTR is pointer-sized, so a pointer stored by SetItemDataPtr comes back unchanged.
void* CComboBox::GetItemDataPtr(int nIndex) const { return reinterpret_cast<void*>(GetItemData(nIndex)); }
int CComboBox::SetItemDataPtr(int nIndex, void* pData) {
  return SetItemData(nIndex, reinterpret_cast<DWORD_PTR>(pData));
}
void CComboBox::ShowDropDown(BOOL bShowIt) { Send(this, CB_SHOWDROPDOWN, bShowIt); }
BOOL CComboBox::GetDroppedState() const { return static_cast<BOOL>(Send(this, CB_GETDROPPEDSTATE)); }
void CComboBox::GetDroppedControlRect(LPRECT lprect) const {
  Send(this, CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(lprect));
}
// nIndex -1 targets the selection field rather than a list item.
int CComboBox::SetItemHeight(int nIndex, UINT cyItemHeight) {
  return static_cast<int>(Send(this, CB_SETITEMHEIGHT, static_cast<WPARAM>(nIndex), cyItemHeight));
}
int CComboBox::GetItemHeight(int nIndex) const {
  return static_cast<int>(Send(this, CB_GETITEMHEIGHT, static_cast<WPARAM>(nIndex)));
}
int CComboBox::GetTopIndex() const { return static_cast<int>(Send(this, CB_GETTOPINDEX)); }
int CComboBox::SetTopIndex(int nIndex) {
  return static_cast<int>(Send(this, CB_SETTOPINDEX, static_cast<WPARAM>(nIndex)));
}
int CComboBox::SetDroppedWidth(UINT nWidth) { return static_cast<int>(Send(this, CB_SETDROPPEDWIDTH, nWidth)); }
int CComboBox::GetDroppedWidth() const { return static_cast<int>(Send(this, CB_GETDROPPEDWIDTH)); }
BOOL CComboBox::LimitText(int nMaxChars) {
  return static_cast<BOOL>(Send(this, CB_LIMITTEXT, static_cast<WPARAM>(nMaxChars)));
}
DWORD CComboBox::GetEditSel() const { return static_cast<DWORD>(Send(this, CB_GETEDITSEL)); }
// Both positions are packed into lParam with MAKELONG, so each is limited to 16 bits; wParam is
// unused.
BOOL CComboBox::SetEditSel(int nStartChar, int nEndChar) {
  return static_cast<BOOL>(Send(this, CB_SETEDITSEL, 0, MAKELONG(nStartChar, nEndChar)));
}
int CComboBox::SetExtendedUI(BOOL bExtended) { return static_cast<int>(Send(this, CB_SETEXTENDEDUI, bExtended)); }
BOOL CComboBox::GetExtendedUI() const { return static_cast<BOOL>(Send(this, CB_GETEXTENDEDUI)); }
void CComboBox::DrawItem(LPDRAWITEMSTRUCT) {}
void CComboBox::MeasureItem(LPMEASUREITEMSTRUCT) {}
// Returning 0 reports the two items as equal, so owner-sorted lists keep no order until this is
// overridden.
int CComboBox::CompareItem(LPCOMPAREITEMSTRUCT) { return 0; }
void CComboBox::DeleteItem(LPDELETEITEMSTRUCT) {}
// Only WM_COMPAREITEM yields a value, copied into *pResult when one is given; the other three
// return TRUE without touching it.
BOOL CComboBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  switch (message) {
    case WM_DRAWITEM: DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam)); return TRUE;
    case WM_MEASUREITEM: MeasureItem(reinterpret_cast<LPMEASUREITEMSTRUCT>(lParam)); return TRUE;
    case WM_COMPAREITEM: {
      int r = CompareItem(reinterpret_cast<LPCOMPAREITEMSTRUCT>(lParam));
      if (pResult != nullptr) *pResult = r;
      return TRUE;
    }
    case WM_DELETEITEM: DeleteItem(reinterpret_cast<LPDELETEITEMSTRUCT>(lParam)); return TRUE;
    default: return CWnd::OnChildNotify(message, wParam, lParam, pResult);
  }
}

// ---- CListBox ----
BOOL CListBox::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CreateControl(this, "ListBox", nullptr, dwStyle, rect, pParentWnd, nID);
}
int CListBox::GetCount() const { return static_cast<int>(Send(this, LB_GETCOUNT)); }
int CListBox::GetCurSel() const { return static_cast<int>(Send(this, LB_GETCURSEL)); }
int CListBox::SetCurSel(int nSelect) {
  return static_cast<int>(Send(this, LB_SETCURSEL, static_cast<WPARAM>(nSelect)));
}
// The reply is positive if the item is selected, 0 if not, or LB_ERR.
int CListBox::GetSel(int nIndex) const { return static_cast<int>(Send(this, LB_GETSEL, static_cast<WPARAM>(nIndex))); }
// LB_SETSEL takes the flag in wParam and the index in lParam, the reverse of the parameter order;
// index -1 applies to every item.
int CListBox::SetSel(int nIndex, BOOL bSelect) { return static_cast<int>(Send(this, LB_SETSEL, bSelect, nIndex)); }
int CListBox::GetSelCount() const { return static_cast<int>(Send(this, LB_GETSELCOUNT)); }
int CListBox::GetText(int nIndex, LPTSTR lpszBuffer) const {
  return static_cast<int>(Send(this, LB_GETTEXT, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(lpszBuffer)));
}
// Same length-then-fetch pattern as the combo box: LB_ERR empties the string, otherwise the buffer
// is sized from GetTextLen.
void CListBox::GetText(int nIndex, CString& rString) const {
  int n = GetTextLen(nIndex);
  if (n == LB_ERR) {
    rString.Empty();
    return;
  }
  GetText(nIndex, rString.GetBufferSetLength(n));
  rString.ReleaseBuffer();
}
int CListBox::GetTextLen(int nIndex) const {
  return static_cast<int>(Send(this, LB_GETTEXTLEN, static_cast<WPARAM>(nIndex)));
}
int CListBox::AddString(LPCTSTR lpszItem) {
  return static_cast<int>(Send(this, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(lpszItem)));
}
int CListBox::InsertString(int nIndex, LPCTSTR lpszItem) {
  return static_cast<int>(Send(this, LB_INSERTSTRING, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(lpszItem)));
}
int CListBox::DeleteString(UINT nIndex) { return static_cast<int>(Send(this, LB_DELETESTRING, nIndex)); }
void CListBox::ResetContent() { Send(this, LB_RESETCONTENT); }
int CListBox::FindString(int nStartAfter, LPCTSTR lpszItem) const {
  return static_cast<int>(
      Send(this, LB_FINDSTRING, static_cast<WPARAM>(nStartAfter), reinterpret_cast<LPARAM>(lpszItem)));
}
int CListBox::FindStringExact(int nIndexStart, LPCTSTR lpszFind) const {
  return static_cast<int>(
      Send(this, LB_FINDSTRINGEXACT, static_cast<WPARAM>(nIndexStart), reinterpret_cast<LPARAM>(lpszFind)));
}
int CListBox::SelectString(int nStartAfter, LPCTSTR lpszItem) {
  return static_cast<int>(
      Send(this, LB_SELECTSTRING, static_cast<WPARAM>(nStartAfter), reinterpret_cast<LPARAM>(lpszItem)));
}
DWORD_PTR CListBox::GetItemData(int nIndex) const {
  return static_cast<DWORD_PTR>(Send(this, LB_GETITEMDATA, static_cast<WPARAM>(nIndex)));
}
int CListBox::SetItemData(int nIndex, DWORD_PTR dwItemData) {
  return static_cast<int>(Send(this, LB_SETITEMDATA, static_cast<WPARAM>(nIndex), static_cast<LPARAM>(dwItemData)));
}
int CListBox::GetTopIndex() const { return static_cast<int>(Send(this, LB_GETTOPINDEX)); }
int CListBox::SetTopIndex(int nIndex) {
  return static_cast<int>(Send(this, LB_SETTOPINDEX, static_cast<WPARAM>(nIndex)));
}
int CListBox::GetItemHeight(int nIndex) const {
  return static_cast<int>(Send(this, LB_GETITEMHEIGHT, static_cast<WPARAM>(nIndex)));
}
int CListBox::SetItemHeight(int nIndex, UINT cyItemHeight) {
  return static_cast<int>(Send(this, LB_SETITEMHEIGHT, static_cast<WPARAM>(nIndex), cyItemHeight));
}

// ---- CScrollBar ----
BOOL CScrollBar::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CreateControl(this, "ScrollBar", nullptr, dwStyle, rect, pParentWnd, nID);
}
// SB_CTL makes every scroll call act on this control window itself, not on a window's built-in
// bars.
int CScrollBar::GetScrollPos() const { return ::GetScrollPos(m_hWnd, SB_CTL); }
int CScrollBar::SetScrollPos(int nPos, BOOL bRedraw) { return ::SetScrollPos(m_hWnd, SB_CTL, nPos, bRedraw); }
void CScrollBar::GetScrollRange(LPINT lpMinPos, LPINT lpMaxPos) const {
  ::GetScrollRange(m_hWnd, SB_CTL, lpMinPos, lpMaxPos);
}
void CScrollBar::SetScrollRange(int nMinPos, int nMaxPos, BOOL bRedraw) {
  ::SetScrollRange(m_hWnd, SB_CTL, nMinPos, nMaxPos, bRedraw);
}
void CScrollBar::ShowScrollBar(BOOL bShow) { ::ShowScrollBar(m_hWnd, SB_CTL, bShow); }
BOOL CScrollBar::EnableScrollBar(UINT nArrowFlags) { return ::EnableScrollBar(m_hWnd, SB_CTL, nArrowFlags); }
// The API's reply, the new thumb position, is discarded, so this member reports TRUE whatever
// happened.
BOOL CScrollBar::SetScrollInfo(LPSCROLLINFO lpScrollInfo, BOOL bRedraw) {
  ::SetScrollInfo(m_hWnd, SB_CTL, lpScrollInfo, bRedraw);
  return TRUE;
}
BOOL CScrollBar::GetScrollInfo(LPSCROLLINFO lpScrollInfo, UINT nMask) {
  // fMask is written before the call so nMask decides which fields are filled; the caller must set
  // cbSize.
  lpScrollInfo->fMask = nMask;
  return ::GetScrollInfo(m_hWnd, SB_CTL, lpScrollInfo);
}
int CScrollBar::GetScrollLimit() {
  // SIF_RANGE | SIF_PAGE asks for range and page; the other fields start at 0, so a failed query
  // returns 0.
  SCROLLINFO si = {sizeof(si), SIF_RANGE | SIF_PAGE, 0, 0, 0, 0, 0};
  ::GetScrollInfo(m_hWnd, SB_CTL, &si);
  // The last reachable thumb position is nMax - (nPage - 1), never below nMin; e.g. range 0..100
  // with page 10 gives 91, and page 0 gives nMax itself.
  return std::max(si.nMin, si.nMax - std::max(0, static_cast<int>(si.nPage) - 1));
}
