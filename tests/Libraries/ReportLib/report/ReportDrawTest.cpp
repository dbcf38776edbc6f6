// Drawing tests: the template with every element kind drawn into memory DCs
// at screen resolution and at 600 dpi (saved as PNG beside the build), ink
// where each element lies, rotated text inside its turned box, fills,
// outlines and hairlines, skipped elements.
#include "PageCanvas.h"
#include "Report.h"
#include "ReportTestSupport.h"

#include <gtest/gtest.h>

using reporttest::LoadText;
using reporttest::OnePage;
using reporttest::PageCanvas;
using reporttest::PngDir;

namespace {
void Draw(CReport& report, PageCanvas& canvas, int index = 0) {
  EXPECT_TRUE(report.DrawPage(canvas.dc(), index, nullptr, 1.0, FALSE));
}

void FillEveryElement(CReport& report) {
  report.SetVariable("TITLE", "Every element <&> of a report");
  report.SetVariable("LANGUAGE", "en");
  report.SetVariable("T.name.1", "First row");
  report.SetVariable("T.name.2", "Second row");
  report.SetVariable("T.flag.1", "A");
  report.SetVariable("T.flag.2", "B");
}
}  // namespace

struct InkCase {
  const char* what;
  CRect box;  // page coordinates in report units (borders included)
  bool ink;
};

class EveryElementTest : public ::testing::TestWithParam<int> {};

TEST_P(EveryElementTest, InkWhereTheTemplatePutsEachElement) {
  int dpi = GetParam();
  CReport report;
  ASSERT_TRUE(report.LoadFromFile(ZEL_TEST_DATA_DIR "/every_element.xml"));
  FillEveryElement(report);
  report.BuildPages();
  ASSERT_EQ(1, report.GetPageCount());
  PageCanvas canvas(2100, 2970, dpi);
  Draw(report, canvas);
  std::string png = PngDir() + "/every_element_" + std::to_string(dpi) + ".png";
  ASSERT_TRUE(canvas.SavePng(png));

  const int step = dpi > 200 ? 3 : 1;
  const InkCase cases[] = {
      {"title", CRect(100, 100, 2000, 200), true},
      {"multiline text", CRect(100, 250, 1000, 450), true},
      {"below the multiline box (clipped)", CRect(100, 455, 1000, 485), false},
      {"right aligned text, right half", CRect(1500, 250, 2000, 310), true},
      {"right aligned text, left part empty", CRect(1100, 250, 1400, 310), false},
      {"german-only text skipped", CRect(1100, 350, 2000, 410), false},
      {"inside the transparent rectangle", CRect(850, 550, 1350, 750), false},
      {"table first row", CRect(500, 1800, 1300, 1845), true},
      {"table empty rows: borders only inside", CRect(520, 1985, 1290, 2020), false},
      {"the picture, its right edge at x", CRect(1700, 1200, 2000, 1300), true},
      {"left of the picture (fitted 400 x 133)", CRect(1400, 1200, 1590, 1330), false},
      {"the rotated text, up the page", CRect(400, 1200, 460, 1700), true},
      {"below the rotated text's anchor", CRect(300, 1702, 700, 1790), false},
  };
  for (const InkCase& c : cases) {
    int ink = canvas.Ink(c.box, CLR_INVALID, step);
    if (c.ink)
      EXPECT_GT(ink, 0) << c.what << " at " << dpi << " dpi";
    else
      EXPECT_EQ(0, ink) << c.what << " at " << dpi << " dpi";
  }
  EXPECT_EQ(RGB(255, 255, 0), canvas.At(400, 650));                    // filled rectangle
  EXPECT_GT(canvas.Ink(CRect(95, 640, 105, 660), RGB(0, 0, 255)), 0);  // its 10-unit border
  EXPECT_GT(canvas.Ink(CRect(690, 890, 710, 910)), 0);                 // the hairline of penwidth 0
  EXPECT_EQ(RGB(255, 128, 128), canvas.At(1600, 1805));                // row 1 flagged "A"
  EXPECT_EQ(RGB(255, 255, 255), canvas.At(1600, 1850));                // row 2 is not
}

INSTANTIATE_TEST_SUITE_P(Resolutions, EveryElementTest, ::testing::Values(96, 600));

TEST(ReportDrawPens, WidthsScaleWithTheDevice) {
  // A 20-unit (2 mm) line is 2 mm wide at any resolution; penwidth 0 is
  // one device pixel.
  for (int dpi : {96, 600}) {
    CReport report;
    ASSERT_TRUE(LoadText(report, OnePage("<line x='100' y='500' x2='1000' y2='500' penwidth='20'/>"
                                         "<line x='100' y='800' x2='1000' y2='800' penwidth='0'/>")));
    report.BuildPages();
    PageCanvas canvas(2100, 2970, dpi);
    Draw(report, canvas);
    int column = canvas.ToPixels(500);
    int thick = 0, thin = 0;
    CDC* dc = canvas.dc();
    dc->SetMapMode(MM_TEXT);
    for (int y = canvas.ToPixels(400); y < canvas.ToPixels(600); ++y)
      thick += dc->GetPixel(column, y) != RGB(255, 255, 255);
    for (int y = canvas.ToPixels(700); y < canvas.ToPixels(900); ++y)
      thin += dc->GetPixel(column, y) != RGB(255, 255, 255);
    EXPECT_NEAR(2.0, thick * 25.4 / dpi, 25.4 / dpi + 0.05) << dpi << " dpi";
    EXPECT_LT(thin * 25.4 / dpi, 0.35) << dpi << " dpi";  // a device pixel, blurred at most to its neighbours
    EXPECT_GE(thin, 1) << dpi << " dpi";
  }
}

