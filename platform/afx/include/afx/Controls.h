// Controls.h - the framework classes of the standard controls: CButton,
// CEdit, CStatic, CComboBox, CListBox and CScrollBar.
//
// In platform/afx (platform/afx/Controls.cpp); each class sends the control
// messages of win/Controls.h to its window.
#pragma once

#include "afx/Gdi.h"
#include "afx/Wnd.h"
#include "win/Controls.h"

// Sends its control messages to the button window. The parent's owner-draw notifications reach
// DrawItem through OnChildNotify.
class CButton : public CWnd {
  DECLARE_DYNAMIC(CButton)

 public:
  CButton() = default;
  virtual BOOL Create(LPCTSTR lpszCaption, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
  // One of the BST_ check states.
  int GetCheck() const;
  void SetCheck(int nCheck);
  UINT GetState() const;
  void SetState(BOOL bHighlight);
  UINT GetButtonStyle() const;
  // bRedraw FALSE changes the style without repainting the button.
  void SetButtonStyle(UINT nStyle, BOOL bRedraw = TRUE);
  // Both setters return the image the button held before.
  HICON SetIcon(HICON hIcon);
  HICON GetIcon() const;
  HBITMAP SetBitmap(HBITMAP hBitmap);
  HBITMAP GetBitmap() const;
  // Clicks the button as the user would (BN_CLICKED to the parent).
  void Click();
  // Owner-drawn buttons (BS_OWNERDRAW).
  virtual void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct);

 protected:
  // Receives the notifications that the parent hands back to its child. This is the path to
  // DrawItem for a BS_OWNERDRAW button.
  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
};

// Each call sends an edit message, so the text, selection, limit and undo state live in the
// control window.
class CEdit : public CWnd {
  DECLARE_DYNAMIC(CEdit)

 public:
  CEdit() = default;
  virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
  // Text limit in characters of what the user types or pastes; a new
  // single-line edit takes 32,767. 0 lifts the limit (0x7FFFFFFE).
  void SetLimitText(UINT nMax);
  // Called with no argument it passes 0 and lifts the limit, as SetLimitText(0) does.
  void LimitText(int nChars = 0);
  UINT GetLimitText() const;
  // nStartChar 0, nEndChar -1 selects all; nStartChar -1 removes the selection.
  void SetSel(int nStartChar, int nEndChar, BOOL bNoScroll = FALSE);
  // Start in the low word and end in the high word, the same packing GetSel returns.
  void SetSel(DWORD dwSelection, BOOL bNoScroll = FALSE);
  DWORD GetSel() const;
  void GetSel(int& nStartChar, int& nEndChar) const;
  void ReplaceSel(LPCTSTR lpszNewText, BOOL bCanUndo = FALSE);
  BOOL SetReadOnly(BOOL bReadOnly = TRUE);
  void Clear();
  void Copy();
  void Cut();
  void Paste();
  BOOL Undo();
  BOOL CanUndo() const;
  void EmptyUndoBuffer();
  BOOL GetModify() const;
  void SetModify(BOOL bModified = TRUE);
  int GetLineCount() const;
  // These three take -1 to mean the line holding the caret.
  int LineIndex(int nLine = -1) const;
  int LineLength(int nLine = -1) const;
  int LineFromChar(int nIndex = -1) const;
  int GetLine(int nIndex, LPTSTR lpszBuffer, int nMaxLength) const;
  void LineScroll(int nLines, int nChars = 0);
  // Sets the character shown in place of each typed character.
  void SetPasswordChar(TCHAR ch);
  void SetMargins(UINT nLeft, UINT nRight);
};

// Its DrawItem is reached through OnChildNotify, in the same way as CButton's.
class CStatic : public CWnd {
  DECLARE_DYNAMIC(CStatic)

 public:
  CStatic() = default;
  virtual BOOL Create(LPCTSTR lpszText, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID = 0xffff);
  HICON SetIcon(HICON hIcon);
  HICON GetIcon() const;
  HBITMAP SetBitmap(HBITMAP hBitmap);
  HBITMAP GetBitmap() const;
  virtual void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct);

 protected:
  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
};

class CComboBox : public CWnd {
  DECLARE_DYNAMIC(CComboBox)

