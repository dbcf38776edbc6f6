// ReportExporterPdf.cpp - the file structure of CReportExporterPdf: objects
// and their offsets, header (information, catalog, images, fonts,
// resources), pages and content streams, page tree, cross-reference table,
// trailer, number and string formatting, the font objects, writing the file.
//
// In the report library. The element writers are in
// ReportExporterPdfElements.cpp. Every line of the object syntax ends with a
// single line feed; only the cross-reference entries end with CR LF.
#include "ReportExporterPdf.h"

#include "HtmlText.h"
#include "PdfPfmFont.h"
#include "PdfTtfFont.h"
#include "Report.h"
#include "ReportFont.h"
#include "ReportHtmlText.h"
#include "ReportPage.h"
#include "SystemMessage.h"
#include "win/NumberText.h"

#include <zlib.h>

#include <cmath>
#include <cstring>
#include <vector>

CReportExporterPdf::CReportExporterPdf()
    : m_log(CTraceLog::GetInstance()->GetLogger("CReportExporterPdf", TRACELEVEL_PARENT)),
      m_pReport(nullptr),
      m_pCurrentPage(nullptr),
      m_resourcesObject(0),
      m_strokeColor(0),
      m_fillColor(0),
      m_lineWidth(1.0),
      m_standardFontObject(-1),
      m_pageObject(0),
      m_bCollecting(FALSE) {}

CReportExporterPdf::~CReportExporterPdf() { Reset(); }

void CReportExporterPdf::Reset() {
  m_pReport = nullptr;
  m_pCurrentPage = nullptr;
  m_output.RemoveAll();
  m_objectOffsets.RemoveAll();
  m_pageObjects.RemoveAll();
  m_imageMap.RemoveAll();
  m_content.Empty();
  m_strokeColor = 0;
  m_fillColor = 0;
  // A PDF page starts with a line width of 1.0, so a width of 0 must be
  // written.
  m_lineWidth = 1.0;
  for (INT_PTR i = 0; i < m_fonts.GetSize(); ++i) delete m_fonts[i].font;
  m_fonts.RemoveAll();
  m_resourcesObject = 0;
  m_standardFontObject = -1;
  m_standardFontName.Empty();
}

// ---- objects -------------------------------------------------------------------------------

void CReportExporterPdf::AppendBytes(const char* data, int length) {
  if (data == nullptr || length <= 0) return;
  INT_PTR old = m_output.GetSize();
  m_output.SetSize(old + length);
  std::memcpy(m_output.GetData() + old, data, static_cast<size_t>(length));
}

void CReportExporterPdf::AppendString(LPCTSTR text) {
  if (text != nullptr) AppendBytes(text, static_cast<int>(std::strlen(text)));
}

void CReportExporterPdf::AppendLine(LPCTSTR text) {
  AppendString(text);
  AppendBytes("\n", 1);
}

void CReportExporterPdf::BeginObject() {
  m_objectOffsets.Add(static_cast<DWORD>(m_output.GetSize()));
  CString line;
  line.Format("%d 0 obj", static_cast<int>(m_objectOffsets.GetSize()));
  AppendLine(line);
}

int CReportExporterPdf::ReserveObject() {
  m_objectOffsets.Add(static_cast<DWORD>(-1));
  return static_cast<int>(m_objectOffsets.GetSize());
}

void CReportExporterPdf::BeginReservedObject(int number) {
  m_objectOffsets[number - 1] = static_cast<DWORD>(m_output.GetSize());
  CString line;
  line.Format("%d 0 obj", number);
  AppendLine(line);
}

void CReportExporterPdf::BeginDictObject(BOOL bDictionary) {
  BeginObject();
  if (bDictionary) AppendLine("<<");
}

void CReportExporterPdf::EndObject(BOOL bDictionary) {
  if (bDictionary) AppendLine(">>");
  AppendLine("endobj");
}

void CReportExporterPdf::AppendContent(const CString& text) {
  m_content += text;
  m_content += '\n';
}

// ---- export --------------------------------------------------------------------------------

