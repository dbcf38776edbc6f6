// GdiObjects.cpp - the GDI objects of the Qt backend: the registry of live
// objects, stock objects, pens, brushes, bitmaps and regions, and the
// temporary framework wrappers of objects and DCs.
//
// In platform/qt. Invariants: every object is registered by its handle, so a
// deleted or unknown handle is refused, never dereferenced; stock objects are
// never deleted; an object still selected into a DC is not deleted.
#include "GdiObjects_p.h"
#include "ResourceTemplate_p.h"

#include <algorithm>
#include <cstring>

namespace zel {

// ---- registry and stock objects ------------------------------------------------------------
namespace {
// Maps every live handle to its object. Lookups of deleted or unknown handles find nothing.
LiveHandles<const void*, GdiObject*> s_objects;
}  // namespace

LiveHandles<const void*, GdiObject*>& GdiObjects() { return s_objects; }

// The stock flag makes DeleteObject report success without freeing the brush.
HBRUSH MakeStockBrush(COLORREF c, UINT style) {
  auto* b = Register(new HBRUSH__);
  b->lb.lbStyle = style;
  b->lb.lbColor = c;
  b->stock = true;
  return b;
}

namespace {
HPEN MakeStockPen(COLORREF c, UINT style) {
  auto* p = Register(new HPEN__);
  p->lp.lopnStyle = style;
  // A width of one logical unit, not zero, so DevicePen scales stock pens with the mapping. For
  // example, at ScaleX 2 the black pen is 2 pixels wide.
  p->lp.lopnWidth = {1, 0};
  p->lp.lopnColor = c;
  p->stock = true;
  return p;
}
}  // namespace

GdiObject::~GdiObject() = default;

// Returns null for any handle not in the registry.
GdiObject* LookupGdi(HGDIOBJ h) { return s_objects.Find(h); }

}  // namespace zel

using namespace zel;

// ---- objects --------------------------------------------------------------------------------------
HGDIOBJ GetStockObject(int i) {
  // Objects are created on first request and cached, so each index always returns the same handle.
  // An index outside 0..19, or one not listed, returns null and is not cached.
  static HGDIOBJ s_stock[20] = {};
  if (i < 0 || i >= 20) return nullptr;
  if (s_stock[i] != nullptr) return s_stock[i];
  HGDIOBJ h = nullptr;
  switch (i) {
    case WHITE_BRUSH: h = MakeStockBrush(RGB(255, 255, 255), BS_SOLID); break;
    case LTGRAY_BRUSH: h = MakeStockBrush(RGB(192, 192, 192), BS_SOLID); break;
    case GRAY_BRUSH: h = MakeStockBrush(RGB(128, 128, 128), BS_SOLID); break;
    case DKGRAY_BRUSH: h = MakeStockBrush(RGB(64, 64, 64), BS_SOLID); break;
    case BLACK_BRUSH: h = MakeStockBrush(RGB(0, 0, 0), BS_SOLID); break;
    case NULL_BRUSH: h = MakeStockBrush(0, BS_NULL); break;
    // DC_BRUSH and DC_PEN are plain objects of fixed colour here, white and black.
    case DC_BRUSH: h = MakeStockBrush(RGB(255, 255, 255), BS_SOLID); break;
    case WHITE_PEN: h = MakeStockPen(RGB(255, 255, 255), PS_SOLID); break;
    case BLACK_PEN: h = MakeStockPen(RGB(0, 0, 0), PS_SOLID); break;
    case NULL_PEN: h = MakeStockPen(0, PS_NULL); break;
    case DC_PEN: h = MakeStockPen(RGB(0, 0, 0), PS_SOLID); break;
    case OEM_FIXED_FONT:
    case ANSI_FIXED_FONT:
    case SYSTEM_FIXED_FONT:
    case ANSI_VAR_FONT:
    case SYSTEM_FONT:
    case DEVICE_DEFAULT_FONT:
    case DEFAULT_GUI_FONT: {
      LOGFONT lf = {};
      bool fixed = i == OEM_FIXED_FONT || i == ANSI_FIXED_FONT || i == SYSTEM_FIXED_FONT;
      // A positive height asks for that cell height and a negative one for that character height.
      // The system and device fonts are bold 16, the fixed fonts 12, and the rest -11.
      lf.lfHeight = (i == SYSTEM_FONT || i == DEVICE_DEFAULT_FONT) ? 16 : (fixed ? 12 : -11);
      lf.lfWeight = (i == SYSTEM_FONT || i == DEVICE_DEFAULT_FONT) ? FW_BOLD : FW_NORMAL;
      lf.lfCharSet = DEFAULT_CHARSET;
      lstrcpyn(lf.lfFaceName, fixed ? "Courier New" : "MS Shell Dlg", LF_FACESIZE);
      HFONT f = CreateFontIndirect(&lf);
      FontObj(f)->stock = true;
      h = f;
      break;
    }
    default: return nullptr;
  }
  s_stock[i] = h;
  return h;
}

