// DialogFixture.cpp - the fixture of the dialog tests.
#include "DialogFixture.h"

#include <cstdlib>

namespace dialogtest {

void DialogFixture::SetUp() {
  CoreFixture::SetUp();
  if (HasFatalFailure()) return;
  OpenProductDatabase();
  TestSeams::ClearMessageBoxes();
  desktop_.Set(1280, 1024);
}

void DialogFixture::TearDown() {
  TestSeams::SetModalDialogHandler(nullptr);
  TestSeams::SetMessageBoxHandler(nullptr);
  TestSeams::ClearMessageBoxes();
  CoreFixture::TearDown();
}

void DialogFixture::OnModal(std::function<void(CWnd*)> handler) {
  TestSeams::SetModalDialogHandler(std::move(handler));
}

void DialogFixture::ClickLeft(CWnd* pDialog, int nId) {
  CWnd* pControl = pDialog->GetDlgItem(nId);
  CRect rc;
  pControl->GetClientRect(&rc);
  TestSeams::ClickAt(pControl->m_hWnd, POINT{6, rc.Height() / 2});
}

std::string DialogFixture::Text(CWnd* pDialog, int nId) {
  CString text;
  pDialog->GetDlgItemText(nId, text);
  return (LPCTSTR)text;
}

std::string DialogFixture::PicturePath(const std::string& name) const {
  const char* pszDir = std::getenv("ZEL_PICTURE_DIR");
  return (pszDir != nullptr ? std::string(pszDir) : dir_.path()) + "/" + name + ".png";
}

BOOL DialogFixture::Picture(CWnd* pWnd, const std::string& name) const {
  TestSeams::ProcessEvents();
  return TestSeams::GrabWindowToPng(pWnd->m_hWnd, PicturePath(name).c_str());
}

}  // namespace dialogtest