BOOL CReportExporterPdf::Export(CReport* pReport, LPCTSTR lpszFileName, BOOL bCompress) {
  m_dwWriteError = ERROR_SUCCESS;
  if (pReport == nullptr) return FALSE;
  Reset();
  m_pReport = pReport;
  WriteHeader();
  for (INT_PTR i = 0; i < pReport->m_pages.GetSize(); ++i) {
    CReportPage* page = pReport->m_pages[i];
    if (page == nullptr) continue;
    BeginPage(page, bCompress);
    m_pCurrentPage = page;
    for (INT_PTR j = 0; j < page->m_items.GetSize(); ++j) WriteItem(page->m_items[j]);
    m_pCurrentPage = nullptr;
    if (!EndPage(bCompress)) {
      m_pReport = nullptr;
      return FALSE;
    }
  }
  WriteTrailer();
  m_pReport = nullptr;
  return WriteFile(lpszFileName);
}

// The buffer replaces the file's contents in one step (the platform's
// ReplaceFileContents): a failed write never leaves a half-written file
// under the name, the old file survives it, and a replaced file keeps its
// mode, owner and links.
BOOL CReportExporterPdf::WriteFile(LPCTSTR lpszFileName) {
  if (lpszFileName == nullptr || *lpszFileName == '\0') return FALSE;
  BOOL bInPlace = FALSE;
  if (!ReplaceFileContents(lpszFileName, m_output.GetData(), static_cast<SIZE_T>(m_output.GetSize()), &bInPlace)) {
    m_dwWriteError = GetLastError();
    m_log.SetLocation(__LINE__, __FILE__)
        .Error("writing '%s' failed: %s", lpszFileName, SystemErrorText(m_dwWriteError).GetString());
    return FALSE;
  }
  if (bInPlace)
    m_log.SetLocation(__LINE__, __FILE__)
        .Warn("'%s' was rewritten in place: its folder takes no new file", lpszFileName);
  return TRUE;
}

// ---- header --------------------------------------------------------------------------------

void CReportExporterPdf::AddFontEntry(const CString& face, BOOL bold, BOOL italic) {
  if (FindFontEntry(face, bold, italic) >= 0) return;
  PDFFONTENTRY entry;
  entry.face = face;
  entry.bold = bold;
  entry.italic = italic;
  m_fonts.Add(entry);
}

void CReportExporterPdf::WriteHeader() {
  AppendLine("%PDF-1.3");
  AppendLine("%\xE2\xE3\xCF\xD3");
  SYSTEMTIME now;
  GetLocalTime(&now);
  CString date;
  date.Format("/CreationDate (D:%04d%02d%02d%02d%02d%02d)", now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute,
              now.wSecond);
  BeginDictObject(TRUE);
  AppendLine(date);
  AppendLine("/Producer (quillnet PDF)");
  EndObject(TRUE);
  BeginDictObject(TRUE);
  AppendLine("/Type /Catalog");
  AppendLine("/Pages 3 0 R");
  EndObject(TRUE);
  ReserveObject();

  if (m_pReport != nullptr) {
    for (INT_PTR i = 0; i < m_pReport->m_fonts.GetSize(); ++i) {
      const CReportFont* font = m_pReport->m_fonts[i];
      if (font != nullptr) AddFontEntry(font->m_typeface, font->m_bBold, font->m_bItalic);
    }
    for (INT_PTR i = 0; i < m_pReport->m_pages.GetSize(); ++i) {
      CReportPage* page = m_pReport->m_pages[i];
      if (page == nullptr) continue;
      m_pCurrentPage = page;
      for (INT_PTR j = 0; j < page->m_items.GetSize(); ++j) CollectResources(page->m_items[j]);
      m_pCurrentPage = nullptr;
    }
  }

  BOOL missing = m_fonts.GetSize() == 0;
  for (INT_PTR i = 0; i < m_fonts.GetSize(); ++i) {
    PDFFONTENTRY& entry = m_fonts[i];
    entry.font = WriteFont(entry.face, entry.bold, entry.italic, static_cast<int>(i) + 1, entry.objectNumber);
    if (entry.font == nullptr) missing = TRUE;
  }
  BOOL anyMetrics = FALSE;
  for (INT_PTR i = 0; i < m_fonts.GetSize(); ++i) anyMetrics = anyMetrics || m_fonts[i].font != nullptr;
  if (missing && !anyMetrics) WriteStandardFont();
  WriteResources();
}

