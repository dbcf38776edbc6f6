// fuzz_respack.cpp - libFuzzer target: a language resource pack loaded as
// the program loads one, and every resource in it handed to the reader of
// its type: string tables, dialog templates, menus, icons and icon groups,
// bitmaps, the version resource and the translator's RCDATA document. Every
// resource of an accepted pack must read back as its bytes in the file.
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "DialogTemplate_p.h"
#include "FuzzInput.h"
#include "PackDirectory.h"
#include "Translator.h"
#include "afx/Afxwin.h"
#include "win/Version.h"

namespace {

// Whether a text name is one FindResource reads as a number ("#105").
bool ReadsAsNumber(const std::string& name) {
  if (name.size() < 2 || name[0] != '#') return false;
  unsigned long v = 0;
  for (size_t i = 1; i < name.size(); ++i) {
    if (name[i] < '0' || name[i] > '9' || (v = v * 10 + static_cast<unsigned long>(name[i] - '0')) > 0xFFFF)
      return false;
  }
  return true;
}

bool SameNoCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

// Whether FindResource can ask for the entry by its type and name: not with
// an empty text, nor with a text that reads as a number, nor when an
// earlier entry has the same type and name but for the case of letters
// (names are found without regard to case, the first one first).
bool CanBeAskedFor(const std::vector<fuzz::PackEntry>& entries, size_t index) {
  const fuzz::PackEntry& e = entries[index];
  if ((e.name.empty() && e.nameId == 0) || (e.typeName.empty() && e.typeId == 0)) return false;
  if (ReadsAsNumber(e.name) || ReadsAsNumber(e.typeName)) return false;
  for (size_t i = 0; i < index; ++i) {
    const fuzz::PackEntry& o = entries[i];
    if (o.typeId == e.typeId && o.nameId == e.nameId && SameNoCase(o.typeName, e.typeName) &&
        SameNoCase(o.name, e.name))
      return false;
  }
  return true;
}

// The resource of a pack the loader accepted, found by its directory entry:
// its bytes are the entry's range of the pack, byte for byte.
void ReadResource(HMODULE h, const fuzz::PackEntry& e, const std::string& path, const uint8_t* pack, size_t packSize) {
  HRSRC hRes = FindResource(h, e.Name(), e.Type());
  if (hRes == nullptr) {
    std::fprintf(stderr, "respack: a resource of the directory is not found\n");
    std::abort();
  }
  const BYTE* p = static_cast<const BYTE*>(LockResource(LoadResource(h, hRes)));
  const DWORD size = SizeofResource(h, hRes);
  if (size != e.dataSize || static_cast<uint64_t>(e.dataOffset) + e.dataSize > packSize || p == nullptr ||
      (size != 0 && std::memcmp(p, pack + e.dataOffset, size) != 0)) {
    std::fprintf(stderr, "respack: a resource does not read back as its bytes in the pack\n");
    std::abort();
  }
  if (!e.typeName.empty()) return;
  switch (e.typeId) {
    case 2:  // RT_BITMAP
      if (HBITMAP hBitmap = LoadBitmap(h, e.Name())) DeleteObject(hBitmap);
      break;
    case 3:  // RT_ICON
      if (HICON hIcon = CreateIconFromResourceEx(const_cast<BYTE*>(p), size, TRUE, 0x00030000, 0, 0, 0))
        DestroyIcon(hIcon);
      break;
    case 4:  // RT_MENU
      if (HMENU hMenu = LoadMenu(h, e.Name())) DestroyMenu(hMenu);
      break;
    case 5: {  // RT_DIALOG
      zel::DialogDescription description;
      if (size != 0) zel::ReadDialogTemplate(p, size, &description);
      break;
    }
    case 6: {  // RT_STRING: the block's sixteen strings
      char buf[256];
      if (e.name.empty() && e.nameId > 0)
        for (UINT k = 0; k < 16; ++k) LoadString(h, (e.nameId - 1) * 16 + k, buf, sizeof buf);
      break;
    }
    case 10: {  // RT_RCDATA
      CTranslator translator;
      if (e.name.empty()) translator.LoadResource(e.nameId, nullptr, h);
      break;
    }
    case 14:  // RT_GROUP_ICON
      if (HANDLE hIcon = LoadImage(h, e.Name(), IMAGE_ICON, 0, 0, LR_DEFAULTSIZE))
        DestroyIcon(static_cast<HICON>(hIcon));
      break;
    case 16: {  // RT_VERSION, through the file-version calls as the language check reads it
      DWORD handle = 0;
      const DWORD n = GetFileVersionInfoSize(path.c_str(), &handle);
      if (n == 0 || n > (1u << 20)) break;
      std::string block(n, '\0');
      if (!GetFileVersionInfo(path.c_str(), handle, n, &block[0])) break;
      void* value = nullptr;
      UINT length = 0;
      VerQueryValue(block.data(), "\\", &value, &length);
      VerQueryValue(block.data(), "\\VarFileInfo\\Translation", &value, &length);
      VerQueryValue(block.data(), "\\StringFileInfo\\040904b0\\FileVersion", &value, &length);
      break;
    }
    default: break;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool offscreen = (setenv("QT_QPA_PLATFORM", "offscreen", 0), true);
  (void)offscreen;
  const std::string& path = fuzz::WriteInput(data, size, ".dll");
  HMODULE h = LoadLibrary(path.c_str());
  if (h == nullptr) return 0;
  const std::vector<fuzz::PackEntry> entries = fuzz::PackEntries(data, size);
  for (size_t i = 0; i < entries.size(); ++i)
    if (CanBeAskedFor(entries, i)) ReadResource(h, entries[i], path, data, size);
  FreeLibrary(h);
  return 0;
}
