// Gdi.cpp - the GDI calls of the Qt backend: objects (pens, brushes, fonts,
// bitmaps, regions), stock objects and system colours, device contexts and
// their state, mapping modes, and drawing (lines, shapes, blits, text).
//
// Part of platform/qt. Sections: registry and stock objects; system colours;
// fonts; objects; device contexts; mapping; clipping; drawing; text.
// Invariants: drawing happens in device pixels with the DC's state applied at
// each call (several DCs may share one painter during a paint message);
// a deleted or unknown handle is refused, never dereferenced.
#include "GdiObjects_p.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QPainterPath>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_map>
#include <unordered_set>

namespace zel {

// ---- registry and stock objects ------------------------------------------------------------
namespace {
// Maps each live GDI object's address to the object itself; a handle is the object's own pointer,
// so a handle counts as live only while it is a key here, and DeleteObject erases the key before
// freeing the object.
std::unordered_map<const void*, GdiObject*>& Registry() {
  static std::unordered_map<const void*, GdiObject*> s;
  return s;
}
// Holds every device context handed out by NewDC until ReleaseDCObject erases it; IsLiveDC checks
// this set, so calls made with a released or unknown HDC are refused without touching its memory.
std::unordered_set<HDC>& LiveDCs() {
  static std::unordered_set<HDC> s;
  return s;
}

// Enters a newly allocated object into the registry and returns it unchanged. Every creation path
// in this file goes through here, so an object is never reachable by handle without being findable
// by LookupGdi.
template <class T>
T* Register(T* obj) {
  Registry()[static_cast<const void*>(obj)] = obj;
  return obj;
}

// Looks a handle up in the registry and casts it only when its recorded type matches; a pen handle
// passed where a brush is wanted yields null rather than a wrongly typed pointer.
template <class T>
T* As(HGDIOBJ h, GdiType type) {
  GdiObject* o = LookupGdi(h);
  return (o != nullptr && o->type == type) ? static_cast<T*>(o) : nullptr;
}

HBRUSH__* BrushObj(HBRUSH h) { return As<HBRUSH__>(h, GdiType::Brush); }
HPEN__* PenObj(HPEN h) { return As<HPEN__>(h, GdiType::Pen); }
HFONT__* FontObj(HFONT h) { return As<HFONT__>(h, GdiType::Font); }
HBITMAP__* BitmapObj(HBITMAP h) { return As<HBITMAP__>(h, GdiType::Bitmap); }
HRGN__* RegionObj(HRGN h) { return As<HRGN__>(h, GdiType::Region); }

// Builds a registered brush flagged as stock, so DeleteObject returns TRUE without freeing it and
// the cached handles in GetStockObject and GetSysColorBrush stay valid for the whole run.
HBRUSH MakeStockBrush(COLORREF c, UINT style) {
  auto* b = Register(new HBRUSH__);
  b->lb.lbStyle = style;
  b->lb.lbColor = c;
  b->stock = true;
  return b;
}
// Same as the stock brush: a registered, undeletable pen of width 1 in the given colour and style.
HPEN MakeStockPen(COLORREF c, UINT style) {
  auto* p = Register(new HPEN__);
  p->lp.lopnStyle = style;
  p->lp.lopnWidth = {1, 0};
  p->lp.lopnColor = c;
  p->stock = true;
  return p;
}
}  // namespace

GdiObject::~GdiObject() = default;

// A null handle, or any pointer not present in the registry, gives null; the pointer is only used
// as a map key, never dereferenced, before it is found.
GdiObject* LookupGdi(HGDIOBJ h) {
  if (h == nullptr) return nullptr;
  auto it = Registry().find(h);
  return it != Registry().end() ? it->second : nullptr;
}

}  // namespace zel

using namespace zel;

// ---- system colours ---------------------------------------------------------------------------
COLORREF GetSysColor(int nIndex) {
  // Fixed colours stand in for the platform's system palette; any index not listed, including
  // out-of-range ones, falls through to black.
  switch (nIndex) {
    case COLOR_SCROLLBAR: return RGB(212, 208, 200);
    case COLOR_BACKGROUND: return RGB(58, 110, 165);
    case COLOR_ACTIVECAPTION: return RGB(10, 36, 106);
    case COLOR_INACTIVECAPTION: return RGB(128, 128, 128);
    case COLOR_MENU: return RGB(240, 240, 240);
    case COLOR_WINDOW: return RGB(255, 255, 255);
    case COLOR_WINDOWFRAME: return RGB(100, 100, 100);
    case COLOR_MENUTEXT: return RGB(0, 0, 0);
    case COLOR_WINDOWTEXT: return RGB(0, 0, 0);
    case COLOR_CAPTIONTEXT: return RGB(255, 255, 255);
    case COLOR_ACTIVEBORDER: return RGB(180, 180, 180);
    case COLOR_INACTIVEBORDER: return RGB(244, 247, 252);
    case COLOR_APPWORKSPACE: return RGB(171, 171, 171);
    case COLOR_HIGHLIGHT: return RGB(51, 153, 255);
    case COLOR_HIGHLIGHTTEXT: return RGB(255, 255, 255);
    case COLOR_BTNFACE: return RGB(240, 240, 240);
    case COLOR_BTNSHADOW: return RGB(160, 160, 160);
    case COLOR_GRAYTEXT: return RGB(109, 109, 109);
    case COLOR_BTNTEXT: return RGB(0, 0, 0);
    case COLOR_INACTIVECAPTIONTEXT: return RGB(212, 208, 200);
    case COLOR_BTNHIGHLIGHT: return RGB(255, 255, 255);
    case COLOR_3DDKSHADOW: return RGB(105, 105, 105);
    case COLOR_3DLIGHT: return RGB(227, 227, 227);
    case COLOR_INFOTEXT: return RGB(0, 0, 0);
    case COLOR_INFOBK: return RGB(255, 255, 225);
    case COLOR_HOTLIGHT: return RGB(0, 102, 204);
    case COLOR_GRADIENTACTIVECAPTION: return RGB(166, 202, 240);
    case COLOR_GRADIENTINACTIVECAPTION: return RGB(192, 192, 192);
    default: return RGB(0, 0, 0);
  }
}

// Lazily creates one stock solid brush per system colour index, 0 to 30, and caches it, so
// repeated calls return the same handle; indices outside that range give null. Because the brushes
// are stock, callers may pass them to DeleteObject harmlessly.
HBRUSH GetSysColorBrush(int nIndex) {
  static HBRUSH s_brushes[31] = {};
  if (nIndex < 0 || nIndex > 30) return nullptr;
  if (s_brushes[nIndex] == nullptr) s_brushes[nIndex] = MakeStockBrush(GetSysColor(nIndex), BS_SOLID);
  return s_brushes[nIndex];
}

// ---- fonts --------------------------------------------------------------------------------------
namespace zel {

// Compares the trimmed, lower-cased face name against known Windows faces and maps each onto one
// of three Liberation families (sans, mono, serif); an empty name counts as sans. A face that
// matches nothing is returned as given, untrimmed, for the toolkit to resolve.
QString MapFaceName(const QString& face) {
  QString f = face.trimmed().toLower();
  if (f.isEmpty() || f == "ms shell dlg" || f == "ms shell dlg 2" || f == "ms sans serif" || f == "microsoft sans serif" ||
      f == "tahoma" || f == "arial" || f == "helvetica" || f == "segoe ui" || f == "system" || f == "ms ui gothic" ||
      f == "verdana") {
    return QStringLiteral("Liberation Sans");
  }
  if (f == "courier new" || f == "courier" || f == "fixedsys" || f == "lucida console" || f == "consolas" ||
      f == "terminal") {
    return QStringLiteral("Liberation Mono");
  }
  if (f == "times new roman" || f == "times" || f == "ms serif" || f == "georgia") {
    return QStringLiteral("Liberation Serif");
  }
  return face;
}

namespace {
// The em size (pixels) that gives a cell height (ascent + descent) of h.
double EmForCellHeight(const QFont& base, double h) {
  // Measures the font at a 100-pixel em and scales linearly. For example, if the probe's ascent
  // plus descent is 115 pixels, a cell height of 16 gives an em of 16 * 100 / 115, about 13.9. A
  // font reporting zero cell height falls back to h itself.
  QFont probe(base);
  probe.setPixelSize(100);
  QFontMetricsF fm(probe);
  double cell = fm.ascent() + fm.descent();
  return cell > 0 ? h * 100.0 / cell : h;
}

// Turns a LOGFONT into a toolkit font at the given scale; scale is the device's vertical mapping
// factor, 1.0 for fonts created in pixel units.
QFont BuildFont(const LOGFONT& lf, double scale) {
  QFont f(MapFaceName(ToQt(lf.lfFaceName)));
  f.setStyleStrategy(QFont::PreferAntialias);
  // The high nibble of lfPitchAndFamily holds the family; it only sets a style hint, used by the
  // toolkit when the mapped face is unavailable. Unknown or FF_DONTCARE families get the
  // sans-serif hint.
  switch (lf.lfPitchAndFamily & 0xF0) {
    case FF_ROMAN: f.setStyleHint(QFont::Serif); break;
    case FF_MODERN: f.setStyleHint(QFont::Monospace); break;
    case FF_SCRIPT: f.setStyleHint(QFont::Cursive); break;
    case FF_DECORATIVE: f.setStyleHint(QFont::Decorative); break;
    default: f.setStyleHint(QFont::SansSerif); break;
  }
  // A zero height means an 11-pixel default. A positive lfHeight asks for a cell height and is
  // converted to an em size; a negative one is already an em size. For example lfHeight -11 gives
  // em 11, while lfHeight 16 goes through EmForCellHeight.
  double h = lf.lfHeight == 0 ? 11.0 : std::abs(static_cast<double>(lf.lfHeight)) * scale;
  double em = lf.lfHeight > 0 ? EmForCellHeight(f, h) : h;
  // The pixel size is rounded and kept at least 1 so a tiny scaled height never produces an
  // invalid font.
  f.setPixelSize(std::max(1, static_cast<int>(std::lround(em))));
  // Weight 0 means FW_NORMAL; the result is clamped to the 100 to 900 range the toolkit's weight
  // scale accepts.
  int weight = lf.lfWeight == 0 ? FW_NORMAL : static_cast<int>(lf.lfWeight);
  f.setWeight(static_cast<QFont::Weight>(std::clamp(weight, 100, 900)));
  f.setItalic(lf.lfItalic != 0);
  f.setUnderline(lf.lfUnderline != 0);
  f.setStrikeOut(lf.lfStrikeOut != 0);
  // A nonzero lfWidth is honoured as a horizontal stretch percentage against the font's natural
  // average width. For example lfWidth 8 with an average of 6 pixels gives a stretch of 133. The
  // stretch is clamped to 1 to 4000.
  if (lf.lfWidth > 0) {
    QFontMetricsF fm(f);
    double avg = fm.averageCharWidth();
    if (avg > 0) f.setStretch(std::clamp(static_cast<int>(std::lround(100.0 * lf.lfWidth * scale / avg)), 1, 4000));
  }
  return f;
}
}  // namespace

// An unknown or deleted handle falls back to the stock DEFAULT_GUI_FONT; the recursion ends there
// because that stock font is registered.
QFont QtFontOf(HFONT hFont) {
  if (HFONT__* f = FontObj(hFont)) return f->font;
  return QtFontOf(static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)));
}

// For a dialog the walk climbs through child windows to their parents until one has a font; for
// any other window only its own font is consulted before falling back to the stock GUI font.
QFont WindowFont(HWND hWnd) {
  for (HWND h = hWnd; IsRegistered(h); h = h->IsChild() ? h->parent : nullptr) {
    if (h->hFont != nullptr) return QtFontOf(h->hFont);
    if (h == hWnd && h->kind != WindowKind::Dialog) break;  // a control without a font: the GUI font
  }
  return QtFontOf(nullptr);
}

