// ReportExporterPdf.h - CReportExporterPdf, the PDF 1.3 writer of report
// documents.
//
// In the report library. The report commands construct one on the stack and
// call Export. It walks the page instances of a built CReport and writes
// every object as text into one memory buffer: the information dictionary,
// the catalog, the images, the fonts (metrics only, from CPdfFont), one
// shared Resources dictionary, per page a Page object and a content stream
// with its length object, the page tree, the cross-reference table and the
// trailer. Invariants: object n's offset is entry n-1 of the offset table,
// offsets are exact byte positions in the buffer; the colour and line-width
// caches always hold the state last written into the current page's
// content; a file is only ever replaced by a completely written one.
#pragma once

#include "StdAfx.h"

class CHtmlText;
class CHtmlTextRun;
class CPdfFont;
class CReport;
class CReportColumn;
class CReportHtmlText;
class CReportItem;
class CReportLine;
class CReportPage;
class CReportPicture;
class CReportRectangle;
class CReportTable;
class CReportText;

// One font of the file: a distinct (face, bold, italic) of the report.
struct PDFFONTENTRY {
  CString face;
  BOOL bold = FALSE;
  BOOL italic = FALSE;
  CPdfFont* font = nullptr;  // owned by the writer; NULL without metrics
  int objectNumber = -1;     // the Font object, -1 until written
};

class CReportExporterPdf {
 public:
  CReportExporterPdf();
  ~CReportExporterPdf();
  CReportExporterPdf(const CReportExporterPdf&) = delete;
  CReportExporterPdf& operator=(const CReportExporterPdf&) = delete;

  // Writes the report's page instances as a PDF file, the content streams
  // Flate-compressed when bCompress. FALSE for a null report or when the
  // file cannot be written; an existing file under the name is then left as
  // it was.
  BOOL Export(CReport* pReport, LPCTSTR lpszFileName, BOOL bCompress);

  // The bytes of the last export (kept until the next Export).
  const CByteArray& GetOutput() const { return m_output; }
  // The system's error code of the last export's failed file write;
  // ERROR_SUCCESS when the file was written or the export failed before.
  DWORD GetWriteError() const { return m_dwWriteError; }

  // ---- file structure --------------------------------------------------------------
  void Reset();
  void AppendBytes(const char* data, int length);
  void AppendString(LPCTSTR text);
  // The text and one line feed.
  void AppendLine(LPCTSTR text);
  void BeginObject();
  int ReserveObject();
  void BeginReservedObject(int number);
  void BeginDictObject(BOOL bDictionary);
  void EndObject(BOOL bDictionary);
  void BeginPage(CReportPage* pPage, BOOL bCompress);
  // FALSE when the content could not be compressed.
  BOOL EndPage(BOOL bCompress);
  void WriteHeader();
  void WriteTrailer();
  // The text and "\n" into the current page's content.
  void AppendContent(const CString& text);

  // Three decimals, '.' as the separator whatever the locale, trailing
  // zeros dropped but one kept after the point: 2.5, 595.276, 3.0. NaN and
  // infinities are written as 0.0.
  static CString FormatNumber(double value);
  // Backslash-n to a line feed, then backslashes and parentheses escaped.
  static CString EscapeString(LPCTSTR text);
  // Every byte a PDF name may not hold as it is (white space, delimiters,
  // '#', bytes outside 0x21..0x7E) as '#' and two hexadecimal digits.
  static CString EscapeName(LPCTSTR text);
  static double ToPoints(int value);
  double ToPageX(int x, BOOL bBorder) const;
  double ToPageY(int y, int pageHeight, BOOL bBorder) const;

  int FindFontEntry(const CString& face, BOOL bold, BOOL italic) const;
  CPdfFont* GetFont(const CString& face, BOOL bold, BOOL italic) const;
  CPdfFont* WriteFont(const CString& face, BOOL bold, BOOL italic, int number, int& objectNumber);

  // ---- drawing the elements ---------------------------------------------------------
  void WriteItem(CReportItem* pItem);
  void WriteLine(CReportLine* pLine);
  void WriteText(CReportText* pText);
  void WriteRectangle(CReportRectangle* pRect);
  void WriteTable(CReportTable* pTable);
  void WriteTableColumn(CReportColumn* pColumn, const CRect& outer, const CRect& inner, const CString& tableName,
                        int row);
  void WritePicture(CReportPicture* pPicture);
  void WriteImage(CReportPicture* pPicture);
  void WriteHtmlText(CReportHtmlText* pHtml);
  static CSize HtmlTextMeasureCallback(const CString& text, CHtmlTextRun* pRun, void* pContext);

  void SetStrokeColor(COLORREF color);
  void SetFillColor(COLORREF color);
  void SetLineWidth(double width);
  static CString FormatColor(COLORREF color, const CString& greyOperator, const CString& rgbOperator);

 private:
  // The font a text is set in: the entry's metrics when it has them, else
  // those of the first entry that has, else the standard font (no metrics).
  struct FontChoice {
    const CPdfFont* metrics = nullptr;
    CString resourceName;  // empty: no font at all
  };
  FontChoice ChooseFont(int entry) const;
  // The width of a line in points; without metrics half an em per byte.
  static double TextWidth(const FontChoice& font, const CString& text, double size);
  void AddFontEntry(const CString& face, BOOL bold, BOOL italic);
  // The element's run list built from the text (default run from its report
  // font), parsed only.
  void BuildHtmlRuns(CReportHtmlText* pHtml, CHtmlText& html, const CString& text) const;
  // Images and HTML fonts of one element of a page, cell templates included.
  void CollectResources(CReportItem* pItem);
  void WriteStandardFont();
  void WriteResources();
  BOOL WriteFile(LPCTSTR lpszFileName);

  CTraceLogger m_log;
  CByteArray m_output;
  DWORD m_dwWriteError = ERROR_SUCCESS;
  CReport* m_pReport;
  CReportPage* m_pCurrentPage;
  CDWordArray m_objectOffsets;
  CDWordArray m_pageObjects;
  CMap<CString, LPCTSTR, int, int> m_imageMap;
  int m_resourcesObject;
  CArray<PDFFONTENTRY, const PDFFONTENTRY&> m_fonts;
  CString m_content;
  COLORREF m_strokeColor;
  COLORREF m_fillColor;
  double m_lineWidth;
  // The standard font for texts whose face has no metrics anywhere.
  int m_standardFontObject;
  CString m_standardFontName;
  int m_pageObject;  // the Page object being written
  // Set while the header walks tables for their cells' resources: the cell
  // writers then collect instead of drawing.
  BOOL m_bCollecting;
};
