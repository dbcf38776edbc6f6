// Menu.cpp - menus of the Qt backend: the menu model (items, pop-ups,
// states, texts), menu templates, and the menu bar of a window that shows a
// menu and sends WM_COMMAND for its items.
//
// In platform/qt. The model needs no toolkit: menus can be loaded,
// changed and read without a display. A menu bar is brought up to date
// from the model whenever its menu (or a sub-menu) changes, and a pop-up
// after WM_INITMENUPOPUP, so the bar always shows the model.
#include "LiveHandles_p.h"
#include "ResourceTemplate_p.h"
#include "TestSeams_p.h"
#include "WindowImpl_p.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include <cstring>
#include <functional>
#include <unordered_map>

// The model of one menu: its items in display order, the menu holding it as a pop-up, and the
// window whose bar shows it. DestroyMenu frees it together with every live pop-up below it.
struct HMENU__ {
  struct Item {
    UINT flags = 0;  // MF_ type and state bits (MF_POPUP, MF_SEPARATOR, MF_GRAYED, MF_CHECKED...)
    UINT id = 0;
    std::string text;
    // Only meaningful while flags holds MF_POPUP. Destroying this menu destroys that sub-menu too.
    HMENU sub = nullptr;
    // Stored and returned through MIIM_DATA only; nothing shown depends on it.
    ULONG_PTR data = 0;
  };
  std::vector<Item> items;
  // True for menus made by CreatePopupMenu or for template sub-menus, and set again whenever a
  // menu is attached as a pop-up entry.
  bool popup = false;
  HMENU parent = nullptr;       // the menu whose pop-up entry this is
  HWND bar = nullptr;           // the window whose menu bar shows this menu
  CMenu* pPermanent = nullptr;  // the program's CMenu attached to it
  CMenu* pTemp = nullptr;       // a temporary wrapper, owned
};

