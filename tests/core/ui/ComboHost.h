// ComboHost.h - a drop-down list combo box in a hidden top-level window, as
// the unit and fluid windows fill them; Items() reads back what it holds.
// For the tests of the core's window side (tests/core/ui).
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "afx/Controls.h"
#include "afx/Wnd.h"

namespace coretest {

class ComboHost {
 public:
  // FALSE when the windows cannot be made.
  BOOL Create();
  void Destroy();
  CComboBox* Combo() { return &combo_; }
  std::vector<std::pair<std::string, int>> Items() const;

 private:
  CWnd host_;
  CComboBox combo_;
};

}  // namespace coretest
