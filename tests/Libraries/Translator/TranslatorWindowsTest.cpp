// Tests of CTranslator's window side over the platform's windows and menus:
// a dialog's caption and controls, the program's main menu 129 in German
// and English, pop-up entries by position and items by command, and the
// item states that a translation must keep.
#include <gtest/gtest.h>

#include "Translator.h"
#include "afx/Menu.h"
#include "afx/WinApp.h"
#include "afx/Wnd.h"

#include "resource.h"

namespace {

const char kDialogDocument[] =
    "<translator>"
    "<dialog id=\"200\"><caption><en>Test dialog</en><de>Testdialog</de></caption>"
    "<control id=\"1001\"><en>Name:</en><de>Name (de):</de></control>"
    "<control id=\"1002\"/>"
    "<control id=\"1003\"><en>Line\\none</en></control>"
    "</dialog>"
    "<dialog id=\"201\"><caption/></dialog>"
    "</translator>";

class TranslatorWindowsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TiXmlDocument doc;
    doc.Parse(kDialogDocument, nullptr, TIXML_ENCODING_LEGACY);
    ASSERT_TRUE(m_translator.Parse(&doc, nullptr));
    m_translator.SetFallbackLanguage("en");
    ASSERT_TRUE(m_dialog.CreateEx(0, nullptr, "Old caption", WS_POPUP, 0, 0, 300, 200, nullptr, nullptr));
    for (int id : {1001, 1002, 1003, 1004, 0}) {
      HWND child = CreateWindowEx(0, "Static", "old text", WS_CHILD, 0, 0, 50, 10, m_dialog.GetSafeHwnd(),
                                  reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), nullptr, nullptr);
      ASSERT_NE(child, nullptr);
    }
  }
  void TearDown() override { m_dialog.DestroyWindow(); }
  CString Text(int id) const {
    CString text;
    m_dialog.GetDlgItemText(id, text);
    return text;
  }

  CTranslator m_translator;
  CWnd m_dialog;
};

TEST_F(TranslatorWindowsTest, DialogCaptionAndControls) {
  m_translator.SetLanguage("de");
  m_translator.TranslateDialog(200, &m_dialog);
  CString caption;
  m_dialog.GetWindowText(caption);
  EXPECT_STREQ(caption, "Testdialog");
  EXPECT_STREQ(Text(1001), "Name (de):");
  EXPECT_STREQ(Text(1002), "");           // listed without texts: blanked
  EXPECT_STREQ(Text(1003), "Line\none");  // fallback, escapes decoded
  EXPECT_STREQ(Text(1004), "old text");   // no entry: untouched

  m_translator.TranslateDialog(201, &m_dialog);  // an empty caption entry blanks the caption
  m_dialog.GetWindowText(caption);
  EXPECT_STREQ(caption, "");

  m_dialog.SetWindowText("kept");
  m_translator.TranslateDialog(999, &m_dialog);
  m_translator.TranslateDialog(200, nullptr);
  m_dialog.GetWindowText(caption);
  EXPECT_STREQ(caption, "kept");
}

TEST_F(TranslatorWindowsTest, OneControl) {
  m_translator.SetLanguage("de");
  m_translator.TranslateControl(200, m_dialog.GetDlgItem(1001));
  EXPECT_STREQ(Text(1001), "Name (de):");
  EXPECT_STREQ(Text(1003), "old text");
  m_translator.TranslateControl(200, m_dialog.GetDlgItem(1004));
  EXPECT_STREQ(Text(1004), "old text");
}

