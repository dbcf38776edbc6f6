// Gdi.cpp - the framework's GDI classes (CGdiObject, CPen, CBrush, CFont,
// CBitmap, CRgn) and device contexts (CDC, CPaintDC, CClientDC, CWindowDC)
// over the GDI calls.
//
// In platform/afx (toolkit-neutral). An object that owns its handle
// deletes it with itself; the temporary objects of FromHandle belong to
// their handles and never delete them.
#include "WndBackend_p.h"

IMPLEMENT_DYNCREATE(CGdiObject, CObject)
IMPLEMENT_DYNAMIC(CPen, CGdiObject)
IMPLEMENT_DYNAMIC(CBrush, CGdiObject)
IMPLEMENT_DYNAMIC(CFont, CGdiObject)
IMPLEMENT_DYNAMIC(CBitmap, CGdiObject)
IMPLEMENT_DYNAMIC(CRgn, CGdiObject)
IMPLEMENT_DYNCREATE(CDC, CObject)
IMPLEMENT_DYNAMIC(CPaintDC, CDC)
IMPLEMENT_DYNAMIC(CClientDC, CDC)
IMPLEMENT_DYNAMIC(CWindowDC, CDC)

// ---- GDI objects ---------------------------------------------------------------------------------
CGdiObject::~CGdiObject() { DeleteObject(); }

// Replaces m_hObject without deleting a handle it already holds. A null handle is refused and
// leaves the object as it was, so each Create method returns FALSE when its GDI call fails.
BOOL CGdiObject::Attach(HGDIOBJ hObject) {
  if (hObject == nullptr) return FALSE;
  m_hObject = hObject;
  return TRUE;
}

// Hands ownership back to the caller, so the destructor then finds nothing to delete.
HGDIOBJ CGdiObject::Detach() {
  HGDIOBJ h = m_hObject;
  m_hObject = nullptr;
  return h;
}

// The handle is detached before it is deleted, so the object is empty afterwards even if the GDI
// deletion fails. An empty object returns FALSE.
BOOL CGdiObject::DeleteObject() {
  if (m_hObject == nullptr) return FALSE;
  return ::DeleteObject(Detach());
}

BOOL CGdiObject::CreateStockObject(int nIndex) { return Attach(::GetStockObject(nIndex)); }
int CGdiObject::GetObject(int nCount, LPVOID lpObject) const { return ::GetObject(m_hObject, nCount, lpObject); }
CGdiObject* CGdiObject::FromHandle(HGDIOBJ hObject) { return zel::GdiWrapper(hObject, true); }

// The constructor does not report a failed create; the pen is then left without a handle.
CPen::CPen(int nPenStyle, int nWidth, COLORREF crColor) { CreatePen(nPenStyle, nWidth, crColor); }
BOOL CPen::CreatePen(int nPenStyle, int nWidth, COLORREF crColor) {
  return Attach(::CreatePen(nPenStyle, nWidth, crColor));
}
BOOL CPen::CreatePen(int nPenStyle, int nWidth, const LOGBRUSH* pLogBrush, int nStyleCount, const DWORD* lpStyle) {
  return Attach(::ExtCreatePen(static_cast<DWORD>(nPenStyle), static_cast<DWORD>(nWidth), pLogBrush,
                               static_cast<DWORD>(nStyleCount), lpStyle));
}
CPen* CPen::FromHandle(HPEN hPen) { return static_cast<CPen*>(CGdiObject::FromHandle(hPen)); }

// As with CPen, the brush constructors do not report a failed create.
CBrush::CBrush(COLORREF crColor) { CreateSolidBrush(crColor); }
CBrush::CBrush(int nIndex, COLORREF crColor) { CreateHatchBrush(nIndex, crColor); }
BOOL CBrush::CreateSolidBrush(COLORREF crColor) { return Attach(::CreateSolidBrush(crColor)); }
BOOL CBrush::CreateHatchBrush(int nIndex, COLORREF crColor) { return Attach(::CreateHatchBrush(nIndex, crColor)); }
BOOL CBrush::CreateBrushIndirect(const LOGBRUSH* lpLogBrush) { return Attach(::CreateBrushIndirect(lpLogBrush)); }
BOOL CBrush::CreateSysColorBrush(int nIndex) { return Attach(::GetSysColorBrush(nIndex)); }
CBrush* CBrush::FromHandle(HBRUSH hBrush) { return static_cast<CBrush*>(CGdiObject::FromHandle(hBrush)); }

