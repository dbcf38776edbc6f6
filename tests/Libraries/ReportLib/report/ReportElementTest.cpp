// Tests of the report elements' shared languages (integer expressions,
// colours, display conditions, rotation), the factory, and the text,
// rectangle, line and picture fields read from templates.
#include "Report.h"
#include "ReportHtmlText.h"
#include "ReportLine.h"
#include "ReportPicture.h"
#include "ReportRectangle.h"
#include "ReportTestSupport.h"
#include "ReportText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <vector>

using reporttest::FirstItem;
using reporttest::LoadText;
using reporttest::OnePage;

struct IntCase {
  const char* text;
  int value;
};
class IntExpressionTest : public ::testing::TestWithParam<IntCase> {};
// Each case feeds its text to ParseIntExpression and expects the stored value; for example
// "1410-95" gives 1315, while an empty text, a null pointer or a lone "+" gives 0.
TEST_P(IntExpressionTest, SumsAndDifferences) { EXPECT_EQ(GetParam().value, ParseIntExpression(GetParam().text)); }
// A term or result past the coordinate range saturates at REPORT_MAX_COORDINATE with the sign
// kept, so twenty nines give the maximum and a leading minus gives its negative; the sum of ten
// huge terms also stays at the maximum.
INSTANTIATE_TEST_SUITE_P(Cases, IntExpressionTest,
                         ::testing::Values(IntCase{"1000+50", 1050}, IntCase{"1410-95", 1315}, IntCase{"-50", -50},
                                           IntCase{"625+0", 625}, IntCase{"0+10", 10}, IntCase{"1600-20", 1580},
                                           IntCase{"", 0}, IntCase{nullptr, 0}, IntCase{"1 0 mm", 10}, IntCase{"+", 0},
                                           IntCase{"99999999999999999999", REPORT_MAX_COORDINATE},
                                           IntCase{"-99999999999999999999", -REPORT_MAX_COORDINATE},
                                           // Ten terms of 18 digits overflowed the 64-bit sum.
                                           IntCase{"999999999999999999+999999999999999999+999999999999999999+"
                                                   "999999999999999999+999999999999999999+999999999999999999+"
                                                   "999999999999999999+999999999999999999+999999999999999999+"
                                                   "999999999999999999-1",
                                                   REPORT_MAX_COORDINATE},
                                           IntCase{"2000000-1500000", 500000}));

