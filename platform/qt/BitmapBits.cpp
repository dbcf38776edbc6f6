// BitmapBits.cpp - the pixel memory of bitmaps in the Qt backend: DIB
// sections, the bitmap's depth, GetBitmapBits, GetDIBits, SetDIBits and the
// lazily allocated pixels of device bitmaps.
//
// In platform/qt. A bitmap keeps its pixels as the toolkit draws them
// (HBITMAP__::image); a DIB keeps its own memory besides, in its depth and
// row order, which is the master copy whenever the bitmap is not selected
// into a DC: code may write into it (CreateDIBSection's bits) and drawing
// reads it back. Rows of GetBitmapBits are WORD-aligned and top-down, rows
// of a DIB DWORD-aligned.
#include "GdiObjects_p.h"

#include <QHashFunctions>

#include <algorithm>
#include <cstring>

using namespace zel;

namespace {

// Converts pixels between the toolkit image each bitmap draws into (ARGB32 premultiplied) and the
// DIB memory a DIB section also keeps, in its own depth, palette and row order. PixelsOf is the
// single entry point for reading pixels: for a DIB not selected into a DC it re-decodes the memory
// whenever the image is stale. When memory was handed out by CreateDIBSection, staleness also
// means that a hash of the bytes no longer matches. StoreDrawnPixels runs the other way after
// drawing, encoding the image back row by row and marking both copies in agreement. GetBitmapBits,
// GetDIBits and SetDIBits are built from these two, plus the row encoder and the packed-DIB
// decoder.
size_t DibStride(int width, int bpp) { return ((static_cast<size_t>(width) * bpp + 31) / 32) * 4; }
// WORD-aligned rows for GetBitmapBits, against DWORD-aligned DIB rows. A 5-pixel 1-bit row takes 2
// bytes here, where DibStride gives 4.
size_t DdbStride(int width, int bpp) { return ((static_cast<size_t>(width) * bpp + 15) / 16) * 2; }

// Picks the entry with the smallest squared RGB distance, ignoring alpha; ties keep the lower
// index and an empty palette yields 0. Example with palette {black, white} and colour
// (100,100,100): black scores 30000 and white 72075, so the result is 0.
int NearestIndex(const std::vector<QRgb>& palette, QRgb c) {
  int best = 0;
  long bestDist = -1;
  for (size_t i = 0; i < palette.size(); ++i) {
    long dr = qRed(palette[i]) - qRed(c), dg = qGreen(palette[i]) - qGreen(c), db = qBlue(palette[i]) - qBlue(c);
    long d = dr * dr + dg * dg + db * db;
    if (d == 0) return static_cast<int>(i);  // the first exact entry is the nearest
    if (bestDist < 0 || d < bestDist) {
      bestDist = d;
      best = static_cast<int>(i);
    }
  }
  return best;
}

// Produces 2^bpp evenly spaced greys. One bit gives 0 and 255; four bits give steps of 17. The
// n==1 case (bpp 0) avoids dividing by zero and yields one black entry.
std::vector<QRgb> GreyPalette(int bpp) {
  int n = 1 << bpp;
  std::vector<QRgb> p;
  for (int i = 0; i < n; ++i) {
    int v = n == 1 ? 0 : i * 255 / (n - 1);
    p.push_back(qRgb(v, v, v));
  }
  return p;
}

// One row of pixels into the depth (palette for 1, 4, 8).
void EncodeRow(const QImage& img, int y, int bpp, const std::vector<QRgb>& palette, BYTE* out) {
  const int w = img.width();
  // The scan line is read as QRgb, so the image must be a 32-bit format; every caller passes
  // ARGB32 premultiplied.
  const QRgb* in = reinterpret_cast<const QRgb*>(img.constScanLine(y));
  // A run of one colour is looked up in the palette once.
  QRgb lastColour = 0;
  int lastIndex = -1;
  for (int x = 0; x < w; ++x) {
    // Stored channels are straight, not premultiplied, so a half-transparent pixel keeps its full
    // colour values.
    QRgb c = qUnpremultiply(in[x]);
    switch (bpp) {
      case 32:
        out[x * 4] = static_cast<BYTE>(qBlue(c));
        out[x * 4 + 1] = static_cast<BYTE>(qGreen(c));
        out[x * 4 + 2] = static_cast<BYTE>(qRed(c));
        out[x * 4 + 3] = static_cast<BYTE>(qAlpha(c));
        break;
      case 24:
        out[x * 3] = static_cast<BYTE>(qBlue(c));
        out[x * 3 + 1] = static_cast<BYTE>(qGreen(c));
        out[x * 3 + 2] = static_cast<BYTE>(qRed(c));
        break;
      case 16: {
        // Packs 5-5-5 with the top bit 0, low byte first. Pure red gives 31<<10 = 0x7C00, stored
        // as 0x00 then 0x7C.
        WORD v = static_cast<WORD>(((qRed(c) >> 3) << 10) | ((qGreen(c) >> 3) << 5) | (qBlue(c) >> 3));
        out[x * 2] = static_cast<BYTE>(v & 0xFF);
        out[x * 2 + 1] = static_cast<BYTE>(v >> 8);
        break;
      }
      default: {
        if (lastIndex < 0 || c != lastColour) {
          lastColour = c;
          lastIndex = NearestIndex(palette, c);
        }
        const int index = lastIndex;
        int perByte = 8 / bpp;
        // The leftmost pixel sits in the highest bits. At 4 bpp, x=3 gives perByte 2 and shift 0,
        // so it lands in the low nibble of byte 1.
        int shift = (perByte - 1 - x % perByte) * bpp;
        BYTE& b = out[x / perByte];
        // Only this pixel's field is cleared before the index is ORed in, so the other pixels
        // already written into the same byte survive.
        b = static_cast<BYTE>((b & ~(((1 << bpp) - 1) << shift)) | (index << shift));
        break;
      }
    }
  }
}

// For depths above 8 the grey table is never used by EncodeRow; the cap only keeps its size
// bounded.
std::vector<QRgb> PaletteFor(const HBITMAP__* b) {
  return !b->palette.empty() ? b->palette : GreyPalette(b->bitsPixel <= 8 ? b->bitsPixel : 8);
}

// The DIB memory back into pixels.
void DecodeOwnBits(HBITMAP__* b) {
  // Assembles header, RGBQUAD table and bits in one buffer for DecodePackedDib. If decoding fails,
  // the image is left as it was. A negative height tells the decoder the rows are top-down.
  BITMAPINFOHEADER bh = {};
  bh.biSize = sizeof(bh);
  bh.biWidth = b->size.width();
  bh.biHeight = b->topDown ? -b->size.height() : b->size.height();
  bh.biPlanes = 1;
  bh.biBitCount = static_cast<WORD>(b->bitsPixel);
  bh.biClrUsed = static_cast<DWORD>(b->palette.size());
  std::vector<BYTE> packed(sizeof(bh) + b->palette.size() * 4 + b->dibBits.size());
  std::memcpy(packed.data(), &bh, sizeof(bh));
  BYTE* q = packed.data() + sizeof(bh);
  // RGBQUAD order is blue, green, red, then a reserved 0.
  for (QRgb c : b->palette) {
    *q++ = static_cast<BYTE>(qBlue(c));
    *q++ = static_cast<BYTE>(qGreen(c));
    *q++ = static_cast<BYTE>(qRed(c));
    *q++ = 0;
  }
  std::memcpy(q, b->dibBits.data(), b->dibBits.size());
  QImage img;
  if (DecodePackedDib(packed.data(), packed.size(), false, &img)) {
    // A 32-bit DIB whose fourth bytes are all 0 is opaque (the decoder's rule).
    b->image = img.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  }
}

size_t HashOfBits(const HBITMAP__* b) { return qHashBits(b->dibBits.data(), b->dibBits.size()); }

// The flag alone is trusted for private memory. Memory handed out by CreateDIBSection can be
// written without any call reaching this code, so its hash must still equal the one taken at the
// last agreement.
bool ImageMatchesBits(const HBITMAP__* b) {
  if (!b->imageCurrent || b->image.isNull()) return false;
  return !b->bitsShared || HashOfBits(b) == b->bitsHash;
}

// Called after either copy has been made from the other: clears drawn and refreshes the hash of
// shared memory, so the next check starts from this state.
void MarkInAgreement(HBITMAP__* b) {
  b->imageCurrent = true;
  b->drawn = false;
  if (b->bitsShared) b->bitsHash = HashOfBits(b);
}

// The handle comes from an empty image and then gets DIB fields; memory is zero-filled. A 10x3
// bitmap at 24 bpp has stride (240+31)/32*4 = 32 bytes, so 96 bytes in all.
HBITMAP__* NewDibBitmap(int w, int h, int bpp, bool topDown, const std::vector<QRgb>& palette) {
  HBITMAP h0 = CreateBitmapFromImage(QImage());
  HBITMAP__* b = static_cast<HBITMAP__*>(LookupGdi(h0));
  b->size = QSize(w, h);
  b->bitsPixel = bpp;
  b->dib = true;
  b->topDown = topDown;
  b->palette = palette;
  b->dibBits.assign(DibStride(w, bpp) * static_cast<size_t>(h), 0);
  return b;
}

// Accepts only uncompressed 1/4/8/16/24/32-bit headers with a non-zero height and both dimensions
// within 32768.
bool ValidDibHeader(const BITMAPINFOHEADER& bh) {
  int h = 0;
  bool topDown = false;
  if (!DibRows(bh.biHeight, &h, &topDown)) return false;
  if (bh.biWidth <= 0 || bh.biWidth > 32768 || h > 32768) return false;
  if (bh.biCompression != BI_RGB) return false;
  return bh.biBitCount == 1 || bh.biBitCount == 4 || bh.biBitCount == 8 || bh.biBitCount == 16 || bh.biBitCount == 24 ||
         bh.biBitCount == 32;
}

std::vector<QRgb> PaletteOfInfo(const BITMAPINFO* pbmi) {
  std::vector<QRgb> palette;
  const BITMAPINFOHEADER& bh = pbmi->bmiHeader;
  if (bh.biBitCount > 8) return palette;
  // biClrUsed is capped at the depth's table size and 0 means the full table. For 8 bpp, both 300
  // and 0 give 256 entries, which are all read from bmiColors.
  DWORD n = bh.biClrUsed != 0 ? std::min<DWORD>(bh.biClrUsed, 1u << bh.biBitCount) : (1u << bh.biBitCount);
  const RGBQUAD* c = pbmi->bmiColors;
  for (DWORD i = 0; i < n; ++i) palette.push_back(qRgb(c[i].rgbRed, c[i].rgbGreen, c[i].rgbBlue));
  return palette;
}

}  // namespace

