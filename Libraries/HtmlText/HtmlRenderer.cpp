// HtmlRenderer.cpp - the HTML text renderer: markup split into text and
// tags, words laid out into lines in a layout pass, drawn in a second pass
// from the line records. In the HtmlText library.
//
// The drawing pass starts from the same style as the layout pass and only
// reads line records the layout made; a line it would open past them is not
// drawn. Both passes measure in the same fonts and mapping mode (the layout
// pass on one memory DC made per Draw, the drawing pass on the DC itself).
#include "HtmlRenderer.h"

#include "HtmlFontSize.h"
#include "ZelRevisions.h"

#include "win/NumberText.h"
#include "win/Registry.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

CHtmlRenderer::CHtmlRenderer(LPCTSTR text)
    : m_text(text != nullptr ? text : ""),
      m_pLinkRegion(nullptr),
      m_bInLink(FALSE),
      m_pDC(nullptr),
      m_pLineDC(nullptr),
      m_pOldFont(nullptr),
      m_bLineOpen(FALSE),
      m_sign(1),
      m_y(0),
      m_widest(0),
      m_x(0),
      m_lineHeight(0),
      m_ascent(0),
      m_baseline(0),
      m_bLayoutPass(TRUE),
      m_lineIndex(-1),
      m_runsOnLine(0),
      m_linkColor(GetLinkColor()),
      m_scale(1.0),
      m_dpiX(72.0),
      m_dpiY(72.0),
      m_bPhysicalResolution(FALSE) {
  // The style is zeroed here; Draw fills its font, colour and alignment before either pass runs.
  std::memset(&m_style, 0, sizeof m_style);
}

CHtmlRenderer::~CHtmlRenderer() {
  RemoveAllLinks();
  // A link opened by an "a" tag but never closed still owns its region here; closed links sit in
  // m_links as shared regions.
  delete m_pLinkRegion;
}

LPCTSTR CHtmlRenderer::GetRevision() { return ZEL_REVISION_HtmlText; }
LPCTSTR CHtmlRenderer::GetBuildDate() { return ZEL_REVISION_DATE_HtmlText; }

// ---- links ----------------------------------------------------------------------------------------

int CHtmlRenderer::HitTestLink(int x, int y) const {
  // The first link whose region holds the point wins; links without a region are skipped, and -1
  // means no hit.
  for (size_t i = 0; i < m_links.size(); ++i) {
    if (m_links[i].m_region && m_links[i].m_region->PtInRegion(x, y)) return static_cast<int>(i);
  }
  return -1;
}

CHtmlLink CHtmlRenderer::GetLink(int index) const {
  // An index out of range gives an empty link with a NULL region rather than failing.
  if (index < 0 || index >= static_cast<int>(m_links.size())) return CHtmlLink();
  return m_links[static_cast<size_t>(index)];
}

void CHtmlRenderer::RemoveAllLinks() { m_links.clear(); }

// ---- colours ----------------------------------------------------------------------------------------

COLORREF CHtmlRenderer::ParseColor(LPCTSTR text) {
  if (text == nullptr) return 0;
  CString s(text);
  // Leading '#' and blanks are cut and the rest lowered, so "#FF8000" becomes "ff8000", six
  // digits.
  s.TrimLeft("# ");
  s.TrimRight();
  s.MakeLower();
  if (s.GetLength() != 6) return 0;
  // A character outside 0-9/a-f counts as 0 in the high place and adds
  // nothing in the low place.
  auto digit = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return 0;
  };
  int v[3];
  for (int i = 0; i < 3; ++i) v[i] = digit(s[2 * i]) * 16 + digit(s[2 * i + 1]);
  // Red goes to the low byte, as COLORREF keeps it: "ff8000" gives 255 + 128 * 256 + 0, orange.
  return static_cast<COLORREF>(v[0] + v[1] * 256 + v[2] * 65536);
}

COLORREF CHtmlRenderer::GetLinkColor() {
  // Magenta is the fallback when the key or value is missing or does not hold two commas.
  COLORREF colour = RGB(255, 0, 255);
  HKEY key = nullptr;
  if (RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\Microsoft\\Internet Explorer\\Settings", 0, KEY_READ, &key) !=
      ERROR_SUCCESS)
    return colour;
  char buf[65] = {0};
  DWORD size = 64;
  DWORD type = 0;
  if (RegQueryValueEx(key, "Anchor Color", nullptr, &type, reinterpret_cast<LPBYTE>(buf), &size) == ERROR_SUCCESS) {
    // The value may fill all 64 bytes without a terminator, so one is written at the returned
    // size, at most index 64.
    buf[size < 64 ? size : 64] = '\0';
    CString v(buf);
    int first = v.Find(',');
    int last = v.ReverseFind(',');
    if (first >= 0 && first < last) {
      // The value is read as "r,g,b": "0,0,255" has commas at 1 and 3 and gives RGB(0, 0, 255).
      colour = RGB(ParseInt(v.Left(first)), ParseInt(v.Mid(first + 1, last - first - 1)), ParseInt(v.Mid(last + 1)));
    }
  }
  RegCloseKey(key);
  return colour;
}

