// ReportView.h - CReportView, a child window showing one page instance of a
// report at a zoom or fitted to the window's width, with its own scroll
// bars, drawn flicker-free off screen.
//
// In the report library. The results page places one over a placeholder
// and hands it the report of its graphs. Invariants: the view never owns the
// report; the off-screen bitmap is the size of the client area, not of the
// page, so any zoom draws with bounded memory; a page of width 0 never
// divides the fit zoom.
#pragma once

#include "afx/Afxwin.h"

class CReport;
class CReportPage;

class CReportView : public CWnd {
 public:
  CReportView();
  ~CReportView() override;

  // Attaches the report (building its pages when it has none) and keeps the
  // page index in range; does not repaint.
  void SetReport(CReport* pReport);
  CReport* GetReport() const { return m_pReport; }
  // 1-based page number.
  int GetPage() const { return m_nPage + 1; }
  void SetPage(int nPage);
  int GetPageCount() const;
  void SetFitToWindow(BOOL bFit);
  BOOL GetFitToWindow() const { return m_bFitToWindow; }
  double GetZoom() const { return m_dZoom; }
  // Clamped to 0.001 .. 1000.
  void SetZoom(double zoom, BOOL bRedraw = TRUE);
  // The page's size in pixels as last painted, and the scroll position.
  CSize GetPageSize() const { return m_pageSize; }
  CPoint GetScrollPosition() const { return m_scrollPos; }

 protected:
  afx_msg void OnPaint();
  afx_msg BOOL OnEraseBkgnd(CDC* pDC);
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
  afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
  afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  DECLARE_MESSAGE_MAP()

  // The page shown; NULL without a report or with the page index out of
  // range.
  CReportPage* ShownPage() const;
  // The page's size in pixels at the zoom; fitted to the window, first the
  // zoom: the page as wide as the area, beside the vertical bar when it is
  // taller than the area, or as high as the area when only the bar would
  // make it fit.
  void UpdatePageSize();
  // A client size of cx x cy as it would be without the bars showing now.
  CSize WithoutBars(int cx, int cy) const;
  // The bars for a client size of cx x cy (the bars showing now included),
  // decided for the area without bars: each shown when the page does not
  // fit, counting the room the other one takes.
  void UpdateScrollBars(int cx, int cy);
  // One bar: shown with range 0..page extent and the client extent beside
  // the other bar as its page, or hidden with its position back at 0.
  void UpdateScrollBar(int nBar, BOOL bShow, int clientExtent, int pageExtent, int& pos);
  // A scroll request from the window's own bars along one axis.
  void ScrollAxis(bool bHorizontal, UINT nSBCode, UINT nPos);
  // The new position for a scroll code along one axis.
  static int ScrollTarget(UINT nSBCode, UINT nPos, int pos, int pageExtent, int clientExtent);

  CReport* m_pReport;
  CSize m_pageSize;
  CPoint m_scrollPos;
  BOOL m_bFitToWindow;
  int m_nPage;
  double m_dZoom;
};