// Template coordinates near INT_MAX overflowed the elements' geometry: the
// drawing conversion and the box, line and polygon regions added them as
// ints (a line's region came out on the wrong side of the page, and one
// across a few metres of int range took gigabytes). Coordinates saturate,
// regions stay on the page.
TEST(ReportGeometry, CoordinatesNearIntMaxSaturate) {
  // big is 647 below INT_MAX and huge is INT_MAX itself, so adding any border, width or pen to
  // them passes the int range unless the code saturates.
  const std::string big = "2147483000", huge = "2147483647";
  CReport report;
  // The page borders of big are added to every element, which sets up these cases: a rotated text,
  // a rotated rectangle at negative x with an INT_MAX border, a filled rotated rectangle, a
  // horizontal line with an INT_MAX pen, a diagonal line from -big to big, and a table named T.
  ASSERT_TRUE(
      LoadText(report, OnePage("<text x='" + big + "' y='" + big + "' width='" + big + "' height='" + big +
                                   "' angle='450' fontname='Standard'>t</text>"
                                   "<rectangle x='-" +
                                   big + "' y='10' width='" + huge + "' height='" + huge + "' borderwidth='" + huge +
                                   "' angle='300'/>"
                                   "<rectangle x='0' y='0' width='" +
                                   huge + "' height='" + huge +
                                   "' fillcolor='#ff0000' angle='450'/>"
                                   "<line x='0' y='0' x2='" +
                                   big + "' y2='0' penwidth='" + huge +
                                   "'/>"
                                   "<line x='-" +
                                   big + "' y='-" + big + "' x2='" + big + "' y2='" + big +
                                   "'/>"
                                   "<table x='0' y='0' width='" +
                                   big + "' height='" + big +
                                   "' rowheight='1' "
                                   "name='T'/>",
                               "width='2100' height='2970' leftborder='" + big + "' topborder='" + big + "'")));
  ASSERT_EQ(1, report.m_templates.GetSize());
  CReportPage* page = report.m_templates[0];
  // Every element survives loading, so all six go through the geometry checks below.
  ASSERT_EQ(6, page->m_items.GetSize());
  for (INT_PTR i = 0; i < page->m_items.GetSize(); ++i) {
    CReportItem* item = page->m_items[i];
    // The borders and coordinates added up without wrapping.
    EXPECT_GE(item->ToDeviceX(item->m_x, 1.0), 0) << i;
    // Drawing y is the negated report y, so a y that did not wrap must come out at or below zero.
    EXPECT_LE(item->ToDeviceY(item->m_y, 1.0), 0) << i;
    CRect box;
    item->UpdateRegion(1.0);  // built when the selection frame asks for it
    item->m_region.GetRgnBox(&box);
    // No region turned inside out; a polygon's (all but the table's box)
    // lies on the page's rectangle (y grows upwards).
    EXPECT_LE(box.left, box.right) << i;
    EXPECT_LE(box.top, box.bottom) << i;
    // An empty box carries no position and the table's box is exempt. Otherwise, the bounds are
    // the 2100 x 2970 page widened by one unit on each side, matching the clip window of the
    // upright-line test.
    if (item->GetTypeName() != "table" && !box.IsRectEmpty()) {
      EXPECT_GE(box.left, -1) << i;
      EXPECT_LE(box.right, 2101) << i;
      EXPECT_GE(box.top, -2971) << i;
      EXPECT_LE(box.bottom, 1) << i;
    }
  }
  // Building pages from these templates, with T.x.1 set, must still end with exactly one page.
  report.SetVariable("T.x.1", "1");
  report.BuildPages();
  EXPECT_EQ(1, report.GetPageCount());
}