// ---- drawing -----------------------------------------------------------------------------------------

int CHtmlRenderer::PointsToHeight(int points) const {
  if (m_pDC == nullptr) return 0;
  // A size far beyond any page (a huge "NNNNpt" reads as INT_MAX) is held
  // where its height still fits the int the conversion gives.
  const double kMaxUnits = 1 << 30;
  // Points to device pixels: 12 points at 96 dpi and scale 1 give 96 * 10 * 12 / 720 = 16.
  const double units = m_scale * m_dpiY * 10.0 * points;
  // The cap is taken in double before the cast, so the cast never overflows.
  int n = static_cast<int>(std::min(units, kMaxUnits)) / 720;
  CPoint p[2] = {CPoint(0, n), CPoint(0, 0)};
  m_pDC->DPtoLP(p, 2);
  // A negative height asks for the character height rather than the cell height, and the absolute
  // difference makes it independent of the mapping mode's y direction.
  return -std::abs(p[0].y - p[1].y);
}

void CHtmlRenderer::Draw(CDC* pDC, LPRECT pRect, BOOL* pMeasure) {
  if (pDC == nullptr || pRect == nullptr) return;
  CSize viewport = pDC->GetViewportExt();
  // A negative viewport y extent sets m_sign to -1, so lines step toward negative y and ascent and
  // descent flip with them.
  m_sign = viewport.cy < 0 ? -1 : 1;
  int horzSize = pDC->GetDeviceCaps(HORZSIZE);
  int vertSize = pDC->GetDeviceCaps(VERTSIZE);
  if (m_bPhysicalResolution && horzSize > 0 && vertSize > 0) {
    // Pixels per inch from the physical size: 1920 pixels across 508 mm is 20 inches, so 96 dpi.
    m_dpiX = pDC->GetDeviceCaps(HORZRES) / (horzSize * 0.1 / 2.54);
    m_dpiY = pDC->GetDeviceCaps(VERTRES) / (vertSize * 0.1 / 2.54);
  } else {
    m_dpiX = pDC->GetDeviceCaps(LOGPIXELSX);
    m_dpiY = pDC->GetDeviceCaps(LOGPIXELSY);
  }

  // One measuring context for the whole layout, compatible with the DC and
  // in its mapping mode: it never draws, so it needs no bitmap of its own.
  m_measureDC.CreateCompatibleDC(pDC);
  m_measureDC.SetMapMode(pDC->GetMapMode());
  m_measureDC.SetWindowOrg(pDC->GetWindowOrg());
  m_measureDC.SetViewportOrg(pDC->GetViewportOrg());

  bool measuring = pMeasure != nullptr;
  m_pDC = pDC;
  // When measuring, an all-zero rectangle means the device's whole area, its height signed like
  // the mapping.
  if (measuring && pRect->left == 0 && pRect->top == 0 && pRect->right == 0 && pRect->bottom == 0)
    *pRect = CRect(0, 0, pDC->GetDeviceCaps(HORZRES), pDC->GetDeviceCaps(VERTRES) * m_sign);
  CRgn clip;
  if (!measuring) {
    CRect device(*pRect);
    // The clip region is built in device units, which SelectClipRgn expects, and normalised in
    // case the mapping flipped it.
    pDC->LPtoDP(&device);
    device.NormalizeRect();
    clip.CreateRectRgnIndirect(&device);
    pDC->SelectClipRgn(&clip);
  }

  // The starting style: the DC's font when one is selected, else Arial 12.
  LOGFONT lf;
  std::memset(&lf, 0, sizeof lf);
  CFont* current = pDC->GetCurrentFont();
  HGDIOBJ stock = GetStockObject(SYSTEM_FONT);
  // The stock system font counts as no font, so a fresh DC gets Arial 12 rather than the system
  // font.
  if (current != nullptr && current->GetSafeHandle() != nullptr && current->GetSafeHandle() != stock &&
      current->GetLogFont(&lf) != 0) {
    lf.lfWidth = 0;
    lf.lfOutPrecision = OUT_TT_PRECIS;
    lf.lfClipPrecision = 0;
    lf.lfQuality = 0;
  } else {
    lf.lfHeight = PointsToHeight(12);
    lf.lfWeight = FW_NORMAL;
    lf.lfCharSet = DEFAULT_CHARSET;
    lf.lfOutPrecision = OUT_TT_PRECIS;
    lf.lfPitchAndFamily = VARIABLE_PITCH;
    std::strcpy(lf.lfFaceName, "Arial");
  }
  m_style.font = lf;
  m_style.color = GetSysColor(COLOR_WINDOWTEXT);
  m_style.align = TA_LEFT;
  const Style start = m_style;

  m_layout = *pRect;
  RemoveAllLinks();
  m_bInLink = FALSE;
  m_lines.clear();

  // The layout pass always runs: it fills m_lines and m_widest, which the measurement and the
  // drawing pass both need.
  RunPass(TRUE);
  if (measuring) {
    *pRect = CRect(0, 0, m_widest, m_y);
  } else {
    // Unbalanced markup leaves another style at the end of the layout: the
    // drawing pass starts where the layout started.
    m_style = start;
    m_stack.clear();
    RunPass(FALSE);
    pDC->SelectClipRgn(nullptr);
  }
  m_measureDC.DeleteDC();
  m_pDC = nullptr;
}

