// PdfPfmFont.cpp - CPdfPfmFont: Type 1 metrics from PFM files.
//
// Sections: the little-endian readers, finding the PFM file of a PostScript
// name, the PFM header and its checks, writing the AFM text, the temporary
// AFM file.
#include "PdfPfmFont.h"

#include <cstring>
#include <vector>

#include "PdfGlyphNames.h"

namespace {

const char kType1FontsKey[] = "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\Type 1 Installer\\Type 1 Fonts";
// Registry value names and data are read into buffers of this size.
const DWORD kRegistryBufferSize = 260;

// The PFM header fields, in file order (offsets in the comments).
struct PFMHEADER {
  WORD wVersion;             // 0
  DWORD dwSize;              // 2
  CString strCopyright;      // 6, 60 bytes
  WORD wType;                // 66
  WORD wPoints;              // 68
  WORD wVertRes;             // 70
  WORD wHorizRes;            // 72
  WORD wAscent;              // 74
  WORD wInternalLeading;     // 76
  WORD wExternalLeading;     // 78
  BYTE bItalic;              // 80
  BYTE bUnderline;           // 81
  BYTE bStrikeOut;           // 82
  WORD wWeight;              // 83
  BYTE bCharSet;             // 85
  WORD wPixWidth;            // 86
  WORD wPixHeight;           // 88
  BYTE bPitchAndFamily;      // 90
  WORD wAvgWidth;            // 91
  WORD wMaxWidth;            // 93
  BYTE bFirstChar;           // 95
  BYTE bLastChar;            // 96
  BYTE bDefaultChar;         // 97
  BYTE bBreakChar;           // 98
  WORD wWidthBytes;          // 99
  DWORD dwDevice;            // 101
  DWORD dwFace;              // 105
  DWORD dwBitsPointer;       // 109
  DWORD dwBitsOffset;        // 113
  WORD wSizeFields;          // 117
  DWORD dwExtMetricsOffset;  // 119
  DWORD dwExtentTable;       // 123
  DWORD dwOriginTable;       // 127
  DWORD dwPairKernTable;     // 131
  DWORD dwTrackKernTable;    // 135
  DWORD dwDriverInfo;        // 139
};
const size_t kHeaderSize = 143;
const DWORD kPostScriptNameOffsetField = 139;

void ReadHeader(PFMREADER& r, PFMHEADER& h) {
  h.wVersion = CPdfPfmFont::ReadWord(r);
  h.dwSize = CPdfPfmFont::ReadDword(r);
  h.strCopyright = CPdfPfmFont::ReadString(r, 60);
  h.wType = CPdfPfmFont::ReadWord(r);
  h.wPoints = CPdfPfmFont::ReadWord(r);
  h.wVertRes = CPdfPfmFont::ReadWord(r);
  h.wHorizRes = CPdfPfmFont::ReadWord(r);
  h.wAscent = CPdfPfmFont::ReadWord(r);
  h.wInternalLeading = CPdfPfmFont::ReadWord(r);
  h.wExternalLeading = CPdfPfmFont::ReadWord(r);
  h.bItalic = CPdfPfmFont::ReadByte(r);
  h.bUnderline = CPdfPfmFont::ReadByte(r);
  h.bStrikeOut = CPdfPfmFont::ReadByte(r);
  h.wWeight = CPdfPfmFont::ReadWord(r);
  h.bCharSet = CPdfPfmFont::ReadByte(r);
  h.wPixWidth = CPdfPfmFont::ReadWord(r);
  h.wPixHeight = CPdfPfmFont::ReadWord(r);
  h.bPitchAndFamily = CPdfPfmFont::ReadByte(r);
  h.wAvgWidth = CPdfPfmFont::ReadWord(r);
  h.wMaxWidth = CPdfPfmFont::ReadWord(r);
  h.bFirstChar = CPdfPfmFont::ReadByte(r);
  h.bLastChar = CPdfPfmFont::ReadByte(r);
  h.bDefaultChar = CPdfPfmFont::ReadByte(r);
  h.bBreakChar = CPdfPfmFont::ReadByte(r);
  h.wWidthBytes = CPdfPfmFont::ReadWord(r);
  h.dwDevice = CPdfPfmFont::ReadDword(r);
  h.dwFace = CPdfPfmFont::ReadDword(r);
  h.dwBitsPointer = CPdfPfmFont::ReadDword(r);
  h.dwBitsOffset = CPdfPfmFont::ReadDword(r);
  h.wSizeFields = CPdfPfmFont::ReadWord(r);
  h.dwExtMetricsOffset = CPdfPfmFont::ReadDword(r);
  h.dwExtentTable = CPdfPfmFont::ReadDword(r);
  h.dwOriginTable = CPdfPfmFont::ReadDword(r);
  h.dwPairKernTable = CPdfPfmFont::ReadDword(r);
  h.dwTrackKernTable = CPdfPfmFont::ReadDword(r);
  h.dwDriverInfo = CPdfPfmFont::ReadDword(r);
}

// TRUE when [offset, offset + count) lies inside the file.
bool Fits(const PFMREADER& r, unsigned long long offset, unsigned long long count) {
  return offset <= r.nSize && count <= r.nSize - offset;
}

// Windows code -> Adobe standard code (-1: none).
struct WinToStandardTable {
  int code[256];
  WinToStandardTable() {
    for (int i = 0; i < 256; ++i) code[i] = (i >= 32 && i <= 127) ? i : -1;
    for (int i : {161, 162, 163, 165, 167, 171, 182, 187, 191}) code[i] = i;
    static const int kPairs[][2] = {{4, 197},   {5, 198},   {6, 199},   {8, 202},   {10, 205},  {11, 206},  {12, 207},
                                    {39, 169},  {96, 193},  {130, 184}, {132, 185}, {133, 188}, {134, 178}, {135, 179},
                                    {136, 94},  {137, 189}, {139, 172}, {140, 234}, {145, 96},  {147, 170}, {148, 186},
                                    {150, 177}, {151, 208}, {152, 126}, {155, 173}, {156, 250}, {164, 168}, {168, 200},
                                    {170, 227}, {180, 194}, {183, 180}, {184, 203}, {186, 235}, {198, 225}, {216, 233},
                                    {223, 251}, {230, 241}, {248, 249}};
    for (const auto& p : kPairs) code[p[0]] = p[1];
  }
};

CString WeightName(const PFMHEADER& h, const CString& strLowerName) {
  if (h.wWeight > 475 || strLowerName.Find("bold") >= 0) return "Bold";
  if ((h.wWeight < 325 && h.wWeight != 0) || strLowerName.Find("light") >= 0) return "Light";
  if (strLowerName.Find("black") >= 0) return "Black";
  return "Medium";
}

}  // namespace

