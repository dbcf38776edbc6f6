// fuzz_skin.cpp - libFuzzer target: a skin definition and its bitmap file
// (the input up to its first zero byte, and the rest) read and checked as
// the skin manager does before it keeps a skin; the bitmap of an accepted
// skin is then read whole. Checked of an accepted skin: every picture
// rectangle lies inside the bitmap; each element's opaque runs lie inside
// the element and cover exactly its pixels that are not magenta, as the
// bitmap gives them; the whole bitmap read for drawing has every pixel the
// bitmap gives.
#include "Skin.h"

#include <cstdio>
#include <cstdlib>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {
void Fail(const char* what) {
  std::fprintf(stderr, "skin: %s\n", what);
  std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const void* zero = std::memchr(data, 0, size);
  size_t xmlSize = zero != nullptr ? static_cast<size_t>(static_cast<const uint8_t*>(zero) - data) : size;
  std::string xml(reinterpret_cast<const char*>(data), xmlSize);
  const uint8_t* bmp = data + xmlSize + (zero != nullptr ? 1 : 0);
  size_t bmpSize = size - xmlSize - (zero != nullptr ? 1 : 0);
  CSkin skin;
  CString reason;
  if (!skin.ParseDefinition(xml.c_str(), &reason)) return 0;
  if (!skin.bitmap.SetFile(bmp, bmpSize, &reason)) return 0;
  if (!skin.Check(&reason)) return 0;
  const int w = skin.bitmap.GetWidth(), h = skin.bitmap.GetHeight();
  auto inside = [w, h](const CRect& r) {
    return r.IsRectEmpty() || (r.left >= 0 && r.top >= 0 && r.right <= w && r.bottom <= h);
  };
  for (const SKINBUTTON& b : skin.buttons)
    if (!inside(b.rcActive) || !inside(b.rcInactive) || !inside(b.rcHover) || !inside(b.rcPressed))
      Fail("a button's picture outside the bitmap");
  if (static_cast<size_t>(w) * h > 65536) return 0;
  const COLORREF magenta = RGB(255, 0, 255);
  for (const SKINELEMENT& el : skin.elements) {
    if (!inside(el.rcActive) || !inside(el.rcInactive)) Fail("an element's picture outside the bitmap");
    if (el.rcActive.IsRectEmpty() || static_cast<size_t>(el.nWidth) * el.nHeight > 65536) continue;
    std::vector<char> covered(static_cast<size_t>(el.nWidth) * el.nHeight, 0);
    for (const CRect& run : el.opaque) {
      if (run.left < 0 || run.right > el.nWidth || run.top < 0 || run.bottom != run.top + 1 || run.top >= el.nHeight ||
          run.left >= run.right)
        Fail("an opaque run outside its element");
      for (int x = run.left; x < run.right; ++x) {
        char& c = covered[static_cast<size_t>(run.top) * el.nWidth + x];
        if (c) Fail("opaque runs that overlap");
        c = 1;
      }
    }
    for (int y = 0; y < el.nHeight; ++y)
      for (int x = 0; x < el.nWidth; ++x)
        if ((skin.bitmap.GetPixel(el.rcActive.left + x, el.rcActive.top + y) != magenta) !=
            (covered[static_cast<size_t>(y) * el.nWidth + x] != 0))
          Fail("the opaque runs are not the element's pixels that are not magenta");
  }
  const std::vector<BYTE> whole = skin.bitmap.ToTopDown32();
  const size_t header = 40;
  if (whole.size() != header + static_cast<size_t>(w) * h * 4) Fail("the bitmap read whole has another size");
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const BYTE* q = whole.data() + header + (static_cast<size_t>(y) * w + x) * 4;
      if (RGB(q[2], q[1], q[0]) != skin.bitmap.GetPixel(x, y)) Fail("the bitmap read whole has another pixel");
    }
  }
  return 0;
}
