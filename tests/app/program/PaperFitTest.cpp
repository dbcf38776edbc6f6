// The printed reports on papers other than A4: the sizing report and the
// chemical-resistance report printed through the private CUPS queue on
// Letter, A4 and A5 (chosen in "Print settings" as the user does). Read
// back with pdftotext -bbox, every word of every page lies inside the
// imageable area that the queue's PPD gives for the paper, and a page that
// had to shrink is the A4 page scaled alike in both directions. On A4 the
// first page prints exactly as the unscaled page does (both rasterised by
// pdftoppm).
#include "ProgramHarness.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>

#include "ChemicalResistanceDlg.h"
#include "CupsServer.h"
#include "PdfWords.h"
#include "ScratchDir.h"
#include "ZELMIDReport.h"

namespace program {

testutil::CupsServer& Printer();

namespace {

using testutil::PdfWord;
using testutil::ReadWords;

struct Paper {
  const char* name;  // as the PPD names it
  short code;        // DMPAPER_...
};
const Paper kPapers[] = {{"A4", DMPAPER_A4}, {"Letter", DMPAPER_LETTER}, {"A5", DMPAPER_A5}};

// A rectangle in points from the sheet's top-left corner.
struct Area {
  double left = 0, top = 0, right = 0, bottom = 0;
  double Width() const { return right - left; }
  double Height() const { return bottom - top; }
};

// The sheet and its imageable area for a paper, as the queue's PPD gives
// them ("*PaperDimension A4/A4: "595 842"", "*ImageableArea A4/A4: "18 36
// 577 806"", PostScript points from the bottom-left corner).
struct PaperGeometry {
  double width = 0, height = 0;
  Area imageable;
};
PaperGeometry GeometryFromPpd(const std::string& paper) {
  PaperGeometry g;
  std::ifstream in(testutil::CupsServer::kPpd);
  double l = 0, b = 0, r = 0, t = 0;
  for (std::string line; std::getline(in, line);) {
    const size_t quote = line.find('"');
    if (quote == std::string::npos) continue;
    if (line.rfind("*PaperDimension " + paper + "/", 0) == 0)
      std::sscanf(line.c_str() + quote + 1, "%lf %lf", &g.width, &g.height);
    if (line.rfind("*ImageableArea " + paper + "/", 0) == 0)
      std::sscanf(line.c_str() + quote + 1, "%lf %lf %lf %lf", &l, &b, &r, &t);
  }
  g.imageable = Area{l, g.height - t, r, g.height - b};
  return g;
}

// What the words of one page cover, from the imageable area's corner.
Area WordsExtent(const std::vector<PdfWord>& words, const Area& imageable) {
  Area e{1e9, 1e9, -1e9, -1e9};
  for (const PdfWord& w : words) {
    e.left = std::min(e.left, w.xMin - imageable.left);
    e.top = std::min(e.top, w.yMin - imageable.top);
    e.right = std::max(e.right, w.xMax - imageable.left);
    e.bottom = std::max(e.bottom, w.yMax - imageable.top);
  }
  return e;
}

class PaperFitTest : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    ASSERT_TRUE(Printer().WaitForNoJobs());
  }
  void TearDown() override {
    ChoosePaper(DMPAPER_A4);
    g_nestedDialog = nullptr;
    ProgramTest::TearDown();
  }
  // The paper as the user picks it in "Print settings".
  static void ChoosePaper(short code) {
    TestSeams::SetPrintDialogHandler([code](PRINTDLG&, DEVMODE& dm) {
      dm.dmPaperSize = code;
      dm.dmFields |= DM_PAPERSIZE;
      return TRUE;
    });
    Command(ID_FILE_PRINT_SETUP);
    TestSeams::SetPrintDialogHandler(nullptr);
  }
  // The job the print wrote, copied beside the shots under the name.
  std::string PrintedJob(const std::string& name) {
    const std::string job = Printer().WaitForOutput();
    EXPECT_FALSE(job.empty()) << Printer().error();
    if (job.empty()) return job;
    const std::string kept = std::string(ZEL_SHOTS_DIR) + "/" + name + ".pdf";
    testutil::WriteFile(kept, testutil::ReadFile(job));
    testutil::RunProgram({"pdftoppm", "-png", "-r", "40", kept, std::string(ZEL_SHOTS_DIR) + "/" + name});
    return kept;
  }
  testutil::ScratchDir m_dir;
};

// The sizing report of the first meter, printed as the toolbar's print
// command prints it.
void PrintSizingReport() {
  EnterWaterCase();
  ClickToolBar(101);
  ASSERT_GT(g_ResultData.GetSize(), 0);
  ClickListRow(Main().m_PageResults.m_DeviceList, 0);
  Command(ID_FILE_PRINT_TOOLBAR);
}

struct ReportCase {
  const char* name;
  void (*print)();
  size_t pages;
};

class PaperFitReports : public PaperFitTest, public ::testing::WithParamInterface<ReportCase> {};

