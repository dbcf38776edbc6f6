// GraphBuilder.h - CGraphBuilder, the chart builder: one sizing result drawn
// as report drawing elements (line, rectangle, text) inside a rectangle.
//
// In the application (zelapp). The results page wraps the element list into
// a one-page graph document (MakeGraphDocument) and shows it through the
// report page view; the report commands put the list into the sizing report
// template in place of a graph marker. The flow is on the x axis, one chosen
// value of the curve points (value index 1 to 4) on the y axis.
//
// Invariants: every element is one line of report XML whose texts are
// escaped; no value that is empty, infinite or not a number reaches an
// integer conversion (ranges are made finite and non-empty first, and the
// coordinate mapping clamps); tick i of an axis is minimum + i x step, and
// the maximum is the last tick, never preceded by a near-copy of itself.
#pragma once

#include "win/Afx.h"

#include "ResultItem.h"

typedef CArray<double, double> CTickArray;

class CGraphBuilder : public CResultItem {
 public:
  CGraphBuilder();
  ~CGraphBuilder();

  // Empties the result, the rectangle and the element text; x index 0,
  // y index -1.
  void Reset();
  // The elements of the graph of item in rcArea (tenths of a millimetre,
  // y downwards) with the value of nYIndex on the y axis; one line per
  // element, empty when the item has no curve point with a finite flow.
  CString Build(CResultItem item, CRect rcArea, int nYIndex);

  // The one-page graph document around an element list drawn in rcArea:
  // the font "Axis" (Arial 8pt) and a page 10 larger than the rectangle in
  // both directions with borders of 10.
  static CString MakeGraphDocument(const CString& strElements, const CRect& rcArea);

  // The step of about nIntervals intervals over [dMin, dMax]: 1, 2 (with
  // bAllow2) or 5 times a power of ten, or the next power; dMin and dMax are
  // widened to multiples of it. A range that is empty, reversed or not
  // finite gives 0 and stays as it is.
  static double CalcNiceStep(double& dMin, double& dMax, int nIntervals, BOOL bAllow2);
  // Significant digits for the labels of an axis whose last value is v, not
  // negative (callers pass its size).
  static int GetDecimals(double v);
  // Ticks dMin + i x dStep below dMax (a value within a millionth of a step
  // of dMax counts as dMax), then dMax itself. A step that is not above 0
  // or not finite gives dMax alone.
  static void MakeTicks(double dMin, double dMax, double dStep, CTickArray& ticks);
  // A tick lies on a whole step dWholeStep: tick / dWholeStep is within
  // dWholeStep / 100 of a whole number (so with whole steps above 50 every
  // tick is major).
  static BOOL IsOnWholeStep(double dTick, double dWholeStep);

  // Plot coordinates of a value: the range's minimum maps to the plot's left
  // or bottom, its maximum to the right or top; an empty range maps to the
  // left or bottom edge.
  int ValueToX(double v) const;
  int ValueToY(double v) const;

 protected:
  void Render();
  void CalcRanges();
  void DrawOptimalRange();
  void DrawGrid();
  void DrawUserFlowMarker();
  void DrawAxes();
  void DrawXAxis();
  void DrawYAxis();
  void DrawCurve();

  void AddLine(int x, int y, int x2, int y2, COLORREF color, int nPenWidth);
  void AddRectangle(int x, int y, int width, int height, COLORREF fillColor, int nBorderWidth, COLORREF borderColor);
  void AddText(const CString& strText, int x, int y, int width, int height, const CString& strFontName,
               const CString& strAlign, COLORREF color);

  CRect m_rcArea;
  int m_nXIndex;
  int m_nYIndex;
  CRect m_rcPlot;
  int m_nXDigits;
  int m_nYDigits;
  double m_dXMin;
  double m_dXMax;
  double m_dYMin;
  double m_dYMax;
  CTickArray m_aXTicks;
  CTickArray m_aYTicks;
  CString m_strXml;
  BOOL m_bHasRanges;  // the ranges are set; without them nothing is drawn
};
