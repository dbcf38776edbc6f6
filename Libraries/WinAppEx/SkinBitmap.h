// SkinBitmap.h - CSkinBitmap, the one bitmap of a skin: a device-independent
// bitmap (header, colour table, pixel bits) as a bitmap file holds it after
// its 14-byte file header.
//
// In the application base class library (Libraries/WinAppEx); used by CSkin
// and the skin manager. Invariant: a bitmap is usable only after Set has
// checked the header, the colour table and the size of the pixel bits
// against the bytes it was given, so no pixel read goes past them; a
// bitmap that fails the check is refused with its reason.
#pragma once

#include "StdAfx.h"

#include <vector>

class CSkinBitmap {
 public:
  // Takes a packed bitmap (header, colour table, bits). FALSE, with the
  // reason, when the header is not one we read (a 40-byte or longer info
  // header; 1, 4, 8, 16, 24 or 32 bits per pixel; no compression, or bit
  // fields at 16 and 32 bits; at most 16384 pixels each way) or the colour
  // table or the bits do not fit in the bytes. The bits follow the colour
  // table, or start at nBitsOffset (counted from pDib) when that lies at
  // or after the table's end and the bits fit from there.
  BOOL Set(const BYTE* pDib, size_t nSize, CString* pReason, size_t nBitsOffset = 0);
  // Takes a whole bitmap file: it must begin with "BM" and be longer than
  // its 14-byte file header, whose offset of the bits is followed as Set
  // says (writers may leave a gap after the colour table).
  BOOL SetFile(const BYTE* pFile, size_t nSize, CString* pReason);
  void Clear();

  BOOL IsValid() const { return m_nWidth > 0; }
  int GetWidth() const { return m_nWidth; }
  int GetHeight() const { return m_nHeight; }
  // The colour at x, y counted from the top-left corner (whatever the row
  // order of the bits); black outside the bitmap.
  COLORREF GetPixel(int x, int y) const;
  // The pixels as a top-down 32-bit packed bitmap, for drawing.
  std::vector<BYTE> ToTopDown32() const;

 private:
  std::vector<BYTE> m_dib;
  int m_nWidth = 0;
  int m_nHeight = 0;
  bool m_bBottomUp = true;
  int m_nBitCount = 0;
  size_t m_nStride = 0;
  size_t m_nBitsOffset = 0;
  size_t m_nColourOffset = 0;
  DWORD m_nColours = 0;
  DWORD m_masks[3] = {0, 0, 0};
};
