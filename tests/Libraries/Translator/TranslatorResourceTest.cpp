// Tests of loading translator documents from resources and files, and of
// the program's own translator document (resources/translator): its
// languages, message texts and keys, Windows-1252 bytes, and German texts
// that keep the printf conversions of their English source.
#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "Translator.h"
#include "TranslatorTestIds.h"
#include "XmlFile.h"

namespace {

// The small resource is read with null module arguments, and after "de" is chosen an empty
// language argument means the current one; string number 7 must give the same German text that the
// source text with a real line feed gives.
TEST(TranslatorResource, LoadsRcdataOfTheProgram) {
  CTranslator translator;
  ASSERT_TRUE(translator.LoadResource(IDR_SMALL_TRANSLATOR, nullptr, nullptr));
  translator.SetLanguage("de");
  EXPECT_STREQ(translator.TranslateText("Error", ""), "Fehler");
  EXPECT_STREQ(translator.TranslateText("Line one\nline two", ""), "Zeile eins\nZeile zwei");
  EXPECT_STREQ(translator.TranslateString(7, "de"), "Zeile eins\nZeile zwei");
  EXPECT_STREQ(translator.TranslateText("Umlaut", ""), "\xC4rger");  // one byte, Windows-1252
}

// Each failing load (a broken resource, the unknown id 999, a missing path, a null path) must
// return false and leave both the tables and the current language from the first load in place.
TEST(TranslatorResource, MalformedOrMissingResourcesKeepTheTables) {
  CTranslator translator;
  // Unlike the loads below, this one names the module to read the resource from.
  ASSERT_TRUE(translator.LoadResource(IDR_SMALL_TRANSLATOR, nullptr, PROGRAM_MODULE_HANDLE));
  translator.SetLanguage("de");
  EXPECT_FALSE(translator.LoadResource(IDR_BROKEN_TRANSLATOR, nullptr, nullptr));
  EXPECT_FALSE(translator.LoadResource(999, nullptr, nullptr));
  EXPECT_STREQ(translator.TranslateText("Error", ""), "Fehler");
  EXPECT_STREQ(translator.GetLanguage(), "de");
  EXPECT_FALSE(translator.LoadFile("/nonexistent/translator.xml", nullptr));
  EXPECT_FALSE(translator.LoadFile(nullptr, nullptr));
  EXPECT_STREQ(translator.TranslateText("Error", ""), "Fehler");
}

// The program's translator document, as the start-up loads it.
class ProgramTranslatorTest : public ::testing::Test {
 protected:
  // The fallback "en" lets texts without a German pair come back in English, as the start-up has
  // them.
  void SetUp() override {
    ASSERT_TRUE(m_translator.LoadResource(IDR_PROGRAM_TRANSLATOR, nullptr, nullptr));
    m_translator.SetFallbackLanguage("en");
    m_translator.SetLanguage("de");
  }
  // Both helpers pass the language explicitly, which wins over the current "de", so En reads the
  // English texts regardless of SetLanguage.
  CString De(const char* source) const { return m_translator.TranslateText(source, "de"); }
  CString En(const char* source) const { return m_translator.TranslateText(source, "en"); }

