// GdiText.cpp - fonts and text in the Qt backend: LOGFONTs as the toolkit's
// fonts (face mapping, cell heights, device scaling), the fonts of windows
// and dialogs, text output, DrawText, and text measurement.
//
// In platform/qt. Invariants: a positive LOGFONT height is the cell height, a
// negative one the em height, as in GDI; text stays upright in every mapping
// mode (it is drawn in device pixels at the font's device size).
#include "GdiObjects_p.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QPainterPath>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <vector>

using namespace zel;

// ---- fonts --------------------------------------------------------------------------------------
namespace zel {

// Trims and lower-cases the name only to compare it. A known face name, or an empty one, maps to
// one of three fallback families: sans, mono or serif. Any other name is returned exactly as
// given, with its case and blanks kept.
QString MapFaceName(const QString& face) {
  QString f = face.trimmed().toLower();
  if (f.isEmpty() || f == "ms shell dlg" || f == "ms shell dlg 2" || f == "ms sans serif" ||
      f == "microsoft sans serif" || f == "tahoma" || f == "arial" || f == "helvetica" || f == "segoe ui" ||
      f == "system" || f == "ms ui gothic" || f == "verdana") {
    return QStringLiteral("Liberation Sans");
  }
  if (f == "courier new" || f == "courier" || f == "fixedsys" || f == "lucida console" || f == "consolas" ||
      f == "terminal") {
    return QStringLiteral("Liberation Mono");
  }
  if (f == "times new roman" || f == "times" || f == "ms serif" || f == "georgia") {
    return QStringLiteral("Liberation Serif");
  }
  return face;
}

namespace {
// The em size (pixels) that gives a cell height (ascent + descent) of h.
double EmForCellHeight(const QFont& base, double h) {
  // Measures the cell at a 100-pixel probe and scales it linearly. If the probe's ascent plus
  // descent is 115, a cell height of 23 gives an em of 23 × 100 / 115 = 20 pixels. A font that
  // measures no cell keeps h as its em.
  QFont probe(base);
  probe.setPixelSize(100);
  QFontMetricsF fm(probe);
  double cell = fm.ascent() + fm.descent();
  return cell > 0 ? h * 100.0 / cell : h;
}

// Builds the toolkit font for a LOGFONT at a scale: 1.0 for the handle's own font, or the DC's
// vertical scale from DeviceFont.
QFont BuildFont(const LOGFONT& lf, double scale) {
  QFont f(MapFaceName(ToQt(lf.lfFaceName)));
  f.setStyleStrategy(QFont::PreferAntialias);
  // Only the family nibble of lfPitchAndFamily picks the style hint. FF_SWISS and FF_DONTCARE fall
  // to sans-serif.
  switch (lf.lfPitchAndFamily & 0xF0) {
    case FF_ROMAN: f.setStyleHint(QFont::Serif); break;
    case FF_MODERN: f.setStyleHint(QFont::Monospace); break;
    case FF_SCRIPT: f.setStyleHint(QFont::Cursive); break;
    case FF_DECORATIVE: f.setStyleHint(QFont::Decorative); break;
    default: f.setStyleHint(QFont::SansSerif); break;
  }
  // A zero height gives a fixed 11 pixels and ignores the scale. lfHeight -16 at scale 1.5 gives
  // an em of 24. +16 is taken as a cell height of 24 and converted to an em.
  double h = lf.lfHeight == 0 ? 11.0 : std::abs(static_cast<double>(lf.lfHeight)) * scale;
  double em = lf.lfHeight > 0 ? EmForCellHeight(f, h) : h;
  // Rounded and kept at least 1 pixel, because the toolkit rejects a pixel size below 1.
  f.setPixelSize(std::max(1, static_cast<int>(std::lround(em))));
  int weight = lf.lfWeight == 0 ? FW_NORMAL : static_cast<int>(lf.lfWeight);
  // A weight of 0 means FW_NORMAL. Weights are clamped to 100..900 and passed straight on as the
  // toolkit's weight value.
  f.setWeight(static_cast<QFont::Weight>(std::clamp(weight, 100, 900)));
  f.setItalic(lf.lfItalic != 0);
  f.setUnderline(lf.lfUnderline != 0);
  f.setStrikeOut(lf.lfStrikeOut != 0);
  // A positive lfWidth becomes a stretch percentage: the requested width over the font's natural
  // average width. lfWidth 8 at scale 1 against a natural average of 6.4 gives 125. A zero or
  // negative width keeps the natural width.
  if (lf.lfWidth > 0) {
    QFontMetricsF fm(f);
    double avg = fm.averageCharWidth();
    if (avg > 0) f.setStretch(std::clamp(static_cast<int>(std::lround(100.0 * lf.lfWidth * scale / avg)), 1, 4000));
  }
  return f;
}
}  // namespace

// With no valid font selected, returns the default GUI font. At a scale within 1e-9 of 1, reuses
// the font built at creation. Otherwise it rebuilds from the LOGFONT at the DC's vertical scale,
// so text is sized in device pixels.
QFont DeviceFont(HDC hdc) {
  HFONT__* f = FontObj(hdc->st.font);
  if (f == nullptr) return QtFontOf(nullptr);
  double s = ScaleY(hdc);
  if (std::abs(s - 1.0) < 1e-9) return f->font;
  return BuildFont(f->lf, s);
}

// A null or unknown handle resolves to the stock DEFAULT_GUI_FONT, by calling itself with that
// handle.
QFont QtFontOf(HFONT hFont) {
  if (HFONT__* f = FontObj(hFont)) return f->font;
  return QtFontOf(static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)));
}

