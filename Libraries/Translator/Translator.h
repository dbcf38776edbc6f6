// Translator.h - CTranslator, the program's translations.
//
// In the translator library. The application base class (CWinAppEx)
// owns the one translator, loads it from the translator XML resource
// (RCDATA 102) at start-up and forwards every translation to it while
// translator mode is on: dialogs by resource number (caption and controls),
// menus by resource number (items by command identifier, pop-up entries by
// position) and message texts by their English source text.
//
// Translator XML: root "translator" holding "dialog" (id; "caption" and
// "control" id), "menu" (id; "caption", "submenu" id = position, "item" id =
// command) and "stringtable" (defaultlanguage; "string" strid and id)
// elements; the language elements ("en", "de") below them hold the texts.
// The bytes are Windows-1252; no declaration.
//
// Invariants: a text entry holds at most one text per language, in reading
// order; the tables own their entries; a text is handed out with its
// escapes (\n, \t, ...) decoded; anything missing leaves texts unchanged
// (message texts) or untouched (windows). Failures are reported only by
// FALSE results: the translator logs nothing and shows nothing.
//
// The window side (TranslateDialog, TranslateMenu, TranslateControl) lives
// in windows/TranslatorWindows.cpp, its own library (TranslatorWindows)
// over the window layer; the rest, in Translator.cpp, links none.
#pragma once

#include "StdAfx.h"

class CWnd;
class CMenu;
struct CTranslatorTextEntry;
struct CTranslatorDialogEntry;
struct CTranslatorMenuEntry;

class CTranslator {
 public:
  CTranslator();
  virtual ~CTranslator();

  // Deletes every entry and empties both language codes.
  void Clear();

  // The RCDATA resource "#<nResourceId>" of hModule (NULL: the program's own
  // resources), parsed as a translator document. pszMerge NULL empties the
  // tables first; any other value merges the document into them. FALSE when
  // the resource is missing, the XML is malformed (the tables then stay as
  // they were) or Parse fails.
  BOOL LoadResource(UINT nResourceId, LPCSTR pszMerge, HMODULE hModule);
  // The same for a file.
  BOOL LoadFile(LPCSTR pszPath, LPCSTR pszMerge);
  // Fills the tables from a parsed document; FALSE without a "translator"
  // element (after the clearing when pszMerge is NULL).
  BOOL Parse(const TiXmlDocument* pDocument, LPCSTR pszMerge);

  void SetLanguage(LPCSTR pszLanguage);
  void SetFallbackLanguage(LPCSTR pszLanguage);
  CString GetLanguage() const { return m_strLanguage; }
  CString GetFallbackLanguage() const { return m_strFallbackLanguage; }

  // The text of strLanguage (empty: the current language), else of the
  // fallback language, else the entry's first text. A source text without
  // entry comes back unchanged; a string number without entry as "".
  CString TranslateText(const CString& strSource, const CString& strLanguage) const;
  CString TranslateString(UINT nStringId, const CString& strLanguage) const;

  // Sets the dialog's caption and the texts of those direct children whose
  // control identifier has an entry; nothing without a window or an entry
  // for the dialog.
  void TranslateDialog(UINT nDialogId, CWnd* pDialog) const;
  // Sets the texts of command items by identifier and of pop-up entries by
  // position, level by level; states, identifiers and sub-menus stay.
  void TranslateMenu(UINT nMenuId, CMenu* pMenu) const;
  // One control's text from its dialog's entry.
  void TranslateControl(UINT nDialogId, CWnd* pControl) const;

  // The escapes of a translation decoded, one after the other: \n \t \r \b
  // \f \v \' \" \? and \\ (so "\\n" gives a backslash and a line feed).
  static CString DecodeTextEscapes(const CString& strText);
  // The escapes of a source text (strid) decoded: \n, \r, \t.
  static CString DecodeSourceEscapes(const CString& strText);

 private:
  CTranslator(const CTranslator&) = delete;
  CTranslator& operator=(const CTranslator&) = delete;

  // The text for the language from an entry (see TranslateText), decoded.
  CString ChooseText(const CTranslatorTextEntry& entry, const CString& strLanguage) const;
  void TranslateMenuLevel(const CTranslatorMenuEntry& level, CMenu* pMenu) const;
  // The control's text from the dialog's entry, when its identifier has one.
  void TranslateControlOf(const CTranslatorDialogEntry& dialog, CWnd* pControl) const;

  CMap<int, int, CTranslatorDialogEntry*, CTranslatorDialogEntry*> m_mapDialogs;
  CMap<int, int, CTranslatorMenuEntry*, CTranslatorMenuEntry*> m_mapMenus;
  CMap<int, int, CTranslatorTextEntry*, CTranslatorTextEntry*> m_mapStrings;
  CMap<CString, LPCTSTR, CTranslatorTextEntry*, CTranslatorTextEntry*> m_mapSourceTexts;
  CString m_strLanguage;
  CString m_strFallbackLanguage;
};

// The translator library's own revision and its date (MM/DD/YY HH:MM:SS), as
// the version log lists them; the program itself does not call them.
LPCSTR GetTranslatorRevision();
LPCSTR GetTranslatorRevisionDate();
