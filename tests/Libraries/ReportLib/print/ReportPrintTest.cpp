// Printing reports on a real CUPS queue (a private scheduler with a PDF
// queue as the default printer): every element kind plus a landscape page
// through the application's printer, page ranges of a print-dialog record,
// and the failures that must be reported (cancelled dialog, nothing to
// print, a DC that is no printer), a page scaled to fit A4 and Letter
// that prints as its PDF made smaller.
#include "CupsServer.h"
#include "PdfRaster.h"
#include "PdfWords.h"
#include "Report.h"
#include "ReportExporterPdf.h"

#include "afx/WinApp.h"
#include "win/TestSeams.h"

#include <gtest/gtest.h>

#include <tinyxml.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// The queue's printable area starts 18 pt from the left and 36 pt from the
// top of a portrait A4 sheet.
constexpr double kOffsetXmm = 18 / 72.0 * 25.4;
constexpr double kOffsetYmm = 36 / 72.0 * 25.4;

using testutil::CupsEnvironment;
::testing::Environment* const g_cups = ::testing::AddGlobalTestEnvironment(new CupsEnvironment);

class ReportPrinting : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(started_) << "the private CUPS scheduler did not start: " << server_->error();
    TestSeams::SetPrintDialogHandler(nullptr);
    TestSeams::ClearPrintDialogs();
    std::remove(server_->outputPath().c_str());
  }
  void TearDown() override { TestSeams::SetPrintDialogHandler(nullptr); }

  static bool LoadText(CReport& report, const char* xml) {
    TiXmlDocument doc;
    doc.Parse(xml);
    return !doc.Error() && report.Load(doc.FirstChildElement("report"));
  }
  // Three plain pages, each with a black box of its own height.
  static void ThreePages(CReport& report) {
    ASSERT_TRUE(LoadText(report,
                         "<report>"
                         "<page><rectangle x='100' y='100' width='500' height='100' fillcolor='#000000'/></page>"
                         "<page><rectangle x='100' y='100' width='500' height='200' fillcolor='#000000'/></page>"
                         "<page><rectangle x='100' y='100' width='500' height='300' fillcolor='#000000'/></page>"
                         "</report>"));
  }
  PRINTDLG DefaultRecord() {
    PRINTDLG pd = {};
    pd.lStructSize = sizeof pd;
    pd.Flags = PD_RETURNDEFAULT | PD_RETURNDC;
    EXPECT_TRUE(PrintDlg(&pd));
    return pd;
  }
  // Prints the three pages with the record's range from .. to; the PDF
  // the queue wrote.
  std::string PrintRange(int from, int to) {
    CReport report;
    ThreePages(report);
    PRINTDLG pd = DefaultRecord();
    pd.nMinPage = 1;
    pd.nMaxPage = 3;
    pd.nFromPage = static_cast<WORD>(from);
    pd.nToPage = static_cast<WORD>(to);
    EXPECT_TRUE(report.Print("range", FALSE, &pd, TRUE));
    FreeRecord(pd);
    return server_->WaitForOutput();
  }
  // Prints the report on the default printer with that paper; the PDF the
  // queue wrote (empty when none came).
  std::string PrintOnPaper(CReport& report, short paper, BOOL bBuildPages) {
    PRINTDLG pd = DefaultRecord();
    auto* dm = static_cast<DEVMODE*>(GlobalLock(pd.hDevMode));
    if (dm == nullptr) {
      ADD_FAILURE() << "no settings block";
      return std::string();
    }
    dm->dmPaperSize = paper;
    dm->dmFields |= DM_PAPERSIZE;
    GlobalUnlock(pd.hDevMode);
    EXPECT_TRUE(report.Print("paper", FALSE, &pd, bBuildPages));
    FreeRecord(pd);
    return server_->WaitForOutput();
  }
  static void FreeRecord(PRINTDLG& pd) {
    if (pd.hDevMode) GlobalFree(pd.hDevMode);
    if (pd.hDevNames) GlobalFree(pd.hDevNames);
    EXPECT_EQ(nullptr, pd.hDC);  // the report took the DC and deleted it
  }

  testutil::CupsServer* const server_ = &CupsEnvironment::s_server;
  const bool& started_ = CupsEnvironment::s_started;
};