// Without any face that has metrics, texts are set in the standard
// Helvetica, which every reader has and which needs no widths.
void CReportExporterPdf::WriteStandardFont() {
  m_standardFontName.Format("F%d", static_cast<int>(m_fonts.GetSize()) + 1);
  BeginDictObject(TRUE);
  m_standardFontObject = static_cast<int>(m_objectOffsets.GetSize());
  AppendLine("/Type /Font");
  AppendLine("/Subtype /Type1");
  AppendLine("/BaseFont /Helvetica");
  AppendLine("/Name /" + EscapeName(m_standardFontName));
  AppendLine("/Encoding /WinAnsiEncoding");
  EndObject(TRUE);
}

void CReportExporterPdf::WriteResources() {
  BeginDictObject(TRUE);
  m_resourcesObject = static_cast<int>(m_objectOffsets.GetSize());
  AppendLine("/ProcSet [ /PDF /Text /ImageC]");
  AppendString("/Font << ");
  CString text;
  BOOL first = TRUE;
  for (INT_PTR i = 0; i < m_fonts.GetSize(); ++i) {
    const PDFFONTENTRY& entry = m_fonts[i];
    if (entry.font == nullptr || entry.objectNumber < 0) continue;
    if (i != 0) AppendString("         ");
    text.Format("/%s %d 0 R ", static_cast<LPCTSTR>(EscapeName(entry.font->m_strResourceName)), entry.objectNumber);
    AppendString(text);
    AppendString("\n");
    first = FALSE;
  }
  if (m_standardFontObject > 0) {
    if (!first) AppendString("         ");
    text.Format("/%s %d 0 R \n", static_cast<LPCTSTR>(EscapeName(m_standardFontName)), m_standardFontObject);
    AppendString(text);
  }
  AppendLine("      >>");
  if (!m_imageMap.IsEmpty()) {
    AppendString("/XObject << ");
    BOOL firstImage = TRUE;
    POSITION pos = m_imageMap.GetStartPosition();
    while (pos != nullptr) {
      CString name;
      int number = 0;
      m_imageMap.GetNextAssoc(pos, name, number);
      if (!firstImage) AppendString("            ");
      text.Format("/Im%d %d 0 R ", number, number);
      AppendString(text);
      AppendString("\n");
      firstImage = FALSE;
    }
    AppendLine("         >>");
  }
  EndObject(TRUE);
}

// ---- pages ---------------------------------------------------------------------------------

void CReportExporterPdf::BeginPage(CReportPage* pPage, BOOL bCompress) {
  if (pPage == nullptr) return;
  BeginDictObject(TRUE);
  m_pageObject = static_cast<int>(m_objectOffsets.GetSize());
  CString line;
  AppendLine("/Type /Page");
  AppendLine("/Parent 3 0 R");
  line.Format("/Resources %d 0 R", m_resourcesObject);
  AppendLine(line);
  line.Format("/Contents %d 0 R", m_pageObject + 1);
  AppendLine(line);
  line.Format("/MediaBox [0 0 %s %s]", static_cast<LPCTSTR>(FormatNumber(ToPoints(pPage->m_width))),
              static_cast<LPCTSTR>(FormatNumber(ToPoints(pPage->m_height))));
  AppendLine(line);
  EndObject(TRUE);
  m_pageObjects.Add(static_cast<DWORD>(m_pageObject));
  BeginDictObject(TRUE);
  if (bCompress) AppendLine("/Filter /FlateDecode");
  line.Format("/Length %d 0 R", static_cast<int>(m_objectOffsets.GetSize()) + 1);
  AppendLine(line);
  AppendLine(">>");
  AppendString("stream\n");
  m_content.Empty();
  m_strokeColor = 0;
  m_fillColor = 0;
  m_lineWidth = 1.0;
}

