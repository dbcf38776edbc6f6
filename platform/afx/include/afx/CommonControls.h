// CommonControls.h - the framework classes of the common controls:
// CImageList, CListCtrl, CTabCtrl and CToolBarCtrl.
//
// In platform/afx (platform/afx/CommonControls.cpp), over the image-list
// calls and the control messages of win/CommonControls.h.
#pragma once

#include "afx/Controls.h"
#include "afx/Gdi.h"
#include "afx/Wnd.h"
#include "win/CommonControls.h"

// Wraps one image list through m_hImageList. Copying is deleted, so no copy can leave two objects
// holding the same handle. The destructor destroys a list that is still attached, so call Detach
// first if the handle must outlive the object.
class CImageList : public CObject {
  DECLARE_DYNCREATE(CImageList)

 public:
  CImageList();
  ~CImageList() override;  // destroys an attached list

  // Public and read directly. GetSafeHandle and the conversion below return this same value.
  HIMAGELIST m_hImageList;
  HIMAGELIST GetSafeHandle() const { return m_hImageList; }
  // Implicit, so a CImageList (or *pImageList) can be passed straight to a call that takes an
  // HIMAGELIST.
  operator HIMAGELIST() const { return m_hImageList; }  // NOLINT
  // An empty list of cx by cy images with room for nInitial of them, growing by nGrow as images
  // are added.
  BOOL Create(int cx, int cy, UINT nFlags, int nInitial, int nGrow);
  // Loads the bitmap resource nBitmapID and cuts it into cx-wide images. Pixels of crMask become
  // transparent.
  BOOL Create(UINT nBitmapID, int cx, int nGrow, COLORREF crMask);
  // Takes over a handle made elsewhere; from then on the destructor destroys it.
  BOOL Attach(HIMAGELIST hImageList);
  // Hands the handle back and leaves the object empty, so the destructor no longer destroys that
  // list.
  HIMAGELIST Detach();
  BOOL DeleteImageList();
  static CImageList* FromHandle(HIMAGELIST hImageList);
  int GetImageCount() const;
  // The Add forms append one image and return its index in the list.
  int Add(CBitmap* pbmImage, CBitmap* pbmMask);
  int Add(CBitmap* pbmImage, COLORREF crMask);
  int Add(HICON hIcon);
  int Replace(int nImage, HICON hIcon);
  BOOL Remove(int nImage);
  BOOL Draw(CDC* pDC, int nImage, POINT pt, UINT nStyle);
  // Builds an icon from image nImage.
  HICON ExtractIcon(int nImage);
  COLORREF SetBkColor(COLORREF cr);
  BOOL GetImageInfo(int nImage, IMAGEINFO* pImageInfo) const;

 private:
  CImageList(const CImageList&) = delete;
  CImageList& operator=(const CImageList&) = delete;
};

// Declares no data of its own, so every item, column, image list and colour lives in the control
// window and each call reads or changes it there. Two objects over one window therefore see the
// same content.
class CListCtrl : public CWnd {
  DECLARE_DYNAMIC(CListCtrl)

 public:
  CListCtrl() = default;
  virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
  DWORD SetExtendedStyle(DWORD dwNewStyle);
  DWORD GetExtendedStyle() const;

  int InsertColumn(int nCol, const LVCOLUMN* pColumn);
  int InsertColumn(int nCol, LPCTSTR lpszColumnHeading, int nFormat = LVCFMT_LEFT, int nWidth = -1, int nSubItem = -1);
  BOOL DeleteColumn(int nCol);
  BOOL GetColumn(int nCol, LVCOLUMN* pColumn) const;
  BOOL SetColumn(int nCol, const LVCOLUMN* pColumn);
  int GetColumnWidth(int nCol) const;
  BOOL SetColumnWidth(int nCol, int cx);

