// GdiObjects_p.h - what the GDI handles of the Qt backend are: pens,
// brushes, fonts, bitmaps, regions, icons and device contexts.
//
// Private to platform/qt. Every GDI object is registered by its handle, so a
// stale or foreign handle is recognised and refused instead of being read.
// A device context keeps the Windows state (selected objects, colours,
// modes, mapping, clip) and draws through a QPainter in device pixels;
// logical coordinates are mapped by the DC, so text stays upright in every
// mapping mode.
#pragma once

#include "LiveHandles_p.h"
#include "WindowImpl_p.h"

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QRegion>

#include <memory>
#include <vector>

namespace zel {

enum class GdiType { Pen = OBJ_PEN, Brush = OBJ_BRUSH, Font = OBJ_FONT, Bitmap = OBJ_BITMAP, Region = OBJ_REGION };

struct GdiObject {
  explicit GdiObject(GdiType t) : type(t) {}
  virtual ~GdiObject();
  GdiType type;
  bool stock = false;
  int selectCount = 0;
  CGdiObject* pWrapper = nullptr;  // temporary framework object, owned
};

// The object of a handle of any GDI type; NULL for an unknown handle.
GdiObject* LookupGdi(HGDIOBJ h);

}  // namespace zel

struct HPEN__ : zel::GdiObject {
  HPEN__() : GdiObject(zel::GdiType::Pen) {}
  LOGPEN lp = {};
  DWORD extStyle = 0;
};

struct HBRUSH__ : zel::GdiObject {
  HBRUSH__() : GdiObject(zel::GdiType::Brush) {}
  LOGBRUSH lb = {};
};

struct HFONT__ : zel::GdiObject {
  HFONT__() : GdiObject(zel::GdiType::Font) {}
  LOGFONT lf = {};
  QFont font;  // at the LOGFONT's height in pixels (MM_TEXT)
};

struct HBITMAP__ : zel::GdiObject {
  HBITMAP__() : GdiObject(zel::GdiType::Bitmap) {}
  // The pixels as drawn: ARGB32 premultiplied, allocated when first needed
  // (PixelsOf), so a large bitmap that is only measured through costs
  // nothing. Read it through PixelsOf, never directly.
  QImage image;
  QSize size;
  int bitsPixel = 32;  // the depth GetObject reports
  // A DIB (CreateDIBSection, a packed DIB, a picture): its own pixel memory
  // in DIB form (DWORD-aligned rows, bottom-up unless topDown), the master
  // copy while the bitmap is not selected into a DC.
  bool dib = false;
  bool topDown = false;
  std::vector<BYTE> dibBits;
  std::vector<QRgb> palette;  // depths 1, 4, 8
  HDC selectedIn = nullptr;
  // The image and the DIB memory agree (imageCurrent) since the memory was
  // last decoded or stored; drawing into the image since then (drawn) is
  // stored back when the bitmap leaves its DC. So a bitmap that is only
  // shown is decoded once, not at every paint. Memory whose address was
  // handed out (bitsShared) may be written by anyone: its hash as of the
  // last agreement (bitsHash) tells whether it changed.
  bool imageCurrent = false;
  bool drawn = false;
  bool bitsShared = false;
  size_t bitsHash = 0;
  // A bitmap loaded from the resources (LoadBitmap) is a device bitmap to
  // its callers, as in Windows: GetObject hands out no address of its bits,
  // so nobody else can write them and they need no hash at every use.
  bool deviceBitmap = false;
};

struct HRGN__ : zel::GdiObject {
  HRGN__() : GdiObject(zel::GdiType::Region) {}
  QRegion region;
};

struct HICON__ {
  QImage image;
  bool shared = false;
  bool cursor = false;
  int cursorShape = -1;  // a system cursor: the toolkit's shape
  int hotX = 0;
  int hotY = 0;
};

namespace zel {

struct DcState {
  HFONT font = nullptr;
  HPEN pen = nullptr;
  HBRUSH brush = nullptr;
  HBITMAP bitmap = nullptr;
  COLORREF textColor = RGB(0, 0, 0);
  COLORREF bkColor = RGB(255, 255, 255);
  int bkMode = OPAQUE;
  UINT textAlign = TA_LEFT | TA_TOP;
  int rop2 = R2_COPYPEN;
  QPoint current;  // logical
  int mapMode = MM_TEXT;
  QPoint windowOrg;
  QPoint viewportOrg;
  QSize windowExt{1, 1};
  QSize viewportExt{1, 1};
  bool hasClip = false;
  QRegion clip;  // device coordinates
};

}  // namespace zel

namespace zel {
// A printer DC's printer, its settings and its job (Printer_p.h).
struct PrinterDevice;
struct PrinterDeleter {
  void operator()(PrinterDevice* p) const;
};
}  // namespace zel

