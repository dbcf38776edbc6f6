// fuzz_translator.cpp - libFuzzer target: a translator document read the way
// the program reads it (bounded parse, then CTranslator::Parse), merged into
// a second translator, and every kind of translation asked for. Merging a
// document into the translator that holds it already changes nothing: every
// message text and string the document names (its "strid" and "id"
// attributes, its English texts) translates the same in each language
// before and after. The one allowed change: a merged pair goes to the end
// of its entry, so the source text that stands for the default language
// comes first and answers where neither the language asked for nor the
// fallback has a text.
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>

#include "FuzzInput.h"
#include "Translator.h"
#include "XmlFile.h"

namespace {

// The source texts and string numbers a document names, at most a few
// hundred of each.
void Collect(const TiXmlElement* e, std::set<std::string>& texts, std::set<UINT>& ids, int depth) {
  if (e == nullptr || depth > 8 || texts.size() > 300) return;
  if (const char* strid = e->Attribute("strid")) texts.insert(strid);
  int id = 0;
  if (e->QueryIntAttribute("id", &id) == TIXML_SUCCESS && id >= 0 && ids.size() < 300)
    ids.insert(static_cast<UINT>(id));
  if (e->ValueStr() == "en" && e->GetText() != nullptr) texts.insert(e->GetText());
  for (const TiXmlElement* c = e->FirstChildElement(); c != nullptr; c = c->NextSiblingElement())
    Collect(c, texts, ids, depth + 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TiXmlDocument doc("InternalTranslatorResource.xml");
  if (!XmlParseText(doc, reinterpret_cast<const char*>(data), size, TIXML_DEFAULT_ENCODING)) return 0;
  CTranslator once;
  const BOOL parsed = once.Parse(&doc, nullptr);
  CTranslator translator;
  translator.Parse(&doc, nullptr);
  translator.Parse(&doc, "merge");  // everything once more, merged
  for (CTranslator* t : {&once, &translator}) {
    t->SetLanguage("de");
    t->SetFallbackLanguage("en");
  }
  for (const char* text : {"Error", "", "\\n", "descr_conc"}) translator.TranslateText(text, "");
  for (UINT id : {0u, 1u, 100u, 129u}) translator.TranslateString(id, "fr");
  if (!parsed) return 0;
  std::set<std::string> texts;
  std::set<UINT> ids;
  Collect(doc.RootElement(), texts, ids, 0);
  for (const char* language : {"", "en", "de", "fr"}) {
    for (const std::string& text : texts) {
      const CString a = once.TranslateText(text.c_str(), language),
                    b = translator.TranslateText(text.c_str(), language);
      if (a != b && b != CTranslator::DecodeTextEscapes(text.c_str())) {
        std::fprintf(stderr, "translator: merging the document again changed '%s' (%s): '%s' -> '%s'\n", text.c_str(),
                     language, a.GetString(), b.GetString());
        std::abort();
      }
    }
    for (UINT id : ids) {
      if (once.TranslateString(id, language) != translator.TranslateString(id, language)) {
        std::fprintf(stderr, "translator: merging the document again changed string %u (%s)\n", id, language);
        std::abort();
      }
    }
  }
  return 0;
}