// A horizontal or vertical line's region is an upright box: made as a
// rectangle region, it must cover exactly what the polygon cut to the page
// covered (the general route, which diagonal lines still take).
struct UprightLineCase {
  // Used as the test's name, through the lambda given to INSTANTIATE_TEST_SUITE_P.
  const char* name;
  const char* line;
  // Passed both to UpdateRegion and to the device conversion of the expected corners, so both
  // routes see the same rounding.
  double scale;
};
class UprightLineRegion : public ::testing::TestWithParam<UprightLineCase> {};
TEST_P(UprightLineRegion, SameAsThePolygonCutToThePage) {
  CReport report;
  // Borders of 100 and 50 shift every device coordinate, so the comparison also covers the border
  // offset.
  ASSERT_TRUE(LoadText(report, OnePage(GetParam().line, "width='2100' height='2970' leftborder='100' topborder='50'")));
  auto* line = static_cast<CReportLine*>(report.m_templates[0]->m_items[0]);
  const double scale = GetParam().scale;
  line->UpdateRegion(scale);

  // The polygon BuildLineRegion has always made, cut to the page window.
  int h = std::max(5, line->m_penwidth / 2);
  const int x1 = line->m_x, y1 = line->m_y, x2 = line->m_x2, y2 = line->m_y2;
  CPoint p[4];
  // For a horizontal line, the box reaches h past each end in the direction of travel s and h
  // above and below. For example, 1900 to 0 gives s = -1 and x ends of 1905 and -5.
  if (y1 == y2) {
    const int s = x1 < x2 ? 1 : -1;
    p[0] = CPoint(x1 - s * h, y1 + h), p[1] = CPoint(x2 + s * h, y1 + h);
    p[2] = CPoint(x2 + s * h, y2 - h), p[3] = CPoint(x1 - s * h, y2 - h);
  } else {
    const int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
    p[0] = CPoint(x1 - sx * h, y1 - sy * h), p[1] = CPoint(x1 + sx * h, y1 - sy * h);
    p[2] = CPoint(x2 + sx * h, y2 + sy * h), p[3] = CPoint(x2 - sx * h, y2 + sy * h);
  }
  // The corners go through the line's own conversions, so the borders and the scale apply to them
  // just as to the region under test.
  for (CPoint& q : p) q = CPoint(line->ToDeviceX(q.x, scale), line->ToDeviceY(q.y, scale));
  // The page at this scale, one unit larger all round, with y negative down the page. At 0.377 the
  // bottom is the truncation of -1120.69, which is -1120, and the right is that of 792.7, which is
  // 792.
  const CRect window(-1, static_cast<int>(-2970 * scale - 1), static_cast<int>(2100 * scale + 1), 1);
  const std::vector<CPoint> cut = ClipPolygon(p, 4, window);
  CRgn expected;
  // Fewer than three points after clipping enclose no area, as for a line wholly outside the
  // window, so the expected region is empty.
  if (cut.size() < 3)
    expected.CreateRectRgn(0, 0, 0, 0);
  else
    expected.CreatePolygonRgn(cut.data(), static_cast<int>(cut.size()), WINDING);
  EXPECT_TRUE(line->m_region.EqualRgn(&expected)) << GetParam().name;
  CRect got, want;
  line->m_region.GetRgnBox(&got);
  expected.GetRgnBox(&want);
  // The areas and the bounding boxes must both match.
  EXPECT_EQ(want, got) << GetParam().name;
}
// The cases cover lines drawn in reverse, a vertical line at scale 0.5, an uneven scale, a line
// crossing the page edge, one wholly off the page, and a zero-length line. That last one has y1
// equal to y2 and so takes the horizontal branch with s = -1.
INSTANTIATE_TEST_SUITE_P(
    Lines, UprightLineRegion,
    ::testing::Values(UprightLineCase{"Horizontal", "<line x='0' y='100' x2='1900' y2='100' penwidth='2'/>", 1.0},
                      UprightLineCase{"HorizontalBackwards", "<line x='1900' y='100' x2='0' y2='100'/>", 1.0},
                      UprightLineCase{"Vertical", "<line x='300' y='0' x2='300' y2='2000' penwidth='40'/>", 1.0},
                      UprightLineCase{"VerticalUpwards", "<line x='300' y='2000' x2='300' y2='10'/>", 0.5},
                      UprightLineCase{"Scaled", "<line x='10' y='2700' x2='1990' y2='2700' penwidth='7'/>", 0.377},
                      UprightLineCase{"AcrossThePageEdge", "<line x='-500' y='-80' x2='5000' y2='-80'/>", 1.0},
                      UprightLineCase{"OffThePage", "<line x='0' y='9000' x2='100' y2='9000'/>", 1.0},
                      UprightLineCase{"Point", "<line x='40' y='40' x2='40' y2='40' penwidth='30'/>", 2.0}),
    [](const ::testing::TestParamInfo<UprightLineCase>& info) { return std::string(info.param.name); });

// A page or picture box of millions of units is refused: such a template
// took 21 GB before the kernel ended the program.
TEST(ReportGeometry, OversizedPagesAndPicturesAreRefused) {
  CReport report;
  // The first two pages are dropped for their width of 99999999 and height of -99999999. On the
  // 50000-square page, the picture two billion units wide is dropped and the 50000-wide one kept.
  ASSERT_TRUE(LoadText(report,
                       "<report><page width='99999999' height='2970'/><page width='2100' height='-99999999'/>"
                       "<page width='50000' height='50000'><picture x='0' y='0' width='2000000000' "
                       "height='100'/><picture width='50000' height='50000'/></page></report>"));
  ASSERT_EQ(1, report.m_templates.GetSize());
  EXPECT_EQ(50000, report.m_templates[0]->m_width);
  ASSERT_EQ(1, report.m_templates[0]->m_items.GetSize());
  // A 50000-unit box is still accepted, for both the page and the picture.
  EXPECT_EQ(50000, static_cast<CReportPicture*>(report.m_templates[0]->m_items[0])->m_width);
}