BOOL CFont::CreateFontIndirect(const LOGFONT* lpLogFont) { return Attach(::CreateFontIndirect(lpLogFont)); }
BOOL CFont::CreateFont(int nHeight, int nWidth, int nEscapement, int nOrientation, int nWeight, BYTE bItalic,
                       BYTE bUnderline, BYTE cStrikeOut, BYTE nCharSet, BYTE nOutPrecision, BYTE nClipPrecision,
                       BYTE nQuality, BYTE nPitchAndFamily, LPCTSTR lpszFacename) {
  return Attach(::CreateFont(nHeight, nWidth, nEscapement, nOrientation, nWeight, bItalic, bUnderline, cStrikeOut,
                             nCharSet, nOutPrecision, nClipPrecision, nQuality, nPitchAndFamily, lpszFacename));
}
// nPointSize is in tenths of a point and goes through lfHeight. A null face name becomes an empty
// one, which leaves the choice of face to the font mapper.
BOOL CFont::CreatePointFont(int nPointSize, LPCTSTR lpszFaceName, CDC* pDC) {
  LOGFONT lf = {};
  lf.lfCharSet = DEFAULT_CHARSET;
  lf.lfHeight = nPointSize;
  lstrcpyn(lf.lfFaceName, lpszFaceName != nullptr ? lpszFaceName : "", LF_FACESIZE);
  return CreatePointFontIndirect(&lf, pDC);
}
BOOL CFont::CreatePointFontIndirect(const LOGFONT* lpLogFont, CDC* pDC) {
  if (lpLogFont == nullptr) return FALSE;
  LOGFONT lf = *lpLogFont;
  // Without a DC, the height is computed for 96 dots per inch.
  int dpi = pDC != nullptr ? pDC->GetDeviceCaps(LOGPIXELSY) : 96;
  // Tenths of a point to a character height in device units.
  POINT pt = {0, MulDiv(dpi, lf.lfHeight, 720)};
  // With a DC, the device height and the origin are both mapped to logical units, and their
  // difference keeps only the length, so window origin offsets drop out. Example: at 96 dpi, 120
  // tenths give MulDiv(96, 120, 720) = 16 device units.
  if (pDC != nullptr) {
    pDC->DPtoLP(&pt);
    POINT org = {0, 0};
    pDC->DPtoLP(&org);
    pt.y = std::abs(pt.y - org.y);
  }
  // A negative lfHeight asks GDI for a character height rather than a cell height, so a 12-point
  // font at 96 dpi gets -16.
  lf.lfHeight = -std::abs(pt.y);
  return CreateFontIndirect(&lf);
}
// GetObject returns the number of bytes written into the record, or 0 on failure. GetBitmap works
// the same way.
int CFont::GetLogFont(LOGFONT* pLogFont) const { return ::GetObject(m_hObject, sizeof(LOGFONT), pLogFont); }
CFont* CFont::FromHandle(HFONT hFont) { return static_cast<CFont*>(CGdiObject::FromHandle(hFont)); }

BOOL CBitmap::LoadBitmap(LPCTSTR lpszResourceName) {
  // The resource module holding the name is found first, and the bitmap is loaded from that
  // module.
  return Attach(::LoadBitmap(AfxFindResourceHandle(lpszResourceName, RT_BITMAP), lpszResourceName));
}
BOOL CBitmap::LoadBitmap(UINT nIDResource) { return LoadBitmap(MAKEINTRESOURCE(nIDResource)); }
BOOL CBitmap::CreateBitmap(int nWidth, int nHeight, UINT nPlanes, UINT nBitcount, const void* lpBits) {
  return Attach(::CreateBitmap(nWidth, nHeight, nPlanes, nBitcount, lpBits));
}
BOOL CBitmap::CreateCompatibleBitmap(CDC* pDC, int nWidth, int nHeight) {
  return Attach(::CreateCompatibleBitmap(pDC != nullptr ? pDC->m_hDC : nullptr, nWidth, nHeight));
}
int CBitmap::GetBitmap(BITMAP* pBitMap) const { return ::GetObject(m_hObject, sizeof(BITMAP), pBitMap); }
DWORD CBitmap::GetBitmapBits(DWORD dwCount, LPVOID lpBits) const {
  return static_cast<DWORD>(::GetBitmapBits(static_cast<HBITMAP>(m_hObject), static_cast<LONG>(dwCount), lpBits));
}
// Reads the BITMAP record. If GetObject fails, the zeroed record yields a 0 by 0 size.
CSize CBitmap::GetBitmapDimension() const {
  BITMAP bm = {};
  GetBitmap(&bm);
  return CSize(bm.bmWidth, bm.bmHeight);
}
CBitmap* CBitmap::FromHandle(HBITMAP hBitmap) { return static_cast<CBitmap*>(CGdiObject::FromHandle(hBitmap)); }