namespace zel {

bool DibRows(LONG biHeight, int* pRows, bool* pTopDown) {
  // Zero height is rejected, and so is any value whose negation would not fit.
  if (biHeight == 0 || biHeight < -0x7FFFFFFF) return false;
  *pTopDown = biHeight < 0;
  *pRows = static_cast<int>(biHeight < 0 ? -biHeight : biHeight);
  return true;
}

QImage& PixelsOf(HBITMAP__* b) {
  // An unselected DIB's memory is the master copy, so the image is rebuilt from it whenever they
  // disagree.
  if (b->dib && b->selectedIn == nullptr) {
    if (!ImageMatchesBits(b)) {
      DecodeOwnBits(b);
      MarkInAgreement(b);
    }
  } else if (b->image.isNull() && !b->size.isEmpty()) {
    b->image = QImage(b->size, QImage::Format_ARGB32_Premultiplied);
    if (b->dib) {
      DecodeOwnBits(b);
    } else {
      b->image.fill(QColor(0, 0, 0));
    }
  }
  return b->image;
}

void StoreDrawnPixels(HBITMAP__* b) {
  if (!b->dib || b->image.isNull()) return;
  // Skips the encoding when the image is already known to match and nothing has drawn on it since.
  if (b->imageCurrent && !b->drawn) return;  // nothing new to store
  size_t stride = DibStride(b->size.width(), b->bitsPixel);
  std::vector<QRgb> palette = PaletteFor(b);
  for (int y = 0; y < b->size.height(); ++y) {
    // Image row y maps to memory row y when top-down, otherwise it is flipped. With height 4, y=0
    // goes to row 3.
    int row = b->topDown ? y : b->size.height() - 1 - y;
    EncodeRow(b->image, y, b->bitsPixel, palette, b->dibBits.data() + stride * static_cast<size_t>(row));
  }
  MarkInAgreement(b);
}

// Always bottom-up. At 8 bpp or less, the image's colour table is kept only when it fits the
// depth; otherwise a grey table is used, so a 16-entry table at 1 bpp becomes black/white.
HBITMAP CreateDibFromImage(const QImage& image, int bitsPixel) {
  if (image.isNull()) return nullptr;
  std::vector<QRgb> palette;
  if (bitsPixel <= 8) {
    QList<QRgb> table = image.colorTable();
    palette.assign(table.begin(), table.end());
    if (palette.empty() || palette.size() > (1u << bitsPixel)) palette = GreyPalette(bitsPixel);
  }
  HBITMAP__* b = NewDibBitmap(image.width(), image.height(), bitsPixel, false, palette);
  b->image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  // Marks the new image as drawn so StoreDrawnPixels encodes it into the fresh memory instead of
  // taking its early return.
  MarkDrawn(b);
  StoreDrawnPixels(b);
  return b;
}

// Builds a 24-bit bottom-up DIB whose bits are copied from caller rows instead of being encoded.
// The rows must be h DWORD-aligned 24-bit rows of the image's width, in the order rowsTopDown
// names.
HBITMAP CreateDibFromRgbRows(const QImage& image, const BYTE* rows, bool rowsTopDown) {
  if (image.isNull() || rows == nullptr) return nullptr;
  const int w = image.width();
  const int h = image.height();
  HBITMAP__* b = NewDibBitmap(w, h, 24, false, {});
  b->image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  // The rows' pixel bytes are what EncodeRow makes of the opaque image; the
  // padding at the end of each row stays 0, as EncodeRow leaves it.
  const size_t stride = DibStride(w, 24);
  const size_t used = static_cast<size_t>(w) * 3;
  for (int y = 0; y < h; ++y) {
    const BYTE* from = rows + stride * static_cast<size_t>(rowsTopDown ? y : h - 1 - y);
    // Image row y is stored at memory row h-1-y, as in any bottom-up DIB.
    std::memcpy(b->dibBits.data() + stride * static_cast<size_t>(h - 1 - y), from, used);
  }
  MarkInAgreement(b);
  return b;
}

// Repacks the caller's header, palette and exactly stride*rows bytes of bits into one buffer.
// biSize is forced to the plain header size and biClrUsed to the entries actually copied, so the
// decoder finds the bits where they were placed.
bool DecodeDib(const BITMAPINFO* pbmi, const void* pBits, QImage* pOut) {
  if (pbmi == nullptr || pBits == nullptr || !ValidDibHeader(pbmi->bmiHeader)) return false;
  const BITMAPINFOHEADER& bh = pbmi->bmiHeader;
  std::vector<QRgb> palette = PaletteOfInfo(pbmi);
  int h = 0;
  bool topDown = false;
  DibRows(bh.biHeight, &h, &topDown);  // checked by ValidDibHeader
  size_t bits = DibStride(bh.biWidth, bh.biBitCount) * static_cast<size_t>(h);
  BITMAPINFOHEADER head = bh;
  head.biSize = sizeof(head);
  head.biClrUsed = static_cast<DWORD>(palette.size());
  std::vector<BYTE> packed(sizeof(head) + palette.size() * 4 + bits);
  std::memcpy(packed.data(), &head, sizeof(head));
  std::memcpy(packed.data() + sizeof(head), pbmi->bmiColors, palette.size() * 4);
  std::memcpy(packed.data() + sizeof(head) + palette.size() * 4, pBits, bits);
  return DecodePackedDib(packed.data(), packed.size(), false, pOut);
}

}  // namespace zel

