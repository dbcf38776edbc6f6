// CommonControls.cpp - the framework classes of the common controls:
// CListCtrl, CTabCtrl, CToolBarCtrl and CImageList.
//
// In platform/afx (toolkit-neutral); each member is the control
// message of its name.
#include "WndBackend_p.h"

// Registers run-time class information for IsKindOf checks; CImageList, based on CObject, can also
// be created from its run-time class.
IMPLEMENT_DYNAMIC(CListCtrl, CWnd)
IMPLEMENT_DYNAMIC(CTabCtrl, CWnd)
IMPLEMENT_DYNAMIC(CToolBarCtrl, CWnd)
IMPLEMENT_DYNCREATE(CImageList, CObject)

namespace {
// Every member below is a synchronous SendMessage to m_hWnd, so the control must already exist;
// each caller casts the result to the message's own type.
LRESULT Send(const CWnd* w, UINT msg, WPARAM wp = 0, LPARAM lp = 0) { return ::SendMessage(w->m_hWnd, msg, wp, lp); }
// A pointer-to-integer reinterpret_cast is allowed from pointers to const, so const structures
// such as LVCOLUMN pass without a const_cast.
template <class T>
LPARAM Ptr(T* p) {
  return reinterpret_cast<LPARAM>(p);
}
}  // namespace

// ---- CImageList ----
CImageList::CImageList() : m_hImageList(nullptr) {}
CImageList::~CImageList() { DeleteImageList(); }
BOOL CImageList::Create(int cx, int cy, UINT nFlags, int nInitial, int nGrow) {
  // Attach refuses the NULL that ImageList_Create returns on failure, so a failed Create gives
  // FALSE.
  return Attach(::ImageList_Create(cx, cy, nFlags, nInitial, nGrow));
}
BOOL CImageList::Create(UINT nBitmapID, int cx, int nGrow, COLORREF crMask) {
  CBitmap bmp;
  if (!bmp.LoadBitmap(nBitmapID)) return FALSE;
  BITMAP bm = {};
  bmp.GetBitmap(&bm);
  // The image height is the bitmap's height, and the initial count is how many cx-wide images fit
  // across it: a 160-pixel strip with cx 16 gives 10, and std::max stops a cx of 0 from dividing
  // by zero. The mask flag is set only for a colour other than CLR_NONE.
  if (!Create(cx, bm.bmHeight, ILC_COLOR32 | (crMask != CLR_NONE ? ILC_MASK : 0), bm.bmWidth / std::max(1, cx),
              nGrow)) {
    return FALSE;
  }
  // ImageList_AddMasked copies the images, so the local bitmap may go at return; it yields the
  // first new index, or -1 on failure.
  return Add(&bmp, crMask) >= 0;
}
BOOL CImageList::Attach(HIMAGELIST hImageList) {
  // A null handle is refused and the held one stays as it was.
  if (hImageList == nullptr) return FALSE;
  m_hImageList = hImageList;
  return TRUE;
}
// The caller owns the returned handle; the destructor and DeleteImageList no longer see it.
HIMAGELIST CImageList::Detach() {
  HIMAGELIST h = m_hImageList;
  m_hImageList = nullptr;
  return h;
}
BOOL CImageList::DeleteImageList() {
  if (m_hImageList == nullptr) return FALSE;
  // Detaching first leaves m_hImageList null even when ImageList_Destroy fails, so a later call or
  // the destructor returns FALSE instead of destroying the handle twice.
  HIMAGELIST h = Detach();
  return ::ImageList_Destroy(h);
}
CImageList* CImageList::FromHandle(HIMAGELIST hImageList) { return zel::ImageListObject(hImageList, true); }
int CImageList::GetImageCount() const { return ::ImageList_GetImageCount(m_hImageList); }
int CImageList::Add(CBitmap* pbmImage, CBitmap* pbmMask) {
  return ::ImageList_Add(m_hImageList, pbmImage != nullptr ? static_cast<HBITMAP>(pbmImage->m_hObject) : nullptr,
                         pbmMask != nullptr ? static_cast<HBITMAP>(pbmMask->m_hObject) : nullptr);
}
// The list builds each mask from the pixels of colour crMask; that takes a list with ILC_MASK,
// which Create above sets for any colour but CLR_NONE.
int CImageList::Add(CBitmap* pbmImage, COLORREF crMask) {
  return ::ImageList_AddMasked(m_hImageList, pbmImage != nullptr ? static_cast<HBITMAP>(pbmImage->m_hObject) : nullptr,
                               crMask);
}
// An index of -1 makes ImageList_ReplaceIcon append instead of replace; the result is the new
// image's index, or -1.
int CImageList::Add(HICON hIcon) { return ::ImageList_ReplaceIcon(m_hImageList, -1, hIcon); }
int CImageList::Replace(int nImage, HICON hIcon) { return ::ImageList_ReplaceIcon(m_hImageList, nImage, hIcon); }
BOOL CImageList::Remove(int nImage) { return ::ImageList_Remove(m_hImageList, nImage); }
BOOL CImageList::Draw(CDC* pDC, int nImage, POINT pt, UINT nStyle) {
  return pDC != nullptr && ::ImageList_Draw(m_hImageList, nImage, pDC->m_hDC, pt.x, pt.y, nStyle);
}
// Flags 0 give the plain image; the caller owns the returned icon and destroys it with
// DestroyIcon.
HICON CImageList::ExtractIcon(int nImage) { return ::ImageList_GetIcon(m_hImageList, nImage, 0); }
COLORREF CImageList::SetBkColor(COLORREF cr) { return ::ImageList_SetBkColor(m_hImageList, cr); }
BOOL CImageList::GetImageInfo(int nImage, IMAGEINFO* pImageInfo) const {
  return ::ImageList_GetImageInfo(m_hImageList, nImage, pImageInfo);
}

