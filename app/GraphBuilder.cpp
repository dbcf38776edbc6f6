// GraphBuilder.cpp - the chart builder: ranges and ticks, then the band,
// grid, user-flow marker, axes with labels and the curve, in drawing order.
//
// Sections: element text (escaping, the three element templates), ranges
// and ticks, coordinate mapping, drawing steps.
#include "GraphBuilder.h"

#include "DecimalTracker.h"
#include "NumberFormat.h"

#include <algorithm>
#include <cmath>

namespace {

// The user-flow marker is green inside the optimal flow range and red outside it; the band under
// the curve is a pale green.
const COLORREF kAxisColor = RGB(0, 0, 0);
const COLORREF kTickColor = RGB(0, 0, 0);
const COLORREF kGridColor = RGB(200, 200, 200);
const COLORREF kBandFill = RGB(220, 255, 220);
const COLORREF kBandBorder = RGB(255, 255, 255);
const COLORREF kMarkerInside = RGB(0, 230, 0);
const COLORREF kMarkerOutside = RGB(255, 0, 0);
const COLORREF kCurveColor = RGB(200, 0, 0);
const COLORREF kTextColor = RGB(0, 0, 0);
// This is the same font name that MakeGraphDocument declares for Arial 8pt, and text elements
// refer to the font by it.
const char* const kFont = "Axis";
// These are label box sizes in plot units; an x label is centred on its tick by starting
// kLabelWidth / 2 to its left.
const int kLabelWidth = 200;
const int kLabelHeight = 100;

// Tick values closer to the maximum than this fraction of a step are the
// maximum itself (rounding residue of min + i x step).
const double kTickTolerance = 1e-6;
// More ticks than any axis needs: a guard, the step rule gives about 11.
const int kMaxTicks = 1000;
// Plot coordinates stay far outside any page but inside int.
const double kCoordinateLimit = 1e9;

// Text for report XML: markup characters as entities, and '$' doubled so
// that the report's variable expansion gives it back as written.
CString EscapeReportText(const CString& text) {
  CString out;
  for (int i = 0; i < text.GetLength(); ++i) {
    const char c = text[i];
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '\'': out += "&apos;"; break;
      case '"': out += "&quot;"; break;
      case '$': out += "$$"; break;
      default: out += c; break;
    }
  }
  return out;
}

// Without this check the comparisons inside std::min and std::max would send a NaN to one of the
// clamp limits; with it, a NaN lands on the given edge. Infinities are clamped to
// ±kCoordinateLimit, and the cast truncates toward zero.
int ToCoordinate(double v, int nEdge) {
  if (std::isnan(v)) return nEdge;
  return static_cast<int>(std::max(-kCoordinateLimit, std::min(kCoordinateLimit, v)));
}

BOOL IsFinite(double v) { return std::isfinite(v) ? TRUE : FALSE; }

// The bracketed unit label of an axis; an empty unit gives an empty text.
CString UnitCaption(const CString& unit) { return unit.IsEmpty() ? CString() : "[" + unit + "]"; }

}  // namespace

CGraphBuilder::CGraphBuilder()
    : m_nXIndex(0),
      m_nYIndex(-1),
      m_nXDigits(-1),
      m_nYDigits(-1),
      m_dXMin(0.0),
      m_dXMax(0.0),
      m_dYMin(0.0),
      m_dYMax(0.0),
      m_bHasRanges(FALSE) {
  // Reset sets the x index to the flow value and the y index to -1, overriding the initializer
  // list for those two.
  Reset();
}

CGraphBuilder::~CGraphBuilder() { Reset(); }

void CGraphBuilder::Reset() {
  CResultItem::Reset();
  m_rcArea = CRect();
  m_nXIndex = RESULT_VALUE_FLOW;
  m_nYIndex = -1;
}

// The item is taken by value and copied into the base part. Reset runs first so that the area and
// indices of an earlier Build do not carry over.
CString CGraphBuilder::Build(CResultItem item, CRect rcArea, int nYIndex) {
  Reset();
  CResultItem::operator=(item);
  m_rcArea = rcArea;
  m_nYIndex = nYIndex;
  Render();
  return m_strXml;
}

CString CGraphBuilder::MakeGraphDocument(const CString& strElements, const CRect& rcArea) {
  CString doc;
  doc += "<report>\n";
  doc += "<font fontname='Axis' typeface='Arial' fontsize='8pt'/>\n";
  // For example, a 1000 x 600 area gives a 1010 x 610 page.
  doc.AppendFormat("<page width='%d' height='%d' leftborder='10' topborder='10'>\n", rcArea.Width() + 10,
                   rcArea.Height() + 10);
  doc += strElements;
  doc += "</page>\n";
  doc += "</report>\n";
  return doc;
}

