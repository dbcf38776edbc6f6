// ToolBarControl.cpp - the "ToolbarWindow32" class of the Qt backend: a row
// of buttons with images from an image list and labels from a string pool,
// separators, check buttons and check groups, states, tooltips.
//
// In platform/qt. The control draws itself (flat buttons, the pressed
// and checked looks, greyed images of disabled buttons). A click sends
// WM_COMMAND (BN_CLICKED, the toolbar's handle) to the parent; the parent may
// destroy the toolbar while it handles it, so nothing of the toolbar is used
// after that message unless it still lives. Every button has the width of
// the widest one, as toolbars without TBSTYLE_AUTOSIZE buttons do.
#include "GdiObjects_p.h"

#include <QApplication>
#include <QHelpEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QToolTip>
#include <QWidget>

#include <map>

namespace zel {
namespace {

struct TbButton {
  int iBitmap = -1;
  int idCommand = 0;
  BYTE fsState = TBSTATE_ENABLED;
  BYTE fsStyle = TBSTYLE_BUTTON;
  DWORD_PTR dwData = 0;
  INT_PTR iString = -1;
  QRect rect;
};

class ToolBarBehaviour;

class ToolBarWidget : public QWidget {
 public:
  ToolBarWidget(ToolBarBehaviour* b, QWidget* parent) : QWidget(parent), m_b(b) {}

 protected:
  void paintEvent(QPaintEvent*) override;
  void leaveEvent(QEvent*) override;
  bool event(QEvent* e) override;

 private:
  ToolBarBehaviour* m_b;
};

class ToolBarBehaviour : public WindowBehaviour {
 public:
  void Create(HWND h, QWidget* parent, const CREATESTRUCT&) override {
    m_h = h;
    auto* w = new ToolBarWidget(this, parent);
    w->setFocusPolicy(Qt::NoFocus);
    w->setAttribute(Qt::WA_Hover, true);
    h->outer = w;
    h->client = w;
  }

  bool IsControl() const override { return false; }  // it paints itself, not through the toolkit's default

  QWidget* PaintWidget(HWND) const override { return nullptr; }

