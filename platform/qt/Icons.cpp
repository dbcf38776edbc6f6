// Icons.cpp - pictures of the Qt backend: packed DIBs (bitmap resources and
// the colour part of icons), icons (RT_GROUP_ICON / RT_ICON), cursors, and
// drawing icons. Image lists are in ImageList.cpp.
//
// In platform/qt. The DIB reader checks every size against the data it
// is given, so a damaged resource gives no picture rather than a read past
// its end.
#include "GdiObjects_p.h"

#include <QApplication>
#include <QBuffer>
#include <QByteArray>
#include <QCursor>
#include <QGuiApplication>
#include <QIcon>
#include <QImageReader>
#include <QPixmap>
#include <QStyle>

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <tuple>
#include <vector>

namespace zel {

namespace {
// Reads an image of a known format with the toolkit's own reader for it.
// Without asking the image plug-ins first, which would load every one of
// them to learn that none reads this format.
bool ReadImageOfFormat(const BYTE* data, size_t size, const char* format, QImage* pOut) {
  const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  QBuffer buffer;
  buffer.setData(bytes);
  if (!buffer.open(QIODevice::ReadOnly)) return false;
  QImageReader reader(&buffer, format);
  reader.setAutoDetectImageFormat(false);
  return reader.read(pOut);
}

}  // namespace

bool DecodePackedDib(const BYTE* p, size_t size, bool bIconMask, QImage* pOut) {
  if (p == nullptr || size < sizeof(BITMAPINFOHEADER) || pOut == nullptr) return false;
  BITMAPINFOHEADER bh;
  std::memcpy(&bh, p, sizeof(bh));
  if (bh.biSize < sizeof(BITMAPINFOHEADER) || bh.biSize > size) {
    // The old BITMAPCOREHEADER form is not used by our resources.
    return false;
  }
  // Every field is checked against its range before any arithmetic on it.
  int w = bh.biWidth;
  int h = 0;
  bool topDown = false;
  if (!DibRows(bh.biHeight, &h, &topDown)) return false;
  if (bIconMask) h /= 2;
  if (w <= 0 || h <= 0 || w > 16384 || h > 16384) return false;
  int bpp = bh.biBitCount;
  if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32) return false;
  if (bh.biCompression != BI_RGB && !(bh.biCompression == BI_BITFIELDS && (bpp == 16 || bpp == 32))) {
    // Run-length bitmaps: the toolkit's reader, through a file header.
    if (bIconMask || size > 0x7FFFFFFF - sizeof(BITMAPFILEHEADER)) return false;
    DWORD colours = bh.biClrUsed != 0 ? bh.biClrUsed : (bpp <= 8 ? (1u << bpp) : 0);
    if (colours > 256) return false;
    std::vector<BYTE> file(sizeof(BITMAPFILEHEADER) + size);
    BITMAPFILEHEADER fh = {0x4D42, static_cast<DWORD>(file.size()), 0, 0, 0};
    fh.bfOffBits = static_cast<DWORD>(sizeof(BITMAPFILEHEADER) + bh.biSize + colours * 4);
    std::memcpy(file.data(), &fh, sizeof(fh));
    std::memcpy(file.data() + sizeof(fh), p, size);
    QImage img;
    if (!ReadImageOfFormat(file.data(), file.size(), "BMP", &img)) return false;
    *pOut = img.convertToFormat(QImage::Format_ARGB32);
    return true;
  }
  size_t pos = bh.biSize;
  DWORD masks[3] = {0x7C00, 0x03E0, 0x001F};
  if (bpp == 32) {
    masks[0] = 0x00FF0000;
    masks[1] = 0x0000FF00;
    masks[2] = 0x000000FF;
  }
  if (bh.biCompression == BI_BITFIELDS) {
    if (bh.biSize == sizeof(BITMAPINFOHEADER)) {
      if (size - pos < 12) return false;
      std::memcpy(masks, p + pos, 12);
      pos += 12;
    } else {
      std::memcpy(masks, p + sizeof(BITMAPINFOHEADER), std::min<size_t>(12, bh.biSize - sizeof(BITMAPINFOHEADER)));
    }
  }
  std::vector<QRgb> palette;
  if (bpp <= 8) {
    DWORD n = bh.biClrUsed != 0 ? bh.biClrUsed : (1u << bpp);
    if (n > 256) return false;
    if (size - pos < static_cast<size_t>(n) * 4) return false;
    for (DWORD i = 0; i < n; ++i) {
      const BYTE* q = p + pos + i * 4;
      palette.push_back(qRgb(q[2], q[1], q[0]));
    }
    pos += static_cast<size_t>(n) * 4;
  }
  size_t stride = ((static_cast<size_t>(w) * bpp + 31) / 32) * 4;
  size_t colourBytes = stride * h;
  if (size - pos < colourBytes) return false;
  const BYTE* bits = p + pos;
  size_t maskStride = ((static_cast<size_t>(w) + 31) / 32) * 4;
  const BYTE* mask = nullptr;
  if (bIconMask && size - pos - colourBytes >= maskStride * h) mask = bits + colourBytes;

