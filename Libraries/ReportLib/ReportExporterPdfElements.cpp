// ReportExporterPdfElements.cpp - the element writers of CReportExporterPdf:
// lines, rectangles, texts, tables and their cells, pictures and their
// images, HTML texts; the colour and line-width operators; the resources
// the header collects from the elements.
//
// In the report library. Every operator line goes into the current page's
// content through AppendContent. Invariants: a colour or width operator is
// written only when it differs from the cache; every text object selects a
// font before showing text; every painting operator follows a path.
#include "ReportExporterPdf.h"

#include "HtmlText.h"
#include "PdfFont.h"
#include "Report.h"
#include "ReportColumn.h"
#include "ReportFont.h"
#include "ReportHtmlText.h"
#include "ReportLine.h"
#include "ReportPage.h"
#include "ReportPicture.h"
#include "ReportRectangle.h"
#include "ReportTable.h"
#include "ReportText.h"

#include "win/Picture.h"

#include <zlib.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <vector>

namespace {

const double kPi = 3.14159265359;

// Sums and conversions of report geometry saturate at the int range: a
// template's numbers may be anything an int holds.
int Add(long long a, long long b) {
  // Summed in 64 bits, where two ints cannot overflow, then held to the int range: Add(INT_MAX, 1)
  // gives INT_MAX instead of wrapping to INT_MIN.
  long long sum = a + b;
  return sum > INT_MAX ? INT_MAX : sum < INT_MIN ? INT_MIN : static_cast<int>(sum);
}
int ToInt(double value) {
  // NaN is the only value unequal to itself and maps to 0; infinities fall into the saturating
  // branches below.
  if (!(value == value)) return 0;
  return value >= INT_MAX ? INT_MAX : value <= INT_MIN ? INT_MIN : static_cast<int>(value);
}

// An element of a page whose display condition holds.
bool Drawable(CReportItem* pItem) {
  // An element without a parent page has no page height to flip its y against, so it is skipped
  // along with hidden ones.
  return pItem != nullptr && pItem->m_pParent != nullptr && pItem->CheckDisplayCondition();
}

}  // namespace

// ---- colours and widths ----------------------------------------------------------------------

CString CReportExporterPdf::FormatColor(COLORREF color, const CString& greyOperator, const CString& rgbOperator) {
  // COLORREF keeps red in the low byte; each channel is scaled to the 0..1 range PDF expects, so
  // 255 becomes 1.
  unsigned r = GetRValue(color), g = GetGValue(color), b = GetBValue(color);
  CString text;
  // Equal channels take the one-number grey operator: RGB(128,128,128) is written as one value
  // followed by greyOperator instead of three values and rgbOperator.
  if (r == g && g == b)
    text = FormatNumber(r / 255.0) + " " + greyOperator;
  else
    text = FormatNumber(r / 255.0) + " " + FormatNumber(g / 255.0) + " " + FormatNumber(b / 255.0) + " " + rgbOperator;
  return text;
}

void CReportExporterPdf::SetStrokeColor(COLORREF color) {
  // The cache holds the colour last written into the content, so an unchanged colour costs
  // nothing. The writers here set colours outside their q ... Q blocks, so a restore never leaves
  // the cache stale.
  if (color == m_strokeColor) return;
  // G and RG set the stroking colour, which S and B use.
  AppendContent(FormatColor(color, "G", "RG"));
  m_strokeColor = color;
}

void CReportExporterPdf::SetFillColor(COLORREF color) {
  if (color == m_fillColor) return;
  // g and rg set the nonstroking colour, which fills and shown text use.
  AppendContent(FormatColor(color, "g", "rg"));
  m_fillColor = color;
}

void CReportExporterPdf::SetLineWidth(double width) {
  // Same cache rule as the colours; a width of 0 is valid and means the thinnest line the device
  // can draw.
  if (width == m_lineWidth) return;
  AppendContent(FormatNumber(width) + " w");
  m_lineWidth = width;
}

// ---- dispatch ------------------------------------------------------------------------------

