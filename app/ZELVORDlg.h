// ZELVORDlg.h - CZELVORDlg, the program's main window: a resizable paged
// dialog with the main menu, the icon toolbar and the three pages "Fluid
// data", "Calculate meters" and "Configuration".
//
// In the application (zelapp). The application object builds and runs it
// modally; its modal loop is the program's loop. Commands other than the
// page switches go on to the application object.
//
// The result commands (print in menu and toolbar, e-mail, PDF) are decided
// by one predicate, ResultCommandsEnabled: the menu and the toolbar ask it
// through their update handlers when a pop-up opens and whenever the
// program goes idle, and the commands themselves ask it before they run.
// It reads the state (a result selected in the list, the results sized
// from the case as it stands) and one pushed fact, whether a selected
// result is offered: the results page pushes it when it shows or hides a
// selected result, opening a case when the case carries one, and the reset
// and every translation push "none". That fact is pushed because no state
// holds it: an opened case offers its result on whichever page is shown,
// and a translation greys the commands until the results page shows a
// selected result again, with the same selection and the same case.
// Nothing else pushes: a change of the case, or of the selected index or
// the result list made elsewhere, is read when the predicate is next asked.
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
  // Whether a selected result is offered to the result commands (see
  // above); the commands are asked again at once.
  void EnableResultCommands(BOOL bEnable);
  // Print (menu and toolbar), Email and PDF: TRUE while a selected result
  // is offered, the result list's selected index names an item and the
  // results fit the case (CZELMIDApp::ResultsFitCase).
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

 protected:
  BOOL OnInitDialog() override;
  afx_msg void OnUpdateResultCommand(CCmdUI* pCmdUI);
  afx_msg void OnPaint();
  afx_msg HCURSOR OnQueryDragIcon();
  DECLARE_MESSAGE_MAP()

 private:
  BOOL m_bResultOffered;
};