CPdfPfmFont::CPdfPfmFont() : m_log(CTraceLog::GetInstance()->GetLogger("CPdfPfmFont", TRACELEVEL_PARENT)) {}

CPdfPfmFont::~CPdfPfmFont() {}

// ---- readers ---------------------------------------------------------------------------

BYTE CPdfPfmFont::ReadByte(PFMREADER& r) {
  if (r.nPos >= r.nSize) {
    r.bOverrun = TRUE;
    return 0;
  }
  return r.pData[r.nPos++];
}

WORD CPdfPfmFont::ReadWord(PFMREADER& r) {
  WORD lo = ReadByte(r);
  WORD hi = ReadByte(r);
  return static_cast<WORD>(lo | (hi << 8));
}

DWORD CPdfPfmFont::ReadDword(PFMREADER& r) {
  DWORD lo = ReadWord(r);
  DWORD hi = ReadWord(r);
  return lo | (hi << 16);
}

CString CPdfPfmFont::ReadString(PFMREADER& r, int nMax) {
  CString strText;
  if (nMax > 0) {
    if (!Fits(r, r.nPos, static_cast<unsigned long long>(nMax))) {
      r.bOverrun = TRUE;
      r.nPos = r.nSize;
      return strText;
    }
    const char* p = reinterpret_cast<const char*>(r.pData + r.nPos);
    const void* zero = std::memchr(p, 0, static_cast<size_t>(nMax));
    strText = CString(p, zero ? static_cast<int>(static_cast<const char*>(zero) - p) : nMax);
    r.nPos += static_cast<size_t>(nMax);
    return strText;
  }
  const char* p = reinterpret_cast<const char*>(r.pData + (r.nPos < r.nSize ? r.nPos : r.nSize));
  size_t nLeft = r.nPos < r.nSize ? r.nSize - r.nPos : 0;
  const void* zero = nLeft ? std::memchr(p, 0, nLeft) : nullptr;
  if (!zero) {  // a text that runs to the end of the file is a damaged one
    r.bOverrun = TRUE;
    r.nPos = r.nSize;
    return strText;
  }
  size_t nLength = static_cast<size_t>(static_cast<const char*>(zero) - p);
  strText = CString(p, static_cast<int>(nLength));
  r.nPos += nLength + 1;
  return strText;
}

