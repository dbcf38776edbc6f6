// CodePage.h - text encoding of the platform layer: the Win32 conversions
// between 8-bit code pages and UTF-16, and the UTF-8 helpers used where our
// 1252 text meets the toolkit.
//
// In the platform layer (platform/include, implemented in
// platform/base/CodePage.cpp with its own 1252 table). Used by the PDF
// writer's font code (MultiByteToWideChar with GetACP) and by the Qt backend
// (Cp1252ToUtf8/Utf8ToCp1252 for every text shown or read). Invariants: the
// ANSI code page is 1252 everywhere; every 1252 byte maps to exactly one
// UTF-16 unit (the five undefined bytes 0x81, 0x8D, 0x8F, 0x90, 0x9D to
// U+0081 and so on, as Windows does), so 1252 -> Unicode -> 1252 gives the
// bytes back.
#pragma once

#include "win/Types.h"

#include <string>

#define CP_ACP 0
#define CP_OEMCP 1
#define CP_MACCP 2
#define CP_THREAD_ACP 3
#define CP_1252 1252
#define CP_UTF8 65001

#define MB_PRECOMPOSED 0x00000001
#define MB_COMPOSITE 0x00000002
#define MB_USEGLYPHCHARS 0x00000004
#define MB_ERR_INVALID_CHARS 0x00000008

#define WC_COMPOSITECHECK 0x00000200
#define WC_DISCARDNS 0x00000010
#define WC_SEPCHARS 0x00000020
#define WC_DEFAULTCHAR 0x00000040
#define WC_NO_BEST_FIT_CHARS 0x00000400
#define WC_ERR_INVALID_CHARS 0x00000080

// The ANSI and OEM code pages: 1252 (the OEM one too; the system never
// converts to a DOS code page).
UINT GetACP();
UINT GetOEMCP();
BOOL IsValidCodePage(UINT CodePage);

// Supported code pages: CP_ACP, CP_OEMCP, CP_THREAD_ACP and 1252 (all as
// 1252), 28591 (ISO-8859-1) and CP_UTF8. cbMultiByte -1: the text up to and
// including its terminator. cchWideChar 0: returns the length needed and
// writes nothing. Returns the number of units written, 0 on failure (buffer
// too small, unsupported code page, null text, or an invalid UTF-8 sequence
// with MB_ERR_INVALID_CHARS; without it such a sequence becomes U+FFFD).
int MultiByteToWideChar(UINT CodePage, DWORD dwFlags, LPCSTR lpMultiByteStr, int cbMultiByte, LPWSTR lpWideCharStr,
                        int cchWideChar);
// The reverse. A character with no byte in the code page becomes
// lpDefaultChar's first byte ('?' when NULL) and sets *lpUsedDefaultChar.
// cbMultiByte 0: returns the size needed.
int WideCharToMultiByte(UINT CodePage, DWORD dwFlags, LPCWSTR lpWideCharStr, int cchWideChar, LPSTR lpMultiByteStr,
                        int cbMultiByte, LPCSTR lpDefaultChar, LPBOOL lpUsedDefaultChar);

// The Unicode value of one 1252 byte, and the 1252 byte of a Unicode value
// (-1 when the code page has none).
WCHAR Cp1252ToUnicode(BYTE ch);
int UnicodeToCp1252(char32_t cp);

// A null pointer gives "". Utf8ToCp1252 puts the replacement for every
// character that 1252 lacks and for every malformed UTF-8 sequence.
std::string Cp1252ToUtf8(const char* psz);
std::string Utf8ToCp1252(const char* psz, char replacement = '?');
// The 1252 bytes of a UTF-8 text, exactly: FALSE (and *pOut unchanged) when
// the text has a character that 1252 lacks or a malformed sequence. Names
// read from the file system go through it, so that a name the program
// cannot hold is refused rather than changed into another one.
BOOL Utf8ToCp1252Exact(const char* psz, std::string* pOut);
