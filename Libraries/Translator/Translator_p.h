// Translator_p.h - the entries of the translator's tables.
//
// Private to the translator library (Translator.cpp, TranslatorWindows.cpp).
// Invariant: a text entry has at most one pair per language; a menu level's
// map holds its items by command identifier and its pop-up entries by
// position, and owns them.
#pragma once

#include "StdAfx.h"

#include <utility>
#include <vector>

// The texts of one thing, as (language code, text) pairs in reading order.
struct CTranslatorTextEntry {
  std::vector<std::pair<CString, CString>> texts;

  // Replaces the text of the language, which moves to the end; the two
  // texts are taken over, not copied again.
  void Set(CString strLanguage, CString strText);
  BOOL Has(const CString& strLanguage) const;
  // NULL when the entry has no text of that language.
  const CString* Find(const CString& strLanguage) const;
};

struct CTranslatorDialogEntry {
  CTranslatorDialogEntry() = default;
  ~CTranslatorDialogEntry();
  CTranslatorDialogEntry(const CTranslatorDialogEntry&) = delete;
  CTranslatorDialogEntry& operator=(const CTranslatorDialogEntry&) = delete;

  CTranslatorTextEntry caption;
  CMap<int, int, CTranslatorTextEntry*, CTranslatorTextEntry*> controls;
};

struct CTranslatorMenuEntry {
  CTranslatorMenuEntry() = default;
  ~CTranslatorMenuEntry();
  CTranslatorMenuEntry(const CTranslatorMenuEntry&) = delete;
  CTranslatorMenuEntry& operator=(const CTranslatorMenuEntry&) = delete;

  CTranslatorTextEntry text;
  // Items by command identifier and pop-up entries by position.
  CMap<int, int, CTranslatorMenuEntry*, CTranslatorMenuEntry*> level;
};

// The entry of the key, created (empty) when the map has none. The map
// owns its entries.
template <class KEY, class ARG_KEY, class ENTRY, class K>
ENTRY* TakeOrCreate(CMap<KEY, ARG_KEY, ENTRY*, ENTRY*>& map, const K& key) {
  ENTRY*& slot = map[key];
  if (slot == nullptr) slot = new ENTRY;
  return slot;
}

// Deletes every entry of the map and empties it.
template <class KEY, class ARG_KEY, class ENTRY>
void DeleteEntries(CMap<KEY, ARG_KEY, ENTRY*, ENTRY*>& map) {
  for (auto* p = map.PGetFirstAssoc(); p; p = map.PGetNextAssoc(p)) delete p->value;
  map.RemoveAll();
}

// The entry of the key, or NULL.
template <class KEY, class ARG_KEY, class ENTRY, class K>
const ENTRY* FindEntry(const CMap<KEY, ARG_KEY, ENTRY*, ENTRY*>& map, const K& key) {
  ENTRY* p = nullptr;
  return map.Lookup(key, p) ? p : nullptr;
}
