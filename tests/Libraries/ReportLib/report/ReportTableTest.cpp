// Tests of tables and columns: side lists, cell variables and conditions,
// multipage tables over page instances, and the guards against tables lower
// than one row.
#include "PageCanvas.h"
#include "Report.h"
#include "ReportColumn.h"
#include "ReportTable.h"
#include "ReportTestSupport.h"
#include "ReportText.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>

using reporttest::FirstItem;
using reporttest::LoadText;
using reporttest::OnePage;

struct SideCase {
  const char* list;
  CRect sides;  // left, top, right, bottom
};
class SideListTest : public ::testing::TestWithParam<SideCase> {};
TEST_P(SideListTest, TopLeftBottomRight) {
  CRect r(0, 0, 0, 0);
  ParseSideList(GetParam().list, r);
  EXPECT_EQ(GetParam().sides, r) << GetParam().list;
}
INSTANTIATE_TEST_SUITE_P(Cases, SideListTest,
                         ::testing::Values(SideCase{"1;1;1;1", CRect(1, 1, 1, 1)},
                                           SideCase{"1;1;1;0", CRect(1, 1, 0, 1)},
                                           SideCase{"0;1;0;0", CRect(1, 0, 0, 0)},
                                           SideCase{"1;10;0;5", CRect(10, 1, 5, 0)},
                                           SideCase{"1;0;1;1", CRect(0, 1, 1, 1)},
                                           SideCase{"2;3", CRect(0, 2, 0, 0)},  // only values before the last ';'
                                           SideCase{"7", CRect(0, 0, 0, 0)}, SideCase{"", CRect(0, 0, 0, 0)},
                                           SideCase{"1;2;3;4;5", CRect(2, 1, 4, 3)}));

const char kFluidTable[] =
    "<table x='100' y='100' width='1000' height='225' rowheight='45' name='FluidTable' multipage='TRUE'>"
    "  <column name='name' width='500' borderthickness='1;1;1;1' cellspacing='1;10;0;5'>"
    "    <text fontname='Standard'>$COLUMN_VARIABLE</text>"
    "  </column>"
    "  <column name='resistance' width='300'>"
    "    <text displaycondition='FluidTable.resistance.TABLE_ROW_IDX==A' color='#00ff00'>A</text>"
    "    <text displaycondition='COLUMN_VARIABLE!=A' color='#ff0000'>$COLUMN_VARIABLE</text>"
    "  </column>"
    "  <bogus/>"
    "</table>";

TEST(ReportTableLoad, ColumnsAndTheirTemplates) {
  CReport report;
  ASSERT_TRUE(LoadText(report, OnePage(kFluidTable)));
  auto* table = static_cast<CReportTable*>(FirstItem(report));
  ASSERT_EQ(2, table->m_columns.GetSize());
  EXPECT_EQ(5, table->GetRowsPerPage());
  CReportColumn* name = table->m_columns[0];
  EXPECT_EQ(CRect(10, 1, 5, 0), name->m_cellspacing);
  EXPECT_EQ(report.m_templates[0], name->m_items[0]->m_pParent);
  EXPECT_EQ(CRect(0, 0, 0, 0), table->m_columns[1]->m_borderthickness);
  CReportColumn fresh;
  EXPECT_EQ(CRect(1, 1, 1, 1), fresh.m_borderthickness);
}

TEST(ReportTableLoad, RowHeightIsAtLeastOne) {
  CReport report;
  ASSERT_TRUE(LoadText(report, OnePage("<table height='100' rowheight='0'/><table height='100'/>")));
  EXPECT_EQ(1, static_cast<CReportTable*>(report.m_templates[0]->m_items[0])->m_rowheight);
  EXPECT_EQ(100, static_cast<CReportTable*>(report.m_templates[0]->m_items[1])->GetRowsPerPage());
}

struct CellCase {
  const char* table;
  const char* column;
  int row;
  const char* variable;
};
class CellVariableTest : public ::testing::TestWithParam<CellCase> {};
TEST_P(CellVariableTest, NamesTableColumnRow) {
  EXPECT_STREQ(GetParam().variable,
               CReportColumn::CellVariableName(GetParam().table, GetParam().column, GetParam().row));
}
INSTANTIATE_TEST_SUITE_P(Cases, CellVariableTest,
                         ::testing::Values(CellCase{"FluidTable", "name", 2, "FluidTable.name.2"},
                                           CellCase{"", "x", 1, "x.1"}));

