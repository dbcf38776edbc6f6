// Translator.cpp - the translator's tables: reading translator documents and
// translating texts.
//
// In the translator library. Documents are parsed with TinyXML in its
// legacy encoding (the bytes are Windows-1252, one byte per character).
// Unknown elements are skipped wherever they stand, so a document is read
// as far as it carries known elements.
#include "Translator.h"

#include "Translator_p.h"
#include "XmlFile.h"
#include "win/NumberText.h"

#include <string>
#include <utility>

// ---- entries ----------------------------------------------------------------------------

void CTranslatorTextEntry::Set(CString strLanguage, CString strText) {
  for (auto it = texts.begin(); it != texts.end(); ++it) {
    if (it->first == strLanguage) {
      texts.erase(it);
      break;
    }
  }
  texts.emplace_back(std::move(strLanguage), std::move(strText));
}

const CString* CTranslatorTextEntry::Find(const CString& strLanguage) const {
  for (const auto& pair : texts)
    if (pair.first == strLanguage) return &pair.second;
  return nullptr;
}

BOOL CTranslatorTextEntry::Has(const CString& strLanguage) const { return Find(strLanguage) != nullptr; }

CTranslatorDialogEntry::~CTranslatorDialogEntry() { DeleteEntries(controls); }

CTranslatorMenuEntry::~CTranslatorMenuEntry() { DeleteEntries(level); }

namespace {

// An "id" attribute as a decimal number; 0 when it is missing.
int IdOf(const TiXmlElement* pElement) { return ParseInt(pElement->Attribute("id")); }

// The element's text: its first text node, comments before it ignored.
const char* TextOf(const TiXmlElement* pElement) {
  for (const TiXmlNode* p = pElement->FirstChild(); p; p = p->NextSibling()) {
    if (const TiXmlText* pText = p->ToText()) return pText->Value();
    if (p->ToComment() == nullptr) return nullptr;
  }
  return nullptr;
}

// Sets the texts of the language elements below pElement into the entry;
// elements without text are ignored.
void SetTexts(CTranslatorTextEntry& entry, const TiXmlElement* pElement) {
  if (pElement == nullptr) return;
  for (const TiXmlElement* p = pElement->FirstChildElement(); p; p = p->NextSiblingElement()) {
    const char* text = TextOf(p);
    if (text != nullptr && *text != '\0') entry.Set(p->Value(), text);
  }
}

// Reads the "submenu" and "item" children of pParent into the level's map;
// sub-menus deeper than any document may nest are left out, so a document
// built in memory cannot overflow the stack either.
void ReadMenuLevel(CTranslatorMenuEntry& level, const TiXmlElement* pParent, int nDepth = 0) {
  for (const TiXmlElement* p = pParent->FirstChildElement(); p; p = p->NextSiblingElement()) {
    const std::string name = p->Value();
    if (name == "submenu") {
      if (nDepth >= XML_MAX_DEPTH) continue;
      CTranslatorMenuEntry* pEntry = TakeOrCreate(level.level, IdOf(p));
      SetTexts(pEntry->text, p->FirstChildElement("caption"));
      ReadMenuLevel(*pEntry, p, nDepth + 1);
    } else if (name == "item") {
      SetTexts(TakeOrCreate(level.level, IdOf(p))->text, p);
    }
  }
}

// Replaces every escape of the table, in the table's order.
CString DecodeEscapes(const CString& strText, const char* const (*escapes)[2], int nCount) {
  CString text(strText);
  if (text.Find('\\') < 0) return text;
  for (int i = 0; i < nCount; ++i) text.Replace(escapes[i][0], escapes[i][1]);
  return text;
}

const char* const kTextEscapes[][2] = {
    {"\\n", "\n"}, {"\\t", "\t"}, {"\\r", "\r"},  {"\\b", "\b"}, {"\\f", "\f"},
    {"\\v", "\v"}, {"\\'", "'"},  {"\\\"", "\""}, {"\\?", "?"},  {"\\\\", "\\"},
};
const char* const kSourceEscapes[][2] = {{"\\n", "\n"}, {"\\r", "\r"}, {"\\t", "\t"}};

}  // namespace

// ---- construction and loading ------------------------------------------------------------

CTranslator::CTranslator() = default;

CTranslator::~CTranslator() { Clear(); }

void CTranslator::Clear() {
  DeleteEntries(m_mapDialogs);
  DeleteEntries(m_mapMenus);
  DeleteEntries(m_mapStrings);
  DeleteEntries(m_mapSourceTexts);
  m_strLanguage.Empty();
  m_strFallbackLanguage.Empty();
}