// Returns FALSE for an unknown handle or an object still selected into a DC. Stock objects report
// TRUE and stay alive.
BOOL DeleteObject(HGDIOBJ ho) {
  GdiObject* o = LookupGdi(ho);
  if (o == nullptr) return FALSE;
  if (o->stock) return TRUE;
  if (o->selectCount > 0) return FALSE;  // still selected into a DC
  // The handle leaves the registry before the object is freed, so later lookups refuse it. The
  // wrapper's handle is cleared so it no longer points at the freed object.
  s_objects.Remove(ho);
  DeleteTemporaryWrapper(o->pWrapper, [](CGdiObject* w) { w->m_hObject = nullptr; });
  delete o;
  return TRUE;
}

int GetObject(HGDIOBJ h, int c, LPVOID pv) {
  GdiObject* o = LookupGdi(h);
  if (o == nullptr) return 0;
  // A null buffer asks for the size only, so the full structure size is returned. Otherwise at
  // most c bytes are copied, and a c of zero or less copies nothing.
  auto copy = [&](const void* src, int n) {
    if (pv == nullptr) return n;
    int k = std::min(n, c);
    if (k <= 0) return 0;
    std::memcpy(pv, src, static_cast<size_t>(k));
    return k;
  };
  switch (o->type) {
    case GdiType::Font: return copy(&static_cast<HFONT__*>(o)->lf, sizeof(LOGFONT));
    case GdiType::Pen: return copy(&static_cast<HPEN__*>(o)->lp, sizeof(LOGPEN));
    case GdiType::Brush: return copy(&static_cast<HBRUSH__*>(o)->lb, sizeof(LOGBRUSH));
    case GdiType::Bitmap: {
      auto* b = static_cast<HBITMAP__*>(o);
      int w = b->size.width();
      // A DIB's rows are DWORD-aligned, a device bitmap's WORD-aligned.
      LONG widthBytes = b->dib ? ((w * b->bitsPixel + 31) / 32) * 4 : ((w * b->bitsPixel + 15) / 16) * 2;
      // When the DIB is selected into a DC, StoreDrawnPixels runs before bmBits is handed out.
      if (b->dib && b->selectedIn != nullptr) StoreDrawnPixels(b);
      // Bitmaps from LoadBitmap, and non-DIB bitmaps, report a null bmBits.
      const bool bitsHandedOut = b->dib && !b->deviceBitmap;
      if (bitsHandedOut) b->bitsShared = true;  // bmBits: the caller may write there
      BITMAP bm = {0,
                   w,
                   b->size.height(),
                   widthBytes,
                   1,
                   static_cast<WORD>(b->bitsPixel),
                   bitsHandedOut ? b->dibBits.data() : nullptr};
      return copy(&bm, sizeof(BITMAP));
    }
    // Regions, and any type not listed, report 0.
    default: return 0;
  }
}

DWORD GetObjectType(HGDIOBJ h) {
  // DC handles are checked first, since they are not kept in the object registry.
  if (IsLiveDC(static_cast<HDC>(h))) {
    return static_cast<HDC>(h)->kind == HDC__::kMemory ? OBJ_MEMDC : OBJ_DC;
  }
  GdiObject* o = LookupGdi(h);
  // The GdiType value is returned as it is, so its numbering is the object type callers see.
  return o != nullptr ? static_cast<DWORD>(o->type) : 0;
}

