// NeverDestroyed.h - zel::NeverDestroyed<T>: the one holder of an object
// that must outlive the static objects destroyed at exit (a table of live
// handles, a lock taken at exit, a cache whose entries are handed out until
// the process ends).
//
// In the platform layer (platform/include, no toolkit): the backends and the
// libraries above them use it alike. Invariants: the holder is
// constant-initialised and trivially destructible, so one at namespace scope
// (or a function-local static one) can be used during static start-up and
// while statics are destroyed, in whatever order that happens; the object is
// made on first use and never destroyed. Making it is safe from any thread:
// threads that race to make it all get the one object that won (another one
// they made is deleted before anyone saw it).
#pragma once

#include <atomic>

namespace zel {

template <class T>
class NeverDestroyed {
 public:
  // The object is made by `new T`.
  constexpr NeverDestroyed() = default;
  // The object is made by make() (an object built with arguments of its own),
  // which returns a new T.
  constexpr explicit NeverDestroyed(T* (*make)()) : m_make(make) {}
  NeverDestroyed(const NeverDestroyed&) = delete;
  NeverDestroyed& operator=(const NeverDestroyed&) = delete;

  T& operator*() {
    T* p = m_p.load(std::memory_order_acquire);
    return p != nullptr ? *p : *Make();
  }
  T* operator->() { return &**this; }
  // The object, or nullptr while nothing has used it (for lookups that
  // need not make it).
  const T* IfMade() const { return m_p.load(std::memory_order_acquire); }

 private:
  T* Make() {
    T* made = m_make != nullptr ? m_make() : new T;
    T* expected = nullptr;
    if (m_p.compare_exchange_strong(expected, made, std::memory_order_acq_rel, std::memory_order_acquire)) return made;
    delete made;  // another thread was first
    return expected;
  }

  std::atomic<T*> m_p{nullptr};  // never deleted (see above)
  T* (*m_make)() = nullptr;
};

}  // namespace zel
