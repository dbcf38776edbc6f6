// Gdi.h - the framework's GDI classes: CGdiObject and its kinds (CPen,
// CBrush, CFont, CBitmap, CRgn), the device context CDC and its paint,
// client and window DCs.
//
// In platform/afx (implemented in platform/afx/Gdi.cpp over the GDI calls
// of win/Gdi.h). A CGdiObject owns the object it is attached to; CDC
// wraps an HDC as win/Gdi.h describes it.
#pragma once

#include "afx/Object.h"
#include "afx/Wnd.h"
#include "win/Gdi.h"

// Holds one GDI handle in m_hObject. The pen, brush, font, bitmap and region kinds below add only
// their create calls and a typed conversion. Every kind therefore shares Attach, Detach,
// DeleteObject and the destructor from here.
class CGdiObject : public CObject {
  DECLARE_DYNCREATE(CGdiObject)

 public:
  // Starts empty, so GetSafeHandle and the conversions give a null handle until a Create call or
  // Attach sets one.
  CGdiObject() : m_hObject(nullptr) {}
  ~CGdiObject() override;  // deletes an attached object

  // Public, and read directly by each typed conversion below. Those conversions cast it without
  // checking which kind of GDI object it holds.
  HGDIOBJ m_hObject;
  HGDIOBJ GetSafeHandle() const { return m_hObject; }
  operator HGDIOBJ() const { return m_hObject; }  // NOLINT
  // Attach makes the handle this wrapper's attached object, which the destructor then deletes.
  BOOL Attach(HGDIOBJ hObject);
  HGDIOBJ Detach();
  BOOL DeleteObject();
  BOOL CreateStockObject(int nIndex);
  // nCount is the byte size of the buffer at lpObject. The buffer receives the object's
  // description, such as a LOGPEN, LOGFONT or BITMAP, depending on the kind of object.
  int GetObject(int nCount, LPVOID lpObject) const;
  // A temporary wrapper of the handle (kept until the handle is deleted).
  static CGdiObject* FromHandle(HGDIOBJ hObject);

 private:
  // Copying is deleted, so no two wrappers hold the same attached handle and then both delete it.
  CGdiObject(const CGdiObject&) = delete;
  CGdiObject& operator=(const CGdiObject&) = delete;
};

// The typed kinds keep their handle in the inherited m_hObject. A default-constructed one has none
// until one of its Create calls succeeds.
class CPen : public CGdiObject {
  DECLARE_DYNAMIC(CPen)

 public:
  CPen() = default;
  // Takes the same arguments as the three-argument CreatePen.
  CPen(int nPenStyle, int nWidth, COLORREF crColor);
  BOOL CreatePen(int nPenStyle, int nWidth, COLORREF crColor);
  // Extended-pen form: the stroke comes from a LOGBRUSH, and lpStyle holds nStyleCount dash and
  // gap lengths. The defaults give no custom style array.
  BOOL CreatePen(int nPenStyle, int nWidth, const LOGBRUSH* pLogBrush, int nStyleCount = 0,
                 const DWORD* lpStyle = nullptr);
  operator HPEN() const { return static_cast<HPEN>(m_hObject); }  // NOLINT
  static CPen* FromHandle(HPEN hPen);
};

class CBrush : public CGdiObject {
  DECLARE_DYNAMIC(CBrush)

 public:
  CBrush() = default;
  // Explicit, so a COLORREF never turns into a brush by implicit conversion.
  explicit CBrush(COLORREF crColor);
  // nIndex is a hatch style, matching CreateHatchBrush.
  CBrush(int nIndex, COLORREF crColor);
  BOOL CreateSolidBrush(COLORREF crColor);
  BOOL CreateHatchBrush(int nIndex, COLORREF crColor);
  BOOL CreateBrushIndirect(const LOGBRUSH* lpLogBrush);
  // Here nIndex is a system colour index, not a hatch style as in the two-argument constructor.
  BOOL CreateSysColorBrush(int nIndex);
  operator HBRUSH() const { return static_cast<HBRUSH>(m_hObject); }  // NOLINT
  static CBrush* FromHandle(HBRUSH hBrush);
};

class CFont : public CGdiObject {
  DECLARE_DYNAMIC(CFont)

 public:
  CFont() = default;
  BOOL CreateFontIndirect(const LOGFONT* lpLogFont);
  // The fourteen arguments correspond one to one to the LOGFONT fields, ending with the face name.
  BOOL CreateFont(int nHeight, int nWidth, int nEscapement, int nOrientation, int nWeight, BYTE bItalic,
                  BYTE bUnderline, BYTE cStrikeOut, BYTE nCharSet, BYTE nOutPrecision, BYTE nClipPrecision,
                  BYTE nQuality, BYTE nPitchAndFamily, LPCTSTR lpszFacename);
  // nPointSize in tenths of a point, for the screen (pDC NULL) or pDC.
  BOOL CreatePointFont(int nPointSize, LPCTSTR lpszFaceName, CDC* pDC = nullptr);
  BOOL CreatePointFontIndirect(const LOGFONT* lpLogFont, CDC* pDC = nullptr);
  int GetLogFont(LOGFONT* pLogFont) const;
  operator HFONT() const { return static_cast<HFONT>(m_hObject); }  // NOLINT
  static CFont* FromHandle(HFONT hFont);
};