// CalcRanges must run first, because it sets the plot rectangle, ranges, digit counts, ticks and
// m_bHasRanges that every Draw step reads. The steps then append their elements with the band
// first and the curve last.
void CGraphBuilder::Render() {
  m_strXml.Empty();
  CalcRanges();
  DrawOptimalRange();
  DrawGrid();
  DrawUserFlowMarker();
  DrawAxes();
  DrawCurve();
}

// ---- element text -----------------------------------------------------------

void CGraphBuilder::AddLine(int x, int y, int x2, int y2, COLORREF color, int nPenWidth) {
  // The COLORREF is split into bytes and written as #rrggbb; for example, RGB(200, 200, 200)
  // becomes #c8c8c8.
  m_strXml.AppendFormat("<line x='%d' y='%d' x2='%d' y2='%d' color='#%02x%02x%02x' penwidth='%d' />\n", x, y, x2, y2,
                        GetRValue(color), GetGValue(color), GetBValue(color), nPenWidth);
}

void CGraphBuilder::AddRectangle(int x, int y, int width, int height, COLORREF fillColor, int nBorderWidth,
                                 COLORREF borderColor) {
  m_strXml.AppendFormat(
      "<rectangle x='%d' y='%d' width='%d' height='%d' borderwidth='%d' bordercolor='#%02x%02x%02x'  "
      "fillcolor='#%02x%02x%02x'/>\n",
      x, y, width, height, nBorderWidth, GetRValue(borderColor), GetGValue(borderColor), GetBValue(borderColor),
      GetRValue(fillColor), GetGValue(fillColor), GetBValue(fillColor));
}

void CGraphBuilder::AddText(const CString& strText, int x, int y, int width, int height, const CString& strFontName,
                            const CString& strAlign, COLORREF color) {
  // The font name and alignment are escaped as well as the text, since all three are placed inside
  // the XML.
  m_strXml.AppendFormat(
      "<text x='%d' y='%d' width='%d' height='%d' color='#%02x%02x%02x' fontname='%s' align='%s'>%s</text>\n", x, y,
      width, height, GetRValue(color), GetGValue(color), GetBValue(color),
      static_cast<LPCTSTR>(EscapeReportText(strFontName)), static_cast<LPCTSTR>(EscapeReportText(strAlign)),
      static_cast<LPCTSTR>(EscapeReportText(strText)));
}

// ---- ranges and ticks ---------------------------------------------------------

double CGraphBuilder::CalcNiceStep(double& dMin, double& dMax, int nIntervals, BOOL bAllow2) {
  // The negated test also catches NaN ends, and every bad input is rejected before any division.
  if (nIntervals < 1 || !IsFinite(dMin) || !IsFinite(dMax) || !(dMax > dMin)) return 0.0;
  const double raw = (dMax - dMin) / nIntervals;
  // If dMax - dMin overflows (for example -1e308 to 1e308), raw is infinite; a huge nIntervals can
  // make it 0.
  if (!IsFinite(raw) || !(raw > 0.0)) return 0.0;
  // The step is split into a mantissa m of about 1 to 10 and a power of ten. The limits √2, √10
  // and √50 are the geometric means of 1 and 2, 2 and 5, and 5 and 10. For example, 0 to 37 in 5
  // intervals gives raw 7.4, which is at least √50, so the step is 10 and the range becomes 0 to
  // 40. For 0 to 12, raw 2.4 gives step 2 with bAllow2.
  const double e = std::floor(std::log10(raw));
  const double power = std::pow(10.0, e);
  const double m = raw / power;
  double step;
  if (m < std::sqrt(2.0))
    step = power;
  else if (bAllow2 && m < std::sqrt(10.0))
    step = 2.0 * power;
  else if (m < std::sqrt(50.0))
    step = 5.0 * power;
  else
    step = 10.0 * power;
  const double newMax = std::ceil(dMax / step) * step;
  const double newMin = std::floor(dMin / step) * step;
  // Ten times the power, or the rounded ends, can overflow. The references are written only after
  // this check, so a failure leaves dMin and dMax as they came.
  if (!IsFinite(step) || !(step > 0.0) || !IsFinite(newMax) || !IsFinite(newMin)) return 0.0;
  dMax = newMax;
  dMin = newMin;
  return step;
}