struct HDC__ {
  enum Kind { kPainter, kMemory, kMeasure, kDevice };
  Kind kind = kMeasure;
  QPainter* painter = nullptr;  // kPainter: borrowed; kMemory: owned while a bitmap is selected
  std::unique_ptr<QPainter> ownedPainter;
  QPaintDevice* device = nullptr;  // kDevice: a device such as a printer
  HWND hWnd = nullptr;
  QSize deviceSize;
  int dpiX = 96;
  int dpiY = 96;
  bool printing = false;
  bool hasBaseClip = false;
  QRegion baseClip;
  zel::DcState st;
  std::vector<zel::DcState> saved;
  CDC* pWrapper = nullptr;                                           // temporary framework object, owned
  std::unique_ptr<zel::PrinterDevice, zel::PrinterDeleter> printer;  // a printer DC's printer
  // A memory DC's reference device (CreateCompatibleDC): what GetDeviceCaps
  // answers for it, whatever bitmap is selected.
  bool hasReference = false;
  int referenceCaps[6] = {};  // HORZRES, VERTRES, PHYSICALWIDTH, PHYSICALHEIGHT, PHYSICALOFFSETX, PHYSICALOFFSETY
};

namespace zel {

// The table of live GDI objects, by handle.
LiveHandles<const void*, GdiObject*>& GdiObjects();
template <class T>
T* Register(T* obj) {
  GdiObjects().Add(static_cast<const void*>(obj), obj);
  return obj;
}
// The object of a handle of the given type; NULL for an unknown handle or
// one of another type.
template <class T>
T* As(HGDIOBJ h, GdiType type) {
  GdiObject* o = LookupGdi(h);
  return (o != nullptr && o->type == type) ? static_cast<T*>(o) : nullptr;
}
inline HBRUSH__* BrushObj(HBRUSH h) { return As<HBRUSH__>(h, GdiType::Brush); }
inline HPEN__* PenObj(HPEN h) { return As<HPEN__>(h, GdiType::Pen); }
inline HFONT__* FontObj(HFONT h) { return As<HFONT__>(h, GdiType::Font); }
inline HBITMAP__* BitmapObj(HBITMAP h) { return As<HBITMAP__>(h, GdiType::Bitmap); }
inline HRGN__* RegionObj(HRGN h) { return As<HRGN__>(h, GdiType::Region); }
// A registered stock brush (never deleted).
HBRUSH MakeStockBrush(COLORREF c, UINT style);
// NULLREGION, SIMPLEREGION or COMPLEXREGION.
int RegionKind(const QRegion& r);

bool IsLiveDC(HDC hdc);
HDC NewDC(HDC__::Kind kind);
// The painter of a DC with the DC's clip applied (NULL when it cannot draw).
QPainter* PreparePainter(HDC hdc);
// Logical to device, for points and lengths.
QPointF LogicalToDevice(HDC hdc, double x, double y);
QPoint LogicalToDevicePoint(HDC hdc, int x, int y);
// A logical rectangle (right and bottom excluded) in device pixels.
QRect DeviceRect(HDC hdc, int l, int t, int r, int b);
double ScaleX(HDC hdc);
double ScaleY(HDC hdc);
QFont DeviceFont(HDC hdc);  // the selected font at its device size
QPen DevicePen(HDC hdc);
QBrush DeviceBrush(HDC hdc);
QBrush BrushOf(HBRUSH hbr);

// Decodes a packed DIB (header, colour table, pixels); the AND mask after
// the pixels when bIconMask (icons store their height doubled).
bool DecodePackedDib(const BYTE* p, size_t size, bool bIconMask, QImage* pOut);
// The rows of a DIB header's height (negative: top-down), FALSE for 0 and
// for -2147483648, whose magnitude no int holds.
bool DibRows(LONG biHeight, int* pRows, bool* pTopDown);

// The pixels of a bitmap as drawn (allocated black, or decoded from its DIB
// memory, when needed); a null image for a bitmap of no size.
QImage& PixelsOf(HBITMAP__* b);
// A bitmap selected into a DC was drawn into: its DIB memory follows.
void StoreDrawnPixels(HBITMAP__* b);
// The image of a bitmap is about to be drawn into (or was set otherwise).
inline void MarkDrawn(HBITMAP__* b) { b->drawn = true; }
// A DIB bitmap of the image in the depth (1, 4, 8 with the image's colour
// table or a grey one, 24, 32).
HBITMAP CreateDibFromImage(const QImage& image, int bitsPixel);
// The same for a 24-bit DIB whose rows (DWORD-aligned, bottom-up unless
// rowsTopDown) are already at hand: the image decoded from them, the rows
// taken as they are instead of encoded again from the image.
HBITMAP CreateDibFromRgbRows(const QImage& image, const BYTE* rows, bool rowsTopDown);
// Decodes a DIB given in parts (as StretchDIBits and SetDIBits get it).
bool DecodeDib(const BITMAPINFO* pbmi, const void* pBits, QImage* pOut);

}  // namespace zel
