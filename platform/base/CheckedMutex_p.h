// CheckedMutex_p.h - a mutex that knows whether the calling thread holds it,
// so that a function documented to run under a lock can assert that its
// caller took it.
//
// Private to the platform layer's backends; toolkit-free. Lockable as
// std::mutex (std::lock_guard<CheckedMutex>); not recursive.
#pragma once

#include <atomic>
#include <mutex>
#include <thread>

namespace zel {

class CheckedMutex {
 public:
  CheckedMutex() = default;
  CheckedMutex(const CheckedMutex&) = delete;
  CheckedMutex& operator=(const CheckedMutex&) = delete;

  void lock() {
    m_mutex.lock();
    m_owner.store(std::this_thread::get_id(), std::memory_order_relaxed);
  }
  void unlock() {
    m_owner.store(std::thread::id(), std::memory_order_relaxed);
    m_mutex.unlock();
  }
  // True while the calling thread holds the lock. (A thread reads back its
  // own last store, so the answer is exact for the caller; other threads
  // only ever store their own ids or none.)
  bool HeldByThisThread() const { return m_owner.load(std::memory_order_relaxed) == std::this_thread::get_id(); }

 private:
  std::mutex m_mutex;
  std::atomic<std::thread::id> m_owner{};
};

}  // namespace zel
