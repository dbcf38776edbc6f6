// The chemical-resistance dialog driven by the keyboard alone, in the
// program's start language (this file is built into an English and a German
// program): a fluid chosen in the open list, then each of the three boxes
// changed with Down in its closed list. After each change the concentration
// and temperature lists and the 15 ratings are those of the shown selection
// in the table, "&Print" and "PDF" are enabled, and the PDF that Tab and
// Space on "PDF" export carries the same selection and ratings (read with
// pdftotext). Tab shows the focus on each box. Pictures go to build/shots/.
#include "ChemicalResistance.h"
#include "ProgramHarness.h"

#include "RunProgram.h"
#include "ScratchDir.h"

#include <regex>

namespace program {
namespace {

using Texts = std::vector<std::string>;

Texts Entries(CWnd* pDlg, UINT nId) {
  auto* pCombo = static_cast<CComboBox*>(pDlg->GetDlgItem(nId));
  Texts t;
  for (int i = 0; i < pCombo->GetCount(); ++i) {
    CString s;
    pCombo->GetLBText(i, s);
    t.push_back(static_cast<const char*>(s));
  }
  return t;
}

void AddOnce(Texts* pTexts, const CString& s) {
  for (const std::string& t : *pTexts)
    if (CString(t.c_str()).CompareNoCase(s) == 0) return;
  pTexts->push_back(static_cast<const char*>(s));
}

std::string RegexQuoted(const std::string& s) {
  return std::regex_replace(s, std::regex(R"([.^$|()\[\]{}*+?\\])"), R"(\$&)");
}

// The three rating lists: their ids and material counts.
struct RatingList {
  UINT nId;
  int nColumns;
};
const RatingList kLists[] = {{IDC_ELECTRODE_LIST, 5}, {IDC_LINER_LIST, 7}, {IDC_ORING_LIST, 3}};

// One change by the keyboard, and the selection it must show.
struct Step {
  const char* name;
  UINT nBox;               // the combo box given the keys
  std::vector<UINT> keys;  // F4 opens the list
  const char* fluid;
  const char* concentration;
  const char* temperature;
  std::vector<std::pair<std::string, std::string>> ratings;  // English material, rating, as the issue reads them
};

class ChemicalResistanceKeysTest : public ProgramTest {
 protected:
  // Tab (or Shift+Tab) until the control has the focus.
  static void TabTo(CWnd* pDlg, UINT nId, bool bBack) {
    const HWND target = pDlg->GetDlgItem(nId)->m_hWnd;
    for (int i = 0; i < 12 && ::GetFocus() != target; ++i) {
      TestSeams::PressKey(::GetFocus(), VK_TAB, bBack ? MK_SHIFT : 0);
      TestSeams::ProcessEvents();
    }
    ASSERT_EQ(target, ::GetFocus()) << "Tab reaches control " << nId;
  }

  // The line of the table the shown texts name, checked against the boxes'
  // lists and the rating lists.
  static void ExpectShownLine(CWnd* pDlg, const Step& s) {
    EXPECT_EQ(s.fluid, Selected(*pDlg, IDC_FLUID));
    EXPECT_EQ(s.concentration, Selected(*pDlg, IDC_CONCENTRATION));
    EXPECT_EQ(s.temperature, Selected(*pDlg, IDC_TEMPERATURE));
    const CChemicalResistanceFluid* pFluid = nullptr;
    for (int i = 0; i < g_ChemicalResistance.m_aFluids.GetSize(); ++i)
      if (g_ChemicalResistance.m_aFluids[i].m_strName == s.fluid) pFluid = &g_ChemicalResistance.m_aFluids[i];
    ASSERT_NE(nullptr, pFluid);
    Texts concentrations;
    Texts temperatures;
    const CChemicalResistanceLine* pLine = nullptr;
    for (int i = 0; i < pFluid->m_aLines.GetSize(); ++i) {
      const CChemicalResistanceLine& l = pFluid->m_aLines[i];
      AddOnce(&concentrations, l.m_strConcentration);
      if (l.m_strConcentration != s.concentration) continue;
      AddOnce(&temperatures, l.m_strTemperature);
      if (pLine == nullptr && l.m_strTemperature == s.temperature) pLine = &l;
    }
    ASSERT_NE(nullptr, pLine);
    EXPECT_EQ(concentrations, Entries(pDlg, IDC_CONCENTRATION));
    EXPECT_EQ(temperatures, Entries(pDlg, IDC_TEMPERATURE));
    Texts expected;
    Texts shown;
    for (int c = 0; c < 5; ++c) expected.push_back(static_cast<const char*>(pLine->GetElectrode(c)));
    for (int c = 0; c < 7; ++c) expected.push_back(static_cast<const char*>(pLine->GetLiner(c)));
    for (int c = 0; c < 3; ++c) expected.push_back(static_cast<const char*>(pLine->GetORing(c)));
    for (const RatingList& l : kLists) {
      auto* pList = static_cast<CListCtrl*>(pDlg->GetDlgItem(l.nId));
      for (int c = 0; c < l.nColumns; ++c) shown.push_back(static_cast<const char*>(pList->GetItemText(0, c)));
    }
    EXPECT_EQ(expected, shown) << "the ratings of the shown selection";
    EXPECT_TRUE(pDlg->GetDlgItem(IDC_PRINT)->IsWindowEnabled());
    EXPECT_TRUE(pDlg->GetDlgItem(IDC_PDF)->IsWindowEnabled());
  }

