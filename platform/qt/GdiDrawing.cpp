// GdiDrawing.cpp - drawing through a DC in the Qt backend: pens and brushes
// as the toolkit's, lines, shapes, rectangles, edges, pixels, blits and DIBs.
//
// In platform/qt. Invariants: drawing happens in device pixels with the DC's
// mapping applied to every coordinate; shapes keep GDI's pixel rules (the pen
// inside the rectangle, the last pixel of a line left out); a DC that cannot
// draw (a measuring DC) accepts every call and draws nothing.
#include "GdiObjects_p.h"

#include <algorithm>
#include <cmath>

using namespace zel;

// ---- drawing ------------------------------------------------------------------------------------------
namespace zel {

// Converts a brush handle into a Qt brush. An unknown handle or a BS_NULL brush gives Qt::NoBrush,
// so callers can test the style and skip the fill.
QBrush BrushOf(HBRUSH hbr) {
  HBRUSH__* b = BrushObj(hbr);
  if (b == nullptr || b->lb.lbStyle == BS_NULL) return Qt::NoBrush;
  if (b->lb.lbStyle == BS_HATCHED) {
    Qt::BrushStyle s = Qt::HorPattern;
    // Hatch codes with no match here, HS_HORIZONTAL among them, keep the horizontal pattern chosen
    // above.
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
  // Any style other than BS_NULL and BS_HATCHED is painted as a solid brush of lbColor.
  return QBrush(ToQColor(b->lb.lbColor));
}

QBrush DeviceBrush(HDC hdc) { return BrushOf(hdc->st.brush); }

// Builds the painter pen for the DC's selected pen, with width, dash style, caps and joins. An
// unknown pen or PS_NULL gives Qt::NoPen, which DrawShape reads as a width of zero.
QPen DevicePen(HDC hdc) {
  HPEN__* p = PenObj(hdc->st.pen);
  if (p == nullptr || p->lp.lopnStyle == PS_NULL) return Qt::NoPen;
  // Width 0 is one device pixel in every mapping; any other width is a
  // logical length, scaled like coordinates (never below one pixel).
  bool onePixel = p->lp.lopnWidth.x <= 0;
  // A width of 3 at ScaleX 2 becomes 6 pixels. A width of 3 at ScaleX 0.25 gives 0.75, which the
  // max below raises to 1.
  double w = onePixel ? 1.0 : p->lp.lopnWidth.x * std::fabs(ScaleX(hdc));
  QPen pen(ToQColor(p->lp.lopnColor));
  pen.setWidthF(std::max(1.0, w));
  // A cosmetic pen keeps its pixel width under the painter's transform, so a zero-width pen stays
  // one pixel thin.
  pen.setCosmetic(onePixel);
  // Only the dash part of lopnStyle is read. Every style not listed, PS_SOLID and PS_INSIDEFRAME
  // included, draws as a solid line.
  switch (p->lp.lopnStyle & PS_STYLE_MASK) {
    case PS_DASH: pen.setStyle(Qt::DashLine); break;
    case PS_DOT: pen.setStyle(Qt::DotLine); break;
    case PS_DASHDOT: pen.setStyle(Qt::DashDotLine); break;
    case PS_DASHDOTDOT: pen.setStyle(Qt::DashDotDotLine); break;
    default: pen.setStyle(Qt::SolidLine); break;
  }
  DWORD ext = p->extStyle;
  // When both cap bits are set, flat wins over square, and when both join bits are set, miter wins
  // over bevel. With neither bit set the cap or join is round.
  pen.setCapStyle((ext & PS_ENDCAP_FLAT) ? Qt::FlatCap : ((ext & PS_ENDCAP_SQUARE) ? Qt::SquareCap : Qt::RoundCap));
  pen.setJoinStyle((ext & PS_JOIN_MITER) ? Qt::MiterJoin : ((ext & PS_JOIN_BEVEL) ? Qt::BevelJoin : Qt::RoundJoin));
  // A zero extStyle replaces the round defaults picked above with flat caps and miter joins.
  if (ext == 0) {
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
  }
  return pen;
}

// Fills a device rectangle with a brush handle that may also be a system colour index. Nothing is
// drawn without a painter or when the brush resolves to NoBrush.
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
  // The old position is handed back in logical units, as stored, before it is replaced.
  if (lppt != nullptr) *lppt = {hdc->st.current.x(), hdc->st.current.y()};
  hdc->st.current = QPoint(x, y);
  return TRUE;
}

// Draws from the current position to (x, y), then moves the current position there. The move also
// happens on a DC with no painter, so a later LineTo still starts from the right point.
BOOL LineTo(HDC hdc, int x, int y) {
  if (!IsLiveDC(hdc)) return FALSE;
  if (QPainter* p = PreparePainter(hdc)) {
    p->setPen(DevicePen(hdc));
    // With antialiasing off, one-pixel lines land on whole pixels rather than blending into two.
    p->setRenderHint(QPainter::Antialiasing, false);
    QPointF a = LogicalToDevice(hdc, hdc->st.current.x(), hdc->st.current.y());
    QPointF b = LogicalToDevice(hdc, x, y);
    // GDI leaves out the last pixel of a line.
    if (p->pen().widthF() <= 1.0 && a != b) {
      QPointF d = b - a;
      double len = std::hypot(d.x(), d.y());
      // The end is pulled back half a pixel along the line. For example, (0,0) to (10,0) ends at
      // (9.5,0), so pixel 10 is not covered. The check for a != b keeps len from being zero. Pens
      // wider than one pixel are drawn to the full end.
      b -= d / len * 0.5;
    }
    p->drawLine(a, b);
  }
  hdc->st.current = QPoint(x, y);
  return TRUE;
}

namespace {
// Maps each logical point through the DC's mapping into one device-space polygon.
QPolygonF DevicePolygon(HDC hdc, const POINT* apt, int cpt) {
  QPolygonF poly;
  for (int i = 0; i < cpt; ++i) poly << LogicalToDevice(hdc, apt[i].x, apt[i].y);
  return poly;
}
}  // namespace

// Fewer than two points is refused. The current position is neither read nor moved.
BOOL Polyline(HDC hdc, const POINT* apt, int cpt) {
  if (!IsLiveDC(hdc) || apt == nullptr || cpt < 2) return FALSE;
  if (QPainter* p = PreparePainter(hdc)) {
    p->setPen(DevicePen(hdc));
    // Antialiasing is on only when the mapping shrinks the drawing (ScaleX below 1).
    p->setRenderHint(QPainter::Antialiasing, ScaleX(hdc) < 1.0);
    p->drawPolyline(DevicePolygon(hdc, apt, cpt));
  }
  return TRUE;
}

// Fills with the DC's brush and outlines with its pen. Two points are accepted, giving a polygon
// with no area.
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
  QPointF a = LogicalToDevice(hdc, left, top);
  QPointF b = LogicalToDevice(hdc, right, bottom);
  // The corners are put in order, so a mapping that flips an axis still yields a rectangle with
  // positive width and height.
  return QRectF(QPointF(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
                QPointF(std::max(a.x(), b.x()), std::max(a.y(), b.y())));
}
// Shared path for Rectangle, RoundRect and Ellipse. A DC with no painter returns TRUE without
// drawing. The draw callback gets the rectangle already inset for the pen.
template <class DrawFn>
BOOL DrawShape(HDC hdc, int left, int top, int right, int bottom, DrawFn draw) {
  if (!IsLiveDC(hdc)) return FALSE;
  QPainter* p = PreparePainter(hdc);
  if (p == nullptr) return TRUE;
  QRectF r = ShapeRect(hdc, left, top, right, bottom);
  QPen pen = DevicePen(hdc);
  double w = pen.style() == Qt::NoPen ? 0.0 : pen.widthF();
  // The inset is half the pen width on each side, so the outer edge of the stroke lies on r. For
  // example, a 2-pixel pen on 0..10 strokes around 1..9 and covers 0..10.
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
  // width and height are the full sizes of the corner ellipse, so they are halved into radii and
  // scaled like coordinates. For example, width 8 at ScaleX 1 gives rx 4.
  double rx = width * ScaleX(hdc) / 2;
  double ry = height * ScaleY(hdc) / 2;
  return DrawShape(hdc, left, top, right, bottom,
                   [rx, ry](QPainter* p, const QRectF& r) { p->drawRoundedRect(r, rx, ry); });
}
BOOL Ellipse(HDC hdc, int left, int top, int right, int bottom) {
  return DrawShape(hdc, left, top, right, bottom, [](QPainter* p, const QRectF& r) {
    // Set inside the callback because DrawShape has just turned antialiasing off. Only ellipses
    // are drawn smooth.
    p->setRenderHint(QPainter::Antialiasing, true);
    p->drawEllipse(r);
  });
}

// Returns 1 even on a DC that cannot draw. hbr may be a COLOR_xxx + 1 value, which
// FillRectWithBrush resolves.
int FillRect(HDC hDC, const RECT* lprc, HBRUSH hbr) {
  if (!IsLiveDC(hDC) || lprc == nullptr) return 0;
  if (QPainter* p = PreparePainter(hDC)) {
    FillRectWithBrush(p, DeviceRect(hDC, lprc->left, lprc->top, lprc->right, lprc->bottom), hbr);
  }
  return 1;
}

// Draws four one-pixel strips along the edges of r. QRect's right() and bottom() are the last
// pixels inside, so the frame stays within the filled area. Unlike FillRect, a COLOR_xxx + 1 value
// is not resolved here.
int FrameRect(HDC hDC, const RECT* lprc, HBRUSH hbr) {
  if (!IsLiveDC(hDC) || lprc == nullptr) return 0;
  if (QPainter* p = PreparePainter(hDC)) {
    QRect r = DeviceRect(hDC, lprc->left, lprc->top, lprc->right, lprc->bottom);
    QBrush b = BrushOf(hbr);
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
    p->save();
    // NotDestination inverts each destination pixel, so the black fill colour only supplies
    // coverage. save/restore keeps the raster mode from leaking into later calls on the same
    // painter.
    p->setCompositionMode(QPainter::RasterOp_NotDestination);
    p->fillRect(DeviceRect(hDC, lprc->left, lprc->top, lprc->right, lprc->bottom), Qt::black);
    p->restore();
  }
  return TRUE;
}

BOOL DrawFocusRect(HDC hDC, const RECT* lprc) {
  if (!IsLiveDC(hDC) || lprc == nullptr) return FALSE;
  if (QPainter* p = PreparePainter(hDC)) {
    // Right and bottom are pulled in by one pixel before the frame is dotted.
    PaintFocusRect(p, DeviceRect(hDC, lprc->left, lprc->top, lprc->right, lprc->bottom).adjusted(0, 0, -1, -1));
  }
  return TRUE;
}

namespace zel {
// Inverts a dotted frame on the painter. An empty rectangle is ignored.
void PaintFocusRect(QPainter* painter, const QRect& rect) {
  if (painter == nullptr || rect.width() <= 0 || rect.height() <= 0) return;
  // Every other pixel of the frame inverted, starting at the corner, as the
  // system's focus rectangle (drawn twice, it is gone).
  painter->save();
  painter->setCompositionMode(QPainter::RasterOp_NotDestination);
  auto dot = [&](int x, int y) {
    // The parity of the offset from the top-left corner picks the dots. For example, on a
    // rectangle at 0,0, the pixels (0,0), (2,0) and (1,3) are inverted and (1,0) is not.
    if (((x - rect.left() + y - rect.top()) & 1) == 0) painter->fillRect(QRect(x, y, 1, 1), Qt::black);
  };
  for (int x = rect.left(); x <= rect.right(); ++x) {
    dot(x, rect.top());
    // A one-row rectangle would otherwise invert the same pixels twice, which cancels them out.
    if (rect.bottom() != rect.top()) dot(x, rect.bottom());
  }
  // The side columns skip the top and bottom rows, whose pixels the first loop already handled.
  for (int y = rect.top() + 1; y < rect.bottom(); ++y) {
    dot(rect.left(), y);
    if (rect.right() != rect.left()) dot(rect.right(), y);
  }
  painter->restore();
}
}  // namespace zel

// Paints 3D borders using the system colours. Each ring paints its top and left edges in one
// colour and its bottom and right edges in another. The bottom and right edges come second, so
// they win at the corners. The rectangle passed in is never changed.
BOOL DrawEdge(HDC hdc, LPRECT qrc, UINT edge, UINT grfFlags) {
  if (!IsLiveDC(hdc) || qrc == nullptr) return FALSE;
  QPainter* p = PreparePainter(hdc);
  if (p == nullptr) return TRUE;
  QRect r = DeviceRect(hdc, qrc->left, qrc->top, qrc->right, qrc->bottom);
  auto line = [&](int ring, COLORREF tl, COLORREF br) {
    // Ring 0 is the outer pixel frame and ring 1 is the frame just inside it.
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
  if (grfFlags & BF_FLAT) {
    // BF_FLAT ignores the edge bits and draws a single outer ring in the shadow colour.
    line(0, sh, sh);
  } else {
    // For example, EDGE_RAISED (raised outer and raised inner) gives light over dark shadow
    // outside, and highlight over shadow inside.
    if (edge & BDR_RAISEDOUTER) line(0, lt, dk);
    if (edge & BDR_SUNKENOUTER) line(0, sh, hi);
    if (edge & BDR_RAISEDINNER) line(1, hi, sh);
    if (edge & BDR_SUNKENINNER) line(1, dk, lt);
  }
  // The face fill always starts two pixels in, even when only one ring was drawn.
  if (grfFlags & BF_MIDDLE) p->fillRect(r.adjusted(2, 2, -2, -2), ToQColor(GetSysColor(COLOR_BTNFACE)));
  return TRUE;
}

// Returns the requested colour, not the colour actually stored, even on a DC that cannot draw.
COLORREF SetPixel(HDC hdc, int x, int y, COLORREF color) {
  if (!IsLiveDC(hdc)) return CLR_INVALID;
  if (QPainter* p = PreparePainter(hdc)) {
    QPoint d = LogicalToDevicePoint(hdc, x, y);
    p->fillRect(QRect(d, QSize(1, 1)), ToQColor(color));
  }
  return color;
}

// Pixels can only be read back from a memory DC that has a bitmap selected. A point outside the
// image gives CLR_INVALID, and alpha is dropped.
COLORREF GetPixel(HDC hdc, int x, int y) {
  if (!IsLiveDC(hdc) || hdc->kind != HDC__::kMemory) return CLR_INVALID;
  HBITMAP__* b = BitmapObj(hdc->st.bitmap);
  if (b == nullptr) return CLR_INVALID;
  QPoint d = LogicalToDevicePoint(hdc, x, y);
  const QImage& img = PixelsOf(b);
  if (!img.rect().contains(d)) return CLR_INVALID;
  QRgb px = img.pixel(d);
  return RGB(qRed(px), qGreen(px), qBlue(px));
}

// Only BLACKNESS, WHITENESS and DSTINVERT are told apart. Every other raster op, PATCOPY and
// PATINVERT alike, fills the area with the DC's brush.
BOOL PatBlt(HDC hdc, int x, int y, int w, int h, DWORD rop) {
  if (!IsLiveDC(hdc)) return FALSE;
  QPainter* p = PreparePainter(hdc);
  if (p == nullptr) return TRUE;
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
// Returns null unless the DC is a memory DC with a bitmap selected, which makes Blit fail.
const QImage* SourceImage(HDC hdcSrc) {
  if (!IsLiveDC(hdcSrc) || hdcSrc->kind != HDC__::kMemory) return nullptr;
  HBITMAP__* b = BitmapObj(hdcSrc->st.bitmap);
  return b != nullptr ? &PixelsOf(b) : nullptr;
}

// Shared path for the blit calls. dst and src are already in device pixels. A DC with no painter
// still returns TRUE.
BOOL Blit(HDC hdcDest, const QRect& dst, HDC hdcSrc, const QRect& src, DWORD rop, const QColor* transparent) {
  if (!IsLiveDC(hdcDest)) return FALSE;
  QPainter* p = PreparePainter(hdcDest);
  if (p == nullptr) return TRUE;
  // These two raster ops need no source, so they work with a null or non-memory source DC.
  if (rop == BLACKNESS || rop == WHITENESS) {
    p->fillRect(dst, rop == BLACKNESS ? Qt::black : Qt::white);
    return TRUE;
  }
  const QImage* img = SourceImage(hdcSrc);
  if (img == nullptr) return FALSE;
  // A source that is the destination's own bitmap is copied first.
  QImage part = img->copy(src);
  if (transparent != nullptr) {
    // The conversion gives every pixel an alpha channel. Pixels whose RGB equals the key, whatever
    // their alpha, are set to 0, which is fully transparent.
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
    // SRCCOPY and every raster op not listed replace the destination, alpha included. With a
    // colour key, SourceOver lets the cleared pixels leave the destination showing.
    default:
      p->setCompositionMode(transparent != nullptr ? QPainter::CompositionMode_SourceOver
                                                   : QPainter::CompositionMode_Source);
      break;
  }
  // Smooth scaling is used only when the copy is stretched.
  p->setRenderHint(QPainter::SmoothPixmapTransform, dst.size() != src.size());
  p->drawImage(dst, part);
  p->restore();
  return TRUE;
}
}  // namespace

BOOL BitBlt(HDC hdc, int x, int y, int cx, int cy, HDC hdcSrc, int x1, int y1, DWORD rop) {
  if (!IsLiveDC(hdc)) return FALSE;
  QRect dst = DeviceRect(hdc, x, y, x + cx, y + cy);
  QRect src = IsLiveDC(hdcSrc) ? DeviceRect(hdcSrc, x1, y1, x1 + cx, y1 + cy) : QRect();
  // The source takes the destination's device size, so BitBlt never stretches even when the two
  // DCs map at different scales. For example, cx 10 at destination scale 2 copies 20 source
  // pixels.
  if (IsLiveDC(hdcSrc)) src.setSize(dst.size());
  return Blit(hdc, dst, hdcSrc, src, rop, nullptr);
}

BOOL StretchBlt(HDC hdcDest, int xDest, int yDest, int wDest, int hDest, HDC hdcSrc, int xSrc, int ySrc, int wSrc,
                int hSrc, DWORD rop) {
  if (!IsLiveDC(hdcDest)) return FALSE;
  QRect dst = DeviceRect(hdcDest, xDest, yDest, xDest + wDest, yDest + hDest);
  QRect src = IsLiveDC(hdcSrc) ? DeviceRect(hdcSrc, xSrc, ySrc, xSrc + wSrc, ySrc + hSrc) : QRect();
  // Both rectangles keep their own sizes, and drawImage scales src to fit dst.
  return Blit(hdcDest, dst, hdcSrc, src, rop, nullptr);
}

BOOL TransparentBlt(HDC hdcDest, int xoriginDest, int yoriginDest, int wDest, int hDest, HDC hdcSrc, int xoriginSrc,
                    int yoriginSrc, int wSrc, int hSrc, UINT crTransparent) {
  if (!IsLiveDC(hdcDest)) return FALSE;
  QRect dst = DeviceRect(hdcDest, xoriginDest, yoriginDest, xoriginDest + wDest, yoriginDest + hDest);
  QRect src =
      IsLiveDC(hdcSrc) ? DeviceRect(hdcSrc, xoriginSrc, yoriginSrc, xoriginSrc + wSrc, yoriginSrc + hSrc) : QRect();
  QColor key = ToQColor(crTransparent);
  // Always a colour-keyed SRCCOPY. Any pixel equal to crTransparent is left undrawn.
  return Blit(hdcDest, dst, hdcSrc, src, SRCCOPY, &key);
}

// Decodes the whole DIB, then draws the requested part of it. The colour-use and raster-op
// arguments are ignored. A DC that cannot draw still decodes the DIB and reports SrcHeight lines.
int StretchDIBits(HDC hdc, int xDest, int yDest, int DestWidth, int DestHeight, int xSrc, int ySrc, int SrcWidth,
                  int SrcHeight, const void* lpBits, const BITMAPINFO* lpbmi, UINT, DWORD) {
  if (!IsLiveDC(hdc) || lpBits == nullptr || lpbmi == nullptr) return 0;
  // Every depth of a DIB, palettes included.
  QImage img;
  if (!DecodeDib(lpbmi, lpBits, &img)) return 0;
  QPainter* p = PreparePainter(hdc);
  if (p != nullptr) {
    p->setRenderHint(QPainter::SmoothPixmapTransform, true);
    p->drawImage(DeviceRect(hdc, xDest, yDest, xDest + DestWidth, yDest + DestHeight), img,
                 QRect(xSrc, ySrc, SrcWidth, SrcHeight));
  }
  // SrcHeight is reported as the number of lines drawn.
  return SrcHeight;
}

// Draws one to one, because the source and destination sizes are the same. The start-scan argument
// is ignored, and on success the call reports cLines.
int SetDIBitsToDevice(HDC hdc, int xDest, int yDest, DWORD w, DWORD h, int xSrc, int ySrc, UINT, UINT cLines,
                      const void* lpvBits, const BITMAPINFO* lpbmi, UINT ColorUse) {
  return StretchDIBits(hdc, xDest, yDest, static_cast<int>(w), static_cast<int>(h), xSrc, ySrc, static_cast<int>(w),
                       static_cast<int>(h), lpvBits, lpbmi, ColorUse, SRCCOPY) != 0
             ? static_cast<int>(cLines)
             : 0;
}

BOOL FrameRgn(HDC hdc, HRGN hrgn, HBRUSH hbr, int w, int h) {
  if (!IsLiveDC(hdc) || w < 1 || h < 1) return FALSE;
  HRGN__* r = RegionObj(hrgn);
  if (r == nullptr) return FALSE;
  // The frame is what the region loses when it shrinks by w and h on every
  // side: its outline, drawn inside it.
  QRegion inner = r->region.intersected(r->region.translated(w, 0)).intersected(r->region.translated(-w, 0));
  inner = inner.intersected(r->region.translated(0, h)).intersected(r->region.translated(0, -h));
  QRegion frame = r->region.subtracted(inner);
  if (QPainter* p = PreparePainter(hdc)) {
    QBrush b = BrushOf(hbr);
    // Region rectangles use inclusive edges, so 1 is added to get the exclusive right and bottom
    // that DeviceRect expects.
    for (const QRect& rc : frame) p->fillRect(DeviceRect(hdc, rc.left(), rc.top(), rc.right() + 1, rc.bottom() + 1), b);
  }
  return TRUE;
}

BOOL FillRgn(HDC hdc, HRGN hrgn, HBRUSH hbr) {
  if (!IsLiveDC(hdc)) return FALSE;
  HRGN__* r = RegionObj(hrgn);
  if (r == nullptr) return FALSE;
  if (QPainter* p = PreparePainter(hdc)) {
    QBrush b = BrushOf(hbr);
    // Each rectangle of the region is filled on its own, converted from inclusive edges to
    // exclusive right and bottom.
    for (const QRect& rc : r->region) {
      POINT pts[2] = {{rc.left(), rc.top()}, {rc.right() + 1, rc.bottom() + 1}};
      p->fillRect(DeviceRect(hdc, pts[0].x, pts[0].y, pts[1].x, pts[1].y), b);
    }
  }
  return TRUE;
}