// ---- CListCtrl ----
BOOL CListCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CWnd::Create("SysListView32", nullptr, dwStyle, rect, pParentWnd, nID);
}
DWORD CListCtrl::SetExtendedStyle(DWORD dwNewStyle) {
  // A zero wParam is an empty mask, which the list view reads as every bit, so dwNewStyle replaces
  // the whole extended style; the previous style is returned.
  return static_cast<DWORD>(Send(this, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, dwNewStyle));
}
DWORD CListCtrl::GetExtendedStyle() const { return static_cast<DWORD>(Send(this, LVM_GETEXTENDEDLISTVIEWSTYLE)); }
int CListCtrl::InsertColumn(int nCol, const LVCOLUMN* pColumn) {
  return static_cast<int>(Send(this, LVM_INSERTCOLUMN, static_cast<WPARAM>(nCol), Ptr(pColumn)));
}
// A width or sub-item of -1 stays out of the mask: InsertColumn(0, "Name", LVCFMT_LEFT, 120, -1)
// sends text, format and a cx of 120 but no sub-item.
int CListCtrl::InsertColumn(int nCol, LPCTSTR lpszColumnHeading, int nFormat, int nWidth, int nSubItem) {
  LVCOLUMN c = {};
  c.mask = LVCF_TEXT | LVCF_FMT;
  // The field is not const, but the control only reads the heading; the same holds for the item
  // and tab texts below.
  c.pszText = const_cast<LPSTR>(lpszColumnHeading);
  c.fmt = nFormat;
  if (nWidth != -1) {
    c.mask |= LVCF_WIDTH;
    c.cx = nWidth;
  }
  if (nSubItem != -1) {
    c.mask |= LVCF_SUBITEM;
    c.iSubItem = nSubItem;
  }
  return InsertColumn(nCol, &c);
}
BOOL CListCtrl::DeleteColumn(int nCol) {
  return static_cast<BOOL>(Send(this, LVM_DELETECOLUMN, static_cast<WPARAM>(nCol)));
}
BOOL CListCtrl::GetColumn(int nCol, LVCOLUMN* pColumn) const {
  return static_cast<BOOL>(Send(this, LVM_GETCOLUMN, static_cast<WPARAM>(nCol), Ptr(pColumn)));
}
BOOL CListCtrl::SetColumn(int nCol, const LVCOLUMN* pColumn) {
  return static_cast<BOOL>(Send(this, LVM_SETCOLUMN, static_cast<WPARAM>(nCol), Ptr(pColumn)));
}
int CListCtrl::GetColumnWidth(int nCol) const {
  return static_cast<int>(Send(this, LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(nCol)));
}
BOOL CListCtrl::SetColumnWidth(int nCol, int cx) {
  return static_cast<BOOL>(Send(this, LVM_SETCOLUMNWIDTH, static_cast<WPARAM>(nCol), MAKELPARAM(cx, 0)));
}
int CListCtrl::GetItemCount() const { return static_cast<int>(Send(this, LVM_GETITEMCOUNT)); }
int CListCtrl::InsertItem(const LVITEM* pItem) { return static_cast<int>(Send(this, LVM_INSERTITEM, 0, Ptr(pItem))); }
// The short forms pass a mask naming only the fields they fill, so the zero state, image and data
// they leave are ignored.
int CListCtrl::InsertItem(int nItem, LPCTSTR lpszItem) { return InsertItem(LVIF_TEXT, nItem, lpszItem, 0, 0, 0, 0); }
int CListCtrl::InsertItem(int nItem, LPCTSTR lpszItem, int nImage) {
  return InsertItem(LVIF_TEXT | LVIF_IMAGE, nItem, lpszItem, 0, 0, nImage, 0);
}
// Fields count only when nMask names them; the item goes in as sub-item 0, and the result is its
// index or -1.
int CListCtrl::InsertItem(UINT nMask, int nItem, LPCTSTR lpszItem, UINT nState, UINT nStateMask, int nImage,
                          LPARAM lParam) {
  LVITEM it = {};
  it.mask = nMask;
  it.iItem = nItem;
  it.pszText = const_cast<LPSTR>(lpszItem);
  it.state = nState;
  it.stateMask = nStateMask;
  it.iImage = nImage;
  it.lParam = lParam;
  return InsertItem(&it);
}
BOOL CListCtrl::DeleteItem(int nItem) {
  return static_cast<BOOL>(Send(this, LVM_DELETEITEM, static_cast<WPARAM>(nItem)));
}
BOOL CListCtrl::DeleteAllItems() { return static_cast<BOOL>(Send(this, LVM_DELETEALLITEMS)); }
BOOL CListCtrl::GetItem(LVITEM* pItem) const { return static_cast<BOOL>(Send(this, LVM_GETITEM, 0, Ptr(pItem))); }
BOOL CListCtrl::SetItem(const LVITEM* pItem) { return static_cast<BOOL>(Send(this, LVM_SETITEM, 0, Ptr(pItem))); }
// LVM_SETITEMTEXT takes the item in wParam and reads only the sub-item and text from the
// structure, so no mask is set.
BOOL CListCtrl::SetItemText(int nItem, int nSubItem, LPCTSTR lpszText) {
  LVITEM it = {};
  it.iSubItem = nSubItem;
  it.pszText = const_cast<LPSTR>(lpszText);
  return static_cast<BOOL>(Send(this, LVM_SETITEMTEXT, static_cast<WPARAM>(nItem), Ptr(&it)));
}
// The message returns the characters copied, so size - 1 of them may mean a cut text, and the
// buffer grows fourfold: 256, 1024, 4096 and on. The read at 4,194,304, the first size above 1 <<
// 20, ends the loop whatever it gives.
CString CListCtrl::GetItemText(int nItem, int nSubItem) const {
  CString s;
  int size = 256;
  for (;;) {
    LVITEM it = {};
    it.iSubItem = nSubItem;
    it.cchTextMax = size;
    it.pszText = s.GetBuffer(size);
    int n = static_cast<int>(Send(this, LVM_GETITEMTEXT, static_cast<WPARAM>(nItem), Ptr(&it)));
    // Without a length ReleaseBuffer measures to the terminating null, so s holds exactly the
    // copied text.
    s.ReleaseBuffer();
    if (n < size - 1 || size > (1 << 20)) break;
    size *= 4;
  }
  return s;
}
// The text is cut to fit nLen characters with its null; the result is the count copied.
int CListCtrl::GetItemText(int nItem, int nSubItem, LPTSTR lpszText, int nLen) const {
  LVITEM it = {};
  it.iSubItem = nSubItem;
  it.cchTextMax = nLen;
  it.pszText = lpszText;
  return static_cast<int>(Send(this, LVM_GETITEMTEXT, static_cast<WPARAM>(nItem), Ptr(&it)));
}
BOOL CListCtrl::SetItemData(int nItem, DWORD_PTR dwData) {
  LVITEM it = {};
  // Only LVIF_PARAM is in the mask, so text, image and state stay as they are.
  it.mask = LVIF_PARAM;
  it.iItem = nItem;
  it.lParam = static_cast<LPARAM>(dwData);
  return SetItem(&it);
}
DWORD_PTR CListCtrl::GetItemData(int nItem) const {
  LVITEM it = {};
  it.mask = LVIF_PARAM;
  it.iItem = nItem;
  // When GetItem fails lParam keeps its zero start, so an unknown item reads as data 0.
  GetItem(&it);
  return static_cast<DWORD_PTR>(it.lParam);
}
// Only bits in nMask change, and item -1 means every item: SetItemState(-1, 0, LVIS_SELECTED)
// clears the whole selection.
BOOL CListCtrl::SetItemState(int nItem, UINT nState, UINT nMask) {
  LVITEM it = {};
  it.state = nState;
  it.stateMask = nMask;
  return static_cast<BOOL>(Send(this, LVM_SETITEMSTATE, static_cast<WPARAM>(nItem), Ptr(&it)));
}
BOOL CListCtrl::SetItemState(int nItem, LVITEM* pItem) {
  return static_cast<BOOL>(Send(this, LVM_SETITEMSTATE, static_cast<WPARAM>(nItem), Ptr(pItem)));
}
UINT CListCtrl::GetItemState(int nItem, UINT nMask) const {
  return static_cast<UINT>(Send(this, LVM_GETITEMSTATE, static_cast<WPARAM>(nItem), nMask));
}
// A start of -1 searches from the first item; -1 comes back when no later item matches nFlags.
int CListCtrl::GetNextItem(int nItem, int nFlags) const {
  return static_cast<int>(Send(this, LVM_GETNEXTITEM, static_cast<WPARAM>(nItem), MAKELPARAM(nFlags, 0)));
}
// A POSITION holds the index plus one, so no selection (-1) is NULL and ends a while (pos) loop.
// With items 2 and 5 selected the first position is 3; GetNextSelectedItem returns 2 and moves it
// to 6, then returns 5 and moves it to NULL.
POSITION CListCtrl::GetFirstSelectedItemPosition() const {
  return reinterpret_cast<POSITION>(static_cast<INT_PTR>(1 + GetNextItem(-1, LVNI_SELECTED)));
}
int CListCtrl::GetNextSelectedItem(POSITION& pos) const {
  int item = static_cast<int>(reinterpret_cast<INT_PTR>(pos)) - 1;
  pos = reinterpret_cast<POSITION>(static_cast<INT_PTR>(1 + GetNextItem(item, LVNI_SELECTED)));
  return item;
}
UINT CListCtrl::GetSelectedCount() const { return static_cast<UINT>(Send(this, LVM_GETSELECTEDCOUNT)); }
int CListCtrl::GetSelectionMark() const { return static_cast<int>(Send(this, LVM_GETSELECTIONMARK)); }
int CListCtrl::SetSelectionMark(int iIndex) { return static_cast<int>(Send(this, LVM_SETSELECTIONMARK, 0, iIndex)); }
BOOL CListCtrl::EnsureVisible(int nItem, BOOL bPartialOK) {
  return static_cast<BOOL>(Send(this, LVM_ENSUREVISIBLE, static_cast<WPARAM>(nItem), bPartialOK));
}
// LVM_GETITEMRECT reads the part wanted (LVIR_BOUNDS, LVIR_ICON and so on) from left before
// filling the rectangle; a null rectangle gives FALSE with nothing sent.
BOOL CListCtrl::GetItemRect(int nItem, LPRECT lpRect, UINT nCode) const {
  if (lpRect == nullptr) return FALSE;
  lpRect->left = static_cast<LONG>(nCode);
  return static_cast<BOOL>(Send(this, LVM_GETITEMRECT, static_cast<WPARAM>(nItem), Ptr(lpRect)));
}
BOOL CListCtrl::GetSubItemRect(int iItem, int iSubItem, int nArea, CRect& ref) const {
  // Likewise the sub-item goes in top and the part in left.
  ref.top = iSubItem;
  ref.left = nArea;
  return static_cast<BOOL>(Send(this, LVM_GETSUBITEMRECT, static_cast<WPARAM>(iItem), Ptr(static_cast<RECT*>(&ref))));
}
// The result is the item under the client point pt, or -1; the LVHT_ flags telling which part was
// hit come out when pFlags is given.
int CListCtrl::HitTest(CPoint pt, UINT* pFlags) const {
  LVHITTESTINFO hi = {};
  hi.pt = pt;
  int r = HitTest(&hi);
  if (pFlags != nullptr) *pFlags = hi.flags;
  return r;
}
int CListCtrl::HitTest(LVHITTESTINFO* pHitTestInfo) const {
  return static_cast<int>(Send(this, LVM_HITTEST, 0, Ptr(pHitTestInfo)));
}
int CListCtrl::SubItemHitTest(LPLVHITTESTINFO pInfo) {
  return static_cast<int>(Send(this, LVM_SUBITEMHITTEST, 0, Ptr(pInfo)));
}
// The search starts after nStart, so -1 starts from the first item; -1 means not found.
int CListCtrl::FindItem(LVFINDINFO* pFindInfo, int nStart) const {
  return static_cast<int>(Send(this, LVM_FINDITEM, static_cast<WPARAM>(nStart), Ptr(pFindInfo)));
}
// The callback gets the item data of the two items compared, not their indexes, and dwData as its
// third argument.
BOOL CListCtrl::SortItems(PFNLVCOMPARE pfnCompare, DWORD_PTR dwData) {
  return static_cast<BOOL>(Send(this, LVM_SORTITEMS, dwData, reinterpret_cast<LPARAM>(pfnCompare)));
}
// The result wraps the previous list of that type (LVSIL_NORMAL, LVSIL_SMALL or LVSIL_STATE); a
// null pImageList removes the list.
CImageList* CListCtrl::SetImageList(CImageList* pImageList, int nImageListType) {
  return CImageList::FromHandle(reinterpret_cast<HIMAGELIST>(
      Send(this, LVM_SETIMAGELIST, static_cast<WPARAM>(nImageListType),
           reinterpret_cast<LPARAM>(pImageList != nullptr ? pImageList->m_hImageList : nullptr))));
}
CImageList* CListCtrl::GetImageList(int nImageList) const {
  return CImageList::FromHandle(
      reinterpret_cast<HIMAGELIST>(Send(this, LVM_GETIMAGELIST, static_cast<WPARAM>(nImageList))));
}
BOOL CListCtrl::SetBkColor(COLORREF cr) { return static_cast<BOOL>(Send(this, LVM_SETBKCOLOR, 0, cr)); }
COLORREF CListCtrl::GetBkColor() const { return static_cast<COLORREF>(Send(this, LVM_GETBKCOLOR)); }
BOOL CListCtrl::SetTextColor(COLORREF cr) { return static_cast<BOOL>(Send(this, LVM_SETTEXTCOLOR, 0, cr)); }
COLORREF CListCtrl::GetTextColor() const { return static_cast<COLORREF>(Send(this, LVM_GETTEXTCOLOR)); }
BOOL CListCtrl::SetTextBkColor(COLORREF cr) { return static_cast<BOOL>(Send(this, LVM_SETTEXTBKCOLOR, 0, cr)); }
COLORREF CListCtrl::GetTextBkColor() const { return static_cast<COLORREF>(Send(this, LVM_GETTEXTBKCOLOR)); }
int CListCtrl::GetTopIndex() const { return static_cast<int>(Send(this, LVM_GETTOPINDEX)); }
int CListCtrl::GetCountPerPage() const { return static_cast<int>(Send(this, LVM_GETCOUNTPERPAGE)); }
// The range is inclusive and only invalidated: the items repaint when the control next handles
// WM_PAINT.
BOOL CListCtrl::RedrawItems(int nFirst, int nLast) {
  return static_cast<BOOL>(Send(this, LVM_REDRAWITEMS, static_cast<WPARAM>(nFirst), nLast));
}
BOOL CListCtrl::Update(int nItem) { return static_cast<BOOL>(Send(this, LVM_UPDATE, static_cast<WPARAM>(nItem))); }
// Distances are in pixels; in report view the vertical one is rounded to whole lines.
BOOL CListCtrl::Scroll(CSize size) {
  return static_cast<BOOL>(Send(this, LVM_SCROLL, static_cast<WPARAM>(size.cx), size.cy));
}
int CListCtrl::GetStringWidth(LPCTSTR lpsz) const {
  return static_cast<int>(Send(this, LVM_GETSTRINGWIDTH, 0, reinterpret_cast<LPARAM>(lpsz)));
}

