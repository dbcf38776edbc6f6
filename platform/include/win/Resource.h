// Resource.h - the resource calls of the platform layer: finding, loading
// and locking resources, string resources, the framework's resource handle,
// and modules (resource packs and the built-in modules).
//
// In the platform layer (platform/include; implemented in
// platform/posix/Resource.cpp and ResourcePack.cpp). Used by every library
// that reads resources: the translator (RCDATA 102), the database script
// (105), the report templates and CSV tables (106 to 109), the window layer
// (dialog and menu templates, icons, bitmaps) and the language resource
// module of the application base class.
//
// Where resources come from: the program's own resources are the table that
// our resource compiler (tools/rc, zel-rc) generates from the resource
// script and that is linked into the program; their module handle is
// PROGRAM_MODULE_HANDLE (a null module handle means the same). A resource
// pack - the same resources written by `zel-rc --pack`, such as the language
// module "ZEL-EMF_de.dll" - is read as data by LoadLibrary and gets its own
// module handle; it is never executed. Resources keep the Windows binary
// formats (DLGTEMPLATEEX, menu templates, string blocks, VS_VERSIONINFO,
// group icons, bitmaps without file header), so reading code works as on
// Windows.
//
// Names and types: a value made by MAKEINTRESOURCE is a number; a text "#105"
// is the number 105 (the Windows rule); any other text is a name, compared
// without regard to case. The memory behind a resource of a module stays
// valid until the module is freed (the program's never is).
#pragma once

#include "win/Kernel.h"
#include "win/Types.h"

// ---- resource names and types ------------------------------------------------
// (The same definitions as String.h, which also needs them.)
#ifndef IS_INTRESOURCE
#define IS_INTRESOURCE(p) ((((ULONG_PTR)(p)) >> 16) == 0)
#endif
#ifndef MAKEINTRESOURCE
#define MAKEINTRESOURCE(i) ((LPSTR)((ULONG_PTR)((WORD)(i))))
#endif
#ifndef MAKEINTRESOURCEA
#define MAKEINTRESOURCEA MAKEINTRESOURCE
#endif

#define RT_CURSOR MAKEINTRESOURCE(1)
#define RT_BITMAP MAKEINTRESOURCE(2)
#define RT_ICON MAKEINTRESOURCE(3)
#define RT_MENU MAKEINTRESOURCE(4)
#define RT_DIALOG MAKEINTRESOURCE(5)
#define RT_STRING MAKEINTRESOURCE(6)
#define RT_FONTDIR MAKEINTRESOURCE(7)
#define RT_FONT MAKEINTRESOURCE(8)
#define RT_ACCELERATOR MAKEINTRESOURCE(9)
#define RT_RCDATA MAKEINTRESOURCE(10)
#define RT_MESSAGETABLE MAKEINTRESOURCE(11)
#define RT_GROUP_CURSOR MAKEINTRESOURCE(12)
#define RT_GROUP_ICON MAKEINTRESOURCE(14)
#define RT_VERSION MAKEINTRESOURCE(16)
#define RT_DLGINCLUDE MAKEINTRESOURCE(17)
#define RT_PLUGPLAY MAKEINTRESOURCE(19)
#define RT_VXD MAKEINTRESOURCE(20)
#define RT_ANICURSOR MAKEINTRESOURCE(21)
#define RT_ANIICON MAKEINTRESOURCE(22)
#define RT_HTML MAKEINTRESOURCE(23)
#define RT_MANIFEST MAKEINTRESOURCE(24)

// A file that exists but is no resource pack (or a damaged one).
#ifndef ERROR_BAD_EXE_FORMAT
#define ERROR_BAD_EXE_FORMAT 193L
#endif

// ---- finding and loading -------------------------------------------------------
// hModule NULL or PROGRAM_MODULE_HANDLE: the program's own resources.
// Fails with NULL and GetLastError: ERROR_RESOURCE_DATA_NOT_FOUND (the module
// has no resources), ERROR_RESOURCE_TYPE_NOT_FOUND, ERROR_RESOURCE_NAME_NOT_FOUND,
// ERROR_INVALID_HANDLE (not a loaded module), ERROR_INVALID_PARAMETER (null
// name or type).
HRSRC FindResource(HMODULE hModule, LPCSTR lpName, LPCSTR lpType);
// The language is ignored: every resource exists in one language.
HRSRC FindResourceEx(HMODULE hModule, LPCSTR lpType, LPCSTR lpName, WORD wLanguage);
// NULL (ERROR_INVALID_HANDLE) when hResInfo is not a resource of hModule.
HGLOBAL LoadResource(HMODULE hModule, HRSRC hResInfo);
// The first byte of the resource; NULL for a null handle.
LPVOID LockResource(HGLOBAL hResData);
// The resource's size in bytes; 0 when hResInfo is not a resource of hModule.
DWORD SizeofResource(HMODULE hModule, HRSRC hResInfo);
// Obsolete on Win32 as here: nothing to free; returns FALSE.
BOOL FreeResource(HGLOBAL hResData);