class App : public CWinApp {};

}  // namespace

TEST_F(ReportPrinting, EveryElementAndALandscapePageOnTheDefaultPrinter) {
  App app;
  CReport report;
  ASSERT_TRUE(report.LoadFromFile(ZEL_REPORT_DATA_DIR "/every_element.xml"));
  CReport landscape;
  ASSERT_TRUE(LoadText(landscape,
                       "<report><page width='2970' height='2100' orientation='LANDSCAPE'>"
                       "<rectangle x='0' y='0' width='2800' height='300' fillcolor='#000000'/>"
                       "</page></report>"));
  ASSERT_TRUE(report.Append(&landscape, FALSE));
  report.SetVariable("TITLE", "Printed report");
  report.SetVariable("T.name.1", "First row");
  report.SetVariable("T.flag.1", "A");
  ASSERT_TRUE(report.PrintDefault("ZEL EMF", TRUE));
  EXPECT_TRUE(TestSeams::PrintDialogs().empty());  // the application's printer, no dialog
  std::string pdf = server_->WaitForOutput();
  ASSERT_FALSE(pdf.empty());

  // Kept beside the build to look at.
  testutil::RunProgram({"cp", pdf, std::string(ZEL_BINARY_DIR) + "/printed_every_element.pdf"});
  auto pages = testutil::PdfPages(pdf);
  ASSERT_EQ(2u, pages.size());
  EXPECT_NEAR(595, pages[0].width, 1);
  EXPECT_NEAR(842, pages[0].height, 1);
  // The queue feeds A4 portrait: the landscape page arrives turned onto the
  // sheet, its top edge along the sheet's left edge.
  EXPECT_NEAR(595, pages[1].width, 1);
  EXPECT_NEAR(842, pages[1].height, 1);

  testutil::GreyPage page = testutil::RenderPdfPage(pdf, 1, 100, server_->dir().file("p1"));
  ASSERT_GT(page.width, 0);
  // The title's and the table's boxes reach 200 mm from the printable
  // area's corner (a 10 mm border and 190 mm), beyond the 197.2 mm the
  // queue prints across A4: the page prints scaled down to that width.
  const double fit = (577 - 18) / 72.0 * 25.4 / 200;
  auto at = [&](double x0, double y0, double x1, double y1) {
    return page.DarkestInMm(x0 * fit + kOffsetXmm, y0 * fit + kOffsetYmm, x1 * fit + kOffsetXmm, y1 * fit + kOffsetYmm);
  };
  // Report units of 0.1 mm plus the page's 10 mm borders.
  EXPECT_LT(at(10, 10, 200, 20), 100);     // the title
  EXPECT_LT(at(10, 25, 100, 45), 100);     // the multiline text
  EXPECT_LT(at(9, 55, 11, 75), 100);       // the yellow box's blue border
  EXPECT_GT(at(20, 55, 60, 75), 150);      // its light fill
  EXPECT_LT(at(10, 89, 140, 91), 200);     // the red hairline
  EXPECT_LT(at(50, 180, 140, 184), 100);   // the table's first row
  EXPECT_LT(at(162, 122, 198, 131), 180);  // the picture, fitted 40 x 13.3 mm left of its anchor
  EXPECT_GT(at(140, 122, 158, 131), 250);  // and nothing left of it
  EXPECT_LT(at(40, 125, 46, 169), 200);    // the rotated text, up the page from its anchor
  EXPECT_GT(at(38, 171, 90, 179), 250);    // and nothing below the anchor
  EXPECT_GT(at(20, 240, 190, 270), 250);   // nothing below the table
  testutil::GreyPage turned = testutil::RenderPdfPage(pdf, 2, 50, server_->dir().file("p2"));
  ASSERT_GT(turned.width, 0);
  EXPECT_LT(turned.DarkestInMm(10, 50, 30, 250), 50);    // the black band along the long edge
  EXPECT_GT(turned.DarkestInMm(60, 50, 150, 250), 250);  // and nothing beside it
  EXPECT_GT(turned.DarkestInMm(50, 5, 190, 40), 250);    // nor where an unturned band would lie
}