  LRESULT Proc(HWND h, UINT message, WPARAM wParam, LPARAM lParam) override {
    switch (message) {
      case TB_BUTTONSTRUCTSIZE: return 0;
      case TB_SETBITMAPSIZE:
        m_bitmap = QSize(LOWORD(lParam), HIWORD(lParam));
        Relayout();
        return TRUE;
      case TB_SETBUTTONSIZE:
        m_buttonSize = QSize(LOWORD(lParam), HIWORD(lParam));
        Relayout();
        return TRUE;
      case TB_GETBUTTONSIZE: {
        QSize s = ButtonSize();
        return MAKELONG(s.width(), s.height());
      }
      case TB_SETBUTTONWIDTH:
        m_minWidth = LOWORD(lParam);
        m_maxWidth = HIWORD(lParam);
        Relayout();
        return TRUE;
      case TB_ADDSTRING: return AddStrings(reinterpret_cast<HINSTANCE>(wParam), lParam);
      case TB_ADDBUTTONS: {
        auto* b = reinterpret_cast<const TBBUTTON*>(lParam);
        if (b == nullptr) return FALSE;
        for (UINT k = 0; k < static_cast<UINT>(wParam); ++k) m_buttons.push_back(FromTb(b[k]));
        Relayout();
        return TRUE;
      }
      case TB_INSERTBUTTON: {
        auto* b = reinterpret_cast<const TBBUTTON*>(lParam);
        if (b == nullptr) return FALSE;
        int index = static_cast<int>(static_cast<INT_PTR>(wParam));
        if (index < 0 || index > static_cast<int>(m_buttons.size())) index = static_cast<int>(m_buttons.size());
        m_buttons.insert(m_buttons.begin() + index, FromTb(*b));
        Relayout();
        return TRUE;
      }
      case TB_DELETEBUTTON: {
        int index = static_cast<int>(wParam);
        if (index < 0 || index >= static_cast<int>(m_buttons.size())) return FALSE;
        m_buttons.erase(m_buttons.begin() + index);
        m_hot = m_pressed = -1;
        Relayout();
        return TRUE;
      }
      case TB_BUTTONCOUNT: return static_cast<LRESULT>(m_buttons.size());
      case TB_GETBUTTON: {
        int index = static_cast<int>(wParam);
        auto* b = reinterpret_cast<TBBUTTON*>(lParam);
        if (b == nullptr || index < 0 || index >= static_cast<int>(m_buttons.size())) return FALSE;
        const TbButton& s = m_buttons[static_cast<size_t>(index)];
        std::memset(b, 0, sizeof(*b));
        b->iBitmap = s.iBitmap;
        b->idCommand = s.idCommand;
        b->fsState = s.fsState;
        b->fsStyle = s.fsStyle;
        b->dwData = s.dwData;
        b->iString = s.iString;
        return TRUE;
      }
      case TB_COMMANDTOINDEX: return IndexOf(static_cast<int>(wParam));
      case TB_GETITEMRECT: {
        int index = static_cast<int>(wParam);
        auto* r = reinterpret_cast<LPRECT>(lParam);
        if (r == nullptr || index < 0 || index >= static_cast<int>(m_buttons.size())) return FALSE;
        const QRect& q = m_buttons[static_cast<size_t>(index)].rect;
        SetRect(r, q.left(), q.top(), q.right() + 1, q.bottom() + 1);
        return TRUE;
      }
      case TB_GETRECT: {
        int index = IndexOf(static_cast<int>(wParam));
        return index < 0 ? FALSE : Proc(h, TB_GETITEMRECT, static_cast<WPARAM>(index), lParam);
      }
      case TB_ENABLEBUTTON: return SetBit(static_cast<int>(wParam), TBSTATE_ENABLED, LOWORD(lParam) != 0);
      case TB_CHECKBUTTON: return SetBit(static_cast<int>(wParam), TBSTATE_CHECKED, LOWORD(lParam) != 0);
      case TB_PRESSBUTTON: return SetBit(static_cast<int>(wParam), TBSTATE_PRESSED, LOWORD(lParam) != 0);
      case TB_HIDEBUTTON: {
        LRESULT r = SetBit(static_cast<int>(wParam), TBSTATE_HIDDEN, LOWORD(lParam) != 0);
        Relayout();
        return r;
      }
      case TB_INDETERMINATE: return SetBit(static_cast<int>(wParam), TBSTATE_INDETERMINATE, LOWORD(lParam) != 0);
      case TB_MARKBUTTON: return SetBit(static_cast<int>(wParam), TBSTATE_MARKED, LOWORD(lParam) != 0);
      case TB_ISBUTTONENABLED: return (State(static_cast<int>(wParam)) & TBSTATE_ENABLED) != 0;
      case TB_ISBUTTONCHECKED: return (State(static_cast<int>(wParam)) & TBSTATE_CHECKED) != 0;
      case TB_ISBUTTONPRESSED: return (State(static_cast<int>(wParam)) & TBSTATE_PRESSED) != 0;
      case TB_ISBUTTONHIDDEN: return (State(static_cast<int>(wParam)) & TBSTATE_HIDDEN) != 0;
      case TB_SETSTATE: {
        int index = IndexOf(static_cast<int>(wParam));
        if (index < 0) return FALSE;
        m_buttons[static_cast<size_t>(index)].fsState = static_cast<BYTE>(LOWORD(lParam));
        Relayout();
        return TRUE;
      }
      case TB_GETSTATE: {
        int index = IndexOf(static_cast<int>(wParam));
        return index < 0 ? -1 : m_buttons[static_cast<size_t>(index)].fsState;
      }
      case TB_SETIMAGELIST: {
        HIMAGELIST old = m_images;
        m_images = reinterpret_cast<HIMAGELIST>(lParam);
        Relayout();
        return reinterpret_cast<LRESULT>(old);
      }
      case TB_GETIMAGELIST: return reinterpret_cast<LRESULT>(m_images);
      case TB_SETEXTENDEDSTYLE: {
        DWORD old = m_exStyle;
        m_exStyle = static_cast<DWORD>(lParam);
        Relayout();
        return old;
      }
      case TB_GETEXTENDEDSTYLE: return m_exStyle;
      case TB_SETSTYLE:
        h->style = static_cast<DWORD>(lParam);
        Relayout();
        return 0;
      case TB_GETSTYLE: return h->style;
      case TB_SETMAXTEXTROWS:
        m_maxTextRows = static_cast<int>(wParam);
        Relayout();
        return TRUE;
      case TB_GETTEXTROWS: return m_maxTextRows;
      case TB_GETROWS: return 1;
      case TB_SETROWS: return 0;
      case TB_GETMAXSIZE: {
        auto* s = reinterpret_cast<LPSIZE>(lParam);
        if (s == nullptr) return FALSE;
        QSize t = TotalSize();
        s->cx = t.width();
        s->cy = t.height();
        return TRUE;
      }
      case TB_GETHOTITEM: return m_hot;
      case TB_SETHOTITEM: {
        int old = m_hot;
        m_hot = static_cast<int>(static_cast<INT_PTR>(wParam));
        Repaint();
        return old;
      }
      case TB_SETPARENT: {
        HWND old = m_notify;
        m_notify = reinterpret_cast<HWND>(wParam);
        return reinterpret_cast<LRESULT>(old != nullptr ? old : h->parent);
      }
      case TB_GETBUTTONTEXT: {
        int index = IndexOf(static_cast<int>(wParam));
        if (index < 0) return -1;
        std::string t = Label(m_buttons[static_cast<size_t>(index)]);
        if (lParam != 0) std::memcpy(reinterpret_cast<char*>(lParam), t.c_str(), t.size() + 1);
        return static_cast<LRESULT>(t.size());
      }
      case TB_SETINDENT:
        m_indent = static_cast<int>(wParam);
        Relayout();
        return TRUE;
      case TB_AUTOSIZE: AutoSize(); return 0;
      case WM_SIZE: Relayout(); return 0;
      case WM_SETFONT:
        WindowBehaviour::Proc(h, message, wParam, lParam);
        Relayout();
        return 0;
      case WM_MOUSEMOVE: MouseMove(QPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam))); return 0;
      case WM_LBUTTONDOWN:
      case WM_LBUTTONDBLCLK: MouseDown(QPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam))); return 0;
      case WM_LBUTTONUP: MouseUp(QPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam))); return 0;
      case WM_ERASEBKGND: return 1;
      default: return WindowBehaviour::Proc(h, message, wParam, lParam);
    }
  }

  void Paint(QPainter* p, QWidget* w) {
    p->fillRect(w->rect(), ToQColor(GetSysColor(COLOR_BTNFACE)));
    if (m_h->style & WS_BORDER) {
      p->setPen(ToQColor(GetSysColor(COLOR_BTNSHADOW)));
      p->drawRect(w->rect().adjusted(0, 0, -1, -1));
    }
    p->setFont(WindowFont(m_h));
    QFontMetrics fm(p->font());
    for (int i = 0; i < static_cast<int>(m_buttons.size()); ++i) {
      const TbButton& b = m_buttons[static_cast<size_t>(i)];
      if (b.fsState & TBSTATE_HIDDEN) continue;
      QRect r = b.rect;
      if (b.fsStyle & TBSTYLE_SEP) {
        int x = r.center().x();
        p->setPen(ToQColor(GetSysColor(COLOR_BTNSHADOW)));
        p->drawLine(x, r.top() + 2, x, r.bottom() - 2);
        p->setPen(ToQColor(GetSysColor(COLOR_BTNHIGHLIGHT)));
        p->drawLine(x + 1, r.top() + 2, x + 1, r.bottom() - 2);
        continue;
      }
      bool enabled = (b.fsState & TBSTATE_ENABLED) != 0;
      bool down = (b.fsState & TBSTATE_PRESSED) || (m_pressed == i && m_pressedInside);
      bool checked = (b.fsState & TBSTATE_CHECKED) != 0;
      bool hot = enabled && m_hot == i;
      if (checked && !down) {
        p->fillRect(r.adjusted(1, 1, -1, -1), ToQColor(RGB(252, 252, 252)));
        p->fillRect(r.adjusted(1, 1, -1, -1), QBrush(ToQColor(GetSysColor(COLOR_3DLIGHT)), Qt::Dense4Pattern));
      }
      if (down || checked || hot) {
        bool sunken = down || checked;
        COLORREF tl = GetSysColor(sunken ? COLOR_BTNSHADOW : COLOR_BTNHIGHLIGHT);
        COLORREF br = GetSysColor(sunken ? COLOR_BTNHIGHLIGHT : COLOR_BTNSHADOW);
        p->setPen(ToQColor(tl));
        p->drawLine(r.topLeft(), r.topRight());
        p->drawLine(r.topLeft(), r.bottomLeft());
        p->setPen(ToQColor(br));
        p->drawLine(r.bottomLeft(), r.bottomRight());
        p->drawLine(r.topRight(), r.bottomRight());
      }
      int shift = (down || checked) ? 1 : 0;
      int imgX = r.left() + (r.width() - m_bitmap.width()) / 2 + shift;
      int imgY = r.top() + 3 + shift;
      if (m_images != nullptr && b.iBitmap >= 0) {
        HICON icon = ImageList_GetIcon(m_images, b.iBitmap, ILD_TRANSPARENT);
        if (const QImage* img = ImageOfIcon(icon)) {
          QPixmap pm = QPixmap::fromImage(*img);
          if (!enabled) {
            QStyleOption opt;
            opt.initFrom(w);
            pm = QApplication::style()->generatedIconPixmap(QIcon::Disabled, pm, &opt);
          }
          p->drawPixmap(imgX, imgY, pm);
        }
        DestroyIcon(icon);
      }
      std::string label = Label(b);
      if (!label.empty()) {
        QRect tr(r.left() + 2 + shift, imgY + m_bitmap.height() + 1, r.width() - 4,
                 fm.height() * std::max(1, m_maxTextRows));
        p->setPen(ToQColor(GetSysColor(enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT)));
        QString t = StripMnemonics(label);
        p->drawText(tr, Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine,
                    fm.elidedText(t, Qt::ElideRight, tr.width()));
      }
      if ((b.fsStyle & TBSTYLE_DROPDOWN) && (m_exStyle & TBSTYLE_EX_DRAWDDARROWS)) {
        int ax = r.right() - 8;
        int ay = r.center().y();
        p->setPen(ToQColor(GetSysColor(enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT)));
        for (int k = 0; k < 3; ++k) p->drawLine(ax + k, ay + k, ax + 4 - k, ay + k);
      }
    }
  }

  void Leave() {
    if (m_hot != -1) {
      m_hot = -1;
      Repaint();
    }
  }

  bool ToolTip(QHelpEvent* he) {
    if (!(m_h->style & TBSTYLE_TOOLTIPS)) return false;
    int i = ButtonAt(he->pos());
    if (i < 0 || (m_buttons[static_cast<size_t>(i)].fsStyle & TBSTYLE_SEP)) {
      QToolTip::hideText();
      return true;
    }
    const TbButton& b = m_buttons[static_cast<size_t>(i)];
    NMTTDISPINFO di = {};
    di.hdr.hwndFrom = m_h;
    di.hdr.idFrom = static_cast<UINT_PTR>(b.idCommand);
    di.hdr.code = TTN_GETDISPINFO;
    HWND parent = NotifyTarget();
    std::string text;
    if (IsLive(parent)) {
      SendMessage(parent, WM_NOTIFY, static_cast<WPARAM>(b.idCommand), reinterpret_cast<LPARAM>(&di));
      if (di.lpszText != nullptr && !IS_INTRESOURCE(di.lpszText)) {
        text = di.lpszText;
      } else if (di.lpszText != nullptr) {
        CString s;
        if (s.LoadString(static_cast<UINT>(reinterpret_cast<UINT_PTR>(di.lpszText)))) text = s.GetString();
      } else {
        di.szText[sizeof(di.szText) - 1] = '\0';
        text = di.szText;
      }
    }
    if (text.empty()) text = FromQt(StripMnemonics(Label(b)));
    if (!IsLive(m_h)) return true;
    QToolTip::showText(he->globalPos(), ToQt(text), m_h->outer, b.rect);
    return true;
  }

 private:
  TbButton FromTb(const TBBUTTON& t) const {
    TbButton b;
    b.iBitmap = t.iBitmap;
    b.idCommand = t.idCommand;
    b.fsState = t.fsState;
    b.fsStyle = t.fsStyle;
    b.dwData = t.dwData;
    b.iString = t.iString;
    return b;
  }

  std::string Label(const TbButton& b) const {
    if (b.fsStyle & TBSTYLE_SEP) return std::string();
    if (b.iString >= 0 && b.iString < static_cast<INT_PTR>(m_strings.size()))
      return m_strings[static_cast<size_t>(b.iString)];
    if (b.iString >= 0x10000) return reinterpret_cast<LPCSTR>(b.iString);
    return std::string();
  }

  LRESULT AddStrings(HINSTANCE hInst, LPARAM lParam) {
    int first = static_cast<int>(m_strings.size());
    if (hInst != nullptr) {
      char buf[512];
      if (LoadString(hInst, static_cast<UINT>(lParam), buf, sizeof(buf)) == 0) return -1;
      // A string resource holds the texts separated by its first character.
      std::string all = buf;
      if (all.empty()) return -1;
      char sep = all[0];
      size_t pos = 1;
      while (pos <= all.size()) {
        size_t next = all.find(sep, pos);
        if (next == std::string::npos) next = all.size();
        if (next > pos) m_strings.push_back(all.substr(pos, next - pos));
        pos = next + 1;
      }
      return first;
    }
    LPCSTR p = reinterpret_cast<LPCSTR>(lParam);
    if (p == nullptr) return -1;
    // Texts each ending in a zero byte, the list in a second one.
    while (*p != '\0') {
      m_strings.emplace_back(p);
      p += std::strlen(p) + 1;
    }
    Relayout();
    return first;
  }

  int IndexOf(int id) const {
    for (int i = 0; i < static_cast<int>(m_buttons.size()); ++i) {
      const TbButton& b = m_buttons[static_cast<size_t>(i)];
      if (b.idCommand == id && !(b.fsStyle & TBSTYLE_SEP)) return i;
    }
    return -1;
  }

  int State(int id) const {
    int i = IndexOf(id);
    return i < 0 ? 0 : m_buttons[static_cast<size_t>(i)].fsState;
  }

  LRESULT SetBit(int id, BYTE bit, bool on) {
    int i = IndexOf(id);
    if (i < 0) return FALSE;
    BYTE& s = m_buttons[static_cast<size_t>(i)].fsState;
    s = on ? static_cast<BYTE>(s | bit) : static_cast<BYTE>(s & ~bit);
    Repaint();
    return TRUE;
  }

  HWND NotifyTarget() const { return m_notify != nullptr ? m_notify : m_h->parent; }

  QSize ButtonSize() const {
    const QFont font = WindowFont(m_h);
    QFontMetrics fm(font);
    int textW = 0;
    bool anyText = false;
    for (const TbButton& b : m_buttons) {
      std::string t = Label(b);
      if (t.empty()) continue;
      anyText = true;
      textW = std::max(textW, LabelWidth(font, fm, t));
    }
    int w = std::max(m_bitmap.width() + 7, anyText ? textW + 8 : 0);
    if (m_minWidth > 0 || m_maxWidth > 0) {
      w = std::max(w, static_cast<int>(m_minWidth));
      if (m_maxWidth >= m_minWidth && m_maxWidth > 0) w = std::min(w, static_cast<int>(m_maxWidth));
    }
    int h = m_bitmap.height() + 6 + (anyText && m_maxTextRows > 0 ? fm.height() * m_maxTextRows + 2 : 0);
    if (m_buttonSize.isValid() && !m_buttonSize.isEmpty()) {
      w = std::max(w, m_buttonSize.width());
      h = std::max(h, m_buttonSize.height());
    }
    return QSize(w, h);
  }

  // The width of a label in the font, measured once: the buttons' size is
  // asked at every layout, paint and size query, the labels seldom change.
  int LabelWidth(const QFont& font, const QFontMetrics& fm, const std::string& label) const {
    if (!(font == m_labelFont)) {
      m_labelFont = font;
      m_labelWidths.clear();
    }
    auto it = m_labelWidths.find(label);
    if (it != m_labelWidths.end()) return it->second;
    int w = fm.horizontalAdvance(StripMnemonics(label));
    m_labelWidths.emplace(label, w);
    return w;
  }

  QSize TotalSize() const {
    QSize bs = ButtonSize();
    int x = m_indent + Inset();
    for (const TbButton& b : m_buttons) {
      if (b.fsState & TBSTATE_HIDDEN) continue;
      x += (b.fsStyle & TBSTYLE_SEP) ? SeparatorWidth(b) : bs.width();
    }
    return QSize(x + Inset(), bs.height() + 2 * Inset() + 2);
  }

  int Inset() const { return (m_h->style & WS_BORDER) ? 1 : 0; }
  static int SeparatorWidth(const TbButton& b) { return b.iBitmap > 0 ? b.iBitmap : 8; }

  void Relayout() {
    if (m_h == nullptr) return;
    QSize bs = ButtonSize();
    int x = m_indent + Inset();
    int y = Inset() + 2;
    for (TbButton& b : m_buttons) {
      if (b.fsState & TBSTATE_HIDDEN) {
        b.rect = QRect(x, y, 0, bs.height());
        continue;
      }
      int w = (b.fsStyle & TBSTYLE_SEP) ? SeparatorWidth(b) : bs.width();
      b.rect = QRect(x, y, w, bs.height());
      x += w;
    }
    Repaint();
  }

  void AutoSize() {
    if (m_h == nullptr || m_h->outer == nullptr || (m_h->style & CCS_NORESIZE) || !IsLive(m_h->parent)) {
      Relayout();
      return;
    }
    Relayout();
    RECT pr;
    GetClientRect(m_h->parent, &pr);
    QSize t = TotalSize();
    int width = (m_h->style & CCS_VERT) ? t.width() : pr.right - pr.left;
    int top = (m_h->style & 0x3) == CCS_BOTTOM ? pr.bottom - t.height() : 0;
    QRect g = m_h->outer->geometry();
    if (m_h->style & CCS_NOPARENTALIGN) {
      SetWindowPos(m_h, nullptr, g.x(), g.y(), width, t.height(), SWP_NOZORDER | SWP_NOACTIVATE);
    } else {
      SetWindowPos(m_h, nullptr, 0, (m_h->style & CCS_NOMOVEY) ? g.y() : top, width, t.height(),
                   SWP_NOZORDER | SWP_NOACTIVATE);
    }
  }

  void Repaint() {
    if (m_h != nullptr && m_h->outer != nullptr) m_h->outer->update();
  }

  int ButtonAt(const QPoint& pt) const {
    for (int i = 0; i < static_cast<int>(m_buttons.size()); ++i) {
      const TbButton& b = m_buttons[static_cast<size_t>(i)];
      if (!(b.fsState & TBSTATE_HIDDEN) && b.rect.contains(pt)) return i;
    }
    return -1;
  }

  void MouseMove(const QPoint& pt) {
    int i = ButtonAt(pt);
    if (i >= 0 && (m_buttons[static_cast<size_t>(i)].fsStyle & TBSTYLE_SEP)) i = -1;
    bool inside = m_pressed >= 0 && i == m_pressed;
    if (i != m_hot || inside != m_pressedInside) {
      m_hot = i;
      m_pressedInside = inside;
      Repaint();
    }
  }

  void MouseDown(const QPoint& pt) {
    int i = ButtonAt(pt);
    if (i < 0) return;
    const TbButton& b = m_buttons[static_cast<size_t>(i)];
    if ((b.fsStyle & TBSTYLE_SEP) || !(b.fsState & TBSTATE_ENABLED)) return;
    if ((b.fsStyle & TBSTYLE_DROPDOWN) && (m_exStyle & TBSTYLE_EX_DRAWDDARROWS) && pt.x() >= b.rect.right() - 12) {
      NMTOOLBAR nm = {};
      nm.iItem = b.idCommand;
      SetRect(&nm.rcButton, b.rect.left(), b.rect.top(), b.rect.right() + 1, b.rect.bottom() + 1);
      NotifyParentNM(m_h, &nm.hdr, TBN_DROPDOWN);
      return;
    }
    m_pressed = i;
    m_pressedInside = true;
    Repaint();
  }

  void MouseUp(const QPoint& pt) {
    int i = m_pressed;
    m_pressed = -1;
    bool inside = i >= 0 && ButtonAt(pt) == i;
    m_pressedInside = false;
    Repaint();
    if (!inside) return;
    TbButton& b = m_buttons[static_cast<size_t>(i)];
    if (!(b.fsState & TBSTATE_ENABLED)) return;
    if ((b.fsStyle & TBSTYLE_CHECKGROUP) == TBSTYLE_CHECKGROUP) {
      // A check group: this one pressed, the others of the group released.
      int first = i;
      while (first > 0 && IsGroupMember(first - 1)) --first;
      int last = i;
      while (last + 1 < static_cast<int>(m_buttons.size()) && IsGroupMember(last + 1)) ++last;
      for (int k = first; k <= last; ++k) {
        TbButton& o = m_buttons[static_cast<size_t>(k)];
        if (!(o.fsStyle & TBSTYLE_SEP)) o.fsState = static_cast<BYTE>(o.fsState & ~TBSTATE_CHECKED);
      }
      b.fsState |= TBSTATE_CHECKED;
    } else if (b.fsStyle & TBSTYLE_CHECK) {
      b.fsState ^= TBSTATE_CHECKED;
    }
    int id = b.idCommand;
    HWND h = m_h;
    HWND target = NotifyTarget();
    if (IsLive(target)) SendMessage(target, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(h));
    // The toolbar may be gone now (rebuilt by its parent): nothing more.
  }

  bool IsGroupMember(int k) const {
    const TbButton& o = m_buttons[static_cast<size_t>(k)];
    if (o.fsStyle & TBSTYLE_SEP) return true;  // a separator does not split the group
    return (o.fsStyle & TBSTYLE_CHECKGROUP) == TBSTYLE_CHECKGROUP;
  }

  HWND m_h = nullptr;
  HWND m_notify = nullptr;
  std::vector<TbButton> m_buttons;
  std::vector<std::string> m_strings;
  HIMAGELIST m_images = nullptr;
  QSize m_bitmap{16, 15};
  QSize m_buttonSize;
  // Label widths in m_labelFont (LabelWidth).
  mutable QFont m_labelFont;
  mutable std::map<std::string, int> m_labelWidths;
  WORD m_minWidth = 0;
  WORD m_maxWidth = 0;
  DWORD m_exStyle = 0;
  int m_maxTextRows = 1;
  int m_indent = 0;
  int m_hot = -1;
  int m_pressed = -1;
  bool m_pressedInside = false;
};

void ToolBarWidget::paintEvent(QPaintEvent*) {
  QPainter p(this);
  m_b->Paint(&p, this);
}
void ToolBarWidget::leaveEvent(QEvent*) { m_b->Leave(); }
bool ToolBarWidget::event(QEvent* e) {
  if (e->type() == QEvent::ToolTip) return m_b->ToolTip(static_cast<QHelpEvent*>(e));
  return QWidget::event(e);
}

}  // namespace

std::unique_ptr<WindowBehaviour> MakeToolBarBehaviour() { return std::make_unique<ToolBarBehaviour>(); }

}  // namespace zel