HBITMAP CreateDIBSection(HDC, const BITMAPINFO* pbmi, UINT usage, void** ppvBits, HANDLE, DWORD) {
  // Cleared first so every failure leaves the caller's pointer null.
  if (ppvBits != nullptr) *ppvBits = nullptr;
  if (pbmi == nullptr || usage != DIB_RGB_COLORS || !ValidDibHeader(pbmi->bmiHeader)) return nullptr;
  const BITMAPINFOHEADER& bh = pbmi->bmiHeader;
  int h = 0;
  bool topDown = false;
  DibRows(bh.biHeight, &h, &topDown);  // checked by ValidDibHeader
  HBITMAP__* b = NewDibBitmap(bh.biWidth, h, bh.biBitCount, topDown, PaletteOfInfo(pbmi));
  if (ppvBits != nullptr) {
    *ppvBits = b->dibBits.data();
    b->bitsShared = true;
  }
  return b;
}

LONG GetBitmapBits(HBITMAP hbit, LONG cb, LPVOID lpvBits) {
  auto* b = static_cast<HBITMAP__*>(LookupGdi(hbit));
  if (b == nullptr || b->type != GdiType::Bitmap || lpvBits == nullptr || cb <= 0) return 0;
  // Called even on the DIB path so a stale image or hash is brought up to date first.
  const QImage& img = PixelsOf(b);
  if (img.isNull()) return 0;
  size_t stride = DdbStride(b->size.width(), b->bitsPixel);
  std::vector<BYTE> out(stride * static_cast<size_t>(b->size.height()), 0);
  // Rows are copied as they are, so palette indexes are kept. The WORD-aligned stride is never
  // longer than the DIB's: at 5 pixels and 1 bpp, 2 of each row's 4 bytes are copied.
  if (b->dib && b->selectedIn == nullptr) {
    // Straight from the DIB memory, so palette indexes stay as they are.
    size_t dibStride = DibStride(b->size.width(), b->bitsPixel);
    for (int y = 0; y < b->size.height(); ++y) {
      int row = b->topDown ? y : b->size.height() - 1 - y;
      std::memcpy(out.data() + stride * static_cast<size_t>(y),
                  b->dibBits.data() + dibStride * static_cast<size_t>(row), std::min(stride, dibStride));
    }
  } else {
    std::vector<QRgb> palette = PaletteFor(b);
    if (b->bitsPixel == 1 && b->palette.empty()) palette = {qRgb(0, 0, 0), qRgb(255, 255, 255)};
    for (int y = 0; y < b->size.height(); ++y)
      EncodeRow(img, y, b->bitsPixel, palette, out.data() + stride * static_cast<size_t>(y));
  }
  // Returns the bytes actually copied, truncated to cb.
  size_t n = std::min(out.size(), static_cast<size_t>(cb));
  std::memcpy(lpvBits, out.data(), n);
  return static_cast<LONG>(n);
}

