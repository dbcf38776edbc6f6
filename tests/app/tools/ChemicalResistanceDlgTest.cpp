// The chemical-resistance dialog: opening without a fluid, the cascade of
// fluid, concentration and temperature (texts once each, exactly as the
// table writes them, so lines whose texts differ only in letter case are
// reachable), a kept temperature across fluids, the ratings and the legends,
// in English and German; the product's table on show.
#include "ChemicalFixture.h"
#include "ChemicalResistanceDlg.h"
#include "DialogFixture.h"
#include "DroppedList.h"
#include "ToolInput.h"

#include <string>
#include <vector>

namespace {

using dialogtest::DialogFixture;
using namespace tooltest;
using Texts = std::vector<std::string>;

class ChemicalDlgTest : public DialogFixture {
 protected:
  void SetUp() override {
    DialogFixture::SetUp();
    g_ChemicalResistance.Clear();
    g_ChemicalResistance.LoadCsv(kChemicalTable);
    ASSERT_EQ(2, g_ChemicalResistance.m_aFluids.GetSize());
  }
  void TearDown() override {
    g_ChemicalResistance.Clear();
    DialogFixture::TearDown();
  }
  // Row 0 of the three lists, electrodes, liners, O-rings.
  static Texts Ratings(CWnd* pDlg) {
    Texts cells;
    const struct { int id, columns; } lists[] = {{IDC_ELECTRODE_LIST, 5}, {IDC_LINER_LIST, 7}, {IDC_ORING_LIST, 3}};
    for (const auto& l : lists) {
      EXPECT_EQ(1, List(pDlg, l.id)->GetItemCount());
      for (int c = 0; c < l.columns; ++c) cells.push_back(Cell(pDlg, l.id, 0, c));
    }
    return cells;
  }
  static Texts Split(const char* pszRatings) {
    Texts cells;
    std::string s = pszRatings;
    size_t start = 0;
    for (size_t end; (end = s.find(';', start)) != std::string::npos; start = end + 1)
      cells.push_back(s.substr(start, end - start));
    cells.push_back(s.substr(start));
    return cells;
  }
  static std::string ColumnTitle(CWnd* pDlg, int nList, int nColumn) {
    char szTitle[64] = {};
    LVCOLUMN column = {};
    column.mask = LVCF_TEXT;
    column.pszText = szTitle;
    column.cchTextMax = sizeof szTitle;
    EXPECT_TRUE(List(pDlg, nList)->GetColumn(nColumn, &column));
    return szTitle;
  }
  static BOOL Buttons(CWnd* pDlg) {
    EXPECT_EQ(Enabled(pDlg, IDC_PRINT), Enabled(pDlg, IDC_PDF));
    return Enabled(pDlg, IDC_PRINT);
  }
};

TEST_F(ChemicalDlgTest, OpensWithoutAFluidAndEmptyRatings) {
  OnModal([&](CWnd* pDlg) {
    EXPECT_EQ("", Selected(pDlg, IDC_FLUID));
    EXPECT_EQ((Texts{"Acid X", "Base Y"}), Entries(pDlg, IDC_FLUID));
    EXPECT_TRUE(Entries(pDlg, IDC_CONCENTRATION).empty());
    EXPECT_EQ(Texts(15, ""), Ratings(pDlg));
    EXPECT_FALSE(Buttons(pDlg));
    EXPECT_EQ("conc.\nAT\nsat.\nS", Text(pDlg, IDC_CONDITION_ABBREVIATIONS));
    EXPECT_EQ("= concentrated\n= ambient temperature\n= saturated solution\n= at boiling point",
              Text(pDlg, IDC_CONDITION_DESCRIPTIONS));
    EXPECT_EQ("A\nB\nC\nX\n(M)", Text(pDlg, IDC_RATING_ABBREVIATIONS));
    // The lists' column titles are the translated material names.
    EXPECT_EQ("Hard rubber", ColumnTitle(pDlg, IDC_LINER_LIST, 3));
    pDlg->SendMessage(WM_CLOSE);
  });
  CChemicalResistanceDlg dlg;
  dlg.DoModal();
}

TEST_F(ChemicalDlgTest, EveryLineIsReachableThroughTheCascade) {
  OnModal([&](CWnd* pDlg) {
    ASSERT_TRUE(ChooseText(pDlg, IDC_FLUID, "Acid X", CBN_SELENDOK));
    // "sat." and "Sat." name different lines; "10" comes once.
    EXPECT_EQ((Texts{"10", "sat.", "Sat."}), Entries(pDlg, IDC_CONCENTRATION));
    EXPECT_EQ("10", Selected(pDlg, IDC_CONCENTRATION));
    EXPECT_EQ((Texts{"20", "40"}), Entries(pDlg, IDC_TEMPERATURE)) << "in line order, without repeats";
    EXPECT_EQ("20", Selected(pDlg, IDC_TEMPERATURE));
    EXPECT_EQ(Split("A;B;C;X;A(M);A;A;A;B;A;A;A;A;B;A"), Ratings(pDlg)) << "the first line with these texts";
    EXPECT_TRUE(Buttons(pDlg));

    ASSERT_TRUE(ChooseText(pDlg, IDC_TEMPERATURE, "40", CBN_SELENDOK));
    EXPECT_EQ(Split("B;B;C;X;A;A;A;A;C;A;B;A;A;C;A"), Ratings(pDlg));

    ASSERT_TRUE(ChooseText(pDlg, IDC_CONCENTRATION, "Sat.", CBN_SELENDOK));
    EXPECT_EQ((Texts{"20"}), Entries(pDlg, IDC_TEMPERATURE));
    EXPECT_EQ("Sat.", Selected(pDlg, IDC_CONCENTRATION)) << "the concentrations refilled, the choice kept";
    EXPECT_EQ(Split("A;A;A;A;A;B;B;B;B;B;B;B;C;C;C"), Ratings(pDlg));
    ASSERT_TRUE(ChooseText(pDlg, IDC_CONCENTRATION, "sat.", CBN_SELENDOK));
    EXPECT_EQ(Split("C;C;C;C;C;A;A;A;X;A;X;A;B;X;A"), Ratings(pDlg));

    // Another fluid offering the temperature chosen keeps it.
    ASSERT_TRUE(ChooseText(pDlg, IDC_CONCENTRATION, "10", CBN_SELENDOK));
    ASSERT_TRUE(ChooseText(pDlg, IDC_TEMPERATURE, "40", CBN_SELENDOK));
    ASSERT_TRUE(ChooseText(pDlg, IDC_FLUID, "Base Y", CBN_SELENDOK));
    EXPECT_EQ((Texts{"conc."}), Entries(pDlg, IDC_CONCENTRATION));
    EXPECT_EQ((Texts{"40", "20"}), Entries(pDlg, IDC_TEMPERATURE));
    EXPECT_EQ("40", Selected(pDlg, IDC_TEMPERATURE));
    // An empty rating cell stays empty.
    EXPECT_EQ(Split("A;;A;A;A;A;A;A;A;A;A;A;A;A;A"), Ratings(pDlg));
    EXPECT_TRUE(Buttons(pDlg));
    pDlg->SendMessage(WM_CLOSE);
  });
  CChemicalResistanceDlg dlg;
  dlg.DoModal();
}

TEST_F(ChemicalDlgTest, TheProductTableInBothLanguages) {
  g_ChemicalResistance.Clear();
  const std::string csv = testutil::ReadFile(ZEL_SOURCE_DIR "/resources/data/ChemicalResistance.csv");
  ASSERT_FALSE(csv.empty());
  g_ChemicalResistance.LoadCsv(csv.c_str());
  ASSERT_GT(g_ChemicalResistance.m_aFluids.GetSize(), 100);
  struct {
    const char* language;
    const char* firstElectrode;
    const char* lastDescription;
  } cases[] = {{"en", "Stainless steel", "= risk of local corrosion (pitting)"},
               {"de", "Edelstahl", "= Gefahr \xf6rtlicher Korrosion (Lochfra\xdf)"}};
  for (const auto& c : cases) {
    SetLanguage(c.language);
    OnModal([&](CWnd* pDlg) {
      EXPECT_EQ(c.firstElectrode, ColumnTitle(pDlg, IDC_ELECTRODE_LIST, 0));
      const std::string descriptions = Text(pDlg, IDC_RATING_DESCRIPTIONS);
      EXPECT_EQ(c.lastDescription, descriptions.substr(descriptions.rfind('\n') + 1));
      const CString strFluid = g_ChemicalResistance.m_aFluids[1].m_strName;
      ASSERT_TRUE(ChooseText(pDlg, IDC_FLUID, strFluid, CBN_SELENDOK));
      EXPECT_TRUE(Buttons(pDlg));
      EXPECT_TRUE(Picture(pDlg, std::string("chemical-resistance-") + c.language));
      pDlg->SendMessage(WM_CLOSE);
    });
    CChemicalResistanceDlg dlg;
    dlg.DoModal();
  }
}

// The fluid list of the product table (over a hundred fluids) opens under
// the field within the 200 dialog units its template gives it, with whole
// items and a scroll bar, not over the screen.
TEST_F(ChemicalDlgTest, TheFluidListOpensWithinItsTemplateHeight) {
  g_ChemicalResistance.Clear();
  const std::string csv = testutil::ReadFile(ZEL_SOURCE_DIR "/resources/data/ChemicalResistance.csv");
  g_ChemicalResistance.LoadCsv(csv.c_str());
  ASSERT_GT(g_ChemicalResistance.m_aFluids.GetSize(), 100);
  for (const char* language : {"en", "de"}) {
    SCOPED_TRACE(language);
    SetLanguage(language);
    OnModal([&](CWnd* pDlg) {
      RECT rcTemplate = {0, 0, 316, 200};
      ASSERT_TRUE(::MapDialogRect(pDlg->m_hWnd, &rcTemplate));
      const testutil::DroppedList d = testutil::OpenDroppedList(
          pDlg->GetDlgItem(IDC_FLUID)->m_hWnd, PicturePath(std::string("chemical-resistance-fluids-") + language));
      ASSERT_TRUE(d.bOpened);
      EXPECT_EQ(rcTemplate.bottom, d.rcDropped.bottom - d.rcDropped.top);
      EXPECT_GE(d.view.rcList.top, d.rcField.bottom - 1);
      EXPECT_LE(d.view.rcList.bottom, d.rcDropped.bottom);
      EXPECT_GT(d.view.rcList.bottom, d.rcDropped.bottom - d.view.nItemHeight) << "the room is used";
      EXPECT_TRUE(d.view.bScrollBar);
      EXPECT_GT(d.view.nShownItems, 10);
      pDlg->SendMessage(WM_CLOSE);
    });
    CChemicalResistanceDlg dlg;
    dlg.DoModal();
  }
}

}  // namespace
