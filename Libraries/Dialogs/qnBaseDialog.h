// qnBaseDialog.h - the paged base dialog of the dialog library: a resizable
// dialog with anchored children, size grip and minimum tracking size,
// optional scrolling of a client area smaller than its design, the keyboard
// rules Enter-as-Tab and no Escape, child pages of which one is shown at a
// time, and an icon toolbar whose page buttons switch the pages.
//
// In Libraries/Dialogs. The main dialog and its three pages derive from
// it; the host registers its pages and toolbar buttons, each page overrides
// the page operations. Invariants: at most one registered page is active and
// visible, the others hidden; a page switch asks the old page and the new one
// first and, when one refuses, changes nothing but putting the toolbar's
// check marks back; the host owns its toolbar and bottom bar windows, the
// pages belong to the derived class. The states of the toolbar's buttons and
// the menu bar's items are asked of the update handlers
// (ON_UPDATE_COMMAND_UI) whenever the modal loop goes idle and when a pop-up
// menu opens; a command without a handler keeps its state.
#pragma once

#include "StdAfx.h"

class qnBaseDialog;
class qnToolBar;

// One toolbar button; copies keep every field.
struct PAGEBUTTONINFO {
  PAGEBUTTONINFO();
  qnBaseDialog* m_pPage;    // the page the button shows; NULL for a plain command
  UINT m_nCommandId;        // the command sent; for a page button also its press id
  CString m_strCommand;     // not empty: the button never switches pages
  HICON m_hIcon;            // 32 x 32, shared (not destroyed)
  CString m_strLabel;       // the text under the icon
  BOOL m_bCheckGroup;       // stays pressed; one pressed button per group
  BOOL m_bDropDown;         // a drop-down arrow
  BOOL m_bSeparatorBefore;  // a separator stands before the button
};

class qnBaseDialog : public CDialog, public CResizableLayout, public CResizableGrip, public CResizableMinMax {
  DECLARE_DYNAMIC(qnBaseDialog)

 public:
  // A dialog on a template; bScrollable: scroll bars when the client area is
  // smaller than its design.
  qnBaseDialog(UINT nIDTemplate, CWnd* pParent = nullptr, BOOL bScrollable = FALSE);
  // The same without a template (given when the dialog is created).
  explicit qnBaseDialog(BOOL bScrollable);
  ~qnBaseDialog() override;

  // ---- the page operations ----
  // Called on a page just before it is shown as the active page.
  virtual BOOL OnEnterPage();
  // Called on the active page just before it is hidden.
  virtual BOOL OnLeavePage();
  // Asked of the page that is to become active; FALSE refuses with *pError.
  virtual BOOL CanEnterPage(int* pError);
  // Asked of the active page before it is left; FALSE refuses with *pError.
  virtual BOOL CanLeavePage(int* pError);
  // The page switch (pPage NULL: no page); FALSE when a page refused.
  virtual BOOL SetActivePage(qnBaseDialog* pPage);
  // On the host after a successful switch to a page.
  virtual void OnPageChanged();
  // On the host when a page refused, with the page's error code.
  virtual void OnPageChangeFailed(int nError);
  // Lays the host out for pages of cx x cy pixels: size and position of the
  // window (maximised on a desktop of at most 1024 x 768 or when it does not
  // fit), the pages under the toolbar, the minimum tracking size half the
  // window.
  virtual void InitLayout(int cx, int cy);
  // The size all pages need (and, with the toolbar counted, at least the
  // toolbar's buttons).
  virtual CSize GetPagesSize(BOOL bWithToolBar);
  // (Re)creates the toolbar from m_arrButtons.
  virtual void CreatePageToolBar();
  virtual qnToolBar* GetToolBar();
  virtual CWnd* GetBottomBar();
  // Sets or clears the enabled state of the toolbar button with that
  // command; nothing when there is no such button.
  virtual void SetToolBarButtonState(UINT nCommandId, BOOL bEnabled);
  // Asks the update handlers of this dialog (and its command route) for
  // every toolbar button and every item of the menu bar's pop-ups.
  void UpdateCommandStates();

  // ---- the layout kit's view of the dialog ----
  CWnd* GetResizableWnd() const override;
  void GetTotalClientRect(LPRECT lpRect) const override;

  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL PreTranslateMessage(MSG* pMsg) override;

  // ---- members (the host and its pages reach each other's) ----
  BOOL m_bBlockEscape;
  BOOL m_bEnterAsTab;
  UINT m_nEnterKey;
  BOOL m_bScrollable;
  DWORD m_dwGripState;
  CSize m_sizeMin;
  CPoint m_ptScroll;
  qnToolBar* m_pToolBar;
  CWnd* m_pBottomBar;
  BOOL m_bShowToolBar;
  BOOL m_bShowBottomBar;
  CArray<qnBaseDialog*, qnBaseDialog*> m_arrPages;
  qnBaseDialog* m_pActivePage;
  PAGEBUTTONINFO m_ButtonInfo;
  CArray<PAGEBUTTONINFO, const PAGEBUTTONINFO&> m_arrButtons;

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnDestroy();
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnGetMinMaxInfo(MINMAXINFO* lpMMI);
  afx_msg BOOL OnEraseBkgnd(CDC* pDC);
  afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
  afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
  afx_msg LRESULT OnKickIdle(WPARAM wParam, LPARAM lParam);
  afx_msg void OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu);

  DECLARE_MESSAGE_MAP()

 private:
  void Construct(BOOL bScrollable);
  void UpdatePageButtons();
  // A toolbar made after the layout (a language change makes one) takes the
  // place of the old one: anchored along the top, and the window's designed
  // width, its normal size and its minimum tracking size grown to the new
  // buttons when they need more room.
  void FitNewToolBar();
  // The bars for the client area as it is now (when scrollable): decided
  // for the area without bars, each shown when the design does not fit,
  // counting the room the other one takes; a shown bar ranges over the
  // design with the client as its page. The size messages that showing or
  // hiding a bar sends meanwhile leave the bars alone.
  void UpdateScrollBars();
  // One scroll request for one bar (SB_HORZ or SB_VERT).
  void ScrollRequest(int nBar, UINT nSBCode, UINT nPos);

  BOOL m_bLaidOut;       // InitLayout has placed the window, its pages and its toolbar
  BOOL m_bUpdatingBars;  // UpdateScrollBars is showing or hiding a bar
};

// The dialogs library's own revision and its date (MM/DD/YY HH:MM:SS), as
// the version log lists them; the program itself does not call them.
LPCSTR GetDialogsRevision();
LPCSTR GetDialogsRevisionDate();
