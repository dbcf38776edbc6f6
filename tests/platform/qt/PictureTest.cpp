// Tests of OLE pictures and bitmap memory: OleLoadPicture from a memory
// stream for BMP (1, 4, 8, 24, 32 bits), JPEG, GIF and PNG made here, the
// picture's type, size and bitmap (depth, bits), pictures that claim more
// bytes than they hold, the pixels an RLE bitmap leaves out, Render with
// negative extents in two mapping modes, DIB sections below 24 bits,
// GetBitmapBits and GetDIBits.
#include "afx/Afxwin.h"

#include "MemoryDc.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>

#include <malloc.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// The test image: 30 x 20 pixels, the top-left 15 x 10 red, the bottom-left
// blue, the right half white.
const int kW = 30, kH = 20;
QRgb Expected(int x, int y) {
  if (x >= kW / 2) return qRgb(255, 255, 255);
  return y < kH / 2 ? qRgb(255, 0, 0) : qRgb(0, 0, 255);
}
const QRgb kPalette[] = {qRgb(255, 255, 255), qRgb(255, 0, 0), qRgb(0, 0, 255), qRgb(0, 0, 0)};

int PaletteIndex(QRgb c) {
  for (int i = 0; i < 4; ++i) {
    if (kPalette[i] == c) return i;
  }
  return 3;
}

void Put16(std::string& s, unsigned v) { s.append({static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)}); }
void Put32(std::string& s, unsigned v) {
  Put16(s, v & 0xFFFF);
  Put16(s, v >> 16);
}

// A BMP file written by hand, bottom-up rows.
std::string Bmp(int bpp) {
  int colours = bpp <= 8 ? (1 << bpp) : 0;
  int stride = ((kW * bpp + 31) / 32) * 4;
  std::string pixels(static_cast<size_t>(stride) * kH, '\0');
  for (int y = 0; y < kH; ++y) {
    char* row = &pixels[static_cast<size_t>(kH - 1 - y) * stride];
    for (int x = 0; x < kW; ++x) {
      QRgb c = Expected(x, y);
      if (bpp >= 24) {
        char* p = row + x * (bpp / 8);
        p[0] = static_cast<char>(qBlue(c));
        p[1] = static_cast<char>(qGreen(c));
        p[2] = static_cast<char>(qRed(c));
        if (bpp == 32) p[3] = 0;
      } else {
        int index = bpp == 1 ? (c == qRgb(255, 255, 255) ? 1 : 0) : PaletteIndex(c);
        int perByte = 8 / bpp;
        row[x / perByte] = static_cast<char>(row[x / perByte] | (index << ((perByte - 1 - x % perByte) * bpp)));
      }
    }
  }
  std::string s = "BM";
  int offset = 14 + 40 + colours * 4;
  Put32(s, static_cast<unsigned>(offset + pixels.size()));
  Put32(s, 0);
  Put32(s, static_cast<unsigned>(offset));
  Put32(s, 40);
  Put32(s, kW);
  Put32(s, kH);
  Put16(s, 1);
  Put16(s, static_cast<unsigned>(bpp));
  for (int i = 0; i < 6; ++i) Put32(s, 0);
  for (int i = 0; i < colours; ++i) {
    QRgb c = bpp == 1 ? (i == 0 ? qRgb(0, 0, 0) : qRgb(255, 255, 255)) : (i < 4 ? kPalette[i] : qRgb(0, 0, 0));
    s.append({static_cast<char>(qBlue(c)), static_cast<char>(qGreen(c)), static_cast<char>(qRed(c)), 0});
  }
  return s + pixels;
}

QImage TestImage(bool alpha) {
  QImage img(kW, kH, alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) img.setPixel(x, y, alpha && x >= kW / 2 ? qRgba(255, 255, 255, 0) : Expected(x, y));
  return img;
}

std::string Encoded(const QImage& img, const char* format) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  img.save(&buffer, format, 95);
  return std::string(bytes.constData(), static_cast<size_t>(bytes.size()));
}