namespace zel {
namespace {
// Every handle check goes through this registry, so a function given a destroyed or unknown HMENU
// fails without reading it.
LiveHandles<HMENU> s_menus;
bool IsLiveMenu(HMENU h) { return s_menus.Contains(h); }

// The menu is registered before it is returned, so IsLiveMenu accepts it at once.
HMENU NewMenu(bool popup) {
  auto* m = new HMENU__;
  m->popup = popup;
  s_menus.Add(m);
  return m;
}

// Together these form the mask of bits an item keeps. Selector bits such as MF_BYPOSITION only
// choose the item and are dropped.
const UINT kStateBits = MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_HILITE | MF_DEFAULT;
const UINT kTypeBits = MF_SEPARATOR | MF_POPUP | MF_BITMAP | MF_OWNERDRAW | MF_MENUBREAK | MF_MENUBARBREAK | MF_HELP;

void RebuildBar(HWND hWnd);

// The window showing the menu (through its chain of parents), if any.
HWND BarOwner(HMENU h) {
  // The walk stops at a null or destroyed parent. For example, an Edit pop-up has bar null, but
  // its parent is the window's menu, so the window is returned.
  for (HMENU m = h; IsLiveMenu(m); m = m->parent) {
    if (m->bar != nullptr) return m->bar;
  }
  return nullptr;
}

// Every change to the model ends here, so a visible bar is brought up to date at once. A menu
// shown nowhere costs nothing more.
void Changed(HMENU h) {
  HWND owner = BarOwner(h);
  if (IsLive(owner)) RebuildBar(owner);
}

// An item by position or (depth first) by command; the menu holding it in
// *pOwner.
HMENU__::Item* FindItem(HMENU h, UINT uItem, UINT uFlags, HMENU* pOwner, int* pPos) {
  if (!IsLiveMenu(h)) return nullptr;
  // A position is looked up in h alone, with no descent; a position past the end gives null.
  if (uFlags & MF_BYPOSITION) {
    if (uItem >= h->items.size()) return nullptr;
    if (pOwner != nullptr) *pOwner = h;
    if (pPos != nullptr) *pPos = static_cast<int>(uItem);
    return &h->items[uItem];
  }
  // Pop-ups are searched before the items after them, so the first match in depth-first order
  // wins. Pop-up entries (id -1) and separators are never matched by command.
  for (size_t i = 0; i < h->items.size(); ++i) {
    HMENU__::Item& it = h->items[i];
    if (it.flags & MF_POPUP) {
      // The recursive call sets *pOwner to the sub-menu, so callers edit the vector that really
      // holds the item.
      if (HMENU__::Item* found = FindItem(it.sub, uItem, uFlags, pOwner, pPos)) return found;
      continue;
    }
    if (!(it.flags & MF_SEPARATOR) && it.id == uItem) {
      if (pOwner != nullptr) *pOwner = h;
      if (pPos != nullptr) *pPos = static_cast<int>(i);
      return &it;
    }
  }
  return nullptr;
}

// Rewrites one item from MF_ flags and the id or sub-menu argument, as ModifyMenu and InsertMenu
// pass them. owner becomes the parent of a new pop-up.
void SetItem(HMENU owner, HMENU__::Item& it, UINT uFlags, UINT_PTR uIDNewItem, LPCSTR lpNewItem) {
  // The replaced pop-up is remembered before the flags change, so that it can be destroyed below.
  HMENU oldSub = (it.flags & MF_POPUP) ? it.sub : nullptr;
  it.flags = uFlags & (kStateBits | kTypeBits);
  if (uFlags & MF_POPUP) {
    // With MF_POPUP, uIDNewItem carries the sub-menu handle, and the id becomes -1, which
    // GetMenuItemID reports for pop-ups.
    it.sub = reinterpret_cast<HMENU>(uIDNewItem);
    it.id = static_cast<UINT>(-1);
    if (IsLiveMenu(it.sub)) {
      it.sub->parent = owner;
      it.sub->popup = true;
    }
  } else {
    it.sub = nullptr;
    it.id = static_cast<UINT>(uIDNewItem);
  }
  // Destroyed only after the new sub is set, so setting the same sub-menu again keeps it alive.
  if (oldSub != nullptr && oldSub != it.sub) DestroyMenu(oldSub);
  // Bitmap and owner-draw items keep their previous text, and separators lose theirs. For example,
  // ModifyMenu with MF_BITMAP leaves the old label readable through GetMenuString.
  if (!(uFlags & (MF_SEPARATOR | MF_BITMAP | MF_OWNERDRAW))) {
    it.text = lpNewItem != nullptr ? lpNewItem : "";
  } else if (uFlags & MF_SEPARATOR) {
    it.text.clear();
  }
}

// ---- templates ----
bool ReadLevel(const BYTE* p, size_t size, size_t* pos, HMENU menu, int depth) {
  // A template nested more than 16 levels below the top menu is rejected.
  if (depth > 16) return false;
  for (;;) {
    // Each field is read only after checking that enough bytes remain. A false return makes the
    // caller destroy the partly built menu.
    if (size - *pos < 2) return false;
    WORD flags;
    std::memcpy(&flags, p + *pos, 2);
    *pos += 2;
    WORD id = 0;
    // Each item is a flags word, then an id word for commands only, then UTF-16 text ending in a
    // zero word.
    if (!(flags & MF_POPUP)) {
      if (size - *pos < 2) return false;
      std::memcpy(&id, p + *pos, 2);
      *pos += 2;
    }
    std::u16string text;
    for (;;) {
      if (size - *pos < 2) return false;
      WORD w;
      std::memcpy(&w, p + *pos, 2);
      *pos += 2;
      if (w == 0) break;
      text.push_back(static_cast<char16_t>(w));
    }
    std::string t;
    for (char16_t c : text) {
      // Characters without a single-byte mapping (b <= 0) become '?'.
      int b = UnicodeToCp1252(c);
      t.push_back(b > 0 ? static_cast<char>(b) : '?');
    }
    HMENU__::Item it;
    it.text = t;
    it.flags = flags & (kStateBits | kTypeBits);
    if (flags & MF_POPUP) {
      // The sub-menu is linked into the tree before its items are read, so if reading fails,
      // destroying the top menu frees it too.
      HMENU sub = NewMenu(true);
      sub->parent = menu;
      it.sub = sub;
      it.id = static_cast<UINT>(-1);
      menu->items.push_back(it);
      if (!ReadLevel(p, size, pos, sub, depth + 1)) return false;
    } else {
      it.id = id;
      // A command with id 0 and empty text is stored as a separator.
      if (id == 0 && t.empty()) it.flags |= MF_SEPARATOR;
      menu->items.push_back(it);
    }
    // MF_END marks the last item of this level. Returning lets the caller continue after the
    // pop-up it was reading.
    if (flags & MF_END) return true;
  }
}

// ---- the menu bar ----
// The toolkit's menus mirror the model. A pass over a menu keeps every
// action whose item is still of the same kind at the same place (a command,
// a separator, the same pop-up) and only brings its text and states up to
// date; only when that shape changes are the old actions and menus deleted
// and the menu built anew. So enabling, checking or renaming an item adds no
// toolkit objects, however often it happens.
const char kMenuProperty[] = "zelMenu";  // a pop-up's HMENU
const char kPosProperty[] = "zelPos";    // its position in the parent menu

void SyncMenu(QWidget* target, HMENU h, HWND owner);

// A menu bar shows no separators.
bool Shows(const QWidget* target, const HMENU__::Item& it) {
  // SyncMenu counts only the items shown here, so on a bar the actions line up with the
  // non-separator items.
  return !(it.flags & MF_SEPARATOR) || qobject_cast<const QMenu*>(target) != nullptr;
}

// Decides whether an existing action may be reused: it must be the same kind of item, and for a
// pop-up the same HMENU stored in kMenuProperty. Text and states do not count.
bool Matches(const QAction* a, const HMENU__::Item& it) {
  if (it.flags & MF_SEPARATOR) return a->isSeparator();
  if (a->isSeparator()) return false;
  const QMenu* m = a->menu();
  if (!(it.flags & MF_POPUP)) return m == nullptr;
  return m != nullptr && m->property(kMenuProperty).value<quintptr>() == reinterpret_cast<quintptr>(it.sub);
}

// The pop-up whose aboutToShow is being answered (WM_INITMENUPOPUP), if any.
QMenu* s_showing = nullptr;

// The actions and pop-ups a menu made for its items go with them at once;
// only a pop-up in the middle of showing itself (or holding the one that
// is) goes when control is back in the event loop.
void DropActions(QWidget* target) {
  for (QAction* a : target->actions()) {
    target->removeAction(a);
    if (QMenu* m = a->menu()) {
      // Only pop-ups this target created are deleted; any others are merely detached.
      if (m->parent() != target) continue;
      // deleteLater keeps the menu alive until the aboutToShow handler that is running returns.
      if (s_showing != nullptr && (m == s_showing || m->isAncestorOf(s_showing))) {
        m->deleteLater();
      } else {
        delete m;
      }
    } else if (a->parent() == target) {
      delete a;
    }
  }
}

void UpdateAction(QAction* a, const HMENU__::Item& it, int pos, HWND owner) {
  // Separators have no text or state to bring up to date.
  if (it.flags & MF_SEPARATOR) return;
  const QString text = ToQt(it.text);
  const bool enabled = !(it.flags & (MF_GRAYED | MF_DISABLED));
  // A pop-up's entry is refreshed and its sub-menu synced recursively, so one call updates a whole
  // tree.
  if (QMenu* sub = a->menu()) {
    if (sub->title() != text) sub->setTitle(text);
    sub->setEnabled(enabled);
    // Refreshed on every pass because an insertion before the pop-up shifts its position;
    // aboutToShow reads it back for WM_INITMENUPOPUP.
    sub->setProperty(kPosProperty, pos);
    if (IsLiveMenu(it.sub)) SyncMenu(sub, it.sub, owner);
    return;
  }
  // The text is compared first, so an unchanged label sets nothing.
  if (a->text() != text) a->setText(text);
  a->setEnabled(enabled);
  // An item is checkable only while checked, so an unchecked item shows no check box.
  a->setCheckable((it.flags & MF_CHECKED) != 0);
  a->setChecked((it.flags & MF_CHECKED) != 0);
  // The triggered handler reads the id at click time, so an id changed by SetMenuItemInfo reaches
  // WM_COMMAND without a rebuild.
  a->setData(QVariant::fromValue(it.id));
}

// i is the model index and is used as the position even on a bar. For example, a pop-up after a
// skipped separator at index 1 gets position 2.
void AddItems(QWidget* target, HMENU h, HWND owner) {
  for (size_t i = 0; i < h->items.size(); ++i) {
    const HMENU__::Item& it = h->items[i];
    if (!Shows(target, it)) continue;
    if (it.flags & MF_SEPARATOR) {
      static_cast<QMenu*>(target)->addSeparator();
      continue;
    }
    if (it.flags & MF_POPUP) {
      auto* sub = new QMenu(target);
      HMENU hs = it.sub;
      sub->setProperty(kMenuProperty, QVariant::fromValue(reinterpret_cast<quintptr>(hs)));
      // The window and the menu may be destroyed while the QMenu lives, so the captured handles
      // are checked on every show.
      QObject::connect(sub, &QMenu::aboutToShow, sub, [sub, hs, owner] {
        if (!IsLive(owner) || !IsLiveMenu(hs)) return;
        const int pos = sub->property(kPosProperty).toInt();
        // The outer value is saved and restored, so a pop-up shown while another is being answered
        // leaves s_showing as it found it.
        QMenu* outer = s_showing;
        s_showing = sub;
        // SendMessage returns only after the program's handler has enabled or checked items, so
        // SyncMenu then shows the result. The low word carries the position, the high word FALSE.
        SendMessage(owner, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(hs), MAKELPARAM(pos, FALSE));
        // Checked again because the handler may have destroyed the window or the menu.
        if (IsLive(owner) && IsLiveMenu(hs)) SyncMenu(sub, hs, owner);
        s_showing = outer;
      });
      if (auto* bar = qobject_cast<QMenuBar*>(target)) {
        bar->addMenu(sub);
      } else {
        static_cast<QMenu*>(target)->addMenu(sub);
      }
      // Through SyncMenu, this also fills the new, empty pop-up with its items.
      UpdateAction(sub->menuAction(), it, static_cast<int>(i), owner);
      continue;
    }
    auto* a = new QAction(target);
    // PostMessage queues WM_COMMAND for the window instead of handling it inside the triggered
    // signal.
    QObject::connect(a, &QAction::triggered, a, [a, owner] {
      if (IsLive(owner)) PostMessage(owner, WM_COMMAND, MAKEWPARAM(a->data().toUInt(), 0), 0);
    });
    UpdateAction(a, it, static_cast<int>(i), owner);
    target->addAction(a);
  }
}

// Checking an item keeps the count and the kinds, so only UpdateAction runs. Inserting one changes
// the count, so the menu is rebuilt. [Open, separator, Exit] gives 3 actions in a QMenu and 2 on a
// bar.
void SyncMenu(QWidget* target, HMENU h, HWND owner) {
  const QList<QAction*> actions = target->actions();
  std::vector<size_t> shown;
  for (size_t i = 0; i < h->items.size(); ++i) {
    if (Shows(target, h->items[i])) shown.push_back(i);
  }
  bool same = static_cast<size_t>(actions.size()) == shown.size();
  for (size_t k = 0; same && k < shown.size(); ++k)
    same = Matches(actions[static_cast<qsizetype>(k)], h->items[shown[k]]);
  if (!same) {
    DropActions(target);
    AddItems(target, h, owner);
    return;
  }
  for (size_t k = 0; k < shown.size(); ++k)
    UpdateAction(actions[static_cast<qsizetype>(k)], h->items[shown[k]], static_cast<int>(shown[k]), owner);
}

void RebuildBar(HWND hWnd) {
  // A window without an outer widget gets no bar.
  if (!IsLive(hWnd) || hWnd->outer == nullptr) return;
  HMENU h = hWnd->hMenu;
  // If there is no menu or it was destroyed, the bar is removed and the frame laid out again
  // without it.
  if (!IsLiveMenu(h)) {
    if (hWnd->menuBar != nullptr) {
      hWnd->menuBar->deleteLater();
      hWnd->menuBar = nullptr;
      LayoutFrame(hWnd);
    }
    return;
  }
  bool isNew = hWnd->menuBar == nullptr;
  if (isNew) {
    hWnd->menuBar = new QMenuBar(hWnd->outer);
    // Keeps the bar inside the window rather than in a platform-wide menu bar.
    hWnd->menuBar->setNativeMenuBar(false);
    hWnd->menuBar->show();
  }
  SyncMenu(hWnd->menuBar, h, hWnd);
  // The frame is laid out only when the bar first appears.
  if (isNew) LayoutFrame(hWnd);
}

}  // namespace

// The program's own CMenu wins. Otherwise a temporary wrapper kept in pTemp is used, with bCreate
// passed on to TemporaryWrapper.
CMenu* MenuObject(HMENU hMenu, bool bCreate) {
  if (!IsLiveMenu(hMenu)) return nullptr;
  if (hMenu->pPermanent != nullptr) return hMenu->pPermanent;
  return TemporaryWrapper(hMenu->pTemp, bCreate, [hMenu](CMenu* w) { w->m_hMenu = hMenu; });
}

// Passing null detaches the program's object; dead handles are ignored.
void SetMenuObject(HMENU hMenu, CMenu* pMenu) {
  if (IsLiveMenu(hMenu)) hMenu->pPermanent = pMenu;
}

}  // namespace zel