struct ColourCase {
  const char* text;
  COLORREF value;
};
class ColourTest : public ::testing::TestWithParam<ColourCase> {};
TEST_P(ColourTest, HashAndSixDigits) { EXPECT_EQ(GetParam().value, ParseColor(GetParam().text)); }
// The hash is optional, hex digits ignore case, and blanks around the text are trimmed. Three
// digits, a word or null give 0, and a character that is not hex counts as 0, so "#1z0000" gives
// red 0x10, which is 16.
INSTANTIATE_TEST_SUITE_P(Cases, ColourTest,
                         ::testing::Values(ColourCase{"#ffffff", RGB(255, 255, 255)},
                                           ColourCase{"#FFFFFF", RGB(255, 255, 255)},
                                           ColourCase{"ffffff", RGB(255, 255, 255)},
                                           ColourCase{"  #ff0000 \t", RGB(255, 0, 0)},
                                           ColourCase{"#0000Ff", RGB(0, 0, 255)}, ColourCase{"TRANSPARENT", 0},
                                           ColourCase{"#fff", 0}, ColourCase{"#zz00g0", RGB(0, 0, 0)},
                                           ColourCase{"#1z0000", RGB(16, 0, 0)}, ColourCase{nullptr, 0}));

// ---- display conditions ------------------------------------------------------------------------

struct ConditionCase {
  const char* condition;
  bool visible;
};
class DisplayConditionTest : public ::testing::TestWithParam<ConditionCase> {
 protected:
  // The variables cover text ("en"), integers, a number with trailing letters ("10a") and a
  // decimal ("1.5"), for the numeric and text comparisons below.
  void SetUp() override {
    ASSERT_TRUE(LoadText(report_, OnePage("<line/>")));
    report_.SetVariable("LANGUAGE", "en");
    report_.SetVariable("N", "10");
    report_.SetVariable("M", "10a");
    report_.SetVariable("THREE", "3");
    report_.SetVariable("FIVE", "5");
    report_.SetVariable("A", "1");
    report_.SetVariable("B", "2");
    report_.SetVariable("C", "4");
    report_.SetVariable("DEC", "1.5");
  }
  CReport report_;
};

// No operator binds tighter than another. For example, "A==9 AND B==2 OR C==4" is (false and true)
// or true, which is visible.
TEST_P(DisplayConditionTest, EvaluatesLeftToRight) {
  CReportItem* item = FirstItem(report_);
  ASSERT_NE(nullptr, item);
  item->m_displaycondition = GetParam().condition;
  EXPECT_EQ(GetParam().visible, item->CheckDisplayCondition() != FALSE) << GetParam().condition;
}

