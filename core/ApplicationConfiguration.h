// ApplicationConfiguration.h - CApplicationConfiguration, the settings store,
// and its process-wide object g_Configuration.
//
// In the data and sizing core. Named sections of name/value texts with
// typed getters and setters (text, int, bool, double); each setter also has a
// form that writes only when the entry is absent, for defaults. The start-up
// loads g_Configuration from the settings file, writes the default units and
// filter, and saves it at exit; the configuration page and the result-filter
// dialog save it when the user confirms; the pages, the result filter and
// the select-fluid dialog read it.
//
// Settings file: XML, root "application-settings", one "section" element
// (attribute "name") per section with a non-empty value, holding one
// "value" element (attribute "name", the text as its only child) per entry.
// Reading accepts any root name and any section element name.
//
// Invariants: sections keep their order of creation and the first section of
// a name is the one used; a missing entry reads as "", 0 or FALSE; doubles
// are stored with '.' whatever the locale; failed loads and saves leave the
// store unchanged and are logged.
#pragma once

#include "win/Afx.h"

#include "ConfigurationSection.h"
#include "TraceLogger.h"

class TiXmlElement;

class CApplicationConfiguration {
 public:
  CApplicationConfiguration();
  virtual ~CApplicationConfiguration();

  // The default settings file: the application directory, "ZEL EMF", ".cfg".
  static CString GetDefaultPath();

  // An empty path means the default path. Load adds the file's entries to
  // the store; FALSE (logged, store unchanged) when the file is missing or
  // no well-formed XML.
  BOOL Load(const CString& strPath = CString());
  // FALSE (logged with the system's reason) when the file cannot be
  // written, or when it is the unreadable file SetAsideUnreadableFile had
  // to leave in place.
  BOOL Save(const CString& strPath = CString());

  // A settings file that is there but could not be read (cut short, no
  // XML, a folder in its place) must not be lost to the defaults saved over
  // it. ASIDE_MOVED: it was renamed beside itself to NAME.damaged (or
  // NAME.damaged.2, .3, ... when that name is taken), the new name in
  // *pAside; ASIDE_KEPT: it could not be moved (the system's reason in
  // *pAside), so it stays and later saves to that path are refused;
  // ASIDE_NOTHING: nothing is at the path (an empty path: the default).
  enum AsideResult { ASIDE_NOTHING, ASIDE_MOVED, ASIDE_KEPT };
  AsideResult SetAsideUnreadableFile(const CString& strPath, CString* pAside);
  // The sections below the root; FALSE for a null root. Entries with an
  // empty name or text are skipped.
  BOOL ReadXml(const TiXmlElement* pRoot);
  // Appends the "section" elements; FALSE for a null root.
  BOOL WriteXml(TiXmlElement* pRoot) const;

  void Clear();
  BOOL HasValue(const CString& strSection, const CString& strName) const;

  CString GetString(const CString& strSection, const CString& strName) const;
  void SetString(const CString& strSection, const CString& strName, const CString& strValue);
  void SetDefaultString(const CString& strSection, const CString& strName, const CString& strValue);

  int GetInt(const CString& strSection, const CString& strName) const;
  void SetInt(const CString& strSection, const CString& strName, int nValue);
  void SetDefaultInt(const CString& strSection, const CString& strName, int nValue);

  BOOL GetBool(const CString& strSection, const CString& strName) const;
  void SetBool(const CString& strSection, const CString& strName, BOOL bValue);
  void SetDefaultBool(const CString& strSection, const CString& strName, BOOL bValue);

  double GetDouble(const CString& strSection, const CString& strName) const;
  // A value that is no finite number (NaN, infinity) is not stored: the entry
  // keeps what it held (or stays absent), and the refusal is logged.
  void SetDouble(const CString& strSection, const CString& strName, double dValue);
  void SetDefaultDouble(const CString& strSection, const CString& strName, double dValue);

  // The text forms: int "%ld" / atol; bool "TRUE"/"FALSE", read as TRUE only
  // for "TRUE" in any letter case; double "%.8f" with '.' as separator, read
  // with '.' or the current locale's separator.
  CString IntToString(int nValue) const;
  int StringToInt(const CString& strText) const;
  CString BoolToString(BOOL bValue) const;
  BOOL StringToBool(const CString& strText) const;
  CString DoubleToString(double dValue) const;
  double StringToDouble(const CString& strText) const;

 private:
  // TRUE for a finite value; otherwise FALSE, logged with the entry's name.
  BOOL IsStorable(const CString& strSection, const CString& strName, double dValue) const;
  CConfigurationSection* FindSection(const CString& strSection);
  const CConfigurationSection* FindSection(const CString& strSection) const;

  CTraceLogger m_Log;
  CArray<CConfigurationSection> m_arrSections;
  // The unreadable file that could not be set aside; never saved over.
  CString m_strKeptUnreadable;
};

// The program's settings; defined with the other process-wide objects in the
// start-up order (after the application object, before the physical data).
extern CApplicationConfiguration g_Configuration;