BOOL CRgn::CreateRectRgn(int x1, int y1, int x2, int y2) { return Attach(::CreateRectRgn(x1, y1, x2, y2)); }
BOOL CRgn::CreateRectRgnIndirect(LPCRECT lpRect) { return Attach(::CreateRectRgnIndirect(lpRect)); }
BOOL CRgn::CreateEllipticRgn(int x1, int y1, int x2, int y2) { return Attach(::CreateEllipticRgn(x1, y1, x2, y2)); }
BOOL CRgn::CreatePolygonRgn(const POINT* lpPoints, int nCount, int nMode) {
  return Attach(::CreatePolygonRgn(lpPoints, nCount, nMode));
}
// Reshapes the existing region handle instead of creating a new one.
void CRgn::SetRectRgn(int x1, int y1, int x2, int y2) { ::SetRectRgn(static_cast<HRGN>(m_hObject), x1, y1, x2, y2); }
void CRgn::SetRectRgn(LPCRECT lpRect) { SetRectRgn(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom); }
// A null source region is passed to GDI as a null handle.
int CRgn::CombineRgn(const CRgn* pRgn1, const CRgn* pRgn2, int nCombineMode) {
  return ::CombineRgn(static_cast<HRGN>(m_hObject), pRgn1 != nullptr ? static_cast<HRGN>(pRgn1->m_hObject) : nullptr,
                      pRgn2 != nullptr ? static_cast<HRGN>(pRgn2->m_hObject) : nullptr, nCombineMode);
}
// RGN_COPY uses only the first source, so the second is null. pRgnSrc is dereferenced and must not
// be null.
int CRgn::CopyRgn(const CRgn* pRgnSrc) {
  return ::CombineRgn(static_cast<HRGN>(m_hObject), static_cast<HRGN>(pRgnSrc->m_hObject), nullptr, RGN_COPY);
}
BOOL CRgn::PtInRegion(int x, int y) const { return ::PtInRegion(static_cast<HRGN>(m_hObject), x, y); }
BOOL CRgn::PtInRegion(POINT point) const { return PtInRegion(point.x, point.y); }
BOOL CRgn::RectInRegion(LPCRECT lpRect) const { return ::RectInRegion(static_cast<HRGN>(m_hObject), lpRect); }
int CRgn::GetRgnBox(LPRECT lpRect) const { return ::GetRgnBox(static_cast<HRGN>(m_hObject), lpRect); }
int CRgn::OffsetRgn(int x, int y) { return ::OffsetRgn(static_cast<HRGN>(m_hObject), x, y); }
// Comparing with a null region gives FALSE without calling GDI.
BOOL CRgn::EqualRgn(const CRgn* pRgn) const {
  return pRgn != nullptr && ::EqualRgn(static_cast<HRGN>(m_hObject), static_cast<HRGN>(pRgn->m_hObject));
}
CRgn* CRgn::FromHandle(HRGN hRgn) { return static_cast<CRgn*>(CGdiObject::FromHandle(hRgn)); }

// ---- device contexts ---------------------------------------------------------------------------------
CDC::CDC() : m_hDC(nullptr), m_hAttribDC(nullptr), m_bOwnsDC(FALSE) {}
// Only DCs made by CreateCompatibleDC or CreateDC are deleted. Attached DCs and window DCs are
// left to whoever supplied them.
CDC::~CDC() {
  if (m_hDC != nullptr && m_bOwnsDC) ::DeleteDC(m_hDC);
}

CDC* CDC::FromHandle(HDC hDC) { return zel::DcObject(hDC, true); }

// Output (m_hDC) and queries (m_hAttribDC: device caps, coordinate mapping, text extents) use the
// same DC after Attach. m_bOwnsDC is not changed, so an attached DC is never deleted by the
// destructor.
BOOL CDC::Attach(HDC hDC) {
  if (hDC == nullptr) return FALSE;
  m_hDC = hDC;
  m_hAttribDC = hDC;
  return TRUE;
}

// Clears both handles and the ownership flag, so the caller takes over any cleanup.
HDC CDC::Detach() {
  HDC h = m_hDC;
  m_hDC = nullptr;
  m_hAttribDC = nullptr;
  m_bOwnsDC = FALSE;
  return h;
}