// The style and width are stored unchecked. DevicePen draws a zero or negative width as one pixel.
HPEN CreatePen(int iStyle, int cWidth, COLORREF color) {
  auto* p = Register(new HPEN__);
  p->lp.lopnStyle = static_cast<UINT>(iStyle);
  p->lp.lopnWidth = {cWidth, 0};
  p->lp.lopnColor = color;
  return p;
}

HPEN ExtCreatePen(DWORD iPenStyle, DWORD cWidth, const LOGBRUSH* plbrush, DWORD, const DWORD*) {
  auto* p = Register(new HPEN__);
  // lopnStyle keeps only the dash style, while extStyle keeps every flag, and DevicePen reads caps
  // and joins from it.
  p->lp.lopnStyle = iPenStyle & PS_STYLE_MASK;
  p->lp.lopnWidth = {static_cast<LONG>(cWidth), 0};
  // Only the brush colour is used. A null brush gives black, and the style count and style array
  // are ignored.
  p->lp.lopnColor = plbrush != nullptr ? plbrush->lbColor : 0;
  p->extStyle = iPenStyle;
  return p;
}

HBRUSH CreateSolidBrush(COLORREF color) {
  auto* b = Register(new HBRUSH__);
  b->lb.lbStyle = BS_SOLID;
  b->lb.lbColor = color;
  return b;
}

HBRUSH CreateHatchBrush(int iHatch, COLORREF color) {
  auto* b = Register(new HBRUSH__);
  b->lb.lbStyle = BS_HATCHED;
  b->lb.lbColor = color;
  b->lb.lbHatch = static_cast<ULONG_PTR>(iHatch);
  return b;
}

// The whole LOGBRUSH is copied, style included. BrushOf paints styles other than BS_NULL and
// BS_HATCHED as solid colour.
HBRUSH CreateBrushIndirect(const LOGBRUSH* plbrush) {
  if (plbrush == nullptr) return nullptr;
  auto* b = Register(new HBRUSH__);
  b->lb = *plbrush;
  return b;
}

namespace zel {
HBITMAP CreateBitmapFromImage(const QImage& image) {
  auto* b = Register(new HBITMAP__);
  // A null image leaves the pixels empty. size still records the image's size, and callers may
  // overwrite it.
  if (!image.isNull()) b->image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  b->size = image.size();
  return b;
}
QImage* ImageOfBitmap(HBITMAP hBitmap) {
  HBITMAP__* b = BitmapObj(hBitmap);
  // Points into the bitmap object, so the pointer is valid only while the handle lives.
  return b != nullptr ? &PixelsOf(b) : nullptr;
}
QRegion RegionOf(HRGN hRgn) {
  HRGN__* r = RegionObj(hRgn);
  // Returns a copy. An unknown handle gives an empty region.
  return r != nullptr ? r->region : QRegion();
}
void SetRegion(HRGN hRgn, const QRegion& region) {
  if (HRGN__* r = RegionObj(hRgn)) r->region = region;
}
}  // namespace zel

HBITMAP CreateCompatibleBitmap(HDC, int cx, int cy) {
  // Each side must be between 1 and 32768. The DC argument is not used.
  if (cx <= 0 || cy <= 0 || cx > 32768 || cy > 32768) return nullptr;
  // The pixels come when the bitmap is first drawn into or read.
  HBITMAP b = CreateBitmapFromImage(QImage());
  BitmapObj(b)->size = QSize(cx, cy);
  return b;
}

