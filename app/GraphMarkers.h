// GraphMarkers.h - the graph markers of a report template: XML comments
// "<!--INSERT GRAPH MARKER type x1 y1 x2 y2-->" that the report commands
// replace by the elements of a graph of the reported result.
//
// In the application (zelapp); OutputReport expands the sizing template
// with them. Invariant: the text around the markers is kept byte for byte.
#pragma once

#include "afx/Afxwin.h"

#include "TraceLogger.h"

class CResultItem;

// The start text of a marker (with its trailing blank, letter case exact).
extern const char kGraphMarkerStart[];

// Reads a marker's content (already upper-cased, without the start text and
// "-->"): the coordinates are taken from its end, bottom first, each after
// its last blank; the rest is the type. Returns the value index of the type
// ("ERROR" 3, "PRESSURE LOSS" 2, "VELOCITY" 1, "REYNOLDS" 4), 0 with an
// error log line for any other type.
int ParseGraphMarker(CString strContent, CRect& rcArea, CString& strType, CTraceLogger& log);

// The template with every marker replaced by the graph of item in the
// marker's rectangle. A start text without "-->" is logged as a warning and
// dropped; the rest of the template is copied unchanged.
CString ExpandGraphMarkers(CString strTemplate, const CResultItem& item, CTraceLogger& log);
