// SkinBitmap.cpp - checking and reading the bitmap of a skin. The header is
// read field by field (little-endian), every offset is computed in size_t
// and compared with the bytes held before any read.
#include "SkinBitmap.h"

namespace {
// Little-endian, byte by byte, so alignment and host byte order do not matter; the caller must
// have checked that four bytes are held.
DWORD Dword(const BYTE* p) {
  return static_cast<DWORD>(p[0]) | (static_cast<DWORD>(p[1]) << 8) | (static_cast<DWORD>(p[2]) << 16) |
         (static_cast<DWORD>(p[3]) << 24);
}
WORD Word(const BYTE* p) { return static_cast<WORD>(p[0] | (p[1] << 8)); }

// Counts the zero bits below the lowest set bit; a zero mask gives 0.
int ShiftOf(DWORD mask) {
  int s = 0;
  while (mask != 0 && (mask & 1) == 0) {
    mask >>= 1;
    ++s;
  }
  return s;
}
// Scales the masked field to 0..255, e.g. mask 0x7C00 gives shift 10 and max 31, so a field of 16
// becomes 16 * 255 / 31 = 131 and a field of 31 becomes 255.
BYTE Channel(DWORD value, DWORD mask) {
  if (mask == 0) return 0;
  int shift = ShiftOf(mask);
  DWORD max = mask >> shift;
  return static_cast<BYTE>(((value & mask) >> shift) * 255 / max);
}

// 40 is the size of a BITMAPINFOHEADER; the side limit keeps the width, height and stride products
// small.
const size_t kInfoHeaderSize = 40;
const int kMaxSide = 16384;
}  // namespace

// Assigning a default-constructed object resets every field, so IsValid fails afterwards.
void CSkinBitmap::Clear() { *this = CSkinBitmap(); }

BOOL CSkinBitmap::SetFile(const BYTE* pFile, size_t nSize, CString* pReason) {
  if (pFile == nullptr || nSize <= 14 || pFile[0] != 'B' || pFile[1] != 'M') {
    Clear();
    if (pReason != nullptr) *pReason = "the bitmap is no bitmap file";
    return FALSE;
  }
  // The pixel offset at byte 10 counts from the start of the file; it is made relative to the info
  // header, and 14 or less gives 0, which Set never takes over the computed position.
  const DWORD bitsOffset = Dword(pFile + 10);
  return Set(pFile + 14, nSize - 14, pReason, bitsOffset > 14 ? bitsOffset - 14 : 0);
}

BOOL CSkinBitmap::Set(const BYTE* p, size_t nSize, CString* pReason, size_t nBitsOffset) {
  // Clearing first leaves the bitmap empty after any refusal.
  Clear();
  auto refuse = [pReason](LPCSTR why) {
    if (pReason != nullptr) *pReason = why;
    return FALSE;
  };
  if (p == nullptr || nSize < kInfoHeaderSize) return refuse("the bitmap header is cut short");
  DWORD headerSize = Dword(p);
  if (headerSize < kInfoHeaderSize || headerSize > nSize) return refuse("the bitmap header has a wrong size");
  LONG width = static_cast<LONG>(Dword(p + 4));
  LONG height = static_cast<LONG>(Dword(p + 8));
  int bitCount = Word(p + 14);
  DWORD compression = Dword(p + 16);
  DWORD clrUsed = Dword(p + 32);
  // A negative height marks top-down rows; its magnitude is bounded the same as the width.
  if (width <= 0 || width > kMaxSide || height == 0 || height < -kMaxSide || height > kMaxSide) {
    return refuse("the bitmap has a wrong size");
  }
  if (bitCount != 1 && bitCount != 4 && bitCount != 8 && bitCount != 16 && bitCount != 24 && bitCount != 32) {
    return refuse("the bitmap has an unknown pixel format");
  }
  bool bitFields = compression == BI_BITFIELDS;
  if (compression != BI_RGB && !(bitFields && (bitCount == 16 || bitCount == 32))) {
    return refuse("the bitmap is compressed");
  }
  size_t pos = headerSize;
  // With a 40-byte header the three masks follow it and push the colour table back 12 bytes; a
  // longer header already holds them at offset 40.
  if (bitFields) {
    // The three masks follow a 40-byte header; longer headers hold them.
    size_t at = headerSize == kInfoHeaderSize ? pos : kInfoHeaderSize;
    if (nSize < at + 12) return refuse("the bitmap's colour masks are cut short");
    for (int i = 0; i < 3; ++i) m_masks[i] = Dword(p + at + 4 * i);
    if (headerSize == kInfoHeaderSize) pos += 12;
  } else if (bitCount == 16) {
    m_masks[0] = 0x7C00;
    m_masks[1] = 0x03E0;
    m_masks[2] = 0x001F;
  } else if (bitCount == 32) {
    m_masks[0] = 0x00FF0000;
    m_masks[1] = 0x0000FF00;
    m_masks[2] = 0x000000FF;
  }
  // At 8 bits or fewer a zero count means the full table, e.g. 256 entries at 8 bits; deeper
  // formats may carry an optional table of up to 256 entries.
  DWORD colours = clrUsed;
  if (bitCount <= 8) {
    DWORD full = 1u << bitCount;
    if (colours == 0) colours = full;
    if (colours > full) return refuse("the bitmap declares too many colours");
  } else if (colours > 256) {
    return refuse("the bitmap declares too many colours");
  }
  // Dividing the bytes left, rather than multiplying the count, cannot overflow.
  if ((nSize - pos) / 4 < colours) return refuse("the bitmap's colour table is cut short");
  m_nColourOffset = pos;
  pos += static_cast<size_t>(colours) * 4;
  size_t rows = static_cast<size_t>(height < 0 ? -height : height);
  // Each row is padded to a multiple of 4 bytes, e.g. width 10 at 24 bits: (240 + 31) / 32 * 4 =
  // 32 bytes.
  size_t stride = ((static_cast<size_t>(width) * bitCount + 31) / 32) * 4;
  // The declared pixel offset is used only when it lies at or after the colour table and leaves
  // room for every row; otherwise the pixels are taken to start right after the table.
  if (nBitsOffset >= pos && nBitsOffset <= nSize && (nSize - nBitsOffset) / stride >= rows) pos = nBitsOffset;
  if ((nSize - pos) / stride < rows) return refuse("the bitmap's pixels are cut short");

  // The whole buffer is copied, so every stored offset counts from the start of the info header.
  m_dib.assign(p, p + nSize);
  m_nWidth = static_cast<int>(width);
  m_nHeight = static_cast<int>(rows);
  m_bBottomUp = height > 0;
  m_nBitCount = bitCount;
  m_nStride = stride;
  m_nBitsOffset = pos;
  m_nColours = colours;
  return TRUE;
}