void CHtmlRenderer::RunPass(BOOL bLayout) {
  m_bLayoutPass = bLayout;
  m_lineIndex = -1;
  // Both passes start at the layout's top; the drawing pass then takes every position from the
  // line records.
  m_y = m_layout.top;
  m_widest = 0;
  m_bLineOpen = FALSE;
  m_font.DeleteObject();
  m_font.CreateFontIndirect(&m_style.font);
  CDC* dc = bLayout ? &m_measureDC : m_pDC;
  dc->MoveTo(m_layout.left, m_y);
  dc->SetTextAlign(TA_BASELINE);
  dc->SetBkMode(TRANSPARENT);

  CString text = m_text;
  // Newlines act as line breaks and carriage returns vanish, so "a\r\nb" lays out as two lines.
  text.Replace("\n", "<br>");
  text.Replace("\r", "");
  while (!text.IsEmpty()) {
    int lt = text.Find('<');
    int gt = text.Find('>');
    // With no '<', no '>', or a '>' before the first '<', the whole remainder is text: "a > b <i>"
    // is drawn literally, tag included.
    if (lt < 0 || gt < 0 || lt > gt) {
      AddText(text);
      text.Empty();
    } else if (lt == 0) {
      // The tag text lies between the brackets and is lowered, so "<B>" and "<b>" match alike.
      CString tag = text.Mid(1, gt - 1);
      tag.MakeLower();
      text = text.Mid(gt + 1);
      ApplyTag(tag);
    } else {
      AddText(text.Left(lt));
      text = text.Mid(lt);
    }
  }
  if (m_bLineOpen) FlushLine();
  m_font.DeleteObject();
}

BOOL CHtmlRenderer::OpenLine() {
  if (m_bLayoutPass) {
    // The layout pass measures each line from x 0; FlushLine later shifts it by the alignment.
    m_pLineDC = &m_measureDC;
    m_x = 0;
    m_lineHeight = 0;
    m_ascent = 0;
    m_baseline = 0;
  } else {
    // Only the lines the layout made are drawn.
    if (m_lineIndex + 1 >= static_cast<int>(m_lines.size())) return FALSE;
    ++m_lineIndex;
    const LineRecord& r = m_lines[static_cast<size_t>(m_lineIndex)];
    m_x = r.left;
    m_baseline = r.baseline;
    m_pLineDC = m_pDC;
  }
  m_bLineOpen = TRUE;
  m_runsOnLine = 0;
  m_pOldFont = m_pLineDC->SelectObject(&m_font);
  m_pLineDC->SetTextColor(m_style.color);
  m_pLineDC->SetTextAlign(TA_BASELINE);
  return TRUE;
}

