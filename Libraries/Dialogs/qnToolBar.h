// qnToolBar.h - the icon toolbar of the paged base dialog: a flat toolbar of
// 32 x 32 icon buttons with labels under the icons and tooltips, built in
// one call from an array of PAGEBUTTONINFO records.
//
// In Libraries/Dialogs; created and deleted by qnBaseDialog. Invariant:
// the image of record i is image i of the strip (every record of this
// system carries an icon); a label is added to the control's string pool
// once and its index is reused.
#pragma once

#include "StdAfx.h"

struct PAGEBUTTONINFO;

class qnToolBar : public CToolBarCtrl {
  DECLARE_DYNAMIC(qnToolBar)

 public:
  qnToolBar();
  ~qnToolBar() override;

  // Replaces all buttons by those of the records, in order (separators
  // before the records that ask for one). Every record carries an icon:
  // record i shows image i of the strip.
  void SetButtons(PAGEBUTTONINFO* pButtons, int nCount, BOOL bVertical);

  int m_cxImage;
  int m_cyImage;
  int m_cxMaxButton;
  CStringArray m_arrLabels;

 protected:
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  DECLARE_MESSAGE_MAP()

 private:
  // The image list given to the control; freed with the toolbar (the
  // control only borrows it).
  HIMAGELIST m_hStripImages;
};