class CBitmap : public CGdiObject {
  DECLARE_DYNAMIC(CBitmap)

 public:
  CBitmap() = default;
  BOOL LoadBitmap(LPCTSTR lpszResourceName);
  // Loads by numeric resource id rather than by name.
  BOOL LoadBitmap(UINT nIDResource);
  BOOL CreateBitmap(int nWidth, int nHeight, UINT nPlanes, UINT nBitcount, const void* lpBits);
  // The bitmap gets pDC's colour format, so it can be selected into a memory DC made by
  // CreateCompatibleDC of that same DC.
  BOOL CreateCompatibleBitmap(CDC* pDC, int nWidth, int nHeight);
  int GetBitmap(BITMAP* pBitMap) const;
  // Copies at most dwCount bytes of pixel data into lpBits.
  DWORD GetBitmapBits(DWORD dwCount, LPVOID lpBits) const;
  // This is the dimension recorded for the bitmap in 0.1 mm units, not its size in pixels.
  CSize GetBitmapDimension() const;
  operator HBITMAP() const { return static_cast<HBITMAP>(m_hObject); }  // NOLINT
  static CBitmap* FromHandle(HBITMAP hBitmap);
};

class CRgn : public CGdiObject {
  DECLARE_DYNAMIC(CRgn)

 public:
  CRgn() = default;
  // The right and bottom coordinates lie just outside the region.
  BOOL CreateRectRgn(int x1, int y1, int x2, int y2);
  BOOL CreateRectRgnIndirect(LPCRECT lpRect);
  BOOL CreateEllipticRgn(int x1, int y1, int x2, int y2);
  BOOL CreatePolygonRgn(const POINT* lpPoints, int nCount, int nMode);
  // Reshapes this existing region into the rectangle instead of creating a new one, so the handle
  // stays the same.
  void SetRectRgn(int x1, int y1, int x2, int y2);
  void SetRectRgn(LPCRECT lpRect);
  // This region, which must already exist, receives the combination of pRgn1 and pRgn2 by
  // nCombineMode (RGN_AND, RGN_OR and so on). The int returned is the resulting region's type.
  int CombineRgn(const CRgn* pRgn1, const CRgn* pRgn2, int nCombineMode);
  int CopyRgn(const CRgn* pRgnSrc);
  BOOL PtInRegion(int x, int y) const;
  BOOL PtInRegion(POINT point) const;
  BOOL RectInRegion(LPCRECT lpRect) const;
  int GetRgnBox(LPRECT lpRect) const;
  int OffsetRgn(int x, int y);
  BOOL EqualRgn(const CRgn* pRgn) const;
  operator HRGN() const { return static_cast<HRGN>(m_hObject); }  // NOLINT
  static CRgn* FromHandle(HRGN hRgn);
};

// Holds an output handle m_hDC and an attribute handle m_hAttribDC. GetSafeHdc and the conversion
// give only m_hDC. Copying is deleted, so only one wrapper holds a given DC.
class CDC : public CObject {
  DECLARE_DYNCREATE(CDC)

 public:
  CDC();
  ~CDC() override;  // deletes a DC it created (CreateCompatibleDC, CreateDC)

  HDC m_hDC;
  HDC m_hAttribDC;
  HDC GetSafeHdc() const { return m_hDC; }
  operator HDC() const { return m_hDC; }  // NOLINT
  // A temporary wrapper of the handle (kept until the DC is released).
  static CDC* FromHandle(HDC hDC);
  BOOL Attach(HDC hDC);
  HDC Detach();
  BOOL CreateCompatibleDC(CDC* pDC);
  BOOL CreateDC(LPCTSTR lpszDriverName, LPCTSTR lpszDeviceName, LPCTSTR lpszOutput, const void* lpInitData);
  BOOL DeleteDC();
  // SaveDC returns a level to pass to RestoreDC. RestoreDC(-1) goes back to the most recent save.
  int SaveDC();
  BOOL RestoreDC(int nSavedDC);
  int GetDeviceCaps(int nIndex) const;
  // TRUE for a printer DC (Print.h).
  BOOL IsPrinting() const;

