// Locale.h - the C run-time locale call of the platform layer.
//
// Part of the platform layer (platform/include, implemented in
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

