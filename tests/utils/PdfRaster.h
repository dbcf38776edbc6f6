// PdfRaster.h - a page of a PDF as grey pixels, rendered by pdftoppm, for
// tests that check where a printed or exported page has ink.
//
// Shared test helper (tests/utils). Rendered at a given resolution in dots
// per inch; (0, 0) is the page's top-left corner.
#pragma once

#include "RunProgram.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace testutil {

struct GreyPage {
  int width = 0;
  int height = 0;
  std::vector<unsigned char> pixels;  // 0 black .. 255 white, row by row
  int dpi = 0;
  // The darkest pixel of a rectangle in millimetres from the top-left corner.
  int DarkestInMm(double x0, double y0, double x1, double y1) const {
    int darkest = 255;
    auto px = [this](double mm) { return static_cast<int>(mm / 25.4 * dpi); };
    for (int y = px(y0); y < px(y1) && y < height; ++y)
      for (int x = px(x0); x < px(x1) && x < width; ++x)
        if (x >= 0 && y >= 0 && pixels[static_cast<size_t>(y) * width + x] < darkest)
          darkest = pixels[static_cast<size_t>(y) * width + x];
    return darkest;
  }
  // The number of pixels darker than 128 in a pixel rectangle.
  int InkPixels(int x0, int y0, int x1, int y1) const {
    int n = 0;
    for (int y = std::max(0, y0); y < y1 && y < height; ++y)
      for (int x = std::max(0, x0); x < x1 && x < width; ++x) n += pixels[static_cast<size_t>(y) * width + x] < 128;
    return n;
  }
};

// Page (1-based) of the PDF at dpi; an empty page when pdftoppm fails.
inline GreyPage RenderPdfPage(const std::string& pdf, int page, int dpi, const std::string& scratchPrefix) {
  GreyPage g;
  std::string p = std::to_string(page);
  if (RunProgram(
          {"pdftoppm", "-gray", "-r", std::to_string(dpi), "-f", p, "-l", p, "-singlefile", pdf, scratchPrefix}) != 0)
    return g;
  std::FILE* f = std::fopen((scratchPrefix + ".pgm").c_str(), "rb");
  if (f == nullptr) return g;
  int maxval = 0;
  if (std::fscanf(f, "P5 %d %d %d", &g.width, &g.height, &maxval) == 3 && maxval == 255) {
    std::fgetc(f);
    g.pixels.resize(static_cast<size_t>(g.width) * g.height);
    if (std::fread(g.pixels.data(), 1, g.pixels.size(), f) != g.pixels.size()) g.pixels.clear();
  }
  std::fclose(f);
  if (g.pixels.empty()) g.width = g.height = 0;
  g.dpi = dpi;
  return g;
}

}  // namespace testutil
