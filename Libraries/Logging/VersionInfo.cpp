// VersionInfo.cpp - the table of libraries and their revisions.
#include "VersionInfo.h"

#include "TraceLog.h"
#include "ZelRevisions.h"

namespace {
#define ZEL_LIBRARY_ROW(name, rev, date) {name, rev, date},
const qnVersionInfo::Row kRows[] = {ZEL_LIBRARY_ROWS};
#undef ZEL_LIBRARY_ROW
}  // namespace

const qnVersionInfo::Row* qnVersionInfo::GetRows(int* pnCount) {
  if (pnCount) *pnCount = static_cast<int>(sizeof kRows / sizeof kRows[0]);
  return kRows;
}

void qnVersionInfo::LogVersions(LPCSTR pszChannel, int nLevel) {
  LPCSTR name = (pszChannel && *pszChannel) ? pszChannel : "qnVersionInfo";
  CTraceLogger log = CTraceLog::GetInstance()->GetLogger(name, TRACELEVEL_PARENT);
  int count = 0;
  const Row* rows = GetRows(&count);
  // The library name is data, never part of the format.
  for (int i = 0; i < count; ++i)
    log.Log(nLevel, "%s:\tRevision: %s\tDate:%s", rows[i].name, rows[i].revision, rows[i].date);
}

ZEL_LIBRARY_REVISION_FUNCTIONS(Logging)
