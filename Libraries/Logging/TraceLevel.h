// TraceLevel.h - the levels of the logging library and their names.
//
// Levels are plain integers compared as such; the two special values are
// large numbers, not flags: TRACELEVEL_PARENT (a channel follows the global
// level) and TRACELEVEL_NONE (nothing is written).
#pragma once

#include "StdAfx.h"

#define TRACELEVEL_TRACE 0
#define TRACELEVEL_DEBUG 10
#define TRACELEVEL_INFO 20
#define TRACELEVEL_WARN 30
#define TRACELEVEL_ERROR 40
#define TRACELEVEL_CRITICAL 50
#define TRACELEVEL_PARENT 9999999
#define TRACELEVEL_NONE 9999998

// "trace" ... "critical" and "parent"; every other value gives "none".
LPCSTR GetTraceLevelName(int level);
// The level whose name equals the text exactly (case-sensitive); a null or
// empty text, "none" and every other text give TRACELEVEL_NONE.
int ParseTraceLevel(LPCSTR name);
