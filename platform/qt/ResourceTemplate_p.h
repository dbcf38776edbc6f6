// ResourceTemplate_p.h - the first step of every Load* call that builds an
// object from a named template resource (dialogs, menus, bitmaps).
//
// Private to platform/qt.
#pragma once

#include "win/Resource.h"

namespace zel {

// The bytes of the resource lpName of type lpType in *phInstance; a null
// *phInstance becomes the module that AfxFindResourceHandle finds for the
// resource (the module the object is then made for). FALSE when there is
// no such resource or it is empty.
inline bool GetTemplateBytes(HINSTANCE* phInstance, LPCSTR lpName, LPCSTR lpType, const BYTE** ppData, DWORD* pcbData) {
  if (*phInstance == nullptr) *phInstance = AfxFindResourceHandle(lpName, lpType);
  return GetResourceBytes(*phInstance, lpName, lpType, ppData, pcbData) && *pcbData != 0;
}

}  // namespace zel