BOOL CTranslator::LoadResource(UINT nResourceId, LPCSTR pszMerge, HMODULE hModule) {
  CString name;
  name.Format("#%d", static_cast<int>(nResourceId));
  CString text;
  if (!GetResourceText(hModule, name, RT_RCDATA, text)) return FALSE;
  TiXmlDocument doc("InternalTranslatorResource.xml");
  // The program's own resources are linked into it (see XmlParseBuiltInText);
  // a resource pack's are read like a file.
  const BOOL bBuiltIn = hModule == NULL || hModule == PROGRAM_MODULE_HANDLE;
  const size_t nLength = static_cast<size_t>(text.GetLength());
  if (!(bBuiltIn ? XmlParseBuiltInText(doc, text, nLength, TIXML_DEFAULT_ENCODING)
                 : XmlParseText(doc, text, nLength, TIXML_DEFAULT_ENCODING)))
    return FALSE;
  return Parse(&doc, pszMerge);
}

BOOL CTranslator::LoadFile(LPCSTR pszPath, LPCSTR pszMerge) {
  if (pszPath == nullptr) return FALSE;
  TiXmlDocument doc;
  if (!XmlLoadFile(doc, pszPath)) return FALSE;
  return Parse(&doc, pszMerge);
}

BOOL CTranslator::Parse(const TiXmlDocument* pDocument, LPCSTR pszMerge) {
  if (pszMerge == nullptr) Clear();
  if (pDocument == nullptr) return FALSE;
  const TiXmlElement* pRoot = pDocument->FirstChildElement("translator");
  if (pRoot == nullptr) return FALSE;

  for (const TiXmlElement* pDialog = pRoot->FirstChildElement("dialog"); pDialog;
       pDialog = pDialog->NextSiblingElement("dialog")) {
    CTranslatorDialogEntry* pEntry = TakeOrCreate(m_mapDialogs, IdOf(pDialog));
    SetTexts(pEntry->caption, pDialog->FirstChildElement("caption"));
    for (const TiXmlElement* pControl = pDialog->FirstChildElement("control"); pControl;
         pControl = pControl->NextSiblingElement("control"))
      SetTexts(*TakeOrCreate(pEntry->controls, IdOf(pControl)), pControl);
  }

  if (const TiXmlElement* pTable = pRoot->FirstChildElement("stringtable")) {
    const CString defaultLanguage(pTable->Attribute("defaultlanguage"));
    for (const TiXmlElement* pString = pTable->FirstChildElement("string"); pString;
         pString = pString->NextSiblingElement("string")) {
      SetTexts(*TakeOrCreate(m_mapStrings, IdOf(pString)), pString);
      const CString source = DecodeSourceEscapes(CString(pString->Attribute("strid")));
      if (source.IsEmpty()) continue;
      CTranslatorTextEntry* pEntry = TakeOrCreate(m_mapSourceTexts, source);
      SetTexts(*pEntry, pString);
      // The source text is the translation into the default language.
      if (defaultLanguage.GetLength() == 2 && !pEntry->Has(defaultLanguage))
        pEntry->texts.emplace_back(defaultLanguage, source);
    }
  }

  for (const TiXmlElement* pMenu = pRoot->FirstChildElement("menu"); pMenu; pMenu = pMenu->NextSiblingElement("menu")) {
    CTranslatorMenuEntry* pEntry = TakeOrCreate(m_mapMenus, IdOf(pMenu));
    SetTexts(pEntry->text, pMenu->FirstChildElement("caption"));
    ReadMenuLevel(*pEntry, pMenu);
  }
  return TRUE;
}

// ---- languages and texts ---------------------------------------------------------------

void CTranslator::SetLanguage(LPCSTR pszLanguage) { m_strLanguage = pszLanguage; }

void CTranslator::SetFallbackLanguage(LPCSTR pszLanguage) { m_strFallbackLanguage = pszLanguage; }

CString CTranslator::ChooseText(const CTranslatorTextEntry& entry, const CString& strLanguage) const {
  if (entry.texts.empty()) return CString();
  const CString& wanted = strLanguage.IsEmpty() ? m_strLanguage : strLanguage;
  const CString* pText = entry.Find(wanted);
  if (pText == nullptr) pText = entry.Find(m_strFallbackLanguage);
  if (pText == nullptr) pText = &entry.texts.front().second;
  return DecodeTextEscapes(*pText);
}

CString CTranslator::TranslateText(const CString& strSource, const CString& strLanguage) const {
  const CTranslatorTextEntry* pEntry = FindEntry(m_mapSourceTexts, strSource);
  return pEntry ? ChooseText(*pEntry, strLanguage) : strSource;
}

CString CTranslator::TranslateString(UINT nStringId, const CString& strLanguage) const {
  const CTranslatorTextEntry* pEntry = FindEntry(m_mapStrings, static_cast<int>(nStringId));
  return pEntry ? ChooseText(*pEntry, strLanguage) : CString();
}

CString CTranslator::DecodeTextEscapes(const CString& strText) {
  return DecodeEscapes(strText, kTextEscapes, static_cast<int>(sizeof kTextEscapes / sizeof kTextEscapes[0]));
}

CString CTranslator::DecodeSourceEscapes(const CString& strText) {
  return DecodeEscapes(strText, kSourceEscapes, static_cast<int>(sizeof kSourceEscapes / sizeof kSourceEscapes[0]));
}