using namespace zel;

HMENU CreateMenu() { return NewMenu(false); }
HMENU CreatePopupMenu() { return NewMenu(true); }

BOOL DestroyMenu(HMENU hMenu) {
  if (!IsLiveMenu(hMenu)) return FALSE;
  // The menu is unregistered first, so the recursive calls and BarOwner already treat it as dead
  // and its pop-ups trigger no rebuild.
  s_menus.Remove(hMenu);
  for (HMENU__::Item& it : hMenu->items) {
    if ((it.flags & MF_POPUP) && IsLiveMenu(it.sub)) DestroyMenu(it.sub);
  }
  // The check that the window still shows this menu keeps a stale bar link from clearing another
  // menu.
  if (IsLive(hMenu->bar) && hMenu->bar->hMenu == hMenu) {
    hMenu->bar->hMenu = nullptr;
    RebuildBar(hMenu->bar);
  }
  // The program's own object stays (it only loses its handle); a temporary
  // wrapper goes with the menu.
  if (hMenu->pPermanent != nullptr) hMenu->pPermanent->m_hMenu = nullptr;
  DeleteTemporaryWrapper(hMenu->pTemp, [](CMenu* w) { w->m_hMenu = nullptr; });
  // Deleted last, after every link to it has been cleared.
  delete hMenu;
  return TRUE;
}