// Climbs to the parent only while the window is a child, so a top-level window ends the walk after
// itself. Returns null for an unregistered window or when no window on the way has a font.
HFONT NearestWindowFont(HWND hWnd) {
  for (HWND h = hWnd; IsRegistered(h); h = h->IsChild() ? h->parent : nullptr) {
    if (h->hFont != nullptr) return h->hFont;
  }
  return nullptr;
}

QFont WindowFont(HWND hWnd) {
  // A control without a font of its own shows the GUI font; a dialog takes
  // the font of the nearest window that has one.
  if (!IsRegistered(hWnd) || (hWnd->hFont == nullptr && hWnd->kind != WindowKind::Dialog)) return QtFontOf(nullptr);
  return QtFontOf(NearestWindowFont(hWnd));
}

// Converts points to pixels at a fixed 96 dpi and negates the result, so the height is an em
// height: 8 points gives -MulDiv(8, 96, 72) = -11. A zero or negative size counts as 8. An empty
// face becomes MS Shell Dlg, which MapFaceName sends to the sans family.
HFONT CreateDialogFont(const std::string& face, int pointSize, int weight, bool italic) {
  LOGFONT lf = {};
  lf.lfHeight = -MulDiv(pointSize > 0 ? pointSize : 8, 96, 72);
  lf.lfWeight = weight == 0 ? FW_NORMAL : weight;
  lf.lfItalic = italic ? 1 : 0;
  lf.lfCharSet = DEFAULT_CHARSET;
  lstrcpyn(lf.lfFaceName, face.empty() ? "MS Shell Dlg" : face.c_str(), LF_FACESIZE);
  return CreateFontIndirect(&lf);
}

// The horizontal base unit is half the average width of the 52 letters, rounded. A width of 364
// gives 364 / 26 = 14, then (14 + 1) / 2 = 7. The vertical unit is ascent plus descent.
void FontBaseUnits(HFONT hFont, int* pcx, int* pcy) {
  QFontMetrics fm(QtFontOf(hFont));
  int width = fm.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
  if (pcx != nullptr) *pcx = (width / 26 + 1) / 2;
  if (pcy != nullptr) *pcy = fm.ascent() + fm.descent();
}

}  // namespace zel