TEST(ReportDrawText, RotatedGlyphsStayInsideTheirTurnedBox) {
  // A text turned by 90 degrees runs up the page from its first corner; its
  // clip turns the same way, so the glyphs show there.
  CReport report;
  ASSERT_TRUE(LoadText(report, OnePage("<text x='1000' y='1500' width='800' height='80' fontname='Standard' "
                                       "angle='900'>Rotated text</text>")));
  report.BuildPages();
  PageCanvas canvas(2100, 2970, 96);
  Draw(report, canvas);
  ASSERT_TRUE(canvas.SavePng(PngDir() + "/rotated_text.png"));
  EXPECT_GT(canvas.Ink(CRect(1000, 700, 1080, 1500)), 20);  // up the page, to the right of x
  EXPECT_EQ(0, canvas.Ink(CRect(0, 1500, 2100, 2970)));     // nothing below the anchor
  EXPECT_EQ(0, canvas.Ink(CRect(0, 0, 990, 2970)));         // nothing left of it
}

// The device's escapement turns counter-clockwise, as the corners do: 900
// runs up the page, 2700 (what 3600 - angle x 10 gives for 90 degrees) down,
// where the text's clip would have cut it away.
struct EscapementCase {
  int escapement;
  bool up;
};
class EscapementTest : public ::testing::TestWithParam<EscapementCase> {};
TEST_P(EscapementTest, GlyphsTurnCounterClockwise) {
  PageCanvas canvas(2100, 2970, 96);
  CDC* dc = canvas.dc();
  CFont font;
  font.CreateFont(-40, 0, GetParam().escapement, GetParam().escapement, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET,
                  OUT_TT_PRECIS, 0, 0, 0, "Arial");
  CFont* old = dc->SelectObject(&font);
  dc->TextOut(1000, -1500, CString("Turned text"));
  dc->SelectObject(old);
  int above = canvas.Ink(CRect(900, 900, 1100, 1495));
  int below = canvas.Ink(CRect(900, 1505, 1100, 2100));
  EXPECT_EQ(GetParam().up, above > below) << GetParam().escapement;
}
INSTANTIATE_TEST_SUITE_P(Cases, EscapementTest,
                         ::testing::Values(EscapementCase{900, true}, EscapementCase{2700, false}));

TEST(ReportDrawRectangle, ZeroSizesAndZeroBorders) {
  CReport report;
  ASSERT_TRUE(LoadText(report, OnePage("<rectangle x='100' y='100' width='500' height='0' fillcolor='#000000'/>"
                                       "<rectangle x='100' y='300' width='500' height='200' borderwidth='0' "
                                       "fillcolor='TRANSPARENT'/>")));
  report.BuildPages();
  PageCanvas canvas(2100, 2970, 96);
  Draw(report, canvas);
  EXPECT_EQ(0, canvas.Ink(CRect(0, 0, 2100, 290)));     // height 0 draws nothing
  EXPECT_GT(canvas.Ink(CRect(90, 295, 110, 505)), 0);   // a 1-unit outline still
  EXPECT_EQ(0, canvas.Ink(CRect(120, 320, 580, 480)));  // and no fill
}

TEST(ReportDrawPage, BackgroundFillsThePage) {
  CReport report;
  ASSERT_TRUE(LoadText(report, "<report><page width='1000' height='500' backgroundcolor='#ff0000'/></report>"));
  report.BuildPages();
  PageCanvas canvas(2100, 2970, 96);
  Draw(report, canvas);
  EXPECT_EQ(RGB(255, 0, 0), canvas.At(10, 10));
  EXPECT_EQ(RGB(255, 0, 0), canvas.At(990, 490));
  EXPECT_EQ(RGB(255, 255, 255), canvas.At(1010, 510));
  EXPECT_FALSE(report.DrawPage(canvas.dc(), 1, nullptr, 1.0, FALSE));
  EXPECT_FALSE(report.DrawPage(canvas.dc(), -1, nullptr, 1.0, FALSE));
  EXPECT_FALSE(report.DrawPage(nullptr, 0, nullptr, 1.0, FALSE));
}

// Design views: every element draws its handles and its selection frame.
TEST(ReportDrawDesign, HandlesAndSelectionFrames) {
  CReport report;
  ASSERT_TRUE(report.LoadFromFile(ZEL_TEST_DATA_DIR "/every_element.xml"));
  FillEveryElement(report);
  report.BuildPages();
  PageCanvas canvas(2100, 2970, 96);
  CReportPage* page = report.m_pages[0];
  for (INT_PTR i = 0; i < page->m_items.GetSize(); ++i) page->m_items[i]->Draw(canvas.dc(), 1.0, TRUE, TRUE);
  ASSERT_TRUE(canvas.SavePng(PngDir() + "/design.png"));
  EXPECT_GT(canvas.Ink(CRect(0, 0, 2100, 2970), RGB(200, 30, 30), 2), 100);   // handles
  EXPECT_GT(canvas.Ink(CRect(0, 0, 2100, 2970), RGB(255, 153, 69), 2), 100);  // frames
}