// ---- CTabCtrl ----
BOOL CTabCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CWnd::Create("SysTabControl32", nullptr, dwStyle, rect, pParentWnd, nID);
}
LONG CTabCtrl::InsertItem(int nItem, TCITEM* pTabCtrlItem) {
  return static_cast<LONG>(Send(this, TCM_INSERTITEM, static_cast<WPARAM>(nItem), Ptr(pTabCtrlItem)));
}
LONG CTabCtrl::InsertItem(int nItem, LPCTSTR lpszItem) { return InsertItem(TCIF_TEXT, nItem, lpszItem, 0, 0); }
LONG CTabCtrl::InsertItem(int nItem, LPCTSTR lpszItem, int nImage) {
  return InsertItem(TCIF_TEXT | TCIF_IMAGE, nItem, lpszItem, nImage, 0);
}
// The short forms pass TCIF_TEXT, alone or with TCIF_IMAGE, so their lParam of 0 is never stored;
// a tab gets data only from a mask naming TCIF_PARAM.
LONG CTabCtrl::InsertItem(UINT nMask, int nItem, LPCTSTR lpszItem, int nImage, LPARAM lParam) {
  TCITEM it = {};
  it.mask = nMask;
  it.pszText = const_cast<LPSTR>(lpszItem);
  it.iImage = nImage;
  it.lParam = lParam;
  return InsertItem(nItem, &it);
}
BOOL CTabCtrl::DeleteItem(int nItem) {
  return static_cast<BOOL>(Send(this, TCM_DELETEITEM, static_cast<WPARAM>(nItem)));
}
BOOL CTabCtrl::DeleteAllItems() { return static_cast<BOOL>(Send(this, TCM_DELETEALLITEMS)); }
int CTabCtrl::GetItemCount() const { return static_cast<int>(Send(this, TCM_GETITEMCOUNT)); }
BOOL CTabCtrl::GetItem(int nItem, TCITEM* pTabCtrlItem) const {
  return static_cast<BOOL>(Send(this, TCM_GETITEM, static_cast<WPARAM>(nItem), Ptr(pTabCtrlItem)));
}
BOOL CTabCtrl::SetItem(int nItem, TCITEM* pTabCtrlItem) {
  return static_cast<BOOL>(Send(this, TCM_SETITEM, static_cast<WPARAM>(nItem), Ptr(pTabCtrlItem)));
}
int CTabCtrl::GetCurSel() const { return static_cast<int>(Send(this, TCM_GETCURSEL)); }
// The previous selection is returned and no TCN_SELCHANGING or TCN_SELCHANGE is sent, so the
// caller switches any page that follows the tab.
int CTabCtrl::SetCurSel(int nItem) { return static_cast<int>(Send(this, TCM_SETCURSEL, static_cast<WPARAM>(nItem))); }
int CTabCtrl::GetCurFocus() const { return static_cast<int>(Send(this, TCM_GETCURFOCUS)); }
void CTabCtrl::SetCurFocus(int nItem) { Send(this, TCM_SETCURFOCUS, static_cast<WPARAM>(nItem)); }
BOOL CTabCtrl::GetItemRect(int nItem, LPRECT lpRect) const {
  return static_cast<BOOL>(Send(this, TCM_GETITEMRECT, static_cast<WPARAM>(nItem), Ptr(lpRect)));
}
// Changed in place: bLarger TRUE turns a display area into the window rectangle holding it, FALSE
// a window rectangle into its display area.
void CTabCtrl::AdjustRect(BOOL bLarger, LPRECT lpRect) { Send(this, TCM_ADJUSTRECT, bLarger, Ptr(lpRect)); }
int CTabCtrl::HitTest(TCHITTESTINFO* pHitTestInfo) const {
  return static_cast<int>(Send(this, TCM_HITTEST, 0, Ptr(pHitTestInfo)));
}
CImageList* CTabCtrl::SetImageList(CImageList* pImageList) {
  return CImageList::FromHandle(reinterpret_cast<HIMAGELIST>(
      Send(this, TCM_SETIMAGELIST, 0,
           reinterpret_cast<LPARAM>(pImageList != nullptr ? pImageList->m_hImageList : nullptr))));
}
CImageList* CTabCtrl::GetImageList() const {
  return CImageList::FromHandle(reinterpret_cast<HIMAGELIST>(Send(this, TCM_GETIMAGELIST)));
}