  auto shiftOf = [](DWORD m) {
    int s = 0;
    while (m != 0 && (m & 1) == 0) {
      m >>= 1;
      ++s;
    }
    return s;
  };
  auto scale = [](DWORD v, DWORD m, int shift) -> int {
    DWORD maxv = m >> shift;
    if (maxv == 0) return 0;
    return static_cast<int>(((v & m) >> shift) * 255 / maxv);
  };
  QImage img(w, h, QImage::Format_ARGB32);
  bool anyAlpha = false;
  for (int y = 0; y < h; ++y) {
    int row = topDown ? y : h - 1 - y;
    const BYTE* line = bits + static_cast<size_t>(row) * stride;
    auto* out = reinterpret_cast<QRgb*>(img.scanLine(y));
    // One loop per depth; every depth but 32 is opaque.
    auto fromPalette = [&palette](int idx) -> QRgb {
      return (idx < static_cast<int>(palette.size()) ? palette[static_cast<size_t>(idx)] : 0) | 0xFF000000u;
    };
    switch (bpp) {
      case 1:
        for (int x = 0; x < w; ++x) out[x] = fromPalette((line[x / 8] >> (7 - x % 8)) & 1);
        break;
      case 4:
        for (int x = 0; x < w; ++x) out[x] = fromPalette((x % 2 == 0) ? (line[x / 2] >> 4) : (line[x / 2] & 0x0F));
        break;
      case 8:
        for (int x = 0; x < w; ++x) out[x] = fromPalette(line[x]);
        break;
      case 16:
        for (int x = 0; x < w; ++x) {
          DWORD v = static_cast<DWORD>(line[x * 2] | (line[x * 2 + 1] << 8));
          out[x] = qRgb(scale(v, masks[0], shiftOf(masks[0])), scale(v, masks[1], shiftOf(masks[1])),
                        scale(v, masks[2], shiftOf(masks[2])));
        }
        break;
      case 24:
        for (int x = 0; x < w; ++x) out[x] = qRgb(line[x * 3 + 2], line[x * 3 + 1], line[x * 3]);
        break;
      case 32:
        for (int x = 0; x < w; ++x) {
          const BYTE* q = line + x * 4;
          if (bh.biCompression == BI_BITFIELDS) {
            DWORD v;
            std::memcpy(&v, q, 4);
            out[x] = qRgba(scale(v, masks[0], shiftOf(masks[0])), scale(v, masks[1], shiftOf(masks[1])),
                           scale(v, masks[2], shiftOf(masks[2])), q[3]);
          } else {
            out[x] = qRgba(q[2], q[1], q[0], q[3]);
          }
          if (q[3] != 0) anyAlpha = true;
        }
        break;
      default: break;
    }
  }
  if (bpp == 32 && !anyAlpha) {
    // An old 32-bit bitmap without alpha: opaque.
    for (int y = 0; y < h; ++y) {
      auto* out = reinterpret_cast<QRgb*>(img.scanLine(y));
      for (int x = 0; x < w; ++x) out[x] |= 0xFF000000u;
    }
  }
  if (mask != nullptr && !(bpp == 32 && anyAlpha)) {
    for (int y = 0; y < h; ++y) {
      int row = topDown ? y : h - 1 - y;
      const BYTE* line = mask + static_cast<size_t>(row) * maskStride;
      auto* out = reinterpret_cast<QRgb*>(img.scanLine(y));
      for (int x = 0; x < w; ++x) {
        if ((line[x / 8] >> (7 - x % 8)) & 1) out[x] = 0;
      }
    }
  }
  *pOut = img;
  return true;
}