// Both sides compare as numbers when both are numeric, as in "DEC==1.50" and "N>9", and otherwise
// as text. Lowercase "and" is no operator, and a trailing "AND" with nothing after it leaves the
// result true.
INSTANTIATE_TEST_SUITE_P(Cases, DisplayConditionTest,
                         ::testing::Values(ConditionCase{"", true}, ConditionCase{"LANGUAGE==en", true},
                                           ConditionCase{"LANGUAGE==de", false}, ConditionCase{"NOT_SET==en", false},
                                           ConditionCase{"NOT_SET==0", true},  // empty counts as the number 0
                                           ConditionCase{"NOT_SET", false}, ConditionCase{"!NOT_SET", true},
                                           ConditionCase{"!!LANGUAGE", false}, ConditionCase{"LANGUAGE!=", true},
                                           ConditionCase{"NOT_SET!=", false}, ConditionCase{"N>9", true},
                                           ConditionCase{"M>9", false},  // text comparison: "10a" sorts before "9"
                                           ConditionCase{"THREE<5", true}, ConditionCase{"FIVE<5", false},
                                           ConditionCase{"FIVE<=5", true}, ConditionCase{"FIVE>=5", true},
                                           ConditionCase{"DEC==1.50", true},
                                           ConditionCase{"A==1 OR B==2 AND C==3", false},  // (A or B) and C
                                           ConditionCase{"A==9 OR B==2", true},
                                           ConditionCase{"A==9 AND B==2 OR C==4", true},
                                           ConditionCase{"A==1 AND ", true}, ConditionCase{"A==1 and B==9", false},
                                           ConditionCase{"LANGUAGE==en ", false}));  // blanks are part of the value

TEST(DisplayConditionLocale, GermanDecimalComma) {
  CReport report;
  ASSERT_TRUE(LoadText(report, OnePage("<line displaycondition='D&gt;1,2'/>")));
  report.SetVariable("D", "1,5");
  // setlocale may overwrite the string it returns on its next call, so the old name is copied
  // before switching.
  const char* old = std::setlocale(LC_NUMERIC, nullptr);
  std::string saved = old != nullptr ? old : "C";
  // If the German locale is missing, the test stops here, with the locale unchanged.
  ASSERT_NE(nullptr, std::setlocale(LC_NUMERIC, "de_DE.UTF-8"));
  EXPECT_TRUE(FirstItem(report)->CheckDisplayCondition());  // 1,5 > 1,2 as numbers
  std::setlocale(LC_NUMERIC, saved.c_str());
  // Under English rules "1,5" is no number: compared as texts, still greater.
  report.SetVariable("D", "1,10");
  // Compared as text, "1,10" is below "1,2" because its third character '1' sorts before '2'.
  EXPECT_FALSE(FirstItem(report)->CheckDisplayCondition());
}

TEST(DisplayCondition, WithoutReportEveryTermIsTrue) {
  CReportText text;
  text.m_displaycondition = "LANGUAGE==xx";
  // With no report to read variables from, the term counts as true, so the item is shown.
  EXPECT_TRUE(text.CheckDisplayCondition());
}

// ---- the factory ------------------------------------------------------------------------------

struct FactoryCase {
  const char* element;
  const char* typeName;  // nullptr: no item
};
class FactoryTest : public ::testing::TestWithParam<FactoryCase> {};
// Names match case-sensitively. A created item takes the given page as its parent, and the test
// owns and deletes it.
TEST_P(FactoryTest, MakesItemsOfExactNames) {
  TiXmlElement e(GetParam().element);
  CReportPage page;
  CReportItem* item = CreateReportItem(&e, &page);
  if (GetParam().typeName == nullptr) {
    EXPECT_EQ(nullptr, item);
  } else {
    ASSERT_NE(nullptr, item);
    EXPECT_STREQ(GetParam().typeName, item->GetTypeName());
    EXPECT_EQ(&page, item->m_pParent);
    delete item;
  }
}
INSTANTIATE_TEST_SUITE_P(Cases, FactoryTest,
                         ::testing::Values(FactoryCase{"text", "text"}, FactoryCase{"TEXT", nullptr},
                                           FactoryCase{"Text", nullptr}, FactoryCase{"line", "line"},
                                           FactoryCase{"rectangle", "rectangle"}, FactoryCase{"picture", "picture"},
                                           FactoryCase{"htmltext", "htmltext"}, FactoryCase{"table", "table"},
                                           FactoryCase{"column", "column"}, FactoryCase{"circle", nullptr}));