int GetDIBits(HDC, HBITMAP hbm, UINT start, UINT cLines, LPVOID lpvBits, LPBITMAPINFO lpbmi, UINT usage) {
  auto* b = static_cast<HBITMAP__*>(LookupGdi(hbm));
  if (b == nullptr || b->type != GdiType::Bitmap || lpbmi == nullptr || usage != DIB_RGB_COLORS) return 0;
  BITMAPINFOHEADER& bh = lpbmi->bmiHeader;
  const int w = b->size.width();
  const int h = b->size.height();
  // Query mode: a zero bit count is filled with the bitmap's own format. Then biSizeImage is set
  // for whatever format the header now names, and the bitmap's height is returned.
  if (lpvBits == nullptr) {
    if (bh.biBitCount == 0) {
      bh.biBitCount = static_cast<WORD>(b->bitsPixel);
      bh.biWidth = w;
      bh.biHeight = h;
      bh.biPlanes = 1;
      bh.biCompression = BI_RGB;
    }
    int rows = 0;
    bool rowsTopDown = false;
    if (bh.biWidth < 0 || !DibRows(bh.biHeight, &rows, &rowsTopDown)) return 0;
    bh.biSizeImage = static_cast<DWORD>(DibStride(bh.biWidth, bh.biBitCount) * static_cast<size_t>(rows));
    return h;
  }
  int bpp = bh.biBitCount;
  if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32) return 0;
  int rows = 0;
  bool rowsTopDown = false;
  if (bh.biWidth != w || !DibRows(bh.biHeight, &rows, &rowsTopDown) || rows != h) return 0;
  const QImage& img = PixelsOf(b);
  if (img.isNull()) return 0;
  std::vector<QRgb> palette;
  if (bpp <= 8) {
    // The bitmap's palette is reported only when the requested depth equals its own; any other
    // indexed depth gets a grey table.
    palette = b->bitsPixel == bpp && !b->palette.empty() ? b->palette : GreyPalette(bpp);
    for (size_t i = 0; i < palette.size(); ++i) {
      lpbmi->bmiColors[i] = {static_cast<BYTE>(qBlue(palette[i])), static_cast<BYTE>(qGreen(palette[i])),
                             static_cast<BYTE>(qRed(palette[i])), 0};
    }
    bh.biClrUsed = static_cast<DWORD>(palette.size());
  }
  bool topDown = bh.biHeight < 0;
  size_t stride = DibStride(w, bpp);
  BYTE* out = static_cast<BYTE*>(lpvBits);
  UINT done = 0;
  // start and cLines count memory rows of the caller's DIB, written from offset 0. For a bottom-up
  // DIB of height 10, start 2 and cLines 3 fill image rows 7, 6 and 5.
  for (UINT i = 0; i < cLines && start + i < static_cast<UINT>(h); ++i) {
    // Scan lines count from the DIB's first row in memory.
    int memRow = static_cast<int>(i);
    int dibRow = static_cast<int>(start + i);
    int imageRow = topDown ? dibRow : h - 1 - dibRow;
    // Zeroing comes first because EncodeRow leaves row padding untouched and ORs index bits into
    // existing bytes.
    std::memset(out + stride * static_cast<size_t>(memRow), 0, stride);
    EncodeRow(img, imageRow, bpp, palette, out + stride * static_cast<size_t>(memRow));
    ++done;
  }
  return static_cast<int>(done);
}

