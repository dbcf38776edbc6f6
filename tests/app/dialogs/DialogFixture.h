// DialogFixture.h - what the dialog tests share: the core fixture (scratch
// program folder, product translator, log) with the product's reference
// data and units loaded, a way to run a modal dialog with a handler that
// plays the user, and pictures of dialogs.
#pragma once

#include "CoreFixture.h"
#include "DesktopSize.h"
#include "afx/Wnd.h"
#include "win/TestSeams.h"

#include <functional>
#include <string>

namespace dialogtest {

class DialogFixture : public coretest::CoreFixture {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Installs handler for the next modal dialog (cleared again afterwards
  // by TearDown).
  static void OnModal(std::function<void(CWnd*)> handler);
  // A click where the user clicks a check box or a link: on its left end,
  // where the box and the text are.
  static void ClickLeft(CWnd* pDialog, int nId);
  // The text of a control of the dialog.
  static std::string Text(CWnd* pDialog, int nId);
  // Writes the window as a PNG named name into $ZEL_PICTURE_DIR, or into
  // the scratch folder; FALSE when it cannot be grabbed.
  BOOL Picture(CWnd* pWnd, const std::string& name) const;
  // A sizing run of water (20 degC, 1 bar, 1 kg/l, 1 mPa.s, 10 m3/h) in
  // g_PhysicalData and g_ResultData, no item selected yet.
  static void SizeWater();
  // Where Picture writes the PNG named name.
  std::string PicturePath(const std::string& name) const;

 private:
  testutil::DesktopSize desktop_;  // 1280 x 1024 from SetUp on
};

}  // namespace dialogtest