TEST_P(PaperFitReports, EveryWordOfEveryPageLiesInsideTheImageableAreaOfEachPaper) {
  const ReportCase& c = GetParam();
  std::vector<Area> a4Extents;
  for (const Paper& paper : kPapers) {
    SCOPED_TRACE(paper.name);
    const PaperGeometry geometry = GeometryFromPpd(paper.name);
    ASSERT_GT(geometry.imageable.Width(), 0) << "no imageable area in the PPD";
    ChoosePaper(paper.code);
    ::unlink(Printer().outputPath().c_str());
    c.print();
    EXPECT_TRUE(TestSeams::MessageBoxes().empty());
    const std::string job = PrintedJob(std::string("paper_") + c.name + "_" + paper.name);
    ASSERT_FALSE(job.empty());
    const std::vector<testutil::PdfPage> sheets = testutil::PdfPages(job);
    ASSERT_EQ(c.pages, sheets.size());
    for (const testutil::PdfPage& sheet : sheets) {
      EXPECT_NEAR(geometry.width, sheet.width, 1);
      EXPECT_NEAR(geometry.height, sheet.height, 1);
    }
    const std::vector<std::vector<PdfWord>> pages = ReadWords(job, m_dir.file("words.html"));
    ASSERT_EQ(c.pages, pages.size());
    const Area& area = geometry.imageable;
    const double kSlack = 0.5;  // glyph boxes run to the advance, a little beyond the ink
    for (size_t p = 0; p < pages.size(); ++p) {
      SCOPED_TRACE("page " + std::to_string(p + 1));
      ASSERT_GT(pages[p].size(), 10u);
      for (const PdfWord& w : pages[p]) {
        EXPECT_TRUE(w.xMin >= area.left - kSlack && w.xMax <= area.right + kSlack && w.yMin >= area.top - kSlack &&
                    w.yMax <= area.bottom + kSlack)
            << "\"" << w.text << "\" at " << w.xMin << ".." << w.xMax << " x " << w.yMin << ".." << w.yMax
            << " outside " << area.left << ".." << area.right << " x " << area.top << ".." << area.bottom;
      }
      const Area extent = WordsExtent(pages[p], area);
      if (std::string(paper.name) == "A4") {
        a4Extents.push_back(extent);
        continue;
      }
      // Shrunk alike both ways: the words reach as far right and as far
      // down, from the area's corner, as on A4 times one and the same
      // factor, never above 1.
      ASSERT_LT(p, a4Extents.size());
      const Area& a4 = a4Extents[p];
      const double sx = extent.right / a4.right;
      const double sy = extent.bottom / a4.bottom;
      EXPECT_LE(sy, 1.0 + 0.01);
      EXPECT_NEAR(sx, sy, 0.02) << "scaled " << sx << " across and " << sy << " down";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Reports, PaperFitReports,
                         ::testing::Values(ReportCase{"sizing", &PrintSizingReport, 3},
                                           ReportCase{"chemical", &PrintChemicalReport, 1}),
                         [](const ::testing::TestParamInfo<ReportCase>& info) { return std::string(info.param.name); });

// Each page of the sizing report on A4 through the program's print path is,
// pixel for pixel, the page drawn at scale 1 in a job of its own: its pages
// fit the paper, so nothing is scaled.
TEST_F(PaperFitTest, OnA4EveryPagePrintsAsTheUnscaledPage) {
  EnterWaterCase();
  ClickToolBar(101);
  ASSERT_GT(g_ResultData.GetSize(), 0);
  CZELMIDReport report;
  ASSERT_TRUE(theApp.LoadReport(IDR_SIZING_REPORT, g_ResultData[0], report));
  ChoosePaper(DMPAPER_A4);

  ::unlink(Printer().outputPath().c_str());
  ASSERT_TRUE(report.PrintDefault("ZEL EMF", TRUE));
  const std::string printed = PrintedJob("paper_a4_printed");
  ASSERT_FALSE(printed.empty());

  CPrintDialog dialog(FALSE);
  ASSERT_TRUE(theApp.GetPrinterDeviceDefaults(&dialog.m_pd));
  CDC dc;
  ASSERT_TRUE(dc.Attach(dialog.CreatePrinterDC()));
  auto* pDevMode = static_cast<DEVMODE*>(GlobalLock(dialog.m_pd.hDevMode));
  ASSERT_NE(nullptr, pDevMode);
  ::unlink(Printer().outputPath().c_str());
  ASSERT_GT(dc.StartDoc("ZEL EMF"), 0);
  for (int p = 0; p < report.GetPageCount(); ++p) EXPECT_TRUE(report.DrawPage(&dc, p, pDevMode, 1.0, TRUE));
  EXPECT_GT(dc.EndDoc(), 0);
  dc.DeleteDC();
  GlobalUnlock(dialog.m_pd.hDevMode);
  const std::string unscaled = PrintedJob("paper_a4_unscaled");
  ASSERT_FALSE(unscaled.empty());

  ASSERT_EQ(3, report.GetPageCount());
  for (int p = 1; p <= report.GetPageCount(); ++p) {
    const std::string page = std::to_string(p);
    const std::string a = m_dir.file("printed" + page), b = m_dir.file("unscaled" + page);
    for (const auto& [pdf, out] : {std::pair{printed, a}, std::pair{unscaled, b}})
      ASSERT_EQ(
          0, testutil::RunProgram({"pdftoppm", "-gray", "-r", "100", "-f", page, "-l", page, "-singlefile", pdf, out}));
    const std::string pixelsPrinted = testutil::ReadFile(a + ".pgm");
    ASSERT_GT(pixelsPrinted.size(), 100000u);
    EXPECT_TRUE(pixelsPrinted == testutil::ReadFile(b + ".pgm"))
        << "page " << p << " on A4 differs from the unscaled page";
  }
}

}  // namespace
}  // namespace program
