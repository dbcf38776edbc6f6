// WinAppExRevision.cpp - the application base class library's own revision and its date, from
// the table the build generates (cmake/ZelRevisions.cmake) that the version
// log reads as well.
#include "StdAfx.h"

#include "WinAppEx.h"
#include "ZelRevisions.h"

ZEL_LIBRARY_REVISION_FUNCTIONS(WinAppEx)