void CPdfPfmFont::WriteAfmNumber(CString& strAfm, int nValue) { strAfm.AppendFormat(" %d", nValue); }

void CPdfPfmFont::WriteAfmCharMetrics(CString& strAfm, int nCode, int nWidth, const CString& strName) {
  strAfm.AppendFormat("C %d ; WX %d", nCode, nWidth);
  if (!strName.IsEmpty()) {
    strAfm += " ; N ";
    strAfm += strName;
  }
  strAfm += " ;\n";
}

CString CPdfPfmFont::ReadPostScriptName(const CString& strPfmPath) {
  std::string data;
  if (!ReadWholeFile(strPfmPath, MAX_PFM_FILE_SIZE, data)) return CString();
  PFMREADER r;
  r.pData = reinterpret_cast<const BYTE*>(data.data());
  r.nSize = data.size();
  r.nPos = kPostScriptNameOffsetField;
  r.nPos = ReadDword(r);
  CString strName = ReadString(r, 0);
  return r.bOverrun ? CString() : strName;
}

// ---- finding the PFM file ------------------------------------------------------------

BOOL CPdfPfmFont::Load(const CString& strFace) {
  CString strPath;
  if (!FindPfmFile(strFace, strPath)) return FALSE;
  return ConvertPfmToAfm(strPath);
}

BOOL CPdfPfmFont::FindPfmFile(const CString& strFace, CString& strPath) {
  if (strFace.IsEmpty()) return FALSE;
  if (g_mapType1FontFiles.IsEmpty()) {
    HKEY hKey = NULL;
    if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, kType1FontsKey, 0, KEY_READ, &hKey) == ERROR_SUCCESS) {
      CString strFolder = GetFontsFolder(NULL);
      for (DWORD nIndex = 0;; ++nIndex) {
        char szName[kRegistryBufferSize];
        BYTE abData[kRegistryBufferSize];
        DWORD cchName = kRegistryBufferSize;
        DWORD cbData = kRegistryBufferSize;
        DWORD dwType = 0;
        LONG lResult = RegEnumValue(hKey, nIndex, szName, &cchName, NULL, &dwType, abData, &cbData);
        // A value too long for the buffers is passed over, not taken as the end.
        if (lResult == ERROR_MORE_DATA) continue;
        if (lResult != ERROR_SUCCESS) break;
        // The data: zero-terminated texts; the first ending in "pfm" names the file.
        CString strFile;
        for (DWORD nStart = 0; nStart < cbData;) {
          const char* p = reinterpret_cast<const char*>(abData + nStart);
          const void* zero = std::memchr(p, 0, cbData - nStart);
          DWORD nLength = zero ? static_cast<DWORD>(static_cast<const char*>(zero) - p) : cbData - nStart;
          CString strText(p, static_cast<int>(nLength));
          nStart += nLength + 1;
          if (strText.GetLength() >= 3 && strText.Right(3).CompareNoCase("pfm") == 0) {
            strFile = strText;
            break;
          }
        }
        if (strFile.IsEmpty()) continue;
        CString strPfm = MakeFontFilePath(strFolder, strFile);
        CString strPostScriptName = ReadPostScriptName(strPfm);
        if (!strPostScriptName.IsEmpty()) g_mapType1FontFiles[strPostScriptName] = strPfm;
      }
      RegCloseKey(hKey);
    }
  }
  return g_mapType1FontFiles.Lookup(strFace, strPath);
}

// ---- conversion ----------------------------------------------------------------------

