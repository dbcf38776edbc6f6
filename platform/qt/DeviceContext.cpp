// DeviceContext.cpp - the device contexts of the Qt backend: painter,
// memory and measuring DCs, their state (selected objects, colours, modes,
// saved states), mapping modes and clipping.
//
// In platform/qt. Invariants: a DC keeps the Windows state and applies it to
// its painter at each drawing call, so several DCs may share one painter
// during a paint message; the clip is kept in device coordinates; a released
// DC gives back what it had selected.
#include "GdiObjects_p.h"
#include "Printer_p.h"

#include <algorithm>
#include <cmath>
#include <cstring>

using namespace zel;

// ---- device contexts -----------------------------------------------------------------------------
namespace zel {

namespace {
// Each DC made by NewDC is added here, and ReleaseDCObject removes it before the DC is deleted.
// IsLiveDC asks this set, and every public call below checks it first, returning its failure value
// (0, FALSE, nullptr or ERROR) for a handle that is not in it.
LiveHandles<HDC> s_dcs;
}  // namespace

bool IsLiveDC(HDC hdc) { return s_dcs.Contains(hdc); }

// Every DC starts with the stock system font, black pen and white brush as its selected objects.
// These are what the first SelectObject of each type hands back. CreatePainterDC, CreateMeasureDC
// and CreateCompatibleDC then adjust the result for their kind.
HDC NewDC(HDC__::Kind kind) {
  EnsureGuiApplication();
  HDC h = new HDC__;
  h->kind = kind;
  h->st.font = static_cast<HFONT>(GetStockObject(SYSTEM_FONT));
  h->st.pen = static_cast<HPEN>(GetStockObject(BLACK_PEN));
  h->st.brush = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  s_dcs.Add(h);
  return h;
}

// The painter's clip at creation is kept as the base clip. PreparePainter intersects every later
// DC clip with it, and ReleaseDCObject puts it back on the painter. Only a control DC of a
// registered window starts with that window's font (or DEFAULT_GUI_FONT) and the window colours.
HDC CreatePainterDC(QPainter* painter, HWND hWnd, const QSize& deviceSize, bool bControlDC) {
  HDC h = NewDC(HDC__::kPainter);
  h->painter = painter;
  h->hWnd = hWnd;
  h->deviceSize = deviceSize;
  if (painter->hasClipping()) {
    h->hasBaseClip = true;
    h->baseClip = painter->clipRegion();
  }
  if (bControlDC && IsRegistered(hWnd)) {
    HFONT hFont = NearestWindowFont(hWnd);
    h->st.font = hFont != nullptr ? hFont : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    h->st.bkColor = GetSysColor(COLOR_WINDOW);
    h->st.textColor = GetSysColor(COLOR_WINDOWTEXT);
  }
  return h;
}

// A measuring DC has no painter. Its size is the window's client size, or the desktop's when the
// window is not registered (a null window included). A registered window without a client widget
// leaves the size as NewDC set it.
HDC CreateMeasureDC(HWND hWnd) {
  HDC h = NewDC(HDC__::kMeasure);
  h->hWnd = hWnd;
  if (IsRegistered(hWnd)) {
    HFONT hFont = NearestWindowFont(hWnd);
    h->st.font = hFont != nullptr ? hFont : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    if (hWnd->client != nullptr) h->deviceSize = hWnd->client->size();
  } else {
    h->deviceSize = DesktopSize();
  }
  return h;
}

// Besides returning the painter, this loads the DC's clip and composition mode into it, so the
// painter is ready to draw with this DC's state.
QPainter* PainterOfDC(HDC hdc) { return IsLiveDC(hdc) ? PreparePainter(hdc) : nullptr; }

namespace {
// Drops one select count for each object in the current state and in every saved state, matching
// the increments made by SelectObject and SaveDC, and clamps each count at zero. An owned painter
// is ended before StoreDrawnPixels, so the drawing is finished in the image when its pixels are
// stored.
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
  if (hdc->ownedPainter) {
    if (hdc->ownedPainter->isActive()) hdc->ownedPainter->end();
    hdc->ownedPainter.reset();
  }
  if (HBITMAP__* b = BitmapObj(hdc->st.bitmap)) {
    if (b->selectedIn == hdc) {
      StoreDrawnPixels(b);
      b->selectedIn = nullptr;
    }
  }
  hdc->painter = nullptr;
}
}  // namespace