// A null pDC makes a memory DC compatible with the screen. m_bOwnsDC is set only after the DC was
// obtained.
BOOL CDC::CreateCompatibleDC(CDC* pDC) {
  if (!Attach(::CreateCompatibleDC(pDC != nullptr ? pDC->m_hDC : nullptr))) return FALSE;
  m_bOwnsDC = TRUE;
  return TRUE;
}

BOOL CDC::CreateDC(LPCTSTR lpszDriverName, LPCTSTR lpszDeviceName, LPCTSTR lpszOutput, const void* lpInitData) {
  if (!Attach(::CreateDC(lpszDriverName, lpszDeviceName, lpszOutput, lpInitData))) return FALSE;
  m_bOwnsDC = TRUE;
  return TRUE;
}

// Detach clears m_bOwnsDC before the deletion, so the destructor will not delete the handle a
// second time. An empty object returns FALSE.
BOOL CDC::DeleteDC() {
  if (m_hDC == nullptr) return FALSE;
  HDC h = Detach();
  return ::DeleteDC(h);
}

int CDC::SaveDC() { return ::SaveDC(m_hDC); }
BOOL CDC::RestoreDC(int nSavedDC) { return ::RestoreDC(m_hDC, nSavedDC); }
int CDC::GetDeviceCaps(int nIndex) const { return ::GetDeviceCaps(m_hAttribDC, nIndex); }
// Only raster printers count, and the output DC is the one asked.
BOOL CDC::IsPrinting() const { return ::GetDeviceCaps(m_hDC, TECHNOLOGY) == DT_RASPRINTER; }

// Each SelectObject overload returns a wrapper for the object selected before, which can be
// selected again to restore the DC.
CGdiObject* CDC::SelectStockObject(int nIndex) {
  return CGdiObject::FromHandle(::SelectObject(m_hDC, ::GetStockObject(nIndex)));
}
CPen* CDC::SelectObject(CPen* pPen) {
  return CPen::FromHandle(static_cast<HPEN>(::SelectObject(m_hDC, pPen != nullptr ? pPen->m_hObject : nullptr)));
}
CBrush* CDC::SelectObject(CBrush* pBrush) {
  return CBrush::FromHandle(
      static_cast<HBRUSH>(::SelectObject(m_hDC, pBrush != nullptr ? pBrush->m_hObject : nullptr)));
}
CFont* CDC::SelectObject(CFont* pFont) {
  return CFont::FromHandle(static_cast<HFONT>(::SelectObject(m_hDC, pFont != nullptr ? pFont->m_hObject : nullptr)));
}
CBitmap* CDC::SelectObject(CBitmap* pBitmap) {
  return CBitmap::FromHandle(
      static_cast<HBITMAP>(::SelectObject(m_hDC, pBitmap != nullptr ? pBitmap->m_hObject : nullptr)));
}
// For a region, SelectObject returns the region's complexity (SIMPLEREGION, COMPLEXREGION,
// NULLREGION or ERROR) rather than a handle, so the pointer-sized result is narrowed to that int.
int CDC::SelectObject(CRgn* pRgn) {
  return static_cast<int>(
      reinterpret_cast<INT_PTR>(::SelectObject(m_hDC, pRgn != nullptr ? pRgn->m_hObject : nullptr)));
}
HGDIOBJ CDC::SelectObject(HGDIOBJ hObject) { return ::SelectObject(m_hDC, hObject); }
CFont* CDC::GetCurrentFont() const {
  return CFont::FromHandle(static_cast<HFONT>(::GetCurrentObject(m_hDC, OBJ_FONT)));
}
CPen* CDC::GetCurrentPen() const { return CPen::FromHandle(static_cast<HPEN>(::GetCurrentObject(m_hDC, OBJ_PEN))); }
CBrush* CDC::GetCurrentBrush() const {
  return CBrush::FromHandle(static_cast<HBRUSH>(::GetCurrentObject(m_hDC, OBJ_BRUSH)));
}
CBitmap* CDC::GetCurrentBitmap() const {
  return CBitmap::FromHandle(static_cast<HBITMAP>(::GetCurrentObject(m_hDC, OBJ_BITMAP)));
}