BOOL CReportExporterPdf::EndPage(BOOL bCompress) {
  const std::string& content = m_content.StdString();
  int length = 0;
  if (bCompress) {
    uLongf size = compressBound(static_cast<uLong>(content.size()));
    if (size < 1024) size = 1024;
    std::vector<Bytef> packed(size);
    if (compress(packed.data(), &size, reinterpret_cast<const Bytef*>(content.data()),
                 static_cast<uLong>(content.size())) != Z_OK) {
      m_content.Empty();
      return FALSE;
    }
    AppendBytes(reinterpret_cast<const char*>(packed.data()), static_cast<int>(size));
    length = static_cast<int>(size);
  } else {
    AppendBytes(content.data(), static_cast<int>(content.size()));
    length = static_cast<int>(content.size());
  }
  m_content.Empty();
  AppendLine("endstream");
  AppendLine("endobj");
  BeginDictObject(FALSE);
  CString line;
  line.Format("%d", length);
  AppendLine(line);
  AppendLine("endobj");
  return TRUE;
}

// ---- trailer -------------------------------------------------------------------------------

void CReportExporterPdf::WriteTrailer() {
  BeginReservedObject(3);
  CString line;
  AppendLine("<<");
  AppendLine("/Type /Pages");
  line.Format("/Count %d", static_cast<int>(m_pageObjects.GetSize()));
  AppendLine(line);
  AppendString("/Kids [ ");
  for (INT_PTR i = 0; i < m_pageObjects.GetSize(); ++i) {
    line.Format("%d 0 R ", static_cast<int>(m_pageObjects[i]));
    AppendString(line);
  }
  AppendLine("]");
  EndObject(TRUE);
  int xref = static_cast<int>(m_output.GetSize());
  int count = static_cast<int>(m_objectOffsets.GetSize()) + 1;
  AppendLine("xref");
  line.Format("0 %d", count);
  AppendLine(line);
  AppendString("0000000000 65535 f\r\n");
  for (INT_PTR i = 0; i < m_objectOffsets.GetSize(); ++i) {
    line.Format("%010d 00000 n\r\n", static_cast<int>(m_objectOffsets[i]));
    AppendString(line);
  }
  AppendLine("trailer");
  AppendLine("<<");
  line.Format("/Size %d", count);
  AppendLine(line);
  AppendLine("/Root 2 0 R");
  AppendLine("/Info 1 0 R");
  AppendLine(">>");
  AppendLine("startxref");
  line.Format("%d", xref);
  AppendLine(line);
  AppendLine("%%EOF");
}

// ---- numbers, strings, names, coordinates ----------------------------------------------------

CString CReportExporterPdf::FormatNumber(double value) {
  if (!std::isfinite(value)) value = 0.0;
  CString text = FormatDouble(std::floor(value * 1000.0 + 0.5) / 1000.0, std::chars_format::fixed, 6);
  text.TrimRight('0');
  if (!text.IsEmpty() && text[text.GetLength() - 1] == '.') text += "0";
  return text;
}

CString CReportExporterPdf::EscapeString(LPCTSTR text) {
  CString result(text);
  result.Replace("\\n", "\n");
  result.Replace("\\", "\\\\");
  result.Replace("(", "\\(");
  result.Replace(")", "\\)");
  return result;
}

CString CReportExporterPdf::EscapeName(LPCTSTR text) {
  CString result;
  for (const char* p = text; p != nullptr && *p != '\0'; ++p) {
    unsigned char c = static_cast<unsigned char>(*p);
    if (c < 0x21 || c > 0x7E || std::strchr("#()<>[]{}/%", c) != nullptr)
      result.AppendFormat("#%02X", c);
    else
      result += static_cast<char>(c);
  }
  return result;
}

double CReportExporterPdf::ToPoints(int value) { return value / 254.0 * 72.0; }

double CReportExporterPdf::ToPageX(int x, BOOL bBorder) const {
  double border = bBorder && m_pCurrentPage != nullptr ? ToPoints(m_pCurrentPage->m_leftborder) : 0.0;
  return ToPoints(x) + border;
}

double CReportExporterPdf::ToPageY(int y, int pageHeight, BOOL bBorder) const {
  long long top = bBorder && m_pCurrentPage != nullptr ? m_pCurrentPage->m_topborder : 0;
  return (pageHeight - (y + top)) / 254.0 * 72.0;
}

