// SystemMessage.h - the system's text for an error code, for the log lines
// and message boxes that say why a file call failed.
//
// In the common library; the settings store, the XML writers, the report
// library and the program use it.
#pragma once

#include "StdAfx.h"

// FormatMessage's text for the code (as GetLastError gives it), without the
// line end; "error N" for a code the system has no text for.
CString SystemErrorText(DWORD dwError);
