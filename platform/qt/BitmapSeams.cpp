// BitmapSeams.cpp - memory DCs of a chosen resolution or drawing through
// a given painter, and bitmaps' pixels read or saved as PNG, for tests and
// benchmarks. In platform/qt.
#include "win/BitmapSeams.h"

#include "GdiObjects_p.h"
#include "WindowImpl_p.h"

#include <QImage>
#include <QString>

namespace TestSeams {

HDC CreateMemoryDCWithResolution(int dpiX, int dpiY) {
  if (dpiX <= 0 || dpiY <= 0) return nullptr;
  HDC h = CreateCompatibleDC(nullptr);
  if (h == nullptr) return nullptr;
  h->dpiX = dpiX;
  h->dpiY = dpiY;
  return h;
}

BOOL DrawMemoryDCThrough(HDC hdc, QPainter* pPainter) {
  if (!zel::IsLiveDC(hdc) || hdc->kind != HDC__::kMemory) return FALSE;
  // The DC's own painter on its bitmap ends first; with NULL the next
  // drawing call makes a new one.
  if (hdc->ownedPainter) {
    hdc->ownedPainter->end();
    hdc->ownedPainter.reset();
  }
  hdc->painter = pPainter;
  return TRUE;
}

const QImage* BitmapPixels(HBITMAP hBitmap) { return zel::ImageOfBitmap(hBitmap); }

BOOL SaveBitmapToPng(HBITMAP hBitmap, LPCSTR lpszPath) {
  QImage* image = zel::ImageOfBitmap(hBitmap);
  if (image == nullptr || lpszPath == nullptr) return FALSE;
  return image->save(QString::fromLocal8Bit(lpszPath), "PNG") ? TRUE : FALSE;
}

}  // namespace TestSeams
