// PdfTtfFont.h - CPdfTtfFont, the PDF font metrics of an installed TrueType
// font.
//
// In the report library (Libraries/ReportLib). The PDF writer tries
// this class first for every report face. Load finds the face's font file
// through the registry's list of installed fonts (g_mapTrueTypeFontFiles),
// maps it into memory and reads head, hhea, OS/2, post, hmtx and cmap
// (big-endian, as the TrueType format defines them); the metrics read of a
// file are kept for the process while the file is unchanged. Invariants:
// the file is mapped only inside ReadFontFile, afterwards the font holds
// numbers only; every offset, length and count read from the file is
// checked against the file (and its table) before use, so a damaged file is
// rejected with FALSE and a log line, never read out of bounds.
#pragma once

#include "PdfFont.h"

// A character's glyph and advance width (thousandths of an em).
struct TTFGLYPH {
  int nGlyph = 0;
  int nWidth = 0;
};
typedef CMap<int, int, TTFGLYPH, const TTFGLYPH&> CTtfGlyphMap;

class CPdfTtfFont : public CPdfFont {
 public:
  CPdfTtfFont();
  ~CPdfTtfFont() override;
  // The base Clear, the advance widths and the glyph maps freed.
  void Clear() override;

  // Fills the font from the file of the face: subtype TrueType, the face
  // without blanks as the base font name. FALSE when the face has no file or
  // the file is not a TrueType font this class can read. Only the numbers of
  // the tables and the PDF fields are filled (ReadInstalledFontFile).
  BOOL Load(const CString& strFace);
  // The font file of a face name as the installed-fonts key lists it (the
  // name without its "(TrueType)" suffix); fills the map on first use.
  BOOL FindFontFile(const CString& strFace, CString& strFile);
  // With a subkey: opens it (the key is remembered process-wide) and reads
  // its first value; with an empty subkey: the next value; with all null:
  // closes the remembered key and returns 0. The buffers take 259 bytes.
  // Returns the registry result (ERROR_SUCCESS for a value read).
  static LONG EnumFontRegistryValues(HKEY hRoot, LPCTSTR lpszSubKey, LPTSTR lpszName, LPTSTR lpszData);
  // Name and code of the running Windows version ("Windows 7", 106, ...);
  // FALSE when the version cannot be read.
  static BOOL GetWindowsVersion(LPTSTR lpszName, int nLength, int& nCode);
  // Reads the tables of the font file at the path.
  BOOL ReadFontFile(const CString& strPath);
  // A font file of the system: read once per process (ReadFontFile) and
  // taken from memory while the file keeps its size and modification time.
  // Fills the numbers of the tables and the PDF fields, not the advance
  // widths and glyph maps, which only serve to find the PDF widths.
  BOOL ReadInstalledFontFile(const CString& strPath);
  // Empty the map, then fill it from a cmap subtable of cbSubtable bytes
  // (the bytes from the subtable to the end of the cmap table). FALSE when
  // the subtable does not fit.
  BOOL ReadCmapFormat0(const BYTE* pSubtable, DWORD cbSubtable, CTtfGlyphMap& map);
  BOOL ReadCmapFormat6(const BYTE* pSubtable, DWORD cbSubtable, CTtfGlyphMap& map);
  BOOL ReadCmapFormat4(const BYTE* pSubtable, DWORD cbSubtable, CTtfGlyphMap& map);
  // The advance width of a glyph: the last width for a glyph at or beyond
  // numberOfHMetrics, 0 when there are none.
  int GetAdvanceWidth(int nGlyph) const;
  // The width of an ANSI character (0-255): through the Unicode map when the
  // font has one, else through the code map; 0 when it has no glyph.
  int CharToGlyph(int nCode) const;

  CTraceLogger m_log;
  // head
  int m_nUnitsPerEm;
  int m_nXMin, m_nYMin, m_nXMax, m_nYMax;
  int m_nMacStyle;
  // hhea
  int m_nCaretSlopeRise, m_nCaretSlopeRun;
  int m_nNumberOfHMetrics;
  // OS/2
  int m_nOs2Version;
  int m_nAvgCharWidth;
  int m_nTypoAscender, m_nTypoDescender;
  int m_nCapHeightUnits;
  BOOL m_bFixedPitch;
  BOOL m_bSymbol;
  // Filled by ReadFontFile only.
  CArray<int, int> m_aAdvanceWidths;  // numberOfHMetrics widths in thousandths of an em
  CTtfGlyphMap m_mapCode;             // from the Macintosh or symbol cmap
  CTtfGlyphMap m_mapUnicode;          // from the Windows Unicode cmap

 private:
  BOOL ReadTables(const BYTE* pFile, DWORD cbFile, const CString& strPath);
  // The numbers of the tables and the PDF fields of a font read before (the
  // names stay this font's own).
  void CopyMetrics(const CPdfTtfFont& from);
  BOOL Damaged(const CString& strPath, LPCTSTR lpszReason);
  void LogLastError();
};
