// AboutDlg.h - CAboutDlg, the About box: the program's name, version and
// legal notice, the versions of the device and the fluid data, and links to
// the device maker's and the software house's web sites.
//
// In the application (zelapp); the application's About command runs it
// with DoModal. Template IDD_ABOUTBOX (100), translated when it opens.
#pragma once

#include "afx/Afxwin.h"

#include "HyperLink.h"
#include "resource.h"

// The links' targets.
#define ABOUT_MAKER_URL "https://www.zelmar.example/"
#define ABOUT_SOFTWARE_URL "https://www.kestrel-software.example/"

class CAboutDlg : public CDialog {
 public:
  enum { IDD = IDD_ABOUTBOX };

  CAboutDlg();

  CHyperLink m_linkMaker;     // static IDC_ZELMAR
  CHyperLink m_linkSoftware;  // static IDC_SOFTWARE_LINK

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  // Binds the links, translates the dialog, shows the program's version,
  // the device-database version and the fluid-data revision, and sets the
  // links' targets.
  BOOL OnInitDialog() override;
  DECLARE_MESSAGE_MAP()
};