// A GIF written by hand: 8-bit codes only (a clear code before every 120
// pixels keeps the code width at 8 with a 7-bit minimum code size).
std::string Gif() {
  std::string s = "GIF89a";
  Put16(s, kW);
  Put16(s, kH);
  s += static_cast<char>(0xF6);  // global colour table of 128 entries
  s += '\0';
  s += '\0';
  for (int i = 0; i < 128; ++i) {
    QRgb c = i < 4 ? kPalette[i] : qRgb(0, 0, 0);
    s.append({static_cast<char>(qRed(c)), static_cast<char>(qGreen(c)), static_cast<char>(qBlue(c))});
  }
  s += ',';
  Put16(s, 0);
  Put16(s, 0);
  Put16(s, kW);
  Put16(s, kH);
  s += '\0';
  s += static_cast<char>(7);  // minimum code size
  std::string codes;
  for (int i = 0; i < kW * kH; ++i) {
    if (i % 120 == 0) codes += static_cast<char>(128);  // clear
    codes += static_cast<char>(PaletteIndex(Expected(i % kW, i / kW)));
  }
  codes += static_cast<char>(129);  // end of information
  for (size_t i = 0; i < codes.size(); i += 255) {
    std::string block = codes.substr(i, 255);
    s += static_cast<char>(block.size());
    s += block;
  }
  s += '\0';
  s += ';';
  return s;
}

IPicture* LoadPicture(const std::string& data, LONG size = -1) {
  HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, data.size());
  std::memcpy(GlobalLock(h), data.data(), data.size());
  GlobalUnlock(h);
  IStream* stream = nullptr;
  if (FAILED(CreateStreamOnHGlobal(h, TRUE, &stream))) return nullptr;
  IPicture* picture = nullptr;
  HRESULT hr = OleLoadPicture(stream, size < 0 ? static_cast<LONG>(data.size()) : size, FALSE, IID_IPicture,
                              reinterpret_cast<void**>(&picture));
  stream->Release();
  return SUCCEEDED(hr) ? picture : nullptr;
}

// The bitmap's pixels through GetDIBits as 32 bits, the bottom row first;
// empty when it gives fewer rows.
std::vector<BYTE> Dib32(HBITMAP hbm, int w, int h) {
  BITMAPINFO bi = {};
  bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  bi.bmiHeader.biWidth = w;
  bi.bmiHeader.biHeight = h;
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 32;
  std::vector<BYTE> dib(static_cast<size_t>(w) * h * 4);
  if (GetDIBits(nullptr, hbm, 0, static_cast<UINT>(h), dib.data(), &bi, DIB_RGB_COLORS) != h) dib.clear();
  return dib;
}

struct FormatCase {
  const char* name;
  std::string (*make)();
  int depth;
  int tolerance;  // lossy formats
};

class PictureFormats : public ::testing::TestWithParam<FormatCase> {};

