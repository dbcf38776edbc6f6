// TabControl.cpp - the "SysTabControl32" class of the Qt backend: a row of
// tabs above a display area in which the program places its own windows.
//
// In platform/qt. TCN_SELCHANGING (which may refuse) and TCN_SELCHANGE
// go to the parent only when the user picks a tab; TCM_SETCURSEL and
// TCM_INSERTITEM send nothing, as on Windows. With the focus, Left, Right,
// Home and End pick a tab as a click does; the focus shows as a dotted
// rectangle around the selected tab's label while the window shows its
// focus cues (WindowFocus.cpp), never as the style's own.
#include "WindowImpl_p.h"

#include <QEvent>
#include <QFrame>
#include <QStyleOptionTab>
#include <QStylePainter>
#include <QTabBar>

namespace zel {
namespace {

// The row of tabs, drawn without the style's focus; the selected tab last,
// as it overlaps its neighbours.
class CueTabBar : public QTabBar {
 public:
  CueTabBar(HWND h, QWidget* parent) : QTabBar(parent), m_h(h) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    QStylePainter p(this);
    const int cur = currentIndex();
    for (int i = 0; i < count(); ++i) {
      if (i != cur) PaintTab(&p, i);
    }
    if (cur < 0) return;
    QStyleOptionTab opt = PaintTab(&p, cur);
    if (ShowsFocusCue(m_h)) {
      QRect label = style()->subElementRect(QStyle::SE_TabBarTabText, &opt, this).adjusted(-3, -1, 3, 1);
      PaintFocusRect(&p, label.intersected(opt.rect.adjusted(2, 2, -2, -1)));
    }
  }

 private:
  QStyleOptionTab PaintTab(QStylePainter* p, int i) const {
    QStyleOptionTab opt;
    initStyleOption(&opt, i);
    opt.state &= ~(QStyle::State_HasFocus | QStyle::State_KeyboardFocusChange);
    p->drawControl(QStyle::CE_TabBarTab, opt);
    return opt;
  }

  HWND m_h;
};

struct TabItem {
  std::string text;
  LPARAM lParam = 0;
  int image = -1;
};

class TabBehaviour : public WindowBehaviour {
 public:
  void Create(HWND h, QWidget* parent, const CREATESTRUCT&) override {
    m_h = h;
    auto* box = new QWidget(parent);
    m_panel = new QFrame(box);
    m_panel->setFrameStyle(QFrame::StyledPanel | QFrame::Raised);
    m_bar = new CueTabBar(h, box);
    m_bar->setDrawBase(false);
    m_bar->setExpanding(false);
    m_bar->setUsesScrollButtons(!(h->style & TCS_MULTILINE));
    box->setFocusPolicy(Qt::NoFocus);
    m_bar->setFocusPolicy((h->style & TCS_FOCUSNEVER) ? Qt::NoFocus : Qt::StrongFocus);
    QObject::connect(m_bar, &QTabBar::currentChanged, m_bar, [this](int index) { Changed(index); });
    h->outer = box;
    h->client = box;
    box->installEventFilter(&m_resizer);
    m_resizer.owner = this;
  }

  UINT DialogCode(HWND, WPARAM, LPARAM) const override { return DLGC_WANTARROWS; }

  void ShowFont(HWND h) override {
    if (h->outer != nullptr) h->outer->setFont(WindowFont(h));
    Layout();
  }

