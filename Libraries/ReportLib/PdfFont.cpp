// PdfFont.cpp - CPdfFont: names, text width and the fonts folder.
#include "PdfFont.h"

namespace {
// Where the system's fonts live when the shell cannot name the fonts folder.
const char kSystemFontsFolder[] = "/usr/share/fonts/";
}  // namespace

CPdfFont::CPdfFont()
    : m_nSubtype(SUBTYPE_TYPE1),
      m_nFirstChar(32),
      m_nLastChar(255),
      m_nEncoding(ENCODING_WINANSI),
      m_nFlags(0),
      m_nStemV(0),
      m_nItalicAngle(0),
      m_nCapHeight(0),
      m_nAscent(0),
      m_nDescent(0),
      m_nMissingWidth(0) {}

CPdfFont::~CPdfFont() { CPdfFont::Clear(); }

void CPdfFont::Clear() { m_aWidths.RemoveAll(); }

CString CPdfFont::GetSubtypeName(int nSubtype) {
  static const char* const kNames[] = {"Type0",    "Type1",        "MMType1",     "Type3",
                                       "TrueType", "CIDFontType0", "CIDFontType2"};
  if (nSubtype < 0 || nSubtype >= static_cast<int>(sizeof kNames / sizeof kNames[0])) return CString();
  return kNames[nSubtype];
}

CString CPdfFont::GetEncodingName(int nEncoding) {
  return nEncoding == ENCODING_WINANSI ? CString("WinAnsiEncoding") : CString();
}

int CPdfFont::GetCharWidth(int nCode) const {
  if (nCode < m_nFirstChar || nCode > m_nLastChar) return m_nMissingWidth;
  INT_PTR index = nCode - m_nFirstChar;
  // A font whose widths do not reach its last char measures the rest as missing.
  return index < m_aWidths.GetSize() ? m_aWidths[index] : m_nMissingWidth;
}

double CPdfFont::GetTextWidth(const CString& strText, double dSize) const {
  long long sum = 0;
  for (int i = 0; i < strText.GetLength(); ++i) sum += GetCharWidth(static_cast<unsigned char>(strText[i]));
  return static_cast<double>(sum) / 1000.0 * dSize;
}

CString CPdfFont::GetFontsFolder(HRESULT* phr) {
  char szPath[MAX_PATH] = "";
  HRESULT hr = SHGetFolderPathA(NULL, CSIDL_FONTS, NULL, SHGFP_TYPE_CURRENT, szPath);
  if (phr) *phr = hr;
  if (FAILED(hr)) return kSystemFontsFolder;
  CString strFolder(szPath);
  if (strFolder.IsEmpty() || strFolder[strFolder.GetLength() - 1] != '/') strFolder += '/';
  return strFolder;
}

CString CPdfFont::MakeFontFilePath(const CString& strFolder, const CString& strFile) {
  if (!strFile.IsEmpty() && strFile[0] == '/') return strFile;
  return strFolder + strFile;
}

BOOL CPdfFont::ReadWholeFile(LPCTSTR lpszFileName, ULONGLONG nMaxSize, std::string& data) {
  data.clear();
  if (lpszFileName == nullptr) return FALSE;
  const SIZE_T nLimit = nMaxSize > static_cast<ULONGLONG>(static_cast<SIZE_T>(-1)) ? static_cast<SIZE_T>(-1)
                                                                                   : static_cast<SIZE_T>(nMaxSize);
  return ReadFileContents(lpszFileName, nLimit, &data);
}