TEST(ReportColumnCells, TemplatesGetTheCellVariableAndRow) {
  CReport report;
  ASSERT_TRUE(LoadText(report, OnePage(kFluidTable)));
  report.SetVariable("FluidTable.resistance.2", "A");
  auto* table = static_cast<CReportTable*>(FirstItem(report));
  CReportColumn* res = table->m_columns[1];
  auto* green = static_cast<CReportItem*>(res->m_items[0]->Clone());
  auto* red = static_cast<CReportText*>(res->m_items[1]->Clone());
  EXPECT_TRUE(CReportColumn::PrepareCellTemplate(green, "FluidTable.resistance.2", 2));
  EXPECT_TRUE(CReportColumn::PrepareCellTemplate(red, "FluidTable.resistance.2", 2));
  EXPECT_EQ("FluidTable.resistance.2==A", green->m_displaycondition);
  EXPECT_EQ("FluidTable.resistance.2!=A", red->m_displaycondition);
  EXPECT_EQ("$FluidTable.resistance.2", red->m_text);
  EXPECT_TRUE(green->CheckDisplayCondition());
  EXPECT_FALSE(red->CheckDisplayCondition());
  delete green;
  delete red;
  CReportText empty;
  EXPECT_FALSE(CReportColumn::PrepareCellTemplate(&empty, "v.1", 1));  // no content: no borders
}

TEST(ReportTablePages, FiftyRowsAtTwentyFourPerPage) {
  CReport report;
  ASSERT_TRUE(LoadText(report, OnePage("<table height='1080' rowheight='45' name='T' multipage='true'>"
                                       "<column name='c' width='100'><text>$COLUMN_VARIABLE</text></column>"
                                       "</table>")));
  for (int i = 1; i <= 50; ++i) {
    CString name;
    name.Format("T.c.%d", i);
    report.SetVariable(name, "v");
  }
  EXPECT_EQ(3, report.m_templates[0]->GetInstanceCount());
  report.BuildPages();
  ASSERT_EQ(3, report.GetPageCount());
  const int firstRows[] = {0, 24, 48};
  for (int p = 0; p < 3; ++p) {
    auto* t = static_cast<CReportTable*>(report.m_pages[p]->m_items[0]);
    EXPECT_EQ(firstRows[p], t->m_firstrow);
    // The copy's columns and cell templates belong to the instance.
    EXPECT_EQ(report.m_pages[p], t->m_columns[0]->m_pParent);
    EXPECT_EQ(report.m_pages[p], t->m_columns[0]->m_items[0]->m_pParent);
    EXPECT_EQ(&report, report.m_pages[p]->m_pOwner);
  }
}

TEST(ReportTablePages, TableLowerThanARowNeverDividesByZero) {
  // Cells with their borders always shown, so that any row drawn leaves ink.
  CReport report;
  ASSERT_TRUE(LoadText(report, OnePage("<table x='100' y='100' width='500' height='20' rowheight='45' "
                                       "multipage='TRUE'><column name='c' width='500' borderthickness='1;1;1;1' "
                                       "showborderalways='TRUE'><text>$COLUMN_VARIABLE</text></column></table>")));
  report.SetVariable("c.3", "v");
  report.BuildPages();
  EXPECT_EQ(1, report.GetPageCount());
  auto* t = static_cast<CReportTable*>(report.m_pages[0]->m_items[0]);
  EXPECT_EQ(0, t->GetRowsPerPage());
  EXPECT_EQ(0, t->m_firstrow);
  const CRect around(0, 0, 700, 300);
  {
    reporttest::PageCanvas canvas(2100, 2970, 254);
    ASSERT_TRUE(report.DrawPage(canvas.dc(), 0, nullptr, 1.0, FALSE));
    EXPECT_EQ(0, canvas.Ink(around)) << "no row fits: nothing is drawn";
  }
  t->m_rowheight = 0;  // a table set up by code rather than loaded
  EXPECT_EQ(0, t->GetRowsPerPage());
  report.m_templates[0]->SetInstanceIndex(2);
  EXPECT_EQ(1, report.m_templates[0]->GetInstanceCount());
  {
    reporttest::PageCanvas canvas(2100, 2970, 254);
    ASSERT_TRUE(report.DrawPage(canvas.dc(), 0, nullptr, 1.0, FALSE));
    EXPECT_EQ(0, canvas.Ink(around)) << "rows of no height: nothing is drawn";
  }
  // The same table with rows that fit draws them, where the canvas sees them.
  t->m_rowheight = 10;
  reporttest::PageCanvas canvas(2100, 2970, 254);
  ASSERT_TRUE(report.DrawPage(canvas.dc(), 0, nullptr, 1.0, FALSE));
  EXPECT_GT(canvas.Ink(around), 0);
}