// ---- CToolBarCtrl ----
BOOL CToolBarCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  // Create uses the style as given, while CreateEx always adds WS_CHILD.
  return CWnd::Create("ToolbarWindow32", nullptr, dwStyle, rect, pParentWnd, nID);
}
BOOL CToolBarCtrl::CreateEx(DWORD dwExStyle, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CWnd::CreateEx(dwExStyle, "ToolbarWindow32", nullptr, dwStyle | WS_CHILD, rect, pParentWnd, nID);
}
// These take a command ID, not an index, with the flag in the low word of lParam.
BOOL CToolBarCtrl::EnableButton(int nID, BOOL bEnable) {
  return static_cast<BOOL>(Send(this, TB_ENABLEBUTTON, static_cast<WPARAM>(nID), MAKELPARAM(bEnable, 0)));
}
BOOL CToolBarCtrl::CheckButton(int nID, BOOL bCheck) {
  return static_cast<BOOL>(Send(this, TB_CHECKBUTTON, static_cast<WPARAM>(nID), MAKELPARAM(bCheck, 0)));
}
BOOL CToolBarCtrl::PressButton(int nID, BOOL bPress) {
  return static_cast<BOOL>(Send(this, TB_PRESSBUTTON, static_cast<WPARAM>(nID), MAKELPARAM(bPress, 0)));
}
BOOL CToolBarCtrl::HideButton(int nID, BOOL bHide) {
  return static_cast<BOOL>(Send(this, TB_HIDEBUTTON, static_cast<WPARAM>(nID), MAKELPARAM(bHide, 0)));
}
BOOL CToolBarCtrl::Indeterminate(int nID, BOOL bIndeterminate) {
  return static_cast<BOOL>(Send(this, TB_INDETERMINATE, static_cast<WPARAM>(nID), MAKELPARAM(bIndeterminate, 0)));
}
BOOL CToolBarCtrl::IsButtonEnabled(int nID) const {
  return static_cast<BOOL>(Send(this, TB_ISBUTTONENABLED, static_cast<WPARAM>(nID)));
}
BOOL CToolBarCtrl::IsButtonChecked(int nID) const {
  return static_cast<BOOL>(Send(this, TB_ISBUTTONCHECKED, static_cast<WPARAM>(nID)));
}
BOOL CToolBarCtrl::IsButtonPressed(int nID) const {
  return static_cast<BOOL>(Send(this, TB_ISBUTTONPRESSED, static_cast<WPARAM>(nID)));
}
BOOL CToolBarCtrl::IsButtonHidden(int nID) const {
  return static_cast<BOOL>(Send(this, TB_ISBUTTONHIDDEN, static_cast<WPARAM>(nID)));
}
BOOL CToolBarCtrl::SetState(int nID, UINT nState) {
  return static_cast<BOOL>(Send(this, TB_SETSTATE, static_cast<WPARAM>(nID), MAKELPARAM(nState, 0)));
}
int CToolBarCtrl::GetState(int nID) const {
  return static_cast<int>(Send(this, TB_GETSTATE, static_cast<WPARAM>(nID)));
}
// The control reads lpButtons in steps of the size given to SetButtonStructSize, which must come
// before the first button is added.
BOOL CToolBarCtrl::AddButtons(int nNumButtons, LPTBBUTTON lpButtons) {
  return static_cast<BOOL>(Send(this, TB_ADDBUTTONS, static_cast<WPARAM>(nNumButtons), Ptr(lpButtons)));
}
BOOL CToolBarCtrl::InsertButton(int nIndex, LPTBBUTTON lpButton) {
  return static_cast<BOOL>(Send(this, TB_INSERTBUTTON, static_cast<WPARAM>(nIndex), Ptr(lpButton)));
}
// Deleting and reading a button go by zero-based index; CommandToIndex turns a command ID into
// one.
BOOL CToolBarCtrl::DeleteButton(int nIndex) {
  return static_cast<BOOL>(Send(this, TB_DELETEBUTTON, static_cast<WPARAM>(nIndex)));
}
BOOL CToolBarCtrl::GetButton(int nIndex, LPTBBUTTON lpButton) const {
  return static_cast<BOOL>(Send(this, TB_GETBUTTON, static_cast<WPARAM>(nIndex), Ptr(lpButton)));
}
int CToolBarCtrl::GetButtonCount() const { return static_cast<int>(Send(this, TB_BUTTONCOUNT)); }
UINT CToolBarCtrl::CommandToIndex(UINT nID) const { return static_cast<UINT>(Send(this, TB_COMMANDTOINDEX, nID)); }
// With wParam 0, lParam is a run of null-terminated strings ended by a second null; the result is
// the first new string's index, or -1.
int CToolBarCtrl::AddStrings(LPCTSTR lpszStrings) {
  return static_cast<int>(Send(this, TB_ADDSTRING, 0, reinterpret_cast<LPARAM>(lpszStrings)));
}
BOOL CToolBarCtrl::GetItemRect(int nIndex, LPRECT lpRect) const {
  return static_cast<BOOL>(Send(this, TB_GETITEMRECT, static_cast<WPARAM>(nIndex), Ptr(lpRect)));
}
// GetRect finds the button by command ID, GetItemRect above by index.
BOOL CToolBarCtrl::GetRect(int nID, LPRECT lpRect) const {
  return static_cast<BOOL>(Send(this, TB_GETRECT, static_cast<WPARAM>(nID), Ptr(lpRect)));
}
void CToolBarCtrl::SetButtonStructSize(int nSize) { Send(this, TB_BUTTONSTRUCTSIZE, static_cast<WPARAM>(nSize)); }
BOOL CToolBarCtrl::SetButtonSize(CSize size) {
  // Width goes in the low word and height in the high word, the layout GetButtonSize unpacks.
  return static_cast<BOOL>(Send(this, TB_SETBUTTONSIZE, 0, MAKELPARAM(size.cx, size.cy)));
}
CSize CToolBarCtrl::GetButtonSize() const {
  DWORD v = static_cast<DWORD>(Send(this, TB_GETBUTTONSIZE));
  return CSize(LOWORD(v), HIWORD(v));
}
// The toolbar takes a bitmap size only before any bitmap is added.
BOOL CToolBarCtrl::SetBitmapSize(CSize size) {
  return static_cast<BOOL>(Send(this, TB_SETBITMAPSIZE, 0, MAKELPARAM(size.cx, size.cy)));
}
BOOL CToolBarCtrl::SetButtonWidth(int cxMin, int cxMax) {
  return static_cast<BOOL>(Send(this, TB_SETBUTTONWIDTH, 0, MAKELPARAM(cxMin, cxMax)));
}
void CToolBarCtrl::AutoSize() { Send(this, TB_AUTOSIZE); }
CImageList* CToolBarCtrl::SetImageList(CImageList* pImageList) {
  return CImageList::FromHandle(reinterpret_cast<HIMAGELIST>(Send(
      this, TB_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(pImageList != nullptr ? pImageList->m_hImageList : nullptr))));
}
CImageList* CToolBarCtrl::GetImageList() const {
  return CImageList::FromHandle(reinterpret_cast<HIMAGELIST>(Send(this, TB_GETIMAGELIST)));
}
DWORD CToolBarCtrl::SetExtendedStyle(DWORD dwExStyle) {
  return static_cast<DWORD>(Send(this, TB_SETEXTENDEDSTYLE, 0, dwExStyle));
}
DWORD CToolBarCtrl::GetExtendedStyle() const { return static_cast<DWORD>(Send(this, TB_GETEXTENDEDSTYLE)); }
void CToolBarCtrl::SetStyle(DWORD dwStyle) { Send(this, TB_SETSTYLE, 0, dwStyle); }
DWORD CToolBarCtrl::GetStyle() const { return static_cast<DWORD>(Send(this, TB_GETSTYLE)); }
BOOL CToolBarCtrl::SetMaxTextRows(int iMaxRows) {
  return static_cast<BOOL>(Send(this, TB_SETMAXTEXTROWS, static_cast<WPARAM>(iMaxRows)));
}
void CToolBarCtrl::GetMaxSize(LPSIZE pSize) const { Send(this, TB_GETMAXSIZE, 0, Ptr(pSize)); }
// -1 when no button is hot; SetHotItem returns the previous hot item and takes -1 to clear it.
int CToolBarCtrl::GetHotItem() const { return static_cast<int>(Send(this, TB_GETHOTITEM)); }
int CToolBarCtrl::SetHotItem(int nHot) {
  return static_cast<int>(Send(this, TB_SETHOTITEM, static_cast<WPARAM>(nHot)));
}