// ---- fonts ---------------------------------------------------------------------------------

int CReportExporterPdf::FindFontEntry(const CString& face, BOOL bold, BOOL italic) const {
  for (INT_PTR i = 0; i < m_fonts.GetSize(); ++i) {
    const PDFFONTENTRY& entry = m_fonts[i];
    if (entry.face == face && !entry.bold == !bold && !entry.italic == !italic) return static_cast<int>(i);
  }
  return -1;
}

CPdfFont* CReportExporterPdf::GetFont(const CString& face, BOOL bold, BOOL italic) const {
  int i = FindFontEntry(face, bold, italic);
  return i < 0 ? nullptr : m_fonts[i].font;
}

CPdfFont* CReportExporterPdf::WriteFont(const CString& face, BOOL bold, BOOL italic, int number, int& objectNumber) {
  CPdfFont* font = nullptr;
  auto* ttf = new CPdfTtfFont;
  if (ttf->Load(face)) {
    if (!italic) ttf->m_nItalicAngle = 0;
    font = ttf;
  } else {
    delete ttf;
    m_log.SetLocation(__LINE__, __FILE__).Warn("'%s'is no TTF-Font", static_cast<LPCTSTR>(face));
    auto* pfm = new CPdfPfmFont;
    if (pfm->Load(face)) {
      font = pfm;
    } else {
      delete pfm;
      m_log.SetLocation(__LINE__, __FILE__).Warn("'%s'is no PFM-Font", static_cast<LPCTSTR>(face));
    }
  }
  if (font == nullptr) {
    m_log.SetLocation(__LINE__, __FILE__).Error("no font info for '%s'", static_cast<LPCTSTR>(face));
    return nullptr;
  }
  font->m_strResourceName.Format("F%d", number);
  CString baseFont = EscapeName(font->m_strBaseFont);
  if (bold && italic)
    baseFont += ",BoldItalic";
  else if (bold)
    baseFont += ",Bold";
  else if (italic)
    baseFont += ",Italic";

  CString line;
  BeginDictObject(TRUE);
  objectNumber = static_cast<int>(m_objectOffsets.GetSize());
  AppendLine("/Type /Font");
  AppendLine("/Subtype /" + CPdfFont::GetSubtypeName(font->m_nSubtype));
  AppendLine("/BaseFont /" + baseFont);
  AppendLine("/Name /" + EscapeName(font->m_strResourceName));
  AppendLine("/Encoding /" + CPdfFont::GetEncodingName(font->m_nEncoding));
  line.Format("/FirstChar %d", font->m_nFirstChar);
  AppendLine(line);
  line.Format("/LastChar %d", font->m_nLastChar);
  AppendLine(line);
  line.Format("/FontDescriptor %d 0 R", objectNumber + 1);
  AppendLine(line);
  CString widths("/Widths [");
  for (int code = font->m_nFirstChar; code <= font->m_nLastChar; ++code) {
    if (code % 16 != 0)
      widths += ' ';
    else if (code != 32)
      widths += '\n';
    widths.AppendFormat("%d", font->GetCharWidth(code));
  }
  AppendString(widths);
  AppendLine("]");
  EndObject(TRUE);

  BeginDictObject(TRUE);
  AppendLine("/Type /FontDescriptor");
  AppendLine("/FontName /" + baseFont);
  line.Format("/Flags %d", font->m_nFlags);
  AppendLine(line);
  line.Format("/FontBBox [%d %d %d %d]", static_cast<int>(font->m_rcFontBox.left),
              static_cast<int>(font->m_rcFontBox.bottom), static_cast<int>(font->m_rcFontBox.right),
              static_cast<int>(font->m_rcFontBox.top));
  AppendLine(line);
  line.Format("/StemV %d", font->m_nStemV);
  AppendLine(line);
  line.Format("/ItalicAngle %d", font->m_nItalicAngle);
  AppendLine(line);
  line.Format("/CapHeight %d", font->m_nCapHeight);
  AppendLine(line);
  line.Format("/Ascent %d", font->m_nAscent);
  AppendLine(line);
  line.Format("/Descent %d", font->m_nDescent);
  AppendLine(line);
  EndObject(TRUE);
  return font;
}