TEST_P(PictureFormats, DecodesToABitmapOfItsDepthAndSize) {
  const FormatCase& c = GetParam();
  IPicture* pic = LoadPicture(c.make());
  ASSERT_NE(nullptr, pic) << c.name;
  SHORT type = 0;
  pic->get_Type(&type);
  EXPECT_EQ(PICTYPE_BITMAP, type);
  OLE_XSIZE_HIMETRIC hmW = 0;
  OLE_YSIZE_HIMETRIC hmH = 0;
  pic->get_Width(&hmW);
  pic->get_Height(&hmH);
  EXPECT_EQ(MulDiv(kW, 2540, 96), hmW);  // 96 dots per inch
  EXPECT_EQ(MulDiv(kH, 2540, 96), hmH);
  OLE_HANDLE handle = 0;
  pic->get_Handle(&handle);
  HBITMAP hbm = reinterpret_cast<HBITMAP>(handle);
  BITMAP bm = {};
  ASSERT_EQ(static_cast<int>(sizeof(BITMAP)), GetObject(hbm, sizeof(bm), &bm));
  EXPECT_EQ(kW, bm.bmWidth);
  EXPECT_EQ(kH, bm.bmHeight);
  EXPECT_EQ(c.depth, bm.bmBitsPixel) << c.name;
  EXPECT_NE(nullptr, bm.bmBits);
  // GetBitmapBits: rows top-down, an even number of bytes each.
  LONG rowBytes = ((kW * c.depth + 15) / 16) * 2;
  std::vector<BYTE> bits(static_cast<size_t>(rowBytes) * kH + 16, 0xEE);
  EXPECT_EQ(rowBytes * kH, GetBitmapBits(hbm, static_cast<LONG>(bits.size()), bits.data()));
  if (c.depth == 24) {
    for (int y : {2, kH - 3}) {
      for (int x : {2, kW - 3}) {
        const BYTE* p = &bits[static_cast<size_t>(y) * rowBytes + x * 3];
        QRgb e = Expected(x, y);
        EXPECT_NEAR(qBlue(e), p[0], c.tolerance) << c.name << " at " << x << "," << y;
        EXPECT_NEAR(qGreen(e), p[1], c.tolerance);
        EXPECT_NEAR(qRed(e), p[2], c.tolerance);
      }
    }
  }
  // GetDIBits as 32 bits: the bottom row first.
  std::vector<BYTE> dib = Dib32(hbm, kW, kH);
  ASSERT_FALSE(dib.empty());
  const BYTE* bottomLeft = &dib[2 * 4];
  EXPECT_NEAR(255, bottomLeft[0], c.tolerance);  // blue
  EXPECT_NEAR(0, bottomLeft[2], c.tolerance);
  const BYTE* topLeft = &dib[(static_cast<size_t>(kH - 1) * kW + 2) * 4];
  EXPECT_NEAR(255, topLeft[2], c.tolerance);  // red
  EXPECT_NEAR(0, topLeft[0], c.tolerance);
  EXPECT_EQ(0u, pic->Release());
}

INSTANTIATE_TEST_SUITE_P(
    Formats, PictureFormats,
    ::testing::Values(FormatCase{"bmp1", [] { return Bmp(1); }, 1, 255},
                      FormatCase{"bmp4", [] { return Bmp(4); }, 4, 0}, FormatCase{"bmp8", [] { return Bmp(8); }, 8, 0},
                      FormatCase{"bmp24", [] { return Bmp(24); }, 24, 0},
                      FormatCase{"bmp32", [] { return Bmp(32); }, 32, 0},
                      FormatCase{"jpeg", [] { return Encoded(TestImage(false), "JPEG"); }, 24, 40},
                      FormatCase{"gif", Gif, 8, 0},
                      FormatCase{"png", [] { return Encoded(TestImage(false), "PNG"); }, 24, 0},
                      FormatCase{"png-alpha", [] { return Encoded(TestImage(true), "PNG"); }, 32, 0}));

TEST(Picture, RefusesWhatNoReaderAccepts) {
  IStream* stream = nullptr;
  ASSERT_EQ(S_OK, CreateStreamOnHGlobal(nullptr, TRUE, &stream));
  const char junk[] = "not an image at all";
  ULONG written = 0;
  stream->Write(junk, sizeof(junk), &written);
  LARGE_INTEGER zero = {0};
  stream->Seek(zero, STREAM_SEEK_SET, nullptr);
  void* pic = reinterpret_cast<void*>(1);
  EXPECT_EQ(CTL_E_INVALIDPICTURE, OleLoadPicture(stream, sizeof(junk), FALSE, IID_IPicture, &pic));
  EXPECT_EQ(nullptr, pic);
  EXPECT_EQ(E_NOINTERFACE, OleLoadPicture(stream, 0, FALSE, IID_IStream, &pic));
  EXPECT_EQ(0u, stream->Release());
  // A length shorter than the data: a truncated image does not decode.
  EXPECT_EQ(nullptr, LoadPicture(Bmp(24), 20));
}

std::string BigEndian(unsigned v) { return {char(v >> 24), char(v >> 16), char(v >> 8), char(v)}; }

// A PNG's chunk: its length, type, data and checksum (zlib's CRC-32).
std::string PngChunk(const char* type, const std::string& data) {
  std::string body = std::string(type, 4) + data;
  unsigned crc = 0xFFFFFFFFu;
  for (unsigned char c : body) {
    crc ^= c;
    for (int k = 0; k < 8; ++k) crc = crc & 1 ? (crc >> 1) ^ 0xEDB88320u : crc >> 1;
  }
  crc = ~crc;
  return BigEndian(static_cast<unsigned>(data.size())) + body + BigEndian(crc);
}

