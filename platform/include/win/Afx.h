// Afx.h - the umbrella header of the platform base: the basic types,
// strings, collections, geometry, files and exceptions, dates, code pages,
// the C run-time locale and the kernel services, plus the MFC diagnostic
// macros.
//
// In the platform layer (platform/include). Each library's StdAfx.h
// includes this (and the windows/GDI headers when it needs them).
// Invariant: ASSERT is the C assert, which checks unless NDEBUG is defined
// (the top-level CMakeLists' ZEL_ASSERTS: every build that runs the tests
// checks; a shipped package may not), and ASSERT_VALID asserts that the
// object pointer is not NULL; without the checks both still compile their
// arguments, so mistakes show. TRACE compiles its arguments and does
// nothing at run time; VERIFY evaluates its expression.
#pragma once

#include "win/Clock.h"
#include "win/CodePage.h"
#include "win/Collections.h"
#include "win/DateTime.h"
#include "win/File.h"
#include "win/Geometry.h"
#include "win/Kernel.h"
#include "win/Locale.h"
#include "win/String.h"
#include "win/Types.h"

#include <cassert>

#define AFXAPI
#define AFX_INLINE inline
#define AFX_CDECL
#define DEBUG_NEW new

#ifdef NDEBUG
#define ASSERT(f) ((void)sizeof(!(f)))
#define ASSERT_VALID(p) ((void)sizeof(p))
#else
#define ASSERT(f) assert(f)
#define ASSERT_VALID(p) assert((p) != nullptr)
#endif
#define VERIFY(f) ((void)(f))
#define UNUSED(x) ((void)(x))
#define UNUSED_ALWAYS(x) ((void)(x))

// Debug output of MFC; discarded. The format is still checked.
inline void AfxTrace(LPCTSTR, ...) ZEL_PRINTF_FORMAT(1, 2);
inline void AfxTrace(LPCTSTR, ...) {}
#define TRACE AfxTrace
#define TRACE0(sz) AfxTrace("%s", sz)
#define TRACE1(sz, p1) AfxTrace(sz, p1)
#define TRACE2(sz, p1, p2) AfxTrace(sz, p1, p2)
#define TRACE3(sz, p1, p2, p3) AfxTrace(sz, p1, p2, p3)
