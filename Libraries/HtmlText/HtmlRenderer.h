// HtmlRenderer.h - CHtmlRenderer, the HTML text renderer: parses a small
// subset of HTML (br, b, i, u, s, p align, a href, font size/color/face),
// lays the words out into lines inside a rectangle and draws them with the
// device's fonts, recording the areas covered by links.
//
// In the HtmlText library. Used by the report library's HTML text element on
// the screen and the printer. Invariants: one layout pass makes the line
// records, the drawing pass only reads records the layout made (unbalanced
// markup cannot send it past them); measuring uses one small measuring
// context per pass, never a device-sized bitmap per line.
#pragma once

#include "HtmlLink.h"

#include "afx/Gdi.h"
#include "win/Afx.h"

#include <vector>

class CHtmlRenderer {
 public:
  explicit CHtmlRenderer(LPCTSTR text = "");
  ~CHtmlRenderer();

  void SetText(LPCTSTR text) { m_text = text; }
  void SetScale(double scale) { m_scale = scale; }
  double GetScale() const { return m_scale; }
  // Resolution from the device's physical size instead of LOGPIXELSX/Y.
  void SetPhysicalResolution(BOOL flag) { m_bPhysicalResolution = flag; }

  // Draws into the rectangle (logical units). With pMeasure non-NULL nothing
  // is drawn and *pRect becomes (0, 0, widest line, final y).
  void Draw(CDC* pDC, LPRECT pRect, BOOL* pMeasure = nullptr);

  // Index of the first link whose region holds the point, -1 when none.
  int HitTestLink(int x, int y) const;
  // A copy of the link, an empty one when the index is out of range.
  CHtmlLink GetLink(int index) const;
  int GetLinkCount() const { return static_cast<int>(m_links.size()); }
  void RemoveAllLinks();

  // "#rrggbb" as the report colours read it; anything else 0.
  static COLORREF ParseColor(LPCTSTR text);
  // "Anchor Color" of the browser settings ("r,g,b"), else RGB(255, 0, 255).
  static COLORREF GetLinkColor();

  // The renderer library's revision and its date (MM/DD/YY HH:MM:SS).
  static LPCTSTR GetRevision();
  static LPCTSTR GetBuildDate();

  // One laid-out line: left, top, right, bottom and baseline y.
  struct LineRecord {
    int left, top, right, bottom, baseline;
  };
  const std::vector<LineRecord>& GetLines() const { return m_lines; }

 private:
  struct Style {
    LOGFONT font;
    COLORREF color;
    UINT align;
  };

  void RunPass(BOOL bLayout);
  void ApplyTag(const CString& tag);
  void AddText(CString text);
  void OutputRun(const CString& text);
  void FlushLine();
  BOOL OpenLine();
  int PointsToHeight(int points) const;
  void PushStyle();
  void PopStyle();
  void RenewFont();
  void Recolor();
  CString TagAttribute(const CString& tag, LPCTSTR name) const;

  CHtmlRenderer(const CHtmlRenderer&) = delete;
  CHtmlRenderer& operator=(const CHtmlRenderer&) = delete;

  CString m_text;
  Style m_style;
  std::vector<Style> m_stack;
  std::vector<LineRecord> m_lines;
  std::vector<CHtmlLink> m_links;
  CRgn* m_pLinkRegion;  // current link's region, NULL outside a link
  CString m_href;
  BOOL m_bInLink;

  CDC* m_pDC;       // the DC drawn on (or the measuring DC)
  CDC* m_pLineDC;   // the line's context (measuring DC or m_pDC)
  CDC m_measureDC;  // one per Draw, no bitmap: the layout pass measures here
  CFont* m_pOldFont;
  CFont m_font;
  BOOL m_bLineOpen;

  CRect m_layout;
  int m_sign;  // -1 when the DC's y grows upwards
  int m_y;
  int m_widest;
  int m_x;
  int m_lineHeight;
  int m_ascent;
  int m_baseline;
  BOOL m_bLayoutPass;
  int m_lineIndex;
  int m_runsOnLine;  // runs output on the open line

  COLORREF m_linkColor;
  double m_scale;
  double m_dpiX;
  double m_dpiY;
  BOOL m_bPhysicalResolution;
};
