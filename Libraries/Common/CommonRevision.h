// CommonRevision.h - the common library's own revision and its date.
//
// In the common library (XmlFile.h, FormatConversions.h); read by the
// version log's tests, beside every in-house library's pair.
#pragma once

#include "StdAfx.h"

// The common library's own revision and its date (MM/DD/YY HH:MM:SS), as
// the version log lists them; the program itself does not call them.
LPCSTR GetCommonRevision();
LPCSTR GetCommonRevisionDate();