 public:
  CComboBox() = default;
  virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
  int GetCount() const;
  int GetCurSel() const;
  // -1 clears the selection; CB_ERR for an index outside the list.
  int SetCurSel(int nSelect);
  // The buffer form takes no size, so lpszText must hold GetLBTextLen(nIndex) characters plus the
  // terminator.
  int GetLBText(int nIndex, LPTSTR lpszText) const;
  void GetLBText(int nIndex, CString& rString) const;
  int GetLBTextLen(int nIndex) const;
  int AddString(LPCTSTR lpszString);
  int InsertString(int nIndex, LPCTSTR lpszString);
  int DeleteString(UINT nIndex);
  void ResetContent();
  // Prefix search (case-insensitive) after nStartAfter, wrapping; CB_ERR
  // when none.
  int FindString(int nStartAfter, LPCTSTR lpszString) const;
  // Whole-text search (case-insensitive) after nStartAfter, wrapping.
  int FindStringExact(int nIndexStart, LPCTSTR lpszFind) const;
  // Searches the way FindString does, then selects the match. Returns its index, or CB_ERR when
  // none matches.
  int SelectString(int nStartAfter, LPCTSTR lpszString);
  DWORD_PTR GetItemData(int nIndex) const;
  int SetItemData(int nIndex, DWORD_PTR dwItemData);
  // Stores in the same per-item slot as GetItemData and SetItemData, seen as a pointer.
  void* GetItemDataPtr(int nIndex) const;
  int SetItemDataPtr(int nIndex, void* pData);
  void ShowDropDown(BOOL bShowIt = TRUE);
  BOOL GetDroppedState() const;
  void GetDroppedControlRect(LPRECT lprect) const;
  int SetItemHeight(int nIndex, UINT cyItemHeight);
  int GetItemHeight(int nIndex) const;
  int GetTopIndex() const;
  int SetTopIndex(int nIndex);
  int SetDroppedWidth(UINT nWidth);
  int GetDroppedWidth() const;
  BOOL LimitText(int nMaxChars);
  // Start of the edit field's selection in the low word, end in the high word.
  DWORD GetEditSel() const;
  BOOL SetEditSel(int nStartChar, int nEndChar);
  int SetExtendedUI(BOOL bExtended = TRUE);
  BOOL GetExtendedUI() const;

  // Owner-draw (CBS_OWNERDRAWFIXED / VARIABLE): reached through reflection.
  virtual void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct);
  // Supplies item heights. When an object is attached, ObjectAttached in the backend makes
  // owner-drawn controls ask their heights again, so an override also takes effect on a control
  // subclassed after it was created.
  virtual void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct);
  // Orders two owner-drawn items for a sorted list: negative, zero or positive.
  virtual int CompareItem(LPCOMPAREITEMSTRUCT lpCompareItemStruct);
  // Called for an item that the control removes, so data owned by that item can be freed here.
  virtual void DeleteItem(LPDELETEITEMSTRUCT lpDeleteItemStruct);

 protected:
  // The route by which the parent's reflected owner-draw messages reach the four members above.
  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
};

// Index-based calls sent to the list-box window. Searches and item data work as they do in
// CComboBox.
class CListBox : public CWnd {
  DECLARE_DYNAMIC(CListBox)

 public:
  CListBox() = default;
  virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
  int GetCount() const;
  int GetCurSel() const;
  int SetCurSel(int nSelect);
  int GetSel(int nIndex) const;
  int SetSel(int nIndex, BOOL bSelect = TRUE);
  int GetSelCount() const;
  int GetText(int nIndex, LPTSTR lpszBuffer) const;
  void GetText(int nIndex, CString& rString) const;
  int GetTextLen(int nIndex) const;
  int AddString(LPCTSTR lpszItem);
  int InsertString(int nIndex, LPCTSTR lpszItem);
  int DeleteString(UINT nIndex);
  void ResetContent();
  int FindString(int nStartAfter, LPCTSTR lpszItem) const;
  int FindStringExact(int nIndexStart, LPCTSTR lpszFind) const;
  int SelectString(int nStartAfter, LPCTSTR lpszItem);
  DWORD_PTR GetItemData(int nIndex) const;
  int SetItemData(int nIndex, DWORD_PTR dwItemData);
  int GetTopIndex() const;
  int SetTopIndex(int nIndex);
  int GetItemHeight(int nIndex) const;
  int SetItemHeight(int nIndex, UINT cyItemHeight);
};

// Scroll position, range and page of a scroll-bar control window, read and set through messages.
class CScrollBar : public CWnd {
  DECLARE_DYNAMIC(CScrollBar)

 public:
  CScrollBar() = default;
  virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
  int GetScrollPos() const;
  int SetScrollPos(int nPos, BOOL bRedraw = TRUE);
  void GetScrollRange(LPINT lpMinPos, LPINT lpMaxPos) const;
  void SetScrollRange(int nMinPos, int nMaxPos, BOOL bRedraw = TRUE);
  void ShowScrollBar(BOOL bShow = TRUE);
  BOOL EnableScrollBar(UINT nArrowFlags = ESB_ENABLE_BOTH);
  // The fMask of lpScrollInfo chooses which fields are applied; the others stay as they are.
  BOOL SetScrollInfo(LPSCROLLINFO lpScrollInfo, BOOL bRedraw = TRUE);
  // nMask chooses which fields are filled in; by default all of them.
  BOOL GetScrollInfo(LPSCROLLINFO lpScrollInfo, UINT nMask = SIF_ALL);
  int GetScrollLimit();
};