HBITMAP CreateBitmap(int nWidth, int nHeight, UINT, UINT nBitCount, const void* lpBits) {
  if (nWidth <= 0 || nHeight <= 0 || nWidth > 32768 || nHeight > 32768) return nullptr;
  QImage img(nWidth, nHeight, QImage::Format_ARGB32_Premultiplied);
  img.fill(QColor(0, 0, 0));
  // 32-bit bits are read as packed rows of 4 bytes per pixel in blue, green, red order, with the
  // fourth byte ignored.
  if (lpBits != nullptr && nBitCount == 32) {
    const BYTE* p = static_cast<const BYTE*>(lpBits);
    for (int y = 0; y < nHeight; ++y) {
      for (int x = 0; x < nWidth; ++x) {
        const BYTE* px = p + (static_cast<size_t>(y) * nWidth + x) * 4;
        img.setPixel(x, y, qRgb(px[2], px[1], px[0]));
      }
    }
  } else if (lpBits != nullptr && nBitCount == 1) {
    const BYTE* p = static_cast<const BYTE*>(lpBits);
    // For example, a width of 20 gives ((20+15)/16)*2 = 4 bytes per row.
    int stride = ((nWidth + 15) / 16) * 2;  // rows of WORDs
    for (int y = 0; y < nHeight; ++y) {
      for (int x = 0; x < nWidth; ++x) {
        // Bits are read from the most significant end, and a set bit is white. For example, x = 9
        // reads byte 1, bit 6.
        bool on = (p[static_cast<size_t>(y) * stride + x / 8] >> (7 - x % 8)) & 1;
        img.setPixel(x, y, on ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
      }
    }
  }
  HBITMAP b = CreateBitmapFromImage(img);
  // Other depths keep HBITMAP__'s default bitsPixel. Bits given at depths other than 32 and 1 are
  // not read, and the image stays black.
  if (nBitCount == 1 || nBitCount == 16 || nBitCount == 24) BitmapObj(b)->bitsPixel = static_cast<int>(nBitCount);
  return b;
}

// The data begins with a BITMAPINFOHEADER. Uncompressed DIBs of depths other than 16 are kept as
// DIBs, while 16-bit and compressed ones become plain bitmaps of the decoded pixels.
HBITMAP CreateBitmapFromPackedDib(const void* pDib, DWORD cbDib) {
  QImage img;
  if (!DecodePackedDib(static_cast<const BYTE*>(pDib), cbDib, false, &img)) return nullptr;
  // A DIB of the resource's own depth and colours.
  BITMAPINFOHEADER bh;
  std::memcpy(&bh, pDib, sizeof(bh));
  if (bh.biCompression == BI_RGB && bh.biBitCount != 16) {
    if (bh.biBitCount <= 8) {
      const BYTE* colours = static_cast<const BYTE*>(pDib) + bh.biSize;
      // The colour table follows the header as blue, green, red, reserved quads. A biClrUsed of
      // zero means the full table, for example 16 entries at 4 bpp.
      DWORD n = bh.biClrUsed != 0 ? bh.biClrUsed : (1u << bh.biBitCount);
      QList<QRgb> table;
      for (DWORD i = 0; i < n; ++i) table.push_back(qRgb(colours[i * 4 + 2], colours[i * 4 + 1], colours[i * 4]));
      img.setColorTable(table);
      QImage indexed = img.convertToFormat(QImage::Format_Indexed8, table);
      indexed.setColorTable(table);
      return CreateDibFromImage(indexed, bh.biBitCount);
    }
    if (bh.biBitCount == 24) {
      // The rows follow the header, where DecodePackedDib read them (it
      // checked that they fit the data).
      int rows = 0;
      bool topDown = false;
      // The sign of biHeight gives the row order, negative being top-down. The row count is not
      // used.
      DibRows(bh.biHeight, &rows, &topDown);
      return CreateDibFromRgbRows(img, static_cast<const BYTE*>(pDib) + bh.biSize, topDown);
    }
    return CreateDibFromImage(img, bh.biBitCount);
  }
  return CreateBitmapFromImage(img);
}

HBITMAP LoadBitmap(HINSTANCE hInstance, LPCSTR lpBitmapName) {
  const BYTE* p = nullptr;
  DWORD size = 0;
  if (!GetTemplateBytes(&hInstance, lpBitmapName, RT_BITMAP, &p, &size)) return nullptr;
  HBITMAP hBitmap = CreateBitmapFromPackedDib(p, size);
  // Marks the bitmap so GetObject never hands out its bmBits. A failed decode gives a null handle,
  // which the lookup skips.
  if (auto* b = static_cast<HBITMAP__*>(LookupGdi(hBitmap))) b->deviceBitmap = true;
  return hBitmap;
}

// Regions.
HRGN CreateRectRgn(int x1, int y1, int x2, int y2) {
  auto* r = Register(new HRGN__);
  // The edges are ordered, and the exclusive right and bottom become QRect's inclusive corner. For
  // example, (10,10,0,5) covers (0,5) to (9,9). Equal x or equal y gives an empty region.
  QRect rc = QRect(QPoint(std::min(x1, x2), std::min(y1, y2)), QPoint(std::max(x1, x2) - 1, std::max(y1, y2) - 1));
  if (x1 != x2 && y1 != y2) r->region = QRegion(rc);
  return r;
}
HRGN CreateRectRgnIndirect(const RECT* lprect) {
  return lprect != nullptr ? CreateRectRgn(lprect->left, lprect->top, lprect->right, lprect->bottom) : nullptr;
}
HRGN CreateEllipticRgn(int x1, int y1, int x2, int y2) {
  auto* r = Register(new HRGN__);
  // The edges are not reordered, so x2 must be at least x1 for a real width.
  r->region = QRegion(QRect(x1, y1, x2 - x1, y2 - y1), QRegion::Ellipse);
  return r;
}
HRGN CreatePolygonRgn(const POINT* pptl, int cPoint, int iMode) {
  auto* r = Register(new HRGN__);
  // Fewer than three points leaves the region empty, but the handle is still valid.
  if (pptl != nullptr && cPoint > 2) {
    QPolygon poly;
    for (int i = 0; i < cPoint; ++i) poly << QPoint(pptl[i].x, pptl[i].y);
    r->region = QRegion(poly, iMode == WINDING ? Qt::WindingFill : Qt::OddEvenFill);
  }
  return r;
}
HRGN ExtCreateRegion(const XFORM* lpx, DWORD nCount, const RGNDATA* lpData) {
  // A transform is not supported and gives null. nCount is the size in bytes, and the header's
  // rectangle count must fit in the bytes after the header.
  if (lpx != nullptr || lpData == nullptr || nCount < sizeof(RGNDATAHEADER)) return nullptr;
  const RGNDATAHEADER& rdh = lpData->rdh;
  if (rdh.dwSize != sizeof(RGNDATAHEADER) || rdh.iType != RDH_RECTANGLES ||
      rdh.nCount > (nCount - sizeof(RGNDATAHEADER)) / sizeof(RECT))
    return nullptr;
  // United pairwise, so that n rectangles cost n log n, not n squared.
  std::vector<QRegion> parts;
  parts.reserve(rdh.nCount);
  for (DWORD i = 0; i < rdh.nCount; ++i) {
    RECT rc;
    std::memcpy(&rc, lpData->Buffer + i * sizeof(RECT), sizeof(RECT));
    // Empty or inverted rectangles are skipped.
    if (rc.right > rc.left && rc.bottom > rc.top)
      parts.emplace_back(QRect(QPoint(rc.left, rc.top), QPoint(rc.right - 1, rc.bottom - 1)));
  }
  // Each round unites neighbouring pairs. For example, 5 parts become 3, then 2, then 1.
  while (parts.size() > 1) {
    size_t n = 0;
    for (size_t i = 0; i < parts.size(); i += 2)
      parts[n++] = i + 1 < parts.size() ? parts[i].united(parts[i + 1]) : parts[i];
    parts.resize(n);
  }
  auto* r = Register(new HRGN__);
  if (!parts.empty()) r->region = parts[0];
  return r;
}
BOOL SetRectRgn(HRGN hrgn, int left, int top, int right, int bottom) {
  HRGN__* r = RegionObj(hrgn);
  if (r == nullptr) return FALSE;
  // Uses the same normalisation and empty rule as CreateRectRgn.
  r->region = (left != right && top != bottom)
                  ? QRegion(QRect(QPoint(std::min(left, right), std::min(top, bottom)),
                                  QPoint(std::max(left, right) - 1, std::max(top, bottom) - 1)))
                  : QRegion();
  return TRUE;
}
namespace zel {
int RegionKind(const QRegion& r) {
  if (r.isEmpty()) return NULLREGION;
  return r.rectCount() == 1 ? SIMPLEREGION : COMPLEXREGION;
}
}  // namespace zel
int CombineRgn(HRGN hrgnDst, HRGN hrgnSrc1, HRGN hrgnSrc2, int iMode) {
  HRGN__* d = RegionObj(hrgnDst);
  HRGN__* a = RegionObj(hrgnSrc1);
  HRGN__* b = RegionObj(hrgnSrc2);
  // Only RGN_COPY works without a second source. The destination may also be a source, since each
  // result is computed before it is assigned.
  if (d == nullptr || a == nullptr || (iMode != RGN_COPY && b == nullptr)) return ERROR;
  switch (iMode) {
    case RGN_AND: d->region = a->region.intersected(b->region); break;
    case RGN_OR: d->region = a->region.united(b->region); break;
    case RGN_XOR: d->region = a->region.xored(b->region); break;
    case RGN_DIFF: d->region = a->region.subtracted(b->region); break;
    case RGN_COPY: d->region = a->region; break;
    // An unknown mode leaves the destination unchanged.
    default: return ERROR;
  }
  return RegionKind(d->region);
}
BOOL PtInRegion(HRGN hrgn, int x, int y) {
  HRGN__* r = RegionObj(hrgn);
  return r != nullptr && r->region.contains(QPoint(x, y));
}
BOOL RectInRegion(HRGN hrgn, const RECT* lprect) {
  HRGN__* r = RegionObj(hrgn);
  if (r == nullptr || lprect == nullptr) return FALSE;
  // The exclusive right and bottom become the width and height.
  return r->region.intersects(
      QRect(lprect->left, lprect->top, lprect->right - lprect->left, lprect->bottom - lprect->top));
}
int GetRgnBox(HRGN hrgn, LPRECT lprc) {
  HRGN__* r = RegionObj(hrgn);
  if (r == nullptr || lprc == nullptr) return ERROR;
  QRect b = r->region.boundingRect();
  if (r->region.isEmpty()) {
    SetRectEmpty(lprc);
  } else {
    // The inclusive bounding box is turned back into exclusive right and bottom edges.
    SetRect(lprc, b.left(), b.top(), b.right() + 1, b.bottom() + 1);
  }
  return RegionKind(r->region);
}
int OffsetRgn(HRGN hrgn, int x, int y) {
  HRGN__* r = RegionObj(hrgn);
  if (r == nullptr) return ERROR;
  r->region.translate(x, y);
  return RegionKind(r->region);
}
BOOL EqualRgn(HRGN hrgn1, HRGN hrgn2) {
  HRGN__* a = RegionObj(hrgn1);
  HRGN__* b = RegionObj(hrgn2);
  // An unknown handle on either side compares unequal.
  return a != nullptr && b != nullptr && a->region == b->region;
}

// ---- temporary framework wrappers ----------------------------------------------------------------
namespace zel {

// Creates at most one wrapper per object, on first request, and keeps it in pWrapper until
// DeleteObject detaches it. With bCreate false, the call returns the existing wrapper or null.
CGdiObject* GdiWrapper(HGDIOBJ hObject, bool bCreate) {
  GdiObject* o = LookupGdi(hObject);
  if (o == nullptr) return nullptr;
  if (o->pWrapper == nullptr && bCreate) {
    CGdiObject* w = nullptr;
    switch (o->type) {
      case GdiType::Font: w = new CFont; break;
      case GdiType::Pen: w = new CPen; break;
      case GdiType::Brush: w = new CBrush; break;
      case GdiType::Bitmap: w = new CBitmap; break;
      case GdiType::Region: w = new CRgn; break;
    }
    w->m_hObject = hObject;
    o->pWrapper = w;
  }
  return o->pWrapper;
}

CDC* DcObject(HDC hDC, bool bCreate) {
  if (!IsLiveDC(hDC)) return nullptr;
  // The wrapper's output and attribute DCs are both set to the same handle.
  return TemporaryWrapper(hDC->pWrapper, bCreate, [hDC](CDC* w) {
    w->m_hDC = hDC;
    w->m_hAttribDC = hDC;
  });
}

}  // namespace zel