// Each band of v maps to a fixed count: 500 gives 3, 5 gives 2 and 0.0005 gives 3. Only above a
// million or below 1e-7 is the count taken from the formatted text, as the digits before the point
// or as the whole text without its point.
int CGraphBuilder::GetDecimals(double v) {
  ASSERT(!(v < 0.0));
  if (v > 1000000.0) {
    const CString text = FormatSignificantDot(v, -1, FALSE);
    const int point = text.Find('.');
    return point < 0 ? text.GetLength() : point;
  }
  if (v > 100000.0) return 6;
  if (v > 10000.0) return 5;
  if (v > 1000.0) return 4;
  if (v > 10.0) return 3;
  if (v > 1.0) return 2;
  if (v < 0.0000001) {
    CString text = FormatSignificantDot(v, -1, FALSE);
    text.Remove('.');
    return text.GetLength();
  }
  if (v < 0.000001) return 6;
  if (v < 0.00001) return 5;
  if (v < 0.0001) return 4;
  if (v < 0.001) return 3;
  return 2;
}

void CGraphBuilder::MakeTicks(double dMin, double dMax, double dStep, CTickArray& ticks) {
  ticks.RemoveAll();
  if (IsFinite(dStep) && dStep > 0.0) {
    // For example, 0 to 40 with step 5 sets last to 40 - 5e-6, so the loop yields 0, 5, ..., 35
    // and 40 is appended, 9 ticks in all. A computed 39.9999999 is not below last, so it stops the
    // loop instead of standing beside 40. A NaN dMin also stops the loop at once.
    const double last = dMax - dStep * kTickTolerance;
    for (int i = 0; i < kMaxTicks; ++i) {
      const double tick = dMin + i * dStep;
      if (!(tick < last)) break;
      ticks.Add(tick);
    }
  }
  ticks.Add(dMax);
}

BOOL CGraphBuilder::IsOnWholeStep(double dTick, double dWholeStep) {
  if (!IsFinite(dWholeStep) || !(dWholeStep > 0.0)) return FALSE;
  const double q = dTick / dWholeStep;
  // Take whole step 10 with ticks at half steps: the tick 10 gives q = 1 and is major, while the
  // tick 5 gives q = 0.5, which is 0.5 from a whole number, so it is minor.
  return std::fabs(q - std::round(q)) < dWholeStep / 100.0 ? TRUE : FALSE;
}

