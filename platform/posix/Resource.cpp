// Resource.cpp - the resource calls of the POSIX backend (win/Resource.h):
// FindResource and friends, LoadString, the icon-directory lookup, the
// framework's resource handle and the CString::LoadString hook.
//
// In platform_posix. Resources are Items of a Module (ResourceModule_p.h);
// an HRSRC is the address of an Item and an HGLOBAL the address of its bytes,
// so no call allocates. Every handle handed in is checked against the module
// it claims to belong to before it is used.
#include <algorithm>
#include <cstring>
#include <functional>

#include "ResourceModule_p.h"
#include "win/CodePage.h"
#include "win/String.h"

// The weak default for programs that link no resource table; the table
// that zel-rc generates is a strong definition and replaces it at link time.
extern "C" __attribute__((weak))
const ZelResourceTable zel_program_resources = {ZEL_RESOURCE_TABLE_VERSION, 0, nullptr};

namespace zelres {

namespace {

WORD ReadWord(const BYTE* p) { return static_cast<WORD>(p[0] | (p[1] << 8)); }

bool EqualNoCase(const std::string& a, const char* b) {
  std::size_t n = std::strlen(b);
  if (a.size() != n) return false;
  for (std::size_t i = 0; i < n; ++i) {
    unsigned char x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
    if (x >= 'a' && x <= 'z') x = static_cast<unsigned char>(x - 'a' + 'A');
    if (y >= 'a' && y <= 'z') y = static_cast<unsigned char>(y - 'a' + 'A');
    if (x != y) return false;
  }
  return true;
}

// A name or type as the caller gave it: a number (MAKEINTRESOURCE or "#105")
// or a text.
struct Key {
  bool isId = true;
  WORD id = 0;
  const char* text = nullptr;
};

Key MakeKey(LPCSTR p) {
  Key k;
  if (IS_INTRESOURCE(p)) {
    k.id = static_cast<WORD>(reinterpret_cast<ULONG_PTR>(p));
    return k;
  }
  if (p[0] == '#' && p[1] != '\0') {
    unsigned long v = 0;
    const char* q = p + 1;
    while (*q >= '0' && *q <= '9' && v <= 0xFFFF) v = v * 10 + static_cast<unsigned long>(*q++ - '0');
    if (*q == '\0' && v <= 0xFFFF) {
      k.id = static_cast<WORD>(v);
      return k;
    }
  }
  k.isId = false;
  k.text = p;
  return k;
}

bool Matches(const Key& k, WORD id, const std::string& name) {
  if (k.isId) return name.empty() && id == k.id;
  return !name.empty() && EqualNoCase(name, k.text);
}

// Under ModuleLock: the item behind hResInfo when it belongs to hModule's
// module.
const Item* ItemOf(HMODULE hModule, HRSRC hResInfo) {
  const Module* m = LookupModuleLocked(hModule);
  if (m == nullptr || hResInfo == nullptr || m->items.empty()) return nullptr;
  const Item* item = reinterpret_cast<const Item*>(hResInfo);
  std::less<const Item*> before;
  if (before(item, m->items.data()) || !before(item, m->items.data() + m->items.size())) return nullptr;
  return item;
}

const BYTE kEmpty[1] = {0};

// The string uID of hInstance's string table, as 1252 text.
bool LoadStringText(HINSTANCE hInstance, UINT uID, std::string& text) {
  if (uID > 0xFFFF) return false;
  std::lock_guard<zel::CheckedMutex> lock(ModuleLock());
  const Module* m = LookupModuleLocked(hInstance);
  if (m == nullptr) return false;
  DWORD error = 0;
  const Item* block = FindItem(*m, MAKEINTRESOURCE(uID / 16 + 1), RT_STRING, &error);
  if (block == nullptr) return false;
  // Walk the 16 length-prefixed entries, each checked against the block.
  std::size_t pos = 0;
  for (UINT index = 0; index <= uID % 16; ++index) {
    if (pos + 2 > block->size) return false;
    const std::size_t units = ReadWord(block->data + pos);
    pos += 2;
    if (pos + units * 2 > block->size) return false;
    if (index == uID % 16) {
      if (units == 0) return false;  // an absent string
      text = Utf16LeToAnsi(block->data + pos, units);
      return true;
    }
    pos += units * 2;
  }
  return false;
}

BOOL LoadStringHook(UINT nID, CString& rString) {
  std::string text;
  if (!LoadStringText(AfxGetResourceHandle(), nID, text) &&
      !LoadStringText(AfxGetInstanceHandle(), nID, text))  // a partial language pack falls back to the program's
    return FALSE;
  rString = text.c_str();
  return TRUE;
}

// CString::LoadString reaches the string tables through this hook
// (platform_base cannot link to this library).
struct InstallLoadStringHook {
  InstallLoadStringHook() { g_pfnLoadStringHook = &LoadStringHook; }
} g_installLoadStringHook;

HINSTANCE g_resourceHandle = PROGRAM_MODULE_HANDLE;

}  // namespace

const Item* FindItem(const Module& module, LPCSTR lpName, LPCSTR lpType, DWORD* error) {
  if (module.items.empty()) {
    *error = ERROR_RESOURCE_DATA_NOT_FOUND;
    return nullptr;
  }
  const Key name = MakeKey(lpName), type = MakeKey(lpType);
  bool typeFound = false;
  for (const Item& item : module.items) {
    if (item.hidden || !Matches(type, item.typeId, item.typeName)) continue;
    typeFound = true;
    if (Matches(name, item.nameId, item.name)) return &item;
  }
  *error = typeFound ? ERROR_RESOURCE_NAME_NOT_FOUND : ERROR_RESOURCE_TYPE_NOT_FOUND;
  return nullptr;
}

std::string Utf16LeToAnsi(const BYTE* p, std::size_t units) {
  std::u16string wide;
  for (std::size_t i = 0; i < units; ++i) {
    const WCHAR c = static_cast<WCHAR>(ReadWord(p + 2 * i));
    if (c == 0) break;
    wide.push_back(c);
  }
  if (wide.empty()) return std::string();
  const int n =
      WideCharToMultiByte(CP_ACP, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<std::size_t>(n > 0 ? n : 0), '\0');
  if (n > 0) WideCharToMultiByte(CP_ACP, 0, wide.data(), static_cast<int>(wide.size()), &out[0], n, nullptr, nullptr);
  return out;
}

}  // namespace zelres

