// ComboHost.cpp - the combo-box host of the core's window-side tests.
#include "ComboHost.h"

namespace coretest {

BOOL ComboHost::Create() {
  return host_.CreateEx(0, nullptr, "host", WS_POPUP, 0, 0, 300, 200, nullptr, nullptr) &&
         combo_.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, CRect(10, 10, 200, 150), &host_, 1011);
}

void ComboHost::Destroy() {
  combo_.DestroyWindow();
  host_.DestroyWindow();
}

std::vector<std::pair<std::string, int>> ComboHost::Items() const {
  std::vector<std::pair<std::string, int>> items;
  for (int i = 0; i < combo_.GetCount(); ++i) {
    CString text;
    combo_.GetLBText(i, text);
    items.emplace_back((LPCTSTR)text, static_cast<int>(combo_.GetItemData(i)));
  }
  return items;
}

}  // namespace coretest
