// fuzz_picture.cpp - libFuzzer target: a report picture loaded the ways
// CReportPicture::LoadImage loads one - a file beside the template, an
// RCDATA resource or a bitmap resource (a DIB without its file header) of
// a language pack - then measured, fitted, drawn into a memory device and
// its bitmap read the ways the PDF writer and the DIB calls read it. The
// first byte chooses the source, the second the fit; the rest is the
// picture's bytes. A picture that loaded must be a bitmap of a depth the
// picture interface names, of a positive size, whose rows read the same
// through GetBitmapBits and GetDIBits (a 32-bit pixel's reserved byte
// aside); a bitmap resource that loaded has the size its header gives.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "FuzzInput.h"
#include "Report.h"
#include "ReportPage.h"
#include "ReportPicture.h"
#include "win/BitmapSeams.h"
#include "win/Picture.h"
#include "win/Resource.h"

namespace {

void Fail(const char* what) {
  std::fprintf(stderr, "picture: %s\n", what);
  std::abort();
}

void PutU32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

// A language pack holding one resource "PIC" of the type with the bytes
// (the layout zel-rc --pack writes: header, one directory entry, the name,
// the data at a four-byte boundary).
std::vector<uint8_t> OneResourcePack(unsigned type, const uint8_t* data, size_t size) {
  const size_t name = 64, at = 68;
  std::vector<uint8_t> b(at + size, 0);
  std::memcpy(b.data(), "ZELRPACK", 8);
  PutU32(b, 8, 1);    // format version
  PutU32(b, 12, 1);   // entries
  PutU32(b, 16, 32);  // directory
  PutU32(b, 20, static_cast<uint32_t>(b.size()));
  PutU32(b, 32, type);
  PutU32(b, 44, 0);  // named, not numbered
  PutU32(b, 48, name);
  PutU32(b, 52, 3);
  PutU32(b, 56, at);
  PutU32(b, 60, static_cast<uint32_t>(size));
  std::memcpy(b.data() + name, "PIC", 3);
  if (size) std::memcpy(b.data() + at, data, size);
  return b;
}

// The picture's bitmap as the PDF writer and the DIB calls read it.
void CheckBitmap(CReportPicture& picture) {
  SHORT type = PICTYPE_NONE;
  OLE_HANDLE handle = 0;
  if (picture.m_pPicture->get_Type(&type) != S_OK || type != PICTYPE_BITMAP) Fail("a picture that is no bitmap");
  if (picture.m_pPicture->get_Handle(&handle) != S_OK || handle == 0) Fail("a picture without its bitmap");
  HBITMAP bitmap = reinterpret_cast<HBITMAP>(handle);
  BITMAP bm = {};
  if (GetObject(bitmap, sizeof bm, &bm) != static_cast<int>(sizeof bm)) Fail("GetObject refuses the bitmap");
  const int depth = bm.bmBitsPixel;
  if (depth != 1 && depth != 4 && depth != 8 && depth != 24 && depth != 32) Fail("a depth the interface does not name");
  if (bm.bmWidth <= 0 || bm.bmHeight <= 0 || bm.bmBits == nullptr) Fail("a bitmap without pixels");
  int w = 0, h = 0;
  if (!picture.GetImageSize(w, h) || w != bm.bmWidth || h != bm.bmHeight)
    Fail("the picture's size is not its bitmap's");
  if (static_cast<size_t>(bm.bmWidth) * bm.bmHeight > (1u << 22)) return;  // a large one is read no further
  // GetBitmapBits gives device rows (an even number of bytes); a DIB's own
  // rows (bmWidthBytes) are DWORD-aligned.
  const size_t stride = (static_cast<size_t>(bm.bmWidth) * depth + 15) / 16 * 2,
               rows = static_cast<size_t>(bm.bmHeight);
  if (static_cast<size_t>(bm.bmWidthBytes) < stride) Fail("rows shorter than a row");
  std::vector<BYTE> raw(stride * rows);
  if (GetBitmapBits(bitmap, static_cast<LONG>(raw.size()), raw.data()) != static_cast<LONG>(raw.size()))
    Fail("GetBitmapBits gives fewer bytes than the bitmap has");
  // The same pixels as a DIB of the bitmap's depth: bottom-up, DWORD rows.
  std::vector<BYTE> info(sizeof(BITMAPINFOHEADER) + 256 * sizeof(RGBQUAD), 0);
  auto* bi = reinterpret_cast<BITMAPINFO*>(info.data());
  bi->bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  bi->bmiHeader.biWidth = bm.bmWidth;
  bi->bmiHeader.biHeight = bm.bmHeight;
  bi->bmiHeader.biPlanes = 1;
  bi->bmiHeader.biBitCount = static_cast<WORD>(depth);
  bi->bmiHeader.biCompression = BI_RGB;
  const size_t dibStride = (static_cast<size_t>(bm.bmWidth) * depth + 31) / 32 * 4;
  std::vector<BYTE> dib(dibStride * rows);
  HDC screen = GetDC(nullptr);
  const int got = GetDIBits(screen, bitmap, 0, static_cast<UINT>(rows), dib.data(), bi, DIB_RGB_COLORS);
  ReleaseDC(nullptr, screen);
  if (got != static_cast<int>(rows)) Fail("GetDIBits reads fewer rows than the bitmap has");
  const size_t bits = static_cast<size_t>(bm.bmWidth) * depth;
  for (size_t r = 0; r < rows; ++r) {
    const BYTE* top = raw.data() + r * stride;
    const BYTE* bottom = dib.data() + (rows - 1 - r) * dibStride;
    for (size_t i = 0; i < bits / 8; ++i) {
      if (depth == 32 && i % 4 == 3) continue;  // the reserved byte of a 32-bit pixel
      if (top[i] != bottom[i]) {
        std::fprintf(stderr, "picture: %d bits, row %zu byte %zu: %02x against %02x\n", depth, r, i, top[i], bottom[i]);
        Fail("GetBitmapBits and GetDIBits read different pixels");
      }
    }
    const unsigned rest = bits % 8;
    if (rest != 0) {
      const BYTE mask = static_cast<BYTE>(0xFF << (8 - rest));
      if ((top[bits / 8] & mask) != (bottom[bits / 8] & mask))
        Fail("GetBitmapBits and GetDIBits differ in a row's end");
    }
  }
}

// Fitted at the anchor and drawn into a small memory bitmap, as a page does.
void Draw(CReportPicture& picture) {
  int x = picture.m_x, y = picture.m_y, w = 0, h = 0;
  picture.ComputeFitRect(x, y, w, h);
  CDC dc;
  dc.Attach(TestSeams::CreateMemoryDCWithResolution(24, 24));
  CBitmap target;
  target.Attach(CreateCompatibleBitmap(dc, 120, 120));
  CBitmap* old = dc.SelectObject(&target);
  dc.SetMapMode(MM_LOMETRIC);
  picture.Draw(&dc, 1.0, TRUE, TRUE);
  dc.SelectObject(old);
  dc.DeleteDC();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Pictures of more than a few million pixels are refused by the image
  // readers: decoding them takes seconds under the sanitizers and reaches
  // nothing new.
  static bool offscreen = (setenv("QT_QPA_PLATFORM", "offscreen", 0), setenv("QT_IMAGEIO_MAXALLOC", "16", 0), true);
  (void)offscreen;
  if (size < 2) return 0;
  const unsigned source = data[0] % 3, fit = data[1];
  data += 2;
  size -= 2;
  CReportPicture picture;
  picture.m_x = 500;
  picture.m_y = 500;
  picture.m_width = 100 + (fit >> 4) * 60;
  picture.m_height = 100 + (fit & 15) * 60;
  picture.m_mode = fit & 1 ? CReportPicture::BEST_FIT : CReportPicture::STRETCH;
  picture.m_alignx = (fit >> 1) % 3;
  picture.m_aligny = fit & 4 ? CReportPicture::BOTTOM : fit & 8 ? CReportPicture::CENTER : CReportPicture::TOP;
  HMODULE pack = nullptr;
  HINSTANCE previous = AfxGetResourceHandle();
  if (source == 0) {
    // A file beside the template: no parent, so the name is the path.
    picture.m_filename = fuzz::WriteInput(data, size, ".pic").c_str();
    picture.LoadImage();
  } else {
    const std::vector<uint8_t> bytes = OneResourcePack(source == 1 ? 10 : 2, data, size);
    pack = LoadLibrary(fuzz::WriteInput(bytes.data(), bytes.size(), ".dll").c_str());
    if (pack == nullptr) Fail("the pack made for the picture does not load");
    AfxSetResourceHandle(pack);
    picture.m_filename = "$PIC";
    picture.LoadImage();
    AfxSetResourceHandle(previous);
  }
  if (picture.m_pPicture != nullptr) {
    CheckBitmap(picture);
    if (source == 2) {
      // A bitmap resource: the size its info header gives.
      BITMAPINFOHEADER header;
      std::memcpy(&header, data, sizeof header);
      int w = 0, h = 0;
      picture.GetImageSize(w, h);
      const long long height = header.biHeight < 0 ? -static_cast<long long>(header.biHeight) : header.biHeight;
      if (w != header.biWidth || h != height) Fail("a bitmap resource loaded in another size than its header's");
    }
    Draw(picture);
  }
  if (pack != nullptr) FreeLibrary(pack);
  return 0;
}
