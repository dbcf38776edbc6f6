// GraphBuilderTest.cpp - the graphs the chart builder writes, read back
// with TinyXML from the one-page graph document: the element templates, the
// drawing order, the axes and labels, band, marker and curve, and graphs of
// degenerate results (no points, empty or not finite ranges).
#include <gtest/gtest.h>

#include <tinyxml.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "GraphBuilder.h"
#include "NonFinite.h"
#include "SizingFixture.h"

namespace {

// The default plot area: Parse expects a page of 810 by 610 for it, and the real-result test keeps
// x coordinates at or below its right edge of 800.
const CRect kArea(0, 0, 800, 600);
using testutil::kInf;
using testutil::kNaN;

// One child of the page, flattened: the element's name, its attributes as strings and its decoded
// text.
struct Element {
  std::string name;
  std::map<std::string, std::string> attrs;
  std::string text;
  // Reads through map::at, so a missing key throws std::out_of_range; atoi turns a value that is
  // not a number into 0.
  int Int(const char* key) const { return std::atoi(attrs.at(key).c_str()); }
  // Lines and texts carry "color" and rectangles only "fillcolor", so a selection by colour
  // matches a rectangle on its fill.
  std::string Color() const { return attrs.count("color") ? attrs.at("color") : attrs.at("fillcolor"); }
};

// The element lines against their templates, then the whole document
// through TinyXML. Fails the test on any line or attribute out of format.
std::vector<Element> Parse(const CString& xml, const CRect& area = kArea) {
  // Each template fixes the attributes' order, quoting and spacing, so a line TinyXML would still
  // accept fails here if the builder writes it differently. Coordinates may be negative; a text's
  // width and height may not.
  static const std::regex line(
      "<line x='-?\\d+' y='-?\\d+' x2='-?\\d+' y2='-?\\d+' color='#[0-9a-f]{6}' penwidth='-?\\d+' />");
  // Matched character for character: two spaces before fillcolor and none before "/>".
  static const std::regex rectangle(
      "<rectangle x='-?\\d+' y='-?\\d+' width='-?\\d+' height='-?\\d+' borderwidth='-?\\d+' "
      "bordercolor='#[0-9a-f]{6}'  fillcolor='#[0-9a-f]{6}'/>");
  // The font name must be the one the document declares. The body excludes '<', so any '<' in a
  // label has to be written as an entity.
  static const std::regex text(
      "<text x='-?\\d+' y='-?\\d+' width='\\d+' height='\\d+' color='#[0-9a-f]{6}' fontname='Axis' "
      "align='(LEFT|RIGHT|CENTER)'>[^<]*</text>");
  // Splits on '\n'; every line must match one of the three templates.
  std::istringstream lines(xml.GetString());
  std::string l;
  while (std::getline(lines, l))
    EXPECT_TRUE(std::regex_match(l, line) || std::regex_match(l, rectangle) || std::regex_match(l, text))
        << "out of format: " << l;
  // Non-empty output must end with a line feed; an empty output passes, as degenerate results give
  // one.
  EXPECT_TRUE(xml.IsEmpty() || xml[xml.GetLength() - 1] == '\n');

  // Wraps the lines in the report document for the area; the legacy encoding passes the bytes
  // through as they are.
  const CString doc = CGraphBuilder::MakeGraphDocument(xml, area);
  TiXmlDocument parsed;
  parsed.Parse(doc, nullptr, TIXML_ENCODING_LEGACY);
  EXPECT_FALSE(parsed.Error()) << parsed.ErrorDesc() << "\n" << doc.GetString();
  std::vector<Element> out;
  TiXmlElement* report = parsed.RootElement();
  // After a parse error there may be no root; the failure is already recorded above.
  if (report == nullptr) return out;
  EXPECT_STREQ(report->Value(), "report");
  TiXmlElement* font = report->FirstChildElement("font");
  EXPECT_TRUE(font && std::string(font->Attribute("fontname")) == "Axis" &&
              std::string(font->Attribute("typeface")) == "Arial" && std::string(font->Attribute("fontsize")) == "8pt");
  TiXmlElement* page = report->FirstChildElement("page");
  if (page == nullptr) {
    ADD_FAILURE() << "no page";
    return out;
  }
  // The page is 10 larger than the area each way, the size of the left and top borders: 800 by 600
  // gives 810 by 610.
  EXPECT_EQ(std::atoi(page->Attribute("width")), area.Width() + 10);
  EXPECT_EQ(std::atoi(page->Attribute("height")), area.Height() + 10);
  EXPECT_STREQ(page->Attribute("leftborder"), "10");
  EXPECT_STREQ(page->Attribute("topborder"), "10");
  // Children are kept in document order, which is the drawing order the order tests check with
  // front() and back().
  for (TiXmlElement* e = page->FirstChildElement(); e; e = e->NextSiblingElement()) {
    Element item;
    item.name = e->Value();
    for (TiXmlAttribute* a = e->FirstAttribute(); a; a = a->Next()) item.attrs[a->Name()] = a->Value();
    // GetText returns the text with entities decoded, so an escaped "&lt;" comes back as "<".
    if (e->GetText()) item.text = e->GetText();
    out.push_back(item);
  }
  return out;
}

// An empty colour matches any colour. A pen of -99 matches any pen width, since -1 and 0 both
// occur as real widths. Once a pen is given, elements without a penwidth never match.
std::vector<Element> Select(const std::vector<Element>& all, const std::string& name, const std::string& color,
                            int pen = -99) {
  std::vector<Element> out;
  for (const Element& e : all)
    if (e.name == name && (color.empty() || e.Color() == color) &&
        (pen == -99 || (e.attrs.count("penwidth") && e.Int("penwidth") == pen)))
      out.push_back(e);
  return out;
}

// The text template requires an align attribute, so at() finds one on every well-formed text.
// Results keep document order.
std::vector<std::string> Texts(const std::vector<Element>& all, const std::string& align) {
  std::vector<std::string> out;
  for (const Element& e : all)
    if (e.name == "text" && e.attrs.at("align") == align) out.push_back(e.text);
  return out;
}

// Lines of the grid: vertical ones (x == x2) are the x ticks, horizontal
// ones the y ticks.
std::vector<int> GridX(const std::vector<Element>& all) {
  std::vector<int> xs;
  for (const Element& e : Select(all, "line", "#c8c8c8"))
    if (e.Int("x") == e.Int("x2")) xs.push_back(e.Int("x"));
  return xs;
}
// In the accuracy test the values fall from first to last, so the bottom line comes first and the
// top line last.
std::vector<int> GridY(const std::vector<Element>& all) {
  std::vector<int> ys;
  for (const Element& e : Select(all, "line", "#c8c8c8"))
    if (e.Int("y") == e.Int("y2")) ys.push_back(e.Int("y"));
  return ys;
}

// Only the name is set; the rest of the unit keeps its defaults.
CUnit NamedUnit(const char* pszName) {
  CUnit unit;
  unit.m_strName = pszName;
  return unit;
}

// A made-up result: flows 0 .. last in n steps, velocity proportional,
// pressure loss quadratic, accuracy falling, Reynolds large.
CResultItem MadeUpItem(double dLastFlow, int n = 20) {
  // With n = 20 and a last flow of 100, point i has flow 5i, velocity 0.6i, pressure loss
  // 36.4·i²/400 (36.4 at the last point), Reynolds 30000i and accuracy 0.3 + 0.1/(0.05 + 0.6i),
  // which is 2.3 at i = 0 and about 0.308 at i = 20.
  CResultItem item;
  item.m_flowUnit = NamedUnit("m3/h");
  item.m_velocityUnit = NamedUnit("m/s");
  item.m_pressureUnit = NamedUnit("mbar");
  for (int i = 0; i <= n; ++i) {
    CResultPoint p;
    p.m_dFlow = dLastFlow * i / n;
    p.m_dVelocity = 12.0 * i / n;
    p.m_dPressureLoss = 36.4 * (i * i) / (n * n);
    p.m_dAccuracy = 0.3 + 0.1 / (0.05 + 12.0 * i / n);
    p.m_dReynolds = 600000.0 * i / n;
    item.m_arrPoints.Add(p);
  }
  // The minimum is point 1, not point 0: for a last flow of 100 the meter spans 5 .. 100, the
  // limits the marker cases test. The user's flow is the midpoint (50), and the optimal range is
  // 8.33 .. 25.
  item.m_minValues = item.m_arrPoints[1];
  item.m_maxValues = item.m_arrPoints[n];
  item.m_userValues = item.m_arrPoints[n / 2];
  item.m_optimalFlowRange.m_dMin = dLastFlow / 12.0;
  item.m_optimalFlowRange.m_dMax = dLastFlow / 4.0;
  return item;
}

// A fresh builder for each graph, so nothing carries over from one build to the next.
CString Build(const CResultItem& item, int nYIndex, CRect area = kArea) {
  CGraphBuilder builder;
  return builder.Build(item, area, nYIndex);
}

// ---- a real sizing result ---------------------------------------------------------

class RealGraphTest : public SizingFixture {};

// Builds the graph of every y index from velocity to Reynolds, taken in the enum's order;
// SCOPED_TRACE adds the index to each failure.
TEST_F(RealGraphTest, EveryGraphOfTheWorkedCombinationIsWellFormedAndDrawnInOrder) {
  CResultItem item = Dn50();
  ASSERT_EQ(CMIDCalculator::CalculateItem(data_, item, 12.0), MID_SUCCESS);
  // More than two points, so the curve has segments to draw.
  ASSERT_GT(item.m_arrPoints.GetSize(), 2);
  for (int y = RESULT_VALUE_VELOCITY; y <= RESULT_VALUE_REYNOLDS; ++y) {
    SCOPED_TRACE(y);
    const std::vector<Element> all = Parse(Build(item, y));
    ASSERT_FALSE(all.empty());
    // Band first (under everything), the curve last.
    EXPECT_EQ(all.front().name, "rectangle");
    EXPECT_EQ(all.front().attrs.at("fillcolor"), "#dcffdc");
    EXPECT_EQ(all.front().attrs.at("bordercolor"), "#ffffff");
    EXPECT_EQ(all.front().Int("borderwidth"), -1);
    EXPECT_EQ(all.back().name, "line");
    EXPECT_EQ(all.back().Color(), "#c80000");
    // The user's flow (10,000 L/h) lies within the optimal range: green.
    EXPECT_EQ(Select(all, "line", "#00e600", 2).size(), 1u);
    // Both axes with their units.
    EXPECT_EQ(Select(all, "line", "#000000", 2).size(), 2u);
    // The flow unit is drawn as a right-aligned text in brackets.
    const std::vector<std::string> right = Texts(all, "RIGHT");
    EXPECT_NE(std::find(right.begin(), right.end(), "[l/h]"), right.end());
    // Everything inside the area (labels may reach 225 left of the plot).
    for (const Element& e : all)
      for (const char* key : {"x", "x2"})
        if (e.attrs.count(key)) {
          // 800 is the area's right edge; -250 leaves room for the labels left of the plot.
          EXPECT_TRUE(e.Int(key) >= -250 && e.Int(key) <= 800) << key << e.Int(key);
        }
  }
}

TEST_F(RealGraphTest, ReynoldsLabelsUseAtMostSixDigitsAndNoUnit) {
  CResultItem item = Dn50();
  ASSERT_EQ(CMIDCalculator::CalculateItem(data_, item, 12.0), MID_SUCCESS);
  // Makes the largest Reynolds value eight digits long, so the labels near the top of the axis
  // would need eight digits with a decimal part.
  item.m_arrPoints[item.m_arrPoints.GetSize() - 1].m_dReynolds = 12345678.0;  // eight digits before the point
  const std::vector<Element> all = Parse(Build(item, RESULT_VALUE_REYNOLDS));
  const std::vector<std::string> centred = Texts(all, "CENTER");
  // The y unit of a Reynolds graph is drawn as a centred text that is empty.
  EXPECT_NE(std::find(centred.begin(), centred.end(), ""), centred.end()) << "empty y unit text";
  // Right-aligned texts that are not bracketed units are the y labels; none of them may contain a
  // decimal point.
  for (const std::string& label : Texts(all, "RIGHT"))
    if (!label.empty() && label[0] != '[') {
      EXPECT_EQ(label.find('.'), std::string::npos) << label;
    }
}

// ---- axes and labels ---------------------------------------------------------------

TEST(GraphAxesTest, ALastFlowOfHundredGivesElevenTicksLabelledEveryTwenty) {
  // A last flow of 100 gives ticks every 10, so 11 vertical grid lines, with labels every 20. The
  // y unit is the last centred text.
  const std::vector<Element> all = Parse(Build(MadeUpItem(100.0), RESULT_VALUE_VELOCITY));
  const std::vector<int> xs = GridX(all);
  ASSERT_EQ(xs.size(), 11u);
  EXPECT_EQ(Texts(all, "CENTER"), (std::vector<std::string>{"0", "20", "40", "60", "80", "100", "[m/s]"}));
  // Major ticks reach 20 below the axis, the others 10.
  int longTicks = 0, shortTicks = 0;
  // Vertical black lines of pen 0 are the x ticks: the 6 major ones at 0, 20 .. 100 and the 5
  // minor ones between them.
  for (const Element& e : Select(all, "line", "#000000", 0)) {
    if (e.Int("x") != e.Int("x2")) continue;
    (e.Int("y2") - e.Int("y") == 20 ? longTicks : shortTicks)++;
  }
  EXPECT_EQ(longTicks, 6);
  EXPECT_EQ(shortTicks, 5);
}

// Last flows whose whole x steps are 0.1, 0.2, 5 and 50 (half steps 0.05,
// 0.1, 2.5 and 25): a label on every whole step, and no tick twice.
struct XAxisCase {
  // ticks is the number of vertical grid lines; labels are the centred texts without the trailing
  // y unit.
  double lastFlow;
  size_t ticks;
  std::vector<std::string> labels;
};
class XAxisLabelTest : public ::testing::TestWithParam<XAxisCase> {};

TEST_P(XAxisLabelTest, LabelsEveryWholeStepAndNoDuplicateTick) {
  const XAxisCase& c = GetParam();
  const std::vector<Element> all = Parse(Build(MadeUpItem(c.lastFlow), RESULT_VALUE_PRESSURE_LOSS));
  const std::vector<int> xs = GridX(all);
  EXPECT_EQ(xs.size(), c.ticks);
  // Grid lines more than 5 apart and in increasing order: a tick drawn twice, or out of order,
  // fails.
  for (size_t i = 1; i < xs.size(); ++i) EXPECT_GT(xs[i] - xs[i - 1], 5) << "tick " << i;
  std::vector<std::string> labels = Texts(all, "CENTER");
  ASSERT_FALSE(labels.empty());
  labels.pop_back();  // the y unit
  EXPECT_EQ(labels, c.labels);
  // The rows alternate, starting 25 below the axis.
  std::vector<int> rows;
  for (const Element& e : all)
    if (e.name == "text" && e.attrs.at("align") == "CENTER" && !e.text.empty() && e.text[0] != '[')
      rows.push_back(e.Int("y"));
  // Labels alternate between two rows; the second row is 30 below the first.
  for (size_t i = 2; i < rows.size(); ++i) EXPECT_EQ(rows[i], rows[i - 2]);
  if (rows.size() > 1) {
    EXPECT_EQ(rows[1] - rows[0], 30);
  }
}

// A last flow of 0.6 gives a whole step of 0.1: ticks every 0.05 from 0 to 0.6 make 13, and the 7
// labels fall on the whole steps. 0.7 gives 15 ticks; 1.0, 25 and 250 give 11 each.
INSTANTIATE_TEST_SUITE_P(
    Steps, XAxisLabelTest,
    ::testing::Values(XAxisCase{0.6, 13, {"0.0", "0.1", "0.2", "0.3", "0.4", "0.5", "0.6"}},
                      XAxisCase{0.7, 15, {"0.0", "0.1", "0.2", "0.3", "0.4", "0.5", "0.6", "0.7"}},
                      XAxisCase{1.0, 11, {"0.0", "0.2", "0.4", "0.6", "0.8", "1.0"}},
                      XAxisCase{25.0, 11, {"0", "5", "10", "15", "20", "25"}},
                      XAxisCase{250.0, 11, {"0", "50", "100", "150", "200", "250"}},
                      // Whole steps of 100: every half step is major.
                      XAxisCase{
                          500.0, 11, {"0", "50", "100", "150", "200", "250", "300", "350", "400", "450", "500"}}));

TEST(GraphAxesTest, AnAccuracyGraphSpansMinusOneToOneAndClipsAtBothEdges) {
  CResultItem item = MadeUpItem(100.0);
  item.m_arrPoints[0].m_dAccuracy = 2.5;  // above the range: clipped, mirror at the bottom
  const std::vector<Element> all = Parse(Build(item, RESULT_VALUE_ACCURACY));
  const std::vector<int> ys = GridY(all);
  // Nine horizontal grid lines from -1 to 1 are 0.25 apart; labels sit on every other one.
  ASSERT_EQ(ys.size(), 9u);
  // Each gap is within a pixel of the mean gap; y falls from line to line because the grid is
  // drawn from the bottom up.
  for (size_t i = 1; i < ys.size(); ++i) EXPECT_NEAR(ys[i - 1] - ys[i], (ys[0] - ys[8]) / 8.0, 1.0) << i;
  std::vector<std::string> yLabels;
  for (const std::string& t : Texts(all, "RIGHT"))
    if (t.empty() || t[0] != '[') yLabels.push_back(t);
  EXPECT_EQ(yLabels, (std::vector<std::string>{"-1.0", "-0.5", "0.0", "0.5", "1.0"}));
  // The first segment of the curve and of its mirror end on the plot's top
  // and bottom edges (the first and the last y grid line).
  const std::vector<Element> curve = Select(all, "line", "#c80000", 5);
  ASSERT_GE(curve.size(), 2u);
  EXPECT_EQ(curve[0].Int("y2"), ys.back());
  EXPECT_EQ(curve[1].Int("y2"), ys.front());
  // Segments come in pairs, curve then mirror, so their count is even.
  EXPECT_EQ(curve.size() % 2, 0u) << "every segment has its mirror";
}

TEST(GraphAxesTest, TextsPlacedIntoTheGraphAreEscaped) {
  CResultItem item = MadeUpItem(10.0);
  item.m_flowUnit = NamedUnit("<m3&h> 'x' \"y\"");
  item.m_pressureUnit = NamedUnit("$bar");
  const CString xml = Build(item, RESULT_VALUE_PRESSURE_LOSS);
  const std::vector<Element> all = Parse(xml);
  const std::vector<std::string> right = Texts(all, "RIGHT");
  // Quotes, '<' and '&' in the flow unit come back unchanged once TinyXML decodes the entities.
  EXPECT_NE(std::find(right.begin(), right.end(), "[<m3&h> 'x' \"y\"]"), right.end());
  // A dollar sign is doubled, which the report's variable expansion turns
  // back into one.
  const std::vector<std::string> centred = Texts(all, "CENTER");
  // The pressure unit is the y unit, drawn centred.
  EXPECT_NE(std::find(centred.begin(), centred.end(), "[$$bar]"), centred.end());
}

// ---- band and marker ---------------------------------------------------------------

struct MarkerCase {
  double user;
  const char* color;  // nullptr: no marker
};
class UserFlowMarkerTest : public ::testing::TestWithParam<MarkerCase> {};

TEST_P(UserFlowMarkerTest, GreenInsideTheOptimalRangeRedOutsideNoneBeyondTheMeter) {
  CResultItem item = MadeUpItem(100.0);  // meter 5 .. 100, optimal 8.33 .. 25
  item.m_userValues.m_dFlow = GetParam().user;
  const std::vector<Element> all = Parse(Build(item, RESULT_VALUE_VELOCITY));
  // The marker is a vertical line of pen 2, green inside the optimal range and red outside it.
  const size_t green = Select(all, "line", "#00e600", 2).size(), red = Select(all, "line", "#ff0000", 2).size();
  if (GetParam().color == nullptr) {
    EXPECT_EQ(green + red, 0u);
  } else {
    EXPECT_EQ(Select(all, "line", GetParam().color, 2).size(), 1u);
    EXPECT_EQ(green + red, 1u);
  }
}

// 100 is the meter's maximum, outside the optimal range: red. 25 is the optimal maximum, so the
// edge counts as inside: green. 5 is the minimum: red. Flows past either end of the meter, and
// NaN, get no marker.
INSTANTIATE_TEST_SUITE_P(Flows, UserFlowMarkerTest,
                         ::testing::Values(MarkerCase{100.0, "#ff0000"}, MarkerCase{100.0001, nullptr},
                                           MarkerCase{25.0, "#00e600"}, MarkerCase{5.0, "#ff0000"},
                                           MarkerCase{4.9, nullptr}, MarkerCase{kNaN, nullptr}));

TEST(OptimalBandTest, IsCutAtTheMaximumFlowAndLeftOutWhenEmpty) {
  CResultItem item = MadeUpItem(100.0);
  item.m_optimalFlowRange.m_dMin = 50.0;
  item.m_optimalFlowRange.m_dMax = 300.0;
  std::vector<Element> all = Parse(Build(item, RESULT_VALUE_VELOCITY));
  const std::vector<int> xs = GridX(all);
  ASSERT_EQ(all.front().name, "rectangle");
  // With a last flow of 100 the grid lines are 10 apart, so the sixth line is flow 50.
  EXPECT_EQ(all.front().Int("x"), xs[5]) << "starts at 50";
  EXPECT_EQ(all.front().Int("x") + all.front().Int("width"), xs.back()) << "ends at the maximum flow";

  // The minimum now lies above the cut maximum of 100, which leaves the band empty; the empty
  // colour lets Select match any rectangle.
  item.m_optimalFlowRange.m_dMin = 300.0;
  all = Parse(Build(item, RESULT_VALUE_VELOCITY));
  EXPECT_TRUE(Select(all, "rectangle", "").empty());
}

// ---- degenerate results ------------------------------------------------------------

TEST(DegenerateGraphTest, AResultWithoutPointsGivesNoElements) {
  CResultItem item = MadeUpItem(100.0);
  item.m_arrPoints.RemoveAll();
  // Nothing at all is written, not even axes.
  EXPECT_EQ(Build(item, RESULT_VALUE_VELOCITY), "");
}

// Ranges that are empty or not finite give a graph whose coordinates all
// stay on the page: an infinite or undefined value converted to int would
// land far off it.
struct DegenerateCase {
  const char* name;
  int yIndex;
  // Changes the made-up item into the degenerate case; drawsCurve says whether curve segments (pen
  // 5) are expected.
  void (*spoil)(CResultItem&);
  bool drawsCurve;
};
class DegenerateRangeTest : public ::testing::TestWithParam<DegenerateCase> {};

TEST_P(DegenerateRangeTest, StaysOnThePage) {
  CResultItem item = MadeUpItem(100.0);
  GetParam().spoil(item);
  const std::vector<Element> all = Parse(Build(item, GetParam().yIndex));
  ASSERT_FALSE(all.empty()) << GetParam().name;
  for (const Element& e : all)
    for (const char* key : {"x", "y", "x2", "y2", "width", "height"})
      if (e.attrs.count(key)) {
        // Every coordinate and size stays within 1000 of the origin.
        EXPECT_LE(std::abs(e.Int(key)), 1000) << GetParam().name << " " << key;
      }
  // Even a degenerate y range draws at least two horizontal grid lines.
  EXPECT_GE(GridY(all).size(), 2u) << GetParam().name;
  EXPECT_EQ(!Select(all, "line", "#c80000", 5).empty(), GetParam().drawsCurve) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DegenerateRangeTest,
    ::testing::Values(DegenerateCase{"all values zero", RESULT_VALUE_PRESSURE_LOSS,
                                     [](CResultItem& i) {
                                       // An empty y range: every pressure loss equal.
                                       for (INT_PTR k = 0; k < i.m_arrPoints.GetSize(); ++k)
                                         i.m_arrPoints[k].m_dPressureLoss = 0;
                                     },
                                     true},
                      DegenerateCase{"one point at flow 0", RESULT_VALUE_VELOCITY,
                                     [](CResultItem& i) { i.m_arrPoints.SetSize(1); }, false},
                      DegenerateCase{"a value not a number", RESULT_VALUE_PRESSURE_LOSS,
                                     [](CResultItem& i) { i.m_arrPoints[7].m_dPressureLoss = kNaN; }, true},
                      DegenerateCase{
                          "the last value infinite", RESULT_VALUE_REYNOLDS,
                          [](CResultItem& i) { i.m_arrPoints[i.m_arrPoints.GetSize() - 1].m_dReynolds = kInf; }, true},
                      DegenerateCase{"the last flow infinite", RESULT_VALUE_VELOCITY,
                                     [](CResultItem& i) {
                                       // The last flow, the meter's maximum and the optimal
                                       // maximum all infinite together.
                                       i.m_arrPoints[i.m_arrPoints.GetSize() - 1].m_dFlow = kInf;
                                       i.m_maxValues.m_dFlow = kInf;
                                       i.m_optimalFlowRange.m_dMax = kInf;
                                     },
                                     true},
                      DegenerateCase{"every value infinite", RESULT_VALUE_VELOCITY,
                                     [](CResultItem& i) {
                                       for (INT_PTR k = 0; k < i.m_arrPoints.GetSize(); ++k)
                                         i.m_arrPoints[k].m_dVelocity = -kInf;
                                     },
                                     false},
                      DegenerateCase{"huge values", RESULT_VALUE_PRESSURE_LOSS,
                                     [](CResultItem& i) { i.m_arrPoints[3].m_dPressureLoss = 1e300; }, true}));

TEST(DegenerateGraphTest, NoFiniteFlowGivesNoElements) {
  CResultItem item = MadeUpItem(100.0);
  for (INT_PTR k = 0; k < item.m_arrPoints.GetSize(); ++k) item.m_arrPoints[k].m_dFlow = kNaN;
  // With no finite flow there is no x range, and the output is empty, as it is without points.
  EXPECT_EQ(Build(item, RESULT_VALUE_VELOCITY), "");
}

}  // namespace