void CGraphBuilder::CalcRanges() {
  m_bHasRanges = FALSE;
  // These are provisional margins: 50 above, 100 below for the x labels, and at the right 20 per
  // character of the bracketed x unit, at least 100. A four-character unit gives 20 x 6 = 120.
  m_rcPlot.left = m_rcArea.left + 100;
  m_rcPlot.top = m_rcArea.top + 50;
  m_rcPlot.bottom = m_rcArea.bottom - 100;
  m_rcPlot.right = m_rcArea.right - std::max(100, 20 * (GetUnitLabel(m_nXIndex).GetLength() + 2));
  // These are cleared before the early return below, so a result without a finite flow leaves no
  // ticks and m_bHasRanges stays FALSE.
  m_nXDigits = -1;
  m_nYDigits = -1;
  m_aXTicks.RemoveAll();
  m_aYTicks.RemoveAll();

  // The points are in ascending flow; points whose values are not finite
  // are left out of the ranges (and of the curve).
  const INT_PTR count = m_arrPoints.GetSize();
  INT_PTR lastX = -1, lastY = -1;
  // The loop walks back from the end and stops once both the last finite flow and the last finite
  // y value are found. lastY stays -1 when no y value is finite.
  for (INT_PTR i = count - 1; i >= 0 && (lastX < 0 || lastY < 0); --i) {
    if (lastX < 0 && IsFinite(m_arrPoints[i].GetValue(m_nXIndex))) lastX = i;
    if (lastY < 0 && IsFinite(m_arrPoints[i].GetValue(m_nYIndex))) lastY = i;
  }
  // With no finite flow, every Draw step returns at once and Build returns an empty text.
  if (lastX < 0) return;

  // Both ranges start at 0, so the origin is always on the plot. The y range then grows to take in
  // every finite value, negative ones included.
  m_dXMin = 0.0;
  m_dXMax = m_arrPoints[lastX].GetValue(m_nXIndex);
  m_dYMin = 0.0;
  m_dYMax = lastY < 0 ? 0.0 : m_arrPoints[lastY].GetValue(m_nYIndex);
  for (INT_PTR i = 0; i < count; ++i) {
    const double v = m_arrPoints[i].GetValue(m_nYIndex);
    if (!IsFinite(v)) continue;
    m_dYMin = std::min(m_dYMin, v);
    m_dYMax = std::max(m_dYMax, v);
  }
  // The accuracy range is fixed at -1 to 1 whatever the values, and DrawCurve mirrors that curve
  // about 0.
  if (m_nYIndex == RESULT_VALUE_ACCURACY) {
    m_dYMin = -1.0;
    m_dYMax = 1.0;
  }
  // An empty range (a curve of zeros, a single point at flow 0) has no step;
  // it is shown as one unit above its value.
  if (!(m_dXMax > m_dXMin)) m_dXMax = m_dXMin + 1.0;
  if (!(m_dYMax > m_dYMin)) m_dYMax = m_dYMin + 1.0;
  m_bHasRanges = TRUE;

  m_nXDigits = GetDecimals(std::fabs(m_arrPoints[lastX].GetValue(m_nXIndex)));
  m_nYDigits = GetDecimals(lastY < 0 ? 0.0 : std::fabs(m_arrPoints[lastY].GetValue(m_nYIndex)));
  if (m_nYIndex == RESULT_VALUE_REYNOLDS) m_nYDigits = std::min(m_nYDigits, 6);

  // Room for the y labels at the left.
  const auto labelWidth = [this](double v) { return 20 * FormatSignificant(v, m_nYDigits, FALSE).GetLength(); };
  m_rcPlot.left = m_rcArea.left + std::max(100, std::max(labelWidth(m_arrPoints[count - 1].GetValue(m_nYIndex)),
                                                         labelWidth(m_arrPoints[0].GetValue(m_nYIndex))));

  // The x ticks come at half steps, so 0 to 40 with step 10 gives a tick every 5. The y axis uses
  // about 10 whole steps; for accuracy it uses 0.25 from -1 to 1, which is 9 ticks.
  const double xStep = CalcNiceStep(m_dXMin, m_dXMax, 5, TRUE);
  MakeTicks(m_dXMin, m_dXMax, xStep / 2.0, m_aXTicks);
  if (m_nYIndex == RESULT_VALUE_ACCURACY) {
    MakeTicks(m_dYMin, m_dYMax, 0.25, m_aYTicks);
  } else {
    const double yStep = CalcNiceStep(m_dYMin, m_dYMax, 10, TRUE);
    MakeTicks(m_dYMin, m_dYMax, yStep, m_aYTicks);
  }
}

// ---- coordinate mapping ---------------------------------------------------------

int CGraphBuilder::ValueToX(double v) const {
  // This branch guards the division when no ranges are set. For example, with the plot from 100 to
  // 1000 and the range 0 to 40, v = 10 gives 100 + 900 / 40 x 10 = 325.
  if (m_dXMin == m_dXMax) return m_rcPlot.left;
  const double x = m_rcPlot.left + (m_rcPlot.right - m_rcPlot.left) / (m_dXMax - m_dXMin) * (v - m_dXMin);
  return ToCoordinate(x, m_rcPlot.left);
}

int CGraphBuilder::ValueToY(double v) const {
  if (m_dYMin == m_dYMax) return m_rcPlot.bottom;
  // The divisor min - max is negative, so y grows downwards. With top 50, bottom 500 and range 0
  // to 10, v = 5 gives 50 + 450 / -10 x (5 - 10) = 275, and v = 0 gives the bottom.
  const double y = m_rcPlot.top + (m_rcPlot.bottom - m_rcPlot.top) / (m_dYMin - m_dYMax) * (v - m_dYMax);
  return ToCoordinate(y, m_rcPlot.bottom);
}

// ---- drawing steps -------------------------------------------------------------

void CGraphBuilder::DrawOptimalRange() {
  if (!m_bHasRanges) return;
  // The negated form means a NaN end or an empty range draws no band.
  if (!(m_optimalFlowRange.m_dMin < m_optimalFlowRange.m_dMax)) return;
  // Kept within the x range, so that a range without a finite end stays on
  // the plot.
  const double x0 = std::max(m_optimalFlowRange.m_dMin, m_dXMin);
  // The band ends at the smallest of the range's maximum, the maximum flow and the axis maximum.
  const double x1 = std::min(std::min(m_optimalFlowRange.m_dMax, m_maxValues.m_dFlow), m_dXMax);
  if (!(x0 < x1)) return;
  AddRectangle(ValueToX(x0), m_rcPlot.top, ValueToX(x1) - ValueToX(x0), m_rcPlot.bottom - m_rcPlot.top, kBandFill, -1,
               kBandBorder);
}