// A null LOGFONT gives a null handle and registers nothing.
HFONT CreateFontIndirect(const LOGFONT* lplf) {
  if (lplf == nullptr) return nullptr;
  EnsureGuiApplication();
  auto* f = Register(new HFONT__);
  f->lf = *lplf;
  // Terminates the copied face name, so an unterminated caller array cannot be read past its end.
  f->lf.lfFaceName[LF_FACESIZE - 1] = '\0';
  // The stored font is built at scale 1, which is the MM_TEXT pixel size. DeviceFont rebuilds it
  // for any DC whose scale differs.
  f->font = BuildFont(f->lf, 1.0);
  return f;
}

// Packs the arguments into a LOGFONT. The byte-wide fields keep only the low byte of each DWORD. A
// null face becomes an empty name.
HFONT CreateFont(int cHeight, int cWidth, int cEscapement, int cOrientation, int cWeight, DWORD bItalic,
                 DWORD bUnderline, DWORD bStrikeOut, DWORD iCharSet, DWORD iOutPrecision, DWORD iClipPrecision,
                 DWORD iQuality, DWORD iPitchAndFamily, LPCSTR pszFaceName) {
  LOGFONT lf = {};
  lf.lfHeight = cHeight;
  lf.lfWidth = cWidth;
  lf.lfEscapement = cEscapement;
  lf.lfOrientation = cOrientation;
  lf.lfWeight = cWeight;
  lf.lfItalic = static_cast<BYTE>(bItalic);
  lf.lfUnderline = static_cast<BYTE>(bUnderline);
  lf.lfStrikeOut = static_cast<BYTE>(bStrikeOut);
  lf.lfCharSet = static_cast<BYTE>(iCharSet);
  lf.lfOutPrecision = static_cast<BYTE>(iOutPrecision);
  lf.lfClipPrecision = static_cast<BYTE>(iClipPrecision);
  lf.lfQuality = static_cast<BYTE>(iQuality);
  lf.lfPitchAndFamily = static_cast<BYTE>(iPitchAndFamily);
  lstrcpyn(lf.lfFaceName, pszFaceName != nullptr ? pszFaceName : "", LF_FACESIZE);
  return CreateFontIndirect(&lf);
}

// ---- text -----------------------------------------------------------------------------------------------
namespace {
// A negative count reads up to the terminator. Otherwise it takes exactly c bytes, then cuts the
// text at the first NUL: "ab\0cd" with c = 5 gives "ab". A null string gives empty text.
QString TextArg(LPCSTR s, int c) {
  if (s == nullptr) return QString();
  std::string t = c < 0 ? std::string(s) : std::string(s, static_cast<size_t>(std::max(0, c)));
  size_t z = t.find('\0');
  if (z != std::string::npos) t.resize(z);
  return ToQt(t);
}

void PrepareText(HDC hdc, QPainter* p) {
  p->setFont(DeviceFont(hdc));
  p->setPen(ToQColor(hdc->st.textColor));
  p->setRenderHint(QPainter::TextAntialiasing, true);
}

// lfEscapement is in tenths of a degree, so 900 gives 90 degrees. With no valid font selected, the
// angle is 0.
double Escapement(HDC hdc) {
  HFONT__* f = FontObj(hdc->st.font);
  return f != nullptr ? f->lf.lfEscapement / 10.0 : 0.0;
}
}  // namespace