// Converts points to a negative (em) pixel height at 96 dpi; MulDiv rounds, so the default 8
// points gives -MulDiv(8, 96, 72) = -11. An empty face means MS Shell Dlg, which MapFaceName maps
// to the sans family.
HFONT CreateDialogFont(const std::string& face, int pointSize, int weight, bool italic) {
  LOGFONT lf = {};
  lf.lfHeight = -MulDiv(pointSize > 0 ? pointSize : 8, 96, 72);
  lf.lfWeight = weight == 0 ? FW_NORMAL : weight;
  lf.lfItalic = italic ? 1 : 0;
  lf.lfCharSet = DEFAULT_CHARSET;
  lstrcpyn(lf.lfFaceName, face.empty() ? "MS Shell Dlg" : face.c_str(), LF_FACESIZE);
  return CreateFontIndirect(&lf);
}

// Dialog base units: the width of all 52 letters divided by 26 is twice the average character
// width, and (x + 1) / 2 rounds it. For example a width of 312 gives 312 / 26 = 12, then (12 + 1)
// / 2 = 6. The vertical unit is the cell height.
void FontBaseUnits(HFONT hFont, int* pcx, int* pcy) {
  QFontMetrics fm(QtFontOf(hFont));
  int width = fm.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
  if (pcx != nullptr) *pcx = (width / 26 + 1) / 2;
  if (pcy != nullptr) *pcy = fm.ascent() + fm.descent();
}

}  // namespace zel

// ---- objects --------------------------------------------------------------------------------------
HGDIOBJ GetStockObject(int i) {
  // Twenty slots cache stock objects by index; each object is built on first request and then
  // returned on every later call. Indices not handled by the switch return null and are not
  // cached.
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
      // SYSTEM_FONT and DEVICE_DEFAULT_FONT ask for a 16-pixel cell height in bold; the fixed
      // fonts a 12-pixel cell; the rest an 11-pixel em, matching the default dialog font.
      lf.lfHeight = (i == SYSTEM_FONT || i == DEVICE_DEFAULT_FONT) ? 16 : (fixed ? 12 : -11);
      lf.lfWeight = (i == SYSTEM_FONT || i == DEVICE_DEFAULT_FONT) ? FW_BOLD : FW_NORMAL;
      lf.lfCharSet = DEFAULT_CHARSET;
      lstrcpyn(lf.lfFaceName, fixed ? "Courier New" : "MS Shell Dlg", LF_FACESIZE);
      HFONT f = CreateFontIndirect(&lf);
      // The stock flag is set on the created font so DeleteObject will not free it while s_stock
      // still holds its handle.
      FontObj(f)->stock = true;
      h = f;
      break;
    }
    default: return nullptr;
  }
  s_stock[i] = h;
  return h;
}

// Stock objects report success but stay alive. An object still selected into a DC, or held by a
// SaveDC level, is refused. Otherwise the handle leaves the registry first, then any framework
// wrapper is detached and deleted, then the object itself.
BOOL DeleteObject(HGDIOBJ ho) {
  GdiObject* o = LookupGdi(ho);
  if (o == nullptr) return FALSE;
  if (o->stock) return TRUE;
  if (o->selectCount > 0) return FALSE;  // still selected into a DC
  Registry().erase(ho);
  if (o->pWrapper != nullptr) {
    // The wrapper's handle and the object's back pointer are both cleared before deleting it, so
    // neither side is left pointing at the other once freed.
    CGdiObject* w = o->pWrapper;
    o->pWrapper = nullptr;
    w->m_hObject = nullptr;
    delete w;
  }
  delete o;
  return TRUE;
}

int GetObject(HGDIOBJ h, int c, LPVOID pv) {
  GdiObject* o = LookupGdi(h);
  if (o == nullptr) return 0;
  // With a null buffer the helper returns the full size needed; otherwise it copies at most c
  // bytes and returns the count copied, or 0 when c is zero or negative.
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
      const QImage& img = static_cast<HBITMAP__*>(o)->image;
      // A bitmap is described as 32 bits per pixel with one plane and 4 bytes per pixel per row,
      // matching its premultiplied ARGB storage; bmBits is left null.
      BITMAP bm = {0, img.width(), img.height(), img.width() * 4, 1, 32, nullptr};
      return copy(&bm, sizeof(BITMAP));
    }
    default: return 0;
  }
}

DWORD GetObjectType(HGDIOBJ h) {
  // DCs are not in the GDI registry, so they are recognised first through the live-DC set and
  // reported as memory or ordinary DCs; other handles report their registry type, and unknown
  // handles 0.
  if (IsLiveDC(static_cast<HDC>(h))) {
    return static_cast<HDC>(h)->kind == HDC__::kMemory ? OBJ_MEMDC : OBJ_DC;
  }
  GdiObject* o = LookupGdi(h);
  return o != nullptr ? static_cast<DWORD>(o->type) : 0;
}

HFONT CreateFontIndirect(const LOGFONT* lplf) {
  if (lplf == nullptr) return nullptr;
  EnsureGuiApplication();
  auto* f = Register(new HFONT__);
  f->lf = *lplf;
  // The last byte of the face name is forced to a terminator so a caller's unterminated 32-byte
  // name cannot run past the array.
  f->lf.lfFaceName[LF_FACESIZE - 1] = '\0';
  f->font = BuildFont(f->lf, 1.0);
  return f;
}

HFONT CreateFont(int cHeight, int cWidth, int cEscapement, int cOrientation, int cWeight, DWORD bItalic,
                 DWORD bUnderline, DWORD bStrikeOut, DWORD iCharSet, DWORD iOutPrecision, DWORD iClipPrecision,
                 DWORD iQuality, DWORD iPitchAndFamily, LPCSTR pszFaceName) {
  LOGFONT lf = {};
  lf.lfHeight = cHeight;
  lf.lfWidth = cWidth;
  lf.lfEscapement = cEscapement;
  lf.lfOrientation = cOrientation;
  lf.lfWeight = cWeight;
  lf.lfItalic = static_cast<BYTE>(bItalic);
  lf.lfUnderline = static_cast<BYTE>(bUnderline);
  lf.lfStrikeOut = static_cast<BYTE>(bStrikeOut);
  lf.lfCharSet = static_cast<BYTE>(iCharSet);
  lf.lfOutPrecision = static_cast<BYTE>(iOutPrecision);
  lf.lfClipPrecision = static_cast<BYTE>(iClipPrecision);
  lf.lfQuality = static_cast<BYTE>(iQuality);
  lf.lfPitchAndFamily = static_cast<BYTE>(iPitchAndFamily);
  lstrcpyn(lf.lfFaceName, pszFaceName != nullptr ? pszFaceName : "", LF_FACESIZE);
  return CreateFontIndirect(&lf);
}

HPEN CreatePen(int iStyle, int cWidth, COLORREF color) {
  auto* p = Register(new HPEN__);
  p->lp.lopnStyle = static_cast<UINT>(iStyle);
  p->lp.lopnWidth = {cWidth, 0};
  p->lp.lopnColor = color;
  return p;
}

