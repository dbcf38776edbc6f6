// ReportPrint.cpp - drawing page instances and printing them: the page
// range of a print-dialog record, the application's printer, one job per
// print. In the report library.
//
// Every failure is reported: no pages, a cancelled dialog, no printer DC, a
// job or page the printer refuses. The printer DC handed to PrintToDC is
// deleted exactly once, there; callers never delete it again. A printed
// page whose items reach beyond the printable area of the paper is printed
// smaller to fit it: the page is laid out and drawn at scale 1 and the
// printer's output scale (the device mode's dmScale) shrinks it, so its
// lines break and its cells read as in the PDF and on the screen. A page
// that fits prints at scale 1.
#include "StdAfx.h"

#include "Report.h"

#include "ReportItem.h"
#include "ReportPage.h"

#include "afx/WinApp.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {
// Resets the printer DC to the page's orientation through the device mode.
void TurnToPage(CDC* pDC, const CReportPage& page, DEVMODE* pDevMode) {
  pDevMode->dmOrientation = page.m_orientation == CReportPage::LANDSCAPE ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
  pDevMode->dmFields |= DM_ORIENTATION;
  pDC->ResetDC(pDevMode);
}

// Resets the printer DC's output scale (percent) through the device mode.
void ScaleOutput(CDC* pDC, DEVMODE* pDevMode, short nPercent) {
  pDevMode->dmScale = nPercent;
  pDevMode->dmFields |= DM_SCALE;
  pDC->ResetDC(pDevMode);
}

// The output scale in whole percent that fits a page needing the scale:
// rounded down, so that the page never ends up larger than the area.
short ScalePercent(double scale) {
  if (scale >= 1.0) return 100;
  return static_cast<short>(std::max(1.0, std::floor(scale * 100.0)));
}

// The scale at which the page's items fit the printable area of the DC as
// it is set up now: 1 when they fit, else the largest that fits both ways.
// Items are measured by their regions at scale 1 (report units from the
// printable area's corner, y downwards), those hidden by their condition
// left out.
double FitScale(CDC* pDC, CReportPage& page) {
  const int dpiX = pDC->GetDeviceCaps(LOGPIXELSX);
  const int dpiY = pDC->GetDeviceCaps(LOGPIXELSY);
  if (dpiX <= 0 || dpiY <= 0) return 1.0;
  const int cxArea = MulDiv(pDC->GetDeviceCaps(HORZRES), 254, dpiX);
  const int cyArea = MulDiv(pDC->GetDeviceCaps(VERTRES), 254, dpiY);
  int right = 0;
  int bottom = 0;
  for (INT_PTR i = 0; i < page.m_items.GetSize(); ++i) {
    CReportItem* item = page.m_items[i];
    if (item == nullptr || !item->CheckDisplayCondition()) continue;
    item->UpdateRegion(1.0);
    CRect box;
    if (item->m_region.GetSafeHandle() == nullptr || item->m_region.GetRgnBox(&box) == NULLREGION) continue;
    right = std::max(right, static_cast<int>(box.right));
    bottom = std::max(bottom, static_cast<int>(-box.top));  // MM_LOMETRIC: y grows upwards
  }
  double scale = 1.0;
  if (right > cxArea && cxArea > 0) scale = std::min(scale, static_cast<double>(cxArea) / right);
  if (bottom > cyArea && cyArea > 0) scale = std::min(scale, static_cast<double>(cyArea) / bottom);
  return scale;
}
}  // namespace

BOOL CReport::DrawPage(CDC* pDC, int index, DEVMODE* pDevMode, double scale, BOOL bStartEndPage) {
  if (pDC == nullptr || index < 0 || index >= GetPageCount() || m_pages[index] == nullptr) return FALSE;
  CReportPage* page = m_pages[index];
  if (pDevMode != nullptr) TurnToPage(pDC, *page, pDevMode);
  if (bStartEndPage && pDC->StartPage() <= 0) return FALSE;
  pDC->SetMapMode(MM_LOMETRIC);
  pDC->SetBkMode(TRANSPARENT);
  page->Draw(pDC, scale, FALSE, FALSE);
  if (bStartEndPage && pDC->EndPage() <= 0) return FALSE;
  return TRUE;
}

