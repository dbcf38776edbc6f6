// ResourcePack.cpp - modules of the POSIX backend: the registry of loaded
// modules, resource pack files, built-in modules, and LoadLibrary,
// FreeLibrary, GetProcAddress and RegisterBuiltinModule (win/Resource.h).
//
// In platform_posix. A resource pack is the file that `zel-rc --pack`
// writes (the format is described in tools/rc/OutputWriters.h): it is read
// into memory whole and checked - magic, version, the recorded file size,
// every directory entry's name and data range, data alignment - before any
// of it is used, so a damaged or hostile file is rejected, never read out of
// bounds. Packs are data only; nothing in them is ever executed.
#include <sys/stat.h>
#include <cassert>
#include <cstdio>
#include <cstring>
#include <set>

#include <climits>
#include <cstdlib>

#include "HandleTable_p.h"
#include "LiveHandles_p.h"
#include "ResourceModule_p.h"
#include "SystemName_p.h"

namespace zelres {

namespace {

const char kPackMagic[8] = {'Z', 'E', 'L', 'R', 'P', 'A', 'C', 'K'};
const std::size_t kPackHeaderSize = 32;
const std::size_t kPackEntrySize = 32;
const std::size_t kMaxPackSize = 512u * 1024u * 1024u;
const std::size_t kMaxNameLength = 256;

struct Registry {
  Module program;
  bool programBuilt = false;
  zel::LiveHandles<Module*> packs;
  std::vector<std::unique_ptr<Module>> builtins;
};

Registry& TheRegistry() {
  static zel::NeverDestroyed<Registry> s_registry;  // modules are used until exit
  return *s_registry;
}

const BYTE kEmptyData[1] = {0};

// The program's module from the table zel-rc generated; a table of another
// layout version is ignored rather than misread.
void BuildProgramModule(Module& m) {
  m.kind = Module::kProgram;
  m.uses = 1;
  const ZelResourceTable& t = zel_program_resources;
  if (t.version != ZEL_RESOURCE_TABLE_VERSION || t.entries == nullptr) return;
  for (unsigned i = 0; i < t.count; ++i) {
    const ZelResourceEntry& e = t.entries[i];
    if (e.typeId > 0xFFFF || e.nameId > 0xFFFF || e.size > 0xFFFFFFFFul) continue;
    Item item;
    item.typeId = static_cast<WORD>(e.typeId);
    if (e.typeName != nullptr) item.typeName = e.typeName;
    item.nameId = static_cast<WORD>(e.nameId);
    if (e.name != nullptr) item.name = e.name;
    item.data = e.data != nullptr ? e.data : kEmptyData;
    item.size = e.data != nullptr ? static_cast<DWORD>(e.size) : 0;
    m.items.push_back(std::move(item));
  }
}

// The little-endian word at `at`, which the caller has checked to lie inside b.
DWORD ReadU32(const std::vector<BYTE>& b, std::size_t at) {
  assert(at <= b.size() && b.size() - at >= 4);
  return static_cast<DWORD>(b[at]) | (static_cast<DWORD>(b[at + 1]) << 8) | (static_cast<DWORD>(b[at + 2]) << 16) |
         (static_cast<DWORD>(b[at + 3]) << 24);
}

// A range [offset, offset + length) that lies inside a file of size n.
bool InFile(std::uint64_t offset, std::uint64_t length, std::size_t n) { return offset <= n && length <= n - offset; }

// A name field of a directory entry: a number, or 1..256 bytes inside the
// file without zero bytes.
bool ReadName(const std::vector<BYTE>& b, DWORD id, DWORD offset, DWORD length, WORD& outId, std::string& outName) {
  if (length == 0) {
    if (id > 0xFFFF) return false;
    outId = static_cast<WORD>(id);
    return true;
  }
  if (id != 0 || length > kMaxNameLength || !InFile(offset, length, b.size())) return false;
  outName.assign(reinterpret_cast<const char*>(b.data()) + offset, length);
  return outName.find('\0') == std::string::npos;
}

bool BuildPackItems(Module& m) {
  const std::vector<BYTE>& b = m.bytes;
  const std::size_t n = b.size();
  if (n < kPackHeaderSize || std::memcmp(b.data(), kPackMagic, sizeof kPackMagic) != 0) return false;
  if (ReadU32(b, 8) != 1) return false;  // format version
  const std::uint64_t count = ReadU32(b, 12);
  const std::uint64_t directory = ReadU32(b, 16);
  if (ReadU32(b, 20) != n) return false;  // a cut or padded file
  if (directory < kPackHeaderSize || directory % 4 != 0 || !InFile(directory, count * kPackEntrySize, n)) return false;
  std::set<std::pair<std::string, std::string>> seen;
  m.items.reserve(static_cast<std::size_t>(count));
  for (std::uint64_t i = 0; i < count; ++i) {
    const std::size_t e = static_cast<std::size_t>(directory + i * kPackEntrySize);
    Item item;
    const DWORD dataOffset = ReadU32(b, e + 24), dataSize = ReadU32(b, e + 28);
    if (!ReadName(b, ReadU32(b, e), ReadU32(b, e + 4), ReadU32(b, e + 8), item.typeId, item.typeName) ||
        !ReadName(b, ReadU32(b, e + 12), ReadU32(b, e + 16), ReadU32(b, e + 20), item.nameId, item.name) ||
        dataOffset % 4 != 0 || !InFile(dataOffset, dataSize, n))
      return false;
    auto key = std::make_pair(item.typeName.empty() ? "#" + std::to_string(item.typeId) : item.typeName,
                              item.name.empty() ? "#" + std::to_string(item.nameId) : item.name);
    if (!seen.insert(key).second) return false;  // the same resource twice
    item.data = dataSize != 0 ? b.data() + dataOffset : kEmptyData;
    item.size = dataSize;
    m.items.push_back(std::move(item));
  }
  return true;
}

// "mapi32" -> "MAPI32.DLL"; the directory is dropped.
std::string NormalizeModuleName(const char* name) {
  std::string s = name;
  const std::size_t slash = s.find_last_of("/\\");
  if (slash != std::string::npos) s = s.substr(slash + 1);
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  if (s.find('.') == std::string::npos) s += ".DLL";
  return s;
}

Module* FindBuiltinLocked(const std::string& normalized) {
  assert(ModuleLock().HeldByThisThread());
  for (auto& b : TheRegistry().builtins)
    if (b->path == normalized) return b.get();
  return nullptr;
}

// A pack of that file already loaded, with one more use; nullptr if none.
Module* UseLoadedPackLocked(const std::string& canonical) {
  assert(ModuleLock().HeldByThisThread());
  Module* found = nullptr;
  TheRegistry().packs.ForEach([&](Module* m, bool) {
    if (found == nullptr && m->path == canonical) found = m;
  });
  if (found != nullptr) ++found->uses;
  return found;
}

std::string CanonicalPath(const std::string& path) {
  char buf[PATH_MAX];
  if (::realpath(path.c_str(), buf) == nullptr) return std::string();
  return buf;
}

// The program's path as the file system names it (GetModuleFileName gives
// the program's Windows-1252 name; paths here are the system's).
std::string ProgramPath() {
  char buf[PATH_MAX + 1];
  const DWORD n = GetModuleFileName(nullptr, buf, sizeof buf);
  if (n == 0 || n >= sizeof buf) return std::string();
  return posixkernel::SystemName(buf);
}

}  // namespace

zel::CheckedMutex& ModuleLock() {
  static zel::NeverDestroyed<zel::CheckedMutex> s_lock;  // used at exit too
  return *s_lock;
}

Module* LookupModuleLocked(HMODULE h) {
  assert(ModuleLock().HeldByThisThread());
  Registry& r = TheRegistry();
  if (h == nullptr || h == PROGRAM_MODULE_HANDLE) {
    if (!r.programBuilt) {
      BuildProgramModule(r.program);
      r.programBuilt = true;
    }
    return &r.program;
  }
  Module* m = reinterpret_cast<Module*>(h);
  if (r.packs.Contains(m)) return m;
  for (auto& b : r.builtins)
    if (b.get() == m) return m;
  return nullptr;
}

std::vector<const Module*> AllModulesLocked() {
  assert(ModuleLock().HeldByThisThread());
  std::vector<const Module*> all;
  all.push_back(LookupModuleLocked(PROGRAM_MODULE_HANDLE));
  TheRegistry().packs.ForEach([&](Module* m, bool) { all.push_back(m); });
  return all;
}

PackResult ReadPackFile(const std::string& path, std::unique_ptr<Module>& out) {
  std::string bytes;
  const posixkernel::ReadResult r = posixkernel::ReadRegularFile(path, kMaxPackSize, &bytes, false);
  if (r == posixkernel::ReadResult::NotFound) return PackResult::kNotFound;
  if (r != posixkernel::ReadResult::Ok || bytes.size() < sizeof kPackMagic ||
      std::memcmp(bytes.data(), kPackMagic, sizeof kPackMagic) != 0)
    return PackResult::kBadFormat;
  auto m = std::make_unique<Module>();
  m->kind = Module::kPack;
  m->bytes.assign(bytes.begin(), bytes.end());
  if (!BuildPackItems(*m)) return PackResult::kBadFormat;
  out = std::move(m);
  return PackResult::kOk;
}

bool PackFileName(HMODULE h, std::string& path) {
  std::lock_guard<zel::CheckedMutex> lock(ModuleLock());
  const Module* m = LookupModuleLocked(h);
  if (m == nullptr || m->kind != Module::kPack) return false;
  path = m->path;
  return true;
}

bool IsProgramFile(const std::string& path) {
  const std::string program = ProgramPath();
  if (program.empty() || path.empty()) return false;
  if (path == program) return true;
  struct stat a, b;
  if (::stat(path.c_str(), &a) != 0 || ::stat(program.c_str(), &b) != 0) return false;
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

}  // namespace zelres

using namespace zelres;

BOOL RegisterBuiltinModule(LPCSTR name, const struct BuiltinProc* procs, int count) {
  if (name == nullptr || *name == '\0' || count < 0 || (count > 0 && procs == nullptr)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  const std::string normalized = NormalizeModuleName(name);
  std::lock_guard<zel::CheckedMutex> lock(ModuleLock());
  Module* m = FindBuiltinLocked(normalized);
  if (m == nullptr) {
    auto created = std::make_unique<Module>();
    created->kind = Module::kBuiltin;
    created->path = normalized;
    created->uses = 1;
    m = created.get();
    TheRegistry().builtins.push_back(std::move(created));
  }
  m->procs.clear();
  for (int i = 0; i < count; ++i)
    if (procs[i].name != nullptr) m->procs.emplace_back(procs[i].name, procs[i].proc);
  return TRUE;
}

HMODULE LoadLibraryEx(LPCSTR lpLibFileName, HANDLE hFile, DWORD dwFlags) {
  (void)hFile;
  (void)dwFlags;  // every module is loaded as data
  if (lpLibFileName == nullptr || *lpLibFileName == '\0') {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  {
    std::lock_guard<zel::CheckedMutex> lock(ModuleLock());
    if (Module* builtin = FindBuiltinLocked(NormalizeModuleName(lpLibFileName)))
      return reinterpret_cast<HMODULE>(builtin);
  }
  // A bare file name is looked for beside the program first, as Windows does.
  std::string path = posixkernel::SystemName(lpLibFileName);
  if (path.find('/') == std::string::npos) {
    const std::string program = ProgramPath();
    const std::size_t slash = program.find_last_of('/');
    struct stat st;
    if (slash != std::string::npos) {
      const std::string besideProgram = program.substr(0, slash + 1) + path;
      if (::stat(besideProgram.c_str(), &st) == 0) path = besideProgram;
    }
  }
  if (IsProgramFile(path)) return PROGRAM_MODULE_HANDLE;
  const std::string canonical = CanonicalPath(path);
  if (canonical.empty()) {
    SetLastError(ERROR_MOD_NOT_FOUND);
    return nullptr;
  }
  {
    std::lock_guard<zel::CheckedMutex> lock(ModuleLock());
    if (Module* loaded = UseLoadedPackLocked(canonical)) return reinterpret_cast<HMODULE>(loaded);
  }
  std::unique_ptr<Module> pack;
  switch (ReadPackFile(canonical, pack)) {
    case PackResult::kNotFound: SetLastError(ERROR_MOD_NOT_FOUND); return nullptr;
    case PackResult::kBadFormat: SetLastError(ERROR_BAD_EXE_FORMAT); return nullptr;
    case PackResult::kOk: break;
  }
  pack->path = canonical;
  pack->uses = 1;
  std::lock_guard<zel::CheckedMutex> lock(ModuleLock());
  if (Module* loaded = UseLoadedPackLocked(canonical))  // loaded meanwhile by another thread
    return reinterpret_cast<HMODULE>(loaded);
  Module* m = pack.release();
  TheRegistry().packs.Add(m);
  return reinterpret_cast<HMODULE>(m);
}

HMODULE LoadLibrary(LPCSTR lpLibFileName) { return LoadLibraryEx(lpLibFileName, nullptr, 0); }

BOOL FreeLibrary(HMODULE hLibModule) {
  std::lock_guard<zel::CheckedMutex> lock(ModuleLock());
  Module* m = LookupModuleLocked(hLibModule);
  if (m == nullptr || hLibModule == nullptr) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  if (m->kind == Module::kPack && --m->uses == 0) {
    TheRegistry().packs.Remove(m);
    delete m;
  }
  return TRUE;
}

FARPROC GetProcAddress(HMODULE hModule, LPCSTR lpProcName) {
  std::lock_guard<zel::CheckedMutex> lock(ModuleLock());
  const Module* m = LookupModuleLocked(hModule);
  if (m == nullptr) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  if (lpProcName != nullptr && !IS_INTRESOURCE(lpProcName))
    for (const auto& p : m->procs)
      if (p.first == lpProcName) return p.second;
  SetLastError(ERROR_PROC_NOT_FOUND);
  return nullptr;
}