// Each color and mode setter returns the previous setting, so callers can restore it.
COLORREF CDC::SetTextColor(COLORREF crColor) { return ::SetTextColor(m_hDC, crColor); }
COLORREF CDC::GetTextColor() const { return ::GetTextColor(m_hDC); }
COLORREF CDC::SetBkColor(COLORREF crColor) { return ::SetBkColor(m_hDC, crColor); }
COLORREF CDC::GetBkColor() const { return ::GetBkColor(m_hDC); }
int CDC::SetBkMode(int nBkMode) { return ::SetBkMode(m_hDC, nBkMode); }
int CDC::GetBkMode() const { return ::GetBkMode(m_hDC); }
UINT CDC::SetTextAlign(UINT nFlags) { return ::SetTextAlign(m_hDC, nFlags); }
UINT CDC::GetTextAlign() const { return ::GetTextAlign(m_hDC); }
int CDC::SetROP2(int nDrawMode) { return ::SetROP2(m_hDC, nDrawMode); }
int CDC::SetStretchBltMode(int nStretchMode) { return ::SetStretchBltMode(m_hDC, nStretchMode); }

int CDC::SetMapMode(int nMapMode) { return ::SetMapMode(m_hDC, nMapMode); }
int CDC::GetMapMode() const { return ::GetMapMode(m_hDC); }
// These origin and extent setters return the previous value. The zeroed output gives 0,0 if the
// GDI call fails.
CPoint CDC::SetWindowOrg(int x, int y) {
  POINT p = {0, 0};
  ::SetWindowOrgEx(m_hDC, x, y, &p);
  return CPoint(p);
}
CPoint CDC::SetWindowOrg(POINT point) { return SetWindowOrg(point.x, point.y); }
CPoint CDC::GetWindowOrg() const {
  POINT p = {0, 0};
  ::GetWindowOrgEx(m_hDC, &p);
  return CPoint(p);
}
CPoint CDC::SetViewportOrg(int x, int y) {
  POINT p = {0, 0};
  ::SetViewportOrgEx(m_hDC, x, y, &p);
  return CPoint(p);
}
CPoint CDC::SetViewportOrg(POINT point) { return SetViewportOrg(point.x, point.y); }
CPoint CDC::GetViewportOrg() const {
  POINT p = {0, 0};
  ::GetViewportOrgEx(m_hDC, &p);
  return CPoint(p);
}
CPoint CDC::OffsetViewportOrg(int nWidth, int nHeight) {
  POINT p = {0, 0};
  ::OffsetViewportOrgEx(m_hDC, nWidth, nHeight, &p);
  return CPoint(p);
}
CPoint CDC::OffsetWindowOrg(int nWidth, int nHeight) {
  POINT p = {0, 0};
  ::OffsetWindowOrgEx(m_hDC, nWidth, nHeight, &p);
  return CPoint(p);
}
CSize CDC::SetWindowExt(int cx, int cy) {
  SIZE s = {0, 0};
  ::SetWindowExtEx(m_hDC, cx, cy, &s);
  return CSize(s);
}
CSize CDC::SetWindowExt(SIZE size) { return SetWindowExt(size.cx, size.cy); }
CSize CDC::GetWindowExt() const {
  SIZE s = {0, 0};
  ::GetWindowExtEx(m_hDC, &s);
  return CSize(s);
}
CSize CDC::SetViewportExt(int cx, int cy) {
  SIZE s = {0, 0};
  ::SetViewportExtEx(m_hDC, cx, cy, &s);
  return CSize(s);
}
CSize CDC::SetViewportExt(SIZE size) { return SetViewportExt(size.cx, size.cy); }
CSize CDC::GetViewportExt() const {
  SIZE s = {0, 0};
  ::GetViewportExtEx(m_hDC, &s);
  return CSize(s);
}
void CDC::LPtoDP(LPPOINT lpPoints, int nCount) const { ::LPtoDP(m_hAttribDC, lpPoints, nCount); }
// A RECT is mapped as its two corner points, top-left then bottom-right.
void CDC::LPtoDP(LPRECT lpRect) const { ::LPtoDP(m_hAttribDC, reinterpret_cast<LPPOINT>(lpRect), 2); }
// A size is mapped as the distance between the mapped origin and the mapped corner, taken as
// absolute values. Sizes therefore stay positive in mapping modes whose y axis points up.
void CDC::LPtoDP(LPSIZE lpSize) const {
  POINT p[2] = {{0, 0}, {lpSize->cx, lpSize->cy}};
  ::LPtoDP(m_hAttribDC, p, 2);
  lpSize->cx = std::abs(p[1].x - p[0].x);
  lpSize->cy = std::abs(p[1].y - p[0].y);
}
void CDC::DPtoLP(LPPOINT lpPoints, int nCount) const { ::DPtoLP(m_hAttribDC, lpPoints, nCount); }
void CDC::DPtoLP(LPRECT lpRect) const { ::DPtoLP(m_hAttribDC, reinterpret_cast<LPPOINT>(lpRect), 2); }
void CDC::DPtoLP(LPSIZE lpSize) const {
  POINT p[2] = {{0, 0}, {lpSize->cx, lpSize->cy}};
  ::DPtoLP(m_hAttribDC, p, 2);
  lpSize->cx = std::abs(p[1].x - p[0].x);
  lpSize->cy = std::abs(p[1].y - p[0].y);
}
// 2540 is the number of hundredths of a millimetre in an inch. At 96 pixels per inch, 96 pixels
// give MulDiv(96, 2540, 96) = 2540. Signs are dropped.
void CDC::DPtoHIMETRIC(LPSIZE lpSize) const {
  lpSize->cx = MulDiv(std::abs(lpSize->cx), 2540, GetDeviceCaps(LOGPIXELSX));
  lpSize->cy = MulDiv(std::abs(lpSize->cy), 2540, GetDeviceCaps(LOGPIXELSY));
}
void CDC::HIMETRICtoDP(LPSIZE lpSize) const {
  lpSize->cx = MulDiv(std::abs(lpSize->cx), GetDeviceCaps(LOGPIXELSX), 2540);
  lpSize->cy = MulDiv(std::abs(lpSize->cy), GetDeviceCaps(LOGPIXELSY), 2540);
}
// Logical units go to HIMETRIC through device units; HIMETRICtoLP takes the same two steps in
// reverse order.
void CDC::LPtoHIMETRIC(LPSIZE lpSize) const {
  LPtoDP(lpSize);
  DPtoHIMETRIC(lpSize);
}
void CDC::HIMETRICtoLP(LPSIZE lpSize) const {
  HIMETRICtoDP(lpSize);
  DPtoLP(lpSize);
}