// The test PNG with a chunk put in before its image data or its end chunk.
std::string PngWith(const std::string& chunk, const char* before) {
  std::string png = Encoded(TestImage(false), "PNG");
  return png.insert(png.find(before) - 4, chunk);
}

// A length, a type and the first bytes of a chunk that claims more.
std::string ChunkClaiming(unsigned length, const char* type) { return BigEndian(length) + type + "abc"; }

struct ClaimCase {
  const char* name;
  std::string (*make)();
  bool loads;
};

void PrintTo(const ClaimCase& c, std::ostream* os) { *os << c.name; }

class PictureClaims : public ::testing::TestWithParam<ClaimCase> {};

// The PNG library allocates a chunk's claimed length before it reads the
// chunk (1.7 GB and seconds for the first case, which it then reports as
// "chunk data is too large"), and the BMP reader leaves the rows it could
// not read as they came from the allocator: such pictures do not load, and
// are refused before the toolkit's readers see them (so the readers say
// nothing). What the readers load whole loads as before.
TEST_P(PictureClaims, APictureThatClaimsMoreThanItHoldsDoesNotLoad) {
  const ClaimCase& c = GetParam();
  static std::vector<std::string> s_said;
  s_said.clear();
  const QtMessageHandler previous = qInstallMessageHandler(
      [](QtMsgType, const QMessageLogContext&, const QString& m) { s_said.push_back(m.toStdString()); });
  IPicture* pic = LoadPicture(c.make());
  qInstallMessageHandler(previous);
  EXPECT_EQ(c.loads, pic != nullptr) << c.name;
  if (!c.loads) {
    for (const std::string& said : s_said) ADD_FAILURE() << c.name << ": read by the toolkit, which said " << said;
  }
  if (pic == nullptr) return;
  BITMAP bm = {};
  OLE_HANDLE handle = 0;
  pic->get_Handle(&handle);
  GetObject(reinterpret_cast<HBITMAP>(handle), sizeof bm, &bm);
  EXPECT_EQ(kW, bm.bmWidth) << c.name;
  EXPECT_EQ(kH, bm.bmHeight) << c.name;
  pic->Release();
}

INSTANTIATE_TEST_SUITE_P(
    Claims, PictureClaims,
    ::testing::Values(
        // A 41-byte file: a 12 x 8 header, then a text chunk of 1,735,162,214
        // bytes of which nothing follows (1.7 GB and seconds in the library).
        ClaimCase{"text chunk of 1.7 GB",
                  [] {
                    return std::string(
                        "\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\0\x0c\0\0\0\x08\x08\x06\0\0\0"
                        "\xcd\xe4\x1e\xf1glyftEXt",
                        41);
                  },
                  false},
        ClaimCase{"text chunk of 1 GB after the image data",
                  [] {
                    std::string png = Encoded(TestImage(false), "PNG");
                    return png.substr(0, png.find("IEND") - 4) + ChunkClaiming(1000000000, "tEXt");
                  },
                  false},
        ClaimCase{"image data longer than the file",
                  [] {
                    std::string png = Encoded(TestImage(false), "PNG");
                    const size_t at = png.find("IDAT") - 4;
                    png[at] = 0x10;  // its length plus 256 MB
                    return png;
                  },
                  false},
        ClaimCase{
            "text chunk that holds its text",
            [] { return PngWith(PngChunk("tEXt", std::string("Comment\0", 8) + std::string(5000, 'x')), "IDAT"); },
            true},
        ClaimCase{"bytes after the end chunk that claim more",
                  [] { return Encoded(TestImage(false), "PNG") + ChunkClaiming(0x7FFFFFFF, "tEXt"); }, true},
        ClaimCase{"end chunk without its checksum",
                  [] {
                    std::string png = Encoded(TestImage(false), "PNG");
                    return png.substr(0, png.size() - 4);
                  },
                  true},
        ClaimCase{"24-bit BMP without its top rows", [] { return Bmp(24).substr(0, 54 + 92 * 12); }, false},
        ClaimCase{"4-bit BMP without its last byte",
                  [] {
                    std::string bmp = Bmp(4);
                    return bmp.substr(0, bmp.size() - 1);
                  },
                  false},
        ClaimCase{"BMP with bytes after its rows", [] { return Bmp(8) + std::string(100, '\x7f'); }, true}));

