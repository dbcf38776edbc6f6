// ZELVORDlg.h - CZELVORDlg, the program's main window: a resizable paged
// dialog with the main menu, the icon toolbar and the three pages "Fluid
// data", "Calculate meters" and "Configuration".
//
// In the application (zelapp). The application object builds and runs it
// modally; its modal loop is the program's loop. Commands other than the
// page switches go on to the application object. Invariant: after every
// translation (start-up and language change) the result commands are
// greyed until the results page shows a selected item again.
#pragma once

#include "StdAfx.h"

#include "PageConfiguration.h"
#include "PageFluid.h"
#include "PageResults.h"
#include "TraceLogger.h"
#include "qnBaseDialog.h"

class CZELVORDlg : public qnBaseDialog {
 public:
  explicit CZELVORDlg(CWnd* pParent = nullptr);
  ~CZELVORDlg() override;

  // Dialog, menu, pages and toolbar in the current language; greys the
  // result commands.
  void Retranslate();
  // Enables or greys Print (menu and toolbar), Email and PDF; enabled only
  // while the results fit the case (CSizedCase). The request is kept for
  // UpdateResultCommands.
  void EnableResultCommands(BOOL bEnable);
  // The result commands judged again after a value of the case changed: as
  // last requested, while the results still fit the case.
  void UpdateResultCommands();
  // The eight toolbar buttons, labels translated; replaces the toolbar.
  void BuildToolBar();

  // Forwarded to the active page (TRUE without one).
  BOOL OnEnterPage() override;
  BOOL OnLeavePage() override;

  CTraceLogger m_log;
  CPageFluid m_PageFluid;
  CPageResults m_PageResults;
  CPageConfiguration m_PageConfiguration;
  HICON m_hIcon;
  BOOL m_bResultCommandsRequested;

 protected:
  BOOL OnInitDialog() override;
  // Leaving a page stores its values: the result commands are judged again.
  void OnPageChanged() override;
  afx_msg void OnPaint();
  afx_msg HCURSOR OnQueryDragIcon();
  DECLARE_MESSAGE_MAP()
};