TEST(Factory, NullElementAndCommentsMakeNothing) {
  // A null element gives a null item, even with a null page.
  EXPECT_EQ(nullptr, CreateReportItem(nullptr, nullptr));
  CReport report;
  ASSERT_TRUE(LoadText(report, OnePage("<!-- c --><text/><TEXT/><bogus/><line/>")));
  // The comment, the uppercase TEXT and the unknown bogus element are skipped, leaving the text
  // and the line.
  EXPECT_EQ(2, report.m_templates[0]->m_items.GetSize());
}

// ---- page and element attributes ----------------------------------------------------------------

TEST(ReportPageLoad, AttributesAndDefaults) {
  CReport report;
  // The left border is an expression, so "100+5" gives 105, and the colour is trimmed before
  // parsing. The second page has no attributes, so it gets width 0, a white background and
  // portrait orientation.
  ASSERT_TRUE(LoadText(report,
                       "<report><page width='2970' height='2100' orientation='Landscape' "
                       "leftborder='100+5' topborder='50' backgroundcolor=' #00ff00'/>"
                       "<page/></report>"));
  CReportPage* p = report.m_templates[0];
  EXPECT_EQ(2970, p->m_width);
  EXPECT_EQ(CReportPage::LANDSCAPE, p->m_orientation);
  EXPECT_EQ(105, p->m_leftborder);
  EXPECT_EQ(RGB(0, 255, 0), p->m_backgroundcolor);
  CReportPage* q = report.m_templates[1];
  EXPECT_EQ(0, q->m_width);
  EXPECT_EQ(RGB(255, 255, 255), q->m_backgroundcolor);
  EXPECT_EQ(CReportPage::PORTRAIT, q->m_orientation);
}

TEST(ReportTextLoad, FieldsFromTheTemplate) {
  CReport report;
  // The width is an expression, giving 1580. The angle is read in tenths of a degree, so 900 gives
  // 90.0. The second text's align "middle" is no known value and falls back to LEFT.
  ASSERT_TRUE(LoadText(report, OnePage("<text x='10' width='1600-20' height='50' fontname='Standard' "
                                       "color='#ff0000' multiline='true' align='Center' angle='900' "
                                       "sortorder='3' displaycondition='LANGUAGE==de'>$APP_NAME</text>"
                                       "<text align='middle'><b/></text>")));
  auto* t = static_cast<CReportText*>(FirstItem(report));
  EXPECT_EQ(1580, t->m_width);
  EXPECT_EQ(RGB(255, 0, 0), t->m_color);
  EXPECT_TRUE(t->m_multiline);
  EXPECT_EQ(CReportText::CENTER, t->m_align);
  EXPECT_DOUBLE_EQ(90.0, t->m_angle);
  EXPECT_EQ(3, t->m_sortorder);
  EXPECT_EQ("$APP_NAME", t->m_text);
  auto* u = static_cast<CReportText*>(report.m_templates[0]->m_items[1]);
  EXPECT_EQ(CReportText::LEFT, u->m_align);
  EXPECT_EQ("", u->m_text);  // the first child is no text node
}

TEST(ReportTextUnescape, SequencesInOrder) {
  EXPECT_EQ("a\nb", UnescapeText("a\\nb"));
  // Every simple escape is decoded, including an escaped quote, apostrophe, question mark and
  // backslash.
  EXPECT_EQ("\t\r\b\f\v'\"?\\", UnescapeText("\\t\\r\\b\\f\\v\\'\\\"\\?\\\\"));
  // The doubled backslash is handled last: "\\n" still becomes "\" + line feed.
  EXPECT_EQ("\\\n", UnescapeText("\\\\n"));
}