struct RangeCase {
  int from, to;
  size_t pages;
};
class ReportPrintRange : public ReportPrinting, public ::testing::WithParamInterface<RangeCase> {};

TEST_P(ReportPrintRange, RecordRangeIsClampedToThePages) {
  std::string pdf = PrintRange(GetParam().from, GetParam().to);
  ASSERT_FALSE(pdf.empty());
  EXPECT_EQ(GetParam().pages, testutil::PdfPages(pdf).size());
}
INSTANTIATE_TEST_SUITE_P(Cases, ReportPrintRange,
                         ::testing::Values(RangeCase{0, 99, 3}, RangeCase{5, 2, 1}, RangeCase{2, 3, 2}));

TEST_F(ReportPrinting, FromFiveToTwoPrintsPageTwo) {
  std::string pdf = PrintRange(5, 2);
  testutil::GreyPage page = testutil::RenderPdfPage(pdf, 1, 50, server_->dir().file("r"));
  // Page two's box is 20 mm high: ink 15 mm below its top, none 25 mm below.
  EXPECT_LT(page.DarkestInMm(20 + kOffsetXmm, 24 + kOffsetYmm, 50 + kOffsetXmm, 28 + kOffsetYmm), 50);
  EXPECT_GT(page.DarkestInMm(20 + kOffsetXmm, 33 + kOffsetYmm, 50 + kOffsetXmm, 36 + kOffsetYmm), 250);
}

TEST_F(ReportPrinting, ThroughTheDialogWithItsAnswer) {
  CReport report;
  ThreePages(report);
  TestSeams::SetPrintDialogHandler([](PRINTDLG& pd, DEVMODE&) {
    pd.Flags |= PD_PAGENUMS;
    pd.nFromPage = 3;
    pd.nToPage = 3;
    return TRUE;
  });
  ASSERT_TRUE(report.Print("dialog", TRUE, nullptr, TRUE));
  ASSERT_EQ(1u, TestSeams::PrintDialogs().size());
  EXPECT_EQ(3, TestSeams::PrintDialogs()[0].nMaxPage);
  EXPECT_EQ(1u, testutil::PdfPages(server_->WaitForOutput()).size());
}

TEST_F(ReportPrinting, FailuresAreReported) {
  CReport report;
  ThreePages(report);
  int jobs = server_->CompletedJobs();
  // A cancelled dialog.
  TestSeams::SetPrintDialogHandler([](PRINTDLG&, DEVMODE&) { return FALSE; });
  EXPECT_FALSE(report.Print("cancelled", TRUE, nullptr, TRUE));
  // Nothing to print.
  CReport empty;
  ASSERT_TRUE(LoadText(empty, "<report/>"));
  EXPECT_FALSE(empty.Print("empty", TRUE, nullptr, TRUE));
  EXPECT_FALSE(empty.PrintDefault("empty", TRUE));
  // A DC that is no printer: StartDoc fails, the DC is released once.
  CDC memory;
  memory.CreateCompatibleDC(nullptr);
  HDC handle = memory.GetSafeHdc();
  PRINTDLG pd = {};
  EXPECT_FALSE(report.PrintToDC("memory", &memory, &pd));
  EXPECT_EQ(nullptr, memory.GetSafeHdc());
  EXPECT_FALSE(DeleteDC(handle));
  EXPECT_FALSE(report.PrintToDC("null", nullptr, &pd));
  // A caller's record without a DC.
  PRINTDLG noDc = {};
  EXPECT_FALSE(report.Print("no dc", FALSE, &noDc, TRUE));
  EXPECT_EQ(jobs, server_->CompletedJobs());
}