CPoint CDC::MoveTo(int x, int y) {
  POINT p = {0, 0};
  ::MoveToEx(m_hDC, x, y, &p);
  return CPoint(p);
}
CPoint CDC::MoveTo(POINT point) { return MoveTo(point.x, point.y); }
BOOL CDC::LineTo(int x, int y) { return ::LineTo(m_hDC, x, y); }
BOOL CDC::LineTo(POINT point) { return LineTo(point.x, point.y); }
// The first MoveToEx reports the old position while moving to 0,0, and the second moves back to
// it, so the position ends where it was.
CPoint CDC::GetCurrentPosition() const {
  POINT p = {0, 0};
  ::MoveToEx(m_hDC, 0, 0, &p);
  ::MoveToEx(m_hDC, p.x, p.y, nullptr);
  return CPoint(p);
}
BOOL CDC::Polyline(const POINT* lpPoints, int nCount) { return ::Polyline(m_hDC, lpPoints, nCount); }
BOOL CDC::Polygon(const POINT* lpPoints, int nCount) { return ::Polygon(m_hDC, lpPoints, nCount); }
BOOL CDC::Rectangle(int x1, int y1, int x2, int y2) { return ::Rectangle(m_hDC, x1, y1, x2, y2); }
BOOL CDC::Rectangle(LPCRECT lpRect) { return Rectangle(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom); }
BOOL CDC::RoundRect(int x1, int y1, int x2, int y2, int x3, int y3) {
  return ::RoundRect(m_hDC, x1, y1, x2, y2, x3, y3);
}
BOOL CDC::Ellipse(int x1, int y1, int x2, int y2) { return ::Ellipse(m_hDC, x1, y1, x2, y2); }
BOOL CDC::Ellipse(LPCRECT lpRect) { return Ellipse(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom); }
// A null brush is passed on to GDI as a null handle.
void CDC::FillRect(LPCRECT lpRect, CBrush* pBrush) {
  ::FillRect(m_hDC, lpRect, pBrush != nullptr ? static_cast<HBRUSH>(pBrush->m_hObject) : nullptr);
}
void CDC::FrameRect(LPCRECT lpRect, CBrush* pBrush) {
  ::FrameRect(m_hDC, lpRect, pBrush != nullptr ? static_cast<HBRUSH>(pBrush->m_hObject) : nullptr);
}
void CDC::InvertRect(LPCRECT lpRect) { ::InvertRect(m_hDC, lpRect); }
void CDC::DrawFocusRect(LPCRECT lpRect) { ::DrawFocusRect(m_hDC, lpRect); }
// ExtTextOut with ETO_OPAQUE and no characters fills the rectangle with the background color. The
// previous background color is restored afterwards.
void CDC::FillSolidRect(LPCRECT lpRect, COLORREF clr) {
  COLORREF old = ::SetBkColor(m_hDC, clr);
  ::ExtTextOut(m_hDC, 0, 0, ETO_OPAQUE, lpRect, nullptr, 0, nullptr);
  ::SetBkColor(m_hDC, old);
}
void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF clr) {
  // cx and cy are a width and a height. A negative one puts right before left or bottom before
  // top.
  RECT r = {x, y, x + cx, y + cy};
  FillSolidRect(&r, clr);
}
void CDC::Draw3dRect(LPCRECT lpRect, COLORREF clrTopLeft, COLORREF clrBottomRight) {
  Draw3dRect(lpRect->left, lpRect->top, lpRect->right - lpRect->left, lpRect->bottom - lpRect->top, clrTopLeft,
             clrBottomRight);
}
// Example with x 0, y 0, cx 10, cy 5. The top edge fills {0,0,9,1} and the left edge {0,0,1,4} in
// clrTopLeft. The right edge uses {10,0,9,5} and the bottom {0,5,10,4} in clrBottomRight, their
// negative sizes measured back from x+cx and y+cy.
void CDC::Draw3dRect(int x, int y, int cx, int cy, COLORREF clrTopLeft, COLORREF clrBottomRight) {
  FillSolidRect(x, y, cx - 1, 1, clrTopLeft);
  FillSolidRect(x, y, 1, cy - 1, clrTopLeft);
  FillSolidRect(x + cx, y, -1, cy, clrBottomRight);
  FillSolidRect(x, y + cy, cx, -1, clrBottomRight);
}
BOOL CDC::DrawEdge(LPRECT lpRect, UINT nEdge, UINT nFlags) { return ::DrawEdge(m_hDC, lpRect, nEdge, nFlags); }
COLORREF CDC::SetPixel(int x, int y, COLORREF crColor) { return ::SetPixel(m_hDC, x, y, crColor); }
COLORREF CDC::SetPixel(POINT point, COLORREF crColor) { return SetPixel(point.x, point.y, crColor); }
COLORREF CDC::GetPixel(int x, int y) const { return ::GetPixel(m_hDC, x, y); }
COLORREF CDC::GetPixel(POINT point) const { return GetPixel(point.x, point.y); }
BOOL CDC::PatBlt(int x, int y, int nWidth, int nHeight, DWORD dwRop) {
  return ::PatBlt(m_hDC, x, y, nWidth, nHeight, dwRop);
}
// A null source DC is passed on as a null handle, as raster operations that use no source accept.
BOOL CDC::BitBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, DWORD dwRop) {
  return ::BitBlt(m_hDC, x, y, nWidth, nHeight, pSrcDC != nullptr ? pSrcDC->m_hDC : nullptr, xSrc, ySrc, dwRop);
}
BOOL CDC::StretchBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, int nSrcWidth,
                     int nSrcHeight, DWORD dwRop) {
  return ::StretchBlt(m_hDC, x, y, nWidth, nHeight, pSrcDC != nullptr ? pSrcDC->m_hDC : nullptr, xSrc, ySrc, nSrcWidth,
                      nSrcHeight, dwRop);
}
BOOL CDC::TransparentBlt(int xDest, int yDest, int nDestWidth, int nDestHeight, CDC* pSrcDC, int xSrc, int ySrc,
                         int nSrcWidth, int nSrcHeight, UINT clrTransparent) {
  return ::TransparentBlt(m_hDC, xDest, yDest, nDestWidth, nDestHeight, pSrcDC != nullptr ? pSrcDC->m_hDC : nullptr,
                          xSrc, ySrc, nSrcWidth, nSrcHeight, clrTransparent);
}
BOOL CDC::DrawIcon(int x, int y, HICON hIcon) { return ::DrawIcon(m_hDC, x, y, hIcon); }
BOOL CDC::DrawIcon(POINT point, HICON hIcon) { return DrawIcon(point.x, point.y, hIcon); }
// A null region or null brush returns FALSE without drawing.
BOOL CDC::FrameRgn(CRgn* pRgn, CBrush* pBrush, int nWidth, int nHeight) {
  return pRgn != nullptr && pBrush != nullptr &&
         ::FrameRgn(m_hDC, static_cast<HRGN>(pRgn->m_hObject), static_cast<HBRUSH>(pBrush->m_hObject), nWidth, nHeight);
}
BOOL CDC::FillRgn(CRgn* pRgn, CBrush* pBrush) {
  return pRgn != nullptr && pBrush != nullptr &&
         ::FillRgn(m_hDC, static_cast<HRGN>(pRgn->m_hObject), static_cast<HBRUSH>(pBrush->m_hObject));
}

