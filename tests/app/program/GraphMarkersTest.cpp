// The graph markers of a report template, expanded with a real sizing
// result: where the numbers are read from, the letter case of the type and
// of the start text, unknown types, a marker without its end, and the text
// around the markers.
#include "ProgramHarness.h"

#include "GraphBuilder.h"
#include "GraphMarkers.h"
#include "MIDCalculator.h"
#include "TraceLog.h"
#include "UnitManager.h"

namespace program {
namespace {

struct MarkerCase {
  // Suffix of the test's name, given to gtest by the naming lambda below, so each must be unique
  // and usable as a name.
  const char* name;
  const char* templ;
  // The expected text: "{i:l,t,r,b}" stands for the graph of value index i
  // in that rectangle.
  std::vector<std::string> pieces;
  const char* logLine;  // expected in the log, or null
};

class GraphMarkersTest : public ProgramTest, public ::testing::WithParamInterface<MarkerCase> {
 protected:
  // Enters the water case and leaves the fluid page before computing all results with velocity in
  // m/s; the first result is returned, or a default item when none exist, which then fails the
  // point-count assertion in the test.
  CResultItem SizedItem() {
    EnterWaterCase();
    Main().m_PageFluid.OnLeavePage();
    CUnit velocity;
    CUnitManager::GetInstance()->GetUnit(velocity, UNIT_DB_VELOCITY_M_S, UNIT_TYPE_VELOCITY);
    EXPECT_EQ(MID_SUCCESS, CMIDCalculator::CalculateAll(g_PhysicalData, g_ResultData, &velocity));
    return g_ResultData.GetSize() > 0 ? g_ResultData[0] : CResultItem();
  }
};

TEST_P(GraphMarkersTest, ExpandsAsTheUserOfTheTemplateExpects) {
  const MarkerCase& c = GetParam();
  const CResultItem item = SizedItem();
  ASSERT_GT(item.m_arrPoints.GetSize(), 0);
  std::string expected;
  // Builds the expected text piece by piece: a graph piece is replaced by what CGraphBuilder draws
  // for the same item, rectangle and index, any other piece is kept literally. Example:
  // "{1:10,20,30,40}" becomes Build(item, CRect(10,20,30,40), 1).
  for (const std::string& piece : c.pieces) {
    int i = 0, l = 0, t = 0, r = 0, b = 0;
    // Only a full match of all five numbers makes a graph piece; "a ERROR 1 2 3 4 <b/>" fails at
    // the opening brace and is appended as text.
    if (std::sscanf(piece.c_str(), "{%d:%d,%d,%d,%d}", &i, &l, &t, &r, &b) == 5) {
      CGraphBuilder builder;
      const CString graph = builder.Build(item, CRect(l, t, r, b), i);
      EXPECT_FALSE(graph.IsEmpty());
      expected += graph.GetString();
    } else {
      expected += piece;
    }
  }
  // The expansion writes its warnings through this logger; TestLog() is searched for them below.
  CTraceLogger log = CTraceLog::GetInstance()->GetLogger("GraphMarkersTest", TRACELEVEL_PARENT);
  EXPECT_EQ(expected, std::string(ExpandGraphMarkers(c.templ, item, log)));
  // The check only finds the line somewhere in the log; a null logLine checks nothing, so it does
  // not prove the log is free of warnings.
  if (c.logLine != nullptr) {
    EXPECT_NE(std::string::npos, TestLog().find(c.logLine)) << c.logLine;
  }
}

// Each case pairs a template with the expected expansion, e.g. "PRESSURE LOSS 1 2 3" expects graph
// index 0 in rectangle 0,1,2,3 plus an unknown-type warning for 'PRESSURE'.
INSTANTIATE_TEST_SUITE_P(
    Markers, GraphMarkersTest,
    ::testing::Values(MarkerCase{"LowerCaseType",
                                 "<p>\n<!--INSERT GRAPH MARKER velocity 10 20 30 40-->\n</p>",
                                 {"<p>\n", "{1:10,20,30,40}", "\n</p>"},
                                 nullptr},
                      MarkerCase{"TwoNumbers", "<!--INSERT GRAPH MARKER ERROR 30 40-->", {"{3:0,0,30,40}"}, nullptr},
                      MarkerCase{"ThreeNumbersTakeAWordAsTheLeft",
                                 "<!--INSERT GRAPH MARKER PRESSURE LOSS 1 2 3-->",
                                 {"{0:0,1,2,3}"},
                                 "unknown graph-type in report 'PRESSURE'"},
                      MarkerCase{"NoEnd",
                                 "a <!--INSERT GRAPH MARKER ERROR 1 2 3 4 <b/>",
                                 {"a ERROR 1 2 3 4 <b/>"},
                                 "found left marker, but not right! 'ERROR 1 2 3 4 <b/>'"},
                      MarkerCase{"StartTextInOtherCaseIsKept",
                                 "<!--insert graph marker ERROR 1 2 3 4-->",
                                 {"<!--insert graph marker ERROR 1 2 3 4-->"},
                                 nullptr},
                      MarkerCase{"TwoMarkersAndTheTextAround",
                                 "x\n<!--INSERT GRAPH MARKER REYNOLDS -50 200 1250 1425-->\ny "
                                 "<!--INSERT GRAPH MARKER Pressure Loss -50 1545 1250 2770-->\nz",
                                 {"x\n", "{4:-50,200,1250,1425}", "\ny ", "{2:-50,1545,1250,2770}", "\nz"},
                                 nullptr}),
    [](const ::testing::TestParamInfo<MarkerCase>& info) { return info.param.name; });

}  // namespace
}  // namespace program