TEST(ReportTextCorners, NinetyDegreesTurnsTheTopEdgeUp) {
  CReport report;
  ASSERT_TRUE(LoadText(report, OnePage("<text x='100' y='200' width='300' height='50' angle='900'>t</text>"
                                       "<rectangle x='100' y='200' width='300' height='50' angle='900'/>",
                                       "leftborder='10' topborder='20'")));
  auto* t = static_cast<CReportText*>(report.m_templates[0]->m_items[0]);
  // At scale 2, x is (100 + 10) x 2 = 220. At 90 degrees the width of 300 x 2 = 600 runs up the
  // page, and the height of 50 x 2 = 100 runs to the right.
  t->ComputeCorners(2.0);
  // -(200 + 20) x 2 + 0.5 truncates toward zero to -439.
  EXPECT_EQ(CPoint(220, -439), t->m_corners[0]);
  EXPECT_EQ(CPoint(220, -439 + 600), t->m_corners[1]);  // up the page in drawing coordinates
  EXPECT_EQ(CPoint(220 + 100, -439 + 600), t->m_corners[2]);
  EXPECT_EQ(CPoint(320, -439), t->m_corners[3]);
  auto* r = static_cast<CReportRectangle*>(report.m_templates[0]->m_items[1]);
  // The rectangle's corners were set without a ComputeCorners call here, and stay in report units
  // with no border or scale.
  EXPECT_EQ(CPoint(100, 200), r->m_corners[0]);
  EXPECT_EQ(CPoint(100, 200 - 300), r->m_corners[1]);  // report y grows downwards: up the page
}

TEST(ReportTextAlign, OffsetsAndClamp) {
  CReportText t;
  t.m_width = 100;
  EXPECT_EQ(0, t.GetAlignOffset(40, -1));
  t.m_align = CReportText::RIGHT;
  // RIGHT puts the text at the width minus its own width, so 100 - 40 = 60.
  EXPECT_EQ(60, t.GetAlignOffset(40, -1));
  t.m_align = CReportText::CENTER;
  // CENTER halves the spare room, and (100 - 37) / 2 = 31.5 truncates to 31.
  EXPECT_EQ(31, t.GetAlignOffset(37, -1));
  // A second argument other than -1 replaces m_width as the room: (20 - 10) / 2 = 5 rather than
  // 45.
  EXPECT_EQ(5, t.GetAlignOffset(10, 20));
  CReportText cell;
  cell.m_x = 10;
  cell.m_y = 5;
  // The arguments act as left, top, right and bottom. The origin moves inside them, and the size
  // shrinks to what is left, 600 - 100 = 500 by 245 - 200 = 45.
  cell.ClampTo(100, 200, 600, 245);
  EXPECT_EQ(100, cell.m_x);
  EXPECT_EQ(200, cell.m_y);
  EXPECT_EQ(500, cell.m_width);
  EXPECT_EQ(45, cell.m_height);
  CReportText big;
  big.m_width = 1000;
  big.m_height = 1000;
  // A box larger than the bounds is cut down to them.
  big.ClampTo(0, 0, 300, 40);
  EXPECT_EQ(300, big.m_width);
  EXPECT_EQ(40, big.m_height);
}

TEST(ReportRectangleLoad, FillBorderDefaults) {
  CReport report;
  ASSERT_TRUE(LoadText(report, OnePage("<rectangle width='10' height='10' fillcolor='transparent'/>"
                                       "<rectangle width='10' height='10'/>"
                                       "<rectangle fillcolor='#ffff00' borderwidth='3x' bordercolor='#0000ff'/>")));
  auto items = report.m_templates[0]->m_items;
  auto* a = static_cast<CReportRectangle*>(items[0]);
  auto* b = static_cast<CReportRectangle*>(items[1]);
  auto* c = static_cast<CReportRectangle*>(items[2]);
  EXPECT_EQ(static_cast<COLORREF>(-1), a->m_fillcolor);
  EXPECT_EQ(0, a->m_borderwidth);
  EXPECT_EQ(0u, b->m_fillcolor);  // a missing fill colour fills black
  EXPECT_EQ(RGB(255, 255, 0), c->m_fillcolor);
  EXPECT_EQ(3, c->m_borderwidth);
  EXPECT_EQ(RGB(0, 0, 255), c->m_bordercolor);
  CReportRectangle fresh;
  // A fresh rectangle's defaults, border 1 and no fill, differ from what loading gives for missing
  // attributes.
  EXPECT_EQ(1, fresh.m_borderwidth);
  EXPECT_EQ(static_cast<COLORREF>(-1), fresh.m_fillcolor);
}

