// The sizing report's layout, judged on its real output: the PDF of the
// meters with the smallest and the largest flows of the device list, read
// back with pdftotext -bbox (every table number inside its own cell, every
// text of the pages inside its box, in both languages), and the pages
// printed through the private CUPS queue, rendered by pdftoppm (all ink
// within the printable area of a printer with 12.7 mm margins, the footer
// on every page).
#include "ProgramHarness.h"

#include <cmath>
#include <cstring>
#include <locale>
#include <sstream>

#include "CupsServer.h"
#include "PdfRaster.h"
#include "PdfWords.h"
#include "ReportColumn.h"
#include "ReportExporterPdf.h"
#include "ReportPage.h"
#include "ReportTable.h"
#include "ReportText.h"
#include "ScratchDir.h"
#include "ZELMIDReport.h"

namespace program {

testutil::CupsServer& Printer();

namespace {

using testutil::PdfWord;
using testutil::ReadWords;

double Pt(int units) { return units * 72.0 / 254.0; }

// A box of the page in points: left, top, right, bottom.
struct Box {
  double left, top, right, bottom;
};

// Whether the word, as pdftotext sees it, lies within the box: wholly
// across, and with its middle inside the box's height (glyph boxes reach
// above and below the line). The PDF places an aligned line to whole points
// and pdftotext's boxes run to the last glyph's advance, beyond its ink: a
// right-aligned word may reach up to a point past the box's edge.
bool Inside(const PdfWord& w, const Box& b) {
  const double kSlack = 1.0;
  const double middle = (w.yMin + w.yMax) / 2;
  return w.xMin >= b.left - kSlack && w.xMax <= b.right + kSlack && middle >= b.top && middle <= b.bottom;
}

// "" when one word of the page has the text and lies within the box,
// otherwise what pdftotext shows there instead.
std::string FindInside(const std::vector<PdfWord>& words, const std::string& text, const Box& b) {
  std::string seen;
  for (const PdfWord& w : words) {
    if (w.text == text && Inside(w, b)) return std::string();
    const double middle = (w.yMin + w.yMax) / 2;
    if (w.xMax > b.left && w.xMin < b.right && middle >= b.top && middle <= b.bottom) {
      std::ostringstream os;
      os << " \"" << w.text << "\" at " << w.xMin << ".." << w.xMax;
      seen += os.str();
    }
  }
  std::ostringstream os;
  os << "\"" << text << "\" not within " << b.left << ".." << b.right << " x " << b.top << ".." << b.bottom
     << "; there:" << seen;
  return os.str();
}

// The words of a text as the report shows them: variables expanded,
// escapes resolved, split at blanks and line breaks.
std::vector<std::string> WordsOf(CReport& report, const CString& text) {
  std::vector<std::string> words;
  std::istringstream in(std::string(UnescapeText(report.ExpandVariables(text)).GetString()));
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

class ReportLayoutTest : public ProgramTest, public ::testing::WithParamInterface<const char*> {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    if (std::string(GetParam()) == "de") SwitchLanguage(2, 100);
    EnterWaterCase();
    ClickToolBar(101);
    ASSERT_GT(g_ResultData.GetSize(), 1);
  }
  // The results with the smallest first flow and the largest last flow.
  std::vector<int> SmallestAndLargest() const {
    int smallest = 0, largest = 0;
    for (int i = 0; i < g_ResultData.GetSize(); ++i) {
      const CResultItem& item = g_ResultData[i];
      if (item.m_arrPoints.GetSize() == 0) continue;
      if (item.m_arrPoints[0].m_dFlow < g_ResultData[smallest].m_arrPoints[0].m_dFlow) smallest = i;
      const CResultItem& big = g_ResultData[largest];
      if (item.m_arrPoints[item.m_arrPoints.GetSize() - 1].m_dFlow >
          big.m_arrPoints[big.m_arrPoints.GetSize() - 1].m_dFlow)
        largest = i;
    }
    return {smallest, largest};
  }
  testutil::ScratchDir m_dir;
};

TEST_P(ReportLayoutTest, EveryTableNumberAndEveryTextLiesInsideItsBoxInThePdf) {
  for (int index : SmallestAndLargest()) {
    const CResultItem item = g_ResultData[index];
    CZELMIDReport report;
    ASSERT_TRUE(theApp.LoadReport(IDR_SIZING_REPORT, item, report));
    report.BuildPages();
    const std::string name = std::string("report_layout_") + GetParam() + "_" + std::to_string(index);
    const std::string pdf = std::string(ZEL_SHOTS_DIR) + "/" + name + ".pdf";
    CReportExporterPdf exporter;
    ASSERT_TRUE(exporter.Export(&report, pdf.c_str(), TRUE));
    const std::vector<std::vector<PdfWord>> pages = ReadWords(pdf, m_dir.file(name + ".html"));
    ASSERT_EQ(3u, pages.size());
    int numbers = 0;
    for (int p = 0; p < report.GetPageCount(); ++p) {
      CReportPage* page = report.m_pages[p];
      const std::vector<PdfWord>& words = pages[static_cast<size_t>(p)];
      for (INT_PTR i = 0; i < page->m_items.GetSize(); ++i) {
        CReportItem* pItem = page->m_items[i];
        if (!pItem->CheckDisplayCondition()) continue;
        if (pItem->GetTypeName() == "table") {
          auto* table = static_cast<CReportTable*>(pItem);
          int left = page->m_leftborder + table->m_x;
          for (INT_PTR c = 0; c < table->m_columns.GetSize(); ++c) {
            const CReportColumn* column = table->m_columns[c];
            for (int r = 1; r <= table->m_height / table->m_rowheight; ++r) {
              CString var;
              var.Format("%s.%s.%d", table->m_name.GetString(), column->m_name.GetString(), r);
              const CString value = report.GetVariable(var);
              if (value.IsEmpty()) continue;
              const int top = page->m_topborder + table->m_y + (r - 1) * table->m_rowheight;
              const Box cell{Pt(left), Pt(top), Pt(left + column->m_width), Pt(top + table->m_rowheight)};
              EXPECT_EQ("", FindInside(words, value.GetString(), cell))
                  << var << " on page " << p + 1 << " of " << item.GetDeviceString(TRUE);
              ++numbers;
            }
            left += column->m_width;
          }
        } else if (pItem->GetTypeName() == "text") {
          auto* text = static_cast<CReportText*>(pItem);
          if (text->m_angle != 0) continue;
          const int left = page->m_leftborder + text->m_x, top = page->m_topborder + text->m_y;
          const Box box{Pt(left), Pt(top), Pt(left + text->m_width), Pt(top + text->m_height)};
          for (const std::string& w : WordsOf(report, text->m_text))
            EXPECT_EQ("", FindInside(words, w, box)) << "text \"" << text->m_text.GetString() << "\" on page " << p + 1;
        }
      }
    }
    EXPECT_GT(numbers, 100) << item.GetDeviceString(TRUE);
  }
}

TEST_P(ReportLayoutTest, PrintedPagesKeepAllInkInsideTheSmallestCommonPrintableArea) {
  for (int index : SmallestAndLargest()) {
    CZELMIDReport report;
    ASSERT_TRUE(theApp.LoadReport(IDR_SIZING_REPORT, g_ResultData[index], report));
    ::unlink(Printer().outputPath().c_str());
    ASSERT_TRUE(report.PrintDefault("ZEL EMF", TRUE));
    const std::string job = Printer().WaitForOutput();
    ASSERT_FALSE(job.empty()) << Printer().error();
    // The queue's printable area begins 18 pt from the left and 36 pt from
    // the top of the sheet, where the printed page begins. A printer with
    // 12.7 mm on every side prints 184.6 x 271.6 mm from there.
    const double left = 18 / 72.0 * 25.4, top = 36 / 72.0 * 25.4;
    const double right = left + 210 - 2 * 12.7, bottom = top + 297 - 2 * 12.7;
    const std::string shots =
        std::string(ZEL_SHOTS_DIR) + "/report_printed_" + GetParam() + "_" + std::to_string(index);
    testutil::RunProgram({"pdftoppm", "-png", "-r", "60", job, shots});
    for (int p = 1; p <= 3; ++p) {
      const testutil::GreyPage g = testutil::RenderPdfPage(job, p, 100, m_dir.file("printed"));
      ASSERT_GT(g.width, 0) << "page " << p;
      EXPECT_GT(g.DarkestInMm(0, 0, 210, top - 0.5), 200) << "ink above the printable area on page " << p;
      EXPECT_GT(g.DarkestInMm(0, 0, left - 0.5, 297), 200) << "ink left of the printable area on page " << p;
      EXPECT_GT(g.DarkestInMm(right, 0, 210, 297), 200) << "ink right of a 12.7 mm margin on page " << p;
      EXPECT_GT(g.DarkestInMm(0, bottom, 210, 297), 200) << "ink below a 12.7 mm margin on page " << p;
      // The footer: its rule and the time stamp at the left, the page
      // number at the right, within the last 13 mm above that margin.
      EXPECT_LT(g.DarkestInMm(left, bottom - 13, left + 60, bottom), 100) << "time stamp on page " << p;
      EXPECT_LT(g.DarkestInMm(right - 40, bottom - 13, right, bottom), 100) << "page number on page " << p;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Languages, ReportLayoutTest, ::testing::Values("en", "de"));

}  // namespace
}  // namespace program
