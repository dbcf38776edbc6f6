// PdfAfmFont.cpp - CPdfAfmFont: the AFM parser and the width look-up.
//
// Sections: records and maps, ParseAfm (defaults, header keys, character
// metrics, flags and widths), the look-ups by name and by Unicode value.
#include "PdfAfmFont.h"

#include "win/NumberText.h"

#include <climits>
#include <cstring>
#include <string>
#include <unordered_map>

#include "PdfGlyphNames.h"

namespace {

// The key of a field or line, compared exactly.
bool IsKey(const char* p, size_t n, const char* key) { return n == std::strlen(key) && std::memcmp(p, key, n) == 0; }

// The four numbers of a "B llx lly urx ury" field; missing ones stay 0.
void ParseBox(const char* pszValue, CRect& rcBox) {
  long n[4] = {0, 0, 0, 0};
  const char* p = pszValue;
  for (int i = 0; i < 4; ++i) {
    const char* end = nullptr;
    long v = ParseClampedInteger(p, LONG_MIN, LONG_MAX, &end);
    if (end == p) break;
    n[i] = v;
    p = end;
  }
  rcBox.left = static_cast<LONG>(n[0]);
  rcBox.bottom = static_cast<LONG>(n[1]);
  rcBox.right = static_cast<LONG>(n[2]);
  rcBox.top = static_cast<LONG>(n[3]);
}

}  // namespace

// ---- records and maps ---------------------------------------------------------------

CPdfAfmFont::CPdfAfmFont() : m_bFixedPitch(FALSE), m_bSymbolic(FALSE) {}

CPdfAfmFont::~CPdfAfmFont() { CPdfAfmFont::Clear(); }

void CPdfAfmFont::Clear() {
  CPdfFont::Clear();
  m_mapNameToMetrics.RemoveAll();
  m_mapCodeToMetrics.RemoveAll();
  m_aRecords.clear();
}

// ---- ParseAfm -------------------------------------------------------------------------

BOOL CPdfAfmFont::ParseAfm(LPCTSTR lpszFileName) {
  // The file is read whole and split into lines here: a line ends at LF, a
  // CR before it is dropped, as a text file reads.
  std::string text;
  if (!ReadWholeFile(lpszFileName, MAX_AFM_FILE_SIZE, text)) return FALSE;

  Clear();
  m_strWeight.Empty();
  m_nItalicAngle = 0;
  m_bFixedPitch = FALSE;
  m_bSymbolic = FALSE;
  m_rcFontBox.left = -50;
  m_rcFontBox.bottom = -200;
  m_rcFontBox.right = 1000;
  m_rcFontBox.top = 900;
  m_strEncodingScheme = "FontSpecific";
  m_nCapHeight = 700;
  m_nAscent = 800;
  m_nDescent = -200;
  m_nStemV = 80;
  m_nFirstChar = 32;
  m_nLastChar = 255;
  m_nSubtype = SUBTYPE_TYPE1;
  m_nMissingWidth = 0;
  m_strBaseFont.Empty();

  BOOL bHaveCharMetrics = FALSE;
  const char* p = text.data();
  const char* const pEnd = p + text.size();
  while (p < pEnd) {
    const char* pLineEnd = static_cast<const char*>(std::memchr(p, '\n', static_cast<size_t>(pEnd - p)));
    const char* pNext = pLineEnd ? pLineEnd + 1 : pEnd;
    if (!pLineEnd) pLineEnd = pEnd;
    if (pLineEnd > p && pLineEnd[-1] == '\r' && pLineEnd != pEnd) --pLineEnd;
    const char* pBlank = static_cast<const char*>(std::memchr(p, ' ', static_cast<size_t>(pLineEnd - p)));
    const char* pKeyEnd = pBlank ? pBlank : pLineEnd;
    size_t nKey = static_cast<size_t>(pKeyEnd - p);
    if (!bHaveCharMetrics) {
      if (IsKey(p, nKey, "StartCharMetrics")) {
        bHaveCharMetrics = TRUE;
      } else {
        CString strKey(p, static_cast<int>(nKey));
        CString strValue;
        if (pBlank) strValue = CString(pBlank + 1, static_cast<int>(pLineEnd - pBlank - 1));
        ParseHeaderLine(strKey, strValue);
      }
    } else if (nKey > 0) {  // a line whose first word is empty is skipped
      if (IsKey(p, nKey, "EndCharMetrics")) break;
      ParseCharMetricsLine(p, pLineEnd);
    }
    p = pNext;
  }
  if (!bHaveCharMetrics) return FALSE;

  ComputeFlagsAndWidths();
  m_nEncoding = ENCODING_WINANSI;
  return TRUE;
}

