// CommonRevision.cpp - the common library's own revision and its date, from
// the table the build generates (cmake/ZelRevisions.cmake) that the version
// log reads as well.
#include "CommonRevision.h"

#include "ZelRevisions.h"

ZEL_LIBRARY_REVISION_FUNCTIONS(Common)