BOOL IsMenu(HMENU hMenu) { return IsLiveMenu(hMenu); }

HMENU LoadMenuIndirectSized(LPCMENUTEMPLATE lpMenuTemplate, DWORD cbTemplate) {
  if (lpMenuTemplate == nullptr) return nullptr;
  const BYTE* p = static_cast<const BYTE*>(lpMenuTemplate);
  // The header holds a version word and an offset word, and items start at 4 + offset. A size of 0
  // means unknown, and a bound of 1 << 20 bytes is assumed.
  size_t size = cbTemplate != 0 ? cbTemplate : (1u << 20);
  if (size < 4) return nullptr;
  WORD version;
  WORD offset;
  std::memcpy(&version, p, 2);
  std::memcpy(&offset, p + 2, 2);
  if (version != 0) return nullptr;  // the extended form is not written by our compiler
  size_t pos = 4 + offset;
  if (pos > size) return nullptr;
  HMENU menu = CreateMenu();
  // A template with no items yields an empty menu.
  if (pos == size) return menu;
  // On failure the partial tree, with its sub-menus, is destroyed.
  if (!ReadLevel(p, size, &pos, menu, 0)) {
    DestroyMenu(menu);
    SetLastError(ERROR_INVALID_DATA);
    return nullptr;
  }
  return menu;
}

