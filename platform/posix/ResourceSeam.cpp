// ResourceSeam.cpp - the test seam of the program's own resources
// (win/ResourceSeam.h): a resource of the program's module hidden, or its
// bytes replaced by a copy a test hands in.
//
// In platform_posix. Items stay where they are (handles found before stay
// valid); a hidden item is skipped by FindItem, a replaced one points to
// its copy. Copies are kept until exit, as the program's resources are, so
// memory a caller locked earlier never goes away.
#include <deque>
#include <vector>

#include "ResourceModule_p.h"
#include "win/NeverDestroyed.h"
#include "win/ResourceSeam.h"

namespace {

struct Saved {
  zelres::Item* item;
  const BYTE* data;
  DWORD size;
};

// Under ModuleLock: the items changed, with what they were, and the copies.
std::vector<Saved>& SavedItems() {
  static zel::NeverDestroyed<std::vector<Saved>> s_saved;
  return *s_saved;
}
std::deque<std::vector<BYTE>>& Copies() {
  static zel::NeverDestroyed<std::deque<std::vector<BYTE>>> s_copies;
  return *s_copies;
}

// Under ModuleLock: the program's item of that name and type, its first
// state saved before a change; nullptr when the program has none.
zelres::Item* ProgramItemLocked(LPCSTR lpName, LPCSTR lpType) {
  if (lpName == nullptr || lpType == nullptr) return nullptr;
  zelres::Module* program = zelres::LookupModuleLocked(PROGRAM_MODULE_HANDLE);
  DWORD error = 0;
  zelres::Item* item = const_cast<zelres::Item*>(zelres::FindItem(*program, lpName, lpType, &error));
  if (item == nullptr) return nullptr;
  bool saved = false;
  for (const Saved& s : SavedItems()) saved = saved || s.item == item;
  if (!saved) SavedItems().push_back(Saved{item, item->data, item->size});
  return item;
}

}  // namespace

namespace TestSeams {

BOOL HideProgramResource(LPCSTR lpName, LPCSTR lpType) {
  std::lock_guard<zel::CheckedMutex> lock(zelres::ModuleLock());
  zelres::Item* item = ProgramItemLocked(lpName, lpType);
  if (item == nullptr) return FALSE;
  item->hidden = true;
  return TRUE;
}

BOOL ReplaceProgramResource(LPCSTR lpName, LPCSTR lpType, const void* pData, DWORD cb) {
  std::lock_guard<zel::CheckedMutex> lock(zelres::ModuleLock());
  zelres::Item* item = ProgramItemLocked(lpName, lpType);
  if (item == nullptr || (pData == nullptr && cb != 0)) return FALSE;
  const BYTE* p = static_cast<const BYTE*>(pData);
  // One byte more, so that an empty copy still has an address.
  std::vector<BYTE>& copy = Copies().emplace_back(p, p + cb);
  copy.push_back(0);
  item->data = copy.data();
  item->size = cb;
  return TRUE;
}

void RestoreProgramResources() {
  std::lock_guard<zel::CheckedMutex> lock(zelres::ModuleLock());
  for (const Saved& s : SavedItems()) {
    s.item->hidden = false;
    s.item->data = s.data;
    s.item->size = s.size;
  }
  SavedItems().clear();
}

}  // namespace TestSeams