TEST(ReportTablePages, WithoutNameColumnsReadTheirOwnVariables) {
  CReport report;
  ASSERT_TRUE(LoadText(report, OnePage("<table height='90' rowheight='45' multipage='TRUE'>"
                                       "<column name='x' width='100'/></table>")));
  for (int i = 1; i <= 5; ++i) {
    CString name;
    name.Format("x.%d", i);
    report.SetVariable(name, "v");
  }
  report.BuildPages();
  EXPECT_EQ(3, report.GetPageCount());
}

// Cell borders drawn at one pixel per report unit: a one-column table of two
// rows at (100, 100), cells 500 x 50.
struct BorderCase {
  const char* column;  // attributes and templates of the column
  bool left, right, top;
};
class CellBorderTest : public ::testing::TestWithParam<BorderCase> {};
TEST_P(CellBorderTest, SidesFollowThicknessAndContent) {
  CReport report;
  ASSERT_TRUE(LoadText(report, OnePage(std::string("<table x='100' y='100' width='500' height='100' rowheight='50'>"
                                                   "<column name='c' width='500' ") +
                                       GetParam().column + "</column></table>")));
  report.SetVariable("c.1", "value");
  report.BuildPages();
  reporttest::PageCanvas canvas(2100, 2970, 254);
  ASSERT_TRUE(report.DrawPage(canvas.dc(), 0, nullptr, 1.0, FALSE));
  EXPECT_EQ(GetParam().left, canvas.Ink(CRect(99, 110, 102, 140)) > 0) << GetParam().column;
  EXPECT_EQ(GetParam().right, canvas.Ink(CRect(599, 110, 602, 140)) > 0) << GetParam().column;
  EXPECT_EQ(GetParam().top, canvas.Ink(CRect(300, 99, 400, 102)) > 0) << GetParam().column;
}
INSTANTIATE_TEST_SUITE_P(
    Cases, CellBorderTest,
    ::testing::Values(BorderCase{"borderthickness='1;1;1;1'><text>$COLUMN_VARIABLE</text>", true, true, true},
                      BorderCase{"borderthickness='1;0;1;1'><text>$COLUMN_VARIABLE</text>", false, true, true},
                      BorderCase{"borderthickness='1;1;1;0'><text>$COLUMN_VARIABLE</text>", true, false, true},
                      BorderCase{"borderthickness='1;1;1;1'><text></text>", false, false, false},
                      BorderCase{"borderthickness='1;1;1;1' showborderalways='TRUE'><text></text>", true, true, true},
                      BorderCase{"><text>$COLUMN_VARIABLE</text>", false, false, false}));

TEST(ReportTableDraw, CellSpacingInsetsTheText) {
  CReport report;
  ASSERT_TRUE(
      LoadText(report, OnePage("<table x='100' y='100' width='500' height='50' rowheight='50'>"
                               "<column name='c' width='500' cellspacing='1;10;0;5'>"
                               "<text fontname='Standard' align='RIGHT'>WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW</text>"
                               "</column></table>")));
  report.BuildPages();
  reporttest::PageCanvas canvas(2100, 2970, 254);
  ASSERT_TRUE(report.DrawPage(canvas.dc(), 0, nullptr, 1.0, FALSE));
  EXPECT_EQ(0, canvas.Ink(CRect(100, 100, 110, 150)));  // 10 units free on the left
  EXPECT_GT(canvas.Ink(CRect(110, 100, 200, 150)), 0);
  EXPECT_EQ(0, canvas.Ink(CRect(595, 100, 600, 150)));  // 5 on the right
  EXPECT_EQ(0, canvas.Ink(CRect(100, 100, 600, 101)));  // 1 above
}

// A table 100 m high (22,222 rows) drew every row, each clipped away below
// the page: seconds for one page. The rows stop at the page's bottom edge,
// as in the PDF writer, and those on the page are drawn as before.
TEST(ReportTableDraw, ATableHigherThanThePageDrawsItsRowsDownToThePageBottom) {
  CReport report;
  ASSERT_TRUE(LoadText(report, OnePage("<table x='100' y='100' width='500' height='1000000' rowheight='45'>"
                                       "<column name='c' width='500' borderthickness='1;1;1;1' "
                                       "showborderalways='TRUE'><text></text></column></table>")));
  report.BuildPages();
  reporttest::PageCanvas canvas(2100, 2970, 254);
  ASSERT_TRUE(report.DrawPage(canvas.dc(), 0, nullptr, 1.0, FALSE));
  EXPECT_GT(canvas.Ink(CRect(99, 110, 102, 140)), 0);     // the first row's left border
  EXPECT_GT(canvas.Ink(CRect(99, 2920, 102, 2969)), 0);   // the last row's on the page
  EXPECT_EQ(0, canvas.Ink(CRect(700, 100, 2000, 2969)));  // nothing beside the table
}