// The style, width and colour are kept as a simple pen; the full extended style, including end-cap
// and join bits, is kept in extStyle for DevicePen. Brush styles and custom dash arrays are not
// used.
HPEN ExtCreatePen(DWORD iPenStyle, DWORD cWidth, const LOGBRUSH* plbrush, DWORD, const DWORD*) {
  auto* p = Register(new HPEN__);
  p->lp.lopnStyle = iPenStyle & PS_STYLE_MASK;
  p->lp.lopnWidth = {static_cast<LONG>(cWidth), 0};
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

HBRUSH CreateBrushIndirect(const LOGBRUSH* plbrush) {
  if (plbrush == nullptr) return nullptr;
  auto* b = Register(new HBRUSH__);
  b->lb = *plbrush;
  return b;
}

namespace zel {
// Converts any input image to premultiplied ARGB so every bitmap shares one pixel format for
// painting and pixel reads.
HBITMAP CreateBitmapFromImage(const QImage& image) {
  auto* b = Register(new HBITMAP__);
  b->image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  return b;
}
QImage* ImageOfBitmap(HBITMAP hBitmap) {
  HBITMAP__* b = BitmapObj(hBitmap);
  return b != nullptr ? &b->image : nullptr;
}
QRegion RegionOf(HRGN hRgn) {
  HRGN__* r = RegionObj(hRgn);
  return r != nullptr ? r->region : QRegion();
}
void SetRegion(HRGN hRgn, const QRegion& region) {
  if (HRGN__* r = RegionObj(hRgn)) r->region = region;
}
}  // namespace zel

// Sizes are limited to 1 to 32768 on each side; new bitmaps start black. The DC argument is
// ignored since every bitmap has the same format.
HBITMAP CreateCompatibleBitmap(HDC, int cx, int cy) {
  if (cx <= 0 || cy <= 0 || cx > 32768 || cy > 32768) return nullptr;
  QImage img(cx, cy, QImage::Format_ARGB32_Premultiplied);
  img.fill(QColor(0, 0, 0));
  return CreateBitmapFromImage(img);
}

HBITMAP CreateBitmap(int nWidth, int nHeight, UINT, UINT nBitCount, const void* lpBits) {
  if (nWidth <= 0 || nHeight <= 0 || nWidth > 32768 || nHeight > 32768) return nullptr;
  QImage img(nWidth, nHeight, QImage::Format_ARGB32_Premultiplied);
  img.fill(QColor(0, 0, 0));
  // 32-bit source rows are tightly packed with blue, green, red in the first three bytes of each
  // pixel; the fourth byte is ignored.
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
    // Monochrome rows are padded to whole 16-bit words. For example, width 10 gives ((10 + 15) /
    // 16) * 2 = 2 bytes per row. Bit 7 of each byte is the leftmost pixel; set bits become white.
    // Other bit counts leave the bitmap black.
    int stride = ((nWidth + 15) / 16) * 2;  // rows of WORDs
    for (int y = 0; y < nHeight; ++y) {
      for (int x = 0; x < nWidth; ++x) {
        bool on = (p[static_cast<size_t>(y) * stride + x / 8] >> (7 - x % 8)) & 1;
        img.setPixel(x, y, on ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
      }
    }
  }
  return CreateBitmapFromImage(img);
}

HBITMAP CreateBitmapFromPackedDib(const void* pDib, DWORD cbDib) {
  QImage img;
  if (!DecodePackedDib(static_cast<const BYTE*>(pDib), cbDib, false, &img)) return nullptr;
  return CreateBitmapFromImage(img);
}

HBITMAP LoadBitmap(HINSTANCE hInstance, LPCSTR lpBitmapName) {
  // A null instance asks the framework which resource module holds the named bitmap; a missing or
  // empty resource gives null.
  if (hInstance == nullptr) hInstance = AfxFindResourceHandle(lpBitmapName, RT_BITMAP);
  HRSRC hRes = FindResource(hInstance, lpBitmapName, RT_BITMAP);
  if (hRes == nullptr) return nullptr;
  const void* p = LockResource(LoadResource(hInstance, hRes));
  DWORD size = SizeofResource(hInstance, hRes);
  if (p == nullptr || size == 0) return nullptr;
  return CreateBitmapFromPackedDib(p, size);
}

// Regions.
HRGN CreateRectRgn(int x1, int y1, int x2, int y2) {
  auto* r = Register(new HRGN__);
  // QRect's right and bottom are inclusive, so one is subtracted to exclude GDI's right and bottom
  // edges. For example (0, 0, 10, 5) covers pixels 0 to 9 by 0 to 4. Corners may come in either
  // order; a zero width or height leaves the region empty.
  QRect rc = QRect(QPoint(std::min(x1, x2), std::min(y1, y2)), QPoint(std::max(x1, x2) - 1, std::max(y1, y2) - 1));
  if (x1 != x2 && y1 != y2) r->region = QRegion(rc);
  return r;
}
HRGN CreateRectRgnIndirect(const RECT* lprect) {
  return lprect != nullptr ? CreateRectRgn(lprect->left, lprect->top, lprect->right, lprect->bottom) : nullptr;
}
HRGN CreateEllipticRgn(int x1, int y1, int x2, int y2) {
  auto* r = Register(new HRGN__);
  // The bounding box is passed as x, y, width, height, so the right and bottom coordinates are
  // used as given.
  r->region = QRegion(QRect(x1, y1, x2 - x1, y2 - y1), QRegion::Ellipse);
  return r;
}
HRGN CreatePolygonRgn(const POINT* pptl, int cPoint, int iMode) {
  auto* r = Register(new HRGN__);
  // Fewer than three points leaves the region empty; WINDING selects nonzero filling, any other
  // mode even-odd.
  if (pptl != nullptr && cPoint > 2) {
    QPolygon poly;
    for (int i = 0; i < cPoint; ++i) poly << QPoint(pptl[i].x, pptl[i].y);
    r->region = QRegion(poly, iMode == WINDING ? Qt::WindingFill : Qt::OddEvenFill);
  }
  return r;
}
BOOL SetRectRgn(HRGN hrgn, int left, int top, int right, int bottom) {
  HRGN__* r = RegionObj(hrgn);
  if (r == nullptr) return FALSE;
  r->region = (left != right && top != bottom)
                  ? QRegion(QRect(QPoint(std::min(left, right), std::min(top, bottom)),
                                  QPoint(std::max(left, right) - 1, std::max(top, bottom) - 1)))
                  : QRegion();
  return TRUE;
}
namespace {
// Classifies a region for GDI return values: empty, one rectangle, or several.
int RegionKind(const QRegion& r) {
  if (r.isEmpty()) return NULLREGION;
  return r.rectCount() == 1 ? SIMPLEREGION : COMPLEXREGION;
}
}  // namespace
int CombineRgn(HRGN hrgnDst, HRGN hrgnSrc1, HRGN hrgnSrc2, int iMode) {
  HRGN__* d = RegionObj(hrgnDst);
  HRGN__* a = RegionObj(hrgnSrc1);
  HRGN__* b = RegionObj(hrgnSrc2);
  // RGN_COPY needs only the first source; every other mode requires both. An unknown mode also
  // returns ERROR, leaving the destination unchanged.
  if (d == nullptr || a == nullptr || (iMode != RGN_COPY && b == nullptr)) return ERROR;
  switch (iMode) {
    case RGN_AND: d->region = a->region.intersected(b->region); break;
    case RGN_OR: d->region = a->region.united(b->region); break;
    case RGN_XOR: d->region = a->region.xored(b->region); break;
    case RGN_DIFF: d->region = a->region.subtracted(b->region); break;
    case RGN_COPY: d->region = a->region; break;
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
  return r->region.intersects(QRect(lprect->left, lprect->top, lprect->right - lprect->left, lprect->bottom - lprect->top));
}
int GetRgnBox(HRGN hrgn, LPRECT lprc) {
  HRGN__* r = RegionObj(hrgn);
  if (r == nullptr || lprc == nullptr) return ERROR;
  QRect b = r->region.boundingRect();
  // Adds one to right and bottom to turn the inclusive bounding rectangle back into GDI's
  // exclusive form; an empty region yields an all-zero rectangle.
  if (r->region.isEmpty()) {
    SetRectEmpty(lprc);
  } else {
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
  return a != nullptr && b != nullptr && a->region == b->region;
}

// ---- device contexts -----------------------------------------------------------------------------
namespace zel {

bool IsLiveDC(HDC hdc) { return hdc != nullptr && LiveDCs().count(hdc) != 0; }

// Every new DC starts with the stock system font, black pen and white brush. These initial
// selections do not raise the objects' select counts; they are stock and cannot be freed anyway.
HDC NewDC(HDC__::Kind kind) {
  EnsureGuiApplication();
  HDC h = new HDC__;
  h->kind = kind;
  h->st.font = static_cast<HFONT>(GetStockObject(SYSTEM_FONT));
  h->st.pen = static_cast<HPEN>(GetStockObject(BLACK_PEN));
  h->st.brush = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  LiveDCs().insert(h);
  return h;
}

// The painter belongs to the caller and may be shared with other DCs. Any clip it already has
// becomes the DC's base clip, which every clip the DC sets is intersected with and which
// ReleaseDCObject puts back.
HDC CreatePainterDC(QPainter* painter, HWND hWnd, const QSize& deviceSize, bool bControlDC) {
  HDC h = NewDC(HDC__::kPainter);
  h->painter = painter;
  h->hWnd = hWnd;
  h->deviceSize = deviceSize;
  if (painter->hasClipping()) {
    h->hasBaseClip = true;
    h->baseClip = painter->clipRegion();
  }
  // A control's DC takes the font of the nearest window, walking up through child windows, that
  // has one, else the stock GUI font, plus the window background and text colours.
  if (bControlDC && IsRegistered(hWnd)) {
    h->st.font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    for (HWND p = hWnd; IsRegistered(p); p = p->IsChild() ? p->parent : nullptr) {
      if (p->hFont != nullptr) {
        h->st.font = p->hFont;
        break;
      }
    }
    h->st.bkColor = GetSysColor(COLOR_WINDOW);
    h->st.textColor = GetSysColor(COLOR_WINDOWTEXT);
  }
  return h;
}

// A DC for measuring only: it has no painter, so drawing calls do nothing, but font and device
// size are set. Its size is the window's client size, or the desktop size when no registered
// window is given.
HDC CreateMeasureDC(HWND hWnd) {
  HDC h = NewDC(HDC__::kMeasure);
  h->hWnd = hWnd;
  if (IsRegistered(hWnd)) {
    h->st.font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    for (HWND p = hWnd; IsRegistered(p); p = p->IsChild() ? p->parent : nullptr) {
      if (p->hFont != nullptr) {
        h->st.font = p->hFont;
        break;
      }
    }
    if (hWnd->client != nullptr) h->deviceSize = hWnd->client->size();
  } else {
    h->deviceSize = DesktopSize();
  }
  return h;
}

// Only live DCs get a painter, which PreparePainter also configures with the DC's current clip and
// raster mode.
QPainter* PainterOfDC(HDC hdc) { return IsLiveDC(hdc) ? PreparePainter(hdc) : nullptr; }

namespace {
// Undoes the select counts held by the current state and by every SaveDC level, never going below
// zero, releases the selected bitmap's claim to this DC, and ends a painter the DC created itself.
// The shared painter pointer is only dropped, not ended.
void Deselect(HDC hdc) {
  for (HGDIOBJ o : {static_cast<HGDIOBJ>(hdc->st.font), static_cast<HGDIOBJ>(hdc->st.pen),
                    static_cast<HGDIOBJ>(hdc->st.brush), static_cast<HGDIOBJ>(hdc->st.bitmap)}) {
    if (GdiObject* g = LookupGdi(o)) g->selectCount = std::max(0, g->selectCount - 1);
  }
  for (const DcState& s : hdc->saved) {
    for (HGDIOBJ o : {static_cast<HGDIOBJ>(s.font), static_cast<HGDIOBJ>(s.pen), static_cast<HGDIOBJ>(s.brush),
                      static_cast<HGDIOBJ>(s.bitmap)}) {
      if (GdiObject* g = LookupGdi(o)) g->selectCount = std::max(0, g->selectCount - 1);
    }
  }
  if (HBITMAP__* b = BitmapObj(hdc->st.bitmap)) {
    if (b->selectedIn == hdc) b->selectedIn = nullptr;
  }
  if (hdc->ownedPainter) {
    if (hdc->ownedPainter->isActive()) hdc->ownedPainter->end();
    hdc->ownedPainter.reset();
  }
  hdc->painter = nullptr;
}
}  // namespace

// The handle leaves the live set before anything is torn down, so re-entrant calls with it are
// refused. A painter DC restores the painter's original clip, since other DCs or the paint code
// may keep using that painter.
void ReleaseDCObject(HDC hdc) {
  if (!IsLiveDC(hdc)) return;
  LiveDCs().erase(hdc);
  if (hdc->kind == HDC__::kPainter && hdc->painter != nullptr) {
    hdc->painter->setClipping(hdc->hasBaseClip);
    if (hdc->hasBaseClip) hdc->painter->setClipRegion(hdc->baseClip);
  }
  Deselect(hdc);
  // The framework wrapper's handles are cleared before deleting it so it holds no reference to the
  // freed DC.
  if (hdc->pWrapper != nullptr) {
    CDC* w = hdc->pWrapper;
    hdc->pWrapper = nullptr;
    w->m_hDC = nullptr;
    w->m_hAttribDC = nullptr;
    delete w;
  }
  delete hdc;
}

// A memory DC opens its painter lazily on the selected bitmap; the default stock bitmap is refused
// so it is never drawn into. Clip and composition are reapplied on every call because several DCs
// may share the painter and each leaves its own settings on it.
QPainter* PreparePainter(HDC hdc) {
  if (!IsLiveDC(hdc)) return nullptr;
  if (hdc->kind == HDC__::kMemory && hdc->painter == nullptr) {
    HBITMAP__* b = BitmapObj(hdc->st.bitmap);
    if (b == nullptr || b->stock || b->image.isNull()) return nullptr;
    hdc->ownedPainter = std::make_unique<QPainter>(&b->image);
    hdc->painter = hdc->ownedPainter.get();
  }
  QPainter* p = hdc->painter;
  if (p == nullptr || !p->isActive()) return nullptr;
  if (hdc->st.hasClip) {
    QRegion clip = hdc->hasBaseClip ? hdc->st.clip.intersected(hdc->baseClip) : hdc->st.clip;
    p->setClipRegion(clip);
  } else if (hdc->hasBaseClip) {
    p->setClipRegion(hdc->baseClip);
  } else {
    p->setClipping(false);
  }
  // R2_XORPEN and R2_NOT both map to source-xor-destination; every other ROP2 draws normally.
  p->setCompositionMode(hdc->st.rop2 == R2_XORPEN || hdc->st.rop2 == R2_NOT ? QPainter::RasterOp_SourceXorDestination
                                                                                  : QPainter::CompositionMode_SourceOver);
  return p;
}

}  // namespace zel

HDC CreateCompatibleDC(HDC) {
  HDC h = NewDC(HDC__::kMemory);
  // A new memory DC holds a 1 x 1 monochrome bitmap until one is selected, so
  // that the first SelectObject of a bitmap returns one to select back. That
  // bitmap is a shared stock object that is never drawn into.
  static HBITMAP s_default = [] {
    QImage img(1, 1, QImage::Format_ARGB32_Premultiplied);
    img.fill(QColor(0, 0, 0));
    HBITMAP b = CreateBitmapFromImage(img);
    BitmapObj(b)->stock = true;
    return b;
  }();
  h->st.bitmap = s_default;
  h->deviceSize = QSize(1, 1);
  return h;
}

// Only the DISPLAY driver, compared case-insensitively, is supported; it returns a measuring DC
// the size of the desktop. Every other driver name, including null, gives null.
HDC CreateDC(LPCSTR pwszDriver, LPCSTR, LPCSTR, const void*) {
  if (pwszDriver != nullptr && _stricmp(pwszDriver, "DISPLAY") == 0) return CreateMeasureDC(nullptr);
  return nullptr;
}

BOOL DeleteDC(HDC hdc) {
  if (!IsLiveDC(hdc)) return FALSE;
  ReleaseDCObject(hdc);
  return TRUE;
}

// Pushes a copy of the state and counts each of its objects as selected once more, so DeleteObject
// refuses them while a saved level refers to them. Returns the new depth, starting at 1.
int SaveDC(HDC hdc) {
  if (!IsLiveDC(hdc)) return 0;
  hdc->saved.push_back(hdc->st);
  for (HGDIOBJ o : {static_cast<HGDIOBJ>(hdc->st.font), static_cast<HGDIOBJ>(hdc->st.pen),
                    static_cast<HGDIOBJ>(hdc->st.brush), static_cast<HGDIOBJ>(hdc->st.bitmap)}) {
    if (GdiObject* g = LookupGdi(o)) ++g->selectCount;
  }
  return static_cast<int>(hdc->saved.size());
}

BOOL RestoreDC(HDC hdc, int nSavedDC) {
  if (!IsLiveDC(hdc) || hdc->saved.empty()) return FALSE;
  int n = static_cast<int>(hdc->saved.size());
  // A negative argument counts back from the newest level, a positive one is the 1-based level.
  // For example with three saved levels, -1 picks index 2 and 2 picks index 1; anything outside
  // the stack fails.
  int index = nSavedDC < 0 ? n + nSavedDC : nSavedDC - 1;
  if (index < 0 || index >= n) return FALSE;
  auto release = [](const DcState& s) {
    for (HGDIOBJ o : {static_cast<HGDIOBJ>(s.font), static_cast<HGDIOBJ>(s.pen), static_cast<HGDIOBJ>(s.brush),
                      static_cast<HGDIOBJ>(s.bitmap)}) {
      if (GdiObject* g = LookupGdi(o)) g->selectCount = std::max(0, g->selectCount - 1);
    }
  };
  // The current state's selections and those of every level above the target are released, the
  // target level becomes current and is popped with them. Its own counts carry over to its new
  // role as the current state. With three levels and a target of 2, levels 3 is released and one
  // level remains.
  release(hdc->st);
  HBITMAP oldBitmap = hdc->st.bitmap;
  hdc->st = hdc->saved[static_cast<size_t>(index)];
  for (int i = n - 1; i > index; --i) release(hdc->saved[static_cast<size_t>(i)]);
  hdc->saved.resize(static_cast<size_t>(index));
  // If the restored state selects a different bitmap, the memory DC's own painter is ended so the
  // next PreparePainter opens one on that bitmap.
  if (hdc->kind == HDC__::kMemory && oldBitmap != hdc->st.bitmap && hdc->ownedPainter) {
    hdc->ownedPainter->end();
    hdc->ownedPainter.reset();
    hdc->painter = nullptr;
  }
  return TRUE;
}

int GetDeviceCaps(HDC hdc, int index) {
  // A dead or null DC is answered for the desktop at 96 dpi; a memory DC reports its selected
  // bitmap's size.
  QSize size = IsLiveDC(hdc) ? hdc->deviceSize : DesktopSize();
  if (IsLiveDC(hdc) && hdc->kind == HDC__::kMemory) {
    if (HBITMAP__* b = BitmapObj(hdc->st.bitmap)) size = b->image.size();
  }
  int dpiX = IsLiveDC(hdc) ? hdc->dpiX : 96;
  int dpiY = IsLiveDC(hdc) ? hdc->dpiY : 96;
  switch (index) {
    case TECHNOLOGY: return IsLiveDC(hdc) && hdc->printing ? DT_RASPRINTER : DT_RASDISPLAY;
    // Millimetres from pixels: width * 254 / (dpi * 10) is width * 25.4 / dpi. For example 960
    // pixels at 96 dpi gives 254 mm.
    case HORZSIZE: return MulDiv(size.width(), 254, dpiX * 10);
    case VERTSIZE: return MulDiv(size.height(), 254, dpiY * 10);
    case HORZRES:
    case PHYSICALWIDTH: return size.width();
    case VERTRES:
    case PHYSICALHEIGHT: return size.height();
    case BITSPIXEL: return 32;
    case PLANES: return 1;
    case NUMCOLORS: return -1;
    case RASTERCAPS: return 0x0001 | 0x0008 | 0x0800;  // RC_BITBLT | RC_BITMAP64 | RC_STRETCHBLT
    case LOGPIXELSX: return dpiX;
    case LOGPIXELSY: return dpiY;
    case PHYSICALOFFSETX:
    case PHYSICALOFFSETY: return 0;
    default: return 0;
  }
}

// Swaps the DC's current object of the handle's type and returns the previous one. Bitmaps go only
// into memory DCs and a non-stock bitmap into one DC at a time. The new object's count rises
// before the old one's falls, so reselecting the current object leaves its count unchanged.
HGDIOBJ SelectObject(HDC hdc, HGDIOBJ h) {
  if (!IsLiveDC(hdc)) return nullptr;
  GdiObject* o = LookupGdi(h);
  if (o == nullptr) return nullptr;
  HGDIOBJ old = nullptr;
  switch (o->type) {
    case GdiType::Font:
      old = hdc->st.font;
      hdc->st.font = static_cast<HFONT>(h);
      break;
    case GdiType::Pen:
      old = hdc->st.pen;
      hdc->st.pen = static_cast<HPEN>(h);
      break;
    case GdiType::Brush:
      old = hdc->st.brush;
      hdc->st.brush = static_cast<HBRUSH>(h);
      break;
    case GdiType::Bitmap: {
      if (hdc->kind != HDC__::kMemory) return nullptr;
      auto* b = static_cast<HBITMAP__*>(o);
      if (!b->stock && b->selectedIn != nullptr && b->selectedIn != hdc) return nullptr;  // one DC at a time
      old = hdc->st.bitmap;
      // The memory DC's own painter targets the old bitmap's image, so it is ended before the
      // bitmap changes.
      if (hdc->ownedPainter) {
        hdc->ownedPainter->end();
        hdc->ownedPainter.reset();
        hdc->painter = nullptr;
      }
      if (HBITMAP__* ob = BitmapObj(hdc->st.bitmap)) {
        if (ob->selectedIn == hdc) ob->selectedIn = nullptr;
      }
      hdc->st.bitmap = static_cast<HBITMAP>(h);
      if (!b->stock) b->selectedIn = hdc;
      // The device size follows the selected bitmap, which clipping and GetClipBox use for the
      // full surface.
      hdc->deviceSize = b->image.size();
      break;
    }
    // Selecting a region copies it as the clip and returns its kind packed into the handle type;
    // nothing is retained, so the select count is not touched and the region may be deleted
    // afterwards.
    case GdiType::Region: {
      hdc->st.hasClip = true;
      QRegion r = static_cast<HRGN__*>(o)->region;
      hdc->st.clip = r;
      return reinterpret_cast<HGDIOBJ>(static_cast<INT_PTR>(RegionKind(r)));
    }
  }
  ++o->selectCount;
  if (GdiObject* g = LookupGdi(old)) g->selectCount = std::max(0, g->selectCount - 1);
  return old;
}

HGDIOBJ GetCurrentObject(HDC hdc, UINT type) {
  if (!IsLiveDC(hdc)) return nullptr;
  switch (type) {
    case OBJ_FONT: return hdc->st.font;
    case OBJ_PEN: return hdc->st.pen;
    case OBJ_BRUSH: return hdc->st.brush;
    case OBJ_BITMAP: return hdc->st.bitmap;
    default: return nullptr;
  }
}

// Generates a setter returning the previous value and a getter for one DC state field; both return
// 0 for a dead DC.
#define ZEL_DC_ATTR(type, name, field)                         \
  type Set##name(HDC hdc, type v) {                            \
    if (!IsLiveDC(hdc)) return static_cast<type>(0);           \
    type old = static_cast<type>(hdc->st.field);               \
    hdc->st.field = v;                                         \
    return old;                                                \
  }                                                            \
  type Get##name(HDC hdc) { return IsLiveDC(hdc) ? static_cast<type>(hdc->st.field) : static_cast<type>(0); }
ZEL_DC_ATTR(COLORREF, TextColor, textColor)
ZEL_DC_ATTR(COLORREF, BkColor, bkColor)
ZEL_DC_ATTR(int, BkMode, bkMode)
ZEL_DC_ATTR(UINT, TextAlign, textAlign)
#undef ZEL_DC_ATTR

int SetROP2(HDC hdc, int rop2) {
  if (!IsLiveDC(hdc)) return 0;
  int old = hdc->st.rop2;
  hdc->st.rop2 = rop2;
  return old;
}
// The mode is ignored; blits scale with smoothing decided per call, and the call reports
// COLORONCOLOR for a live DC.
int SetStretchBltMode(HDC hdc, int) { return IsLiveDC(hdc) ? COLORONCOLOR : 0; }

// ---- mapping -------------------------------------------------------------------------------------
namespace zel {
namespace {
// Sets the fixed extents of the metric and English mapping modes as logical units per inch against
// the device dpi, with a negative viewport height so y grows upward. MM_TEXT is one to one; the
// isotropic and anisotropic modes keep whatever extents were already set.
void FixedExtents(HDC hdc) {
  int units = 0;
  switch (hdc->st.mapMode) {
    // Logical units per inch: tenths of a millimetre give 254, hundredths 2540, hundredths of an
    // inch 100, thousandths 1000, twips 1440.
    case MM_LOMETRIC: units = 254; break;
    case MM_HIMETRIC: units = 2540; break;
    case MM_LOENGLISH: units = 100; break;
    case MM_HIENGLISH: units = 1000; break;
    case MM_TWIPS: units = 1440; break;
    default: break;
  }
  if (hdc->st.mapMode == MM_TEXT) {
    hdc->st.windowExt = QSize(1, 1);
    hdc->st.viewportExt = QSize(1, 1);
  } else if (units != 0) {
    hdc->st.windowExt = QSize(units, units);
    hdc->st.viewportExt = QSize(hdc->dpiX, -hdc->dpiY);
  }
}
}  // namespace

// Maps through window origin, extents ratio and viewport origin. For example in MM_LOENGLISH at 96
// dpi with zero origins, x 100 becomes 100 * 96 / 100 = 96 and y 100 becomes -96. A zero window
// extent is treated as 1 so the division never fails.
QPointF LogicalToDevice(HDC hdc, double x, double y) {
  const DcState& s = hdc->st;
  double wx = s.windowExt.width() != 0 ? s.windowExt.width() : 1;
  double wy = s.windowExt.height() != 0 ? s.windowExt.height() : 1;
  return QPointF((x - s.windowOrg.x()) * s.viewportExt.width() / wx + s.viewportOrg.x(),
                 (y - s.windowOrg.y()) * s.viewportExt.height() / wy + s.viewportOrg.y());
}

QPoint LogicalToDevicePoint(HDC hdc, int x, int y) {
  QPointF p = LogicalToDevice(hdc, x, y);
  return QPoint(static_cast<int>(std::lround(p.x())), static_cast<int>(std::lround(p.y())));
}

// The absolute ratio of viewport to window extent, so a flipped axis still gives a positive scale
// for pen widths, fonts and text sizes; a zero window extent gives 1.
double ScaleX(HDC hdc) {
  const DcState& s = hdc->st;
  return s.windowExt.width() != 0 ? std::abs(static_cast<double>(s.viewportExt.width()) / s.windowExt.width()) : 1.0;
}
double ScaleY(HDC hdc) {
  const DcState& s = hdc->st;
  return s.windowExt.height() != 0 ? std::abs(static_cast<double>(s.viewportExt.height()) / s.windowExt.height()) : 1.0;
}

}  // namespace zel

int SetMapMode(HDC hdc, int iMode) {
  // Modes outside MM_TEXT to MM_ANISOTROPIC are refused with 0; otherwise the extents are reset
  // for the new mode and the previous mode returned.
  if (!IsLiveDC(hdc) || iMode < MM_TEXT || iMode > MM_ANISOTROPIC) return 0;
  int old = hdc->st.mapMode;
  hdc->st.mapMode = iMode;
  FixedExtents(hdc);
  return old;
}
int GetMapMode(HDC hdc) { return IsLiveDC(hdc) ? hdc->st.mapMode : 0; }

// Generates Set, Get and Offset calls for one origin field; Set and Offset report the previous
// origin when a point pointer is given.
#define ZEL_DC_POINT(name, field)                                       \
  BOOL Set##name##Ex(HDC hdc, int x, int y, LPPOINT lppt) {             \
    if (!IsLiveDC(hdc)) return FALSE;                                   \
    if (lppt != nullptr) *lppt = {hdc->st.field.x(), hdc->st.field.y()}; \
    hdc->st.field = QPoint(x, y);                                       \
    return TRUE;                                                        \
  }                                                                     \
  BOOL Get##name##Ex(HDC hdc, LPPOINT lppt) {                           \
    if (!IsLiveDC(hdc) || lppt == nullptr) return FALSE;                \
    *lppt = {hdc->st.field.x(), hdc->st.field.y()};                     \
    return TRUE;                                                        \
  }                                                                     \
  BOOL Offset##name##Ex(HDC hdc, int x, int y, LPPOINT lppt) {          \
    if (!IsLiveDC(hdc)) return FALSE;                                   \
    if (lppt != nullptr) *lppt = {hdc->st.field.x(), hdc->st.field.y()}; \
    hdc->st.field += QPoint(x, y);                                      \
    return TRUE;                                                        \
  }