// The handle leaves the live set before teardown, so the calls made below, and any they trigger,
// already see it as dead.
void ReleaseDCObject(HDC hdc) {
  if (!IsLiveDC(hdc)) return;
  s_dcs.Remove(hdc);
  // The DC may have loaded its own clip into a painter that others share, so the painter's clip
  // from creation time is restored before the DC goes away.
  if (hdc->kind == HDC__::kPainter && hdc->painter != nullptr) {
    hdc->painter->setClipping(hdc->hasBaseClip);
    if (hdc->hasBaseClip) hdc->painter->setClipRegion(hdc->baseClip);
  }
  Deselect(hdc);
  // The lambda clears the wrapper's two handles so that the wrapper no longer refers to this DC.
  DeleteTemporaryWrapper(hdc->pWrapper, [](CDC* w) {
    w->m_hDC = nullptr;
    w->m_hAttribDC = nullptr;
  });
  delete hdc;
}

// A memory DC gets its painter lazily, on the selected bitmap's image. It gets none while the
// bitmap is missing, is the stock default bitmap, or has no pixels, and then the result is null.
// The clip applied is the DC clip intersected with the base clip, the base clip alone, or no clip.
QPainter* PreparePainter(HDC hdc) {
  if (!IsLiveDC(hdc)) return nullptr;
  if (hdc->kind == HDC__::kMemory) {
    HBITMAP__* b = BitmapObj(hdc->st.bitmap);
    if (hdc->painter == nullptr) {
      if (b == nullptr || b->stock || PixelsOf(b).isNull()) return nullptr;
      hdc->ownedPainter = std::make_unique<QPainter>(&b->image);
      hdc->painter = hdc->ownedPainter.get();
    }
    if (b != nullptr) MarkDrawn(b);  // whoever asks for the painter may draw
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
  // Only R2_XORPEN and R2_NOT map to XOR raster drawing. Every other ROP2 value draws normally.
  p->setCompositionMode(hdc->st.rop2 == R2_XORPEN || hdc->st.rop2 == R2_NOT ? QPainter::RasterOp_SourceXorDestination
                                                                            : QPainter::CompositionMode_SourceOver);
  return p;
}

}  // namespace zel

// The reference's resolution and physical page are stored in referenceCaps. GetDeviceCaps answers
// from them even after a selected bitmap has changed deviceSize. For example, a memory DC of a
// printer DC keeps reporting the printer's HORZRES.
HDC CreateCompatibleDC(HDC hdcRef) {
  // The reference device's caps, read before the new DC exists.
  static const int kCaps[6] = {HORZRES, VERTRES, PHYSICALWIDTH, PHYSICALHEIGHT, PHYSICALOFFSETX, PHYSICALOFFSETY};
  int caps[6];
  // A dead or null reference is asked as nullptr, which GetDeviceCaps answers with the desktop
  // size and 96 dpi.
  for (int i = 0; i < 6; ++i) caps[i] = GetDeviceCaps(IsLiveDC(hdcRef) ? hdcRef : nullptr, kCaps[i]);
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
  // This size holds only until a bitmap is selected. SelectObject then sets deviceSize to the
  // bitmap's size.
  h->deviceSize = QSize(caps[0], caps[1]);
  h->hasReference = true;
  std::copy(caps, caps + 6, h->referenceCaps);
  // DPI and the printing flag are copied only from a live reference. Otherwise they keep the
  // values NewDC gave.
  if (IsLiveDC(hdcRef)) {
    h->dpiX = hdcRef->dpiX;
    h->dpiY = hdcRef->dpiY;
    h->printing = hdcRef->printing;
  }
  return h;
}

// A "DISPLAY" driver, compared without regard to case, gives a desktop measuring DC. Otherwise the
// print queue name comes from the device argument or, when that is empty, from the DEVMODE's
// dmDeviceName. strnlen bounds it to the field because the field need not be terminated. An empty
// name gives null.
HDC CreateDC(LPCSTR pwszDriver, LPCSTR pwszDevice, LPCSTR, const void* pdm) {
  if (pwszDriver != nullptr && _stricmp(pwszDriver, "DISPLAY") == 0) return CreateMeasureDC(nullptr);
  const auto* dm = static_cast<const DEVMODE*>(pdm);
  std::string queue = pwszDevice != nullptr ? pwszDevice : "";
  if (queue.empty() && dm != nullptr)
    queue.assign(dm->dmDeviceName, strnlen(dm->dmDeviceName, sizeof(dm->dmDeviceName)));
  if (queue.empty()) return nullptr;
  return zel::CreatePrinterDC(queue, dm);
}

BOOL DeleteDC(HDC hdc) {
  if (!IsLiveDC(hdc)) return FALSE;
  ReleaseDCObject(hdc);
  return TRUE;
}

