// ReportObject.h - CReportObject, the root of the report element family, and
// the small languages every element shares: integer expressions, colours and
// the rotation of points.
//
// In the report library. Pages (CReportPage) and placed items (CReportItem)
// derive from it; the PDF writer reads the same fields. Invariant: the type
// name is the element's XML name and never changes after construction.
#pragma once

#include "afx/Gdi.h"
#include "win/Afx.h"

class CDC;
class TiXmlElement;

class CReportObject {
 public:
  CReportObject();
  // Virtual, so that a page or item deleted through any base is destroyed
  // whole.
  virtual ~CReportObject() = default;

  // Writes "sortorder" and "displaycondition".
  virtual BOOL Save(TiXmlElement* pElement);
  // Reads "sortorder" (a leading integer) and "displaycondition"; FALSE for
  // a null element.
  virtual BOOL Load(TiXmlElement* pElement);
  // Draws nothing.
  virtual void Draw(CDC* pDC, double scale, BOOL bShowHandles, BOOL bSelected);
  // Copies number, sort order and display condition (not the type name).
  virtual void CopyTo(CReportObject* pTarget);
  // A new object of the same class with CopyTo applied.
  virtual CReportObject* Clone();

  const CString& GetTypeName() const { return m_typename; }
  BOOL SortsBefore(const CReportObject& other) const { return m_sortorder < other.m_sortorder; }
  BOOL SortsAfter(const CReportObject& other) const { return other.m_sortorder < m_sortorder; }

  CString m_typename;          // "base", "page", "text", ...
  int m_number;                // -1; page instances get their running number
  int m_sortorder;             // -1 when new
  CString m_displaycondition;  // empty when new
};

// The largest magnitude of a coordinate or size read from a template (report
// units of 0.1 mm: 100 m), so that the sums of a few that the elements make
// stay far inside int.
const int REPORT_MAX_COORDINATE = 1000000;
// The largest page side and picture box side a template may give (5 m); a
// page or picture beyond it is refused: its regions and drawing would take
// gigabytes.
const int REPORT_MAX_PAGE_SIZE = 50000;
// The value limited to -REPORT_MAX_COORDINATE .. REPORT_MAX_COORDINATE.
int ClampCoordinate(long long value);

// "1000+50" -> 1050, "1410-95" -> 1315: sums and differences of decimal
// numbers; every other character is skipped; empty -> 0. Limited as
// ClampCoordinate: every use is a coordinate or a size.
int ParseIntExpression(LPCTSTR text);
// "#rrggbb" (hash optional, any case, leading blanks and trailing white
// space ignored) -> COLORREF; any other form -> 0 (black).
COLORREF ParseColor(LPCTSTR text);
// Rotates pt about (cx, cy) by angle degrees, in place. The start angle is
// taken from dy alone, so the point is treated as lying where dx >= 0 (the
// elements only rotate corners of a box about its first corner).
void RotatePoint(int cx, int cy, CPoint& pt, double angle);
// A leading decimal integer ("12abc" -> 12), 0 when absent: the "integer"
// attributes of the templates.
int ParseLeadingInt(LPCTSTR text);