void CPdfAfmFont::ParseHeaderLine(const CString& strKey, const CString& strValue) {
  if (strKey == "FontName") {
    m_strBaseFont = strValue;
  } else if (strKey == "Weight") {
    m_strWeight = strValue;
  } else if (strKey == "ItalicAngle") {
    m_nItalicAngle = ParseInt(strValue);
  } else if (strKey == "IsFixedPitch") {
    CString strFlag(strValue);
    strFlag.Trim();
    strFlag.MakeLower();
    m_bFixedPitch = strFlag == "true";
  } else if (strKey == "FontBBox") {
    // The fields a blank ends go to left, bottom and right in turn; top
    // takes whatever is left.
    LONG* const apField[3] = {&m_rcFontBox.left, &m_rcFontBox.bottom, &m_rcFontBox.right};
    CString strRest(strValue);
    for (LONG* pField : apField) {
      int nBlank = strRest.Find(' ');
      if (nBlank < 0) break;
      *pField = ParseInt(strRest.Left(nBlank));
      strRest = strRest.Mid(nBlank + 1);
    }
    m_rcFontBox.top = ParseInt(strRest);
  } else if (strKey == "EncodingScheme") {
    m_strEncodingScheme = strValue;
  } else if (strKey == "CapHeight") {
    m_nCapHeight = ParseInt(strValue);
  } else if (strKey == "Ascender") {
    m_nAscent = ParseInt(strValue);
  } else if (strKey == "Descender") {
    m_nDescent = ParseInt(strValue);
  } else if (strKey == "StdVW") {
    m_nStemV = ParseInt(strValue);
  }
}

void CPdfAfmFont::ParseCharMetricsLine(const char* pLine, const char* pLineEnd) {
  std::unique_ptr<AFMCHARMETRICS> pRecord(new AFMCHARMETRICS);
  const char* p = pLine;
  for (;;) {
    const char* pFieldEnd = static_cast<const char*>(std::memchr(p, ';', static_cast<size_t>(pLineEnd - p)));
    if (!pFieldEnd) pFieldEnd = pLineEnd;
    // The field trimmed of blanks, split into key and value at its first blank.
    const char* b = p;
    const char* e = pFieldEnd;
    while (b < e && *b == ' ') ++b;
    while (e > b && e[-1] == ' ') --e;
    const char* pBlank = static_cast<const char*>(std::memchr(b, ' ', static_cast<size_t>(e - b)));
    size_t nKey = static_cast<size_t>((pBlank ? pBlank : e) - b);
    std::string strValue = pBlank ? std::string(pBlank + 1, e) : std::string();
    if (IsKey(b, nKey, "C"))
      pRecord->nCode = ParseInt(strValue.c_str());
    else if (IsKey(b, nKey, "WX"))
      pRecord->nWidth = ParseInt(strValue.c_str());
    else if (IsKey(b, nKey, "N"))
      pRecord->strName = CString(strValue.c_str(), static_cast<int>(strValue.size()));
    else if (IsKey(b, nKey, "B"))
      ParseBox(strValue.c_str(), pRecord->rcBox);
    if (pFieldEnd == pLineEnd) break;
    p = pFieldEnd + 1;
  }
  AFMCHARMETRICS* pMetrics = pRecord.get();
  m_aRecords.push_back(std::move(pRecord));
  if (pMetrics->nCode >= 0) m_mapCodeToMetrics[pMetrics->nCode] = pMetrics;
  m_mapNameToMetrics[pMetrics->strName] = pMetrics;
}

void CPdfAfmFont::ComputeFlagsAndWidths() {
  m_bSymbolic = !(m_strEncodingScheme == "AdobeStandardEncoding" || m_strEncodingScheme == "StandardEncoding");
  m_nFlags = 0;
  if (m_bFixedPitch) m_nFlags |= FLAG_FIXEDPITCH;
  m_nFlags |= m_bSymbolic ? FLAG_SYMBOLIC : FLAG_NONSYMBOLIC;
  if (m_strBaseFont.Find("Caps") >= 0 || m_strBaseFont.Right(2) == "SC") m_nFlags |= FLAG_SMALLCAP;
  if (m_strWeight == "Bold") m_nFlags |= FLAG_FORCEBOLD;

  UINT nCodePage = GetACP();
  m_aWidths.SetSize(m_nLastChar - m_nFirstChar + 1);
  for (int nCode = m_nFirstChar; nCode <= m_nLastChar; ++nCode) {
    char ch = static_cast<char>(nCode);
    WCHAR wc = 0;
    MultiByteToWideChar(nCodePage, MB_USEGLYPHCHARS, &ch, 1, &wc, 1);
    m_aWidths[nCode - m_nFirstChar] = FindCharMetrics(wc, GetGlyphName(wc));
  }
}

// ---- look-ups -----------------------------------------------------------------------

int CPdfAfmFont::FindCharMetrics(int nCode, const CString& strGlyphName) const {
  void* p = nullptr;
  if (!strGlyphName.IsEmpty()) {
    if (strGlyphName == ".notdef") return 0;
    if (m_mapNameToMetrics.Lookup(strGlyphName, p)) return static_cast<const AFMCHARMETRICS*>(p)->nWidth;
  }
  AFMCHARMETRICS* pRecord = nullptr;
  if (m_mapCodeToMetrics.Lookup(nCode, pRecord)) return pRecord->nWidth;
  return 0;
}

CString CPdfAfmFont::GetGlyphName(int nUnicode) {
  // Built once; a later pair of the same value replaces an earlier one.
  static const std::unordered_map<int, const CString*> s_mapUnicodeToName = [] {
    std::unordered_map<int, const CString*> map;
    for (int i = 0; i < GLYPH_LIST_SIZE; ++i) map[static_cast<int>(g_aGlyphListUnicodes[i])] = &g_aGlyphListNames[i];
    return map;
  }();
  auto it = s_mapUnicodeToName.find(nUnicode);
  return it == s_mapUnicodeToName.end() ? CString() : *it->second;
}