// A page whose texts reach 184 x 271 mm from the printable area's corner
// (271 x 184 mm turned), printed on each paper in both orientations: read
// back with pdftotext -bbox, every word lies inside the imageable area the
// queue's PPD gives for the paper (the page fits A4 as it is and is scaled
// down on Letter and A5), on a sheet of that paper.
namespace {
struct PaperFitCase {
  short paper;
  const char* ppdName;
  bool landscape;
};
class ReportPaperFit : public ReportPrinting, public ::testing::WithParamInterface<PaperFitCase> {};

// The PPD's imageable area of the paper: left, bottom, right, top in points
// from the portrait sheet's bottom-left corner, and the sheet's size.
bool ImageableArea(const std::string& name, double box[4], double sheet[2]) {
  std::ifstream in(testutil::CupsServer::kPpd);
  int found = 0;
  for (std::string line; std::getline(in, line);) {
    const size_t quote = line.find('"');
    if (quote == std::string::npos) continue;
    if (line.rfind("*ImageableArea " + name + "/", 0) == 0)
      found += std::sscanf(line.c_str() + quote + 1, "%lf %lf %lf %lf", &box[0], &box[1], &box[2], &box[3]);
    if (line.rfind("*PaperDimension " + name + "/", 0) == 0)
      found += std::sscanf(line.c_str() + quote + 1, "%lf %lf", &sheet[0], &sheet[1]);
  }
  return found == 6;
}
}  // namespace

TEST_P(ReportPaperFit, EveryWordLiesInsideTheImageableArea) {
  const PaperFitCase& c = GetParam();
  double box[4], sheet[2];
  ASSERT_TRUE(ImageableArea(c.ppdName, box, sheet));
  const std::string page =
      c.landscape ? "<page width='2970' height='2100' orientation='LANDSCAPE'>" : "<page width='2100' height='2970'>";
  const std::string far = c.landscape ? "x='2410' y='1780'" : "x='1540' y='2650'";
  const std::string xml = "<report><font fontname='F' typeface='Arial' fontsize='10pt'/>" + page +
                          "<text x='0' y='0' width='300' height='60' fontname='F'>Corner</text><text " + far +
                          " width='300' height='60' fontname='F' align='RIGHT'>Reach</text></page></report>";
  CReport report;
  ASSERT_TRUE(LoadText(report, xml.c_str()));
  const std::string pdf = PrintOnPaper(report, c.paper, TRUE);
  ASSERT_FALSE(pdf.empty());
  const auto sheets = testutil::PdfPages(pdf);
  ASSERT_EQ(1u, sheets.size());
  EXPECT_NEAR(sheet[0], sheets[0].width, 1);
  EXPECT_NEAR(sheet[1], sheets[0].height, 1);
  const auto words = testutil::ReadWords(pdf, server_->dir().file("words.html"));
  ASSERT_EQ(1u, words.size());
  ASSERT_EQ(2u, words[0].size());
  // pdftotext's boxes are from the sheet's top-left corner.
  const double left = box[0], top = sheet[1] - box[3], right = box[2], bottom = sheet[1] - box[1];
  const double kSlack = 0.5;
  for (const testutil::PdfWord& w : words[0]) {
    EXPECT_TRUE(w.xMin >= left - kSlack && w.xMax <= right + kSlack && w.yMin >= top - kSlack &&
                w.yMax <= bottom + kSlack)
        << w.text << " at " << w.xMin << ".." << w.xMax << " x " << w.yMin << ".." << w.yMax << " outside " << left
        << ".." << right << " x " << top << ".." << bottom;
  }
}

INSTANTIATE_TEST_SUITE_P(Papers, ReportPaperFit,
                         ::testing::Values(PaperFitCase{DMPAPER_A4, "A4", false}, PaperFitCase{DMPAPER_A4, "A4", true},
                                           PaperFitCase{DMPAPER_LETTER, "Letter", false},
                                           PaperFitCase{DMPAPER_LETTER, "Letter", true},
                                           PaperFitCase{DMPAPER_A5, "A5", false},
                                           PaperFitCase{DMPAPER_A5, "A5", true}));

