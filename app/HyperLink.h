// HyperLink.h - a static text that looks and acts like a link: coloured
// text, the hand cursor while the mouse is over it, and a click that opens
// its target through the shell.
//
// In the application (zelapp); the About box uses it on a static with
// SS_NOTIFY. Invariant: while the mouse is over the link it has the mouse
// capture and the hand cursor; leaving (or clicking) gives both back.
#pragma once

#include "afx/Afxwin.h"

class CHyperLink : public CStatic {
 public:
  CHyperLink();
  ~CHyperLink() override;

  void SetTarget(CString strTarget);
  // Releases the capture, ends the hover and asks the shell to open the
  // target.
  void OpenTarget();

 protected:
  afx_msg void OnClicked();
  afx_msg void OnPaint();
  afx_msg void OnMouseMove(UINT nFlags, CPoint point);
  DECLARE_MESSAGE_MAP()

  CString m_strTarget;
  BOOL m_bHover;
  // The cursor that was shown before a link set the hand (one for all links).
  static HCURSOR s_hPreviousCursor;
};