TEST(ReportLineMove, BothEndsMoveAndClamp) {
  CReport report;
  ASSERT_TRUE(LoadText(report, OnePage("<line x='10' y='20' x2='500+5' y2='20' penwidth='7' solid='TRUE'/>")));
  auto* l = static_cast<CReportLine*>(FirstItem(report));
  EXPECT_EQ(505, l->m_x2);
  EXPECT_EQ(7, l->m_penwidth);
  // MoveBy shifts both ends: x goes from 10 to 15, x2 from 505 to 510, and y2 from 20 to 25.
  l->MoveBy(5, 5);
  EXPECT_EQ(15, l->m_x);
  EXPECT_EQ(510, l->m_x2);
  EXPECT_EQ(25, l->m_y2);
  // Each end is clamped separately, so x2 drops to 300 and both y values to 22.
  l->ClampTo(0, 0, 300, 22);
  EXPECT_EQ(300, l->m_x2);
  EXPECT_EQ(22, l->m_y2);
  EXPECT_EQ(22, l->m_y);
  // The clone copies the coordinates and keeps the same parent; the caller deletes it.
  CReportItem* clone = static_cast<CReportItem*>(l->Clone());
  EXPECT_EQ(300, static_cast<CReportLine*>(clone)->m_x2);
  EXPECT_EQ(l->m_pParent, clone->m_pParent);
  delete clone;
}

TEST(ReportPictureLoad, AlignmentsAndModes) {
  CReport report;
  ASSERT_TRUE(LoadText(report, OnePage("<picture filename='$#142.jpg' mode='best_fit' x='1600' y='240' "
                                       "width='540' height='100' alignx='RIGHT' aligny='BOTTOM'/>"
                                       "<picture mode='stretch' alignx='middle' aligny='top'/>")));
  auto* p = static_cast<CReportPicture*>(report.m_templates[0]->m_items[0]);
  auto* q = static_cast<CReportPicture*>(report.m_templates[0]->m_items[1]);
  EXPECT_EQ(CReportPicture::BEST_FIT, p->m_mode);
  EXPECT_EQ(CReportPicture::RIGHT, p->m_alignx);
  EXPECT_EQ(CReportPicture::BOTTOM, p->m_aligny);
  EXPECT_EQ(nullptr, p->m_pPicture);  // not among the program's resources
  EXPECT_EQ(CReportPicture::STRETCH, q->m_mode);
  EXPECT_EQ(CReportPicture::LEFT, q->m_alignx);
  EXPECT_EQ(CReportPicture::TOP, q->m_aligny);
  TiXmlElement e("picture");
  q->m_aligny = 0;  // a new element's value acts as TOP and is written so
  q->Save(&e);
  EXPECT_STREQ("TOP", e.Attribute("aligny"));
}

TEST(ReportHtmlTextLoad, MarkupFromEscapedContent) {
  CReport report;
  ASSERT_TRUE(LoadText(report, OnePage("<htmltext width='500' height='100' fontname='Standard'>"
                                       "a&lt;br&gt;b</htmltext>")));
  auto* h = static_cast<CReportHtmlText*>(FirstItem(report));
  EXPECT_EQ("a<br>b", h->m_htmltext);
  auto* clone = static_cast<CReportHtmlText*>(h->Clone());
  EXPECT_EQ("a<br>b", clone->m_htmltext);
  EXPECT_EQ(500, clone->m_width);
  // The clone copies the markup text and the size, but its m_pHtmlText stays null.
  EXPECT_EQ(nullptr, clone->m_pHtmlText);
  delete clone;
}
