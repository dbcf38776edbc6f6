// ClipboardText.h - puts a text on the clipboard as CF_TEXT, as a program
// that the user copies from does, for tests of pasting.
#pragma once

#include "afx/Afxwin.h"

#include <cstring>
#include <string>

namespace testutil {

// The two lines of an address as a user copies them from a text editor,
// with letters beyond ASCII (Windows-1252).
inline const char kAddressFirstLine[] =
    "B\xe4"
    "ckerei Gr\xfcnwald & S\xf6hne";
inline const char kAddressSecondLine[] =
    "\xc4u\xdf"
    "ere Stra\xdf"
    "e 12";

// FALSE when the clipboard cannot be opened.
inline BOOL PutTextOnClipboard(HWND hOwner, const std::string& text) {
  if (!::OpenClipboard(hOwner)) return FALSE;
  ::EmptyClipboard();
  HGLOBAL h = ::GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
  std::memcpy(::GlobalLock(h), text.c_str(), text.size() + 1);
  ::GlobalUnlock(h);
  ::SetClipboardData(CF_TEXT, h);
  ::CloseClipboard();
  return TRUE;
}

}  // namespace testutil