// ---- a resource in one call (ResourceBytes.cpp) ----------------------------------
// FindResource, LoadResource, LockResource and SizeofResource of one
// resource: TRUE with *ppData at its first byte and *pcbData its size (the
// memory stays valid as LockResource's does). FALSE when one of the calls
// fails, with GetLastError as that call left it; *ppszFailedCall, when
// given, then names it ("FindResource", "LoadResource" or "LockResource"),
// and is NULL after success.
BOOL GetResourceBytes(HMODULE hModule, LPCSTR lpName, LPCSTR lpType, const BYTE** ppData, DWORD* pcbData,
                      LPCSTR* ppszFailedCall = NULL);
// The same resource as text. A resource is not zero-terminated: its text is
// its bytes up to its end or up to its first zero byte, whichever comes
// first. FALSE (rText empty) as GetResourceBytes.
class CString;
BOOL GetResourceText(HMODULE hModule, LPCSTR lpName, LPCSTR lpType, CString& rText, LPCSTR* ppszFailedCall = NULL);

// The string with that id from hInstance's string table (RT_STRING blocks of
// 16), converted from UTF-16 to Windows-1252 and cut to nBufferMax - 1
// characters; returns the length copied, 0 when the string does not exist
// (the buffer then holds an empty text) or nBufferMax is not positive.
int LoadString(HINSTANCE hInstance, UINT uID, LPSTR lpBuffer, int nBufferMax);

// Which RT_ICON of a RT_GROUP_ICON resource (presbits) suits the size cx x cy
// best (0 means the system's default size, 32); returns that icon's id, 0
// when the directory is not valid. fIcon FALSE (cursors) is not supported.
#define LR_DEFAULTCOLOR 0x00000000
#define LR_MONOCHROME 0x00000001
int LookupIconIdFromDirectoryEx(const BYTE* presbits, BOOL fIcon, int cxDesired, int cyDesired, UINT Flags);
int LookupIconIdFromDirectory(const BYTE* presbits, BOOL fIcon);

// ---- the framework's resource handle --------------------------------------------
// The module that dialogs, menus, strings and icons read from:
// PROGRAM_MODULE_HANDLE until a language resource module is set. (Data read
// with a null module - the script, the tables, the translator - stays the
// program's own.)
HINSTANCE AfxGetResourceHandle();
void AfxSetResourceHandle(HINSTANCE hInstResource);
// The program's own module: PROGRAM_MODULE_HANDLE.
HINSTANCE AfxGetInstanceHandle();
// The module that holds the resource: the resource handle when it has it,
// otherwise the program's module when that has it, otherwise the resource
// handle.
HINSTANCE AfxFindResourceHandle(LPCSTR lpszName, LPCSTR lpszType);

// ---- modules ------------------------------------------------------------------------
#define DONT_RESOLVE_DLL_REFERENCES 0x00000001
#define LOAD_LIBRARY_AS_DATAFILE 0x00000002
#define LOAD_WITH_ALTERED_SEARCH_PATH 0x00000008
#define LOAD_LIBRARY_AS_IMAGE_RESOURCE 0x00000020
#define LOAD_LIBRARY_AS_DATAFILE_EXCLUSIVE 0x00000040

typedef INT_PTR (*FARPROC)();
typedef FARPROC PROC;

// One entry point of a built-in module.
struct BuiltinProc {
  LPCSTR name;
  FARPROC proc;
};

// Registers a built-in module (e.g. "MAPI32.DLL" from the mail backend): a
// later LoadLibrary of that name (compared without regard to case, with or
// without directory, ".dll" assumed when the name has no extension) returns
// its pseudo handle, and GetProcAddress finds the registered entry points.
// The table is copied. Registering a name again replaces its entry points.
BOOL RegisterBuiltinModule(LPCSTR name, const struct BuiltinProc* procs, int count);

// A built-in module by name, or a resource pack file read as data (every
// flag loads it as data; packs are never executed). The same pack file
// loaded twice gives the same handle with a use count. The program's own
// file gives PROGRAM_MODULE_HANDLE. Failure: NULL with ERROR_MOD_NOT_FOUND
// (no such file or module) or ERROR_BAD_EXE_FORMAT (the file is no valid
// resource pack: wrong magic or version, or any offset or count that does
// not fit the file).
HMODULE LoadLibrary(LPCSTR lpLibFileName);
HMODULE LoadLibraryEx(LPCSTR lpLibFileName, HANDLE hFile, DWORD dwFlags);
// Releases one use of a pack; at the last one its memory is freed and its
// handle becomes invalid (FindResource with it then fails). Built-in modules
// and the program stay. FALSE (ERROR_INVALID_HANDLE) for an unknown handle.
BOOL FreeLibrary(HMODULE hLibModule);
// A built-in module's registered entry point; NULL with ERROR_PROC_NOT_FOUND
// for packs, the program and unknown names (lpProcName may be an ordinal:
// never found).
FARPROC GetProcAddress(HMODULE hModule, LPCSTR lpProcName);
