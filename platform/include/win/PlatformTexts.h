// PlatformTexts.h - the texts the platform layer itself shows the user (the
// messages of its printer check, of its print dialog and of its file dialog,
// the printer set-up's title, the labels of the message boxes' buttons), in
// the program's interface language.
//
// In the platform layer (platform/include; implemented in
// platform/base/PlatformTexts.cpp, C++ std only). The platform has no
// translator: it shows its English texts until the program hands it their
// translations (at start and at each language change), one by one, with
// the English text as the key the program translates. A text that is a
// printf format keeps its conversions; the program makes sure a translation
// takes the same arguments. Called on the user-interface thread.
#pragma once

#include "win/Types.h"

enum AfxPlatformTextId {
  AFX_PLATFORM_TEXT_PRINTER_NOT_REACHED,  // the print scheduler did not answer
  // The print dialog's warnings (unless its caller asks for none): the print
  // service answers and has no printer, or no print service answers at all.
  AFX_PLATFORM_TEXT_NO_PRINTER,
  AFX_PLATFORM_TEXT_PRINT_SERVICE_NOT_RUNNING,
  // A print job the printer's queue refused, and one that could not be
  // written to the file chosen in the print dialog (the reason follows).
  AFX_PLATFORM_TEXT_JOB_NOT_ACCEPTED,
  AFX_PLATFORM_TEXT_JOB_NOT_WRITTEN,
  AFX_PLATFORM_TEXT_PRINTER_CAPTION,     // the caption of these five boxes
  AFX_PLATFORM_TEXT_FILE_NAME_UNUSABLE,  // a format: the file name the program cannot hold
  AFX_PLATFORM_TEXT_FILE_NAME_CAPTION,   // the caption of that box when the dialog has no title
  AFX_PLATFORM_TEXT_PRINT_SETUP_TITLE,   // the title of the printer set-up dialog
  // The message boxes' buttons, with the access key after '&' (a letter
  // pressed in the box answers with that button).
  AFX_PLATFORM_TEXT_BUTTON_OK,
  AFX_PLATFORM_TEXT_BUTTON_CANCEL,
  AFX_PLATFORM_TEXT_BUTTON_ABORT,
  AFX_PLATFORM_TEXT_BUTTON_RETRY,
  AFX_PLATFORM_TEXT_BUTTON_IGNORE,
  AFX_PLATFORM_TEXT_BUTTON_YES,
  AFX_PLATFORM_TEXT_BUTTON_NO,
  AFX_PLATFORM_TEXT_BUTTON_TRY_AGAIN,
  AFX_PLATFORM_TEXT_BUTTON_CONTINUE,
  AFX_PLATFORM_TEXT_COUNT
};

// The English text of one of the platform's texts; NULL for an id out of
// range.
LPCSTR AfxGetPlatformTextEnglish(int nId);
// What the platform shows for that text from now on; NULL or an empty text
// brings the English back. An id out of range is ignored.
void AfxSetPlatformText(int nId, LPCSTR lpszText);
// The text the platform shows: the one handed over, else the English.
LPCSTR AfxGetPlatformText(int nId);