HICON CreateIconFromImage(const QImage& image, bool bShared) {
  auto* icon = new HICON__;
  icon->image = image.convertToFormat(QImage::Format_ARGB32);
  icon->shared = bShared;
  return icon;
}

const QImage* ImageOfIcon(HICON hIcon) {
  if (hIcon == nullptr || hIcon->cursorShape >= 0) return nullptr;
  return &hIcon->image;
}

}  // namespace zel

using namespace zel;

namespace {
struct SharedKey {
  HINSTANCE inst;
  std::string name;
  int cx;
  int cy;
  UINT type;
  bool operator<(const SharedKey& o) const {
    return std::tie(inst, name, cx, cy, type) < std::tie(o.inst, o.name, o.cx, o.cy, o.type);
  }
};
// Shared images, the system icons and cursors live as long as the process
// (as on Windows), so their tables are never destroyed: nothing may free
// them while other statics still use them.
NeverDestroyed<std::map<SharedKey, HANDLE>> s_sharedImages;
NeverDestroyed<std::map<UINT_PTR, HICON>> s_systemIcons;
NeverDestroyed<std::map<UINT_PTR, HCURSOR>> s_systemCursors;
std::string NameKey(LPCSTR name) {
  if (IS_INTRESOURCE(name)) return "#" + std::to_string(reinterpret_cast<UINT_PTR>(name));
  return name != nullptr ? name : "";
}

HICON SystemIcon(LPCSTR name) {
  UINT_PTR id = reinterpret_cast<UINT_PTR>(name);
  auto it = s_systemIcons->find(id);
  if (it != s_systemIcons->end()) return it->second;
  EnsureGuiApplication();
  QStyle::StandardPixmap sp = QStyle::SP_MessageBoxInformation;
  switch (id) {
    case 32513: sp = QStyle::SP_MessageBoxCritical; break;
    case 32514: sp = QStyle::SP_MessageBoxQuestion; break;
    case 32515: sp = QStyle::SP_MessageBoxWarning; break;
    case 32516: sp = QStyle::SP_MessageBoxInformation; break;
    default: sp = QStyle::SP_DesktopIcon; break;
  }
  QImage img = QApplication::style()->standardIcon(sp).pixmap(32, 32).toImage();
  if (img.isNull()) {
    img = QImage(32, 32, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
  }
  HICON h = CreateIconFromImage(img, true);
  (*s_systemIcons)[id] = h;
  return h;
}
}  // namespace

HICON CreateIconFromResourceEx(const BYTE* presbits, DWORD dwResSize, BOOL fIcon, DWORD, int cxDesired, int cyDesired,
                               UINT Flags) {
  if (presbits == nullptr || dwResSize < 8 || !fIcon) return nullptr;
  QImage img;
  static const BYTE kPng[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  if (std::memcmp(presbits, kPng, 8) == 0) {
    if (!ReadImageOfFormat(presbits, dwResSize, "PNG", &img)) return nullptr;
    img = img.convertToFormat(QImage::Format_ARGB32);
  } else if (!DecodePackedDib(presbits, dwResSize, true, &img)) {
    return nullptr;
  }
  if ((Flags & LR_DEFAULTSIZE) && cxDesired == 0) cxDesired = GetSystemMetrics(SM_CXICON);
  if ((Flags & LR_DEFAULTSIZE) && cyDesired == 0) cyDesired = GetSystemMetrics(SM_CYICON);
  if (cxDesired > 0 && cyDesired > 0 && (img.width() != cxDesired || img.height() != cyDesired)) {
    img = img.scaled(cxDesired, cyDesired, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  }
  return CreateIconFromImage(img, (Flags & LR_SHARED) != 0);
}

HANDLE LoadImage(HINSTANCE hInst, LPCSTR name, UINT type, int cx, int cy, UINT fuLoad) {
  if (name == nullptr) return nullptr;
  EnsureGuiApplication();
  if (fuLoad & LR_LOADFROMFILE) {
    QImage img;
    if (!img.load(ToQt(name))) return nullptr;
    if (type == IMAGE_BITMAP) return CreateBitmapFromImage(img);
    if (cx > 0 && cy > 0) img = img.scaled(cx, cy, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return CreateIconFromImage(img, false);
  }
  if (hInst == nullptr && type == IMAGE_ICON && IS_INTRESOURCE(name)) return SystemIcon(name);
  if (hInst == nullptr && type == IMAGE_CURSOR) return LoadCursor(nullptr, name);
  if (hInst == nullptr) hInst = AfxFindResourceHandle(name, type == IMAGE_BITMAP ? RT_BITMAP : RT_GROUP_ICON);
  if ((fuLoad & LR_DEFAULTSIZE) && cx == 0) cx = GetSystemMetrics(SM_CXICON);
  if ((fuLoad & LR_DEFAULTSIZE) && cy == 0) cy = GetSystemMetrics(SM_CYICON);
  SharedKey key{hInst, NameKey(name), cx, cy, type};
  if (fuLoad & LR_SHARED) {
    auto it = s_sharedImages->find(key);
    if (it != s_sharedImages->end()) return it->second;
  }
  HANDLE result = nullptr;
  if (type == IMAGE_BITMAP) {
    result = LoadBitmap(hInst, name);
  } else if (type == IMAGE_ICON) {
    const BYTE* dir = nullptr;
    DWORD dirSize = 0;
    if (!GetResourceBytes(hInst, name, RT_GROUP_ICON, &dir, &dirSize) || dirSize < 6) return nullptr;
    WORD count;
    std::memcpy(&count, dir + 4, 2);
    if (dirSize < 6u + 14u * count) return nullptr;
    int id = LookupIconIdFromDirectoryEx(dir, TRUE, cx > 0 ? cx : 32, cy > 0 ? cy : 32, LR_DEFAULTCOLOR);
    if (id == 0) return nullptr;
    const BYTE* bits = nullptr;
    DWORD size = 0;
    if (!GetResourceBytes(hInst, MAKEINTRESOURCE(id), RT_ICON, &bits, &size)) return nullptr;
    result = CreateIconFromResourceEx(bits, size, TRUE, 0x00030000, cx > 0 ? cx : 32, cy > 0 ? cy : 32,
                                      (fuLoad & LR_SHARED) ? LR_SHARED : 0);
  }
  if (result != nullptr && (fuLoad & LR_SHARED)) (*s_sharedImages)[key] = result;
  return result;
}

HICON LoadIcon(HINSTANCE hInstance, LPCSTR lpIconName) {
  if (hInstance == nullptr && IS_INTRESOURCE(lpIconName)) return SystemIcon(lpIconName);
  return static_cast<HICON>(LoadImage(hInstance, lpIconName, IMAGE_ICON, 0, 0, LR_DEFAULTSIZE | LR_SHARED));
}

HICON CreateIconIndirect(PICONINFO piconinfo) {
  if (piconinfo == nullptr) return nullptr;
  QImage* colour = ImageOfBitmap(piconinfo->hbmColor);
  QImage* mask = ImageOfBitmap(piconinfo->hbmMask);
  if (colour == nullptr) return nullptr;
  QImage img = colour->convertToFormat(QImage::Format_ARGB32);
  if (mask != nullptr && mask->size() == img.size()) {
    for (int y = 0; y < img.height(); ++y) {
      for (int x = 0; x < img.width(); ++x) {
        if (qGray(mask->pixel(x, y)) > 127) img.setPixel(x, y, 0);
      }
    }
  }
  HICON h = CreateIconFromImage(img, false);
  h->cursor = !piconinfo->fIcon;
  h->hotX = static_cast<int>(piconinfo->xHotspot);
  h->hotY = static_cast<int>(piconinfo->yHotspot);
  return h;
}

BOOL GetIconInfo(HICON hIcon, PICONINFO piconinfo) {
  if (hIcon == nullptr || piconinfo == nullptr) return FALSE;
  piconinfo->fIcon = hIcon->cursor ? FALSE : TRUE;
  piconinfo->xHotspot = static_cast<DWORD>(hIcon->cursor ? hIcon->hotX : hIcon->image.width() / 2);
  piconinfo->yHotspot = static_cast<DWORD>(hIcon->cursor ? hIcon->hotY : hIcon->image.height() / 2);
  piconinfo->hbmColor = CreateBitmapFromImage(hIcon->image);
  // The mask: white where the icon is transparent, made row by row.
  const QImage colour = hIcon->image.convertToFormat(QImage::Format_ARGB32);
  QImage mask(colour.size(), QImage::Format_ARGB32);
  for (int y = 0; y < mask.height(); ++y) {
    const auto* in = reinterpret_cast<const QRgb*>(colour.constScanLine(y));
    auto* out = reinterpret_cast<QRgb*>(mask.scanLine(y));
    for (int x = 0; x < mask.width(); ++x) out[x] = qAlpha(in[x]) == 0 ? qRgb(255, 255, 255) : qRgb(0, 0, 0);
  }
  piconinfo->hbmMask = CreateBitmapFromImage(mask);
  return TRUE;
}

HICON CopyIcon(HICON hIcon) {
  if (hIcon == nullptr) return nullptr;
  HICON h = CreateIconFromImage(hIcon->image, false);
  h->cursor = hIcon->cursor;
  h->cursorShape = hIcon->cursorShape;
  return h;
}

BOOL DestroyIcon(HICON hIcon) {
  if (hIcon == nullptr) return FALSE;
  if (hIcon->shared) return TRUE;
  delete hIcon;
  return TRUE;
}

BOOL DrawIconEx(HDC hdc, int xLeft, int yTop, HICON hIcon, int cxWidth, int cyWidth, UINT, HBRUSH hbrFlickerFreeDraw,
                UINT diFlags) {
  if (!IsLiveDC(hdc) || hIcon == nullptr) return FALSE;
  const QImage& img = hIcon->image;
  int cx = cxWidth;
  int cy = cyWidth;
  if (cx == 0) cx = (diFlags & DI_DEFAULTSIZE) ? GetSystemMetrics(SM_CXICON) : img.width();
  if (cy == 0) cy = (diFlags & DI_DEFAULTSIZE) ? GetSystemMetrics(SM_CYICON) : img.height();
  QPainter* p = PreparePainter(hdc);
  if (p == nullptr) return TRUE;
  QPointF a = LogicalToDevice(hdc, xLeft, yTop);
  QPointF b = LogicalToDevice(hdc, xLeft + cx, yTop + cy);
  QRectF r(QPointF(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
           QPointF(std::max(a.x(), b.x()), std::max(a.y(), b.y())));
  p->save();
  if (hbrFlickerFreeDraw != nullptr) FillRectWithBrush(p, r.toAlignedRect(), hbrFlickerFreeDraw);
  p->setCompositionMode(QPainter::CompositionMode_SourceOver);
  p->setRenderHint(QPainter::SmoothPixmapTransform, true);
  if ((diFlags & DI_NORMAL) == DI_MASK) {
    QImage m(img.size(), QImage::Format_ARGB32);
    for (int y = 0; y < img.height(); ++y) {
      for (int x = 0; x < img.width(); ++x)
        m.setPixel(x, y, qAlpha(img.pixel(x, y)) ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
    }
    p->drawImage(r, m);
  } else {
    p->drawImage(r, img);
  }
  p->restore();
  return TRUE;
}

BOOL DrawIcon(HDC hDC, int X, int Y, HICON hIcon) {
  return DrawIconEx(hDC, X, Y, hIcon, 0, 0, 0, nullptr, DI_NORMAL | DI_DEFAULTSIZE);
}

// ---- cursors --------------------------------------------------------------------------------------
namespace {
HCURSOR s_cursor = nullptr;
bool s_overrideActive = false;

Qt::CursorShape ShapeOf(UINT_PTR id) {
  switch (id) {
    case 32513: return Qt::IBeamCursor;
    case 32514: return Qt::WaitCursor;
    case 32515: return Qt::CrossCursor;
    case 32516: return Qt::UpArrowCursor;
    case 32642: return Qt::SizeFDiagCursor;
    case 32643: return Qt::SizeBDiagCursor;
    case 32644: return Qt::SizeHorCursor;
    case 32645: return Qt::SizeVerCursor;
    case 32646: return Qt::SizeAllCursor;
    case 32648: return Qt::ForbiddenCursor;
    case 32649: return Qt::PointingHandCursor;
    case 32650: return Qt::BusyCursor;
    case 32651: return Qt::WhatsThisCursor;
    default: return Qt::ArrowCursor;
  }
}
}  // namespace

HCURSOR LoadCursor(HINSTANCE hInstance, LPCSTR lpCursorName) {
  if (hInstance == nullptr && IS_INTRESOURCE(lpCursorName)) {
    UINT_PTR id = reinterpret_cast<UINT_PTR>(lpCursorName);
    auto it = s_systemCursors->find(id);
    if (it != s_systemCursors->end()) return it->second;
    auto* c = new HICON__;
    c->cursor = true;
    c->shared = true;
    c->cursorShape = static_cast<int>(ShapeOf(id));
    (*s_systemCursors)[id] = c;
    return c;
  }
  // Cursor resources are not used by the system: the arrow.
  return LoadCursor(nullptr, IDC_ARROW);
}

HCURSOR SetCursor(HCURSOR hCursor) {
  EnsureGuiApplication();
  HCURSOR old = s_cursor;
  s_cursor = hCursor;
  QCursor qc;
  if (hCursor != nullptr && hCursor->cursorShape >= 0) {
    qc = QCursor(static_cast<Qt::CursorShape>(hCursor->cursorShape));
  } else if (hCursor != nullptr) {
    qc = QCursor(QPixmap::fromImage(hCursor->image), hCursor->hotX, hCursor->hotY);
  }
  if (hCursor == nullptr) {
    if (s_overrideActive) {
      QGuiApplication::restoreOverrideCursor();
      s_overrideActive = false;
    }
  } else if (s_overrideActive) {
    QGuiApplication::changeOverrideCursor(qc);
  } else {
    QGuiApplication::setOverrideCursor(qc);
    s_overrideActive = true;
  }
  return old;
}

HCURSOR GetCursor() { return s_cursor; }

int ShowCursor(BOOL bShow) {
  static int s_count = 0;
  s_count += bShow ? 1 : -1;
  return s_count;
}
