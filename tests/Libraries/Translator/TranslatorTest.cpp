// Tests of CTranslator's tables and text translation: the fallback order,
// the default-language pair, merging, both escape rules, and documents with
// unknown elements, missing ids and comments.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "ScratchDir.h"
#include "Translator.h"

namespace {

// A translator filled from document text.
class TranslatorTest : public ::testing::Test {
 protected:
  BOOL Read(const char* xml, LPCSTR merge = nullptr) {
    TiXmlDocument doc;
    doc.Parse(xml, nullptr, TIXML_ENCODING_LEGACY);
    EXPECT_FALSE(doc.Error()) << doc.ErrorDesc();
    return m_translator.Parse(&doc, merge);
  }
  // A document of one string table with the default language "en".
  BOOL ReadStrings(const std::string& strings) {
    return Read(("<translator><stringtable defaultlanguage=\"en\">" + strings + "</stringtable></translator>").c_str());
  }
  CString Text(const char* source, const char* language = "") const {
    return m_translator.TranslateText(source, language);
  }

  CTranslator m_translator;
};

const char kErrorString[] = "<string strid=\"Error\"><de>Fehler</de></string>";

TEST_F(TranslatorTest, FallbackOrderOfAnEnglishSourceText) {
  ASSERT_TRUE(ReadStrings(kErrorString));
  m_translator.SetLanguage("de");
  EXPECT_STREQ(Text("Error"), "Fehler");
  m_translator.SetLanguage("en");
  EXPECT_STREQ(Text("Error"), "Error");
  m_translator.SetLanguage("fr");
  m_translator.SetFallbackLanguage("en");
  EXPECT_STREQ(Text("Error"), "Error");
  // Without fallback the entry's first pair: the German one, read before the
  // appended default-language pair.
  m_translator.SetFallbackLanguage("");
  EXPECT_STREQ(Text("Error"), "Fehler");
  // An explicit language wins over the current one.
  EXPECT_STREQ(Text("Error", "en"), "Error");
  EXPECT_STREQ(m_translator.GetLanguage(), "fr");
}

TEST_F(TranslatorTest, UnknownTextsComeBackUnchanged) {
  ASSERT_TRUE(ReadStrings(kErrorString));
  m_translator.SetLanguage("de");
  EXPECT_STREQ(Text("error"), "error");  // one letter's case differs
  EXPECT_STREQ(Text("Error "), "Error ");
  EXPECT_STREQ(Text("Unknown\\n"), "Unknown\\n");  // escapes stay as they are
  EXPECT_STREQ(Text(""), "");
}

TEST_F(TranslatorTest, DefaultLanguagePairNeedsATwoLetterCode) {
  ASSERT_TRUE(
      Read("<translator><stringtable defaultlanguage=\"eng\">"
           "<string strid=\"Error\"><de>Fehler</de></string></stringtable></translator>"));
  EXPECT_STREQ(Text("Error", "en"), "Fehler");  // no "en" pair: the first pair
  ASSERT_TRUE(ReadStrings("<string strid=\"Ok\"><en>OK</en><de>Gut</de></string>"));
  EXPECT_STREQ(Text("Ok", "en"), "OK");  // an "en" element is not replaced by the strid
}

TEST_F(TranslatorTest, LaterTextOfALanguageWinsUnlessEmpty) {
  ASSERT_TRUE(
      ReadStrings("<string strid=\"Twice\"><de>Erste</de><de></de><de/></string>"
                  "<string strid=\"Replaced\"><de>Alt</de><fr>Vieux</fr><de>Neu</de></string>"));
  EXPECT_STREQ(Text("Twice", "de"), "Erste");
  EXPECT_STREQ(Text("Replaced", "de"), "Neu");
  // The replaced German pair moved behind the French one.
  EXPECT_STREQ(Text("Replaced", "it"), "Vieux");
}

TEST_F(TranslatorTest, MergeReplacesOnlyTheLanguagesGiven) {
  ASSERT_TRUE(
      ReadStrings("<string strid=\"Save\"><de>Speichern</de><fr>Enregistrer</fr></string>"
                  "<string strid=\"Open\"><de>\xD6"
                  "ffnen</de></string>"));
  m_translator.SetLanguage("de");
  m_translator.SetFallbackLanguage("en");
  ASSERT_TRUE(
      Read("<translator><stringtable><string strid=\"Save\"><de>Sichern</de></string>"
           "<string strid=\"New\"><de>Neu</de></string></stringtable></translator>",
           "merge"));
  EXPECT_STREQ(Text("Save"), "Sichern");
  EXPECT_STREQ(Text("Save", "fr"), "Enregistrer");
  EXPECT_STREQ(Text("Save", "en"), "Save");
  EXPECT_STREQ(Text("Open"),
               "\xD6"
               "ffnen");
  EXPECT_STREQ(Text("New"), "Neu");
  // Merging keeps the languages; reading without merge clears everything.
  EXPECT_STREQ(m_translator.GetLanguage(), "de");
  ASSERT_TRUE(Read("<translator/>"));
  EXPECT_STREQ(Text("Save"), "Save");
  EXPECT_STREQ(m_translator.GetLanguage(), "");
  EXPECT_STREQ(m_translator.GetFallbackLanguage(), "");
}

TEST_F(TranslatorTest, DocumentWithoutTranslatorElement) {
  ASSERT_TRUE(ReadStrings(kErrorString));
  EXPECT_FALSE(Read("<other><stringtable/></other>", "merge"));
  EXPECT_STREQ(Text("Error", "de"), "Fehler");  // merging: nothing cleared
  EXPECT_FALSE(Read("<other/>"));
  EXPECT_STREQ(Text("Error", "de"), "Error");  // cleared first
  EXPECT_FALSE(m_translator.Parse(nullptr, "merge"));
}

struct EscapeCase {
  const char* stored;   // as the document holds it
  const char* decoded;  // as it is handed out
};

class TextEscapeTest : public ::testing::TestWithParam<EscapeCase> {};

TEST_P(TextEscapeTest, DecodesInTheFixedOrder) {
  EXPECT_STREQ(CTranslator::DecodeTextEscapes(GetParam().stored), GetParam().decoded);
}

INSTANTIATE_TEST_SUITE_P(Table, TextEscapeTest,
                         ::testing::Values(EscapeCase{"a\\nb", "a\nb"}, EscapeCase{"\\t\\r\\b\\f\\v", "\t\r\b\f\v"},
                                           EscapeCase{"\\'\\\"\\?", "'\"?"}, EscapeCase{"C:\\\\dir", "C:\\dir"},
                                           // \\ is decoded last, so "\\n" gives a backslash and a line feed
                                           EscapeCase{"a\\\\nb", "a\\\nb"}, EscapeCase{"\\x\\", "\\x\\"},
                                           EscapeCase{"", ""}, EscapeCase{"100 %", "100 %"}));

TEST_F(TranslatorTest, EscapesAreDecodedInTranslationsAndStrids) {
  ASSERT_TRUE(ReadStrings("<string strid=\"Line one\\nline two\\t\\b\"><de>Zeile\\neins\\t\\b</de></string>"));
  // The key holds real control characters for \n, \r and \t only.
  EXPECT_STREQ(Text("Line one\nline two\t\\b", "de"), "Zeile\neins\t\b");
  EXPECT_STREQ(Text("Line one\\nline two\\t\\b", "de"), "Line one\\nline two\\t\\b");
  // The default-language pair is the decoded strid, decoded again when handed out.
  EXPECT_STREQ(Text("Line one\nline two\t\\b", "en"), "Line one\nline two\t\b");
}

// An id beyond the range of long was cut to its low 32 bits, so
// "4294967303" answered for string 7 and "-4294967289" too; now such an id
// is the nearer int limit, and every id within the int range reads as before.
TEST_F(TranslatorTest, IdOutOfRangeIsNotTakenForItsLowBits) {
  ASSERT_TRUE(
      ReadStrings("<string id=\"4294967303\"><de>zu gross</de></string>"
                  "<string id=\"-4294967289\"><de>zu klein</de></string>"
                  "<string id=\" +12 px\"><de>zwoelf</de></string>"));
  EXPECT_STREQ(m_translator.TranslateString(7, "de"), "");
  EXPECT_STREQ(m_translator.TranslateString(12, "de"), "zwoelf");
  EXPECT_STREQ(m_translator.TranslateString(static_cast<UINT>(INT_MAX), "de"), "zu gross");
  EXPECT_STREQ(m_translator.TranslateString(static_cast<UINT>(INT_MIN), "de"), "zu klein");
}

TEST_F(TranslatorTest, StringNumbers) {
  ASSERT_TRUE(
      ReadStrings("<string strid=\"Seven\" id=\"7\"><en>seven</en><de>sieben</de></string>"
                  "<string id=\"8\"><de>acht</de></string>"));
  EXPECT_STREQ(m_translator.TranslateString(7, "de"), "sieben");
  EXPECT_STREQ(m_translator.TranslateString(8, "en"), "acht");
  EXPECT_STREQ(m_translator.TranslateString(9, "de"), "");
  // Without strid there is no source-text entry; the number-only entry
  // gets no default-language pair.
  EXPECT_STREQ(Text("", "de"), "");
}

TEST_F(TranslatorTest, ReadsAsFarAsTheDocumentGoes) {
  ASSERT_TRUE(
      Read("<translator>"
           "<unknown><string strid=\"Hidden\"><de>Versteckt</de></string></unknown>"
           "<!-- a comment -->"
           "<stringtable defaultlanguage=\"en\">"
           "<bogus/>"
           "<string strid=\"Comment\"><!-- before --><de><!-- inside -->Kommentar</de></string>"
           "<string><de>ohne strid</de></string>"
           "<string strid=\"NoText\"><de></de></string>"
           "</stringtable>"
           "<stringtable><string strid=\"Second\"><de>Zweite</de></string></stringtable>"
           "<dialog><caption><de>Ohne Nummer</de></caption></dialog>"
           "<menu><unknown/><item><de>x</de></item></menu>"
           "</translator>"));
  EXPECT_STREQ(Text("Comment", "de"), "Kommentar");
  EXPECT_STREQ(Text("Hidden", "de"), "Hidden");
  EXPECT_STREQ(Text("Second", "de"), "Second");  // only the first string table counts
  EXPECT_STREQ(Text("NoText", "de"), "NoText");  // only the appended "en" pair
  EXPECT_STREQ(m_translator.TranslateString(0, "de"), "ohne strid");
}

// 30,000 nested sub-menus overflowed the stack in the translator's menu
// reader; its file is read through the bounded XML reading.
TEST(TranslatorFileTest, DeeplyNestedMenusAreRefused) {
  testutil::ScratchDir dir;
  std::string menus = "<translator><menu id=\"1\">";
  for (int i = 0; i < 30000; ++i) menus += "<submenu id=\"0\"><caption><en>x</en></caption>";
  for (int i = 0; i < 30000; ++i) menus += "</submenu>";
  menus += "</menu></translator>";
  const std::string path = dir.file("menus.xml");
  testutil::WriteFile(path, menus);
  CTranslator translator;
  EXPECT_FALSE(translator.LoadFile(path.c_str(), nullptr));
}

}  // namespace