// Each object in the pushed copy gets one more select count, so it stays counted as selected while
// the saved state refers to it. The returned depth is 1-based and is the positive level RestoreDC
// accepts.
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
  // A positive nSavedDC is an absolute 1-based level; a negative one counts back from the top.
  // With 3 saved states, -1 gives index 2 and 1 gives index 0. Zero gives -1 and fails below.
  int index = nSavedDC < 0 ? n + nSavedDC : nSavedDC - 1;
  if (index < 0 || index >= n) return FALSE;
  auto release = [](const DcState& s) {
    for (HGDIOBJ o : {static_cast<HGDIOBJ>(s.font), static_cast<HGDIOBJ>(s.pen), static_cast<HGDIOBJ>(s.brush),
                      static_cast<HGDIOBJ>(s.bitmap)}) {
      if (GdiObject* g = LookupGdi(o)) g->selectCount = std::max(0, g->selectCount - 1);
    }
  };
  // The current state's counts are dropped and so are those of the states above the target. The
  // target state's counts, taken at SaveDC, now belong to the current state. resize(index) keeps
  // only the states below the target.
  release(hdc->st);
  HBITMAP oldBitmap = hdc->st.bitmap;
  hdc->st = hdc->saved[static_cast<size_t>(index)];
  for (int i = n - 1; i > index; --i) release(hdc->saved[static_cast<size_t>(i)]);
  hdc->saved.resize(static_cast<size_t>(index));
  // When the restored state selects a different bitmap, this repeats SelectObject's bitmap swap:
  // end the painter, store the old bitmap's pixels, and attach the new bitmap and its size.
  if (hdc->kind == HDC__::kMemory && oldBitmap != hdc->st.bitmap) {
    if (hdc->ownedPainter) {
      hdc->ownedPainter->end();
      hdc->ownedPainter.reset();
      hdc->painter = nullptr;
    }
    if (HBITMAP__* ob = BitmapObj(oldBitmap)) {
      if (ob->selectedIn == hdc) {
        StoreDrawnPixels(ob);
        ob->selectedIn = nullptr;
      }
    }
    if (HBITMAP__* nb = BitmapObj(hdc->st.bitmap)) {
      if (!nb->stock) nb->selectedIn = hdc;
      hdc->deviceSize = nb->size;
    }
  }
  return TRUE;
}

// Printer DCs are answered first by PrinterDeviceCaps. Otherwise a dead or null DC reports the
// desktop at 96 dpi. HORZSIZE is in millimetres, width * 254 / (dpi * 10); for example 960 pixels
// at 96 dpi give 254.
int GetDeviceCaps(HDC hdc, int index) {
  int value = 0;
  if (PrinterDeviceCaps(hdc, index, &value)) return value;
  QSize size = IsLiveDC(hdc) ? hdc->deviceSize : DesktopSize();
  int dpiX = IsLiveDC(hdc) ? hdc->dpiX : 96;
  int dpiY = IsLiveDC(hdc) ? hdc->dpiY : 96;
  const int* ref = IsLiveDC(hdc) && hdc->hasReference ? hdc->referenceCaps : nullptr;
  if (ref != nullptr) size = QSize(ref[0], ref[1]);
  switch (index) {
    case TECHNOLOGY: return IsLiveDC(hdc) && hdc->printing ? DT_RASPRINTER : DT_RASDISPLAY;
    case HORZSIZE: return MulDiv(size.width(), 254, dpiX * 10);
    case VERTSIZE: return MulDiv(size.height(), 254, dpiY * 10);
    case HORZRES: return size.width();
    case VERTRES: return size.height();
    case PHYSICALWIDTH: return ref != nullptr ? ref[2] : size.width();
    case PHYSICALHEIGHT: return ref != nullptr ? ref[3] : size.height();
    case BITSPIXEL: return 32;
    case PLANES: return 1;
    case NUMCOLORS: return -1;
    case RASTERCAPS: return 0x0001 | 0x0008 | 0x0800;  // RC_BITBLT | RC_BITMAP64 | RC_STRETCHBLT
    case LOGPIXELSX: return dpiX;
    case LOGPIXELSY: return dpiY;
    case PHYSICALOFFSETX: return ref != nullptr ? ref[4] : 0;
    case PHYSICALOFFSETY: return ref != nullptr ? ref[5] : 0;
    default: return 0;
  }
}

