// PaintWatch.h - what both sides of the start-up bench wait for before they
// quit: the first paint of every shown window. An application-wide event
// filter notes each top-level window that receives a paint event; children
// paint in the same pass, so a window noted has been drawn whole once when
// control returns to the event loop. Made before the windows are shown.
#pragma once

#include <QApplication>
#include <QEvent>
#include <QObject>
#include <QWidget>

#include <set>

class PaintWatch : public QObject {
 public:
  PaintWatch() { QCoreApplication::instance()->installEventFilter(this); }
  ~PaintWatch() override { QCoreApplication::instance()->removeEventFilter(this); }

  // TRUE when every visible top-level window has been painted.
  bool AllPainted() const {
    for (QWidget* pWindow : QApplication::topLevelWidgets())
      if (pWindow->isVisible() && m_painted.count(pWindow) == 0) return false;
    return true;
  }

  // Runs the event loop until every visible top-level window has been
  // painted (at most 2,000 rounds of at most 1 ms: a window that never
  // paints ends the wait, and the caller fails).
  bool WaitForPaint() {
    for (int i = 0; i < 2000 && !AllPainted(); ++i) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 1);
    return AllPainted();
  }

 protected:
  bool eventFilter(QObject* pObject, QEvent* pEvent) override {
    if (pEvent->type() == QEvent::Paint && pObject->isWidgetType() && static_cast<QWidget*>(pObject)->isWindow())
      m_painted.insert(static_cast<QWidget*>(pObject));
    return false;
  }

 private:
  std::set<QWidget*> m_painted;
};