using namespace zelres;

HRSRC FindResource(HMODULE hModule, LPCSTR lpName, LPCSTR lpType) {
  if (lpName == nullptr || lpType == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  std::lock_guard<zel::CheckedMutex> lock(ModuleLock());
  const Module* m = LookupModuleLocked(hModule);
  if (m == nullptr) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  DWORD error = 0;
  const Item* item = FindItem(*m, lpName, lpType, &error);
  if (item == nullptr) {
    SetLastError(error);
    return nullptr;
  }
  return reinterpret_cast<HRSRC>(const_cast<Item*>(item));
}

HRSRC FindResourceEx(HMODULE hModule, LPCSTR lpType, LPCSTR lpName, WORD wLanguage) {
  (void)wLanguage;
  return FindResource(hModule, lpName, lpType);
}

HGLOBAL LoadResource(HMODULE hModule, HRSRC hResInfo) {
  std::lock_guard<zel::CheckedMutex> lock(ModuleLock());
  const Item* item = ItemOf(hModule, hResInfo);
  if (item == nullptr) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  // An empty resource still gets a valid address (NULL would mean failure).
  return const_cast<BYTE*>(item->data != nullptr ? item->data : kEmpty);
}

LPVOID LockResource(HGLOBAL hResData) { return hResData; }

DWORD SizeofResource(HMODULE hModule, HRSRC hResInfo) {
  std::lock_guard<zel::CheckedMutex> lock(ModuleLock());
  const Item* item = ItemOf(hModule, hResInfo);
  if (item == nullptr) {
    SetLastError(ERROR_INVALID_HANDLE);
    return 0;
  }
  return item->size;
}

BOOL FreeResource(HGLOBAL hResData) {
  (void)hResData;
  return FALSE;
}

int LoadString(HINSTANCE hInstance, UINT uID, LPSTR lpBuffer, int nBufferMax) {
  if (lpBuffer == nullptr || nBufferMax <= 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  std::string text;
  if (!LoadStringText(hInstance, uID, text)) {
    lpBuffer[0] = '\0';
    SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return 0;
  }
  const std::size_t n = std::min(text.size(), static_cast<std::size_t>(nBufferMax - 1));
  std::memcpy(lpBuffer, text.data(), n);
  lpBuffer[n] = '\0';
  return static_cast<int>(n);
}

int LookupIconIdFromDirectoryEx(const BYTE* presbits, BOOL fIcon, int cxDesired, int cyDesired, UINT Flags) {
  if (presbits == nullptr || !fIcon) return 0;
  // When the directory is one of our resources, its size bounds the reading.
  std::size_t limit = static_cast<std::size_t>(-1);
  {
    std::lock_guard<zel::CheckedMutex> lock(ModuleLock());
    std::less_equal<const BYTE*> notAfter;
    for (const Module* m : AllModulesLocked())
      for (const Item& item : m->items)
        if (item.data != nullptr && notAfter(item.data, presbits) && notAfter(presbits, item.data + item.size))
          limit = static_cast<std::size_t>(item.data + item.size - presbits);
  }
  if (limit < 6 || ReadWord(presbits) != 0 || ReadWord(presbits + 2) != 1) return 0;
  const std::size_t count = ReadWord(presbits + 4);
  if (count == 0 || 6 + count * 14 > limit) return 0;
  const int cx = cxDesired != 0 ? cxDesired : 32, cy = cyDesired != 0 ? cyDesired : 32;
  const bool mono = (Flags & LR_MONOCHROME) != 0;
  // Best: the exact size; then the smallest larger one; then the largest
  // smaller one. Among equal sizes the most colours (one colour for
  // LR_MONOCHROME).
  int bestId = 0;
  long bestScore = -1;
  for (std::size_t i = 0; i < count; ++i) {
    const BYTE* e = presbits + 6 + i * 14;
    const int w = e[0] != 0 ? e[0] : 256, h = e[1] != 0 ? e[1] : 256;
    const int bits = ReadWord(e + 6);
    const long dx = w - cx, dy = h - cy;
    long sizeRank;
    if (dx == 0 && dy == 0)
      sizeRank = 3000000;
    else if (dx >= 0 && dy >= 0)
      sizeRank = 2000000 - (dx + dy) * 64;
    else
      sizeRank = 1000000 + (dx + dy) * 64;
    const long score = sizeRank + (mono ? (bits == 1 ? 63 : 0) : std::min(bits, 63));
    if (score > bestScore) {
      bestScore = score;
      bestId = ReadWord(e + 12);
    }
  }
  return bestId;
}

int LookupIconIdFromDirectory(const BYTE* presbits, BOOL fIcon) {
  return LookupIconIdFromDirectoryEx(presbits, fIcon, 0, 0, LR_DEFAULTCOLOR);
}

HINSTANCE AfxGetResourceHandle() {
  std::lock_guard<zel::CheckedMutex> lock(ModuleLock());
  return g_resourceHandle;
}

void AfxSetResourceHandle(HINSTANCE hInstResource) {
  std::lock_guard<zel::CheckedMutex> lock(ModuleLock());
  g_resourceHandle = hInstResource != nullptr ? hInstResource : PROGRAM_MODULE_HANDLE;
}

HINSTANCE AfxGetInstanceHandle() { return PROGRAM_MODULE_HANDLE; }

HINSTANCE AfxFindResourceHandle(LPCSTR lpszName, LPCSTR lpszType) {
  const HINSTANCE current = AfxGetResourceHandle();
  const DWORD savedError = GetLastError();
  HINSTANCE found = current;
  if (FindResource(current, lpszName, lpszType) == nullptr &&
      FindResource(PROGRAM_MODULE_HANDLE, lpszName, lpszType) != nullptr)
    found = PROGRAM_MODULE_HANDLE;
  SetLastError(savedError);
  return found;
}