  // ---- printing (Print.h) ----
  int StartDoc(LPCTSTR lpszDocName);
  // A print job runs StartDoc, then StartPage and EndPage around each page, then EndDoc, or
  // AbortDoc to drop the job.
  int StartDoc(DOCINFO* lpDocInfo);
  int StartPage();
  int EndPage();
  int EndDoc();
  int AbortDoc();
  BOOL ResetDC(const DEVMODE* lpDevMode);

  // ---- objects ----
  CGdiObject* SelectStockObject(int nIndex);
  // Each SelectObject returns the object it replaced, so the caller can select it back before the
  // new one is destroyed.
  CPen* SelectObject(CPen* pPen);
  CBrush* SelectObject(CBrush* pBrush);
  CFont* SelectObject(CFont* pFont);
  CBitmap* SelectObject(CBitmap* pBitmap);
  // A region returns its type instead, because selecting a region sets clipping to a copy of it
  // rather than swapping out an object.
  int SelectObject(CRgn* pRgn);
  HGDIOBJ SelectObject(HGDIOBJ hObject);
  CFont* GetCurrentFont() const;
  CPen* GetCurrentPen() const;
  CBrush* GetCurrentBrush() const;
  CBitmap* GetCurrentBitmap() const;

  // ---- attributes ----
  COLORREF SetTextColor(COLORREF crColor);
  COLORREF GetTextColor() const;
  COLORREF SetBkColor(COLORREF crColor);
  COLORREF GetBkColor() const;
  int SetBkMode(int nBkMode);
  int GetBkMode() const;
  UINT SetTextAlign(UINT nFlags);
  UINT GetTextAlign() const;
  int SetROP2(int nDrawMode);
  int SetStretchBltMode(int nStretchMode);

  // ---- mapping ----
  int SetMapMode(int nMapMode);
  int GetMapMode() const;
  CPoint SetWindowOrg(int x, int y);
  CPoint SetWindowOrg(POINT point);
  CPoint GetWindowOrg() const;
  CPoint SetViewportOrg(int x, int y);
  CPoint SetViewportOrg(POINT point);
  CPoint GetViewportOrg() const;
  CPoint OffsetViewportOrg(int nWidth, int nHeight);
  CPoint OffsetWindowOrg(int nWidth, int nHeight);
  CSize SetWindowExt(int cx, int cy);
  CSize SetWindowExt(SIZE size);
  CSize GetWindowExt() const;
  CSize SetViewportExt(int cx, int cy);
  CSize SetViewportExt(SIZE size);
  CSize GetViewportExt() const;
  // Logical x maps to device x as (x − window origin) × viewport extent / window extent + viewport
  // origin. With both origins 0, window extent 100 and viewport extent 200, x = 10 becomes 20.
  void LPtoDP(LPPOINT lpPoints, int nCount = 1) const;
  void LPtoDP(LPRECT lpRect) const;
  void LPtoDP(LPSIZE lpSize) const;
  void DPtoLP(LPPOINT lpPoints, int nCount = 1) const;
  void DPtoLP(LPRECT lpRect) const;
  void DPtoLP(LPSIZE lpSize) const;
  // Sizes between 0.01 mm and device pixels or logical units, at the DC's
  // resolution (positive in, positive out).
  void DPtoHIMETRIC(LPSIZE lpSize) const;
  void HIMETRICtoDP(LPSIZE lpSize) const;
  void LPtoHIMETRIC(LPSIZE lpSize) const;
  void HIMETRICtoLP(LPSIZE lpSize) const;

