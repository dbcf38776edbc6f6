// PlatformTexts.cpp - the platform's own user texts: their English wording
// and the translations the program handed over.
//
// In platform/base (C++ std only). The English texts are the platform's
// defaults and the keys under which the program finds their translations;
// they stay as they are.
#include "win/PlatformTexts.h"

#include <string>

namespace {
const char* const kEnglish[AFX_PLATFORM_TEXT_COUNT] = {
    "The printer could not be reached.",
    "No printer is available.",
    "The print service is not running.",
    "The printer did not accept the print job.",
    "The print job could not be written to the file.",
    "Print",
    "The name\n%s\ncontains characters that cannot be used in file names here.\n"
    "Please choose a folder and file name without them.",
    "File name",
    "Print settings",
    "OK",
    "Cancel",
    "&Abort",
    "&Retry",
    "&Ignore",
    "&Yes",
    "&No",
    "&Try Again",
    "&Continue",
};

std::string s_texts[AFX_PLATFORM_TEXT_COUNT];

bool IsTextId(int nId) { return nId >= 0 && nId < AFX_PLATFORM_TEXT_COUNT; }
}  // namespace

LPCSTR AfxGetPlatformTextEnglish(int nId) { return IsTextId(nId) ? kEnglish[nId] : nullptr; }

void AfxSetPlatformText(int nId, LPCSTR lpszText) {
  if (IsTextId(nId)) s_texts[nId] = lpszText != nullptr ? lpszText : "";
}

LPCSTR AfxGetPlatformText(int nId) {
  if (!IsTextId(nId)) return "";
  return s_texts[nId].empty() ? kEnglish[nId] : s_texts[nId].c_str();
}
