// Tests of what a combo box tells its parent when the user changes its
// selection: a key that changes it in the closed control (CBN_SELENDOK, then
// CBN_SELCHANGE), a move in the dropped list (CBN_SELCHANGE each), a choice
// that closes the list (CBN_SELENDOK before CBN_CLOSEUP) and a list closed
// without one (CBN_SELENDCANCEL, the selection back to the one it dropped
// with); a click in the list. Each notification is recorded with the
// selection the parent reads when it arrives.
#include "afx/Afxwin.h"
#include "win/TestSeams.h"

#include "ids.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QMouseEvent>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Events = std::vector<std::string>;

class CComboListener : public CDialog {
 public:
  CComboListener() : CDialog(IDD_KEYS) {}
  HWND hCombo = nullptr;
  Events events;

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
    if (reinterpret_cast<HWND>(lParam) == hCombo && hCombo != nullptr) {
      const char* name = nullptr;
      switch (HIWORD(wParam)) {
        case CBN_SELCHANGE: name = "SELCHANGE"; break;
        case CBN_SELENDOK: name = "SELENDOK"; break;
        case CBN_SELENDCANCEL: name = "SELENDCANCEL"; break;
        case CBN_DROPDOWN: name = "DROPDOWN"; break;
        case CBN_CLOSEUP: name = "CLOSEUP"; break;
        default: break;
      }
      if (name != nullptr) {
        events.push_back(std::string(name) + " " + std::to_string(::SendMessage(hCombo, CB_GETCURSEL, 0, 0)));
      }
    }
    return CDialog::OnCommand(wParam, lParam);
  }
  afx_msg void OnMeasureItem(int, LPMEASUREITEMSTRUCT mis) { mis->itemHeight = 15; }
  afx_msg void OnDrawItem(int, LPDRAWITEMSTRUCT dis) {
    ::FillRect(dis->hDC, &dis->rcItem,
               ::GetSysColorBrush((dis->itemState & ODS_SELECTED) ? COLOR_HIGHLIGHT : COLOR_WINDOW));
  }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CComboListener, CDialog)
ON_WM_MEASUREITEM()
ON_WM_DRAWITEM()
END_MESSAGE_MAP()

struct ComboKind {
  const char* name;
  DWORD style;
  bool editable;
};
const ComboKind kKinds[] = {
    {"drop-down list", CBS_DROPDOWNLIST | CBS_HASSTRINGS, false},
    {"owner-drawn list", CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS, false},
    {"drop-down", CBS_DROPDOWN | CBS_HASSTRINGS | CBS_AUTOHSCROLL, true},
};

const char* const kItems[] = {"apple", "banana", "cherry", "date", "elder"};

class ComboNotificationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(host.Create(IDD_KEYS, nullptr));
    host.ShowWindow(SW_SHOW);
    TestSeams::ProcessEvents();
  }
  void TearDown() override { host.DestroyWindow(); }

  // A combo box of the five items with the given one selected and the
  // focus, nothing recorded yet.
  HWND MakeCombo(const ComboKind& k, int selected) {
    HWND h = ::CreateWindowEx(0, "ComboBox", "", WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_TABSTOP | k.style, 10, 100,
                              120, 150, host.m_hWnd, nullptr, nullptr, nullptr);
    if (h == nullptr) return nullptr;
    TestSeams::ProcessEvents();
    for (const char* item : kItems) ::SendMessage(h, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
    ::SendMessage(h, CB_SETCURSEL, selected, 0);
    ::SetFocus(h);
    TestSeams::ProcessEvents();
    host.hCombo = h;
    host.events.clear();
    return h;
  }

  void Keys(HWND h, std::initializer_list<UINT> keys) {
    for (UINT key : keys) {
      TestSeams::PressKey(h, key);
      TestSeams::ProcessEvents();
    }
  }

  CComboListener host;
};

