// DroppedList.h - a combo box's dropped list opened by the user's click on
// its arrow and read: where the list lies against the rectangle the
// control's template height gives it (CB_GETDROPPEDCONTROLRECT: the closed
// field and the list under it), how many items it shows and whether it
// scrolls; optionally the screen with the list open grabbed to a PNG file.
#pragma once

#include "win/TestSeams.h"

#include <string>

namespace testutil {

struct DroppedList {
  BOOL bOpened = FALSE;
  RECT rcDropped = {};  // the field and its list, as the template gives them
  RECT rcField = {};    // the closed control
  TestSeams::DroppedListView view = {};
};

inline DroppedList OpenDroppedList(HWND hCombo, const std::string& shotPath = std::string()) {
  DroppedList d;
  ::GetWindowRect(hCombo, &d.rcField);
  ::SendMessage(hCombo, CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&d.rcDropped));
  TestSeams::ClickAt(hCombo, POINT{d.rcField.right - d.rcField.left - 6, (d.rcField.bottom - d.rcField.top) / 2});
  TestSeams::ProcessEvents();
  d.bOpened = TestSeams::GetDroppedList(hCombo, &d.view);
  if (d.bOpened && !shotPath.empty()) TestSeams::GrabScreenToPng(shotPath.c_str());
  ::SendMessage(hCombo, CB_SHOWDROPDOWN, FALSE, 0);
  TestSeams::ProcessEvents();
  return d;
}

}  // namespace testutil
