// Printing reports on a real CUPS queue (a private scheduler with a PDF
// queue as the default printer): every element kind plus a landscape page
// through the application's printer, page ranges of a print-dialog record,
// and the failures that must be reported (cancelled dialog, nothing to
// print, a DC that is no printer).
#include "CupsServer.h"
#include "PdfRaster.h"
#include "PdfWords.h"
#include "Report.h"

#include "afx/WinApp.h"
#include "win/TestSeams.h"

#include <gtest/gtest.h>

#include <tinyxml.h>

#include <cstdio>
#include <fstream>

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
  PRINTDLG pd = DefaultRecord();
  auto* dm = static_cast<DEVMODE*>(GlobalLock(pd.hDevMode));
  ASSERT_NE(nullptr, dm);
  dm->dmPaperSize = c.paper;
  dm->dmFields |= DM_PAPERSIZE;
  GlobalUnlock(pd.hDevMode);
  EXPECT_TRUE(report.Print("fit", FALSE, &pd, TRUE));
  FreeRecord(pd);
  const std::string pdf = server_->WaitForOutput();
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