TEST(TranslatorMenu, PopupAfterPlainCommandsAndNestedLevels) {
  CTranslator translator;
  TiXmlDocument doc;
  doc.Parse(
      "<translator><menu id=\"5\">"
      "<item id=\"10\"><de>Eins</de></item>"
      "<submenu id=\"4\"><caption><de>Vier</de></caption>"
      "<item id=\"40\"><de>Vierzig</de></item>"
      "<submenu id=\"1\"><caption><de>Tiefer</de></caption><item id=\"50\"><de>F\xFCnfzig</de></item></submenu>"
      "</submenu>"
      "<item id=\"99\"><de>Nicht im Men\xFC</de></item>"
      "</menu></translator>",
      nullptr, TIXML_ENCODING_LEGACY);
  ASSERT_TRUE(translator.Parse(&doc, nullptr));
  translator.SetLanguage("de");

  CMenu menu, popup, deeper;
  ASSERT_TRUE(menu.CreateMenu());
  ASSERT_TRUE(popup.CreatePopupMenu());
  ASSERT_TRUE(deeper.CreatePopupMenu());
  deeper.AppendMenu(MF_STRING, 50, "Fifty");
  popup.AppendMenu(MF_STRING, 40, "Forty");
  popup.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(deeper.Detach()), "Deeper");
  menu.AppendMenu(MF_STRING, 10, "One");
  menu.AppendMenu(MF_SEPARATOR);
  menu.AppendMenu(MF_STRING | MF_GRAYED, 20, "Two");
  menu.AppendMenu(MF_STRING, 30, "Three");
  menu.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(popup.Detach()), "Four");

  translator.TranslateMenu(5, &menu);
  CString text;
  menu.GetMenuString(0, text, MF_BYPOSITION);
  EXPECT_STREQ(text, "Eins");
  menu.GetMenuString(4, text, MF_BYPOSITION);
  EXPECT_STREQ(text, "Vier");
  menu.GetMenuString(40, text, MF_BYCOMMAND);
  EXPECT_STREQ(text, "Vierzig");
  menu.GetMenuString(50, text, MF_BYCOMMAND);
  EXPECT_STREQ(text, "F\xFCnfzig");
  menu.GetMenuString(2, text, MF_BYPOSITION);
  EXPECT_STREQ(text, "Two");
  EXPECT_EQ(menu.GetMenuItemCount(), 5u);  // item 99 is not added
  EXPECT_EQ(menu.GetMenuItemID(0), 10u);
  EXPECT_NE(menu.GetSubMenu(4), nullptr);
  EXPECT_EQ(menu.GetMenuItemID(1), 0u);  // the separator stays
  translator.TranslateMenu(6, &menu);    // no entry: nothing happens
  translator.TranslateMenu(5, nullptr);
}

TEST(TranslatorMenu, ProgramMainMenuInGermanAndBack) {
  CTranslator translator;
  ASSERT_TRUE(translator.LoadFile(ZEL_PROGRAM_TRANSLATOR, nullptr));
  translator.SetFallbackLanguage("en");
  CMenu menu;
  ASSERT_TRUE(menu.LoadMenu(IDR_MAIN_MENU));
  const UINT count = menu.GetMenuItemCount();
  // A greyed result command stays greyed through the translation.
  menu.EnableMenuItem(ID_FILE_PDF, MF_BYCOMMAND | MF_GRAYED);

  translator.SetLanguage("de");
  translator.TranslateMenu(IDR_MAIN_MENU, &menu);
  CString text;
  menu.GetMenuString(0, text, MF_BYPOSITION);
  EXPECT_STREQ(text, "&Datei");
  menu.GetMenuString(3, text, MF_BYPOSITION);
  EXPECT_STREQ(text, "&Hilfe");
  menu.GetMenuString(ID_HELP_ABOUT, text, MF_BYCOMMAND);
  EXPECT_STREQ(text,
               "&\xDC"
               "ber...");
  menu.GetMenuString(ID_UTILITIES_CONDUCTIVITY_DATABASE, text, MF_BYCOMMAND);
  EXPECT_STREQ(text, "&Leitf\xE4higkeits Datenbank");
  menu.GetMenuString(ID_FILE_OPEN, text, MF_BYCOMMAND);
  EXPECT_STREQ(text, "\xD6&ffnen");
  menu.GetMenuString(ID_FILE_PDF, text, MF_BYCOMMAND);
  EXPECT_STREQ(text, "Als &PDF exportieren");
  EXPECT_NE(menu.GetMenuState(ID_FILE_PDF, MF_BYCOMMAND) & MF_GRAYED, 0u);
  EXPECT_EQ(menu.GetMenuItemCount(), count);

  translator.SetLanguage("en");
  translator.TranslateMenu(IDR_MAIN_MENU, &menu);
  menu.GetMenuString(3, text, MF_BYPOSITION);
  EXPECT_STREQ(text, "&Help");
  menu.GetMenuString(ID_APP_EXIT, text, MF_BYCOMMAND);
  EXPECT_STREQ(text, "E&xit");
}

}  // namespace
