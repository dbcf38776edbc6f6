// ApplicationServices.h - CApplicationServices, what the data and sizing
// core needs of the running application: the translation of a message
// text, the program's folder and the program's version text.
//
// In the common library, so that the core reaches the application without
// linking the window layer. The application base class (CWinAppEx) is the
// provider while it exists: it installs itself when it is made and takes
// itself out when it goes. The core's tests and benchmarks install a small
// provider of their own.
//
// Invariant: without a provider every service answers "" (no translation,
// no folder, no version), as the application base class answers without
// an application object.
#pragma once

#include "StdAfx.h"

class CApplicationServices {
 public:
  virtual ~CApplicationServices();

  // The translation of a message text into strLanguage (empty: the current
  // language).
  virtual CString TranslateText(const CString& strText, const CString& strLanguage) const = 0;
  // The program's folder, ending in '/'.
  virtual CString GetProgramDirectory() const = 0;
  // The program's version as "%d.%d.%d.%d".
  virtual CString GetProgramVersion() const = 0;

  // Makes pServices the provider (NULL: none). The provider is not owned.
  static void Install(CApplicationServices* pServices);
  // Takes pServices out when it is the provider; another one stays.
  static void Remove(CApplicationServices* pServices);
  static CApplicationServices* Current();

  // The services of the provider, "" without one.
  static CString Translate(const CString& strText, const CString& strLanguage = CString());
  static CString ProgramDirectory();
  static CString ProgramVersion();
};
