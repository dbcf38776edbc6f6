// ReportItem.h - CReportItem, the base of every element placed on a report
// page (text, rectangle, line, picture, table, column, HTML text).
//
// In the report library. Used by CReportPage, the factory, the table column
// (which clones cell templates) and the PDF writer. Invariant: an item's x
// and y are report units (0.1 mm) from the page's top-left corner after the
// page borders, y growing downwards; drawing converts them with ToDeviceX /
// ToDeviceY into MM_LOMETRIC logical units, where y grows upwards.
#pragma once

#include "ReportObject.h"

#include <vector>

class CReportPage;

class CReportItem : public CReportObject {
 public:
  CReportItem();
  virtual ~CReportItem();

  // Writes the object's attributes and "x", "y".
  BOOL Save(TiXmlElement* pElement) override;
  // Reads the object's attributes and "x", "y" as integer expressions.
  BOOL Load(TiXmlElement* pElement) override;
  void Draw(CDC* pDC, double scale, BOOL bShowHandles, BOOL bSelected) override;
  // Copies the object's fields, parent, x, y; brings the target's geometry
  // up to date (UpdateGeometry).
  void CopyTo(CReportObject* pTarget) override;
  CReportObject* Clone() override;

  // Rebuilds m_region at the scale (and what the region is made of). Only
  // the selection frame reads the region, and it rebuilds it first: nothing
  // builds it at load or in a copy, where most items are never framed.
  virtual void UpdateRegion(double scale);
  // Recomputes what drawing reads of the item's shape, without the region:
  // a rectangle's corners. Called after Load and CopyTo and on cell clones.
  virtual void UpdateGeometry();
  virtual CReportItem* MoveBy(int dx, int dy);
  // Limits x to left..right and y to top..bottom.
  virtual void ClampTo(int left, int top, int right, int bottom);

  // TRUE when the display condition lets the item be drawn (evaluated left
  // to right against the owner report's variables, no precedence).
  BOOL CheckDisplayCondition();
  BOOL EvaluateConditionTerm(const CString& term);

  // Report units to MM_LOMETRIC logical units at the scale (the page's
  // borders added, y negated); unchanged without a parent page.
  int ToDeviceX(int x, double scale) const;
  int ToDeviceY(int y, double scale) const;

  // A design handle: a 100-unit square around (x, y) in RGB(200, 30, 30).
  void DrawHandle(CDC* pDC, int x, int y);
  // The region around the segment (x1, y1)-(x2, y2) of the given width (half
  // width at least 5), in drawing coordinates at the scale.
  BOOL BuildLineRegion(CRgn& region, int x1, int y1, int x2, int y2, int width, double scale);

  CReportPage* m_pParent;  // the page (for cell templates: the table's page)
  int m_x;
  int m_y;
  CRgn m_region;           // design outline: built by UpdateRegion only
  COLORREF m_designcolor;  // RGB(255, 153, 69)

 protected:
  // The frame every element draws around its region when selected.
  void FrameSelection(CDC* pDC, double scale);
  // The type name must equal the element's name exactly.
  BOOL HasElementName(TiXmlElement* pElement) const;
  // The clamp of an element with a box: x and y as ClampTo; a size below 1
  // takes the rest of the rectangle, a size reaching past it is cut.
  void ClampBoxTo(int& width, int& height, int left, int top, int right, int bottom);
  // The region becomes the rectangle of the unturned box at the scale.
  void SetBoxRegion(int width, int height, double scale);
  // The page's rectangle in drawing coordinates at the scale.
  CRect PageWindow(double scale) const;
  // The polygon (drawing coordinates) as a winding region, cut to the page:
  // a polygon region holds a rectangle for every line it covers, so one far
  // beyond the page would take memory for nothing seen.
  BOOL CreatePageRegion(CRgn& region, const CPoint* p, int count, double scale) const;
  // The same for an upright box of four points (a horizontal or vertical
  // line's): the rectangle region that polygon would give, cut to the page,
  // without converting a polygon into rows of rectangles.
  BOOL CreateUprightRegion(CRgn& region, const CPoint* p, double scale) const;
};

// The polygon cut to the window (Sutherland-Hodgman); fewer than three
// points when nothing of it lies inside.
std::vector<CPoint> ClipPolygon(const CPoint* p, int count, const CRect& window);

// Numbers in display conditions: digits, the locale's decimal separator once,
// a sign in the first position; the empty text counts as a number.
BOOL IsNumber(const CString& text);