BOOL ExtTextOut(HDC hdc, int x, int y, UINT options, const RECT* lprect, LPCSTR lpString, UINT c, const INT* lpDx) {
  if (!IsLiveDC(hdc)) return FALSE;
  QString text = TextArg(lpString, static_cast<int>(c));
  // The painter may be null when the DC cannot draw. Then nothing is drawn, but TA_UPDATECP still
  // moves the current position and the call returns TRUE.
  QPainter* p = PreparePainter(hdc);
  UINT align = hdc->st.textAlign;
  QPoint ref = (align & TA_UPDATECP) ? hdc->st.current : QPoint(x, y);
  QFont font = DeviceFont(hdc);
  QFontMetricsF fm(font);
  // The text's width (shaping it) only where it is used: right or centred
  // alignment, an opaque background, the current position moved on.
  double width = -1;
  // Computes the width once and caches it in width. With lpDx, the logical advances are summed in
  // device pixels: {10, 10, 10} at scale 2 gives 60. Without lpDx, the shaped width of the text is
  // used.
  const auto textWidth = [&] {
    if (width >= 0) return width;
    if (lpDx != nullptr && c > 0) {
      width = 0;
      for (UINT i = 0; i < c; ++i) width += lpDx[i] * ScaleX(hdc);
    } else {
      width = fm.horizontalAdvance(text);
    }
    return width;
  };
  if (p != nullptr) {
    // The ETO_OPAQUE fill comes before save() and before the ETO_CLIPPED clip, so it is neither
    // clipped nor rotated.
    if (lprect != nullptr && (options & ETO_OPAQUE)) {
      p->fillRect(DeviceRect(hdc, lprect->left, lprect->top, lprect->right, lprect->bottom), ToQColor(hdc->st.bkColor));
    }
    // save() and restore() confine the clip, translation and rotation to this call, so the DC's
    // painter state is left as it was.
    p->save();
    if (lprect != nullptr && (options & ETO_CLIPPED)) {
      p->setClipRect(DeviceRect(hdc, lprect->left, lprect->top, lprect->right, lprect->bottom), Qt::IntersectClip);
    }
    QPointF d = LogicalToDevice(hdc, ref.x(), ref.y());
    p->translate(d);
    double esc = Escapement(hdc);
    // The angle is negated because device y grows downward; a positive escapement then turns the
    // text anticlockwise on screen.
    if (esc != 0.0) p->rotate(-esc);
    double dx = 0;
    // TA_CENTER includes the TA_RIGHT bit, so the whole masked value selects the case. Right and
    // centre alignment shift the start back along the rotated baseline.
    switch (align & (TA_LEFT | TA_RIGHT | TA_CENTER)) {
      case TA_RIGHT: dx = -textWidth(); break;
      case TA_CENTER: dx = -textWidth() / 2; break;
      default: break;
    }
    double baseline;
    // Gives the baseline's offset from the reference point. With ascent 12 and descent 3, TA_TOP
    // puts the baseline at +12, TA_BOTTOM at -3 and TA_BASELINE at 0.
    switch (align & (TA_TOP | TA_BOTTOM | TA_BASELINE)) {
      case TA_BOTTOM: baseline = -fm.descent(); break;
      case TA_BASELINE: baseline = 0; break;
      default: baseline = fm.ascent(); break;
    }
    // Fills the background cell under the text only when ETO_OPAQUE has not already filled the
    // rectangle. The cell runs from the top of the ascent to the bottom of the descent.
    if (hdc->st.bkMode == OPAQUE && !(lprect != nullptr && (options & ETO_OPAQUE))) {
      p->fillRect(QRectF(dx, baseline - fm.ascent(), textWidth(), fm.ascent() + fm.descent()),
                  ToQColor(hdc->st.bkColor));
    }
    PrepareText(hdc, p);
    p->setFont(font);
    // Draws each character at the caller's advance. It stops at the shorter of the text and c,
    // since TextArg may have cut the text at a NUL.
    if (lpDx != nullptr && c > 0) {
      double pos = dx;
      for (int i = 0; i < text.size() && i < static_cast<int>(c); ++i) {
        p->drawText(QPointF(pos, baseline), text.mid(i, 1));
        pos += lpDx[i] * ScaleX(hdc);
      }
    } else {
      p->drawText(QPointF(dx, baseline), text);
    }
    p->restore();
  }
  if (align & TA_UPDATECP) {
    // Converts the device width back to logical units and rounds it. Only x moves, even when the
    // text is rotated.
    double logical = textWidth() / ScaleX(hdc);
    hdc->st.current.rx() += static_cast<int>(std::lround(logical));
  }
  return TRUE;
}

// A negative count becomes 0, so no text is drawn.
BOOL TextOut(HDC hdc, int x, int y, LPCSTR lpString, int c) {
  return ExtTextOut(hdc, x, y, 0, nullptr, lpString, static_cast<UINT>(std::max(0, c)), nullptr);
}

