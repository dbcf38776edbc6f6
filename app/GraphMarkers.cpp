// GraphMarkers.cpp - reading and replacing the graph markers of a report
// template.
//
// In the application (zelapp).
#include "GraphMarkers.h"

#include "GraphBuilder.h"
#include "ResultItem.h"
#include "win/NumberText.h"

// The trailing blank belongs to the start, so the content begins with the type. For example,
// "VELOCITY 10 20 1000 800" gives left 10, top 20, right 1000 and bottom 800.
const char kGraphMarkerStart[] = "<!--INSERT GRAPH MARKER ";

namespace {
struct GraphType {
  const char* pszType;
  int nValueIndex;
};
const GraphType kGraphTypes[] = {{"ERROR", 3}, {"PRESSURE LOSS", 2}, {"VELOCITY", 1}, {"REYNOLDS", 4}};
}  // namespace

int ParseGraphMarker(CString strContent, CRect& rcArea, CString& strType, CTraceLogger& log) {
  // Bottom, right, top, left: the numbers are read from the end.
  LONG* aCoordinates[] = {&rcArea.bottom, &rcArea.right, &rcArea.top, &rcArea.left};
  rcArea.SetRectEmpty();
  for (LONG* pCoordinate : aCoordinates) {
    // A missing or leading blank stops the reading, and unread coordinates stay 0. For example,
    // "VELOCITY 5" gives bottom 5 and the type VELOCITY.
    const int nBlank = strContent.ReverseFind(' ');
    if (nBlank <= 0) break;
    *pCoordinate = ParseInt(strContent.Mid(nBlank));
    strContent = strContent.Left(nBlank);
  }
  strType = strContent;
  for (const GraphType& type : kGraphTypes)
    if (strType == type.pszType) return type.nValueIndex;
  TRACE_LOCATION(log).Error("unknown graph-type in report '%s'", strType.GetString());
  // An unknown type still yields a graph, built with value index 0.
  return 0;
}

CString ExpandGraphMarkers(CString strTemplate, const CResultItem& item, CTraceLogger& log) {
  // The - 1 drops the terminating null counted by sizeof.
  const int nStartLength = static_cast<int>(sizeof(kGraphMarkerStart)) - 1;
  CString strOut;
  while (!strTemplate.IsEmpty()) {
    const int nStart = strTemplate.Find(kGraphMarkerStart);
    if (nStart < 0) {
      strOut += strTemplate;
      break;
    }
    strOut += strTemplate.Left(nStart);
    strTemplate = strTemplate.Mid(nStart + nStartLength);
    const int nEnd = strTemplate.Find("-->");
    if (nEnd < 0) {
      // An unclosed marker ends the loop, and the text after its start is copied as it stands.
      TRACE_LOCATION(log).Warn("found left marker, but not right! '%s'", strTemplate.GetString());
      strOut += strTemplate;
      break;
    }
    CString strContent = strTemplate.Left(nEnd);
    strTemplate = strTemplate.Mid(nEnd + 3);
    // Converting to upper case lets a type match whatever case the template uses.
    strContent.MakeUpper();
    CRect rcArea;
    CString strType;
    const int nValueIndex = ParseGraphMarker(strContent, rcArea, strType, log);
    CGraphBuilder builder;
    strOut += builder.Build(item, rcArea, nValueIndex);
  }
  return strOut;
}