int SetDIBits(HDC, HBITMAP hbm, UINT start, UINT cLines, const void* lpBits, const BITMAPINFO* lpbmi, UINT ColorUse) {
  auto* b = static_cast<HBITMAP__*>(LookupGdi(hbm));
  if (b == nullptr || b->type != GdiType::Bitmap || ColorUse != DIB_RGB_COLORS || lpbmi == nullptr) return 0;
  const BITMAPINFOHEADER& bh = lpbmi->bmiHeader;
  int rows = 0;
  bool topDown = false;
  if (bh.biWidth != b->size.width() || !DibRows(bh.biHeight, &rows, &topDown) || rows != b->size.height()) return 0;
  QImage src;
  // The whole caller DIB is decoded, not just the requested lines, so lpBits must hold every row.
  if (!DecodeDib(lpbmi, lpBits, &src)) return 0;
  QImage& img = PixelsOf(b);
  const int h = b->size.height();
  UINT done = 0;
  for (UINT i = 0; i < cLines && start + i < static_cast<UINT>(h); ++i) {
    int dibRow = static_cast<int>(start + i);
    int imageRow = bh.biHeight < 0 ? dibRow : h - 1 - dibRow;
    const QImage line = src.copy(0, imageRow, src.width(), 1).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // Whole rows are copied, so source and target must share width and format; both are ARGB32
    // premultiplied here.
    std::memcpy(img.scanLine(imageRow), line.constScanLine(0), static_cast<size_t>(img.bytesPerLine()));
    ++done;
  }
  // The edited image is then written back to the DIB memory, which keeps the two copies in
  // agreement.
  MarkDrawn(b);
  StoreDrawnPixels(b);
  return static_cast<int>(done);
}