namespace {
// The lines of a DT_WORDBREAK text, as GDI breaks them: at line feeds (CR,
// LF or CR LF), and where a line would grow wider than the box, at the
// blank before the word that does not fit; the blanks at a break are
// dropped. A word wider than the box is never split: it keeps a line of its
// own and runs past the box. Widths are of the shown text (access-key marks
// removed unless DT_NOPREFIX), in device pixels.
// The text as shown: with prefix processing, '&' marks the next character
// and "&&" shows one '&'.
QString ShownText(const QString& s, bool prefix) {
  // With prefixes, '&' is dropped and the character after it is kept: "a&&b" shows "a&b" and
  // "&File" shows "File". A lone '&' at the end is dropped.
  if (!prefix) return s;
  QString out;
  for (int i = 0; i < s.size(); ++i) {
    if (s[i] == QLatin1Char('&') && ++i >= s.size()) break;
    out += s[i];
  }
  return out;
}

// Example with a box 50 wide, where "aa bb" measures 60: the line holds "aa". Adding " bb" is too
// wide, so "aa" is pushed and the new line is "bb", without the blank. An empty paragraph yields
// an empty line, so "a\n\nb" gives three lines.
std::vector<QString> BreakAtBlanks(const QString& text, double width, const QFontMetricsF& fm, bool prefix) {
  std::vector<QString> lines;
  QString normalised = text;
  // CR LF is replaced first, so it counts as one break and not two.
  normalised.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
  for (const QString& paragraph : normalised.split(QLatin1Char('\n'))) {
    QString line;
    int i = 0;
    const int n = static_cast<int>(paragraph.size());
    while (i < n) {
      int blanksEnd = i;
      while (blanksEnd < n && paragraph[blanksEnd] == QLatin1Char(' ')) ++blanksEnd;
      int wordEnd = blanksEnd;
      while (wordEnd < n && paragraph[wordEnd] != QLatin1Char(' ')) ++wordEnd;
      const QString blanks = paragraph.mid(i, blanksEnd - i);
      const QString word = paragraph.mid(blanksEnd, wordEnd - blanksEnd);
      // The width test runs only on a non-empty line. That keeps a too-wide first word on its own
      // line. Trailing blanks, which have no word after them, are appended without a test.
      if (!line.isEmpty() && !word.isEmpty() && fm.horizontalAdvance(ShownText(line + blanks + word, prefix)) > width) {
        lines.push_back(line);
        line = word;
      } else {
        line += blanks + word;
      }
      i = wordEnd;
    }
    lines.push_back(line);
  }
  return lines;
}
}  // namespace