// Window and viewport origins both come from the macro above.
ZEL_DC_POINT(WindowOrg, windowOrg)
ZEL_DC_POINT(ViewportOrg, viewportOrg)
#undef ZEL_DC_POINT

#define ZEL_DC_EXT(name, field)                                                       \
  BOOL Set##name##Ex(HDC hdc, int x, int y, LPSIZE lpsz) {                            \
    if (!IsLiveDC(hdc)) return FALSE;                                                 \
    if (lpsz != nullptr) *lpsz = {hdc->st.field.width(), hdc->st.field.height()};      \
    if (hdc->st.mapMode != MM_ISOTROPIC && hdc->st.mapMode != MM_ANISOTROPIC) return TRUE; \
    if (x == 0 || y == 0) return FALSE;                                               \
    hdc->st.field = QSize(x, y);                                                      \
    return TRUE;                                                                      \
  }                                                                                   \
  BOOL Get##name##Ex(HDC hdc, LPSIZE lpsz) {                                          \
    if (!IsLiveDC(hdc) || lpsz == nullptr) return FALSE;                              \
    *lpsz = {hdc->st.field.width(), hdc->st.field.height()};                          \
    return TRUE;                                                                      \
  }
ZEL_DC_EXT(WindowExt, windowExt)
ZEL_DC_EXT(ViewportExt, viewportExt)
#undef ZEL_DC_EXT

