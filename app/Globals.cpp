// Globals.cpp - the program's process-wide objects, in the order of their
// construction at static start-up (one translation unit, so the order is the
// order of definition). They are destroyed in reverse order at exit.
//
// 1. the log manager, created and opened with its defaults (log file beside
//    the program, every level written unless a .logcfg file says otherwise);
// 2. the holder of the log manager, which takes over the manager and deletes
//    it at exit (END line).
// Later objects (application object, data objects, further singleton
// holders) are added here in their start-up order.
#include "StdAfx.h"

#include "TraceLog.h"

namespace {
// The result is kept but never read: a log that cannot be opened only means
// that nothing is written.
BOOL s_bTraceLogOpened = CTraceLog::GetInstance()->Open(NULL, TRACELEVEL_TRACE);
}  // namespace

CTraceLogDestroyer g_TraceLogDestroyer(CTraceLog::GetInstance());