// A page that is too big for the printable area of A4 and of Letter prints
// as the page made smaller, not laid out again: every word of the page's
// PDF stands on the printed sheet at the place the PDF gives it, shrunk by
// one factor in both directions from the printable area's corner, and in
// the same line with the same neighbours (the fonts are not rounded to
// other sizes, so no line breaks elsewhere).
namespace {
struct ScaledPageCase {
  short paper;
  const char* ppdName;
};
class ReportScaledPage : public ReportPrinting, public ::testing::WithParamInterface<ScaledPageCase> {};

// The page reaches 208 mm across and 290 mm down from its corner, within
// its own 210 x 297 mm.
const char kScaledPage[] =
    "<report><font fontname='F' typeface='Arial' fontsize='10pt'/>"
    "<font fontname='S' typeface='Arial' fontsize='9pt'/>"
    "<page width='2100' height='2970'>"
    "<text x='0' y='0' width='800' height='300' fontname='F' multiline='TRUE'>A sentence that is long enough to"
    " take three lines in its box on the screen, in the PDF and on paper alike, whatever the paper is.</text>"
    "<text x='1000' y='100' width='1080' height='400' fontname='S' multiline='TRUE'>Smaller words wrap in a"
    " narrower box to the right of the first one, reaching beyond the printable width of A4.</text>"
    "<text x='0' y='1200' width='2080' height='60' fontname='F'>Left Middle words of one line Right</text>"
    "<text x='0' y='2840' width='1000' height='60' fontname='F'>Bottom line of the page</text>"
    "<text x='1080' y='2840' width='1000' height='60' fontname='F' align='RIGHT'>Far corner</text>"
    "</page></report>";

// The words of a page grouped in lines (top to bottom, each left to right);
// words whose tops lie within tolerance share a line.
std::vector<std::vector<testutil::PdfWord>> Lines(std::vector<testutil::PdfWord> words, double tolerance) {
  std::sort(words.begin(), words.end(), [](const testutil::PdfWord& a, const testutil::PdfWord& b) {
    return a.yMin != b.yMin ? a.yMin < b.yMin : a.xMin < b.xMin;
  });
  std::vector<std::vector<testutil::PdfWord>> lines;
  for (const testutil::PdfWord& w : words) {
    if (lines.empty() || w.yMin - lines.back().front().yMin > tolerance) lines.emplace_back();
    lines.back().push_back(w);
  }
  for (auto& line : lines)
    std::sort(line.begin(), line.end(),
              [](const testutil::PdfWord& a, const testutil::PdfWord& b) { return a.xMin < b.xMin; });
  return lines;
}
}  // namespace

