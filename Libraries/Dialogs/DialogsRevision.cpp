// DialogsRevision.cpp - the dialogs library's own revision and its date, from
// the table the build generates (cmake/ZelRevisions.cmake) that the version
// log reads as well.
#include "StdAfx.h"

#include "ZelRevisions.h"
#include "qnBaseDialog.h"

ZEL_LIBRARY_REVISION_FUNCTIONS(Dialogs)
