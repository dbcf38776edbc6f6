// CoreGlobals.cpp - the process-wide objects of the sizing core for its
// test and benchmark programs: the core's own list (core/CoreGlobals.h), in
// the program's start-up order, without the application object and the log
// manager that the program puts between its groups (app/Globals.cpp).
#include "CoreGlobals.h"

ZEL_CORE_GLOBALS_FIRST
ZEL_CORE_GLOBALS_DATA
ZEL_CORE_GLOBALS_LAST
