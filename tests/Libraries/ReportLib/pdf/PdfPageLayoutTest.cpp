// PdfPageLayoutTest.cpp - a three-page report as the PDF writer writes it
// (rendered by pdftoppm) beside the same pages drawn by the page view's
// drawing into a memory DC: the same layout, compared on a grid of 5 mm
// cells that hold ink or not. The pictures of both are left in the build
// folder to look at.
#include "PageCanvas.h"
#include "PdfTestSupport.h"
#include "ReportPage.h"

namespace pdftest {
namespace {

const int kDpi = 50;
const int kCell = 50;  // report units

// A binary PGM (P5) file's pixels.
struct Grey {
  int width = 0, height = 0;
  std::string pixels;
  bool Read(const std::string& path) {
    std::string data = testutil::ReadFile(path);
    size_t at = 0;
    auto next = [&]() {
      while (at < data.size() && isspace(static_cast<unsigned char>(data[at]))) ++at;
      size_t start = at;
      while (at < data.size() && !isspace(static_cast<unsigned char>(data[at]))) ++at;
      return data.substr(start, at - start);
    };
    if (next() != "P5") return false;
    width = std::stoi(next());
    height = std::stoi(next());
    next();
    pixels = data.substr(at + 1);
    return static_cast<int>(pixels.size()) >= width * height;
  }
  bool Inked(int x0, int y0, int x1, int y1) const {
    for (int y = y0; y < y1 && y < height; ++y)
      for (int x = x0; x < x1 && x < width; ++x)
        if (static_cast<unsigned char>(pixels[static_cast<size_t>(y) * width + x]) < 200) return true;
    return false;
  }
};

TEST_F(PdfTest, ThreePagesLookAsThePageViewDrawsThem) {
  CReport report;
  ASSERT_TRUE(report.LoadFromFile(ZEL_TEST_DATA_DIR "/three_pages.xml"));
  report.SetVariable("TITLE", "Three pages <&> of a report");
  report.SetVariable("T.name.1", "First row");
  report.SetVariable("T.name.2", "Second row");
  report.SetVariable("T.name.3", "Third row");
  report.SetVariable("T.flag.1", "A");
  report.SetVariable("T.flag.2", "B");
  report.SetVariable("T.flag.3", "A");
  report.BuildPages();
  ASSERT_EQ(report.GetPageCount(), 3);
  path_ = dir_.file("three.pdf");
  CReportExporterPdf writer;
  ASSERT_TRUE(writer.Export(&report, path_.c_str(), TRUE));
  ExpectValid(path_);
  std::string text = Text(path_);
  for (const char* t :
       {"Three pages <&> of a report", "Right aligned", "Plain bold italic", "centred", "Measured values", "First row",
        "Second row", "Third row", "page two", "A landscape page", "Closing words"})
    EXPECT_NE(text.find(t), std::string::npos) << t << " in\n" << text;
  // The pages in their order.
  EXPECT_LT(text.find("Second paragraph"), text.find("Measured values"));
  EXPECT_LT(text.find("page two"), text.find("A landscape page"));
  // The logo on pages 1 and 2: one image object, drawn twice.
  ToolResult images = RunTool({"pdfimages", "-list", path_});
  EXPECT_EQ(Count(images.output, " rgb "), 2) << images.output;
  EXPECT_EQ(Count(testutil::ReadFile(path_), "/Subtype /Image"), 1);
  ToolResult ppm = RunTool({"pdftoppm", "-r", std::to_string(kDpi), "-gray", path_, dir_.file("pdf")});
  ASSERT_EQ(ppm.status, 0) << ppm.output;
  RunTool({"pdftoppm", "-r", "100", "-png", path_, std::string(ZEL_BINARY_DIR) + "/pdf-layout-pdf"});
  for (int i = 0; i < 3; ++i) {
    CReportPage* page = report.m_pages[i];
    reporttest::PageCanvas canvas(page->m_width, page->m_height, kDpi);
    page->Draw(canvas.dc(), 1.0, FALSE, FALSE);
    {
      reporttest::PageCanvas large(page->m_width, page->m_height, 100);
      page->Draw(large.dc(), 1.0, FALSE, FALSE);
      large.SavePng(std::string(ZEL_BINARY_DIR) + "/pdf-layout-screen-" + std::to_string(i + 1) + ".png");
    }
    // The screen's pixels as grey levels, judged by the same threshold.
    Grey screenGrey;
    canvas.dc()->SetMapMode(MM_TEXT);
    screenGrey.width = canvas.width();
    screenGrey.height = canvas.height();
    for (int py = 0; py < canvas.height(); ++py)
      for (int px = 0; px < canvas.width(); ++px) {
        COLORREF c = canvas.dc()->GetPixel(px, py);
        screenGrey.pixels += static_cast<char>((GetRValue(c) * 299 + GetGValue(c) * 587 + GetBValue(c) * 114) / 1000);
      }
    Grey pdf;
    ASSERT_TRUE(pdf.Read(dir_.file("pdf-" + std::to_string(i + 1) + ".pgm"))) << i;
    // Ink maps of both on the cell grid; a cell's ink must have ink in the
    // same or a neighbouring cell of the other (lines on a cell edge fall
    // either side).
    const int cols = page->m_width / kCell, rows = page->m_height / kCell;
    std::vector<char> a(static_cast<size_t>(cols * rows)), b(a.size());
    for (int r = 0; r < rows; ++r)
      for (int c = 0; c < cols; ++c) {
        int x0 = canvas.ToPixels(c * kCell), y0 = canvas.ToPixels(r * kCell);
        int x1 = canvas.ToPixels((c + 1) * kCell), y1 = canvas.ToPixels((r + 1) * kCell);
        a[r * cols + c] = screenGrey.Inked(x0, y0, x1, y1);
        b[r * cols + c] = pdf.Inked(x0, y0, x1, y1);
      }
    auto matched = [&](const std::vector<char>& from, const std::vector<char>& in, int& total) {
      int n = 0;
      total = 0;
      for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
          if (!from[r * cols + c]) continue;
          ++total;
          bool near = false;
          for (int dr = -1; dr <= 1 && !near; ++dr)
            for (int dc = -1; dc <= 1 && !near; ++dc) {
              int rr = r + dr, cc = c + dc;
              near = rr >= 0 && rr < rows && cc >= 0 && cc < cols && in[rr * cols + cc];
            }
          n += near;
        }
      return n;
    };
    int screenInk = 0, pdfInk = 0;
    int screenInPdf = matched(a, b, screenInk), pdfOnScreen = matched(b, a, pdfInk);
    EXPECT_GT(screenInk, 50) << "page " << i + 1;
    EXPECT_GE(screenInPdf * 100, screenInk * 95) << "page " << i + 1 << ": " << screenInPdf << " of " << screenInk;
    EXPECT_GE(pdfOnScreen * 100, pdfInk * 95) << "page " << i + 1 << ": " << pdfOnScreen << " of " << pdfInk;
  }
}

}  // namespace
}  // namespace pdftest