struct ClosedKey {
  const char* name;
  UINT key;
  int from;
  int to;         // -1: no change
  bool listOnly;  // the key belongs to the edit field of a drop-down
};
const ClosedKey kClosedKeys[] = {
    {"Down", VK_DOWN, 1, 2, false},
    {"Up", VK_UP, 1, 0, false},
    {"Page Down", VK_NEXT, 1, -2, false},  // -2: some later item
    {"Page Up", VK_PRIOR, 3, -3, false},   // -3: some earlier item
    {"Home", VK_HOME, 2, 0, true},
    {"End", VK_END, 2, 4, true},
    {"a typed letter", 'D', 0, 3, true},
    {"Down on the last item", VK_DOWN, 4, -1, false},
    {"Up on the first item", VK_UP, 0, -1, false},
};

// The closed control: the key's change is chosen at once, CBN_SELENDOK then
// CBN_SELCHANGE, both with the new selection; no change, no word.
TEST_F(ComboNotificationTest, AKeyThatChangesTheClosedControlsSelectionEndsItThenChangesIt) {
  for (const ComboKind& k : kKinds) {
    for (const ClosedKey& c : kClosedKeys) {
      if (k.editable && c.listOnly) continue;
      SCOPED_TRACE(std::string(k.name) + ", " + c.name);
      HWND h = MakeCombo(k, c.from);
      ASSERT_NE(nullptr, h);
      Keys(h, {c.key});
      const int sel = static_cast<int>(::SendMessage(h, CB_GETCURSEL, 0, 0));
      if (c.to == -1) {
        EXPECT_EQ(c.from, sel);
        EXPECT_EQ(Events(), host.events);
      } else {
        if (c.to >= 0) {
          EXPECT_EQ(c.to, sel);
        } else if (c.to == -2) {
          EXPECT_GT(sel, c.from);
        } else {
          EXPECT_LT(sel, c.from);
        }
        const std::string s = std::to_string(sel);
        EXPECT_EQ((Events{"SELENDOK " + s, "SELCHANGE " + s}), host.events);
      }
      EXPECT_FALSE(::SendMessage(h, CB_GETDROPPEDSTATE, 0, 0));
      ::DestroyWindow(h);
    }
  }
}

struct OpenKeys {
  const char* name;
  std::vector<UINT> keys;  // after F4 has opened the list on item 1
  Events events;           // after CBN_DROPDOWN
  int selected;
  int from = 1;  // the selection the list drops with
};

// The dropped list: each move is a change of the selection; Enter or F4
// chooses (CBN_SELENDOK before CBN_CLOSEUP); Escape closes without a choice
// and goes back to the item the list dropped with, which a change notifies.
TEST_F(ComboNotificationTest, TheDroppedListNotifiesEachMoveAndHowItCloses) {
  const OpenKeys cases[] = {
      {"Down Down Enter", {VK_DOWN, VK_DOWN, VK_RETURN}, {"SELCHANGE 2", "SELCHANGE 3", "SELENDOK 3", "CLOSEUP 3"}, 3},
      {"Up F4", {VK_UP, VK_F4}, {"SELCHANGE 0", "SELENDOK 0", "CLOSEUP 0"}, 0},
      {"a typed letter, Enter", {'E', VK_RETURN}, {"SELCHANGE 4", "SELENDOK 4", "CLOSEUP 4"}, 4},
      {"End Home Enter", {VK_END, VK_HOME, VK_RETURN}, {"SELCHANGE 4", "SELCHANGE 0", "SELENDOK 0", "CLOSEUP 0"}, 0},
      {"Enter", {VK_RETURN}, {"SELENDOK 1", "CLOSEUP 1"}, 1},
      {"Down Escape", {VK_DOWN, VK_ESCAPE}, {"SELCHANGE 2", "SELENDCANCEL 1", "CLOSEUP 1", "SELCHANGE 1"}, 1},
      {"Escape", {VK_ESCAPE}, {"SELENDCANCEL 1", "CLOSEUP 1"}, 1},
      {"Down Enter from no selection", {VK_DOWN, VK_RETURN}, {"SELCHANGE 0", "SELENDOK 0", "CLOSEUP 0"}, 0, -1},
  };
  for (const ComboKind& k : kKinds) {
    for (const OpenKeys& c : cases) {
      if (k.editable && (c.keys[0] == VK_END || c.keys[0] == 'E')) continue;
      SCOPED_TRACE(std::string(k.name) + ", " + c.name);
      HWND h = MakeCombo(k, c.from);
      ASSERT_NE(nullptr, h);
      Keys(h, {VK_F4});
      ASSERT_TRUE(::SendMessage(h, CB_GETDROPPEDSTATE, 0, 0));
      for (UINT key : c.keys) Keys(h, {key});
      Events expected = {"DROPDOWN " + std::to_string(c.from)};
      expected.insert(expected.end(), c.events.begin(), c.events.end());
      EXPECT_EQ(expected, host.events);
      EXPECT_FALSE(::SendMessage(h, CB_GETDROPPEDSTATE, 0, 0));
      EXPECT_EQ(c.selected, ::SendMessage(h, CB_GETCURSEL, 0, 0));
      char text[32] = "";
      ::GetWindowText(h, text, sizeof text);
      EXPECT_STREQ(kItems[c.selected], text);
      ::DestroyWindow(h);
    }
  }
}

