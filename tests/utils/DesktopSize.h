// DesktopSize.h - the desktop size a test gives the window layer, put back
// to the real screen's when the guard goes out of scope: a test that stops
// at a failed assertion leaves no size behind for the cases after it.
#pragma once

#include "win/TestSeams.h"

namespace testutil {

class DesktopSize {
 public:
  // Gives no size yet (Set gives one); the screen's is put back all the same.
  DesktopSize() = default;
  DesktopSize(int cx, int cy) { Set(cx, cy); }
  ~DesktopSize() { TestSeams::SetDesktopSize(0, 0); }
  DesktopSize(const DesktopSize&) = delete;
  DesktopSize& operator=(const DesktopSize&) = delete;

  void Set(int cx, int cy) { TestSeams::SetDesktopSize(cx, cy); }
};

}  // namespace testutil
