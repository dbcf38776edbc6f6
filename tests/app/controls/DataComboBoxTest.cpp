// Tests of the data combo box: selection by item data, the selected data,
// the item height, and the colours of the marked items.
#include "DataComboBox.h"
#include "MemoryDc.h"
#include "win/TestSeams.h"

#include "ids.h"

#include <gtest/gtest.h>

namespace {

class DataComboTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dlg.Create(IDD_CONTROLS, nullptr));
    dlg.ShowWindow(SW_SHOW);
    ASSERT_TRUE(combo.SubclassDlgItem(IDC_UNITS, &dlg));
  }
  void TearDown() override {
    combo.UnsubclassWindow();
    dlg.DestroyWindow();
  }
  void Add(LPCSTR text, DWORD_PTR data) { combo.SetItemData(combo.AddString(text), data); }

  // Draws item i into a white 160 x 20 bitmap and counts the pixels of a colour
  // class.
  template <class Pred>
  int DrawAndCount(int i, UINT state, Pred pred) {
    MemoryDc canvas(160, 20);
    CDC& dc = canvas.dc;
    dc.SetBkColor(RGB(255, 255, 255));
    dc.SelectObject(combo.GetFont());
    DRAWITEMSTRUCT dis = {};
    dis.CtlType = ODT_COMBOBOX;
    dis.itemID = static_cast<UINT>(i);
    dis.itemState = state;
    dis.hwndItem = combo.m_hWnd;
    dis.hDC = dc.m_hDC;
    dis.rcItem = {0, 0, 160, 20};
    combo.DrawItem(&dis);
    int n = 0;
    for (int y = 0; y < 20; ++y) {
      for (int x = 0; x < 160; ++x) n += pred(dc.GetPixel(x, y)) ? 1 : 0;
    }
    first = dc.GetPixel(1, 1);
    return n;
  }
  static bool Red(COLORREF c) { return GetRValue(c) > 200 && GetGValue(c) < 140 && GetBValue(c) < 140; }
  static bool Orange(COLORREF c) {
    return GetRValue(c) > 200 && GetGValue(c) > 130 && GetGValue(c) < 215 && GetBValue(c) < 120;
  }
  static bool Dark(COLORREF c) { return GetRValue(c) < 100 && GetGValue(c) < 100 && GetBValue(c) < 100; }

  CDialog dlg{IDD_CONTROLS};
  CDataComboBox combo;
  COLORREF first = 0;
};

TEST_F(DataComboTest, SelectByDataTakesTheUpperOfSharedDataAndClearsForUnknownData) {
  EXPECT_EQ(static_cast<DWORD_PTR>(-1), combo.GetSelectedData());
  Add("m3/h", 7);
  Add("l/s", 9);
  Add("gal/min", 7);
  EXPECT_TRUE(combo.SelectByData(7));
  EXPECT_EQ(0, combo.GetCurSel());
  EXPECT_EQ(7u, combo.GetSelectedData());
  EXPECT_TRUE(combo.SelectByData(9));
  EXPECT_EQ(1, combo.GetCurSel());
  EXPECT_FALSE(combo.SelectByData(42));
  EXPECT_EQ(CB_ERR, combo.GetCurSel());
  EXPECT_EQ(static_cast<DWORD_PTR>(-1), combo.GetSelectedData());
}

TEST_F(DataComboTest, ItemHeightIsTheHeightOfTheMeasureText) {
  CClientDC dc(&combo);
  CSize s = dc.GetTextExtent("kg/m\xb3|");
  EXPECT_EQ(s.cy, combo.GetItemHeight(0));
}

TEST_F(DataComboTest, MarkersColourTheItems) {
  Add("* my unit", 1);
  Add("!!!!", 2);
  Add("!!warn", 3);
  Add("plain", 4);
  EXPECT_GT(DrawAndCount(0, 0, Red), 0);     // the user marker in red, shown
  EXPECT_GT(DrawAndCount(1, 0, Orange), 0);  // only the first marker is removed
  EXPECT_GT(DrawAndCount(2, 0, Orange), 0);  // the warning text in orange
  EXPECT_EQ(0, DrawAndCount(2, 0, Red));
  EXPECT_GT(DrawAndCount(3, 0, Dark), 0);
  EXPECT_EQ(0, DrawAndCount(3, 0, Red) + DrawAndCount(3, 0, Orange));
  // Selected: the highlight behind, the marker colour kept.
  EXPECT_GT(DrawAndCount(0, ODS_SELECTED, Red), 0);
  EXPECT_EQ(::GetSysColor(COLOR_HIGHLIGHT), first);
  // A warning marker alone leaves nothing to draw.
  combo.ResetContent();
  Add("!!", 5);
  EXPECT_EQ(0, DrawAndCount(0, 0, [](COLORREF c) { return c != RGB(255, 255, 255); }));
}

}  // namespace
