// ResourceSeam.h - the test seam of the program's own resources: a test
// makes one of them missing, or reads other bytes in its place, to see what
// the program does without it or with a damaged one.
//
// In the platform layer (platform/include; implemented in
// platform/posix/ResourceSeam.cpp). Only the program's module (a null
// module handle, PROGRAM_MODULE_HANDLE) is affected; resource packs and
// the framework's resource handle are not. A handle found earlier stays
// valid: a replaced resource reads its new bytes through it.
#pragma once

#include "win/Types.h"

namespace TestSeams {

// From now on FindResource of the program's own resource of that name and
// type fails, as for a resource the program does not have. FALSE when the
// program has no such resource.
BOOL HideProgramResource(LPCSTR lpName, LPCSTR lpType);
// From now on the program's own resource of that name and type reads as a
// copy of the cb bytes at pData. FALSE when the program has no such
// resource.
BOOL ReplaceProgramResource(LPCSTR lpName, LPCSTR lpType, const void* pData, DWORD cb);
// Every hidden or replaced resource of the program as it was linked.
void RestoreProgramResources();

}  // namespace TestSeams