BOOL CDC::TextOut(int x, int y, LPCTSTR lpszString, int nCount) { return ::TextOut(m_hDC, x, y, lpszString, nCount); }
// The CString overloads pass the string's own length.
BOOL CDC::TextOut(int x, int y, const CString& str) { return TextOut(x, y, str, str.GetLength()); }
BOOL CDC::ExtTextOut(int x, int y, UINT nOptions, LPCRECT lpRect, LPCTSTR lpszString, UINT nCount, LPINT lpDxWidths) {
  return ::ExtTextOut(m_hDC, x, y, nOptions, lpRect, lpszString, nCount, lpDxWidths);
}
int CDC::DrawText(LPCTSTR lpszString, int nCount, LPRECT lpRect, UINT nFormat) {
  return ::DrawText(m_hDC, lpszString, nCount, lpRect, nFormat);
}
int CDC::DrawText(const CString& str, LPRECT lpRect, UINT nFormat) {
  return DrawText(str, str.GetLength(), lpRect, nFormat);
}
// Measured on the attribute DC. GetOutputTextExtent and GetOutputTextMetrics use the output DC,
// which differs only when the two handles differ.
CSize CDC::GetTextExtent(LPCTSTR lpszString, int nCount) const {
  SIZE s = {0, 0};
  ::GetTextExtentPoint32(m_hAttribDC, lpszString, nCount, &s);
  return CSize(s);
}
CSize CDC::GetTextExtent(const CString& str) const { return GetTextExtent(str, str.GetLength()); }
CSize CDC::GetOutputTextExtent(const CString& str) const {
  SIZE s = {0, 0};
  ::GetTextExtentPoint32(m_hDC, str, str.GetLength(), &s);
  return CSize(s);
}
BOOL CDC::GetTextMetrics(LPTEXTMETRIC lpMetrics) const { return ::GetTextMetrics(m_hAttribDC, lpMetrics); }
BOOL CDC::GetOutputTextMetrics(LPTEXTMETRIC lpMetrics) const { return ::GetTextMetrics(m_hDC, lpMetrics); }
// The face name is read into a buffer of LF_FACESIZE characters, and the count that GetTextFace
// reports is returned.
int CDC::GetTextFace(CString& rString) const {
  char buf[LF_FACESIZE];
  int n = ::GetTextFace(m_hAttribDC, LF_FACESIZE, buf);
  rString = buf;
  return n;
}