// A bitmap can be selected only into a memory DC, and a non-stock bitmap into one DC at a time.
// Selecting a region sets the clip, returns the region's kind rather than an old object, and
// leaves select counts alone. Reselecting the current object adds one count and drops one, so the
// net change is zero.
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
      if (hdc->ownedPainter) {
        hdc->ownedPainter->end();
        hdc->ownedPainter.reset();
        hdc->painter = nullptr;
      }
      if (HBITMAP__* ob = BitmapObj(hdc->st.bitmap)) {
        if (ob->selectedIn == hdc) {
          StoreDrawnPixels(ob);
          ob->selectedIn = nullptr;
        }
      }
      hdc->st.bitmap = static_cast<HBITMAP>(h);
      if (!b->stock) {
        if (b->dib) PixelsOf(b);  // a DIB's memory is read before drawing takes over
        b->selectedIn = hdc;
      }
      // The DC takes the bitmap's size, so FullDeviceRegion and unclipped drawing cover exactly
      // the bitmap.
      hdc->deviceSize = b->size;
      break;
    }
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

// Each Set returns the previous value. A dead DC gives 0 from both Set and Get and changes
// nothing.
#define ZEL_DC_ATTR(type, name, field)               \
  type Set##name(HDC hdc, type v) {                  \
    if (!IsLiveDC(hdc)) return static_cast<type>(0); \
    type old = static_cast<type>(hdc->st.field);     \
    hdc->st.field = v;                               \
    return old;                                      \
  }                                                  \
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
// The requested mode is ignored. A live DC always reports COLORONCOLOR as the previous mode.
int SetStretchBltMode(HDC hdc, int) { return IsLiveDC(hdc) ? COLORONCOLOR : 0; }

// ---- mapping -------------------------------------------------------------------------------------
namespace zel {
namespace {
// In the fixed metric and English modes, the window extent is logical units per inch and the
// viewport extent is the DPI with y negated, so logical y grows upward. For MM_LOMETRIC at 96 dpi,
// 254 units map to 96 pixels. MM_ISOTROPIC and MM_ANISOTROPIC keep the extents they had.
void FixedExtents(HDC hdc) {
  int units = 0;
  switch (hdc->st.mapMode) {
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

// device = (logical - windowOrg) * viewportExt / windowExt + viewportOrg, with a zero window
// extent treated as 1. With MM_LOMETRIC at 96 dpi and zero origins, y = 254 maps to -96. The DC is
// not checked here, so callers must pass a live one.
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

// The absolute number of device pixels per logical unit along x (ScaleY does the same for y), or 1
// when the window extent is zero.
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
  // Modes outside MM_TEXT..MM_ANISOTROPIC are rejected with 0. An accepted mode resets the extents
  // through FixedExtents.
  if (!IsLiveDC(hdc) || iMode < MM_TEXT || iMode > MM_ANISOTROPIC) return 0;
  int old = hdc->st.mapMode;
  hdc->st.mapMode = iMode;
  FixedExtents(hdc);
  return old;
}
int GetMapMode(HDC hdc) { return IsLiveDC(hdc) ? hdc->st.mapMode : 0; }

// Set and Offset write the previous origin to lppt when it is given. Get fails without a buffer.
#define ZEL_DC_POINT(name, field)                                        \
  BOOL Set##name##Ex(HDC hdc, int x, int y, LPPOINT lppt) {              \
    if (!IsLiveDC(hdc)) return FALSE;                                    \
    if (lppt != nullptr) *lppt = {hdc->st.field.x(), hdc->st.field.y()}; \
    hdc->st.field = QPoint(x, y);                                        \
    return TRUE;                                                         \
  }                                                                      \
  BOOL Get##name##Ex(HDC hdc, LPPOINT lppt) {                            \
    if (!IsLiveDC(hdc) || lppt == nullptr) return FALSE;                 \
    *lppt = {hdc->st.field.x(), hdc->st.field.y()};                      \
    return TRUE;                                                         \
  }                                                                      \
  BOOL Offset##name##Ex(HDC hdc, int x, int y, LPPOINT lppt) {           \
    if (!IsLiveDC(hdc)) return FALSE;                                    \
    if (lppt != nullptr) *lppt = {hdc->st.field.x(), hdc->st.field.y()}; \
    hdc->st.field += QPoint(x, y);                                       \
    return TRUE;                                                         \
  }
ZEL_DC_POINT(WindowOrg, windowOrg)
ZEL_DC_POINT(ViewportOrg, viewportOrg)
#undef ZEL_DC_POINT