  CTranslator m_translator;
};

TEST_F(ProgramTranslatorTest, MessageTextsHaveGermanTranslations) {
  const char* const sources[] = {"ZEL EMF",
                                 "Error",
                                 "Warning",
                                 "Notice",
                                 "Confirm",
                                 "Mail errors",
                                 "Starting application...",
                                 "Loading fluids...",
                                 "Fluid data",
                                 "Calculate meters",
                                 "Configuration",
                                 "Flow",
                                 "Pressure loss",
                                 "The fluid list could not be loaded.",
                                 "Could not open report!",
                                 "Insert recipient here",
                                 "XML files (*.xml)|*.xml|All files (*.*)|*.*||",
                                 "Please select a fluid",
                                 "Could not create temporary file.\nAborting.",
                                 "Data lookup sucessful.",
                                 "Total"};
  // The translation is compared to the source as a CString, so the texts are compared, not the
  // pointers; only "ZEL EMF" may read the same in German.
  for (const char* source : sources) {
    EXPECT_TRUE(m_translator.TranslateText(source, "de") != source || CString(source) == "ZEL EMF")
        << "no German text for '" << source << "'";
    // The English text of each entry must be its source unchanged.
    EXPECT_STREQ(En(source), source);
  }
  EXPECT_STREQ(De("Error"), "Fehler");
  EXPECT_STREQ(De("Confirm"), "Best\xE4tigen");
  // The key ends in "?." while the German ends in "?": the lookup matches the source exactly,
  // period included.
  EXPECT_STREQ(De("All data will be reset.\nDo you really want to continue?."),
               "Alle Daten werden zur\xFC"
               "ckgesetzt.\nWollen Sie wirklich fortfahren?");
  // A trailing blank survives in both languages (the error text follows it).
  EXPECT_STREQ(De("The database could not be opened.\nError message: ").Right(2), ": ");
  EXPECT_STREQ(En("The database could not be opened.\nError message: ").Right(2), ": ");
}

TEST_F(ProgramTranslatorTest, SymbolicKeysHaveBothLanguages) {
  EXPECT_STREQ(En("pdf_save_filter"), "PDF Document (*.pdf)|*.pdf||");
  EXPECT_STREQ(En("usability_usable"), "usable");
  EXPECT_STREQ(De("usability_usable"), "anwendbar");
  EXPECT_STREQ(En("usability_not_usable"), "NOT usable");
  EXPECT_STREQ(De("usability_not_usable"), "NICHT anwendbar");
  EXPECT_STREQ(En("usability_consult_helpdesk"), "consult helpdesk");
  EXPECT_STREQ(De("usability_consult_helpdesk"), "Helpdesk befragen");
  // These unit texts hold single Windows-1252 bytes, like the rest of the document.
  EXPECT_STREQ(En("cond_cond_unit"), "\xB5S/cm");
  // The literal is split because a hex escape would otherwise take the following hex digit "C"
  // into the escape.
  EXPECT_STREQ(En("cond_temp_unit"),
               "\xB0"
               "C");
  EXPECT_STREQ(En("cond_conc_unit"), "weight %");
  EXPECT_NE(En("chem_res_smallprint").Find("COMPANY"), -1);
  EXPECT_NE(De("chem_res_smallprint").Find("COMPANY"), -1);
  // Each of these keys must resolve to some text other than the key itself in both languages.
  for (const char* key : {"descr_conc", "descr_AT", "descr_sat", "descr_S", "legend_A", "legend_B", "legend_C",
                          "legend_X", "legend_M", "cond_temp", "cond_conc", "cond_cond", "cond_emf"}) {
    EXPECT_STRNE(En(key), key) << key;
    EXPECT_STRNE(De(key), key) << key;
  }
}

// The printf conversions of a text, "%%" included, in order.
std::vector<std::string> Conversions(const std::string& text) {
  std::vector<std::string> out;
  // For each '%', the scan skips flag, width, precision and length characters and takes the next
  // character as the conversion, so "%5.2lf kg" gives "%5.2lf" and "%%" gives "%%"; a space counts
  // as a flag, so "5 % of" gives "% o".
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') continue;
    size_t j = i + 1;
    while (j < text.size() && std::string("-+ #0123456789.lh").find(text[j]) != std::string::npos) ++j;
    // A '%' followed only by those characters up to the end yields nothing, so "100 %" has no
    // conversions.
    if (j < text.size()) out.push_back(text.substr(i, j - i + 1));
    // With the loop's increment this steps past the conversion character, so the second '%' of
    // "%%" does not start another conversion.
    i = j;
  }
  return out;
}

// The document itself, read with TinyXML.
class ProgramTranslatorDocumentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The legacy encoding reads each byte as one character, matching the document's single-byte
    // Windows-1252 text.
    ASSERT_TRUE(m_doc.LoadFile(ZEL_PROGRAM_TRANSLATOR, TIXML_ENCODING_LEGACY)) << m_doc.ErrorDesc();
    m_root = m_doc.FirstChildElement("translator");
    ASSERT_NE(m_root, nullptr);
  }
  TiXmlDocument m_doc;
  const TiXmlElement* m_root = nullptr;
};

TEST_F(ProgramTranslatorDocumentTest, GermanTextsKeepThePrintfConversions) {
  const TiXmlElement* table = m_root->FirstChildElement("stringtable");
  ASSERT_NE(table, nullptr);
  EXPECT_STREQ(table->Attribute("defaultlanguage"), "en");
  int count = 0;
  int withConversions = 0;
  for (const TiXmlElement* s = table->FirstChildElement("string"); s; s = s->NextSiblingElement("string")) {
    ++count;
    const TiXmlElement* en = s->FirstChildElement("en");
    const TiXmlElement* de = s->FirstChildElement("de");
    // An entry without English text is compared against its strid, which then serves as the
    // English source.
    const std::string english = en && en->GetText() ? en->GetText() : s->Attribute("strid");
    // Entries without German text have nothing to compare and are skipped.
    if (de == nullptr || de->GetText() == nullptr) continue;
    const std::vector<std::string> expected = Conversions(english);
    if (!expected.empty()) ++withConversions;
    EXPECT_EQ(Conversions(de->GetText()), expected) << english;
  }
  // The two lower bounds keep the loop from passing with an emptied table or with no entry that
  // has conversions at all.
  EXPECT_GE(count, 115);
  EXPECT_GE(withConversions, 2);
  // The last entry has an empty strid.
  const TiXmlNode* last = table->LastChild("string");
  ASSERT_NE(last, nullptr);
  EXPECT_STREQ(last->ToElement()->Attribute("strid"), "");
}