BOOL CPdfPfmFont::ConvertPfmToAfmText(const CString& strPfmPath, CString& strAfm) {
  strAfm.Empty();
  std::string data;
  if (!ReadWholeFile(strPfmPath, MAX_PFM_FILE_SIZE, data)) return FALSE;
  auto Reject = [&](const char* pszReason) {
    m_log.Error("damaged PFM file '%s': %s", static_cast<LPCTSTR>(strPfmPath), pszReason);
    return FALSE;
  };

  PFMREADER r;
  r.pData = reinterpret_cast<const BYTE*>(data.data());
  r.nSize = data.size();
  if (r.nSize < kHeaderSize) return Reject("shorter than the PFM header");
  PFMHEADER h;
  ReadHeader(r, h);
  if (h.dwSize != r.nSize) return Reject("stored size differs from the file's length");
  if (h.wSizeFields != 30) return Reject("extension size is not 30");
  // The classic converters also refused offsets from 513 on; PFM files made
  // by today's tools (fontforge) put the driver information after the width
  // table, so only the lower bound and the file's end are checked.
  if (h.dwDriverInfo <= 74 || h.dwDriverInfo >= r.nSize) return Reject("driver information offset out of range");
  if (h.bLastChar < h.bFirstChar) return Reject("last character before the first");
  int nChars = h.bLastChar - h.bFirstChar + 1;

  r.nPos = h.dwDriverInfo;
  CString strPostScriptName = ReadString(r, 0);
  if (r.bOverrun) return Reject("PostScript name runs past the end");
  CString strFaceName;
  if (h.dwFace != 0) {
    r.nPos = h.dwFace;
    strFaceName = ReadString(r, 0);
    if (r.bOverrun) return Reject("face name runs past the end");
  }

  if (h.dwExtMetricsOffset == 0 || !Fits(r, h.dwExtMetricsOffset + 14ull, 8))
    return Reject("extended metrics outside the file");
  r.nPos = h.dwExtMetricsOffset + 14;
  int nCapHeight = static_cast<SHORT>(ReadWord(r));
  int nXHeight = static_cast<SHORT>(ReadWord(r));
  int nLowerAscent = static_cast<SHORT>(ReadWord(r));
  int nLowerDescent = static_cast<SHORT>(ReadWord(r));

  if (h.dwExtentTable == 0 || !Fits(r, h.dwExtentTable, 2ull * nChars)) return Reject("width table outside the file");
  std::vector<int> aWidths(static_cast<size_t>(nChars));
  r.nPos = h.dwExtentTable;
  for (int& nWidth : aWidths) nWidth = static_cast<SHORT>(ReadWord(r));

  struct KernPair {
    BYTE first, second;
    int amount;
  };
  std::vector<KernPair> aPairs;
  if (h.dwPairKernTable != 0) {
    if (!Fits(r, h.dwPairKernTable, 2)) return Reject("kerning table outside the file");
    r.nPos = h.dwPairKernTable;
    int nPairs = static_cast<SHORT>(ReadWord(r));
    if (nPairs < 0) return Reject("negative kerning pair count");
    if (!Fits(r, r.nPos, 4ull * nPairs)) return Reject("kerning pairs outside the file");
    for (int i = 0; i < nPairs; ++i) {
      KernPair pair;
      pair.first = ReadByte(r);
      pair.second = ReadByte(r);
      pair.amount = static_cast<SHORT>(ReadWord(r));
      if (pair.amount != 0) aPairs.push_back(pair);
    }
  }
  if (r.bOverrun) return Reject("read past the end");  // cannot happen after the checks above

  // ---- the AFM text ----
  CString strLowerName(strPostScriptName);
  strLowerName.MakeLower();
  BOOL bSymbol = h.bCharSet != 0;
  BOOL bFixedPitch = !((h.bPitchAndFamily & 1) && h.wAvgWidth != h.wMaxWidth);

  strAfm = "StartFontMetrics 2.0\n";
  if (!h.strCopyright.IsEmpty()) strAfm += "Comment " + h.strCopyright + "\n";
  strAfm += "FontName " + strPostScriptName;
  strAfm += "\nEncodingScheme ";
  strAfm += bSymbol ? "FontSpecific\n" : "AdobeStandardEncoding\n";
  CString strFullName(strPostScriptName);
  strFullName.Replace('-', ' ');
  strAfm += "FullName " + strFullName;
  if (h.dwFace != 0) strAfm += "\nFamilyName " + strFaceName;
  strAfm += "\nWeight " + WeightName(h, strLowerName);
  strAfm += "\nItalicAngle ";
  strAfm += (h.bItalic != 0 || strLowerName.Find("italic") >= 0) ? "-12.00" : "0";
  strAfm += "\nIsFixedPitch ";
  strAfm += bFixedPitch ? "true" : "false";
  strAfm += "\nFontBBox";
  WriteAfmNumber(strAfm, bFixedPitch ? -20 : -100);
  WriteAfmNumber(strAfm, -(nLowerDescent + 5));
  WriteAfmNumber(strAfm, h.wMaxWidth + 10);
  WriteAfmNumber(strAfm, h.wAscent + 5);
  strAfm += "\nCapHeight";
  WriteAfmNumber(strAfm, nCapHeight);
  strAfm += "\nXHeight";
  WriteAfmNumber(strAfm, nXHeight);
  strAfm += "\nDescender";
  WriteAfmNumber(strAfm, nLowerDescent);
  strAfm += "\nAscender";
  WriteAfmNumber(strAfm, nLowerAscent);
  strAfm += "\n";
  strAfm += "StartCharMetrics";
  WriteAfmNumber(strAfm, nChars);
  strAfm += "\n";

  auto WidthOf = [&](int nWinCode) { return aWidths[static_cast<size_t>(nWinCode - h.bFirstChar)]; };
  if (bSymbol) {
    for (int nCode = h.bFirstChar; nCode <= h.bLastChar; ++nCode)
      if (WidthOf(nCode) != 0) WriteAfmCharMetrics(strAfm, nCode, WidthOf(nCode), CString());
  } else {
    static const WinToStandardTable kWinToStandard;
    int anStandardToWin[256];
    bool abDone[256] = {};
    for (int& n : anStandardToWin) n = -1;
    for (int nWin = h.bFirstChar; nWin <= h.bLastChar; ++nWin) {
      int nStandard = kWinToStandard.code[nWin];
      if (nStandard >= 0) anStandardToWin[nStandard] = nWin;  // the higher Windows code wins
    }
    for (int nStandard = 0; nStandard < 256; ++nStandard) {
      int nWin = anStandardToWin[nStandard];
      if (nWin < 0) continue;
      WriteAfmCharMetrics(strAfm, nStandard, WidthOf(nWin), g_aWinAnsiGlyphNames[nWin]);
      abDone[nWin] = true;
    }
    for (int nWin = h.bFirstChar; nWin <= h.bLastChar; ++nWin)
      if (!abDone[nWin] && WidthOf(nWin) != 0)
        WriteAfmCharMetrics(strAfm, -1, WidthOf(nWin), g_aWinAnsiGlyphNames[nWin]);
  }
  strAfm += "EndCharMetrics\n";

  if (!aPairs.empty()) {
    strAfm += "StartKernData\nStartKernPairs";
    WriteAfmNumber(strAfm, static_cast<int>(aPairs.size()));
    strAfm += "\n";
    for (const KernPair& pair : aPairs) {
      strAfm += "KPX " + g_aWinAnsiGlyphNames[pair.first] + " " + g_aWinAnsiGlyphNames[pair.second];
      WriteAfmNumber(strAfm, pair.amount);
      strAfm += "\n";
    }
    strAfm += "EndKernPairs\nEndKernData\n";
  }
  strAfm += "EndFontMetrics\n";
  return TRUE;
}

BOOL CPdfPfmFont::ConvertPfmToAfm(const CString& strPfmPath) {
  CString strAfm;
  if (!ConvertPfmToAfmText(strPfmPath, strAfm)) return FALSE;

  // A temporary file of our own (created exclusively, private to the user)
  // rather than a fixed name in the current folder that another process
  // could race for.
  char szFolder[MAX_PATH];
  char szTempFile[MAX_PATH];
  DWORD nFolder = GetTempPath(MAX_PATH, szFolder);
  if (nFolder == 0 || nFolder >= MAX_PATH || GetTempFileName(szFolder, "afm", 0, szTempFile) == 0) return FALSE;
  BOOL bWritten = FALSE;
  CFile file;
  if (file.Open(szTempFile, CFile::modeWrite | CFile::typeBinary)) {
    try {
      file.Write(static_cast<LPCTSTR>(strAfm), static_cast<UINT>(strAfm.GetLength()));
      file.Close();
      bWritten = TRUE;
    } catch (CException* e) {
      e->Delete();
      file.Abort();
    }
  }
  BOOL bParsed = bWritten && ParseAfm(szTempFile);
  DeleteFile(szTempFile);
  return bParsed;
}
