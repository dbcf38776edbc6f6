// ResourceBytes.cpp - a resource's bytes, or its text, in one call
// (win/Resource.h): FindResource, LoadResource, LockResource and
// SizeofResource in their order, for every reader of a resource.
//
// In platform_posix, over the calls of Resource.cpp. The text rule is kept
// here, once: a resource is not zero-terminated, and its text ends at its
// end or at its first zero byte, whichever comes first.
#include <cstring>

#include "win/Resource.h"
#include "win/String.h"

BOOL GetResourceBytes(HMODULE hModule, LPCSTR lpName, LPCSTR lpType, const BYTE** ppData, DWORD* pcbData,
                      LPCSTR* ppszFailedCall) {
  LPCSTR failed = nullptr;
  const BYTE* data = nullptr;
  DWORD size = 0;
  HRSRC hInfo = FindResource(hModule, lpName, lpType);
  HGLOBAL hData = hInfo != nullptr ? LoadResource(hModule, hInfo) : nullptr;
  if (hInfo == nullptr) {
    failed = "FindResource";
  } else if (hData == nullptr) {
    failed = "LoadResource";
  } else if ((data = static_cast<const BYTE*>(LockResource(hData))) == nullptr) {
    failed = "LockResource";
  } else {
    size = SizeofResource(hModule, hInfo);
  }
  if (ppszFailedCall != nullptr) *ppszFailedCall = failed;
  if (ppData != nullptr) *ppData = data;
  if (pcbData != nullptr) *pcbData = size;
  return failed == nullptr;
}

BOOL GetResourceText(HMODULE hModule, LPCSTR lpName, LPCSTR lpType, CString& rText, LPCSTR* ppszFailedCall) {
  rText.Empty();
  const BYTE* data = nullptr;
  DWORD size = 0;
  if (!GetResourceBytes(hModule, lpName, lpType, &data, &size, ppszFailedCall)) return FALSE;
  const void* zero = size != 0 ? std::memchr(data, '\0', size) : nullptr;
  const DWORD length = zero != nullptr ? static_cast<DWORD>(static_cast<const BYTE*>(zero) - data) : size;
  rText.SetString(reinterpret_cast<LPCSTR>(data), static_cast<int>(length));
  return TRUE;
}