void CReportExporterPdf::WriteItem(CReportItem* pItem) {
  if (pItem == nullptr) return;
  // Dispatch is by the type name each item class sets in its constructor, such as "htmltext" for
  // CReportHtmlText; an unknown name writes nothing.
  const CString& type = pItem->GetTypeName();
  if (type == "line")
    WriteLine(static_cast<CReportLine*>(pItem));
  else if (type == "text")
    WriteText(static_cast<CReportText*>(pItem));
  else if (type == "rectangle")
    WriteRectangle(static_cast<CReportRectangle*>(pItem));
  else if (type == "table")
    WriteTable(static_cast<CReportTable*>(pItem));
  else if (type == "picture")
    WritePicture(static_cast<CReportPicture*>(pItem));
  else if (type == "htmltext")
    WriteHtmlText(static_cast<CReportHtmlText*>(pItem));
}

// ---- lines and rectangles --------------------------------------------------------------------

void CReportExporterPdf::WriteLine(CReportLine* pLine) {
  if (!Drawable(pLine)) return;
  // Report y grows downward from the page top while PDF y grows upward, so ToPageY needs the page
  // height to flip each y.
  int height = pLine->m_pParent->m_height;
  SetStrokeColor(pLine->m_color);
  SetLineWidth(ToPoints(pLine->m_penwidth));
  // m starts the path at the first end, l adds the segment, and S strokes it with the width and
  // colour set above.
  AppendContent(FormatNumber(ToPageX(pLine->m_x, TRUE)) + " " + FormatNumber(ToPageY(pLine->m_y, height, TRUE)) + " m");
  AppendContent(FormatNumber(ToPageX(pLine->m_x2, TRUE)) + " " + FormatNumber(ToPageY(pLine->m_y2, height, TRUE)) +
                " l");
  AppendContent("S\n");
}

void CReportExporterPdf::WriteRectangle(CReportRectangle* pRect) {
  if (!Drawable(pRect)) return;
  // The sentinel fill value means no fill; a rectangle with neither fill nor a border of at least
  // 1 draws nothing.
  const BOOL filled = pRect->m_fillcolor != static_cast<COLORREF>(CReportRectangle::TRANSPARENT_FILL);
  if (pRect->m_borderwidth < 1 && !filled) return;
  int height = pRect->m_pParent->m_height;
  if (filled) SetFillColor(pRect->m_fillcolor);
  if (pRect->m_borderwidth > 0) {
    SetStrokeColor(pRect->m_bordercolor);
    SetLineWidth(ToPoints(pRect->m_borderwidth));
  } else {
    // A hairline in the fill colour, as the screen outlines a borderless
    // fill.
    SetStrokeColor(pRect->m_fillcolor);
    SetLineWidth(0.0);
  }
  // re takes the lower-left corner, which in report coordinates is the bottom edge: m_y 100 with
  // m_height 50 puts the corner at y 150 before the flip.
  if (pRect->m_angle == 0.0) {
    AppendContent(FormatNumber(ToPageX(pRect->m_x, TRUE)) + " " +
                  FormatNumber(ToPageY(Add(pRect->m_y, pRect->m_height), height, TRUE)) + " " +
                  FormatNumber(ToPoints(pRect->m_width)) + " " + FormatNumber(ToPoints(pRect->m_height)) + " re");
  } else {
    // A rotated rectangle becomes a polygon of the corners ComputeCorners fills in; the path
    // starts at c[3] and visits c[0] through c[3], so it ends where it began and the outline
    // closes.
    pRect->ComputeCorners();
    const CPoint* c = pRect->m_corners;
    auto point = [&](const CPoint& p) {
      return FormatNumber(ToPageX(p.x, TRUE)) + " " + FormatNumber(ToPageY(p.y, height, TRUE));
    };
    AppendContent(point(c[3]) + " m");
    for (int i = 0; i < 4; ++i) AppendContent(point(c[i]) + " l");
  }
  // B fills the path and then strokes it; S only strokes.
  AppendContent(filled ? "B\n" : "S\n");
}

// ---- fonts of texts --------------------------------------------------------------------------

