// BitmapSeams.h - test and benchmark hooks for drawing off screen: a memory
// DC of a chosen resolution (as one made compatible with a printer would
// be), a memory DC drawing through a painter of the caller's (to record
// what a drawing puts on a page), a bitmap's pixels to compare and a bitmap
// saved to a PNG file to look at.
//
// In the platform layer (platform/include; implemented in
// platform/qt/BitmapSeams.cpp). Used by the report library's tests and
// benchmark. Invariant: the DC behaves as any memory DC (CreateCompatibleDC)
// except for its pixels per inch.
#pragma once

#include "win/Gdi.h"

class QImage;
class QPainter;

namespace TestSeams {

// A memory DC whose LOGPIXELSX/Y (and the mapping modes' scale) are the
// given resolution; delete it with DeleteDC.
HDC CreateMemoryDCWithResolution(int dpiX, int dpiY);
// Makes the memory DC draw through pPainter (active, on a device of the
// selected bitmap's size) instead of into its bitmap, its state, mapping,
// caps and resolution unchanged, until it is called again with NULL or
// the DC is deleted; the painter must outlive that. FALSE for a DC that is not a memory DC.
BOOL DrawMemoryDCThrough(HDC hdc, QPainter* pPainter);
// The bitmap's pixels as drawn (read only; valid until the bitmap is
// drawn into again or deleted); NULL for another handle.
const QImage* BitmapPixels(HBITMAP hBitmap);
// The bitmap's pixels as a PNG file.
BOOL SaveBitmapToPng(HBITMAP hBitmap, LPCSTR lpszPath);

}  // namespace TestSeams