BOOL LPtoDP(HDC hdc, LPPOINT lppt, int c) {
  // Converts c points in place; the count is trusted to match the array.
  if (!IsLiveDC(hdc) || lppt == nullptr) return FALSE;
  for (int i = 0; i < c; ++i) {
    QPoint p = LogicalToDevicePoint(hdc, lppt[i].x, lppt[i].y);
    lppt[i] = {p.x(), p.y()};
  }
  return TRUE;
}

// Inverse of LogicalToDevice, rounding each result; a zero viewport extent is treated as 1.
BOOL DPtoLP(HDC hdc, LPPOINT lppt, int c) {
  if (!IsLiveDC(hdc) || lppt == nullptr) return FALSE;
  const DcState& s = hdc->st;
  for (int i = 0; i < c; ++i) {
    double vx = s.viewportExt.width() != 0 ? s.viewportExt.width() : 1;
    double vy = s.viewportExt.height() != 0 ? s.viewportExt.height() : 1;
    double x = (lppt[i].x - s.viewportOrg.x()) * s.windowExt.width() / vx + s.windowOrg.x();
    double y = (lppt[i].y - s.viewportOrg.y()) * s.windowExt.height() / vy + s.windowOrg.y();
    lppt[i] = {static_cast<LONG>(std::lround(x)), static_cast<LONG>(std::lround(y))};
  }
  return TRUE;
}

// ---- clipping ---------------------------------------------------------------------------------------
namespace {
// Maps both corners, orders them because a flipped axis may swap them, and subtracts one from
// right and bottom to keep GDI's exclusive edges in QRect's inclusive form.
QRect DeviceRect(HDC hdc, int l, int t, int r, int b) {
  QPoint a = LogicalToDevicePoint(hdc, l, t);
  QPoint c = LogicalToDevicePoint(hdc, r, b);
  return QRect(QPoint(std::min(a.x(), c.x()), std::min(a.y(), c.y())),
               QPoint(std::max(a.x(), c.x()) - 1, std::max(a.y(), c.y()) - 1));
}
// With no valid device size the full surface is taken as 32768 pixels square so clip arithmetic
// still has something to intersect or subtract from.
QRegion FullDeviceRegion(HDC hdc) {
  QSize s = hdc->deviceSize.isValid() ? hdc->deviceSize : QSize(32768, 32768);
  return QRegion(QRect(QPoint(0, 0), s));
}
}  // namespace

// A null region removes the DC's clip, leaving only the base clip, and reports SIMPLEREGION;
// otherwise the region is copied by value, so later changes to hrgn do not affect the DC.
int SelectClipRgn(HDC hdc, HRGN hrgn) {
  if (!IsLiveDC(hdc)) return ERROR;
  if (hrgn == nullptr) {
    hdc->st.hasClip = false;
    hdc->st.clip = QRegion();
    return SIMPLEREGION;
  }
  hdc->st.hasClip = true;
  hdc->st.clip = RegionOf(hrgn);
  return RegionKind(hdc->st.clip);
}

int IntersectClipRect(HDC hdc, int left, int top, int right, int bottom) {
  if (!IsLiveDC(hdc)) return ERROR;
  // Without a clip the whole device surface is the starting region; the rectangle is given in
  // logical units and converted before intersecting.
  QRegion cur = hdc->st.hasClip ? hdc->st.clip : FullDeviceRegion(hdc);
  hdc->st.clip = cur.intersected(DeviceRect(hdc, left, top, right, bottom));
  hdc->st.hasClip = true;
  return RegionKind(hdc->st.clip);
}

int ExcludeClipRect(HDC hdc, int left, int top, int right, int bottom) {
  if (!IsLiveDC(hdc)) return ERROR;
  // As IntersectClipRect, but the rectangle is cut out of the clip instead.
  QRegion cur = hdc->st.hasClip ? hdc->st.clip : FullDeviceRegion(hdc);
  hdc->st.clip = cur.subtracted(DeviceRect(hdc, left, top, right, bottom));
  hdc->st.hasClip = true;
  return RegionKind(hdc->st.clip);
}

int GetClipBox(HDC hdc, LPRECT lprect) {
  if (!IsLiveDC(hdc) || lprect == nullptr) return ERROR;
  // The box includes the base clip, is converted back to logical units, and reordered in case the
  // mapping flips an axis.
  QRegion r = hdc->st.hasClip ? hdc->st.clip : FullDeviceRegion(hdc);
  if (hdc->hasBaseClip) r = r.intersected(hdc->baseClip);
  QRect b = r.boundingRect();
  POINT pts[2] = {{b.left(), b.top()}, {b.right() + 1, b.bottom() + 1}};
  DPtoLP(hdc, pts, 2);
  SetRect(lprect, std::min(pts[0].x, pts[1].x), std::min(pts[0].y, pts[1].y), std::max(pts[0].x, pts[1].x),
          std::max(pts[0].y, pts[1].y));
  return RegionKind(r);
}

// ---- drawing ------------------------------------------------------------------------------------------
namespace zel {

// Maps a GDI brush to a toolkit brush; unknown handles and BS_NULL give no brush, and hatch styles
// not listed, such as horizontal, use the horizontal pattern.
QBrush BrushOf(HBRUSH hbr) {
  HBRUSH__* b = BrushObj(hbr);
  if (b == nullptr || b->lb.lbStyle == BS_NULL) return Qt::NoBrush;
  if (b->lb.lbStyle == BS_HATCHED) {
    Qt::BrushStyle s = Qt::HorPattern;
    switch (b->lb.lbHatch) {
      case HS_VERTICAL: s = Qt::VerPattern; break;
      case HS_FDIAGONAL: s = Qt::FDiagPattern; break;
      case HS_BDIAGONAL: s = Qt::BDiagPattern; break;
      case HS_CROSS: s = Qt::CrossPattern; break;
      case HS_DIAGCROSS: s = Qt::DiagCrossPattern; break;
      default: break;
    }
    return QBrush(ToQColor(b->lb.lbColor), s);
  }
  return QBrush(ToQColor(b->lb.lbColor));
}

QBrush DeviceBrush(HDC hdc) { return BrushOf(hdc->st.brush); }

// Widths of 0 or 1 give a cosmetic one-pixel pen whatever the scale; wider pens scale with the
// horizontal mapping factor.
QPen DevicePen(HDC hdc) {
  HPEN__* p = PenObj(hdc->st.pen);
  if (p == nullptr || p->lp.lopnStyle == PS_NULL) return Qt::NoPen;
  double w = p->lp.lopnWidth.x <= 1 ? 1.0 : p->lp.lopnWidth.x * ScaleX(hdc);
  QPen pen(ToQColor(p->lp.lopnColor));
  pen.setWidthF(std::max(1.0, w));
  pen.setCosmetic(p->lp.lopnWidth.x <= 1);
  switch (p->lp.lopnStyle & PS_STYLE_MASK) {
    case PS_DASH: pen.setStyle(Qt::DashLine); break;
    case PS_DOT: pen.setStyle(Qt::DotLine); break;
    case PS_DASHDOT: pen.setStyle(Qt::DashDotLine); break;
    case PS_DASHDOTDOT: pen.setStyle(Qt::DashDotDotLine); break;
    default: pen.setStyle(Qt::SolidLine); break;
  }
  DWORD ext = p->extStyle;
  pen.setCapStyle((ext & PS_ENDCAP_FLAT) ? Qt::FlatCap : ((ext & PS_ENDCAP_SQUARE) ? Qt::SquareCap : Qt::RoundCap));
  pen.setJoinStyle((ext & PS_JOIN_MITER) ? Qt::MiterJoin : ((ext & PS_JOIN_BEVEL) ? Qt::BevelJoin : Qt::RoundJoin));
  // A pen made by CreatePen has no extended style and is drawn with flat caps and mitre joins;
  // only ExtCreatePen pens get the round defaults or the bits they name.
  if (ext == 0) {
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
  }
  return pen;
}

// At unit scale the prebuilt font is reused; otherwise the font is rebuilt from its LOGFONT so
// text scales with the mapping mode.
QFont DeviceFont(HDC hdc) {
  HFONT__* f = FontObj(hdc->st.font);
  if (f == nullptr) return QtFontOf(nullptr);
  double s = ScaleY(hdc);
  if (std::abs(s - 1.0) < 1e-9) return f->font;
  return BuildFont(f->lf, s);
}

void FillRectWithBrush(QPainter* painter, const QRect& rect, HBRUSH hbr) {
  if (painter == nullptr) return;
  INT_PTR v = reinterpret_cast<INT_PTR>(hbr);
  // (COLOR_xxx + 1) stands for the system colour's brush, as in WNDCLASS.
  if (v > 0 && v <= 31) hbr = GetSysColorBrush(static_cast<int>(v - 1));
  QBrush b = BrushOf(hbr);
  if (b.style() != Qt::NoBrush) painter->fillRect(rect, b);
}

}  // namespace zel

BOOL MoveToEx(HDC hdc, int x, int y, LPPOINT lppt) {
  if (!IsLiveDC(hdc)) return FALSE;
  if (lppt != nullptr) *lppt = {hdc->st.current.x(), hdc->st.current.y()};
  hdc->st.current = QPoint(x, y);
  return TRUE;
}