  // The material names as the lists title them, in list order.
  static Texts Materials(CWnd* pDlg) {
    Texts names;
    for (const RatingList& l : kLists) {
      auto* pList = static_cast<CListCtrl*>(pDlg->GetDlgItem(l.nId));
      for (int c = 0; c < l.nColumns; ++c) {
        char szTitle[64] = {};
        LVCOLUMN column = {};
        column.mask = LVCF_TEXT;
        column.pszText = szTitle;
        column.cchTextMax = sizeof szTitle;
        pList->GetColumn(c, &column);
        names.push_back(szTitle);
      }
    }
    return names;
  }

  // Tab to "PDF", Space: the save dialog's path gets the report, whose text
  // names the shown selection and gives each material the rating the lists
  // show.
  void ExpectPdfOfShownLine(CWnd* pDlg, const std::string& path) {
    ChooseFile(path);
    TabTo(pDlg, IDC_PDF, false);
    TestSeams::PressKey(::GetFocus(), VK_SPACE);
    TestSeams::ProcessEvents();
    EXPECT_EQ(1u, TestSeams::FileDialogs().size()) << "one save dialog";
    TestSeams::ClearFileDialogs();
    std::string text;
    ASSERT_EQ(0, testutil::RunProgram({"pdftotext", "-layout", "-enc", "Latin1", path, "-"}, &text,
                                      testutil::Output::kStdout));
    const std::string row = RegexQuoted(static_cast<const char*>(Selected(*pDlg, IDC_FLUID))) + " +" +
                            RegexQuoted(static_cast<const char*>(Selected(*pDlg, IDC_CONCENTRATION))) + " +" +
                            RegexQuoted(static_cast<const char*>(Selected(*pDlg, IDC_TEMPERATURE))) + "( |\n)";
    EXPECT_TRUE(std::regex_search(text, std::regex(row))) << "the fluid table's row " << row << "\n" << text;
    const Texts materials = Materials(pDlg);
    size_t k = 0;
    for (const RatingList& l : kLists) {
      auto* pList = static_cast<CListCtrl*>(pDlg->GetDlgItem(l.nId));
      for (int c = 0; c < l.nColumns; ++c, ++k) {
        const std::string rating = static_cast<const char*>(pList->GetItemText(0, c));
        const std::string pattern = "(^| )" + RegexQuoted(materials[k]) + " +" + RegexQuoted(rating) + "( |\n)";
        EXPECT_TRUE(std::regex_search(text, std::regex(pattern))) << materials[k] << " " << rating << "\n" << text;
      }
    }
  }

