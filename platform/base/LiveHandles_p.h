// LiveHandles_p.h - the table of live handles of one kind and the temporary
// framework wrapper a handle may own: windows, GDI objects, device contexts,
// menus and image lists in the Qt backend; kernel handles, registry keys,
// memory blocks, modules and mail sessions in the POSIX backend.
//
// Private to the platform layer's backends (platform/qt, platform/posix;
// toolkit-free). A handle is valid while it is in its table: every
// call looks the handle up before it touches the object behind it, so a
// stale or foreign handle is refused instead of being read; the null handle
// is never live. Invariant: a
// table is constant-initialised and its storage is allocated on first use
// and never destroyed, so handles can still be checked (and freed) while
// static objects are destroyed at exit, in whatever order that happens.
// A table does no locking: a backend whose handles are used from several
// threads holds its own lock around every call.
#pragma once

#include <cassert>
#include <cstddef>
#include <unordered_map>

#include "win/NeverDestroyed.h"

namespace zel {

template <class Handle, class Value = bool>
class LiveHandles {
 public:
  constexpr LiveHandles() = default;

  void Add(Handle h, Value v = Value()) { (*m_map)[h] = v; }
  // FALSE when the handle was not in the table.
  bool Remove(Handle h) { return m_map->erase(h) != 0; }
  bool Contains(Handle h) const { return h != Handle() && Made() != nullptr && Made()->count(h) != 0; }
  // The value stored with a live handle; Value() for any other handle.
  Value Find(Handle h) const {
    if (h == Handle() || Made() == nullptr) return Value();
    auto it = Made()->find(h);
    return it != Made()->end() ? it->second : Value();
  }
  // The value stored with a handle the caller knows to be live (Contains),
  // without copying it.
  const Value& Get(Handle h) const {
    assert(Contains(h));
    return Made()->at(h);
  }
  std::size_t Size() const { return Made() != nullptr ? Made()->size() : 0; }
  // Calls f(handle, value) for every live handle, in no particular order;
  // f must not add or remove handles.
  template <class F>
  void ForEach(F f) const {
    if (Made() == nullptr) return;
    [[maybe_unused]] const std::size_t size = Made()->size();
    for (const auto& entry : *Made()) {
      f(entry.first, entry.second);
      assert(Made()->size() == size);
    }
  }

 private:
  const std::unordered_map<Handle, Value>* Made() const { return m_map.IfMade(); }
  NeverDestroyed<std::unordered_map<Handle, Value>> m_map;
};

// The temporary framework object of a handle (a CWnd, CGdiObject, CDC,
// CMenu or CImageList made for a handle that has no permanent one): made on
// demand when bCreate, owned by the handle. attach(w) points the new object
// at the handle.
template <class Wrapper, class Attach>
Wrapper* TemporaryWrapper(Wrapper*& pTemp, bool bCreate, Attach attach) {
  if (pTemp == nullptr && bCreate) {
    pTemp = new Wrapper;
    attach(pTemp);
  }
  return pTemp;
}

// Deletes a handle's temporary object with the handle: detach(w) first
// clears the object's handle, so its destructor does not free the handle a
// second time.
template <class Wrapper, class Detach>
void DeleteTemporaryWrapper(Wrapper*& pTemp, Detach detach) {
  if (pTemp == nullptr) return;
  Wrapper* w = pTemp;
  pTemp = nullptr;
  detach(w);
  delete w;
}

}  // namespace zel