CReportExporterPdf::FontChoice CReportExporterPdf::ChooseFont(int entry) const {
  FontChoice choice;
  // A valid entry with loaded metrics wins; otherwise the first entry that has metrics stands in.
  if (entry >= 0 && entry < m_fonts.GetSize() && m_fonts[entry].font != nullptr) {
    choice.metrics = m_fonts[entry].font;
  } else {
    for (INT_PTR i = 0; i < m_fonts.GetSize() && choice.metrics == nullptr; ++i) choice.metrics = m_fonts[i].font;
  }
  // Without any metrics the standard font is named if its object was written (a number above 0);
  // otherwise the name stays empty and callers write no Tf.
  if (choice.metrics != nullptr)
    choice.resourceName = choice.metrics->m_strResourceName;
  else if (m_standardFontObject > 0)
    choice.resourceName = m_standardFontName;
  return choice;
}

double CReportExporterPdf::TextWidth(const FontChoice& font, const CString& text, double size) {
  // With metrics the font measures the text; without, the estimate below gives 4 characters at
  // size 10 a width of 20 points.
  if (font.metrics != nullptr) return font.metrics->GetTextWidth(text, size);
  // Half an em per character: the average width of a proportional font.
  return static_cast<double>(text.GetLength() * 500LL) / 1000.0 * size;
}

// ---- text ----------------------------------------------------------------------------------