  int GetItemCount() const;
  int InsertItem(const LVITEM* pItem);
  int InsertItem(int nItem, LPCTSTR lpszItem);
  int InsertItem(int nItem, LPCTSTR lpszItem, int nImage);
  int InsertItem(UINT nMask, int nItem, LPCTSTR lpszItem, UINT nState, UINT nStateMask, int nImage, LPARAM lParam);
  BOOL DeleteItem(int nItem);
  BOOL DeleteAllItems();
  BOOL GetItem(LVITEM* pItem) const;
  BOOL SetItem(const LVITEM* pItem);
  BOOL SetItemText(int nItem, int nSubItem, LPCTSTR lpszText);
  // The CString form returns the whole text. The buffer form copies at most nLen characters into
  // lpszText.
  CString GetItemText(int nItem, int nSubItem) const;
  int GetItemText(int nItem, int nSubItem, LPTSTR lpszText, int nLen) const;
  BOOL SetItemData(int nItem, DWORD_PTR dwData);
  DWORD_PTR GetItemData(int nItem) const;
  // Sends LVN_ITEMCHANGED when the state changes.
  BOOL SetItemState(int nItem, UINT nState, UINT nMask);
  // This form takes the new state and the mask from pItem's fields.
  BOOL SetItemState(int nItem, LVITEM* pItem);
  UINT GetItemState(int nItem, UINT nMask) const;
  int GetNextItem(int nItem, int nFlags) const;
  // Iterate with GetNextSelectedItem until the POSITION becomes NULL. Each call returns one
  // selected item's index and advances pos.
  POSITION GetFirstSelectedItemPosition() const;
  int GetNextSelectedItem(POSITION& pos) const;
  UINT GetSelectedCount() const;
  int GetSelectionMark() const;
  int SetSelectionMark(int iIndex);
  BOOL EnsureVisible(int nItem, BOOL bPartialOK);
  BOOL GetItemRect(int nItem, LPRECT lpRect, UINT nCode) const;
  BOOL GetSubItemRect(int iItem, int iSubItem, int nArea, CRect& ref) const;
  // pFlags may be null when the caller needs only the item index.
  int HitTest(CPoint pt, UINT* pFlags = nullptr) const;
  int HitTest(LVHITTESTINFO* pHitTestInfo) const;
  int SubItemHitTest(LPLVHITTESTINFO pInfo);
  int FindItem(LVFINDINFO* pFindInfo, int nStart = -1) const;
  // pfnCompare gets the two items' lParam values and dwData, and returns negative, zero or
  // positive.
  BOOL SortItems(PFNLVCOMPARE pfnCompare, DWORD_PTR dwData);
  // Returns the list used before for that nImageListType.
  CImageList* SetImageList(CImageList* pImageList, int nImageListType);
  CImageList* GetImageList(int nImageList) const;
  BOOL SetBkColor(COLORREF cr);
  COLORREF GetBkColor() const;
  BOOL SetTextColor(COLORREF cr);
  COLORREF GetTextColor() const;
  BOOL SetTextBkColor(COLORREF cr);
  COLORREF GetTextBkColor() const;
  int GetTopIndex() const;
  int GetCountPerPage() const;
  BOOL RedrawItems(int nFirst, int nLast);
  BOOL Update(int nItem);
  BOOL Scroll(CSize size);
  int GetStringWidth(LPCTSTR lpsz) const;
};

// Like CListCtrl it holds no data, so tabs, the selection and the image list belong to the control
// window.
class CTabCtrl : public CWnd {
  DECLARE_DYNAMIC(CTabCtrl)