// Draws from the current position to the point, then moves the current position there even when
// there is no painter, such as on a measuring DC.
BOOL LineTo(HDC hdc, int x, int y) {
  if (!IsLiveDC(hdc)) return FALSE;
  if (QPainter* p = PreparePainter(hdc)) {
    p->setPen(DevicePen(hdc));
    p->setRenderHint(QPainter::Antialiasing, false);
    QPointF a = LogicalToDevice(hdc, hdc->st.current.x(), hdc->st.current.y());
    QPointF b = LogicalToDevice(hdc, x, y);
    // GDI leaves out the last pixel of a line.
    if (p->pen().widthF() <= 1.0 && a != b) {
      QPointF d = b - a;
      double len = std::hypot(d.x(), d.y());
      // For a one-pixel pen the end point is pulled back half a pixel along the line so the final
      // pixel is not set; zero-length lines are skipped to avoid dividing by zero.
      b -= d / len * 0.5;
    }
    p->drawLine(a, b);
  }
  hdc->st.current = QPoint(x, y);
  return TRUE;
}

namespace {
QPolygonF DevicePolygon(HDC hdc, const POINT* apt, int cpt) {
  QPolygonF poly;
  for (int i = 0; i < cpt; ++i) poly << LogicalToDevice(hdc, apt[i].x, apt[i].y);
  return poly;
}
}  // namespace

BOOL Polyline(HDC hdc, const POINT* apt, int cpt) {
  // At least two points are required. Antialiasing is used only when the mapping shrinks the
  // drawing.
  if (!IsLiveDC(hdc) || apt == nullptr || cpt < 2) return FALSE;
  if (QPainter* p = PreparePainter(hdc)) {
    p->setPen(DevicePen(hdc));
    p->setRenderHint(QPainter::Antialiasing, ScaleX(hdc) < 1.0);
    p->drawPolyline(DevicePolygon(hdc, apt, cpt));
  }
  return TRUE;
}

// Outline with the current pen and fill with the current brush; fewer than two points fail.
BOOL Polygon(HDC hdc, const POINT* apt, int cpt) {
  if (!IsLiveDC(hdc) || apt == nullptr || cpt < 2) return FALSE;
  if (QPainter* p = PreparePainter(hdc)) {
    p->setPen(DevicePen(hdc));
    p->setBrush(DeviceBrush(hdc));
    p->setRenderHint(QPainter::Antialiasing, ScaleX(hdc) < 1.0);
    p->drawPolygon(DevicePolygon(hdc, apt, cpt));
  }
  return TRUE;
}

