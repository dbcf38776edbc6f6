// ReportFont.h - CReportFont, one named font of a report template.
//
// In the report library. Owned by CReport; texts and HTML texts refer to it
// by name, the PDF writer reads its typeface, size and flags. Invariant: the
// size is in points when m_bSizeInPoints is set, else in report units (a
// cell height of 0.1 mm).
#pragma once

#include "afx/Gdi.h"
#include "win/Afx.h"

class CDC;
class TiXmlElement;

class CReportFont {
 public:
  CReportFont();
  CReportFont(const CReportFont& other) = default;
  CReportFont& operator=(const CReportFont& other) = default;

  // Reads "fontname", "typeface", "fontsize" ("17pt", "45"), "isbold",
  // "isitalic", "isunderline", "isstrikethrough"; always TRUE for an element.
  BOOL Load(TiXmlElement* pElement);
  // FALSE only for a null element.
  BOOL Save(TiXmlElement* pElement);
  // Deletes pFont's font and creates the device font at the scale with the
  // angle (tenths of a degree) as escapement and orientation. Returns the
  // height given to the font (negative: a character height from points), 0
  // when no font was made (no DC, size 0).
  int CreateGdiFont(CDC* pDC, CFont* pFont, int angle, double scale) const;

  CString m_fontname;  // the key, case-sensitive
  CString m_typeface;
  int m_fontsize;
  BOOL m_bSizeInPoints;
  BOOL m_bBold;
  BOOL m_bItalic;
  BOOL m_bUnderline;
  BOOL m_bStrikethrough;
};
