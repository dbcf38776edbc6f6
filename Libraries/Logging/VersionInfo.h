// VersionInfo.h - the library version registry.
//
// qnVersionInfo::LogVersions writes, once at start-up, the revision and the
// revision date of every library this program is built from, one line per
// library in alphabetical order. The table is generated at configure time
// (cmake/ZelRevisions.cmake) from the version control history of each
// in-house library folder and the headers of the third-party libraries.
#pragma once

#include "StdAfx.h"

class CString;

class qnVersionInfo {
 public:
  // Logs one line per library at nLevel on the channel pszChannel
  // ("qnVersionInfo" when empty or null).
  static void LogVersions(LPCSTR pszChannel, int nLevel);

  struct Row {
    LPCSTR name;
    LPCSTR revision;
    LPCSTR date;
  };
  // The table, in log order; *pnCount receives the number of rows.
  static const Row* GetRows(int* pnCount);
};

// The logging library's own revision and its date.
LPCSTR GetLoggingRevision();
LPCSTR GetLoggingRevisionDate();