void CGraphBuilder::DrawGrid() {
  if (!m_bHasRanges) return;
  for (INT_PTR i = 0; i < m_aXTicks.GetSize(); ++i) {
    const int x = ValueToX(m_aXTicks[i]);
    AddLine(x, m_rcPlot.bottom, x, m_rcPlot.top, kGridColor, 0);
  }
  for (INT_PTR i = 0; i < m_aYTicks.GetSize(); ++i) {
    const int y = ValueToY(m_aYTicks[i]);
    AddLine(m_rcPlot.left, y, m_rcPlot.right, y, kGridColor, 0);
  }
}

void CGraphBuilder::DrawUserFlowMarker() {
  if (!m_bHasRanges) return;
  const double u = m_userValues.m_dFlow;
  // A NaN user flow fails this test. The marker counts as inside the optimal range including both
  // of its ends.
  if (!(u >= m_minValues.m_dFlow && u <= m_maxValues.m_dFlow)) return;
  if (!(u >= m_dXMin && u <= m_dXMax)) return;  // off the plot (a curve shorter than the meter's range)
  const BOOL bOptimal = u >= m_optimalFlowRange.m_dMin && u <= m_optimalFlowRange.m_dMax;
  const int x = ValueToX(u);
  AddLine(x, m_rcPlot.bottom, x, m_rcPlot.top, bOptimal ? kMarkerInside : kMarkerOutside, 2);
}

void CGraphBuilder::DrawAxes() {
  if (!m_bHasRanges) return;
  DrawXAxis();
  DrawYAxis();
}

void CGraphBuilder::DrawXAxis() {
  // The x axis starts 20 left of the plot and the y axis ends 20 below it, so the two cross at the
  // corner.
  AddLine(m_rcPlot.left - 20, m_rcPlot.bottom, m_rcPlot.right, m_rcPlot.bottom, kAxisColor, 2);

  // The ticks lie at half steps; labels go on the whole steps (and the last).
  const INT_PTR n = m_aXTicks.GetSize();
  // The tick list is never empty, because MakeTicks always appends the maximum. Copies are passed
  // because CalcNiceStep widens its arguments; on the already nice range it finds the whole step
  // again, so 0 to 40 gives 10.
  double first = m_aXTicks[0], last = m_aXTicks[n - 1];
  const double wholeStep = CalcNiceStep(first, last, 5, TRUE);
  const auto isMajor = [&](INT_PTR i) { return i == n - 1 || IsOnWholeStep(m_aXTicks[i], wholeStep); };

  // Every major tick goes to Measure, with bFirstMeasure TRUE only for the first call, before any
  // Format.
  CDecimalTracker tracker;
  BOOL bFirstMeasure = TRUE;
  for (INT_PTR i = 0; i < n; ++i) {
    if (!isMajor(i)) continue;
    tracker.Measure(m_aXTicks[i], m_nXDigits, bFirstMeasure, TRUE);
    bFirstMeasure = FALSE;
  }

  CString previous;
  BOOL bUpperRow = TRUE;
  for (INT_PTR i = 0; i < n; ++i) {
    const int x = ValueToX(m_aXTicks[i]);
    if (!isMajor(i)) {
      AddLine(x, m_rcPlot.bottom, x, m_rcPlot.bottom + 10, kTickColor, 0);
      continue;
    }
    const CString text = tracker.Format(m_aXTicks[i]);
    // A label equal to the previous major one is left out, except at the ends. The labels that are
    // written alternate between 25 and 55 below the axis. Major ticks are 20 long and minor ones
    // 10.
    if (text != previous || i == 0 || i == n - 1) {
      AddText(text, x - kLabelWidth / 2, m_rcPlot.bottom + (bUpperRow ? 25 : 55), kLabelWidth, kLabelHeight, kFont,
              "CENTER", kTextColor);
      bUpperRow = !bUpperRow;
    }
    previous = text;
    AddLine(x, m_rcPlot.bottom, x, m_rcPlot.bottom + 20, kTickColor, 0);
  }

  // The unit caption is right-aligned to the area's right edge, in the margin CalcRanges kept, and
  // sits 13 above the axis line.
  AddText(UnitCaption(GetUnitLabel(m_nXIndex)), m_rcArea.right - 200, m_rcPlot.bottom - 13, 200, 100, kFont, "RIGHT",
          kTextColor);
}