HMENU LoadMenuIndirect(LPCMENUTEMPLATE lpMenuTemplate) { return LoadMenuIndirectSized(lpMenuTemplate, 0); }

HMENU LoadMenu(HINSTANCE hInstance, LPCSTR lpMenuName) {
  const BYTE* p = nullptr;
  DWORD size = 0;
  if (!GetTemplateBytes(&hInstance, lpMenuName, RT_MENU, &p, &size)) return nullptr;
  return LoadMenuIndirectSized(p, size);
}

// -1 marks a dead handle.
int GetMenuItemCount(HMENU hMenu) { return IsLiveMenu(hMenu) ? static_cast<int>(hMenu->items.size()) : -1; }

// Returns -1 for pop-ups and bad positions, and 0 for separators.
UINT GetMenuItemID(HMENU hMenu, int nPos) {
  if (!IsLiveMenu(hMenu) || nPos < 0 || nPos >= static_cast<int>(hMenu->items.size())) return static_cast<UINT>(-1);
  const HMENU__::Item& it = hMenu->items[static_cast<size_t>(nPos)];
  if (it.flags & MF_POPUP) return static_cast<UINT>(-1);
  if (it.flags & MF_SEPARATOR) return 0;
  return it.id;
}

HMENU GetSubMenu(HMENU hMenu, int nPos) {
  if (!IsLiveMenu(hMenu) || nPos < 0 || nPos >= static_cast<int>(hMenu->items.size())) return nullptr;
  const HMENU__::Item& it = hMenu->items[static_cast<size_t>(nPos)];
  return (it.flags & MF_POPUP) ? it.sub : nullptr;
}