  LRESULT Proc(HWND h, UINT message, WPARAM wParam, LPARAM lParam) override {
    int n = static_cast<int>(m_items.size());
    int i = static_cast<int>(static_cast<INT_PTR>(wParam));
    switch (message) {
      case TCM_GETITEMCOUNT: return n;
      case TCM_INSERTITEM: {
        auto* ti = reinterpret_cast<const TCITEM*>(lParam);
        if (ti == nullptr) return -1;
        TabItem item;
        if ((ti->mask & TCIF_TEXT) && ti->pszText != nullptr) item.text = ti->pszText;
        if (ti->mask & TCIF_PARAM) item.lParam = ti->lParam;
        if (ti->mask & TCIF_IMAGE) item.image = ti->iImage;
        int index = std::max(0, std::min(i, n));
        m_items.insert(m_items.begin() + index, item);
        QuietScope q(m_quiet);
        m_bar->insertTab(index, StripMnemonics(item.text));
        if (n == 0) {
          m_bar->setCurrentIndex(0);
          m_cur = 0;
        } else if (m_cur >= index) {
          ++m_cur;
          m_bar->setCurrentIndex(m_cur);
        }
        Layout();
        return index;
      }
      case TCM_DELETEITEM: {
        if (i < 0 || i >= n) return FALSE;
        m_items.erase(m_items.begin() + i);
        QuietScope q(m_quiet);
        m_bar->removeTab(i);
        if (m_cur == i) {
          m_cur = -1;
          m_bar->setCurrentIndex(-1);
        } else if (m_cur > i) {
          --m_cur;
        }
        return TRUE;
      }
      case TCM_DELETEALLITEMS: {
        m_items.clear();
        QuietScope q(m_quiet);
        while (m_bar->count() > 0) m_bar->removeTab(0);
        m_cur = -1;
        return TRUE;
      }
      case TCM_GETITEM: {
        auto* ti = reinterpret_cast<TCITEM*>(lParam);
        if (ti == nullptr || i < 0 || i >= n) return FALSE;
        const TabItem& item = m_items[static_cast<size_t>(i)];
        if ((ti->mask & TCIF_TEXT) && ti->pszText != nullptr && ti->cchTextMax > 0)
          lstrcpyn(ti->pszText, item.text.c_str(), ti->cchTextMax);
        if (ti->mask & TCIF_PARAM) ti->lParam = item.lParam;
        if (ti->mask & TCIF_IMAGE) ti->iImage = item.image;
        return TRUE;
      }
      case TCM_SETITEM: {
        auto* ti = reinterpret_cast<const TCITEM*>(lParam);
        if (ti == nullptr || i < 0 || i >= n) return FALSE;
        TabItem& item = m_items[static_cast<size_t>(i)];
        if ((ti->mask & TCIF_TEXT) && ti->pszText != nullptr) {
          item.text = ti->pszText;
          m_bar->setTabText(i, StripMnemonics(item.text));
        }
        if (ti->mask & TCIF_PARAM) item.lParam = ti->lParam;
        if (ti->mask & TCIF_IMAGE) item.image = ti->iImage;
        Layout();
        return TRUE;
      }
      case TCM_GETCURSEL: return m_cur;
      case TCM_SETCURSEL: {
        int old = m_cur;
        if (i < 0 || i >= n) return -1;
        QuietScope q(m_quiet);
        m_cur = i;
        m_bar->setCurrentIndex(i);
        return old;
      }
      case TCM_GETCURFOCUS: return m_cur;
      case TCM_SETCURFOCUS: return Proc(h, TCM_SETCURSEL, wParam, lParam);
      case TCM_GETITEMRECT: {
        auto* r = reinterpret_cast<LPRECT>(lParam);
        if (r == nullptr || i < 0 || i >= n) return FALSE;
        QRect tr = m_bar->tabRect(i).translated(m_bar->pos());
        SetRect(r, tr.left(), tr.top(), tr.right() + 1, tr.bottom() + 1);
        return TRUE;
      }
      case TCM_HITTEST: {
        auto* hi = reinterpret_cast<TCHITTESTINFO*>(lParam);
        if (hi == nullptr) return -1;
        int idx = m_bar->tabAt(m_bar->mapFrom(h->outer, QPoint(hi->pt.x, hi->pt.y)));
        hi->flags = idx >= 0 ? TCHT_ONITEMLABEL : TCHT_NOWHERE;
        return idx;
      }
      case TCM_ADJUSTRECT: {
        auto* r = reinterpret_cast<LPRECT>(lParam);
        if (r == nullptr) return 0;
        int top = BarHeight();
        if (wParam) {
          r->left -= 4;
          r->right += 4;
          r->top -= top + 2;
          r->bottom += 4;
        } else {
          r->left += 4;
          r->right -= 4;
          r->top += top + 2;
          r->bottom -= 4;
        }
        return 0;
      }
      case TCM_SETIMAGELIST: {
        HIMAGELIST old = m_images;
        m_images = reinterpret_cast<HIMAGELIST>(lParam);
        return reinterpret_cast<LRESULT>(old);
      }
      case TCM_GETIMAGELIST: return reinterpret_cast<LRESULT>(m_images);
      case TCM_SETITEMSIZE: return 0;
      case WM_KEYDOWN: {
        int target = -1;
        if (!KeyTarget(static_cast<UINT>(wParam), n, &target)) return WindowBehaviour::Proc(h, message, wParam, lParam);
        // As a click: TCN_SELCHANGING (which may refuse), TCN_SELCHANGE.
        if (target >= 0 && target < n && target != m_cur) m_bar->setCurrentIndex(target);
        return 0;
      }
      default: return WindowBehaviour::Proc(h, message, wParam, lParam);
    }
  }

  void Layout() {
    if (m_h == nullptr || m_h->outer == nullptr) return;
    QSize s = m_h->outer->size();
    int bh = BarHeight();
    m_bar->setGeometry(2, 0, std::max(0, s.width() - 4), bh);
    m_panel->setGeometry(0, bh - 1, s.width(), std::max(0, s.height() - bh + 1));
    m_panel->lower();
  }

 private:
  struct Resizer : QObject {
    TabBehaviour* owner = nullptr;
    bool eventFilter(QObject*, QEvent* e) override {
      if (e->type() == QEvent::Resize && owner != nullptr) owner->Layout();
      return false;
    }
  };

  int BarHeight() const { return m_bar->sizeHint().height(); }

  // The tab a key moves to (no wrap at either end); false for a key that
  // moves nothing.
  bool KeyTarget(UINT vk, int n, int* pTarget) const {
    switch (vk) {
      case VK_LEFT: *pTarget = m_cur - 1; return true;
      case VK_RIGHT: *pTarget = m_cur + 1; return true;
      case VK_HOME: *pTarget = 0; return true;
      case VK_END: *pTarget = n - 1; return true;
      default: return false;
    }
  }

  void Changed(int index) {
    if (m_quiet || !IsLive(m_h)) return;
    HWND h = m_h;
    int old = m_cur;
    if (index == old) return;
    NMHDR hdr = {};
    if (NotifyParentNM(h, &hdr, TCN_SELCHANGING) != 0) {
      // The parent refused: back to the old tab.
      if (!IsLive(h)) return;
      QuietScope q(m_quiet);
      m_bar->setCurrentIndex(old);
      return;
    }
    if (!IsLive(h)) return;
    m_cur = index;
    NMHDR hdr2 = {};
    NotifyParentNM(h, &hdr2, TCN_SELCHANGE);
  }

  HWND m_h = nullptr;
  QTabBar* m_bar = nullptr;
  QFrame* m_panel = nullptr;
  Resizer m_resizer;
  std::vector<TabItem> m_items;
  int m_cur = -1;
  bool m_quiet = false;
  HIMAGELIST m_images = nullptr;
};

}  // namespace

std::unique_ptr<WindowBehaviour> MakeTabBehaviour() { return std::make_unique<TabBehaviour>(); }

}  // namespace zel