void CGraphBuilder::DrawYAxis() {
  AddLine(m_rcPlot.left, m_rcPlot.bottom + 20, m_rcPlot.left, m_rcPlot.top, kAxisColor, 2);

  const INT_PTR n = m_aYTicks.GetSize();
  const auto isMajor = [&](INT_PTR i) {
    // The first, last and even-indexed ticks are labelled, and so is a tick at about 0. For
    // example, from -0.3 with step 0.1 the zero tick has index 3.
    return i == 0 || i == n - 1 || i % 2 == 0 || std::fabs(m_aYTicks[i]) < 0.0001;
  };
  // The residue of min + i x step, such as -0.3 + 3 x 0.1 ≈ 5.55e-17, is shown as 0.
  const auto labelValue = [&](INT_PTR i) { return std::fabs(m_aYTicks[i]) < 0.0001 ? 0.0 : m_aYTicks[i]; };

  CDecimalTracker tracker;
  BOOL bFirstMeasure = TRUE;
  for (INT_PTR i = 0; i < n; ++i) {
    if (!isMajor(i)) continue;
    tracker.Measure(labelValue(i), m_nYDigits, bFirstMeasure, TRUE);
    bFirstMeasure = FALSE;
  }

  CString previous;
  for (INT_PTR i = 0; i < n; ++i) {
    const int y = ValueToY(m_aYTicks[i]);
    if (!isMajor(i)) {
      AddLine(m_rcPlot.left, y, m_rcPlot.left - 10, y, kTickColor, 0);
      continue;
    }
    const CString text = tracker.Format(labelValue(i));
    if (text != previous || i == 0 || i == n - 1)
      AddText(text, m_rcPlot.left - 225, y - 13, kLabelWidth, kLabelHeight, kFont, "RIGHT", kTextColor);
    previous = text;
    AddLine(m_rcPlot.left, y, m_rcPlot.left - 20, y, kTickColor, 0);
  }

  // The 200-wide box starts 100 left of the axis, so the centred caption sits over the y axis.
  AddText(UnitCaption(GetUnitLabel(m_nYIndex)), m_rcPlot.left - 100, m_rcArea.top, 200, 100, kFont, "CENTER",
          kTextColor);
}

void CGraphBuilder::DrawCurve() {
  if (!m_bHasRanges) return;
  const BOOL bMirror = m_nYIndex == RESULT_VALUE_ACCURACY;
  BOOL bHavePrevious = FALSE;
  double prevValue = 0.0;
  int prevX = 0, prevY = 0, prevMirrorY = 0;
  for (INT_PTR i = 0; i < m_arrPoints.GetSize(); ++i) {
    const double flow = m_arrPoints[i].GetValue(m_nXIndex);
    const double value = m_arrPoints[i].GetValue(m_nYIndex);
    // A point without finite values breaks the curve.
    if (!IsFinite(flow) || !IsFinite(value)) {
      bHavePrevious = FALSE;
      continue;
    }
    const int x = ValueToX(flow);
    int y = ValueToY(value);
    int mirrorY = bMirror ? ValueToY(-value) : 0;
    if (bHavePrevious) {
      // Clipping acts only on the accuracy curve, because for other values m_dYMax already covers
      // every finite value. A segment with both ends above the top is skipped. With one end above,
      // that end is drawn at the top edge at its own x, and its mirror at the bottom.
      const BOOL bAbove = value > m_dYMax, bPrevAbove = prevValue > m_dYMax;
      if (!(bAbove && bPrevAbove)) {
        if (bAbove) {
          y = ValueToY(m_dYMax);
          mirrorY = ValueToY(m_dYMin);
        } else if (bPrevAbove) {
          prevY = ValueToY(m_dYMax);
          prevMirrorY = ValueToY(m_dYMin);
        }
        AddLine(x, y, prevX, prevY, kCurveColor, 5);
        if (bMirror) AddLine(x, mirrorY, prevX, prevMirrorY, kCurveColor, 5);
      }
    }
    // prevValue keeps the unclipped value so that the next segment sees this end was above the
    // range; prevY keeps the clipped position.
    bHavePrevious = TRUE;
    prevValue = value;
    prevX = x;
    prevY = y;
    prevMirrorY = mirrorY;
  }
}