// A coordinate outside the picture gives black; bottom-up rows are flipped, e.g. height 4, y 0
// reads stored row 3.
COLORREF CSkinBitmap::GetPixel(int x, int y) const {
  if (!IsValid() || x < 0 || y < 0 || x >= m_nWidth || y >= m_nHeight) return RGB(0, 0, 0);
  size_t row = static_cast<size_t>(m_bBottomUp ? m_nHeight - 1 - y : y);
  const BYTE* line = m_dib.data() + m_nBitsOffset + row * m_nStride;
  // Palette entries are stored blue, green, red, reserved; an index beyond the table gives black.
  auto paletted = [this](DWORD index) {
    if (index >= m_nColours) return RGB(0, 0, 0);
    const BYTE* q = m_dib.data() + m_nColourOffset + static_cast<size_t>(index) * 4;
    return RGB(q[2], q[1], q[0]);
  };
  switch (m_nBitCount) {
    // One-bit pixels take the high bit first (x 9 reads byte 1, bit 6), and four-bit pixels take
    // the high nibble first.
    case 1: return paletted((line[x / 8] >> (7 - x % 8)) & 1);
    case 4: return paletted((line[x / 2] >> (x % 2 == 0 ? 4 : 0)) & 0x0F);
    case 8: return paletted(line[x]);
    case 24: return RGB(line[x * 3 + 2], line[x * 3 + 1], line[x * 3]);
    case 16: {
      DWORD v = Word(line + x * 2);
      return RGB(Channel(v, m_masks[0]), Channel(v, m_masks[1]), Channel(v, m_masks[2]));
    }
    default: {
      DWORD v = Dword(line + x * 4);
      return RGB(Channel(v, m_masks[0]), Channel(v, m_masks[1]), Channel(v, m_masks[2]));
    }
  }
}

// Builds a 40-byte info header, with no file header, followed by 32-bit blue-green-red-alpha
// pixels, opaque and top-down through the negative height; the zeroed compression field means
// BI_RGB, and an invalid bitmap gives an empty vector.
std::vector<BYTE> CSkinBitmap::ToTopDown32() const {
  std::vector<BYTE> out;
  if (!IsValid()) return out;
  size_t w = static_cast<size_t>(m_nWidth), h = static_cast<size_t>(m_nHeight);
  out.assign(kInfoHeaderSize + w * h * 4, 0);
  BYTE* hdr = out.data();
  auto put = [](BYTE* at, DWORD v) {
    for (int i = 0; i < 4; ++i) at[i] = static_cast<BYTE>(v >> (8 * i));
  };
  put(hdr, kInfoHeaderSize);
  put(hdr + 4, static_cast<DWORD>(m_nWidth));
  put(hdr + 8, static_cast<DWORD>(-m_nHeight));
  hdr[12] = 1;
  hdr[14] = 32;
  BYTE* bits = out.data() + kInfoHeaderSize;
  for (int y = 0; y < m_nHeight; ++y) {
    for (int x = 0; x < m_nWidth; ++x) {
      COLORREF c = GetPixel(x, y);
      BYTE* q = bits + (static_cast<size_t>(y) * w + static_cast<size_t>(x)) * 4;
      q[0] = GetBValue(c);
      q[1] = GetGValue(c);
      q[2] = GetRValue(c);
      q[3] = 0xFF;
    }
  }
  return out;
}