void CReportExporterPdf::WriteText(CReportText* pText) {
  // Texts need the report for variables and fonts, so an element outside a report writes nothing.
  if (!Drawable(pText) || pText->m_pParent->m_pOwner == nullptr || m_pReport == nullptr) return;
  // Variables are expanded before escaping, so values holding parentheses or backslashes are
  // escaped too; the escaped text is what is split, measured and shown.
  CString text = EscapeString(m_pReport->ExpandVariables(pText->m_text));
  if (text.IsEmpty()) return;
  const int height = pText->m_pParent->m_height;
  // Text is painted with the nonstroking colour; it is set before q so the cache still matches
  // after the closing Q.
  SetFillColor(pText->m_color);

  const int right = Add(pText->m_x, pText->m_width), bottom = Add(pText->m_y, pText->m_height);
  // The box's corners, top-left p0 first; the other three are turned about p0 by the element's
  // angle so the clip follows a rotated text.
  CPoint p0(pText->m_x, pText->m_y), p1(pText->m_x, bottom), p2(right, bottom), p3(right, pText->m_y);
  RotatePoint(p0.x, p0.y, p1, pText->m_angle);
  RotatePoint(p0.x, p0.y, p2, pText->m_angle);
  RotatePoint(p0.x, p0.y, p3, pText->m_angle);
  auto point = [&](const CPoint& p) {
    return FormatNumber(ToPageX(p.x, TRUE)) + " " + FormatNumber(ToPageY(p.y, height, TRUE));
  };
  // q saves the graphics state so the clip set below ends at the closing Q.
  AppendContent("q");
  AppendContent(point(p3) + " m");
  AppendContent(point(p0) + " l");
  AppendContent(point(p1) + " l");
  AppendContent(point(p2) + " l");
  AppendContent(point(p3) + " l");
  // W makes the path the clip and n ends it without painting, so text outside the box is cut off.
  AppendContent("W n");

  // Used when the named font is missing: 10 points and the first font entry, if there is one.
  double size = 10.0;
  int entry = m_fonts.GetSize() > 0 ? 0 : -1;
  CReportFont* reportFont = m_pReport->FindFont(pText->m_fontname);
  if (reportFont == nullptr) {
    m_log.SetLocation(__LINE__, __FILE__).Warn("'%s' font not found", static_cast<LPCTSTR>(pText->m_fontname));
  } else {
    // A size in report units is converted to points; a size already in points is used as it
    // stands.
    size = reportFont->m_bSizeInPoints ? reportFont->m_fontsize : ToPoints(reportFont->m_fontsize);
    int found = FindFontEntry(reportFont->m_typeface, reportFont->m_bBold, reportFont->m_bItalic);
    // A face missing from the PDF fonts is logged and the default entry kept, so the text still
    // gets a font.
    if (found < 0 || m_fonts[found].font == nullptr)
      m_log.SetLocation(__LINE__, __FILE__)
          .Error("'%s' font not found in PDF-Fonts", static_cast<LPCTSTR>(reportFont->m_typeface));
    else
      entry = found;
  }
  FontChoice font = ChooseFont(entry);
  // An empty name means no font could be chosen at all; it is logged and no Tf is written.
  if (font.resourceName.IsEmpty())
    m_log.SetLocation(__LINE__, __FILE__)
        .Error("'%s' could not select a font", static_cast<LPCTSTR>(pText->m_fontname));
  else
    AppendContent("/" + EscapeName(font.resourceName) + " " + FormatNumber(size) + " Tf");

  const double boxWidth = ToPoints(pText->m_width);
  CString remaining = text;
  // n counts output lines, wrapped ones included, and places each baseline n font sizes below the
  // top.
  for (int n = 1; !remaining.IsEmpty(); ++n) {
    CString line;
    // Each pass takes the text up to the next line feed and drops the line feed itself.
    int lf = remaining.Find('\n');
    if (lf < 0) {
      line = remaining;
      remaining.Empty();
    } else {
      line = remaining.Left(lf);
      remaining = remaining.Mid(lf + 1);
    }
    // Only multiline texts are wrapped; a single-line text is shown whole and the clip cuts what
    // overflows.
    if (pText->m_multiline) {
      // Widths of the line's prefixes in thousandths of the size (as the
      // font sums them), so each shorter line is measured without summing
      // it again; the words cut off are put in front of the rest at once.
      std::vector<long long> prefix(static_cast<size_t>(line.GetLength()) + 1, 0);
      for (int i = 0; i < line.GetLength(); ++i)
        prefix[i + 1] =
            prefix[i] +
            (font.metrics != nullptr ? font.metrics->GetCharWidth(static_cast<unsigned char>(line[i])) : 500);
      auto widthOf = [&](int length) { return static_cast<double>(prefix[length]) / 1000.0 * size; };
      // Example: "aa bb cc" at 500 per character and size 10 is 40 points; in a 30-point box the
      // search from index 7 finds the blank at 5, keep becomes 5, and "aa bb" measures 25, which
      // fits.
      int keep = line.GetLength();
      // A line without an inner blank cannot be shortened: it stays whole.
      while (widthOf(keep) > boxWidth) {
        // The search starts left of keep so each pass cuts at an earlier blank; reaching index 0
        // stops the shortening.
        int blank = keep - 1;
        while (blank > 0 && line[blank] != ' ') --blank;
        if (blank <= 0) break;
        keep = blank;
      }
      if (keep < line.GetLength()) {
        // The cut-off tail, " cc" in the example, goes back in front of the rest with a line feed,
        // so the next pass shows it on a line of its own.
        remaining = line.Mid(keep) + (remaining.IsEmpty() ? CString() : "\n" + remaining);
        line.Truncate(keep);
      }
      // The blank a cut leaves at the start of the tail is dropped before the line is shown.
      if (!line.IsEmpty() && line[0] == ' ') line.Delete(0);
    }
    double width = TextWidth(font, line, size);
    // Both kept where their difference fits an int (a font of a negative
    // size measures a negative width); a negative box (a nonsense template)
    // counts as empty.
    const double kLimit = 1e9;
    // GetAlignOffset turns the line and box widths into the horizontal offset for the element's
    // alignment.
    int dx = pText->GetAlignOffset(ToInt(std::clamp(width, -kLimit, kLimit)), ToInt(std::clamp(boxWidth, 0.0, kLimit)));
    // Baselines go down one size per line: at size 10 the first sits 10 points below the top, the
    // second 20.
    double dy = -size * n;
    // BT resets the text matrix, so every line's position is set afresh.
    AppendContent("BT");
    if (pText->m_angle == 0.0) {
      AppendContent(FormatNumber(ToPageX(pText->m_x, TRUE) + dx) + " " +
                    FormatNumber(ToPageY(pText->m_y, height, TRUE) + dy) + " Td");
    } else {
      // Degrees to radians; the Tm matrix rotates text space about the element's top-left, so the
      // Td after it moves along the rotated axes.
      double a = pText->m_angle * kPi / 180.0;
      AppendContent(FormatNumber(std::cos(a)) + " " + FormatNumber(std::sin(a)) + " " + FormatNumber(-std::sin(a)) +
                    " " + FormatNumber(std::cos(a)) + " " + FormatNumber(ToPageX(pText->m_x, TRUE)) + " " +
                    FormatNumber(ToPageY(pText->m_y, height, TRUE)) + " Tm");
      AppendContent(FormatNumber(dx) + " " + FormatNumber(dy) + " Td");
    }
    // The ' operator moves to the next line by the current leading and shows the escaped string
    // there.
    AppendContent("(" + line + ")'");
    AppendContent("ET");
  }
  // Closes the q above, dropping the clip and the selected font together.
  AppendContent("Q\n");
}

