// The templates of the small dialogs and the tool dialogs with the program's translator: every
// control the translator names is there and shows its text in both
// languages, and every text fits its control (measured with the control's
// own font, as it is drawn).
#include "DialogFixture.h"
#include "DialogSupport.h"
#include "resource.h"

#include <tinyxml.h>

#include <map>
#include <string>
#include <utility>

namespace {

using dialogtest::DialogFixture;

// A text of the translator as the translator gives it: "\n" and "\t" are
// a line feed and a tab.
std::string DecodeEscapes(std::string text) {
  for (const auto& e :
       {std::make_pair(std::string("\\n"), std::string("\n")), std::make_pair(std::string("\\t"), std::string("\t"))}) {
    for (size_t at = text.find(e.first); at != std::string::npos; at = text.find(e.first, at + e.second.size()))
      text.replace(at, e.first.size(), e.second);
  }
  return text;
}

// The translator's texts for the controls of a dialog, in a language (the
// English one where the language has none), by control identifier; read
// from the translator's file, not through the program.
std::map<int, std::string> TranslatorControls(int nDialogId, const std::string& language) {
  std::map<int, std::string> texts;
  TiXmlDocument doc;
  if (!doc.LoadFile(ZEL_SOURCE_DIR "/resources/translator/Translator.xml", TIXML_ENCODING_LEGACY)) return texts;
  for (const TiXmlElement* d = doc.RootElement()->FirstChildElement("dialog"); d; d = d->NextSiblingElement("dialog")) {
    int id = 0;
    if (d->QueryIntAttribute("id", &id) != TIXML_SUCCESS || id != nDialogId) continue;
    for (const TiXmlElement* c = d->FirstChildElement("control"); c; c = c->NextSiblingElement("control")) {
      int nControl = 0;
      c->QueryIntAttribute("id", &nControl);
      const TiXmlElement* text = c->FirstChildElement(language.c_str());
      if (text == nullptr) text = c->FirstChildElement("en");
      texts[nControl] = DecodeEscapes(text != nullptr && text->GetText() != nullptr ? text->GetText() : "");
    }
  }
  return texts;
}

struct TemplateCase {
  int dialog;
  const char* language;
};

class TemplatesTest : public DialogFixture, public ::testing::WithParamInterface<TemplateCase> {};

TEST_P(TemplatesTest, EveryTranslatedControlIsThereAndItsTextFits) {
  const TemplateCase& c = GetParam();
  SetLanguage(c.language);
  // The main dialog's pages are child dialogs: they get the main dialog's
  // template as their parent.
  const bool bPage = c.dialog == IDD_PAGE_FLUID || c.dialog == IDD_PAGE_CONFIG;
  CDialog host(IDD_ZELMID_DIALOG);
  if (bPage) {
    ASSERT_TRUE(host.Create(IDD_ZELMID_DIALOG, nullptr));
  }
  CDialog dlg(c.dialog);
  ASSERT_TRUE(dlg.Create(c.dialog, bPage ? &host : nullptr));
  TranslateDialogById(c.dialog, &dlg);

  // Every control the translator names is in the template and shows the
  // translator's text in this language.
  const std::map<int, std::string> texts = TranslatorControls(c.dialog, c.language);
  ASSERT_FALSE(texts.empty()) << "the translator has no controls for dialog " << c.dialog;
  for (const auto& t : texts) {
    CWnd* pControl = dlg.GetDlgItem(t.first);
    EXPECT_NE(nullptr, pControl) << c.language << " " << t.first << " '" << t.second << "' is not in the template";
    if (pControl == nullptr) continue;
    CString strShown;
    pControl->GetWindowText(strShown);
    EXPECT_EQ(t.second, std::string(strShown)) << c.language << " " << t.first;
  }

  CClientDC dc(&dlg);
  for (CWnd* pChild = dlg.GetWindow(GW_CHILD); pChild != nullptr; pChild = pChild->GetNextWindow()) {
    CString strText;
    pChild->GetWindowText(strText);
    strText.Remove('&');
    char szClass[64] = {};
    ::GetClassName(pChild->m_hWnd, szClass, sizeof szClass);
    const std::string kind = szClass;
    if (strText.IsEmpty() || (kind != "Static" && kind != "Button")) continue;
    const DWORD dwType = pChild->GetStyle() & 0x0F;
    CRect rc;
    pChild->GetClientRect(&rc);
    CFont* pOld = dc.SelectObject(pChild->GetFont());
    // Room the control itself takes: the box of a check box, a button's
    // frame, the frame and title margin of a group box.
    int nPad = 0;
    if (kind == "Button")
      nPad = (dwType == BS_AUTOCHECKBOX || dwType == BS_CHECKBOX) ? 20 : (dwType == BS_GROUPBOX ? 16 : 8);
    CRect measured(0, 0, rc.Width() - nPad, 1000);
    const bool bMultiLine = kind == "Static" && 2 * rc.Height() >= 3 * dc.GetTextExtent("Ag").cy;
    dc.DrawText(strText, &measured, DT_CALCRECT | (bMultiLine ? DT_WORDBREAK : DT_SINGLELINE));
    dc.SelectObject(pOld);
    EXPECT_LE(measured.Width(), rc.Width() - nPad)
        << c.language << " " << pChild->GetDlgCtrlID() << " '" << strText << "'";
    EXPECT_LE(measured.Height(), rc.Height()) << c.language << " " << pChild->GetDlgCtrlID() << " '" << strText << "'";
  }
  dlg.DestroyWindow();
  if (bPage) host.DestroyWindow();
}

INSTANTIATE_TEST_SUITE_P(
    DialogsAndLanguages, TemplatesTest,
    ::testing::Values(TemplateCase{IDD_ABOUTBOX, "en"}, TemplateCase{IDD_ABOUTBOX, "de"},
                      TemplateCase{IDD_ADD_POINT, "en"}, TemplateCase{IDD_ADD_POINT, "de"},
                      TemplateCase{IDD_FILTER_OPTIONS, "en"}, TemplateCase{IDD_FILTER_OPTIONS, "de"},
                      TemplateCase{IDD_SELECT_FLUID, "en"}, TemplateCase{IDD_SELECT_FLUID, "de"},
                      TemplateCase{IDD_PAGE_FLUID, "en"}, TemplateCase{IDD_PAGE_FLUID, "de"},
                      TemplateCase{IDD_PAGE_CONFIG, "en"}, TemplateCase{IDD_PAGE_CONFIG, "de"},
                      TemplateCase{IDD_PRESSURE_LOSS_UTILITY, "en"}, TemplateCase{IDD_PRESSURE_LOSS_UTILITY, "de"},
                      TemplateCase{IDD_CONDUCTIVITY_DATABASE, "en"}, TemplateCase{IDD_CONDUCTIVITY_DATABASE, "de"},
                      TemplateCase{IDD_CHEMICAL_RESISTANCE_UTILITY, "en"},
                      TemplateCase{IDD_CHEMICAL_RESISTANCE_UTILITY, "de"}));

}  // namespace