// The focus leaving a dropped list closes it without a choice.
TEST_F(ComboNotificationTest, TheFocusLeavingTheDroppedListCancelsItsMoves) {
  for (const ComboKind& k : kKinds) {
    SCOPED_TRACE(k.name);
    HWND h = MakeCombo(k, 1);
    ASSERT_NE(nullptr, h);
    Keys(h, {VK_F4, VK_DOWN});
    ::SetFocus(host.GetDlgItem(IDC_EDIT1)->m_hWnd);
    TestSeams::ProcessEvents();
    EXPECT_EQ((Events{"DROPDOWN 1", "SELCHANGE 2", "SELENDCANCEL 1", "CLOSEUP 1", "SELCHANGE 1"}), host.events);
    EXPECT_FALSE(::SendMessage(h, CB_GETDROPPEDSTATE, 0, 0));
    ::DestroyWindow(h);
  }
}

// A click on an item of the dropped list chooses it: CBN_SELENDOK and
// CBN_CLOSEUP, then CBN_SELCHANGE for the new item; a click on the item the
// list dropped with changes nothing.
TEST_F(ComboNotificationTest, AClickInTheDroppedListChoosesItsItem) {
  for (const ComboKind& k : kKinds) {
    for (int row : {3, 1}) {
      SCOPED_TRACE(std::string(k.name) + ", row " + std::to_string(row));
      HWND h = MakeCombo(k, 1);
      ASSERT_NE(nullptr, h);
      ::SendMessage(h, CB_SHOWDROPDOWN, TRUE, 0);
      TestSeams::ProcessEvents();
      QComboBox* cb = nullptr;
      for (QWidget* w : QApplication::allWidgets()) {
        auto* c = qobject_cast<QComboBox*>(w);
        if (c != nullptr && c->view()->isVisible()) cb = c;
      }
      ASSERT_NE(nullptr, cb);
      QWidget* viewport = cb->view()->viewport();
      const QPoint at = cb->view()->visualRect(cb->model()->index(row, 0)).center();
      for (QEvent::Type type : {QEvent::MouseMove, QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent e(type, QPointF(at), QPointF(viewport->mapToGlobal(at)),
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                      type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(viewport, &e);
      }
      TestSeams::ProcessEvents();
      const std::string s = std::to_string(row);
      Events expected = {"DROPDOWN 1", "SELENDOK " + s, "CLOSEUP " + s};
      if (row != 1) expected.push_back("SELCHANGE " + s);
      EXPECT_EQ(expected, host.events);
      EXPECT_EQ(row, ::SendMessage(h, CB_GETCURSEL, 0, 0));
      ::DestroyWindow(h);
    }
  }
}

}  // namespace