TEST_P(ReportScaledPage, EveryWordOfThePdfStandsAtItsPlaceScaledInTheSameLine) {
  const ScaledPageCase& c = GetParam();
  double box[4], sheet[2];
  ASSERT_TRUE(ImageableArea(c.ppdName, box, sheet));
  CReport report;
  ASSERT_TRUE(LoadText(report, kScaledPage));
  report.BuildPages();
  const std::string exported = server_->dir().file("scaled_page.pdf");
  CReportExporterPdf writer;
  ASSERT_TRUE(writer.Export(&report, exported.c_str(), FALSE));
  const auto pdfPages = testutil::ReadWords(exported, server_->dir().file("exported.html"));
  ASSERT_EQ(1u, pdfPages.size());

  const std::string printed = PrintOnPaper(report, c.paper, FALSE);
  ASSERT_FALSE(printed.empty());
  testutil::RunProgram({"cp", printed, std::string(ZEL_BINARY_DIR) + "/printed_scaled_" + c.ppdName + ".pdf"});
  const auto sheets = testutil::PdfPages(printed);
  ASSERT_EQ(1u, sheets.size());
  EXPECT_NEAR(sheet[0], sheets[0].width, 1);
  const auto printedPages = testutil::ReadWords(printed, server_->dir().file("printed.html"));
  ASSERT_EQ(1u, printedPages.size());

  // The scale that fits the 208 x 290 mm into the printable area.
  const double left = box[0], top = sheet[1] - box[3];
  const double fit = std::min((box[2] - box[0]) / 72 * 25.4 / 208, (box[3] - box[1]) / 72 * 25.4 / 290);
  ASSERT_LT(fit, 1.0) << "the page must need scaling on " << c.ppdName;

  const auto pdfLines = Lines(pdfPages[0], 2.0);
  const auto printedLines = Lines(printedPages[0], 2.0 * fit);
  ASSERT_GE(pdfLines.size(), 6u);
  ASSERT_EQ(pdfLines.size(), printedLines.size()) << "the lines break elsewhere on paper";
  // The factor, from the words of one font that stand farthest apart down
  // the page (their font boxes' tops differ by the same amount in both
  // PDFs), is what the page needs or a little less (whole percent).
  const testutil::PdfWord* upper = &pdfLines.front().front();
  const testutil::PdfWord* lower = &pdfLines.back().front();
  const testutil::PdfWord* upperPrinted = &printedLines.front().front();
  const testutil::PdfWord* lowerPrinted = &printedLines.back().front();
  ASSERT_NEAR(upper->yMax - upper->yMin, lower->yMax - lower->yMin, 0.05) << "the same font at the top and bottom";
  const double scale = (lowerPrinted->yMin - upperPrinted->yMin) / (lower->yMin - upper->yMin);
  SCOPED_TRACE("scale " + std::to_string(scale) + ", fit " + std::to_string(fit));
  EXPECT_LE(scale, fit + 0.002);
  EXPECT_GE(scale, fit - 0.012);
  // Every word stands at its scaled place. The printer's fonts, at whole
  // device pixels, run up to 2.5 % shorter along a line than the PDF's, as
  // they do at scale 1 (a font laid out again at a rounded size, 9 pt for
  // 9.3, is off by more and breaks its lines elsewhere); the lines of a box
  // are spaced by each writer's own line height, so down the page the first
  // line of each box is held to its place: what is left between the scaled
  // PDF place and the printed one is the same for every word of a font (the
  // two PDFs' font boxes differ in height).
  std::map<long, std::pair<double, double>> firstOfFont;  // by font height: top and offset
  const double kSlack = 0.6;                              // points
  for (size_t l = 0; l < pdfLines.size(); ++l) {
    std::string pdfText, printedText;
    for (const auto& w : pdfLines[l]) pdfText += w.text + " ";
    for (const auto& w : printedLines[l]) printedText += w.text + " ";
    ASSERT_EQ(pdfText, printedText) << "line " << l + 1;
    for (size_t i = 0; i < pdfLines[l].size(); ++i) {
      const testutil::PdfWord& w = pdfLines[l][i];
      const testutil::PdfWord& p = printedLines[l][i];
      const double along = (w.xMax - pdfLines[l][0].xMin) * scale;
      EXPECT_NEAR(left + w.xMin * scale, p.xMin, kSlack + 0.025 * along) << w.text;
      EXPECT_NEAR(left + w.xMax * scale, p.xMax, kSlack + 0.025 * along) << w.text;
      EXPECT_LE(p.xMax, box[2] + kSlack) << w.text;
      EXPECT_LE(p.yMax, sheet[1] - box[1] + kSlack) << w.text;
      // The first lines of the boxes stand where the boxes do.
      static const std::set<std::string> kFirstWords = {"A", "Smaller", "Left", "Bottom"};
      if (kFirstWords.count(pdfLines[l][0].text) == 0) continue;
      const double offset = p.yMin - (top + w.yMin * scale);
      const auto [first, fresh] = firstOfFont.emplace(std::lround((w.yMax - w.yMin) * 10), std::pair{p.yMin, offset});
      EXPECT_NEAR(first->second.second, offset, kSlack) << w.text;
      EXPECT_LT(std::abs(offset), 4.0) << w.text;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Papers, ReportScaledPage,
                         ::testing::Values(ScaledPageCase{DMPAPER_A4, "A4"}, ScaledPageCase{DMPAPER_LETTER, "Letter"}),
                         [](const ::testing::TestParamInfo<ScaledPageCase>& info) {
                           return std::string(info.param.ppdName);
                         });