namespace {
// A GDI shape's device rectangle: the pen is drawn inside it, the right and
// bottom edges excluded.
QRectF ShapeRect(HDC hdc, int left, int top, int right, int bottom) {
  // Corners are mapped and ordered but not shrunk, so the right and bottom edges are excluded by
  // DrawShape's inset.
  QPointF a = LogicalToDevice(hdc, left, top);
  QPointF b = LogicalToDevice(hdc, right, bottom);
  return QRectF(QPointF(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
                QPointF(std::max(a.x(), b.x()), std::max(a.y(), b.y())));
}
// Insets the shape by half the pen width so the stroke lies inside the rectangle. For example a 0
// to 10 rectangle with a 3-pixel pen is drawn at 1.5 to 8.5, and the stroke covers 0 to 10.
// Without a painter the call succeeds without drawing.
template <class DrawFn>
BOOL DrawShape(HDC hdc, int left, int top, int right, int bottom, DrawFn draw) {
  if (!IsLiveDC(hdc)) return FALSE;
  QPainter* p = PreparePainter(hdc);
  if (p == nullptr) return TRUE;
  QRectF r = ShapeRect(hdc, left, top, right, bottom);
  QPen pen = DevicePen(hdc);
  double w = pen.style() == Qt::NoPen ? 0.0 : pen.widthF();
  QRectF inner = r.adjusted(w / 2, w / 2, -w / 2, -w / 2);
  p->setRenderHint(QPainter::Antialiasing, false);
  p->setPen(pen);
  p->setBrush(DeviceBrush(hdc));
  draw(p, inner);
  return TRUE;
}
}  // namespace

BOOL Rectangle(HDC hdc, int left, int top, int right, int bottom) {
  return DrawShape(hdc, left, top, right, bottom, [](QPainter* p, const QRectF& r) { p->drawRect(r); });
}
BOOL RoundRect(HDC hdc, int left, int top, int right, int bottom, int width, int height) {
  // GDI gives the corner ellipse's width and height; halving them yields the radii, scaled to
  // device pixels.
  double rx = width * ScaleX(hdc) / 2;
  double ry = height * ScaleY(hdc) / 2;
  return DrawShape(hdc, left, top, right, bottom,
                   [rx, ry](QPainter* p, const QRectF& r) { p->drawRoundedRect(r, rx, ry); });
}
BOOL Ellipse(HDC hdc, int left, int top, int right, int bottom) {
  return DrawShape(hdc, left, top, right, bottom, [](QPainter* p, const QRectF& r) {
    // Only ellipses are antialiased; DrawShape turns antialiasing off first for straight-edged
    // shapes.
    p->setRenderHint(QPainter::Antialiasing, true);
    p->drawEllipse(r);
  });
}

// Fills with the given brush, not the selected one, and accepts COLOR_xxx + 1 values through
// FillRectWithBrush; returns 1 for any live DC with a rectangle, even one without a painter.
int FillRect(HDC hDC, const RECT* lprc, HBRUSH hbr) {
  if (!IsLiveDC(hDC) || lprc == nullptr) return 0;
  if (QPainter* p = PreparePainter(hDC)) {
    FillRectWithBrush(p, DeviceRect(hDC, lprc->left, lprc->top, lprc->right, lprc->bottom), hbr);
  }
  return 1;
}

int FrameRect(HDC hDC, const RECT* lprc, HBRUSH hbr) {
  if (!IsLiveDC(hDC) || lprc == nullptr) return 0;
  if (QPainter* p = PreparePainter(hDC)) {
    QRect r = DeviceRect(hDC, lprc->left, lprc->top, lprc->right, lprc->bottom);
    QBrush b = BrushOf(hbr);
    // Four one-pixel strips along the inside of the rectangle; right() and bottom() are inclusive,
    // so the strips sit on the last column and row.
    p->fillRect(QRect(r.left(), r.top(), r.width(), 1), b);
    p->fillRect(QRect(r.left(), r.bottom(), r.width(), 1), b);
    p->fillRect(QRect(r.left(), r.top(), 1, r.height()), b);
    p->fillRect(QRect(r.right(), r.top(), 1, r.height()), b);
  }
  return 1;
}

BOOL InvertRect(HDC hDC, const RECT* lprc) {
  if (!IsLiveDC(hDC) || lprc == nullptr) return FALSE;
  if (QPainter* p = PreparePainter(hDC)) {
    // Inverting uses a not-destination raster operation; the painter's previous settings are saved
    // and restored around it.
    p->save();
    p->setCompositionMode(QPainter::RasterOp_NotDestination);
    p->fillRect(DeviceRect(hDC, lprc->left, lprc->top, lprc->right, lprc->bottom), Qt::black);
    p->restore();
  }
  return TRUE;
}

// A dotted one-pixel outline; drawRect covers one pixel more than its rectangle, so the rectangle
// is shrunk by one first.
BOOL DrawFocusRect(HDC hDC, const RECT* lprc) {
  if (!IsLiveDC(hDC) || lprc == nullptr) return FALSE;
  if (QPainter* p = PreparePainter(hDC)) {
    p->save();
    QPen pen(Qt::black);
    pen.setStyle(Qt::DotLine);
    pen.setCosmetic(true);
    p->setPen(pen);
    p->setBrush(Qt::NoBrush);
    QRect r = DeviceRect(hDC, lprc->left, lprc->top, lprc->right, lprc->bottom);
    p->drawRect(r.adjusted(0, 0, -1, -1));
    p->restore();
  }
  return TRUE;
}

BOOL DrawEdge(HDC hdc, LPRECT qrc, UINT edge, UINT grfFlags) {
  if (!IsLiveDC(hdc) || qrc == nullptr) return FALSE;
  QPainter* p = PreparePainter(hdc);
  if (p == nullptr) return TRUE;
  QRect r = DeviceRect(hdc, qrc->left, qrc->top, qrc->right, qrc->bottom);
  // Draws one ring of the border, inset by ring pixels, with the top-left colour on the top and
  // left sides and the bottom-right colour on the others, limited to the sides BF_ flags ask for.
  auto line = [&](int ring, COLORREF tl, COLORREF br) {
    QRect q = r.adjusted(ring, ring, -ring, -ring);
    if (grfFlags & BF_TOP) p->fillRect(QRect(q.left(), q.top(), q.width(), 1), ToQColor(tl));
    if (grfFlags & BF_LEFT) p->fillRect(QRect(q.left(), q.top(), 1, q.height()), ToQColor(tl));
    if (grfFlags & BF_BOTTOM) p->fillRect(QRect(q.left(), q.bottom(), q.width(), 1), ToQColor(br));
    if (grfFlags & BF_RIGHT) p->fillRect(QRect(q.right(), q.top(), 1, q.height()), ToQColor(br));
  };
  COLORREF hi = GetSysColor(COLOR_BTNHIGHLIGHT);
  COLORREF lt = GetSysColor(COLOR_3DLIGHT);
  COLORREF sh = GetSysColor(COLOR_BTNSHADOW);
  COLORREF dk = GetSysColor(COLOR_3DDKSHADOW);
  // BF_FLAT draws only a single shadow-coloured outer ring; otherwise the outer edge bits draw
  // ring 0 and the inner bits ring 1.
  if (grfFlags & BF_FLAT) {
    line(0, sh, sh);
  } else {
    if (edge & BDR_RAISEDOUTER) line(0, lt, dk);
    if (edge & BDR_SUNKENOUTER) line(0, sh, hi);
    if (edge & BDR_RAISEDINNER) line(1, hi, sh);
    if (edge & BDR_SUNKENINNER) line(1, dk, lt);
  }
  // BF_MIDDLE fills inside both rings with the button face colour.
  if (grfFlags & BF_MIDDLE) p->fillRect(r.adjusted(2, 2, -2, -2), ToQColor(GetSysColor(COLOR_BTNFACE)));
  return TRUE;
}

// Returns the requested colour, not the one actually stored.
COLORREF SetPixel(HDC hdc, int x, int y, COLORREF color) {
  if (!IsLiveDC(hdc)) return CLR_INVALID;
  if (QPainter* p = PreparePainter(hdc)) {
    QPoint d = LogicalToDevicePoint(hdc, x, y);
    p->fillRect(QRect(d, QSize(1, 1)), ToQColor(color));
  }
  return color;
}

COLORREF GetPixel(HDC hdc, int x, int y) {
  // Only a memory DC's selected bitmap can be read; points outside it give CLR_INVALID.
  if (!IsLiveDC(hdc) || hdc->kind != HDC__::kMemory) return CLR_INVALID;
  HBITMAP__* b = BitmapObj(hdc->st.bitmap);
  if (b == nullptr) return CLR_INVALID;
  QPoint d = LogicalToDevicePoint(hdc, x, y);
  if (!b->image.rect().contains(d)) return CLR_INVALID;
  QRgb px = b->image.pixel(d);
  return RGB(qRed(px), qGreen(px), qBlue(px));
}

BOOL PatBlt(HDC hdc, int x, int y, int w, int h, DWORD rop) {
  if (!IsLiveDC(hdc)) return FALSE;
  QPainter* p = PreparePainter(hdc);
  if (p == nullptr) return TRUE;
  // BLACKNESS, WHITENESS and DSTINVERT are handled; every other raster code fills with the DC's
  // selected brush.
  QRect r = DeviceRect(hdc, x, y, x + w, y + h);
  switch (rop) {
    case BLACKNESS: p->fillRect(r, Qt::black); break;
    case WHITENESS: p->fillRect(r, Qt::white); break;
    case DSTINVERT: {
      p->save();
      p->setCompositionMode(QPainter::RasterOp_NotDestination);
      p->fillRect(r, Qt::black);
      p->restore();
      break;
    }
    default: p->fillRect(r, DeviceBrush(hdc)); break;
  }
  return TRUE;
}

namespace {
// Only a memory DC's selected bitmap serves as a blit source.
const QImage* SourceImage(HDC hdcSrc) {
  if (!IsLiveDC(hdcSrc) || hdcSrc->kind != HDC__::kMemory) return nullptr;
  HBITMAP__* b = BitmapObj(hdcSrc->st.bitmap);
  return b != nullptr ? &b->image : nullptr;
}

BOOL Blit(HDC hdcDest, const QRect& dst, HDC hdcSrc, const QRect& src, DWORD rop, const QColor* transparent) {
  if (!IsLiveDC(hdcDest)) return FALSE;
  QPainter* p = PreparePainter(hdcDest);
  if (p == nullptr) return TRUE;
  // These two codes need no source, so a null source DC is accepted for them.
  if (rop == BLACKNESS || rop == WHITENESS) {
    p->fillRect(dst, rop == BLACKNESS ? Qt::black : Qt::white);
    return TRUE;
  }
  const QImage* img = SourceImage(hdcSrc);
  if (img == nullptr) return FALSE;
  // A source that is the destination's own bitmap is copied first.
  QImage part = img->copy(src);
  // With a colour key, pixels whose red, green and blue match the key become fully transparent,
  // and source-over drawing then leaves the destination visible through them.
  if (transparent != nullptr) {
    part = part.convertToFormat(QImage::Format_ARGB32);
    QRgb key = transparent->rgb() & 0xFFFFFF;
    for (int y = 0; y < part.height(); ++y) {
      auto* line = reinterpret_cast<QRgb*>(part.scanLine(y));
      for (int x = 0; x < part.width(); ++x) {
        if ((line[x] & 0xFFFFFF) == key) line[x] = 0;
      }
    }
  }
  p->save();
  switch (rop) {
    case SRCAND: p->setCompositionMode(QPainter::RasterOp_SourceAndDestination); break;
    case SRCPAINT: p->setCompositionMode(QPainter::RasterOp_SourceOrDestination); break;
    case SRCINVERT: p->setCompositionMode(QPainter::RasterOp_SourceXorDestination); break;
    case NOTSRCCOPY: p->setCompositionMode(QPainter::RasterOp_NotSource); break;
    // A plain copy uses source composition so the destination is replaced outright, alpha
    // included.
    default: p->setCompositionMode(transparent != nullptr ? QPainter::CompositionMode_SourceOver
                                                          : QPainter::CompositionMode_Source);
      break;
  }
  // Smoothing is used only when the copy is scaled.
  p->setRenderHint(QPainter::SmoothPixmapTransform, dst.size() != src.size());
  p->drawImage(dst, part);
  p->restore();
  return TRUE;
}
}  // namespace

BOOL BitBlt(HDC hdc, int x, int y, int cx, int cy, HDC hdcSrc, int x1, int y1, DWORD rop) {
  if (!IsLiveDC(hdc)) return FALSE;
  // The source rectangle takes the destination's size, so differing mapping modes on the two DCs
  // do not turn a BitBlt into a stretch.
  QRect dst = DeviceRect(hdc, x, y, x + cx, y + cy);
  QRect src = IsLiveDC(hdcSrc) ? DeviceRect(hdcSrc, x1, y1, x1 + cx, y1 + cy) : QRect();
  if (IsLiveDC(hdcSrc)) src.setSize(dst.size());
  return Blit(hdc, dst, hdcSrc, src, rop, nullptr);
}

BOOL StretchBlt(HDC hdcDest, int xDest, int yDest, int wDest, int hDest, HDC hdcSrc, int xSrc, int ySrc, int wSrc,
                int hSrc, DWORD rop) {
  if (!IsLiveDC(hdcDest)) return FALSE;
  QRect dst = DeviceRect(hdcDest, xDest, yDest, xDest + wDest, yDest + hDest);
  QRect src = IsLiveDC(hdcSrc) ? DeviceRect(hdcSrc, xSrc, ySrc, xSrc + wSrc, ySrc + hSrc) : QRect();
  // Unlike BitBlt the source keeps its own size and the image is scaled to the destination.
  return Blit(hdcDest, dst, hdcSrc, src, rop, nullptr);
}

// Always copies; the transparent colour is keyed out by Blit.
BOOL TransparentBlt(HDC hdcDest, int xoriginDest, int yoriginDest, int wDest, int hDest, HDC hdcSrc, int xoriginSrc,
                    int yoriginSrc, int wSrc, int hSrc, UINT crTransparent) {
  if (!IsLiveDC(hdcDest)) return FALSE;
  QRect dst = DeviceRect(hdcDest, xoriginDest, yoriginDest, xoriginDest + wDest, yoriginDest + hDest);
  QRect src = IsLiveDC(hdcSrc) ? DeviceRect(hdcSrc, xoriginSrc, yoriginSrc, xoriginSrc + wSrc, yoriginSrc + hSrc) : QRect();
  QColor key = ToQColor(crTransparent);
  return Blit(hdcDest, dst, hdcSrc, src, SRCCOPY, &key);
}

int StretchDIBits(HDC hdc, int xDest, int yDest, int DestWidth, int DestHeight, int xSrc, int ySrc, int SrcWidth,
                  int SrcHeight, const void* lpBits, const BITMAPINFO* lpbmi, UINT, DWORD) {
  // Only uncompressed 24 and 32-bit bits are drawn; other formats return 0.
  if (!IsLiveDC(hdc) || lpBits == nullptr || lpbmi == nullptr) return 0;
  const BITMAPINFOHEADER& bh = lpbmi->bmiHeader;
  if (bh.biBitCount != 24 && bh.biBitCount != 32) return 0;
  int w = bh.biWidth;
  int h = std::abs(bh.biHeight);
  if (w <= 0 || h <= 0 || w > 32768 || h > 32768) return 0;
  int bpp = bh.biBitCount / 8;
  // Each row is padded to four bytes. For example width 3 at 24 bits gives ((72 + 31) / 32) * 4 =
  // 12 bytes, of which 9 hold pixels.
  int stride = ((w * bh.biBitCount + 31) / 32) * 4;
  QImage img(w, h, QImage::Format_RGB32);
  const BYTE* bits = static_cast<const BYTE*>(lpBits);
  for (int y = 0; y < h; ++y) {
    // A positive height means the rows are stored bottom-up, so output row y reads stored row h -
    // 1 - y.
    int row = bh.biHeight > 0 ? h - 1 - y : y;
    const BYTE* line = bits + static_cast<size_t>(row) * stride;
    auto* out = reinterpret_cast<QRgb*>(img.scanLine(y));
    for (int x = 0; x < w; ++x) out[x] = qRgb(line[x * bpp + 2], line[x * bpp + 1], line[x * bpp]);
  }
  QPainter* p = PreparePainter(hdc);
  if (p != nullptr) {
    p->setRenderHint(QPainter::SmoothPixmapTransform, true);
    p->drawImage(DeviceRect(hdc, xDest, yDest, xDest + DestWidth, yDest + DestHeight), img,
                 QRect(xSrc, ySrc, SrcWidth, SrcHeight));
  }
  // Returns the source height as the line count even when there is no painter to draw with.
  return SrcHeight;
}

int SetDIBitsToDevice(HDC hdc, int xDest, int yDest, DWORD w, DWORD h, int xSrc, int ySrc, UINT, UINT cLines,
                      const void* lpvBits, const BITMAPINFO* lpbmi, UINT ColorUse) {
  // The same rectangle size is used at both ends so no scaling happens; success reports the
  // caller's line count.
  return StretchDIBits(hdc, xDest, yDest, static_cast<int>(w), static_cast<int>(h), xSrc, ySrc, static_cast<int>(w),
                       static_cast<int>(h), lpvBits, lpbmi, ColorUse, SRCCOPY) != 0
             ? static_cast<int>(cLines)
             : 0;
}

BOOL FillRgn(HDC hdc, HRGN hrgn, HBRUSH hbr) {
  if (!IsLiveDC(hdc)) return FALSE;
  HRGN__* r = RegionObj(hrgn);
  if (r == nullptr) return FALSE;
  if (QPainter* p = PreparePainter(hdc)) {
    QBrush b = BrushOf(hbr);
    // The region's rectangles are treated as logical coordinates and each is mapped separately,
    // converting inclusive edges back to exclusive ones first.
    for (const QRect& rc : r->region) {
      POINT pts[2] = {{rc.left(), rc.top()}, {rc.right() + 1, rc.bottom() + 1}};
      p->fillRect(DeviceRect(hdc, pts[0].x, pts[0].y, pts[1].x, pts[1].y), b);
    }
  }
  return TRUE;
}

// ---- text -----------------------------------------------------------------------------------------------
namespace {
// A negative count means a terminated string; otherwise exactly c bytes are taken and cut at the
// first embedded terminator.
QString TextArg(LPCSTR s, int c) {
  if (s == nullptr) return QString();
  std::string t = c < 0 ? std::string(s) : std::string(s, static_cast<size_t>(std::max(0, c)));
  size_t z = t.find('\0');
  if (z != std::string::npos) t.resize(z);
  return ToQt(t);
}

void PrepareText(HDC hdc, QPainter* p) {
  p->setFont(DeviceFont(hdc));
  p->setPen(ToQColor(hdc->st.textColor));
  p->setRenderHint(QPainter::TextAntialiasing, true);
}

// lfEscapement is in tenths of a degree.
double Escapement(HDC hdc) {
  HFONT__* f = FontObj(hdc->st.font);
  return f != nullptr ? f->lf.lfEscapement / 10.0 : 0.0;
}
}  // namespace

// Draws text at the given point or, with TA_UPDATECP, at the current position. Its width comes
// from the font or, when lpDx is given, from the sum of its c advances. Alignment and background
// are applied around the reference point, and the current position advances afterwards when
// TA_UPDATECP is set.
BOOL ExtTextOut(HDC hdc, int x, int y, UINT options, const RECT* lprect, LPCSTR lpString, UINT c, const INT* lpDx) {
  if (!IsLiveDC(hdc)) return FALSE;
  QString text = TextArg(lpString, static_cast<int>(c));
  QPainter* p = PreparePainter(hdc);
  UINT align = hdc->st.textAlign;
  QPoint ref = (align & TA_UPDATECP) ? hdc->st.current : QPoint(x, y);
  QFont font = DeviceFont(hdc);
  QFontMetricsF fm(font);
  double width = fm.horizontalAdvance(text);
  if (lpDx != nullptr && c > 0) {
    width = 0;
    for (UINT i = 0; i < c; ++i) width += lpDx[i] * ScaleX(hdc);
  }
  if (p != nullptr) {
    if (lprect != nullptr && (options & ETO_OPAQUE)) {
      p->fillRect(DeviceRect(hdc, lprect->left, lprect->top, lprect->right, lprect->bottom),
                  ToQColor(hdc->st.bkColor));
    }
    p->save();
    if (lprect != nullptr && (options & ETO_CLIPPED)) {
      p->setClipRect(DeviceRect(hdc, lprect->left, lprect->top, lprect->right, lprect->bottom), Qt::IntersectClip);
    }
    QPointF d = LogicalToDevice(hdc, ref.x(), ref.y());
    p->translate(d);
    double esc = Escapement(hdc);
    // The rotation is negated because the device y axis points down while GDI escapement turns
    // counter-clockwise.
    if (esc != 0.0) p->rotate(-esc);
    double dx = 0;
    // TA_LEFT and TA_TOP are zero, so the defaults place the text's left edge and top at the
    // reference point.
    switch (align & (TA_LEFT | TA_RIGHT | TA_CENTER)) {
      case TA_RIGHT: dx = -width; break;
      case TA_CENTER: dx = -width / 2; break;
      default: break;
    }
    double baseline;
    switch (align & (TA_TOP | TA_BOTTOM | TA_BASELINE)) {
      case TA_BOTTOM: baseline = -fm.descent(); break;
      case TA_BASELINE: baseline = 0; break;
      default: baseline = fm.ascent(); break;
    }
    // An opaque background fills just the text cell, unless ETO_OPAQUE already filled the caller's
    // rectangle.
    if (hdc->st.bkMode == OPAQUE && !(lprect != nullptr && (options & ETO_OPAQUE))) {
      p->fillRect(QRectF(dx, baseline - fm.ascent(), width, fm.ascent() + fm.descent()), ToQColor(hdc->st.bkColor));
    }
    PrepareText(hdc, p);
    p->setFont(font);
    // With explicit advances each character is drawn alone and stepped by its scaled lpDx entry
    // instead of the font's spacing.
    if (lpDx != nullptr && c > 0) {
      double pos = dx;
      for (int i = 0; i < text.size() && i < static_cast<int>(c); ++i) {
        p->drawText(QPointF(pos, baseline), text.mid(i, 1));
        pos += lpDx[i] * ScaleX(hdc);
      }
    } else {
      p->drawText(QPointF(dx, baseline), text);
    }
    p->restore();
  }
  if (align & TA_UPDATECP) {
    // The advance is converted back to logical units before moving the current position.
    double logical = width / ScaleX(hdc);
    hdc->st.current.rx() += static_cast<int>(std::lround(logical));
  }
  return TRUE;
}

BOOL TextOut(HDC hdc, int x, int y, LPCSTR lpString, int c) {
  return ExtTextOut(hdc, x, y, 0, nullptr, lpString, static_cast<UINT>(std::max(0, c)), nullptr);
}

// Maps DT_ alignment, wrapping, tab and prefix flags onto toolkit text flags, optionally elides,
// and measures the text in the device rectangle. With DT_CALCRECT it only widens or narrows and
// lengthens lprc; otherwise it draws. Either way it returns the text height in logical units.
int DrawText(HDC hdc, LPCSTR lpchText, int cchText, LPRECT lprc, UINT format) {
  if (!IsLiveDC(hdc) || lprc == nullptr) return 0;
  QString text = TextArg(lpchText, cchText);
  QFont font = DeviceFont(hdc);
  QRect r = DeviceRect(hdc, lprc->left, lprc->top, lprc->right, lprc->bottom);
  int flags = 0;
  if (format & DT_CENTER) {
    flags |= Qt::AlignHCenter;
  } else if (format & DT_RIGHT) {
    flags |= Qt::AlignRight;
  } else {
    flags |= Qt::AlignLeft;
  }
  if (format & DT_SINGLELINE) {
    flags |= Qt::TextSingleLine;
    if (format & DT_VCENTER) {
      flags |= Qt::AlignVCenter;
    } else if (format & DT_BOTTOM) {
      flags |= Qt::AlignBottom;
    } else {
      flags |= Qt::AlignTop;
    }
  } else {
    flags |= Qt::AlignTop;
    if (format & DT_WORDBREAK) flags |= Qt::TextWordWrap;
  }
  if (format & DT_EXPANDTABS) flags |= Qt::TextExpandTabs;
  // Ampersand prefixes are shown as mnemonics unless DT_NOPREFIX is set; DT_HIDEPREFIX keeps their
  // meaning but hides the underline.
  if (!(format & DT_NOPREFIX)) flags |= (format & DT_HIDEPREFIX) ? Qt::TextHideMnemonic : Qt::TextShowMnemonic;
  QFontMetrics fm(font);
  if (format & (DT_END_ELLIPSIS | DT_PATH_ELLIPSIS | DT_WORD_ELLIPSIS)) {
    text = fm.elidedText(text, (format & DT_PATH_ELLIPSIS) ? Qt::ElideMiddle : Qt::ElideRight, r.width(),
                         flags & Qt::TextShowMnemonic);
  }
  // An empty rectangle under DT_CALCRECT is measured against a very large box so the text is not
  // squeezed into zero width.
  QRect bound = fm.boundingRect(r.isEmpty() && (format & DT_CALCRECT) ? QRect(r.topLeft(), QSize(32767, 32767)) : r,
                                flags, text);
  if (format & DT_CALCRECT) {
    POINT br = {bound.left() + bound.width(), bound.top() + bound.height()};
    POINT tl = {r.left(), r.top()};
    DPtoLP(hdc, &br, 1);
    DPtoLP(hdc, &tl, 1);
    if (format & DT_SINGLELINE) {
      lprc->right = lprc->left + (br.x - tl.x);
    } else {
      // For multi-line text the width never goes negative, which keeps right at or after left even
      // when the measured box comes back narrower.
      lprc->right = std::max(lprc->left + (br.x - tl.x), lprc->left);
    }
    lprc->bottom = lprc->top + std::abs(static_cast<int>(std::lround((bound.height()) / ScaleY(hdc))));
    return static_cast<int>(std::lround(bound.height() / ScaleY(hdc)));
  }
  if (QPainter* p = PreparePainter(hdc)) {
    p->save();
    if (!(format & DT_NOCLIP)) p->setClipRect(r, Qt::IntersectClip);
    if (hdc->st.bkMode == OPAQUE) p->fillRect(bound.intersected(r.isEmpty() ? bound : r), ToQColor(hdc->st.bkColor));
    PrepareText(hdc, p);
    p->setFont(font);
    p->drawText(r, flags, text);
    p->restore();
  }
  return static_cast<int>(std::lround(bound.height() / ScaleY(hdc)));
}

BOOL GetTextExtentPoint32(HDC hdc, LPCSTR lpString, int c, LPSIZE psizl) {
  if (!IsLiveDC(hdc) || psizl == nullptr) return FALSE;
  QString text = TextArg(lpString, c);
  QFontMetricsF fm(DeviceFont(hdc));
  psizl->cx = static_cast<LONG>(std::lround(fm.horizontalAdvance(text) / ScaleX(hdc)));
  psizl->cy = static_cast<LONG>(std::lround((fm.ascent() + fm.descent()) / ScaleY(hdc)));
  return TRUE;
}

BOOL GetTextExtentExPoint(HDC hdc, LPCSTR lpszString, int cchString, int nMaxExtent, LPINT lpnFit, LPINT lpnDx,
                          LPSIZE lpSize) {
  if (!IsLiveDC(hdc)) return FALSE;
  QString text = TextArg(lpszString, cchString);
  QFontMetricsF fm(DeviceFont(hdc));
  double sx = ScaleX(hdc);
  int fit = 0;
  // Each entry of lpnDx is the cumulative width of the first i + 1 characters, and the fit count
  // is the longest prefix whose width stays within nMaxExtent.
  for (int i = 0; i < text.size(); ++i) {
    double w = fm.horizontalAdvance(text.left(i + 1)) / sx;
    if (lpnDx != nullptr) lpnDx[i] = static_cast<int>(std::lround(w));
    if (w <= nMaxExtent) fit = i + 1;
  }
  if (lpnFit != nullptr) *lpnFit = fit;
  if (lpSize != nullptr) {
    lpSize->cx = static_cast<LONG>(std::lround(fm.horizontalAdvance(text) / sx));
    lpSize->cy = static_cast<LONG>(std::lround((fm.ascent() + fm.descent()) / ScaleY(hdc)));
  }
  return TRUE;
}

BOOL GetTextMetrics(HDC hdc, LPTEXTMETRIC lptm) {
  if (!IsLiveDC(hdc) || lptm == nullptr) return FALSE;
  QFont font = DeviceFont(hdc);
  QFontMetricsF fm(font);
  double sy = ScaleY(hdc);
  double sx = ScaleX(hdc);
  std::memset(lptm, 0, sizeof(*lptm));
  lptm->tmAscent = static_cast<LONG>(std::lround(fm.ascent() / sy));
  lptm->tmDescent = static_cast<LONG>(std::lround(fm.descent() / sy));
  lptm->tmHeight = lptm->tmAscent + lptm->tmDescent;
  // Internal leading is the cell height minus the em size, never negative; when the font has no
  // pixel size the metrics' height stands in for the em.
  double em = font.pixelSize() > 0 ? font.pixelSize() : fm.height();
  lptm->tmInternalLeading = std::max<LONG>(0, lptm->tmHeight - static_cast<LONG>(std::lround(em / sy)));
  lptm->tmExternalLeading = static_cast<LONG>(std::lround(std::max(0.0, fm.leading()) / sy));
  lptm->tmAveCharWidth = static_cast<LONG>(std::lround(fm.averageCharWidth() / sx));
  lptm->tmMaxCharWidth = static_cast<LONG>(std::lround(fm.maxWidth() / sx));
  HFONT__* f = FontObj(hdc->st.font);
  lptm->tmWeight = f != nullptr && f->lf.lfWeight != 0 ? f->lf.lfWeight : FW_NORMAL;
  lptm->tmItalic = f != nullptr ? f->lf.lfItalic : 0;
  lptm->tmUnderlined = f != nullptr ? f->lf.lfUnderline : 0;
  lptm->tmStruckOut = f != nullptr ? f->lf.lfStrikeOut : 0;
  lptm->tmFirstChar = 0x20;
  lptm->tmLastChar = 0xFF;
  lptm->tmDefaultChar = '?';
  lptm->tmBreakChar = ' ';
  lptm->tmPitchAndFamily = static_cast<BYTE>((f != nullptr ? (f->lf.lfPitchAndFamily & 0xF0) : FF_SWISS) |
                                             0x06 /*TMPF_VECTOR | TMPF_TRUETYPE*/ |
                                             (QFontInfo(font).fixedPitch() ? 0 : 0x01 /*TMPF_FIXED_PITCH means variable*/));
  lptm->tmCharSet = f != nullptr ? f->lf.lfCharSet : DEFAULT_CHARSET;
  lptm->tmDigitizedAspectX = hdc->dpiX;
  lptm->tmDigitizedAspectY = hdc->dpiY;
  return TRUE;
}

// With a null buffer the face length plus one is returned; otherwise up to c - 1 characters are
// copied and the copied length is returned.
int GetTextFace(HDC hdc, int c, LPSTR lpName) {
  if (!IsLiveDC(hdc)) return 0;
  HFONT__* f = FontObj(hdc->st.font);
  const char* face = f != nullptr ? f->lf.lfFaceName : "MS Shell Dlg";
  if (lpName == nullptr) return lstrlen(face) + 1;
  if (c <= 0) return 0;
  lstrcpyn(lpName, face, c);
  return lstrlen(lpName);
}

// The buffer must hold iLast - iFirst + 1 entries. Codes below 256 are read as Windows-1252
// characters and converted before measuring; higher codes are taken as UTF-16 units.
BOOL GetCharWidth32(HDC hdc, UINT iFirst, UINT iLast, LPINT lpBuffer) {
  if (!IsLiveDC(hdc) || lpBuffer == nullptr || iLast < iFirst) return FALSE;
  QFontMetricsF fm(DeviceFont(hdc));
  for (UINT ch = iFirst; ch <= iLast; ++ch) {
    QChar q(ch < 256 ? Cp1252ToUnicode(static_cast<BYTE>(ch)) : static_cast<char16_t>(ch));
    lpBuffer[ch - iFirst] = static_cast<int>(std::lround(fm.horizontalAdvance(q) / ScaleX(hdc)));
  }
  return TRUE;
}

// ---- temporary framework wrappers ----------------------------------------------------------------
namespace zel {

// Creates on first request a framework wrapper of the class matching the object's type, and keeps
// it in the object so later calls return the same wrapper and DeleteObject frees it with the
// object.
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

// As GdiWrapper, for DCs: one CDC per DC, with both its output and attribute handles set to the
// DC; ReleaseDCObject detaches and deletes it.
CDC* DcObject(HDC hDC, bool bCreate) {
  if (!IsLiveDC(hDC)) return nullptr;
  if (hDC->pWrapper == nullptr && bCreate) {
    hDC->pWrapper = new CDC;
    hDC->pWrapper->m_hDC = hDC;
    hDC->pWrapper->m_hAttribDC = hDC;
  }
  return hDC->pWrapper;
}

}  // namespace zel