  testutil::ScratchDir m_dir;
};

TEST_F(ChemicalResistanceKeysTest, EachBoxChangedByTheKeyboardShowsAndExportsTheShownSelection) {
  const Step steps[] = {
      {"Acetic acid from the open list",
       IDC_FLUID,
       {VK_F4, VK_DOWN, VK_DOWN, VK_RETURN},
       "Acetic acid",
       "10",
       "20",
       {{"Hard rubber", "A"}, {"FKM", "A"}}},
      {"Down in the temperature",
       IDC_TEMPERATURE,
       {VK_DOWN},
       "Acetic acid",
       "10",
       "80",
       {{"Hard rubber", "B"}, {"FKM", "B"}}},
      {"Down in the concentration",
       IDC_CONCENTRATION,
       {VK_DOWN},
       "Acetic acid",
       "50",
       "80",
       {{"Hard rubber", "C"}, {"FKM", "C"}}},
      {"Down in the fluid",
       IDC_FLUID,
       {VK_DOWN},
       "Acetic anhydride",
       "100",
       "20",
       {{"Hard rubber", "X"}, {"PP", "B"}, {"FKM", "X"}, {"EPDM", "B"}}},
  };
  const std::string lang = StartLanguage();
  bool bRan = false;
  g_nestedDialog = [&](CWnd* pDlg) {
    bRan = true;
    TestSeams::ProcessEvents();
    ASSERT_EQ(pDlg->GetDlgItem(IDC_FLUID)->m_hWnd, ::GetFocus()) << "the fluid box has the focus";
    for (const Step& s : steps) {
      SCOPED_TRACE(s.name);
      TabTo(pDlg, s.nBox, true);
      for (UINT nKey : s.keys) {
        TestSeams::PressKey(::GetFocus(), nKey);
        TestSeams::ProcessEvents();
      }
      ASSERT_FALSE(static_cast<CComboBox*>(pDlg->GetDlgItem(s.nBox))->GetDroppedState());
      ExpectShownLine(pDlg, s);
      // The issue's own reading of the English table.
      const Texts names = {
          "Stainless steel", "Titanium", "Tantalum", "Hastelloy", "Platinum", "Ceramic(AL2O3)", "Ceramic(ZrO2)", "PTFE",
          "Hard rubber",     "PFA",      "PP",       "ETFE",      "FKM",      "EPDM",           "FFKM"};
      for (const auto& [material, rating] : s.ratings) {
        const size_t k = static_cast<size_t>(std::find(names.begin(), names.end(), material) - names.begin());
        ASSERT_LT(k, names.size());
        const RatingList& l = k < 5 ? kLists[0] : (k < 12 ? kLists[1] : kLists[2]);
        const int c = static_cast<int>(k < 5 ? k : (k < 12 ? k - 5 : k - 12));
        EXPECT_STREQ(rating.c_str(), static_cast<CListCtrl*>(pDlg->GetDlgItem(l.nId))->GetItemText(0, c)) << material;
      }
      Shot(*pDlg, std::string("chemical_keys_") + s.fluid + "_" + s.concentration + "_" + s.temperature + "_" + lang);
      ExpectPdfOfShownLine(pDlg, m_dir.file(std::string("chem-") + s.concentration + "-" + s.temperature + ".pdf"));
    }
    pDlg->SendMessage(WM_CLOSE);
  };
  Command(ID_CHEMICAL_RESISTANCE);
  g_nestedDialog = nullptr;
  EXPECT_TRUE(bRan);
  EXPECT_TRUE(TestSeams::MessageBoxes().empty());
}

// Tab shows the focus on each of the three boxes, empty as the dialog opens
// and with a fluid chosen: the box's picture with the focus differs from
// the one without.
TEST_F(ChemicalResistanceKeysTest, TabShowsTheFocusOnEachBox) {
  const std::string lang = StartLanguage();
  bool bRan = false;
  g_nestedDialog = [&](CWnd* pDlg) {
    bRan = true;
    TestSeams::ProcessEvents();
    for (const char* state : {"empty", "chosen"}) {
      if (std::string(state) == "chosen") {
        TabTo(pDlg, IDC_FLUID, true);
        TestSeams::PressKey(::GetFocus(), VK_DOWN);
        TestSeams::ProcessEvents();
        ASSERT_NE("", Selected(*pDlg, IDC_TEMPERATURE));
      }
      for (UINT nBox : {IDC_FLUID, IDC_CONCENTRATION, IDC_TEMPERATURE}) {
        SCOPED_TRACE(std::string(state) + " box " + std::to_string(nBox));
        pDlg->SendMessage(WM_CHANGEUISTATE, MAKEWPARAM(UIS_SET, UISF_HIDEFOCUS));
        CWnd* pBox = pDlg->GetDlgItem(nBox);
        ::SetFocus(::GetNextDlgTabItem(pDlg->m_hWnd, pBox->m_hWnd, TRUE));
        const std::string name = std::string("chemical_focus_") + std::to_string(nBox) + "_" + state + "_" + lang;
        Shot(*pBox, name + "_unfocused");
        const ShotPicture unfocused = ReadShot(ShotPath(name + "_unfocused"));
        TestSeams::PressKey(::GetFocus(), VK_TAB);
        TestSeams::ProcessEvents();
        ASSERT_EQ(pBox->m_hWnd, ::GetFocus());
        Shot(*pBox, name + "_tab");
        const ShotPicture tab = ReadShot(ShotPath(name + "_tab"));
        ASSERT_EQ(unfocused.pixels.size(), tab.pixels.size());
        size_t nDiffering = 0;
        for (size_t i = 0; i < tab.pixels.size(); ++i) nDiffering += tab.pixels[i] != unfocused.pixels[i] ? 1 : 0;
        EXPECT_GT(nDiffering, tab.pixels.size() / 4) << "the focus shows";
      }
      Shot(*pDlg, std::string("chemical_focus_dialog_") + state + "_" + lang);
    }
    pDlg->SendMessage(WM_CLOSE);
  };
  Command(ID_CHEMICAL_RESISTANCE);
  g_nestedDialog = nullptr;
  EXPECT_TRUE(bRan);
}

}  // namespace
}  // namespace program