TEST_F(ProgramTranslatorDocumentTest, ElevenDialogsAndTheMainMenu) {
  std::set<int> dialogs;
  // The ids are gathered into a set, so the comparison checks which ids appear, not how often; a
  // dialog without an id reads as 0.
  for (const TiXmlElement* d = m_root->FirstChildElement("dialog"); d; d = d->NextSiblingElement("dialog")) {
    int id = 0;
    d->QueryIntAttribute("id", &id);
    dialogs.insert(id);
    // Every dialog must have a textid attribute and a caption child.
    EXPECT_NE(d->Attribute("textid"), nullptr);
    EXPECT_NE(d->FirstChildElement("caption"), nullptr) << id;
  }
  EXPECT_EQ(dialogs, (std::set<int>{100, 101, 104, 140, 141, 142, 143, 144, 145, 146, 147}));

  const TiXmlElement* menu = m_root->FirstChildElement("menu");
  ASSERT_NE(menu, nullptr);
  // The menu id is compared as text, not as a number.
  EXPECT_STREQ(menu->Attribute("id"), "129");
  std::set<std::string> popups;
  for (const TiXmlElement* p = menu->FirstChildElement("submenu"); p; p = p->NextSiblingElement("submenu"))
    popups.insert(p->Attribute("id"));
  // File at position 0, Help at 3: File, Conductivity database, Chemical
  // resistance, Help.
  EXPECT_EQ(popups, (std::set<std::string>{"0", "3"}));
}

// The bytes of the program's translator document.
std::string ProgramTranslatorBytes() {
  // Binary mode keeps the bytes as they are; if the file cannot be opened the result is empty,
  // which each caller asserts against.
  FILE* f = std::fopen(ZEL_PROGRAM_TRANSLATOR, "rb");
  std::string data;
  if (f) {
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) data.append(buffer, n);
    std::fclose(f);
  }
  return data;
}

TEST_F(ProgramTranslatorDocumentTest, IsWindows1252) {
  // No UTF-8 sequences: an umlaut is one byte.
  const std::string bytes = ProgramTranslatorBytes();
  ASSERT_FALSE(bytes.empty());
  // Only a UTF-8 sequence would contain these two bytes, so their absence shows the umlaut is
  // stored as one byte.
  EXPECT_EQ(bytes.find("\xC3\x9C"), std::string::npos);  // UTF-8 capital U umlaut
  // The literal is split so that the hex escape does not swallow the hex digits "b" and "e" that
  // follow.
  EXPECT_NE(bytes.find("\xDC"
                       "ber ZEL EMF"),
            std::string::npos);
  // Without an XML declaration nothing in the document states an encoding.
  EXPECT_EQ(bytes.find("<?xml"), std::string::npos);  // no declaration
}

// The program reads its own translator document without the nesting scan
// (it is linked into the program); this holds the document to the limit
// the scan would enforce, as read at start-up and as a file.
TEST_F(ProgramTranslatorDocumentTest, NestsWithinTheLimitOfTheNestingScan) {
  const std::string bytes = ProgramTranslatorBytes();
  ASSERT_FALSE(bytes.empty());
  // The raw bytes must pass the nesting check on its own, and then the checked parse must accept
  // them as well.
  EXPECT_TRUE(XmlIsNestingWithinLimit(bytes.data(), bytes.size(), TIXML_DEFAULT_ENCODING));
  TiXmlDocument doc;
  EXPECT_TRUE(XmlParseText(doc, bytes.data(), bytes.size(), TIXML_DEFAULT_ENCODING));
}

// A built-in text comes out as the checked reading gives it.
TEST(XmlBuiltInText, ParsesAsTheCheckedReadingDoes) {
  const std::string text = ProgramTranslatorBytes();
  ASSERT_FALSE(text.empty());
  TiXmlDocument checked, builtIn;
  ASSERT_TRUE(XmlParseText(checked, text.data(), text.size(), TIXML_DEFAULT_ENCODING));
  ASSERT_TRUE(XmlParseBuiltInText(builtIn, text.data(), text.size(), TIXML_DEFAULT_ENCODING));
  // Printing both trees to text and comparing the strings shows that the built-in parse produced
  // the same document as the checked one.
  TiXmlPrinter a, b;
  checked.Accept(&a);
  builtIn.Accept(&b);
  EXPECT_STREQ(a.CStr(), b.CStr());
}

}  // namespace