 public:
  CTabCtrl() = default;
  virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
  LONG InsertItem(int nItem, TCITEM* pTabCtrlItem);
  LONG InsertItem(int nItem, LPCTSTR lpszItem);
  LONG InsertItem(int nItem, LPCTSTR lpszItem, int nImage);
  LONG InsertItem(UINT nMask, int nItem, LPCTSTR lpszItem, int nImage, LPARAM lParam);
  BOOL DeleteItem(int nItem);
  BOOL DeleteAllItems();
  int GetItemCount() const;
  BOOL GetItem(int nItem, TCITEM* pTabCtrlItem) const;
  BOOL SetItem(int nItem, TCITEM* pTabCtrlItem);
  int GetCurSel() const;
  // Changes the selected tab and returns the index that was selected before.
  int SetCurSel(int nItem);
  int GetCurFocus() const;
  void SetCurFocus(int nItem);
  BOOL GetItemRect(int nItem, LPRECT lpRect) const;
  // bLarger FALSE: the display area inside a window rectangle; TRUE: the
  // window rectangle around a display area.
  void AdjustRect(BOOL bLarger, LPRECT lpRect);
  int HitTest(TCHITTESTINFO* pHitTestInfo) const;
  CImageList* SetImageList(CImageList* pImageList);
  CImageList* GetImageList() const;
};

// Holds no data of its own. Most per-button calls name a button by its command id nID, while
// InsertButton, DeleteButton, GetButton and GetItemRect take a position. CommandToIndex turns an
// id into a position.
class CToolBarCtrl : public CWnd {
  DECLARE_DYNAMIC(CToolBarCtrl)

 public:
  CToolBarCtrl() = default;
  virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
  virtual BOOL CreateEx(DWORD dwExStyle, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
  // Each of these sets or clears one state of the button with that command id.
  BOOL EnableButton(int nID, BOOL bEnable = TRUE);
  BOOL CheckButton(int nID, BOOL bCheck = TRUE);
  BOOL PressButton(int nID, BOOL bPress = TRUE);
  BOOL HideButton(int nID, BOOL bHide = TRUE);
  BOOL Indeterminate(int nID, BOOL bIndeterminate = TRUE);
  BOOL IsButtonEnabled(int nID) const;
  BOOL IsButtonChecked(int nID) const;
  BOOL IsButtonPressed(int nID) const;
  BOOL IsButtonHidden(int nID) const;
  // Replaces all of the button's TBSTATE_ bits at once, where the calls above change one bit each.
  BOOL SetState(int nID, UINT nState);
  // The TBSTATE_ bits of the button; -1 when there is none.
  int GetState(int nID) const;
  BOOL AddButtons(int nNumButtons, LPTBBUTTON lpButtons);
  BOOL InsertButton(int nIndex, LPTBBUTTON lpButton);
  BOOL DeleteButton(int nIndex);
  BOOL GetButton(int nIndex, LPTBBUTTON lpButton) const;
  int GetButtonCount() const;
  UINT CommandToIndex(UINT nID) const;
  // A text followed by a second zero (several texts separated by zeros);
  // returns the index of the first in the string pool.
  int AddStrings(LPCTSTR lpszStrings);
  BOOL GetItemRect(int nIndex, LPRECT lpRect) const;
  BOOL GetRect(int nID, LPRECT lpRect) const;
  // Tells the control the size of the TBBUTTON structures that AddButtons and InsertButton pass.
  // Send it before adding any button.
  void SetButtonStructSize(int nSize);
  BOOL SetButtonSize(CSize size);
  CSize GetButtonSize() const;
  BOOL SetBitmapSize(CSize size);
  BOOL SetButtonWidth(int cxMin, int cxMax);
  // Resizes the bar to fit its buttons; call it after adding or changing buttons.
  void AutoSize();
  CImageList* SetImageList(CImageList* pImageList);
  CImageList* GetImageList() const;
  DWORD SetExtendedStyle(DWORD dwExStyle);
  DWORD GetExtendedStyle() const;
  void SetStyle(DWORD dwStyle);
  DWORD GetStyle() const;
  BOOL SetMaxTextRows(int iMaxRows);
  void GetMaxSize(LPSIZE pSize) const;
  int GetHotItem() const;
  // Returns the hot item before the change.
  int SetHotItem(int nHot);
};