  // ---- drawing ----
  CPoint MoveTo(int x, int y);
  CPoint MoveTo(POINT point);
  BOOL LineTo(int x, int y);
  BOOL LineTo(POINT point);
  CPoint GetCurrentPosition() const;
  // Polyline neither uses nor moves the current position. Polygon closes the shape itself and
  // fills it with the selected brush.
  BOOL Polyline(const POINT* lpPoints, int nCount);
  BOOL Polygon(const POINT* lpPoints, int nCount);
  // Outlined with the selected pen and filled with the selected brush.
  BOOL Rectangle(int x1, int y1, int x2, int y2);
  BOOL Rectangle(LPCRECT lpRect);
  // x3 and y3 are the width and height of the ellipse that rounds each corner.
  BOOL RoundRect(int x1, int y1, int x2, int y2, int x3, int y3);
  BOOL Ellipse(int x1, int y1, int x2, int y2);
  BOOL Ellipse(LPCRECT lpRect);
  // FillRect and FrameRect paint with pBrush, not with the selected brush.
  void FillRect(LPCRECT lpRect, CBrush* pBrush);
  void FrameRect(LPCRECT lpRect, CBrush* pBrush);
  void InvertRect(LPCRECT lpRect);
  // Drawn by XOR, so a second call with the same rectangle removes it.
  void DrawFocusRect(LPCRECT lpRect);
  void FillSolidRect(LPCRECT lpRect, COLORREF clr);
  // cx and cy are the width and height, not the right and bottom edges.
  void FillSolidRect(int x, int y, int cx, int cy, COLORREF clr);
  void Draw3dRect(LPCRECT lpRect, COLORREF clrTopLeft, COLORREF clrBottomRight);
  void Draw3dRect(int x, int y, int cx, int cy, COLORREF clrTopLeft, COLORREF clrBottomRight);
  // lpRect is writable because flags such as BF_ADJUST shrink it to the area inside the edge.
  BOOL DrawEdge(LPRECT lpRect, UINT nEdge, UINT nFlags);
  COLORREF SetPixel(int x, int y, COLORREF crColor);
  COLORREF SetPixel(POINT point, COLORREF crColor);
  COLORREF GetPixel(int x, int y) const;
  COLORREF GetPixel(POINT point) const;
  // PatBlt paints with the selected brush through dwRop. The blits below combine pSrcDC's pixels
  // with the destination by dwRop.
  BOOL PatBlt(int x, int y, int nWidth, int nHeight, DWORD dwRop);
  BOOL BitBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, DWORD dwRop);
  BOOL StretchBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, int nSrcWidth, int nSrcHeight,
                  DWORD dwRop);
  // Source pixels of the colour clrTransparent are left out.
  BOOL TransparentBlt(int xDest, int yDest, int nDestWidth, int nDestHeight, CDC* pSrcDC, int xSrc, int ySrc,
                      int nSrcWidth, int nSrcHeight, UINT clrTransparent);
  BOOL DrawIcon(int x, int y, HICON hIcon);
  BOOL DrawIcon(POINT point, HICON hIcon);
  BOOL FillRgn(CRgn* pRgn, CBrush* pBrush);
  // nWidth and nHeight are the frame's stroke width and height.
  BOOL FrameRgn(CRgn* pRgn, CBrush* pBrush, int nWidth, int nHeight);

  // ---- text ----
  BOOL TextOut(int x, int y, LPCTSTR lpszString, int nCount);
  BOOL TextOut(int x, int y, const CString& str);
  BOOL ExtTextOut(int x, int y, UINT nOptions, LPCRECT lpRect, LPCTSTR lpszString, UINT nCount, LPINT lpDxWidths);
  // An nCount of -1 treats lpszString as null-terminated. The result is the height of the drawn
  // text.
  int DrawText(LPCTSTR lpszString, int nCount, LPRECT lpRect, UINT nFormat);
  int DrawText(const CString& str, LPRECT lpRect, UINT nFormat);
  CSize GetTextExtent(LPCTSTR lpszString, int nCount) const;
  CSize GetTextExtent(const CString& str) const;
  CSize GetOutputTextExtent(const CString& str) const;
  BOOL GetTextMetrics(LPTEXTMETRIC lpMetrics) const;
  BOOL GetOutputTextMetrics(LPTEXTMETRIC lpMetrics) const;
  int GetTextFace(CString& rString) const;

  // ---- clipping ----
  int SelectClipRgn(CRgn* pRgn);
  // Both clip-rectangle calls return the type of the new clip region.
  int IntersectClipRect(int x1, int y1, int x2, int y2);
  int IntersectClipRect(LPCRECT lpRect);
  int ExcludeClipRect(int x1, int y1, int x2, int y2);
  int ExcludeClipRect(LPCRECT lpRect);
  int GetClipBox(LPRECT lpRect) const;

 protected:
  // Protected, so the paint, client and window DCs below can read and set it.
  BOOL m_bOwnsDC;

 private:
  CDC(const CDC&) = delete;
  CDC& operator=(const CDC&) = delete;
};

// The paint DC of a window's WM_PAINT (BeginPaint / EndPaint).
class CPaintDC : public CDC {
  DECLARE_DYNAMIC(CPaintDC)

 public:
  explicit CPaintDC(CWnd* pWnd);
  ~CPaintDC() override;

  // Filled by BeginPaint; rcPaint is the area that needs redrawing.
  PAINTSTRUCT m_ps;

 protected:
  // Kept for the EndPaint call, which needs the window as well as m_ps.
  HWND m_hWnd;
};

// A DC of the window's client area (GetDC / ReleaseDC).
class CClientDC : public CDC {
  DECLARE_DYNAMIC(CClientDC)

 public:
  explicit CClientDC(CWnd* pWnd);
  ~CClientDC() override;

 protected:
  // Kept for ReleaseDC, which needs the window the DC came from.
  HWND m_hWnd;
};

class CWindowDC : public CDC {
  DECLARE_DYNAMIC(CWindowDC)

 public:
  explicit CWindowDC(CWnd* pWnd);
  ~CWindowDC() override;

 protected:
  HWND m_hWnd;
};