// An 8-bit RLE BMP of 64 x 48 pixels (white, blue, then black in its
// palette) whose one run paints the bottom row blue and whose end-of-bitmap
// code leaves the other rows out.
const int kRleW = 64, kRleH = 48;
std::string RleBmp() {
  const std::string pixels("\x40\x01\x00\x00\x00\x01", 6);
  const unsigned offset = 14 + 40 + 256 * 4;
  std::string s = "BM";
  Put32(s, static_cast<unsigned>(offset + pixels.size()));
  Put32(s, 0);
  Put32(s, offset);
  Put32(s, 40);
  Put32(s, kRleW);
  Put32(s, kRleH);
  Put16(s, 1);
  Put16(s, 8);
  Put32(s, 1);  // BI_RLE8
  for (int i = 0; i < 5; ++i) Put32(s, 0);
  for (int i = 0; i < 256; ++i)
    s.append(i == 0 ? std::string("\xff\xff\xff\0", 4) : i == 1 ? std::string("\xff\0\0\0", 4) : std::string(4, '\0'));
  return s + pixels;
}

// The rows an RLE bitmap leaves out are its first colour (white), whatever
// the memory the image came in held (here: the C library fills what it
// hands out with 0xAB; the sanitizers' allocator with 0xBE).
TEST(Picture, ThePixelsAnRleBitmapLeavesOutAreItsFirstColour) {
  mallopt(M_PERTURB, 0x54);
  IPicture* pic = LoadPicture(RleBmp());
  mallopt(M_PERTURB, 0);
  ASSERT_NE(nullptr, pic);
  OLE_HANDLE handle = 0;
  pic->get_Handle(&handle);
  std::vector<BYTE> dib = Dib32(reinterpret_cast<HBITMAP>(handle), kRleW, kRleH);
  ASSERT_FALSE(dib.empty());
  for (int y = 0; y < kRleH; ++y) {
    const BYTE* p = &dib[(static_cast<size_t>(y) * kRleW + kRleW / 2) * 4];  // bottom row first
    EXPECT_EQ(y == 0 ? RGB(0, 0, 255) : RGB(255, 255, 255), RGB(p[2], p[1], p[0])) << "row " << y << " from below";
  }
  pic->Release();
}

struct RenderCase {
  const char* name;
  int mapMode;
  // destination (logical) and source (HIMETRIC, as fractions of the size)
  int x, y, cx, cy;
  bool flipSource, mirror;
  bool upright, mirrored;
};

class PictureRender : public ::testing::TestWithParam<RenderCase> {};