// Lays the text out in the device rectangle and returns its height in logical units. A dead DC or
// a null rectangle gives 0.
int DrawText(HDC hdc, LPCSTR lpchText, int cchText, LPRECT lprc, UINT format) {
  if (!IsLiveDC(hdc) || lprc == nullptr) return 0;
  QString text = TextArg(lpchText, cchText);
  QFont font = DeviceFont(hdc);
  QRect r = DeviceRect(hdc, lprc->left, lprc->top, lprc->right, lprc->bottom);
  int flags = 0;
  // DT_CENTER takes precedence over DT_RIGHT.
  if (format & DT_CENTER) {
    flags |= Qt::AlignHCenter;
  } else if (format & DT_RIGHT) {
    flags |= Qt::AlignRight;
  } else {
    flags |= Qt::AlignLeft;
  }
  // DT_SINGLELINE overrides DT_WORDBREAK.
  const bool wordBreak = (format & DT_WORDBREAK) && !(format & DT_SINGLELINE);
  // Vertical alignment applies only to a single line. Multi-line text always starts at the top.
  if (format & DT_SINGLELINE) {
    flags |= Qt::TextSingleLine;
    if (format & DT_VCENTER) {
      flags |= Qt::AlignVCenter;
    } else if (format & DT_BOTTOM) {
      flags |= Qt::AlignBottom;
    } else {
      flags |= Qt::AlignTop;
    }
  } else {
    flags |= Qt::AlignTop;
  }
  if (format & DT_EXPANDTABS) flags |= Qt::TextExpandTabs;
  if (!(format & DT_NOPREFIX)) flags |= (format & DT_HIDEPREFIX) ? Qt::TextHideMnemonic : Qt::TextShowMnemonic;
  QFontMetrics fm(font);
  // Elides the whole text to the box width. DT_WORD_ELLIPSIS is elided at the end like
  // DT_END_ELLIPSIS. The mnemonic flag makes prefix marks count as they will be shown.
  if (format & (DT_END_ELLIPSIS | DT_PATH_ELLIPSIS | DT_WORD_ELLIPSIS)) {
    text = fm.elidedText(text, (format & DT_PATH_ELLIPSIS) ? Qt::ElideMiddle : Qt::ElideRight, r.width(),
                         flags & Qt::TextShowMnemonic);
  }
  // Word-broken text is laid out here, one line under the other at the
  // font's cell height: the toolkit's own wrapping also breaks after '/'
  // and '-' and splits words that do not fit.
  std::vector<QString> lines;
  QRect bound;
  const QFontMetricsF fmf(font);
  const double lineHeight = fmf.ascent() + fmf.descent();
  // The box is as wide as the widest line and as tall as lines × cell height: 3 lines at 14.6
  // pixels give lround(43.8) = 44. It is placed horizontally by the alignment.
  if (wordBreak) {
    lines = BreakAtBlanks(text, r.width(), fmf, !(format & DT_NOPREFIX));
    double widest = 0;
    for (const QString& line : lines)
      widest = std::max(widest, fmf.horizontalAdvance(ShownText(line, !(format & DT_NOPREFIX))));
    const int w = static_cast<int>(std::ceil(widest));
    // r.right() + 1 is the exclusive right edge, so a right-aligned box ends exactly where r ends.
    const int left = (flags & Qt::AlignRight)     ? r.right() + 1 - w
                     : (flags & Qt::AlignHCenter) ? r.left() + (r.width() - w) / 2
                                                  : r.left();
    bound = QRect(left, r.top(), w, static_cast<int>(std::lround(lineHeight * static_cast<double>(lines.size()))));
  } else {
    // DT_CALCRECT with an empty box measures inside a 32767-pixel box, so the text is not wrapped
    // or cut by it.
    bound = fm.boundingRect(r.isEmpty() && (format & DT_CALCRECT) ? QRect(r.topLeft(), QSize(32767, 32767)) : r, flags,
                            text);
  }
  // DT_CALCRECT only measures. It updates the caller's rectangle and returns without drawing.
  if (format & DT_CALCRECT) {
    POINT br = {bound.left() + bound.width(), bound.top() + bound.height()};
    POINT tl = {wordBreak ? bound.left() : r.left(), r.top()};
    // Converts the corners back to logical units. The width is taken as their difference, so it
    // holds in scaled mapping modes.
    DPtoLP(hdc, &br, 1);
    DPtoLP(hdc, &tl, 1);
    if (format & DT_SINGLELINE) {
      lprc->right = lprc->left + (br.x - tl.x);
    } else {
      // For multi-line text, the right edge never ends up left of the left edge.
      lprc->right = std::max(lprc->left + (br.x - tl.x), lprc->left);
    }
    // Uses the magnitude of the height, so bottom lies below top by the text's logical height.
    lprc->bottom = lprc->top + std::abs(static_cast<int>(std::lround((bound.height()) / ScaleY(hdc))));
    return static_cast<int>(std::lround(bound.height() / ScaleY(hdc)));
  }
  if (QPainter* p = PreparePainter(hdc)) {
    p->save();
    if (!(format & DT_NOCLIP)) p->setClipRect(r, Qt::IntersectClip);
    // A font with an escapement turns the laid-out text about the box's
    // top-left corner, as TextOut turns it about its reference point
    // (anticlockwise on the device, whatever the mapping mode).
    double esc = Escapement(hdc);
    if (esc != 0.0) {
      p->translate(r.topLeft());
      p->rotate(-esc);
      p->translate(-r.topLeft());
    }
    // Fills only the text's box, cut to r. When r is empty, the fill is not cut.
    if (hdc->st.bkMode == OPAQUE) p->fillRect(bound.intersected(r.isEmpty() ? bound : r), ToQColor(hdc->st.bkColor));
    PrepareText(hdc, p);
    p->setFont(font);
    if (wordBreak) {
      // Each line in a box as wide as the text's box, or as the line when a
      // long word makes it wider: the word then runs out of the box where
      // the alignment puts it, as in GDI.
      for (size_t i = 0; i < lines.size(); ++i) {
        // Lines are stacked from the top of r at fixed cell-height steps.
        const double top = r.top() + lineHeight * static_cast<double>(i);
        const double w =
            std::max<double>(r.width(), fmf.horizontalAdvance(ShownText(lines[i], !(format & DT_NOPREFIX))));
        const double left = (flags & Qt::AlignRight)     ? r.left() + r.width() - w
                            : (flags & Qt::AlignHCenter) ? r.left() + (r.width() - w) / 2
                                                         : r.left();
        // Replaces any vertical alignment with AlignTop and adds TextSingleLine, so the toolkit
        // does not wrap a line again. The horizontal flags stay.
        p->drawText(QRectF(left, top, w, lineHeight), (flags & ~Qt::AlignTop) | Qt::AlignTop | Qt::TextSingleLine,
                    lines[i]);
      }
    } else {
      p->drawText(r, flags, text);
    }
    p->restore();
  }
  // Gives the same logical height that DT_CALCRECT returns.
  return static_cast<int>(std::lround(bound.height() / ScaleY(hdc)));
}