// ---- HTML text -----------------------------------------------------------------------------

void CReportExporterPdf::BuildHtmlRuns(CReportHtmlText* pHtml, CHtmlText& html, const CString& text) const {
  CHtmlTextRun& run = html.GetDefaultRun();
  // The default run is reset on every call because the same CHtmlText is reused; Arial 10 in black
  // applies when the element's font is not found.
  run.Reset();
  run.m_face = "Arial";
  run.m_size = 10;
  run.m_color = 0;
  CReport* owner = pHtml->m_pParent != nullptr ? pHtml->m_pParent->m_pOwner : nullptr;
  CReportFont* font = owner != nullptr ? owner->FindFont(pHtml->m_fontname) : nullptr;
  if (font != nullptr) {
    run.Reset();
    run.m_face = font->m_typeface;
    run.m_bold = font->m_bBold;
    run.m_italic = font->m_bItalic;
    // A size in report units is rounded to whole points by adding 0.5 before truncation.
    run.m_size = font->m_bSizeInPoints ? font->m_fontsize : static_cast<int>(ToPoints(font->m_fontsize) + 0.5);
  }
  html.Parse(text);
}

CSize CReportExporterPdf::HtmlTextMeasureCallback(const CString& text, CHtmlTextRun* pRun, void* pContext) {
  // A static function handed to the layout; pContext carries the exporter, as WriteHtmlText passes
  // this.
  if (pRun == nullptr || pContext == nullptr) return CSize(0, 0);
  auto* self = static_cast<CReportExporterPdf*>(pContext);
  FontChoice font = self->ChooseFont(self->FindFontEntry(pRun->m_face, pRun->m_bold, pRun->m_italic));
  // A run whose font cannot be chosen measures as empty.
  if (font.resourceName.IsEmpty()) return CSize(0, 0);
  // At most 100 m (in 0.1 mm): the layout sums these.
  const double kLimit = 1e6;
  // Points to 0.1 mm: one point is 25.4/72 mm, so 72 points give 254; adding 0.5 rounds on
  // truncation.
  double width = TextWidth(font, text, pRun->m_size) * 254.0 / 72.0 + 0.5;
  double height = pRun->m_size * 254.0 / 72.0 + 0.5;
  return CSize(ToInt(width < kLimit ? width : kLimit), ToInt(height < kLimit ? height : kLimit));
}

void CReportExporterPdf::WriteHtmlText(CReportHtmlText* pHtml) {
  if (!Drawable(pHtml) || pHtml->m_pParent->m_pOwner == nullptr || m_pReport == nullptr) return;
  // The parsed text is created once and kept on the element; CollectResources creates it the same
  // way.
  if (!pHtml->m_pHtmlText) pHtml->m_pHtmlText.reset(new CHtmlText);
  CHtmlText& html = *pHtml->m_pHtmlText;
  // The order matters: runs are built, split into words, then laid out in the box with widths the
  // callback gives in 0.1 mm, the report's unit.
  BuildHtmlRuns(pHtml, html, m_pReport->ExpandVariables(pHtml->m_htmltext));
  html.SplitWords();
  html.Layout(CSize(pHtml->m_width, pHtml->m_height), HtmlTextMeasureCallback, this);
  const int height = pHtml->m_pParent->m_height;
  // Edges are summed with Add so a box near the int limit saturates instead of wrapping.
  const int x = pHtml->m_x, y = pHtml->m_y, right = Add(x, pHtml->m_width), bottom = Add(y, pHtml->m_height);
  auto point = [&](int px, int py) {
    return FormatNumber(ToPageX(px, TRUE)) + " " + FormatNumber(ToPageY(py, height, TRUE));
  };
  // Each run gets its own clipped q ... Q block since its font, size and colour may differ from
  // the others.
  for (CHtmlTextRun* run = html.GetFirstRun(); run != nullptr; run = run->m_pNext) {
    if (run->m_text.IsEmpty()) continue;
    // Set before q so the cached fill colour still holds after the Q.
    SetFillColor(run->m_color);
    AppendContent("q");
    AppendContent(point(right, y) + " m");
    AppendContent(point(x, y) + " l");
    AppendContent(point(x, bottom) + " l");
    AppendContent(point(right, bottom) + " l");
    AppendContent(point(right, y) + " l");
    AppendContent("W n");
    FontChoice font = ChooseFont(FindFontEntry(run->m_face, run->m_bold, run->m_italic));
    if (!font.resourceName.IsEmpty())
      AppendContent("/" + EscapeName(font.resourceName) + " " + FormatNumber(run->m_size) + " Tf");
    AppendContent("BT");
    // The run's laid-out offset is relative to the box's top-left corner.
    AppendContent(point(Add(x, run->m_x), Add(y, run->m_y)) + " Td");
    AppendContent("(" + EscapeString(run->m_text) + ")'");
    AppendContent("ET");
    AppendContent("Q\n");
  }
}

