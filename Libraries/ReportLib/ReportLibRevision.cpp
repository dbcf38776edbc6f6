// ReportLibRevision.cpp - the report library's own revision and its date, from
// the table the build generates (cmake/ZelRevisions.cmake) that the version
// log reads as well.
#include "StdAfx.h"

#include "Report.h"
#include "ZelRevisions.h"

ZEL_LIBRARY_REVISION_FUNCTIONS(ReportLib)