// The width is the shaped width of the whole string and the height the cell height, both converted
// from device pixels to logical units.
BOOL GetTextExtentPoint32(HDC hdc, LPCSTR lpString, int c, LPSIZE psizl) {
  if (!IsLiveDC(hdc) || psizl == nullptr) return FALSE;
  QString text = TextArg(lpString, c);
  QFontMetricsF fm(DeviceFont(hdc));
  psizl->cx = static_cast<LONG>(std::lround(fm.horizontalAdvance(text) / ScaleX(hdc)));
  psizl->cy = static_cast<LONG>(std::lround((fm.ascent() + fm.descent()) / ScaleY(hdc)));
  return TRUE;
}

BOOL GetTextExtentExPoint(HDC hdc, LPCSTR lpszString, int cchString, int nMaxExtent, LPINT lpnFit, LPINT lpnDx,
                          LPSIZE lpSize) {
  if (!IsLiveDC(hdc)) return FALSE;
  QString text = TextArg(lpszString, cchString);
  QFontMetricsF fm(DeviceFont(hdc));
  double sx = ScaleX(hdc);
  int fit = 0;
  // Measures each prefix whole, so kerning between characters is included. With prefix widths 5,
  // 11 and 18 and a maximum of 12, fit is 2. lpnDx gets one entry for each character of the text
  // after the NUL cut.
  for (int i = 0; i < text.size(); ++i) {
    double w = fm.horizontalAdvance(text.left(i + 1)) / sx;
    if (lpnDx != nullptr) lpnDx[i] = static_cast<int>(std::lround(w));
    if (w <= nMaxExtent) fit = i + 1;
  }
  if (lpnFit != nullptr) *lpnFit = fit;
  if (lpSize != nullptr) {
    lpSize->cx = static_cast<LONG>(std::lround(fm.horizontalAdvance(text) / sx));
    lpSize->cy = static_cast<LONG>(std::lround((fm.ascent() + fm.descent()) / ScaleY(hdc)));
  }
  return TRUE;
}