// ---- tables --------------------------------------------------------------------------------

void CReportExporterPdf::WriteTable(CReportTable* pTable) {
  // A row height of 0 or less cannot divide the table's height, so such a table writes nothing.
  if (!Drawable(pTable) || pTable->m_rowheight <= 0) return;
  // Only whole rows: a height of 100 with a row height of 30 gives 3 rows, and the remaining 10
  // stay empty.
  const long long rows = pTable->m_height / pTable->m_rowheight;
  // Rows run from m_firstrow; the row number handed on is r + 1, so a table starting at 0 calls
  // its first row 1.
  const long long first = pTable->m_firstrow;
  const long long rowHeight = pTable->m_rowheight;
  for (long long r = first; r < first + rows; ++r) {
    long long top = pTable->m_y + (r - first) * rowHeight;
    // Rows below the page's bottom edge cannot be seen.
    if (top > pTable->m_pParent->m_height || r + 1 > INT_MAX) break;
    int cellTop = Add(top, 0), cellBottom = Add(top, rowHeight);
    long long left = pTable->m_x;
    for (INT_PTR c = 0; c < pTable->m_columns.GetSize(); ++c) {
      CReportColumn* column = pTable->m_columns[c];
      if (column == nullptr) continue;
      // outer is the column's whole cell; inner is outer shrunk by the column's cell spacing on
      // each side, the area the templates are moved into.
      CRect outer(Add(left, 0), cellTop, Add(left, column->m_width), cellBottom);
      CRect inner(Add(outer.left, column->m_cellspacing.left), Add(outer.top, column->m_cellspacing.top),
                  Add(outer.right, -static_cast<long long>(column->m_cellspacing.right)),
                  Add(outer.bottom, -static_cast<long long>(column->m_cellspacing.bottom)));
      WriteTableColumn(column, outer, inner, pTable->m_name, static_cast<int>(r + 1));
      // Columns sit side by side from the table's left edge, each as wide as its m_width.
      left += column->m_width;
    }
  }
}