void CHtmlRenderer::AddText(CString text) {
  while (!text.IsEmpty()) {
    if (!m_bLineOpen && !OpenLine()) return;
    // Layout positions are relative to 0 while drawing positions are absolute, since m_x starts at
    // the record's left.
    int spanLeft = m_bLayoutPass ? 0 : m_layout.left;
    int spanRight = m_bLayoutPass ? m_layout.Width() : m_layout.right;
    // A reversed layout rectangle is swapped so the width test still holds.
    if (spanRight < spanLeft) std::swap(spanLeft, spanRight);
    bool broke = false;
    while (!text.IsEmpty()) {
      int blank = text.Find(' ');
      CString word = blank >= 0 ? text.Left(blank) : text;
      CSize extent = m_pLineDC->GetTextExtent(word);
      // The word is measured without its trailing blank, so a word may end exactly at the right
      // edge; the blank is drawn with it.
      if (m_x + extent.cx > spanRight) {
        if (m_runsOnLine == 0) {
          // A word longer than the line is broken between characters, at
          // least one per line.
          int n = 1;
          while (n < word.GetLength() && m_x + m_pLineDC->GetTextExtent(word.Left(n + 1)).cx <= spanRight) ++n;
          OutputRun(word.Left(n));
          text = text.Mid(n);
        }
        // A word that does not fit after other runs moves whole to the next line; the outer loop
        // opens it.
        FlushLine();
        broke = true;
        break;
      }
      int take = blank >= 0 ? blank + 1 : text.GetLength();
      // The run carries its trailing blank, so the next word starts after the space.
      OutputRun(text.Left(take));
      text = text.Mid(take);
    }
    if (!broke) return;
  }
}

void CHtmlRenderer::OutputRun(const CString& text) {
  CSize extent = m_pLineDC->GetTextExtent(text);
  TEXTMETRIC tm;
  std::memset(&tm, 0, sizeof tm);
  m_pLineDC->GetTextMetrics(&tm);
  // Only the drawing pass paints; the layout pass runs the same path purely to measure.
  if (!m_bLayoutPass) m_pLineDC->TextOut(m_x, m_baseline, text);
  if (m_bInLink && m_pLinkRegion != nullptr) {
    CRgn piece;
    // The link piece spans ascent above to descent below the baseline, signed by the y direction.
    piece.CreateRectRgn(m_x, m_baseline - tm.tmAscent * m_sign, m_x + extent.cx, m_baseline + tm.tmDescent * m_sign);
    m_pLinkRegion->CombineRgn(m_pLinkRegion, &piece, RGN_OR);
  }
  m_x += extent.cx;
  ++m_runsOnLine;
  // The tallest run sets the line's height and the ascent that places its baseline.
  if (extent.cy > m_lineHeight) {
    m_lineHeight = extent.cy;
    m_ascent = tm.tmAscent;
  }
}

void CHtmlRenderer::FlushLine() {
  if (m_bLineOpen) {
    if (m_bLayoutPass) {
      TEXTMETRIC tm;
      std::memset(&tm, 0, sizeof tm);
      m_pLineDC->GetTextMetrics(&tm);
      // The overhang lets the last italic or synthesised glyph extend past its advance without
      // being cut.
      m_x += tm.tmOverhang;
      if (m_x > m_widest) m_widest = m_x;
      int left = m_layout.left;
      if (m_style.align == TA_RIGHT)
        left = m_layout.right - m_x;
      else if (m_style.align == TA_CENTER)
        left = (m_layout.left + m_layout.right - m_x) / 2;
      // Record order: left, top, right, bottom, baseline; the drawing pass reads left and
      // baseline.
      m_lines.push_back({left, m_y, left + m_x, m_y + m_lineHeight * m_sign, m_y + m_ascent * m_sign});
      m_y += m_lineHeight * m_sign;
    }
    // The font selected by OpenLine is put back before the line closes.
    m_pLineDC->SelectObject(m_pOldFont);
    m_pOldFont = nullptr;
  } else if (m_bLayoutPass && !m_lines.empty()) {
    // An empty line as tall as the one before.
    const LineRecord& last = m_lines.back();
    // A break on an empty line advances by the previous line's height; the first line has none to
    // copy, so it adds nothing.
    m_y += last.bottom - last.top;
  }
  m_bLineOpen = FALSE;
}

// ---- tags ----------------------------------------------------------------------------------------------

CString CHtmlRenderer::TagAttribute(const CString& tag, LPCTSTR name) const {
  // The name may match anywhere in the tag; the value is the next single-quoted text, so
  // double-quoted values give empty.
  int at = tag.Find(name);
  if (at < 0) return CString();
  int q1 = tag.Find('\'', at);
  if (q1 < 0) return CString();
  int q2 = tag.Find('\'', q1 + 1);
  if (q2 < 0) return CString();
  return tag.Mid(q1 + 1, q2 - q1 - 1);
}

void CHtmlRenderer::PushStyle() { m_stack.push_back(m_style); }

void CHtmlRenderer::PopStyle() {
  // A closing tag with nothing pushed leaves the style as it is.
  if (m_stack.empty()) return;
  m_style = m_stack.back();
  m_stack.pop_back();
}