#define ZEL_DC_EXT(name, field)                                                            \
  BOOL Set##name##Ex(HDC hdc, int x, int y, LPSIZE lpsz) {                                 \
    if (!IsLiveDC(hdc)) return FALSE;                                                      \
    if (lpsz != nullptr) *lpsz = {hdc->st.field.width(), hdc->st.field.height()};          \
    if (hdc->st.mapMode != MM_ISOTROPIC && hdc->st.mapMode != MM_ANISOTROPIC) return TRUE; \
    if (x == 0 || y == 0) return FALSE;                                                    \
    hdc->st.field = QSize(x, y);                                                           \
    return TRUE;                                                                           \
  }                                                                                        \
  BOOL Get##name##Ex(HDC hdc, LPSIZE lpsz) {                                               \
    if (!IsLiveDC(hdc) || lpsz == nullptr) return FALSE;                                   \
    *lpsz = {hdc->st.field.width(), hdc->st.field.height()};                               \
    return TRUE;                                                                           \
  }
ZEL_DC_EXT(WindowExt, windowExt)
ZEL_DC_EXT(ViewportExt, viewportExt)
#undef ZEL_DC_EXT

BOOL LPtoDP(HDC hdc, LPPOINT lppt, int c) {
  if (!IsLiveDC(hdc) || lppt == nullptr) return FALSE;
  for (int i = 0; i < c; ++i) {
    QPoint p = LogicalToDevicePoint(hdc, lppt[i].x, lppt[i].y);
    lppt[i] = {p.x(), p.y()};
  }
  return TRUE;
}

// The inverse of LogicalToDevice: a zero viewport extent is treated as 1, and the results are
// rounded to the nearest unit.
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
namespace zel {
// Both corners are mapped and then ordered, so a flipped y axis still gives a proper rectangle.
// Right and bottom are exclusive, so 1 is subtracted for QRect's inclusive corners. In MM_TEXT,
// (0, 0, 10, 10) becomes 0,0 to 9,9, a 10 x 10 rectangle.
QRect DeviceRect(HDC hdc, int l, int t, int r, int b) {
  QPoint a = LogicalToDevicePoint(hdc, l, t);
  QPoint c = LogicalToDevicePoint(hdc, r, b);
  return QRect(QPoint(std::min(a.x(), c.x()), std::min(a.y(), c.y())),
               QPoint(std::max(a.x(), c.x()) - 1, std::max(a.y(), c.y()) - 1));
}
}  // namespace zel

namespace {
QRegion FullDeviceRegion(HDC hdc) {
  // Without a valid device size, a 32768-pixel square is used as the whole device.
  QSize s = hdc->deviceSize.isValid() ? hdc->deviceSize : QSize(32768, 32768);
  return QRegion(QRect(QPoint(0, 0), s));
}
}  // namespace

// A null region removes the clip and reports SIMPLEREGION. Any other region becomes the clip in
// device coordinates.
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

// With no clip yet, the DC starts from the whole device region. The logical rectangle is turned
// into device coordinates because the clip is kept in those.
int IntersectClipRect(HDC hdc, int left, int top, int right, int bottom) {
  if (!IsLiveDC(hdc)) return ERROR;
  QRegion cur = hdc->st.hasClip ? hdc->st.clip : FullDeviceRegion(hdc);
  hdc->st.clip = cur.intersected(DeviceRect(hdc, left, top, right, bottom));
  hdc->st.hasClip = true;
  return RegionKind(hdc->st.clip);
}

int ExcludeClipRect(HDC hdc, int left, int top, int right, int bottom) {
  if (!IsLiveDC(hdc)) return ERROR;
  QRegion cur = hdc->st.hasClip ? hdc->st.clip : FullDeviceRegion(hdc);
  hdc->st.clip = cur.subtracted(DeviceRect(hdc, left, top, right, bottom));
  hdc->st.hasClip = true;
  return RegionKind(hdc->st.clip);
}

// The base clip is included so that the box reflects what drawing can reach. The bounding
// rectangle's right and bottom are made exclusive again (+1), mapped back to logical units, and
// re-ordered because a flipped axis may swap them.
int GetClipBox(HDC hdc, LPRECT lprect) {
  if (!IsLiveDC(hdc) || lprect == nullptr) return ERROR;
  QRegion r = hdc->st.hasClip ? hdc->st.clip : FullDeviceRegion(hdc);
  if (hdc->hasBaseClip) r = r.intersected(hdc->baseClip);
  QRect b = r.boundingRect();
  POINT pts[2] = {{b.left(), b.top()}, {b.right() + 1, b.bottom() + 1}};
  DPtoLP(hdc, pts, 2);
  SetRect(lprect, std::min(pts[0].x, pts[1].x), std::min(pts[0].y, pts[1].y), std::max(pts[0].x, pts[1].x),
          std::max(pts[0].y, pts[1].y));
  return RegionKind(r);
}
