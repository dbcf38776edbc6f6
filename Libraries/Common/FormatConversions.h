// FormatConversions.h - what a printf format string takes as arguments, so
// that a translated format can be checked against its English source before
// it is used.
//
// In the common library. CWinAppEx::TranslateFormat uses it: a
// translation whose conversions differ from the English text's would read
// arguments that were never passed (or of another type), so it is refused.
// Invariant: two formats with the same signature take the same argument list;
// flags, widths and precisions may differ, '%%' takes nothing.
#pragma once

#include "StdAfx.h"

// One word per argument the format takes, blank-separated, in order: "*" for
// a width or precision taken from the arguments, otherwise the length
// modifier and the argument's class ("d" signed, "u" unsigned, "f" floating,
// "c", "s", "p"). A conversion that is not understood (a lone '%' at the end,
// "%n", an unknown letter) gives "?", which matches nothing a sound format
// has. "%.2f %% and %d" gives "f d".
CString FormatConversionSignature(LPCSTR pszFormat);

// TRUE when both formats take the same arguments (equal signatures, neither
// holding a "?").
BOOL HaveSameFormatConversions(LPCSTR pszFormat, LPCSTR pszOther);
