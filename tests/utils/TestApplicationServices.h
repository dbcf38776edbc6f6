// TestApplicationServices.h - the application's services for test and
// benchmark programs of the sizing core, which run without the application
// object and the window layer: the product's translator (or none), a
// program folder of the test's choosing and a fixed version text.
//
// Installs itself when made and takes itself out when it goes. The program
// linking it links the common and translator libraries.
#pragma once

#include "ApplicationServices.h"
#include "Translator.h"
#include "win/Locale.h"

namespace testutil {

class TestApplicationServices : public CApplicationServices {
 public:
  static constexpr const char* kVersion = "9.8.7.6";

  explicit TestApplicationServices(const CString& strDirectory) : m_strDirectory(strDirectory) { Install(this); }

  // Loads a translator document (pszMerge: merged into the one loaded);
  // without one every text stays as it is.
  BOOL LoadTranslatorFile(const char* pszPath, const char* pszMerge = nullptr) {
    const BOOL bLoaded = m_translator.LoadFile(pszPath, pszMerge);
    m_bTranslator = m_bTranslator || bLoaded;
    return bLoaded;
  }
  // The translator's language and the C run-time locale of the language
  // ("de" German, anything else English), as the program sets them.
  void SetLanguage(const char* pszCode) {
    m_translator.SetLanguage(pszCode);
    _tsetlocale(LC_ALL, CString(pszCode) == "de" ? "german" : "english");
  }

  CString TranslateText(const CString& strText, const CString& strLanguage) const override {
    return m_bTranslator ? m_translator.TranslateText(strText, strLanguage) : strText;
  }
  CString GetProgramDirectory() const override { return m_strDirectory; }
  CString GetProgramVersion() const override { return kVersion; }

 private:
  CString m_strDirectory;
  CTranslator m_translator;
  BOOL m_bTranslator = FALSE;
};

}  // namespace testutil
