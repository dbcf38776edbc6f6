// Locale.h - the C run-time locale call of the platform layer.
//
// In the platform layer (platform/include, implemented in
// platform/base/Locale.cpp over the C library's setlocale). Used by the
// application base class (the user's language), the settings and units code
// and the XML number helpers (which switch to "english" and back).
// Invariants: the Windows language names ("english", "german",
// "German_Germany.1252", ...) are mapped to installed glibc locales; every
// other name, including a string returned by an earlier query, goes to
// setlocale unchanged, so saving the query's text and setting it again
// restores the locale exactly.
#pragma once

#include "win/Types.h"

#include <clocale>

// category: LC_ALL, LC_NUMERIC, ... from <clocale>. locale NULL: the current
// setting. Returns the new (or current) locale text, NULL on failure (the
// locale is then unchanged). The text lives until the next call; copy it.
LPTSTR _tsetlocale(int category, LPCTSTR locale);

// ---- locale information ---------------------------------------------------
typedef DWORD LCID;
typedef DWORD LCTYPE;
#define LOCALE_USER_DEFAULT ((LCID)0x0400)
#define LOCALE_SYSTEM_DEFAULT ((LCID)0x0800)
#define LOCALE_SENGLANGUAGE ((LCTYPE)0x00001001)
#define LOCALE_SISO639LANGNAME ((LCTYPE)0x00000059)

// For the user's (or system's) default locale: LOCALE_SENGLANGUAGE gives the
// English name of its language ("German"), LOCALE_SISO639LANGNAME its ISO
// code ("de"). The user's locale is the one the environment names (LC_ALL,
// LC_MESSAGES, LANG: the first one set). Returns the characters stored with
// the terminator, or the size needed when cchData is 0; 0 when the locale or
// its language is not known (ERROR_INVALID_PARAMETER) or the buffer is too
// small (ERROR_INSUFFICIENT_BUFFER).
int GetLocaleInfo(LCID Locale, LCTYPE LCType, LPSTR lpLCData, int cchData);

// ---- user-interface language ----------------------------------------------
#define MUI_LANGUAGE_NAME 0x8

// The language of the platform's own dialogs (the toolkit's file and print
// dialogs, their buttons and messages): the first name of pszLanguages, a
// list of ISO 639 names ("de") each ended by '\0', the list by a second '\0'
// (the narrow form; the program is ANSI throughout). dwFlags must be
// MUI_LANGUAGE_NAME. A language without installed translations, and
// "en", leave the dialogs in English. Implemented by the window backend;
// takes effect at once and for dialogs opened later, also before the first
// window exists. pulNumLanguages, when not NULL, receives 1.
BOOL SetThreadPreferredUILanguages(DWORD dwFlags, LPCSTR pszLanguages, ULONG* pulNumLanguages);
