// EnglishLocale_p.h - CEnglishLocale, the C run-time locale switched to
// "english" for the lifetime of the object.
//
// Private to the units, fluid and conductivity code of the core: the
// user-units file, a gas's molecular weight and the conductivity table are
// read and written with '.' as the decimal separator whatever the user's
// language. Invariant: the locale in force before (all categories) is set
// again by its name when the object goes; when "english" is missing, "C"
// gives the same separator.
#pragma once

#include "StdAfx.h"

#include <clocale>
#include <string>

class CEnglishLocale {
 public:
  CEnglishLocale() {
    const char* pszCurrent = _tsetlocale(LC_ALL, NULL);
    m_strSaved = pszCurrent ? pszCurrent : "C";
    if (!_tsetlocale(LC_ALL, "english")) _tsetlocale(LC_ALL, "C");
  }
  ~CEnglishLocale() { _tsetlocale(LC_ALL, m_strSaved.c_str()); }

  CEnglishLocale(const CEnglishLocale&) = delete;
  CEnglishLocale& operator=(const CEnglishLocale&) = delete;

 private:
  std::string m_strSaved;
};
