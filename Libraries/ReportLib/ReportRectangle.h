// ReportRectangle.h - CReportRectangle, a filled and bordered box,
// optionally rotated.
//
// In the report library. Made by the factory from "rectangle"; the chart
// builder makes them; the PDF writer reads the same fields and the corners.
// Invariant: m_corners are report coordinates recomputed only by
// UpdateGeometry (after Load and CopyTo) and UpdateRegion, not by Draw,
// MoveBy or ClampTo.
#pragma once

#include "ReportItem.h"

class CReportRectangle : public CReportItem {
 public:
  CReportRectangle();
  ~CReportRectangle() override;

  BOOL Save(TiXmlElement* pElement) override;
  BOOL Load(TiXmlElement* pElement) override;
  void Draw(CDC* pDC, double scale, BOOL bShowHandles, BOOL bSelected) override;
  void CopyTo(CReportObject* pTarget) override;
  CReportObject* Clone() override;
  void UpdateRegion(double scale) override;
  // The corners (ComputeCorners).
  void UpdateGeometry() override;
  void ClampTo(int left, int top, int right, int bottom) override;

  // The corners in report coordinates, turned by the angle about (x, y).
  void ComputeCorners();

  enum { TRANSPARENT_FILL = -1 };

  int m_width;
  int m_height;
  int m_borderwidth;
  COLORREF m_bordercolor;
  COLORREF m_fillcolor;  // (COLORREF)-1: transparent
  double m_angle;        // degrees
  CPoint m_corners[4];
};