// A null region removes the clipping region.
int CDC::SelectClipRgn(CRgn* pRgn) {
  return ::SelectClipRgn(m_hDC, pRgn != nullptr ? static_cast<HRGN>(pRgn->m_hObject) : nullptr);
}
int CDC::IntersectClipRect(int x1, int y1, int x2, int y2) { return ::IntersectClipRect(m_hDC, x1, y1, x2, y2); }
int CDC::IntersectClipRect(LPCRECT lpRect) {
  return IntersectClipRect(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom);
}
int CDC::ExcludeClipRect(int x1, int y1, int x2, int y2) { return ::ExcludeClipRect(m_hDC, x1, y1, x2, y2); }
int CDC::ExcludeClipRect(LPCRECT lpRect) {
  return ExcludeClipRect(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom);
}
int CDC::GetClipBox(LPRECT lpRect) const { return ::GetClipBox(m_hDC, lpRect); }

// The DC from BeginPaint is attached for the object's lifetime. m_ps keeps what EndPaint needs.
CPaintDC::CPaintDC(CWnd* pWnd) : m_ps(), m_hWnd(pWnd != nullptr ? pWnd->m_hWnd : nullptr) {
  Attach(::BeginPaint(m_hWnd, &m_ps));
}
// EndPaint ends the paint cycle, and Detach empties the object so the base destructor finds no
// handle.
CPaintDC::~CPaintDC() {
  ::EndPaint(m_hWnd, &m_ps);
  Detach();
}

CClientDC::CClientDC(CWnd* pWnd) : m_hWnd(pWnd != nullptr ? pWnd->m_hWnd : nullptr) { Attach(::GetDC(m_hWnd)); }
// ReleaseDC gets the handle that Detach returns, leaving the base object empty.
CClientDC::~CClientDC() { ::ReleaseDC(m_hWnd, Detach()); }

// GetWindowDC covers the whole window, including the non-client area that CClientDC leaves out.
CWindowDC::CWindowDC(CWnd* pWnd) : m_hWnd(pWnd != nullptr ? pWnd->m_hWnd : nullptr) { Attach(::GetWindowDC(m_hWnd)); }
CWindowDC::~CWindowDC() { ::ReleaseDC(m_hWnd, Detach()); }
