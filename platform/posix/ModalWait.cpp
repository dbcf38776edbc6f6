// ModalWait.cpp - WaitModal: the window backend's pumping wait when one is
// installed, else a blocking wait that polls the condition.
//
// In platform/posix. The kernel backends know no windows; the window
// backend (platform/qt) installs its wait when it makes its application
// object, so a wait on the user-interface thread keeps the windows painting.
#include "win/ModalWait.h"

#include <atomic>
#include <chrono>
#include <thread>

namespace {
std::atomic<PFN_MODAL_WAIT> s_wait{nullptr};
}  // namespace

void SetModalWaitHandler(PFN_MODAL_WAIT pfnWait) { s_wait = pfnWait; }

BOOL WaitModal(HWND hOwner, const std::function<bool()>& done, DWORD dwTimeoutMs) {
  if (const PFN_MODAL_WAIT wait = s_wait.load()) return wait(hOwner, done, dwTimeoutMs);
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(dwTimeoutMs);
  for (;;) {
    if (done()) return TRUE;
    if (std::chrono::steady_clock::now() >= end) return FALSE;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}
