// Globals.cpp - the program's process-wide objects, in the order of their
// construction at static start-up (one translation unit, so the order is the
// order of definition). They are destroyed in reverse order at exit.
//
//  1. the holder of the fluid-catalogue singleton;
//  2. the log manager, created and opened with its defaults (log file beside
//     the program, every level written unless a .logcfg file says otherwise);
//  3. the handlers that log a start without a display (the toolkit is first
//     needed while theApp is built: its splash window's font) and the
//     platform's report lines (no printer, no print service), then the
//     application object theApp;
//  4. the process-wide data objects: settings store, physical data, customer
//     data, result list, chemical-resistance and conductivity tables
//     (1, 4 and the unit manager's holder in 7 are the core's own list,
//     core/CoreGlobals.h, which the core's tests define the same way);
//  5. the holder of the database singleton (g_MemoryDatabaseDestroyer,
//     defined beside its class: a holder takes over whatever instance exists,
//     so its place among the files does not matter);
//  6. the language lists (constants, defined beside the application
//     object);
//  7. the holders of the unit-manager and log-manager singletons; the log
//     manager's holder is built last, so it is destroyed first at exit and
//     the END line closes the log.
#include "StdAfx.h"

#include "CoreGlobals.h"
#include "TraceLog.h"
#include "ZELMIDApp.h"
#include "afx/WinApp.h"
#include "win/PlatformLog.h"

ZEL_CORE_GLOBALS_FIRST

namespace {
// The result is kept but never read: a log that cannot be opened only means
// that nothing is written.
BOOL s_bTraceLogOpened = CTraceLog::GetInstance()->Open(NULL, TRACELEVEL_TRACE);

// No display: the process ends right after this, before the log manager's
// holder exists, so the log is closed (its END line) here.
void LogNoDisplay(LPCSTR pszReason) {
  CTraceLogger log = CTraceLog::GetInstance()->GetLogger("CZELMIDApp", TRACELEVEL_PARENT);
  log.SetLocation(__LINE__, __FILE_NAME__);
  log.Error("%s", pszReason);
  CTraceLog::GetInstance()->Close();
}
const AFX_NO_DISPLAY_HANDLER s_pfnPreviousNoDisplayHandler = AfxSetNoDisplayHandler(&LogNoDisplay);

// What the platform could not do on its own (a print without a printer)
// goes into the program's log as errors.
void LogPlatformReport(LPCSTR pszLine) {
  CTraceLogger log = CTraceLog::GetInstance()->GetLogger("CZELMIDApp", TRACELEVEL_PARENT);
  log.SetLocation(__LINE__, __FILE_NAME__);
  log.Error("%s", pszLine);
}
const AFX_PLATFORM_LOG_HANDLER s_pfnPreviousPlatformLogHandler = AfxSetPlatformLogHandler(&LogPlatformReport);
}  // namespace

CZELMIDApp theApp;

ZEL_CORE_GLOBALS_DATA

ZEL_CORE_GLOBALS_LAST
CTraceLogDestroyer g_TraceLogDestroyer(CTraceLog::GetInstance());