void CReportExporterPdf::WriteTableColumn(CReportColumn* pColumn, const CRect& outer, const CRect& inner,
                                          const CString& tableName, int row) {
  if (!Drawable(pColumn)) return;
  CString variable = CReportColumn::CellVariableName(tableName, pColumn->m_name, row);
  BOOL content = FALSE;
  for (INT_PTR i = 0; i < pColumn->m_items.GetSize(); ++i) {
    CReportItem* item = pColumn->m_items[i];
    if (item == nullptr) continue;
    // Templates are never drawn themselves: each is cloned, moved into the cell, clamped to it and
    // prepared for the row, and the clone is deleted after use.
    auto* clone = static_cast<CReportItem*>(item->Clone());
    clone->MoveBy(inner.left, inner.top);
    clone->ClampTo(inner.left, inner.top, inner.right, inner.bottom);
    // Each template overwrites the flag: the last one decides.
    content = CReportColumn::PrepareCellTemplate(clone, variable, row);
    // In the collecting pass only the clone's fonts and images are gathered; nothing reaches the
    // page content.
    if (m_bCollecting)
      CollectResources(clone);
    else
      WriteItem(clone);
    delete clone;
  }
  // Borders go only around cells with content, or around every cell when the column asks for it,
  // and never in the collecting pass.
  if (m_bCollecting || !(content || pColumn->m_showborderalways)) return;
  struct Side {
    int thickness;
    CPoint from, to;
  } sides[4] = {{pColumn->m_borderthickness.left, {outer.left, outer.bottom}, {outer.left, outer.top}},
                {pColumn->m_borderthickness.right, {outer.right, outer.bottom}, {outer.right, outer.top}},
                {pColumn->m_borderthickness.top, {outer.left, outer.top}, {outer.right, outer.top}},
                {pColumn->m_borderthickness.bottom, {outer.left, outer.bottom}, {outer.right, outer.bottom}}};
  // Each side of positive thickness becomes a temporary line given the column's parent, so
  // Drawable and the page height in WriteLine work for it.
  for (const Side& side : sides) {
    if (side.thickness <= 0) continue;
    CReportLine line;
    line.m_pParent = pColumn->m_pParent;
    line.m_color = pColumn->m_bordercolor;
    line.m_penwidth = side.thickness;
    line.m_x = side.from.x;
    line.m_y = side.from.y;
    line.m_x2 = side.to.x;
    line.m_y2 = side.to.y;
    WriteLine(&line);
  }
}

// ---- pictures ------------------------------------------------------------------------------

void CReportExporterPdf::WriteImage(CReportPicture* pPicture) {
  if (pPicture == nullptr || pPicture->m_pPicture == nullptr) return;
  int known = 0;
  // Images are keyed by file name: pictures sharing a file share one image object, written once.
  if (m_imageMap.Lookup(pPicture->m_filename, known)) return;
  SHORT type = PICTYPE_NONE;
  OLE_HANDLE handle = 0;
  // Only bitmap pictures with a handle are written; other types are skipped, and WritePicture then
  // finds no image and draws nothing.
  if (pPicture->m_pPicture->get_Type(&type) != S_OK || type != PICTYPE_BITMAP) return;
  if (pPicture->m_pPicture->get_Handle(&handle) != S_OK || handle == 0) return;
  HBITMAP bitmap = reinterpret_cast<HBITMAP>(handle);
  BITMAP info = {};
  // Only 24-bit bitmaps with accessible bits pass; other depths are skipped.
  if (GetObject(bitmap, sizeof info, &info) == 0 || info.bmBitsPixel != 24 || info.bmBits == nullptr) return;
  if (info.bmWidth <= 0 || info.bmHeight <= 0) return;
  const size_t width = static_cast<size_t>(info.bmWidth), rows = static_cast<size_t>(info.bmHeight);
  // GetBitmapBits returns rows padded to an even byte count: a width of 3 pixels takes 9 bytes and
  // a stride of 10.
  const size_t stride = width * 3 + (width * 3) % 2;
  std::vector<BYTE> raw(stride * rows);
  if (GetBitmapBits(bitmap, static_cast<LONG>(raw.size()), raw.data()) != static_cast<LONG>(raw.size())) return;
  std::vector<BYTE> rgb(width * 3 * rows);
  for (size_t r = 0; r < rows; ++r) {
    const BYTE* src = raw.data() + r * stride;
    BYTE* dst = rgb.data() + r * width * 3;
    for (size_t i = 0; i < width; ++i) {
      // Windows stores each pixel as blue, green, red while DeviceRGB wants red, green, blue, so
      // bytes 0 and 2 swap.
      dst[3 * i] = src[3 * i + 2];
      dst[3 * i + 1] = src[3 * i + 1];
      dst[3 * i + 2] = src[3 * i];
    }
  }
  // compressBound gives the largest size compress may need; compress then replaces size with the
  // actual length, which /Length reports.
  uLongf size = compressBound(static_cast<uLong>(rgb.size()));
  if (size < 1024) size = 1024;
  std::vector<Bytef> packed(size);
  if (compress(packed.data(), &size, rgb.data(), static_cast<uLong>(rgb.size())) != Z_OK) return;
  CString line;
  BeginObject();
  // The count of object offsets after BeginObject is this object's number, the one /Im%d names in
  // WritePicture.
  int number = static_cast<int>(m_objectOffsets.GetSize());
  AppendLine("<< /Type /XObject");
  AppendLine("   /Subtype /Image");
  line.Format("   /Width %d", static_cast<int>(info.bmWidth));
  AppendLine(line);
  line.Format("   /Height %d", static_cast<int>(info.bmHeight));
  AppendLine(line);
  AppendLine("   /ColorSpace /DeviceRGB");
  AppendLine("   /BitsPerComponent 8");
  AppendLine("   /Filter /FlateDecode");
  line.Format("   /Length %d", static_cast<int>(size));
  AppendLine(line);
  AppendLine(">>");
  AppendString("stream\n");
  AppendBytes(reinterpret_cast<const char*>(packed.data()), static_cast<int>(size));
  AppendLine("endstream");
  AppendLine("endobj");
  // Recorded only once the object is complete, so an early return leaves no entry.
  m_imageMap.SetAt(pPicture->m_filename, number);
}

