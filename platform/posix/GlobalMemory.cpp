// GlobalMemory.cpp - movable global memory blocks (GlobalAlloc, GlobalLock,
// GlobalUnlock, GlobalSize, GlobalFree) of the POSIX backend.
//
// In platform/posix. A block handle is registered while it lives, so a
// foreign or freed handle is refused; the registry is guarded, since
// blocks may be made and freed on any thread.
#include "win/GlobalMemory.h"

#include "LiveHandles_p.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mutex>

namespace {
struct Block {
  SIZE_T size;
  int locks;
  // the data follows
};
std::mutex& BlocksLock() {
  static zel::NeverDestroyed<std::mutex> s_lock;  // used at exit too
  return *s_lock;
}
// The registry outlives every static (blocks may be freed while statics
// are destroyed) and keeps the handles scrambled, so that it does not make
// a block that nobody frees look reachable to a leak checker.
zel::LiveHandles<std::uintptr_t>& Blocks() {
  static zel::LiveHandles<std::uintptr_t> s_blocks;
  return s_blocks;
}
std::uintptr_t Key(const void* h) { return reinterpret_cast<std::uintptr_t>(h) ^ 0x5A5A5A5A5A5A5A5Aull; }
Block* BlockOf(HGLOBAL h) { return Blocks().Contains(Key(h)) ? static_cast<Block*>(h) : nullptr; }
}  // namespace

HGLOBAL GlobalAlloc(UINT uFlags, SIZE_T dwBytes) {
  if (dwBytes > (static_cast<SIZE_T>(1) << 31)) return nullptr;
  void* p = (uFlags & GMEM_ZEROINIT) ? std::calloc(1, sizeof(Block) + dwBytes) : std::malloc(sizeof(Block) + dwBytes);
  if (p == nullptr) return nullptr;
  auto* b = static_cast<Block*>(p);
  b->size = dwBytes;
  b->locks = 0;
  std::lock_guard<std::mutex> g(BlocksLock());
  Blocks().Add(Key(p));
  return p;
}

LPVOID GlobalLock(HGLOBAL hMem) {
  std::lock_guard<std::mutex> g(BlocksLock());
  Block* b = BlockOf(hMem);
  if (b == nullptr) return nullptr;
  ++b->locks;
  return reinterpret_cast<BYTE*>(b) + sizeof(Block);
}

BOOL GlobalUnlock(HGLOBAL hMem) {
  std::lock_guard<std::mutex> g(BlocksLock());
  Block* b = BlockOf(hMem);
  if (b == nullptr || b->locks == 0) return FALSE;
  --b->locks;
  return b->locks > 0;
}

SIZE_T GlobalSize(HGLOBAL hMem) {
  std::lock_guard<std::mutex> g(BlocksLock());
  Block* b = BlockOf(hMem);
  return b != nullptr ? b->size : 0;
}

HGLOBAL GlobalFree(HGLOBAL hMem) {
  std::lock_guard<std::mutex> g(BlocksLock());
  if (BlockOf(hMem) == nullptr) return hMem;
  Blocks().Remove(Key(hMem));
  std::free(hMem);
  return nullptr;
}
