// ZELVORDlg.h - CZELVORDlg, the program's main window: a resizable paged
// dialog with the main menu, the icon toolbar and the three pages "Fluid
// data", "Calculate meters" and "Configuration".
//
// In the application (zelapp). The application object builds and runs it
// modally; its modal loop is the program's loop. Commands other than the
// page switches go on to the application object. The result commands'
// state (print, e-mail, PDF in menu and toolbar) is decided in one place,
// ResultCommandsEnabled, which the menu and the toolbar ask through their
// update handlers whenever they are shown and the program goes idle; what
// changes the case or the selection pushes nothing. Invariant: after every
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
  // Whether the selected result is offered to the result commands: TRUE
  // when the results page shows it or a case was opened with one; FALSE
  // when the page shows none, after a translation and a reset. The
  // commands are asked again at once.
  void EnableResultCommands(BOOL bEnable);
  // Print (menu and toolbar), Email and PDF: enabled while a selected
  // result is offered and the results fit the case (CZELMIDApp::
  // ResultsFitCase).
  BOOL ResultCommandsEnabled() const;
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
  BOOL m_bResultOffered;

 protected:
  BOOL OnInitDialog() override;
  afx_msg void OnUpdateResultCommand(CCmdUI* pCmdUI);
  afx_msg void OnPaint();
  afx_msg HCURSOR OnQueryDragIcon();
  DECLARE_MESSAGE_MAP()
};