// Drawn into 60 x 40 device pixels at (10, 10): the red quarter shows where
// the picture's top-left ended up.
TEST_P(PictureRender, NegativeExtentsTurnThePictureAsTheyShould) {
  const RenderCase& c = GetParam();
  IPicture* pic = LoadPicture(Bmp(24));
  ASSERT_NE(nullptr, pic);
  OLE_XSIZE_HIMETRIC hmW = 0;
  OLE_YSIZE_HIMETRIC hmH = 0;
  pic->get_Width(&hmW);
  pic->get_Height(&hmH);
  MemoryDc m(80, 60);
  CDC& dc = m.dc;
  dc.FillSolidRect(0, 0, 80, 60, RGB(0, 255, 0));
  dc.SetMapMode(c.mapMode);
  LONG ySrc = c.flipSource ? 0 : hmH;
  LONG cySrc = c.flipSource ? hmH : -hmH;
  LONG xSrc = c.mirror ? hmW : 0;
  LONG cxSrc = c.mirror ? -hmW : hmW;
  ASSERT_EQ(S_OK, pic->Render(dc, c.x, c.y, c.cx, c.cy, xSrc, ySrc, cxSrc, cySrc, nullptr));
  dc.SetMapMode(MM_TEXT);
  // Quarters of the drawn area: top-left, bottom-left, top-right.
  COLORREF tl = dc.GetPixel(15, 15), bl = dc.GetPixel(15, 45), tr = dc.GetPixel(65, 15);
  COLORREF red = RGB(255, 0, 0), blue = RGB(0, 0, 255), white = RGB(255, 255, 255);
  if (c.upright && !c.mirrored) {
    EXPECT_EQ(red, tl) << c.name;
    EXPECT_EQ(blue, bl) << c.name;
    EXPECT_EQ(white, tr) << c.name;
  } else if (!c.upright && !c.mirrored) {
    EXPECT_EQ(blue, tl) << c.name;
    EXPECT_EQ(red, bl) << c.name;
  } else if (c.upright && c.mirrored) {
    EXPECT_EQ(white, tl) << c.name;
    EXPECT_EQ(red, tr) << c.name;
  }
  EXPECT_EQ(RGB(0, 255, 0), dc.GetPixel(5, 5)) << "outside the destination";
  pic->Release();
}

// In MM_LOMETRIC at 96 dpi one logical unit is 0.378 pixels: (10, 10) px is
// (26, -26) and 60 x 40 px is 159 x 106 units (the report's way: y up, cy
// negative).
INSTANTIATE_TEST_SUITE_P(
    Extents, PictureRender,
    ::testing::Values(
        RenderCase{"text, whole picture", MM_TEXT, 10, 10, 60, 40, false, false, true, false},
        RenderCase{"text, source y upwards", MM_TEXT, 10, 10, 60, 40, true, false, false, false},
        RenderCase{"text, destination from the bottom", MM_TEXT, 10, 50, 60, -40, false, false, false, false},
        RenderCase{"text, mirrored source", MM_TEXT, 10, 10, 60, 40, false, true, true, true},
        RenderCase{"lometric, negative height", MM_LOMETRIC, 26, -26, 159, -106, false, false, true, false}));

TEST(Bitmaps, DibSectionsBelow24BitsKeepTheirPaletteAndBits) {
  struct {
    BITMAPINFOHEADER h;
    RGBQUAD colours[4];
  } info = {};
  info.h.biSize = sizeof(BITMAPINFOHEADER);
  info.h.biWidth = 8;
  info.h.biHeight = 2;  // bottom-up
  info.h.biPlanes = 1;
  info.h.biBitCount = 4;
  info.h.biClrUsed = 4;
  info.colours[0] = {255, 255, 255, 0};
  info.colours[1] = {0, 0, 255, 0};  // red
  info.colours[2] = {255, 0, 0, 0};  // blue
  void* pv = nullptr;
  HBITMAP hbm = CreateDIBSection(nullptr, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS, &pv, nullptr, 0);
  ASSERT_NE(nullptr, hbm);
  ASSERT_NE(nullptr, pv);
  BYTE* bits = static_cast<BYTE*>(pv);
  bits[0] = 0x12;  // bottom row: red, blue, ...
  bits[4] = 0x21;  // top row: blue, red, ...
  BITMAP bm = {};
  GetObject(hbm, sizeof(bm), &bm);
  EXPECT_EQ(4, bm.bmBitsPixel);
  EXPECT_EQ(pv, bm.bmBits);
  EXPECT_EQ(4, bm.bmWidthBytes);  // DWORD-aligned

  CDC dc;
  dc.CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, hbm);
  EXPECT_EQ(RGB(0, 0, 255), dc.GetPixel(0, 0));  // top row first pixel: blue
  EXPECT_EQ(RGB(255, 0, 0), dc.GetPixel(1, 0));
  EXPECT_EQ(RGB(255, 0, 0), dc.GetPixel(0, 1));
  EXPECT_EQ(RGB(255, 255, 255), dc.GetPixel(7, 1));
  // Drawing in a palette colour lands in the DIB memory once deselected.
  dc.FillSolidRect(7, 0, 1, 1, RGB(0, 0, 255));
  SelectObject(dc, old);
  EXPECT_EQ(0x02, bits[4 + 3] & 0x0F);
  // GetBitmapBits: the same indexes, top row first, WORD-aligned rows.
  BYTE ddb[8] = {};
  EXPECT_EQ(8, GetBitmapBits(hbm, sizeof(ddb), ddb));
  EXPECT_EQ(0x21, ddb[0]);
  EXPECT_EQ(0x12, ddb[4]);
  DeleteObject(hbm);
}