int GetMenuString(HMENU hMenu, UINT uIDItem, LPSTR lpString, int cchMax, UINT flags) {
  HMENU__::Item* it = FindItem(hMenu, uIDItem, flags, nullptr, nullptr);
  // The buffer is emptied first, so a failed lookup leaves an empty string.
  if (lpString != nullptr && cchMax > 0) lpString[0] = '\0';
  if (it == nullptr) return 0;
  // With no buffer, the full text length is returned.
  if (lpString == nullptr) return static_cast<int>(it->text.size());
  if (cchMax <= 0) return 0;
  // lstrcpyn copies at most cchMax - 1 characters. For example, "Open" with cchMax 3 gives "Op",
  // and 2 is returned.
  lstrcpyn(lpString, it->text.c_str(), cchMax);
  return lstrlen(lpString);
}

UINT GetMenuState(HMENU hMenu, UINT uId, UINT uFlags) {
  HMENU__::Item* it = FindItem(hMenu, uId, uFlags, nullptr, nullptr);
  if (it == nullptr) return static_cast<UINT>(-1);
  UINT s = it->flags & (kStateBits | kTypeBits);
  // A pop-up's item count is placed above the low byte. For example, 3 items add 0x300 to its
  // flags.
  if ((it->flags & MF_POPUP) && IsLiveMenu(it->sub)) s |= static_cast<UINT>(it->sub->items.size()) << 8;
  return s;
}

BOOL ModifyMenu(HMENU hMnu, UINT uPosition, UINT uFlags, UINT_PTR uIDNewItem, LPCSTR lpNewItem) {
  HMENU owner = nullptr;
  // Looked up by command, the item may sit in a sub-menu; owner is that sub-menu.
  HMENU__::Item* it = FindItem(hMnu, uPosition, uFlags, &owner, nullptr);
  if (it == nullptr) return FALSE;
  SetItem(owner, *it, uFlags, uIDNewItem, lpNewItem);
  Changed(owner);
  return TRUE;
}

BOOL InsertMenu(HMENU hMenu, UINT uPosition, UINT uFlags, UINT_PTR uIDNewItem, LPCSTR lpNewItem) {
  if (!IsLiveMenu(hMenu)) return FALSE;
  HMENU owner = hMenu;
  size_t pos = hMenu->items.size();
  if (uFlags & MF_BYPOSITION) {
    // A position of -1 or one past the end appends.
    if (uPosition != static_cast<UINT>(-1) && uPosition < hMenu->items.size()) pos = uPosition;
  } else if (uPosition != static_cast<UINT>(-1)) {
    int p = 0;
    // Inserted before the found command, inside its own menu, which may be a sub-menu. If the
    // command is not found, the item is appended to hMenu.
    if (FindItem(hMenu, uPosition, MF_BYCOMMAND, &owner, &p) != nullptr) pos = static_cast<size_t>(p);
  }
  HMENU__::Item it;
  SetItem(owner, it, uFlags, uIDNewItem, lpNewItem);
  owner->items.insert(owner->items.begin() + static_cast<std::ptrdiff_t>(std::min(pos, owner->items.size())), it);
  Changed(owner);
  return TRUE;
}

BOOL AppendMenu(HMENU hMenu, UINT uFlags, UINT_PTR uIDNewItem, LPCSTR lpNewItem) {
  return InsertMenu(hMenu, static_cast<UINT>(-1), uFlags | MF_BYPOSITION, uIDNewItem, lpNewItem);
}

namespace {
// Shared by DeleteMenu, which destroys a removed pop-up, and RemoveMenu, which hands it back to
// the caller still alive.
BOOL Remove(HMENU hMenu, UINT uPosition, UINT uFlags, bool destroy) {
  HMENU owner = nullptr;
  int pos = 0;
  HMENU__::Item* it = FindItem(hMenu, uPosition, uFlags, &owner, &pos);
  if (it == nullptr) return FALSE;
  // Read before erase, which leaves it dangling.
  HMENU sub = (it->flags & MF_POPUP) ? it->sub : nullptr;
  owner->items.erase(owner->items.begin() + pos);
  if (sub != nullptr) {
    if (destroy) {
      DestroyMenu(sub);
    } else if (IsLiveMenu(sub)) {
      // Detached, so that later changes to it no longer rebuild this menu's bar.
      sub->parent = nullptr;
    }
  }
  Changed(owner);
  return TRUE;
}
}  // namespace