void CHtmlRenderer::RenewFont() {
  // The open line keeps its DC's font selected while the old one is
  // replaced: select the new one first.
  CFont next;
  next.CreateFontIndirect(&m_style.font);
  if (m_bLineOpen) m_pLineDC->SelectObject(&next);
  m_font.DeleteObject();
  // Attach takes over the handle, so next's destructor no longer frees the selected font.
  m_font.Attach(next.Detach());
}

void CHtmlRenderer::Recolor() {
  if (m_bLineOpen) m_pLineDC->SetTextColor(m_style.color);
}

void CHtmlRenderer::ApplyTag(const CString& tag) {
  if (tag == "br") {
    FlushLine();
  } else if (tag == "b") {
    PushStyle();
    m_style.font.lfWeight = FW_BOLD;
    RenewFont();
  } else if (tag == "i") {
    PushStyle();
    m_style.font.lfItalic = TRUE;
    RenewFont();
  } else if (tag == "u") {
    PushStyle();
    m_style.font.lfUnderline = TRUE;
    RenewFont();
  } else if (tag == "s") {
    PushStyle();
    m_style.font.lfStrikeOut = TRUE;
    RenewFont();
  } else if (tag == "/b" || tag == "/u" || tag == "/s") {
    PopStyle();
    RenewFont();
  } else if (tag == "/i") {
    PopStyle();
    if (m_bLineOpen) {
      TEXTMETRIC tm;
      std::memset(&tm, 0, sizeof tm);
      m_pLineDC->GetTextMetrics(&tm);
      // Before the upright font returns, the italic overhang is added so the following text does
      // not overlap the slant.
      m_x += tm.tmOverhang;
    }
    RenewFont();
  } else if (tag == "/p") {
    FlushLine();
    PopStyle();
  } else if (tag == "/a") {
    if (m_pLinkRegion != nullptr) {
      // The shared pointer takes ownership of the region; copies handed out by GetLink share it.
      m_links.emplace_back(std::shared_ptr<CRgn>(m_pLinkRegion), m_href);
      m_pLinkRegion = nullptr;
      m_href.Empty();
      m_bInLink = FALSE;
    }
    PopStyle();
    RenewFont();
    Recolor();
  } else if (tag == "/font") {
    PopStyle();
    RenewFont();
    Recolor();
  } else if (tag.Left(4) == "font") {
    PushStyle();
    CString size = TagAttribute(tag, "size");
    int points = 0;
    // Sizes of zero or less are ignored and the height stays.
    if (ReadHtmlFontSize(size, &points) && points > 0) m_style.font.lfHeight = PointsToHeight(points);
    CString colour = TagAttribute(tag, "color");
    // Only a seven-character value such as "#ff8000" is taken; other lengths keep the colour.
    if (colour.GetLength() == 7) m_style.color = ParseColor(colour);
    CString face = TagAttribute(tag, "face");
    // Two to 31 characters leaves room for the terminator in the face name's 32 bytes.
    if (face.GetLength() >= 2 && face.GetLength() <= 31) std::strcpy(m_style.font.lfFaceName, face);
    // A font tag clears bold, italic, underline and strike-out; closing it brings them back from
    // the stack.
    m_style.font.lfWeight = FW_NORMAL;
    m_style.font.lfItalic = FALSE;
    m_style.font.lfUnderline = FALSE;
    m_style.font.lfStrikeOut = FALSE;
    RenewFont();
    Recolor();
  } else if (!tag.IsEmpty() && tag[0] == 'p') {
    FlushLine();
    PushStyle();
    CString align = TagAttribute(tag, "align");
    if (align == "left")
      m_style.align = TA_LEFT;
    else if (align == "right")
      m_style.align = TA_RIGHT;
    else if (align == "center")
      m_style.align = TA_CENTER;
  } else if (!tag.IsEmpty() && tag[0] == 'a') {
    PushStyle();
    m_style.font.lfUnderline = TRUE;
    m_style.color = m_linkColor;
    RenewFont();
    Recolor();
    // Links are recorded where their text is drawn.
    if (!m_bLayoutPass) m_bInLink = TRUE;
    CString href = TagAttribute(tag, "href");
    // Without an href no region is made, so OutputRun collects nothing for this link.
    if (!href.IsEmpty() && !m_bLayoutPass) {
      delete m_pLinkRegion;
      m_pLinkRegion = new CRgn;
      m_pLinkRegion->CreateRectRgn(0, 0, 0, 0);
      m_href = href;
    }
  }
}