TEST(Bitmaps, GetBitmapBitsPadsOddRowsToAnEvenLength) {
  HBITMAP hbm = CreateBitmap(3, 2, 1, 24, nullptr);
  BITMAP bm = {};
  GetObject(hbm, sizeof(bm), &bm);
  EXPECT_EQ(24, bm.bmBitsPixel);
  EXPECT_EQ(10, bm.bmWidthBytes);
  EXPECT_EQ(nullptr, bm.bmBits);  // a device bitmap
  CDC dc;
  dc.CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, hbm);
  dc.SetPixel(2, 1, RGB(1, 2, 3));
  SelectObject(dc, old);
  BYTE bits[20] = {};
  EXPECT_EQ(20, GetBitmapBits(hbm, sizeof(bits), bits));
  EXPECT_EQ(3, bits[10 + 6]);  // blue, green, red
  EXPECT_EQ(2, bits[10 + 7]);
  EXPECT_EQ(1, bits[10 + 8]);
  DeleteObject(hbm);
}

// A bitmap is decoded from its DIB memory once and kept while nothing
// changes it, rather than at every selection into a DC; so what may change
// it must show all the same: a write through the section's pointer between
// two selections, drawing while selected, SetDIBits.
TEST(Bitmaps, AKeptDecodingFollowsEveryChangeOfTheDibMemory) {
  BITMAPINFO info = {};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = 4;
  info.bmiHeader.biHeight = -2;  // top-down
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 24;
  void* pv = nullptr;
  HBITMAP hbm = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &pv, nullptr, 0);
  ASSERT_NE(nullptr, hbm);
  BYTE* bits = static_cast<BYTE*>(pv);  // rows of 12 bytes, blue green red
  CDC dc;
  dc.CreateCompatibleDC(nullptr);
  auto pixel = [&](int x, int y) {
    HGDIOBJ old = SelectObject(dc, hbm);
    COLORREF c = dc.GetPixel(x, y);
    SelectObject(dc, old);
    return c;
  };
  EXPECT_EQ(RGB(0, 0, 0), pixel(1, 0));
  EXPECT_EQ(RGB(0, 0, 0), pixel(1, 0));  // shown again unchanged
  bits[3 + 2] = 200;                     // (1, 0) red, through the pointer
  EXPECT_EQ(RGB(200, 0, 0), pixel(1, 0));
  // Drawing lands in the memory once the bitmap leaves the DC.
  HGDIOBJ old = SelectObject(dc, hbm);
  dc.FillSolidRect(2, 1, 1, 1, RGB(0, 90, 0));
  SelectObject(dc, old);
  EXPECT_EQ(90, bits[12 + 6 + 1]);
  EXPECT_EQ(RGB(0, 90, 0), pixel(2, 1));
  // A selection that only reads leaves a write made meanwhile alone.
  EXPECT_EQ(RGB(200, 0, 0), pixel(1, 0));
  bits[0] = 50;  // (0, 0) blue
  EXPECT_EQ(RGB(0, 0, 50), pixel(0, 0));
  // SetDIBits replaces the rows.
  BYTE rows[24] = {};
  rows[9] = 77;  // (3, 0) blue
  ASSERT_EQ(2, SetDIBits(nullptr, hbm, 0, 2, rows, &info, DIB_RGB_COLORS));
  EXPECT_EQ(RGB(0, 0, 77), pixel(3, 0));
  EXPECT_EQ(RGB(0, 0, 0), pixel(1, 0));
  EXPECT_EQ(0, bits[3 + 2]);
  DeleteObject(hbm);
}

}  // namespace
