// ModalWait.h - waiting on the user-interface thread for something outside
// the process (a child program such as the mail client's hand-off) the way
// a modal call waits: the owner's input is disabled, the windows keep
// painting, and the wait ends when the work is done or the time is up.
//
// In the platform layer (platform/include; the wait is in
// platform/posix/ModalWait.cpp, the message pumping is installed by the
// window backend, platform/qt, when its application object is made).
// Without a window backend the wait blocks, polling done.
#pragma once

#include "win/Types.h"

#include <functional>

// Waits until done() returns true or dwTimeoutMs have passed; TRUE when
// done. While it waits, hOwner's top-level window (when there is one and it
// is enabled) is disabled and re-enabled afterwards, and the window layer's
// messages are dispatched (painting, timers). done is called on this thread
// only.
BOOL WaitModal(HWND hOwner, const std::function<bool()>& done, DWORD dwTimeoutMs);

// The window backend's wait, installed once; NULL: the blocking wait.
typedef BOOL (*PFN_MODAL_WAIT)(HWND hOwner, const std::function<bool()>& done, DWORD dwTimeoutMs);
void SetModalWaitHandler(PFN_MODAL_WAIT pfnWait);
