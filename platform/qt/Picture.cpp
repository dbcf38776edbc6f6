// Picture.cpp - OLE pictures of the Qt backend: streams over global memory
// blocks, the picture object over a decoded image, and OleLoadPicture.
//
// In platform/qt. A picture holds one DIB bitmap in the depth of its data
// (Picture.h lists them) and draws it with the DC's mapping, so a picture
// renders the same on the screen, into a memory bitmap and on a printer.
// Its size in 0.01 mm is its pixel size at 96 dots per inch, whatever
// resolution the file claims, so a picture's pixels and its extent always
// agree.
#include "win/Picture.h"
#include "GdiObjects_p.h"
#include "PictureBytes_p.h"

#include <QBuffer>
#include <QImageIOHandler>
#include <QImageReader>

#include <algorithm>
#include <atomic>
#include <cstring>

using namespace zel;

bool operator==(const GUID& a, const GUID& b) { return std::memcmp(&a, &b, sizeof(GUID)) == 0; }
const IID IID_IUnknown = {0x00000000, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
const IID IID_IStream = {0x0000000C, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
const IID IID_IPicture = {0x7BF80980, 0xBF32, 0x101A, {0x8B, 0xBB, 0x00, 0xAA, 0x00, 0x30, 0x0C, 0xAB}};

namespace {

// The reference count and interface query of our COM objects: one interface
// besides IUnknown each.
template <class Interface>
class ComObject : public Interface {
 public:
  explicit ComObject(const IID& iid) : m_iid(iid) {}

  HRESULT QueryInterface(REFIID riid, void** ppv) override {
    if (ppv == nullptr) return E_POINTER;
    if (riid == IID_IUnknown || riid == m_iid) {
      AddRef();
      *ppv = static_cast<Interface*>(this);
      return S_OK;
    }
    *ppv = nullptr;
    return E_NOINTERFACE;
  }
  ULONG AddRef() override { return ++m_refs; }
  ULONG Release() override {
    ULONG n = --m_refs;
    if (n == 0) delete this;
    return n;
  }

 protected:
  ~ComObject() override = default;

 private:
  std::atomic<ULONG> m_refs{1};
  IID m_iid;
};

// An out-parameter answer: E_POINTER for NULL.
template <class T, class V>
HRESULT Answer(T* p, V value) {
  if (p == nullptr) return E_POINTER;
  *p = static_cast<T>(value);
  return S_OK;
}

// ---- streams ------------------------------------------------------------------------
class GlobalStream : public ComObject<IStream> {
 public:
  GlobalStream(HGLOBAL h, bool owns) : ComObject(IID_IStream), m_h(h), m_owns(owns), m_size(GlobalSize(h)) {}

  HRESULT Read(void* pv, ULONG cb, ULONG* pcbRead) override {
    if (pv == nullptr) return E_POINTER;
    size_t n = m_pos < m_size ? std::min<size_t>(cb, m_size - m_pos) : 0;
    if (n > 0) {
      std::memcpy(pv, static_cast<const BYTE*>(GlobalLock(m_h)) + m_pos, n);
      GlobalUnlock(m_h);
    }
    m_pos += n;
    if (pcbRead != nullptr) *pcbRead = static_cast<ULONG>(n);
    return n == cb ? S_OK : S_FALSE;
  }

  HRESULT Write(const void* pv, ULONG cb, ULONG* pcbWritten) override {
    if (pv == nullptr) return E_POINTER;
    if (m_pos + cb > m_size && FAILED(Grow(m_pos + cb))) return E_OUTOFMEMORY;
    std::memcpy(static_cast<BYTE*>(GlobalLock(m_h)) + m_pos, pv, cb);
    GlobalUnlock(m_h);
    m_pos += cb;
    if (pcbWritten != nullptr) *pcbWritten = cb;
    return S_OK;
  }

  HRESULT Seek(LARGE_INTEGER move, DWORD origin, ULARGE_INTEGER* pNew) override {
    LONGLONG base = origin == STREAM_SEEK_SET   ? 0
                    : origin == STREAM_SEEK_CUR ? static_cast<LONGLONG>(m_pos)
                    : origin == STREAM_SEEK_END ? static_cast<LONGLONG>(m_size)
                                                : -1;
    if (base < 0) return STG_E_INVALIDFUNCTION;
    LONGLONG target = base + move.QuadPart;
    if (target < 0) return STG_E_INVALIDFUNCTION;
    m_pos = static_cast<size_t>(target);
    if (pNew != nullptr) pNew->QuadPart = static_cast<ULONGLONG>(m_pos);
    return S_OK;
  }

  HRESULT SetSize(ULARGE_INTEGER size) override {
    if (size.QuadPart > GlobalSize(m_h) && FAILED(Grow(static_cast<size_t>(size.QuadPart)))) return E_OUTOFMEMORY;
    m_size = static_cast<size_t>(size.QuadPart);
    return S_OK;
  }

  HGLOBAL Block() const { return m_h; }

 private:
  ~GlobalStream() override {
    if (m_owns) GlobalFree(m_h);
  }

  // A larger block takes the data; the old one is freed when the stream
  // owns it (otherwise it stays the caller's, and the new one is theirs too).
  HRESULT Grow(size_t need) {
    if (need <= GlobalSize(m_h)) {
      m_size = std::max(m_size, need);
      return S_OK;
    }
    HGLOBAL h = GlobalAlloc(GHND, std::max(need, GlobalSize(m_h) * 2));
    if (h == nullptr) return E_OUTOFMEMORY;
    std::memcpy(GlobalLock(h), GlobalLock(m_h), m_size);
    GlobalUnlock(h);
    GlobalUnlock(m_h);
    if (m_owns) GlobalFree(m_h);
    m_h = h;
    m_size = need;
    return S_OK;
  }

  HGLOBAL m_h;
  bool m_owns;
  size_t m_size;
  size_t m_pos = 0;
};

// ---- pictures -----------------------------------------------------------------------
class BitmapPicture : public ComObject<IPicture> {
 public:
  BitmapPicture(HBITMAP bitmap, const QSize& pixels) : ComObject(IID_IPicture), m_bitmap(bitmap), m_pixels(pixels) {}

  HRESULT get_Handle(OLE_HANDLE* pHandle) override { return Answer(pHandle, reinterpret_cast<OLE_HANDLE>(m_bitmap)); }
  HRESULT get_hPal(OLE_HANDLE* phPal) override { return Answer(phPal, 0); }
  HRESULT get_Type(SHORT* pType) override { return Answer(pType, PICTYPE_BITMAP); }
  HRESULT get_Width(OLE_XSIZE_HIMETRIC* pWidth) override { return Answer(pWidth, MulDiv(m_pixels.width(), 2540, 96)); }
  HRESULT get_Height(OLE_YSIZE_HIMETRIC* pHeight) override {
    return Answer(pHeight, MulDiv(m_pixels.height(), 2540, 96));
  }
  HRESULT get_Attributes(DWORD* pDwAttr) override { return Answer(pDwAttr, 0); }

  HRESULT Render(HDC hdc, LONG x, LONG y, LONG cx, LONG cy, OLE_XPOS_HIMETRIC xSrc, OLE_YPOS_HIMETRIC ySrc,
                 OLE_XSIZE_HIMETRIC cxSrc, OLE_YSIZE_HIMETRIC cySrc, const RECT*) override {
    if (!IsLiveDC(hdc) || cx == 0 || cy == 0 || cxSrc == 0 || cySrc == 0) return E_INVALIDARG;
    auto* b = static_cast<HBITMAP__*>(LookupGdi(m_bitmap));
    if (b == nullptr) return E_FAIL;
    const QImage& image = PixelsOf(b);
    QPainter* p = PreparePainter(hdc);
    if (p == nullptr) return hdc->kind == HDC__::kMeasure ? S_OK : E_INVALIDARG;
    // Source corners in image pixels (HIMETRIC y counts up from the bottom).
    LONG hmW = 0, hmH = 0;
    get_Width(&hmW);
    get_Height(&hmH);
    auto srcX = [&](double hx) { return hx * image.width() / hmW; };
    auto srcY = [&](double hy) { return (hmH - hy) * image.height() / hmH; };
    double sx0 = srcX(xSrc), sy0 = srcY(ySrc), sx1 = srcX(xSrc + cxSrc), sy1 = srcY(ySrc + cySrc);
    QPointF d0 = LogicalToDevice(hdc, x, y);
    QPointF d1 = LogicalToDevice(hdc, x + cx, y + cy);
    double kx = (d1.x() - d0.x()) / (sx1 - sx0);
    double ky = (d1.y() - d0.y()) / (sy1 - sy0);
    p->save();
    p->setRenderHint(QPainter::SmoothPixmapTransform, true);
    // Combined with the painter's own transform (a printer's output scale).
    p->setTransform(QTransform(kx, 0, 0, ky, d0.x() - sx0 * kx, d0.y() - sy0 * ky), true);
    QRectF source(QPointF(std::min(sx0, sx1), std::min(sy0, sy1)), QPointF(std::max(sx0, sx1), std::max(sy0, sy1)));
    p->drawImage(source, image, source);
    p->restore();
    return S_OK;
  }

 private:
  ~BitmapPicture() override { DeleteObject(m_bitmap); }

  HBITMAP m_bitmap;
  QSize m_pixels;
};

// The depth a picture keeps (Picture.h).
int DepthOf(const QByteArray& data, const QByteArray& format, const QImage& image) {
  if (format == "bmp" && data.size() >= 30) {
    WORD bpp = 0;
    std::memcpy(&bpp, data.constData() + 28, 2);
    if (bpp == 1 || bpp == 4 || bpp == 8 || bpp == 24 || bpp == 32) return bpp;
    return image.hasAlphaChannel() ? 32 : 24;
  }
  if (format == "gif") {
    // The depth of the global colour table (the screen descriptor's flags).
    int bits = data.size() > 10 && (static_cast<BYTE>(data[10]) & 0x80) ? (static_cast<BYTE>(data[10]) & 7) + 1 : 8;
    return bits <= 1 ? 1 : bits <= 4 ? 4 : 8;
  }
  if (format == "png") return image.hasAlphaChannel() ? 32 : 24;
  return 24;  // jpeg
}

}  // namespace

HRESULT CreateStreamOnHGlobal(HGLOBAL hGlobal, BOOL fDeleteOnRelease, LPSTREAM* ppstm) {
  if (ppstm == nullptr) return E_INVALIDARG;
  *ppstm = nullptr;
  bool owns = fDeleteOnRelease != FALSE;
  if (hGlobal == nullptr) {
    hGlobal = GlobalAlloc(GHND, 0);
    if (hGlobal == nullptr) return E_OUTOFMEMORY;
    owns = true;
  } else if (GlobalLock(hGlobal) == nullptr) {
    return E_INVALIDARG;
  } else {
    GlobalUnlock(hGlobal);
  }
  *ppstm = new GlobalStream(hGlobal, owns);
  return S_OK;
}

HRESULT GetHGlobalFromStream(LPSTREAM pstm, HGLOBAL* phglobal) {
  if (pstm == nullptr || phglobal == nullptr) return E_INVALIDARG;
  auto* s = dynamic_cast<GlobalStream*>(pstm);
  if (s == nullptr) return E_INVALIDARG;
  *phglobal = s->Block();
  return S_OK;
}

HRESULT OleLoadPicture(LPSTREAM lpstream, LONG lSize, BOOL, REFIID riid, LPVOID* lplpvObj) {
  if (lpstream == nullptr || lplpvObj == nullptr) return E_POINTER;
  *lplpvObj = nullptr;
  if (riid != IID_IPicture && riid != IID_IUnknown) return E_NOINTERFACE;
  QByteArray data;
  char chunk[65536];
  ULONG want = lSize > 0 ? static_cast<ULONG>(lSize) : 0xFFFFFFFFu;
  while (want > 0) {
    ULONG got = 0;
    ULONG n = std::min<ULONG>(want, sizeof(chunk));
    if (FAILED(lpstream->Read(chunk, n, &got)) || got == 0) break;
    data.append(chunk, static_cast<qsizetype>(got));
    want -= got;
  }
  EnsureGuiApplication();
  QBuffer buffer(&data);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer);
  QByteArray format = reader.format().toLower();
  if (format != "bmp" && format != "jpeg" && format != "gif" && format != "png") return CTL_E_INVALIDPICTURE;
  if (!PictureBytesHoldWhatTheyClaim(data, format)) return CTL_E_INVALIDPICTURE;
  QImage image;
  if (format == "bmp") {
    // The BMP reader writes only the pixels its data give (an RLE bitmap
    // may skip pixels or end early) into the image it is handed: the others
    // are the first colour, as in a new DIB, not what the allocator left.
    if (QImageIOHandler::allocateImage(reader.size(), reader.imageFormat(), &image)) image.fill(0);
  }
  if (!reader.read(&image) || image.isNull()) return CTL_E_INVALIDPICTURE;
  int depth = DepthOf(data, format, image);
  QImage source = image;
  if (depth <= 8 && image.format() != QImage::Format_Indexed8) {
    source = image.convertToFormat(QImage::Format_Indexed8);
  }
  HBITMAP bitmap = CreateDibFromImage(source, depth);
  if (bitmap == nullptr) return E_OUTOFMEMORY;
  *lplpvObj = static_cast<IPicture*>(new BitmapPicture(bitmap, image.size()));
  return S_OK;
}
