// ModalWait.cpp - the Qt backend's wait for WaitModal (win/ModalWait.h): a
// nested event loop, polled every few milliseconds, over the disabled owner.
//
// In platform/qt; installed by Application.cpp with the application object.
// The windows keep painting and timers keep running while a child program
// is waited for; input to the owner is refused as during a modal dialog.
#include "win/ModalWait.h"
#include "WindowImpl_p.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

namespace zel {

BOOL WaitPumpingMessages(HWND hOwner, const std::function<bool()>& done, DWORD dwTimeoutMs) {
  if (done()) return TRUE;
  HWND hTop = TopLevelOf(hOwner);
  const bool reenable = IsLive(hTop) && IsWindowEnabled(hTop);
  if (reenable) EnableWindow(hTop, FALSE);
  QElapsedTimer clock;
  clock.start();
  bool finished = false;
  QEventLoop loop;
  QTimer poll;
  poll.setInterval(5);
  QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
    finished = done();
    if (finished || clock.elapsed() >= static_cast<qint64>(dwTimeoutMs)) loop.quit();
  });
  poll.start();
  loop.exec();
  if (reenable && IsLive(hTop)) EnableWindow(hTop, TRUE);
  return finished ? TRUE : FALSE;
}

}  // namespace zel
