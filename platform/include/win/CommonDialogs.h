// CommonDialogs.h - the file open/save dialog: OPENFILENAME, GetOpenFileName,
// GetSaveFileName (the framework's CFileDialog: afx/CommonDialogs.h).
//
// In the platform layer (platform/include; the dialog is the Qt
// backend's file dialog, CFileDialog is in platform/afx). Used by the
// open, save and PDF-export commands. A test can pick the file (TestSeams.h).
//
// Filters are the framework's strings: pairs "description|patterns|" ending
// with a second '|' ("XML files (*.xml)|*.xml|All files (*.*)|*.*||");
// patterns are separated by ';'. The default extension (without dot) is
// appended to a chosen name that has none. With OFN_OVERWRITEPROMPT a save
// dialog asks before an existing file is chosen; with OFN_FILEMUSTEXIST an
// open dialog accepts only existing files.
#pragma once

#include "win/Dialog.h"

#include <string>

#define OFN_READONLY 0x00000001
#define OFN_OVERWRITEPROMPT 0x00000002
#define OFN_HIDEREADONLY 0x00000004
#define OFN_NOCHANGEDIR 0x00000008
#define OFN_SHOWHELP 0x00000010
#define OFN_ENABLEHOOK 0x00000020
#define OFN_NOVALIDATE 0x00000100
#define OFN_ALLOWMULTISELECT 0x00000200
#define OFN_EXTENSIONDIFFERENT 0x00000400
#define OFN_PATHMUSTEXIST 0x00000800
#define OFN_FILEMUSTEXIST 0x00001000
#define OFN_CREATEPROMPT 0x00002000
#define OFN_NOREADONLYRETURN 0x00008000
#define OFN_EXPLORER 0x00080000
#define OFN_NODEREFERENCELINKS 0x00100000
#define OFN_ENABLESIZING 0x00800000

// lpstrFilter: description and pattern texts, each ending in a zero byte,
// the list in a second one (the Windows form).
struct OPENFILENAME {
  DWORD lStructSize;
  HWND hwndOwner;
  HINSTANCE hInstance;
  LPCSTR lpstrFilter;
  LPSTR lpstrCustomFilter;
  DWORD nMaxCustFilter;
  DWORD nFilterIndex;  // 1-based
  LPSTR lpstrFile;     // in: initial name; out: the full path
  DWORD nMaxFile;
  LPSTR lpstrFileTitle;
  DWORD nMaxFileTitle;
  LPCSTR lpstrInitialDir;
  LPCSTR lpstrTitle;
  DWORD Flags;
  WORD nFileOffset;
  WORD nFileExtension;
  LPCSTR lpstrDefExt;
  LPARAM lCustData;
  void* lpfnHook;
  LPCSTR lpTemplateName;
};
typedef OPENFILENAME* LPOPENFILENAME;

// FALSE when cancelled or the buffer is too small (CommDlgExtendedError).
BOOL GetOpenFileName(LPOPENFILENAME lpofn);
BOOL GetSaveFileName(LPOPENFILENAME lpofn);
#define FNERR_BUFFERTOOSMALL 0x3003
DWORD CommDlgExtendedError();