BOOL GetTextMetrics(HDC hdc, LPTEXTMETRIC lptm) {
  if (!IsLiveDC(hdc) || lptm == nullptr) return FALSE;
  QFont font = DeviceFont(hdc);
  QFontMetricsF fm(font);
  double sy = ScaleY(hdc);
  double sx = ScaleX(hdc);
  // Zeroes the structure first, so every field not set below is 0.
  std::memset(lptm, 0, sizeof(*lptm));
  lptm->tmAscent = static_cast<LONG>(std::lround(fm.ascent() / sy));
  lptm->tmDescent = static_cast<LONG>(std::lround(fm.descent() / sy));
  lptm->tmHeight = lptm->tmAscent + lptm->tmDescent;
  // Internal leading is the height minus the em: ascent 13, descent 3 and an em of 13 give 3. A
  // font without a pixel size uses its line height as the em.
  double em = font.pixelSize() > 0 ? font.pixelSize() : fm.height();
  lptm->tmInternalLeading = std::max<LONG>(0, lptm->tmHeight - static_cast<LONG>(std::lround(em / sy)));
  lptm->tmExternalLeading = static_cast<LONG>(std::lround(std::max(0.0, fm.leading()) / sy));
  lptm->tmAveCharWidth = static_cast<LONG>(std::lround(fm.averageCharWidth() / sx));
  lptm->tmMaxCharWidth = static_cast<LONG>(std::lround(fm.maxWidth() / sx));
  HFONT__* f = FontObj(hdc->st.font);
  lptm->tmWeight = f != nullptr && f->lf.lfWeight != 0 ? f->lf.lfWeight : FW_NORMAL;
  lptm->tmItalic = f != nullptr ? f->lf.lfItalic : 0;
  lptm->tmUnderlined = f != nullptr ? f->lf.lfUnderline : 0;
  lptm->tmStruckOut = f != nullptr ? f->lf.lfStrikeOut : 0;
  lptm->tmFirstChar = 0x20;
  lptm->tmLastChar = 0xFF;
  lptm->tmDefaultChar = '?';
  lptm->tmBreakChar = ' ';
  // Sets 0x06 always. The low bit is set for a variable-pitch font.
  lptm->tmPitchAndFamily = static_cast<BYTE>(
      (f != nullptr ? (f->lf.lfPitchAndFamily & 0xF0) : FF_SWISS) | 0x06 /*TMPF_VECTOR | TMPF_TRUETYPE*/ |
      (QFontInfo(font).fixedPitch() ? 0 : 0x01 /*TMPF_FIXED_PITCH means variable*/));
  lptm->tmCharSet = f != nullptr ? f->lf.lfCharSet : DEFAULT_CHARSET;
  lptm->tmDigitizedAspectX = hdc->dpiX;
  lptm->tmDigitizedAspectY = hdc->dpiY;
  return TRUE;
}

// Returns the face as stored in the LOGFONT, not the mapped family. A null buffer gives the length
// including the NUL. Otherwise it copies at most c - 1 characters and returns the copied length.
int GetTextFace(HDC hdc, int c, LPSTR lpName) {
  if (!IsLiveDC(hdc)) return 0;
  HFONT__* f = FontObj(hdc->st.font);
  const char* face = f != nullptr ? f->lf.lfFaceName : "MS Shell Dlg";
  if (lpName == nullptr) return lstrlen(face) + 1;
  if (c <= 0) return 0;
  lstrcpyn(lpName, face, c);
  return lstrlen(lpName);
}

// Codes below 256 are taken as Windows-1252 bytes, higher codes as UTF-16 units. Each width is
// converted to logical units and rounded. The buffer needs iLast - iFirst + 1 entries.
BOOL GetCharWidth32(HDC hdc, UINT iFirst, UINT iLast, LPINT lpBuffer) {
  if (!IsLiveDC(hdc) || lpBuffer == nullptr || iLast < iFirst) return FALSE;
  QFontMetricsF fm(DeviceFont(hdc));
  for (UINT ch = iFirst; ch <= iLast; ++ch) {
    QChar q(ch < 256 ? Cp1252ToUnicode(static_cast<BYTE>(ch)) : static_cast<char16_t>(ch));
    lpBuffer[ch - iFirst] = static_cast<int>(std::lround(fm.horizontalAdvance(q) / ScaleX(hdc)));
  }
  return TRUE;
}