BOOL CReport::PrintToDC(LPCTSTR docName, CDC* pDC, PRINTDLG* pPD) {
  if (pDC == nullptr || pDC->GetSafeHdc() == nullptr) return FALSE;
  if (pPD == nullptr) {
    pDC->DeleteDC();
    return FALSE;
  }
  DEVMODE* devMode = nullptr;
  short orientation = 0;
  short scale = 100;
  DWORD fields = 0;
  if (pPD->hDevMode != nullptr) {
    devMode = static_cast<DEVMODE*>(GlobalLock(pPD->hDevMode));
    if (devMode != nullptr) {
      orientation = devMode->dmOrientation;
      scale = devMode->dmScale;
      fields = devMode->dmFields;
    }
  }
  // Without the caller's settings the scale goes through settings of the
  // job's own that change nothing else.
  DEVMODE ownMode = {};
  ownMode.dmSize = sizeof ownMode;
  DEVMODE* scaleMode = devMode != nullptr ? devMode : &ownMode;
  short outputScale = scale > 0 ? scale : 100;  // the scale the DC was made with
  BOOL ok = pDC->StartDoc(docName) > 0;
  if (ok) {
    int count = GetPageCount();
    int from = 1, to = count;
    if (pPD->nMinPage > 0 && pPD->nMaxPage > 0) {
      from = pPD->nFromPage < 1 ? 1 : pPD->nFromPage > count ? count : pPD->nFromPage;
      to = pPD->nToPage < 1 || pPD->nToPage > count ? count : pPD->nToPage;
      if (from > to) from = to;
    }
    for (int p = from; p <= to && ok; ++p) {
      CReportPage* page = m_pages[p - 1];
      if (page == nullptr) {
        ok = FALSE;
        break;
      }
      // Turned first and at scale 1, so that the fit is measured on the
      // paper as it lies.
      if (devMode != nullptr) TurnToPage(pDC, *page, devMode);
      if (outputScale != 100) ScaleOutput(pDC, scaleMode, 100);
      outputScale = ScalePercent(FitScale(pDC, *page));
      if (outputScale != 100) ScaleOutput(pDC, scaleMode, outputScale);
      ok = DrawPage(pDC, p - 1, nullptr, 1.0, TRUE);
    }
    if (ok)
      ok = pDC->EndDoc() > 0;
    else
      pDC->AbortDoc();
  }
  pDC->DeleteDC();
  if (devMode != nullptr) {
    // The settings may be the application's own: the pages' orientations
    // and scales do not outlive the job.
    devMode->dmOrientation = orientation;
    devMode->dmScale = scale;
    devMode->dmFields = fields;
    GlobalUnlock(pPD->hDevMode);
  }
  return ok;
}

namespace {
void FreePrintRecord(PRINTDLG& pd) {
  if (pd.hDevMode != nullptr) GlobalFree(pd.hDevMode);
  if (pd.hDevNames != nullptr) GlobalFree(pd.hDevNames);
  if (pd.hDC != nullptr) DeleteDC(pd.hDC);
  pd.hDevMode = pd.hDevNames = nullptr;
  pd.hDC = nullptr;
}
}  // namespace

BOOL CReport::Print(LPCTSTR docName, BOOL bShowDialog, PRINTDLG* pPD, BOOL bBuildPages) {
  if (bBuildPages) BuildPages();
  int count = GetPageCount();
  if (count == 0) return FALSE;
  PRINTDLG own;
  bool made = pPD == nullptr;
  if (made) {
    std::memset(&own, 0, sizeof own);
    own.lStructSize = 66;
    own.Flags = PD_RETURNDC | PD_USEDEVMODECOPIESANDCOLLATE;
    own.nCopies = 1;
    own.nFromPage = 1;
    own.nToPage = static_cast<WORD>(count);
    own.nMinPage = 1;
    own.nMaxPage = static_cast<WORD>(count);
    pPD = &own;
  }
  if ((bShowDialog || made) && !PrintDlg(pPD)) {
    if (made) FreePrintRecord(own);
    return FALSE;
  }
  BOOL ok = FALSE;
  if (pPD->hDC != nullptr) {
    CDC dc;
    dc.Attach(pPD->hDC);
    pPD->hDC = nullptr;  // PrintToDC deletes it
    ok = PrintToDC(docName, &dc, pPD);
  }
  if (made) FreePrintRecord(own);
  return ok;
}

BOOL CReport::PrintDefault(LPCTSTR docName, BOOL bBuildPages) {
  CPrintDialog dialog(FALSE, PD_NOSELECTION | PD_NOPAGENUMS | PD_USEDEVMODECOPIESANDCOLLATE | PD_HIDEPRINTTOFILE);
  if (bBuildPages) BuildPages();
  if (GetPageCount() == 0) return FALSE;
  CWinApp* app = AfxGetApp();
  if (app == nullptr || !app->GetPrinterDeviceDefaults(&dialog.m_pd)) {
    if (dialog.DoModal() != IDOK) return FALSE;
  }
  HDC hdc = dialog.CreatePrinterDC();
  if (hdc == nullptr) return FALSE;
  CDC dc;
  dc.Attach(hdc);
  dialog.m_pd.hDC = nullptr;  // PrintToDC deletes it
  // No page range: every page prints.
  dialog.m_pd.nMinPage = dialog.m_pd.nMaxPage = 0;
  return PrintToDC(docName, &dc, &dialog.m_pd);
}