void CReportExporterPdf::WritePicture(CReportPicture* pPicture) {
  if (pPicture == nullptr || pPicture->m_pPicture == nullptr || !Drawable(pPicture)) return;
  int number = 0;
  // A picture whose image was not written in the header pass is skipped.
  if (!m_imageMap.Lookup(pPicture->m_filename, number)) return;
  int x = pPicture->m_x, y = pPicture->m_y, w = pPicture->m_width, h = pPicture->m_height;
  // The drawn box is what ComputeFitRect leaves in x, y, w and h.
  pPicture->ComputeFitRect(x, y, w, h);
  const int height = pPicture->m_pParent->m_height;
  AppendContent("q");
  // An image is painted into the unit square, so cm scales it to w by h points and moves it to the
  // lower-left corner, the report's bottom edge y + h.
  AppendContent(FormatNumber(ToPoints(w)) + " 0 0 " + FormatNumber(ToPoints(h)) + " " + FormatNumber(ToPageX(x, TRUE)) +
                " " + FormatNumber(ToPageY(Add(y, h), height, TRUE)) + " cm");
  CString line;
  line.Format("/Im%d Do", number);
  AppendContent(line);
  AppendContent("Q\n");
}

// ---- resources the header collects -----------------------------------------------------------

void CReportExporterPdf::CollectResources(CReportItem* pItem) {
  if (pItem == nullptr) return;
  const CString& type = pItem->GetTypeName();
  // Pictures are written here only outside a table's collecting pass; a table writes its template
  // images itself below.
  if (type == "picture") {
    if (!m_bCollecting) WriteImage(static_cast<CReportPicture*>(pItem));
  } else if (type == "htmltext") {
    auto* html = static_cast<CReportHtmlText*>(pItem);
    if (!html->m_pHtmlText) html->m_pHtmlText.reset(new CHtmlText);
    // The fonts of the text as it will be drawn: variables may hold markup.
    CString text = m_pReport != nullptr ? m_pReport->ExpandVariables(html->m_htmltext) : html->m_htmltext;
    // The runs are built only to learn which faces, weights and slants occur; AddFontEntry records
    // each of them.
    BuildHtmlRuns(html, *html->m_pHtmlText, text);
    for (CHtmlTextRun* run = html->m_pHtmlText->GetFirstRun(); run != nullptr; run = run->m_pNext)
      AddFontEntry(run->m_face, run->m_bold, run->m_italic);
  } else if (type == "table") {
    // A cell's picture is its template's: one image whatever the rows.
    auto* table = static_cast<CReportTable*>(pItem);
    for (INT_PTR c = 0; c < table->m_columns.GetSize(); ++c) {
      CReportColumn* column = table->m_columns[c];
      for (INT_PTR i = 0; column != nullptr && i < column->m_items.GetSize(); ++i)
        if (column->m_items[i] != nullptr && column->m_items[i]->GetTypeName() == "picture")
          WriteImage(static_cast<CReportPicture*>(column->m_items[i]));
    }
    // The table is walked in collecting mode so its cell clones report their resources; the
    // previous flag is restored afterwards.
    BOOL saved = m_bCollecting;
    m_bCollecting = TRUE;
    WriteTable(table);
    m_bCollecting = saved;
  }
}