TEST(ReportTableDraw, MultipageRowsContinueOnEachInstance) {
  CReport report;
  ASSERT_TRUE(LoadText(report, OnePage("<table x='100' y='100' width='500' height='1080' rowheight='45' "
                                       "name='T' multipage='TRUE'><column name='c' width='500'>"
                                       "<rectangle fillcolor='#000000' borderwidth='0' "
                                       "displaycondition='COLUMN_VARIABLE==x'/></column></table>")));
  for (int i = 1; i <= 50; ++i) {
    CString name;
    name.Format("T.c.%d", i);
    report.SetVariable(name, i == 25 || i == 50 ? "x" : "-");
  }
  report.BuildPages();
  ASSERT_EQ(3, report.GetPageCount());
  // Row 25 is the first row of the second instance, row 50 the second of the third.
  const int filledRow[] = {-1, 0, 1};
  for (int p = 0; p < 3; ++p) {
    reporttest::PageCanvas canvas(2100, 2970, 254);
    ASSERT_TRUE(report.DrawPage(canvas.dc(), p, nullptr, 1.0, FALSE));
    for (int r = 0; r < 3; ++r) {
      bool ink = canvas.Ink(CRect(200, 110 + r * 45, 400, 130 + r * 45)) > 0;
      EXPECT_EQ(filledRow[p] == r, ink) << "page " << p + 1 << " row " << r + 1;
    }
  }
}

// Column headings over a table, as the sizing report sets them: bold
// multiline texts, right-aligned in boxes as wide as their columns. A line
// breaks at a blank only, so a unit stays whole on the second line, and a
// word wider than the box keeps its one line; at every resolution.
struct HeadingCase {
  const char* text;
  int firstLineAtMost;    // ink of line 1 reaches at most this far left of the box's right edge
  int secondLineAtLeast;  // ink of line 2 reaches at least this far (0: no second line)
};
class TableHeadingTest : public ::testing::TestWithParam<std::tuple<HeadingCase, int>> {};

TEST_P(TableHeadingTest, HeadingsBreakAtBlanksOnly) {
  const HeadingCase& c = std::get<0>(GetParam());
  const int dpi = std::get<1>(GetParam());
  CReport report;
  ASSERT_TRUE(LoadText(report, std::string("<report><font fontname='TableHeader' typeface='Arial' fontsize='45' "
                                           "isbold='TRUE'/><page width='2100' height='2970'>"
                                           "<text x='300' y='100' width='250' height='100' fontname='TableHeader' "
                                           "multiline='TRUE' align='RIGHT'>") +
                                   c.text +
                                   "</text><table x='300' y='210' width='250' height='90' rowheight='45'>"
                                   "<column name='c' width='250' borderthickness='1;1;1;1'><text>x</text></column>"
                                   "</table></page></report>"));
  report.BuildPages();
  reporttest::PageCanvas canvas(1000, 400, dpi);
  ASSERT_TRUE(report.DrawPage(canvas.dc(), 0, nullptr, 1.0, FALSE));
  canvas.SavePng(std::string(::testing::TempDir()) + "/heading.png");
  // The leftmost ink of a line band, in report units left of the right edge.
  const auto reach = [&](int top, int bottom) {
    for (int x = 300; x < 550; ++x)
      if (canvas.Ink(CRect(x, top, x + 1, bottom)) > 0) return 550 - x;
    return 0;
  };
  EXPECT_LE(reach(102, 143), c.firstLineAtMost) << c.text << " at " << dpi << " dpi";
  if (c.secondLineAtLeast > 0) {
    EXPECT_GE(reach(147, 188), c.secondLineAtLeast) << c.text << " at " << dpi << " dpi";
  } else {
    EXPECT_EQ(0, reach(147, 198)) << c.text << " at " << dpi << " dpi";
  }
}

INSTANTIATE_TEST_SUITE_P(Headings, TableHeadingTest,
                         ::testing::Combine(::testing::Values(HeadingCase{"Velocity [m/s]", 160, 85},
                                                              HeadingCase{"Flow [USgal/min]", 100, 200},
                                                              HeadingCase{"Reynolds-Zahl", 250, 0}),
                                            ::testing::Values(96, 254, 600)));