BOOL DeleteMenu(HMENU hMenu, UINT uPosition, UINT uFlags) { return Remove(hMenu, uPosition, uFlags, true); }
BOOL RemoveMenu(HMENU hMenu, UINT uPosition, UINT uFlags) { return Remove(hMenu, uPosition, uFlags, false); }

UINT EnableMenuItem(HMENU hMenu, UINT uIDEnableItem, UINT uEnable) {
  HMENU owner = nullptr;
  HMENU__::Item* it = FindItem(hMenu, uIDEnableItem, uEnable, &owner, nullptr);
  if (it == nullptr) return static_cast<UINT>(-1);
  UINT old = it->flags & (MF_GRAYED | MF_DISABLED);
  // Only the grayed and disabled bits are replaced; uEnable also carries the selector bit that
  // FindItem reads. The previous bits are returned, or -1 if nothing is found.
  it->flags = (it->flags & ~(MF_GRAYED | MF_DISABLED)) | (uEnable & (MF_GRAYED | MF_DISABLED));
  Changed(owner);
  return old;
}

DWORD CheckMenuItem(HMENU hMenu, UINT uIDCheckItem, UINT uCheck) {
  HMENU owner = nullptr;
  HMENU__::Item* it = FindItem(hMenu, uIDCheckItem, uCheck, &owner, nullptr);
  if (it == nullptr) return static_cast<DWORD>(-1);
  DWORD old = it->flags & MF_CHECKED;
  // Returns the previous MF_CHECKED bit, or -1 if nothing is found.
  it->flags = (it->flags & ~MF_CHECKED) | (uCheck & MF_CHECKED);
  Changed(owner);
  return old;
}

BOOL CheckMenuRadioItem(HMENU hmenu, UINT first, UINT last, UINT check, UINT flags) {
  if (!IsLiveMenu(hmenu)) return FALSE;
  // For example, first 10, last 12 and check 11 check 11 and clear 10 and 12. Ids that are not
  // found are skipped silently.
  for (UINT i = first; i <= last; ++i) CheckMenuItem(hmenu, i, flags | (i == check ? MF_CHECKED : MF_UNCHECKED));
  return TRUE;
}

BOOL GetMenuItemInfo(HMENU hmenu, UINT item, BOOL fByPosition, LPMENUITEMINFO lpmii) {
  HMENU__::Item* it = FindItem(hmenu, item, fByPosition ? MF_BYPOSITION : MF_BYCOMMAND, nullptr, nullptr);
  if (it == nullptr || lpmii == nullptr) return FALSE;
  if (lpmii->fMask & MIIM_STATE) lpmii->fState = it->flags & kStateBits;
  if (lpmii->fMask & MIIM_ID) lpmii->wID = it->id;
  if (lpmii->fMask & MIIM_SUBMENU) lpmii->hSubMenu = (it->flags & MF_POPUP) ? it->sub : nullptr;
  if (lpmii->fMask & (MIIM_TYPE | MIIM_FTYPE)) lpmii->fType = it->flags & (MF_SEPARATOR | MF_BITMAP | MF_OWNERDRAW);
  if (lpmii->fMask & MIIM_DATA) lpmii->dwItemData = it->data;
  if (lpmii->fMask & (MIIM_STRING | MIIM_TYPE)) {
    if (lpmii->dwTypeData != nullptr && lpmii->cch > 0)
      lstrcpyn(lpmii->dwTypeData, it->text.c_str(), static_cast<int>(lpmii->cch));
    // cch gets the full text length even when the copy was cut short.
    lpmii->cch = static_cast<UINT>(it->text.size());
  }
  return TRUE;
}

BOOL SetMenuItemInfo(HMENU hmenu, UINT item, BOOL fByPositon, LPCMENUITEMINFO lpmii) {
  HMENU owner = nullptr;
  HMENU__::Item* it = FindItem(hmenu, item, fByPositon ? MF_BYPOSITION : MF_BYCOMMAND, &owner, nullptr);
  if (it == nullptr || lpmii == nullptr) return FALSE;
  // Only the state bits are replaced; the type bits stay.
  if (lpmii->fMask & MIIM_STATE) it->flags = (it->flags & ~kStateBits) | (lpmii->fState & kStateBits);
  if (lpmii->fMask & MIIM_ID) it->id = lpmii->wID;
  if (lpmii->fMask & MIIM_DATA) it->data = lpmii->dwItemData;
  if ((lpmii->fMask & (MIIM_STRING | MIIM_TYPE)) && lpmii->dwTypeData != nullptr) it->text = lpmii->dwTypeData;
  if (lpmii->fMask & MIIM_SUBMENU) {
    it->sub = lpmii->hSubMenu;
    if (it->sub != nullptr) {
      it->flags |= MF_POPUP;
      it->sub->parent = owner;
    } else {
      it->flags &= ~MF_POPUP;
    }
  }
  Changed(owner);
  return TRUE;
}

// Child windows have no menu.
HMENU GetMenu(HWND hWnd) { return IsLive(hWnd) && !hWnd->IsChild() ? hWnd->hMenu : nullptr; }

BOOL SetMenu(HWND hWnd, HMENU hMenu) {
  if (!IsLive(hWnd) || hWnd->IsChild()) return FALSE;
  if (hMenu != nullptr && !IsLiveMenu(hMenu)) return FALSE;
  // The old menu's bar link is cleared, so its later changes no longer rebuild this window. That
  // menu is not destroyed.
  if (IsLiveMenu(hWnd->hMenu)) hWnd->hMenu->bar = nullptr;
  hWnd->hMenu = hMenu;
  if (hMenu != nullptr) hMenu->bar = hWnd;
  RebuildBar(hWnd);
  LayoutFrame(hWnd);
  return TRUE;
}

BOOL DrawMenuBar(HWND hWnd) {
  if (!IsLive(hWnd)) return FALSE;
  // The model is already shown, so this only syncs the bar once more.
  RebuildBar(hWnd);
  return TRUE;
}

HMENU GetSystemMenu(HWND hWnd, BOOL) {
  if (!IsLive(hWnd)) return nullptr;
  // One pop-up per window, made the first time it is asked for; the BOOL argument is ignored.
  static LiveHandles<HWND, HMENU> s_system;  // a window's menu, made on first use
  HMENU m = s_system.Find(hWnd);
  if (!IsLiveMenu(m)) {
    m = CreatePopupMenu();
    s_system.Add(hWnd, m);
  }
  return m;
}

BOOL TrackPopupMenu(HMENU hMenu, UINT uFlags, int x, int y, int, HWND hWnd, const RECT*) {
  if (!IsLiveMenu(hMenu)) return FALSE;
  EnsureGuiApplication();
  QMenu menu;
  UINT chosen = 0;
  // Builds a separate QMenu tree from the model on each call; sub-menus that are not live are left
  // out entirely.
  std::function<void(QMenu*, HMENU)> fill = [&](QMenu* qm, HMENU h) {
    for (const HMENU__::Item& it : h->items) {
      if (it.flags & MF_SEPARATOR) {
        qm->addSeparator();
      } else if (it.flags & MF_POPUP) {
        if (IsLiveMenu(it.sub)) fill(qm->addMenu(ToQt(it.text)), it.sub);
      } else {
        QAction* a = qm->addAction(ToQt(it.text));
        a->setEnabled(!(it.flags & (MF_GRAYED | MF_DISABLED)));
        a->setCheckable((it.flags & MF_CHECKED) != 0);
        a->setChecked((it.flags & MF_CHECKED) != 0);
        UINT id = it.id;
        // chosen is captured by reference, which holds because exec returns before menu and chosen
        // go out of scope.
        QObject::connect(a, &QAction::triggered, [&chosen, id] { chosen = id; });
      }
    }
  };
  fill(&menu, hMenu);
  // No user to choose: no command (0) with TPM_RETURNCMD, FALSE without.
  if (IsHeadless()) return FALSE;
  menu.exec(QPoint(x, y));
  // With TPM_RETURNCMD the chosen id is returned, 0 if nothing was chosen.
  if (uFlags & TPM_RETURNCMD) return static_cast<BOOL>(chosen);
  // Otherwise the command is posted to hWnd, and TRUE is returned if one was chosen.
  if (chosen != 0 && IsLive(hWnd)) PostMessage(hWnd, WM_COMMAND, MAKEWPARAM(chosen, 0), 0);
  return chosen != 0;
}
