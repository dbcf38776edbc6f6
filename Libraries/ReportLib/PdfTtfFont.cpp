// PdfTtfFont.cpp - CPdfTtfFont: TrueType metrics from an installed font.
//
// Sections: finding the font file (registry, Windows version), mapping the
// file, reading the tables (offset table, head, hhea, OS/2, post, hmtx,
// cmap), the cmap subtable formats, the width look-ups. Every read goes
// through CFontBytes, whose callers check the range first; a range that does
// not fit makes the file "damaged" (FALSE and a log line).
#include "PdfTtfFont.h"

#include <cassert>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "PdfGlyphNames.h"
#include "win/FileInfo.h"
#include "win/NeverDestroyed.h"

namespace {

const char kFontsKeyNT[] = "Software\\Microsoft\\Windows NT\\CurrentVersion\\Fonts";
const char kFontsKey9x[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Fonts";
const int kRegistryBufferSize = 259;

// The installed-fonts key being enumerated and the index of its next value.
HKEY s_hFontKey = NULL;
DWORD s_nFontKeyIndex = 0;

// Big-endian reads from a range of bytes already checked with Has.
struct CFontBytes {
  const BYTE* p;
  DWORD n;
  bool Has(unsigned long long off, unsigned long long len) const { return off <= n && len <= n - off; }
  int U16(DWORD off) const {
    assert(Has(off, 2));
    return (p[off] << 8) | p[off + 1];
  }
  int S16(DWORD off) const { return static_cast<SHORT>(static_cast<WORD>(U16(off))); }
  DWORD U32(DWORD off) const { return (static_cast<DWORD>(U16(off)) << 16) | static_cast<DWORD>(U16(off + 2)); }
  CFontBytes Sub(DWORD off, DWORD len) const {
    assert(Has(off, len));
    return CFontBytes{p + off, len};
  }
};

// The fields of each table that are read, as the minimum table length.
const DWORD kHeadLength = 46;    // macStyle at 44
const DWORD kHheaLength = 36;    // numberOfHMetrics at 34
const DWORD kOs2Length = 72;     // sTypoDescender at 70
const DWORD kOs2CapLength = 90;  // sCapHeight at 88 (version 2 and later)
const DWORD kPostLength = 16;    // isFixedPitch at 12

// The fonts Load has read, per file path, for the process: every export
// loads the same few faces again. An entry is taken while its file keeps
// the size and modification time it had when it was read.
struct FileStamp {
  unsigned long long nSize = 0;
  unsigned long long nWriteTime = 0;
  bool operator==(const FileStamp& other) const { return nSize == other.nSize && nWriteTime == other.nWriteTime; }
};
struct CachedFont {
  FileStamp stamp;
  std::shared_ptr<const CPdfTtfFont> pFont;
};
struct FontCache {
  std::mutex lock;
  std::map<std::string, CachedFont> fonts;
};
FontCache& Cache() {
  static zel::NeverDestroyed<FontCache> s_cache;  // exports may run while statics go
  return *s_cache;
}

// FALSE when the file cannot be looked at.
bool StampOf(const CString& strPath, FileStamp& stamp) {
  WIN32_FILE_ATTRIBUTE_DATA data;
  if (!GetFileAttributesEx(strPath, GetFileExInfoStandard, &data)) return false;
  stamp.nSize = (static_cast<unsigned long long>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
  stamp.nWriteTime =
      (static_cast<unsigned long long>(data.ftLastWriteTime.dwHighDateTime) << 32) | data.ftLastWriteTime.dwLowDateTime;
  return true;
}

void CopyText(LPTSTR lpszTarget, int nLength, LPCTSTR lpszText) {
  if (!lpszTarget || nLength <= 0) return;
  size_t n = std::strlen(lpszText);
  if (n > static_cast<size_t>(nLength - 1)) n = static_cast<size_t>(nLength - 1);
  std::memcpy(lpszTarget, lpszText, n);
  lpszTarget[n] = '\0';
}

}  // namespace

CPdfTtfFont::CPdfTtfFont()
    : m_log(CTraceLog::GetInstance()->GetLogger("CPdfTtfFont", TRACELEVEL_PARENT)),
      m_nUnitsPerEm(0),
      m_nXMin(0),
      m_nYMin(0),
      m_nXMax(0),
      m_nYMax(0),
      m_nMacStyle(0),
      m_nCaretSlopeRise(0),
      m_nCaretSlopeRun(0),
      m_nNumberOfHMetrics(0),
      m_nOs2Version(0),
      m_nAvgCharWidth(0),
      m_nTypoAscender(0),
      m_nTypoDescender(0),
      m_nCapHeightUnits(0),
      m_bFixedPitch(FALSE),
      m_bSymbol(FALSE) {}

CPdfTtfFont::~CPdfTtfFont() { CPdfTtfFont::Clear(); }

void CPdfTtfFont::Clear() {
  CPdfFont::Clear();
  m_aAdvanceWidths.RemoveAll();
  m_mapCode.RemoveAll();
  m_mapUnicode.RemoveAll();
}

// ---- finding the font file --------------------------------------------------------------

BOOL CPdfTtfFont::Load(const CString& strFace) {
  Clear();
  m_nSubtype = SUBTYPE_TRUETYPE;
  m_strBaseFont = strFace;
  m_strBaseFont.Remove(' ');

  CString strFile;
  if (!FindFontFile(strFace, strFile)) return FALSE;
  HRESULT hr = S_OK;
  CString strFolder = GetFontsFolder(&hr);
  if (FAILED(hr))
    m_log.Error("could not get fontPath [0x%08X] assuming '%s'", static_cast<unsigned>(hr),
                static_cast<LPCTSTR>(strFolder));
  return ReadInstalledFontFile(MakeFontFilePath(strFolder, strFile));
}

BOOL CPdfTtfFont::ReadInstalledFontFile(const CString& strPath) {
  FileStamp stamp;
  const bool bStamped = StampOf(strPath, stamp);
  const std::string key(strPath.GetString());
  FontCache& cache = Cache();
  std::shared_ptr<const CPdfTtfFont> pFont;
  if (bStamped) {
    std::lock_guard<std::mutex> guard(cache.lock);
    auto it = cache.fonts.find(key);
    if (it != cache.fonts.end() && it->second.stamp == stamp) pFont = it->second.pFont;
  }
  if (!pFont) {
    auto pRead = std::make_shared<CPdfTtfFont>();
    if (!pRead->ReadFontFile(strPath)) return FALSE;
    // The cache keeps what CopyMetrics takes.
    pRead->m_aAdvanceWidths.RemoveAll();
    pRead->m_mapCode.RemoveAll();
    pRead->m_mapUnicode.RemoveAll();
    FileStamp after;
    // A file that changed while it was read is read again next time.
    if (bStamped && StampOf(strPath, after) && after == stamp) {
      std::lock_guard<std::mutex> guard(cache.lock);
      cache.fonts[key] = CachedFont{stamp, pRead};
    }
    pFont = std::move(pRead);
  }
  CopyMetrics(*pFont);
  return TRUE;
}

void CPdfTtfFont::CopyMetrics(const CPdfTtfFont& from) {
  m_nUnitsPerEm = from.m_nUnitsPerEm;
  m_nXMin = from.m_nXMin;
  m_nYMin = from.m_nYMin;
  m_nXMax = from.m_nXMax;
  m_nYMax = from.m_nYMax;
  m_nMacStyle = from.m_nMacStyle;
  m_nCaretSlopeRise = from.m_nCaretSlopeRise;
  m_nCaretSlopeRun = from.m_nCaretSlopeRun;
  m_nNumberOfHMetrics = from.m_nNumberOfHMetrics;
  m_nOs2Version = from.m_nOs2Version;
  m_nAvgCharWidth = from.m_nAvgCharWidth;
  m_nTypoAscender = from.m_nTypoAscender;
  m_nTypoDescender = from.m_nTypoDescender;
  m_nCapHeightUnits = from.m_nCapHeightUnits;
  m_bFixedPitch = from.m_bFixedPitch;
  m_bSymbol = from.m_bSymbol;
  // The PDF fields; the names stay this font's own.
  m_nFirstChar = from.m_nFirstChar;
  m_nLastChar = from.m_nLastChar;
  m_aWidths.Copy(from.m_aWidths);
  m_nEncoding = from.m_nEncoding;
  m_nFlags = from.m_nFlags;
  m_rcFontBox = from.m_rcFontBox;
  m_nStemV = from.m_nStemV;
  m_nItalicAngle = from.m_nItalicAngle;
  m_nCapHeight = from.m_nCapHeight;
  m_nAscent = from.m_nAscent;
  m_nDescent = from.m_nDescent;
  m_nMissingWidth = from.m_nMissingWidth;
}

BOOL CPdfTtfFont::FindFontFile(const CString& strFace, CString& strFile) {
  if (strFace.IsEmpty()) return FALSE;
  if (g_mapTrueTypeFontFiles.IsEmpty()) {
    char szVersion[64];
    int nCode = 0;
    if (!GetWindowsVersion(szVersion, sizeof szVersion, nCode)) CopyText(szVersion, sizeof szVersion, "unknown");
    m_log.Trace("Windows Version=%s", szVersion);
    LPCTSTR lpszKey = ((nCode >= 101 && nCode <= 199) || nCode == 0) ? kFontsKeyNT : kFontsKey9x;

    char szName[kRegistryBufferSize];
    char szData[kRegistryBufferSize];
    LONG lResult = EnumFontRegistryValues(HKEY_LOCAL_MACHINE, lpszKey, szName, szData);
    if (!s_hFontKey) m_log.Error("RegOpenKeyEx failed subkey='%s'", lpszKey);
    for (; s_hFontKey; lResult = EnumFontRegistryValues(NULL, "", szName, szData)) {
      // A value too long for the buffers is passed over, not taken as the end.
      if (lResult == ERROR_MORE_DATA) continue;
      if (lResult != ERROR_SUCCESS) break;
      CString strName(szName);
      int nParen = strName.ReverseFind('(');
      if (nParen > 0) strName = strName.Left(nParen);
      strName.Trim();
      g_mapTrueTypeFontFiles[strName] = szData;
    }
    EnumFontRegistryValues(NULL, NULL, NULL, NULL);
  }
  return g_mapTrueTypeFontFiles.Lookup(strFace, strFile);
}

LONG CPdfTtfFont::EnumFontRegistryValues(HKEY hRoot, LPCTSTR lpszSubKey, LPTSTR lpszName, LPTSTR lpszData) {
  if (!hRoot && !lpszSubKey && !lpszName && !lpszData) {
    if (s_hFontKey) RegCloseKey(s_hFontKey);
    s_hFontKey = NULL;
    return ERROR_SUCCESS;
  }
  if (lpszSubKey && *lpszSubKey) {
    if (s_hFontKey) RegCloseKey(s_hFontKey);
    s_hFontKey = NULL;
    s_nFontKeyIndex = 0;
    LONG lResult = RegOpenKeyEx(hRoot, lpszSubKey, 0, KEY_READ, &s_hFontKey);
    if (lResult != ERROR_SUCCESS) {
      s_hFontKey = NULL;
      return lResult;
    }
  } else if (!s_hFontKey) {
    return ERROR_INVALID_HANDLE;
  }
  if (!lpszName || !lpszData) return ERROR_INVALID_PARAMETER;
  DWORD cchName = kRegistryBufferSize;
  DWORD cbData = kRegistryBufferSize;
  DWORD dwType = 0;
  LONG lResult = RegEnumValue(s_hFontKey, s_nFontKeyIndex++, lpszName, &cchName, NULL, &dwType,
                              reinterpret_cast<LPBYTE>(lpszData), &cbData);
  // Registry texts need not end in a zero; ours do.
  if (lResult == ERROR_SUCCESS)
    lpszData[cbData < static_cast<DWORD>(kRegistryBufferSize) ? cbData : kRegistryBufferSize - 1] = '\0';
  return lResult;
}

BOOL CPdfTtfFont::GetWindowsVersion(LPTSTR lpszName, int nLength, int& nCode) {
  OSVERSIONINFO vi;
  std::memset(&vi, 0, sizeof vi);
  vi.dwOSVersionInfoSize = sizeof vi;
  if (!GetVersionEx(&vi)) return FALSE;
  LPCTSTR lpszVersion = "unknown Windows version";
  nCode = 0;
  DWORD nMajor = vi.dwMajorVersion;
  DWORD nMinor = vi.dwMinorVersion;
  DWORD nBuild = LOWORD(vi.dwBuildNumber);
  if (vi.dwPlatformId == VER_PLATFORM_WIN32_WINDOWS && nMajor == 4) {
    if (nMinor < 10) {
      if (nBuild <= 950) {
        lpszVersion = "Windows 95", nCode = 1;
      } else if (nBuild <= 1080) {
        lpszVersion = "Windows 95 SP1", nCode = 2;
      } else {
        lpszVersion = "Windows 95 OSR2", nCode = 3;
      }
    } else if (nMinor == 10) {
      if (nBuild <= 1998) {
        lpszVersion = "Windows 98", nCode = 4;
      } else if (nBuild <= 2182) {
        lpszVersion = "Windows 98 SP1", nCode = 5;
      } else {
        lpszVersion = "Windows 98 SE", nCode = 6;
      }
    } else if (nMinor == 90) {
      lpszVersion = "Windows ME", nCode = 7;
    }
  } else if (vi.dwPlatformId == VER_PLATFORM_WIN32_NT) {
    static const struct {
      DWORD nMajor, nMinor;
      const char* pszName;
      int nCode;
    } kNtVersions[] = {{3, 51, "Windows NT 3.51", 101}, {4, 0, "Windows NT 4", 102},  {5, 0, "Windows 2000", 103},
                       {5, 1, "Windows XP", 104},       {6, 0, "Windows Vista", 105}, {6, 1, "Windows 7", 106}};
    for (const auto& v : kNtVersions)
      if (v.nMajor == nMajor && v.nMinor == nMinor) lpszVersion = v.pszName, nCode = v.nCode;
  } else if (vi.dwPlatformId == VER_PLATFORM_WIN32_CE) {
    lpszVersion = "Windows CE", nCode = 201;
  }
  CopyText(lpszName, nLength, lpszVersion);
  return TRUE;
}

// ---- mapping the file ------------------------------------------------------------------

void CPdfTtfFont::LogLastError() {
  DWORD dwError = GetLastError();
  char szText[512] = "";
  FormatMessage(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, NULL, dwError, 0, szText, sizeof szText,
                NULL);
  CString strText(szText);
  strText.TrimRight("\r\n");
  m_log.Error("lastError [%d] '%s'", static_cast<int>(dwError), static_cast<LPCTSTR>(strText));
}

BOOL CPdfTtfFont::Damaged(const CString& strPath, LPCTSTR lpszReason) {
  m_log.Error("damaged font file '%s': %s", static_cast<LPCTSTR>(strPath), lpszReason);
  return FALSE;
}

BOOL CPdfTtfFont::ReadFontFile(const CString& strPath) {
  HANDLE hFile = INVALID_HANDLE_VALUE;
  HANDLE hMapping = NULL;
  // Logs a failed system call and the system's error, then releases what
  // was opened.
  auto Fail = [&](const CString& strMessage) {
    m_log.Error("%s", static_cast<LPCTSTR>(strMessage));
    LogLastError();
    if (hMapping) CloseHandle(hMapping);
    if (hFile != INVALID_HANDLE_VALUE) CloseHandle(hFile);
    return FALSE;
  };
  hFile = CreateFile(strPath, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, NULL, OPEN_EXISTING,
                     FILE_FLAG_SEQUENTIAL_SCAN, NULL);
  if (hFile == INVALID_HANDLE_VALUE) return Fail("failed to open file '" + strPath + "'");
  DWORD dwSizeHigh = 0;
  DWORD dwSize = GetFileSize(hFile, &dwSizeHigh);
  if (dwSize == INVALID_FILE_SIZE && GetLastError() != NO_ERROR) return Fail("GetFileSize failed");
  if (dwSizeHigh != 0) {
    CloseHandle(hFile);
    return Damaged(strPath, "larger than 4 GB");
  }
  hMapping = CreateFileMapping(hFile, NULL, PAGE_READONLY, 0, 0, NULL);
  if (!hMapping) return Fail("CreateFileMapping failed");
  const BYTE* pView = static_cast<const BYTE*>(MapViewOfFile(hMapping, FILE_MAP_READ, 0, 0, 0));
  if (!pView) return Fail("MapViewOfFile failed");
  BOOL bResult = ReadTables(pView, dwSize, strPath);
  UnmapViewOfFile(pView);
  CloseHandle(hMapping);
  CloseHandle(hFile);
  return bResult;
}

// ---- the tables ------------------------------------------------------------------------

BOOL CPdfTtfFont::ReadTables(const BYTE* pFile, DWORD cbFile, const CString& strPath) {
  m_bSymbol = FALSE;
  m_aAdvanceWidths.RemoveAll();
  m_mapCode.RemoveAll();
  m_mapUnicode.RemoveAll();
  const CFontBytes file{pFile, cbFile};

  // Offset table: version 1.0, then numTables records of 16 bytes.
  if (!file.Has(0, 12)) return Damaged(strPath, "shorter than the offset table");
  if (file.U32(0) != 0x00010000) return FALSE;  // not TrueType (CFF "OTTO", collections, ...)
  int nTables = file.U16(4);
  if (!file.Has(12, 16ull * nTables)) return Damaged(strPath, "table directory runs past the end");
  std::map<std::string, CFontBytes> tables;
  for (int i = 0; i < nTables; ++i) {
    DWORD nRecord = 12 + 16 * static_cast<DWORD>(i);
    std::string strTag(reinterpret_cast<const char*>(pFile + nRecord), 4);
    for (char& c : strTag)
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    DWORD nOffset = file.U32(nRecord + 8);
    DWORD nLength = file.U32(nRecord + 12);
    if (!file.Has(nOffset, nLength)) return Damaged(strPath, "a table lies outside the file");
    tables[strTag] = file.Sub(nOffset, nLength);
  }
  auto head = tables.find("head"), hhea = tables.find("hhea"), os2 = tables.find("os/2"), post = tables.find("post"),
       hmtx = tables.find("hmtx"), cmap = tables.find("cmap");
  if (head == tables.end() || hhea == tables.end() || os2 == tables.end() || hmtx == tables.end() ||
      cmap == tables.end())
    return FALSE;

  // head
  const CFontBytes& h = head->second;
  if (!h.Has(0, kHeadLength)) return Damaged(strPath, "head table too short");
  m_nUnitsPerEm = h.U16(18);
  m_nXMin = h.S16(36);
  m_nYMin = h.S16(38);
  m_nXMax = h.S16(40);
  m_nYMax = h.S16(42);
  m_nMacStyle = h.U16(44);
  if (m_nUnitsPerEm == 0) return Damaged(strPath, "unitsPerEm is 0");

  // hhea
  const CFontBytes& hh = hhea->second;
  if (!hh.Has(0, kHheaLength)) return Damaged(strPath, "hhea table too short");
  m_nCaretSlopeRise = hh.S16(18);
  m_nCaretSlopeRun = hh.S16(20);
  m_nNumberOfHMetrics = hh.U16(34);
  if (m_nNumberOfHMetrics == 0) return Damaged(strPath, "numberOfHMetrics is 0");

  // OS/2
  const CFontBytes& o = os2->second;
  if (!o.Has(0, kOs2Length)) return Damaged(strPath, "OS/2 table too short");
  m_nOs2Version = o.U16(0);
  m_nAvgCharWidth = o.S16(2);
  m_nTypoAscender = o.S16(68);
  m_nTypoDescender = o.S16(70);
  if (m_nTypoDescender > 0) m_nTypoDescender = -m_nTypoDescender;
  if (m_nOs2Version >= 2) {
    if (!o.Has(0, kOs2CapLength)) return Damaged(strPath, "OS/2 table too short for its version");
    m_nCapHeightUnits = o.S16(88);
  } else {
    m_nCapHeightUnits = static_cast<int>(0.7 * m_nUnitsPerEm);
  }

  // post (optional)
  if (post != tables.end()) {
    const CFontBytes& p = post->second;
    if (!p.Has(0, kPostLength)) return Damaged(strPath, "post table too short");
    LONG nAngle = static_cast<LONG>(p.U32(4));
    m_nItalicAngle = static_cast<int>(std::trunc(nAngle / 65536.0));
    m_bFixedPitch = p.U32(12) != 0;
  } else {
    m_nItalicAngle = static_cast<int>(
        std::trunc(-std::atan2(static_cast<double>(m_nCaretSlopeRun), static_cast<double>(m_nCaretSlopeRise)) * 180.0 /
                   3.14159265359));
    m_bFixedPitch = FALSE;
  }

  // hmtx
  const CFontBytes& hm = hmtx->second;
  if (!hm.Has(0, 4ull * m_nNumberOfHMetrics)) return Damaged(strPath, "hmtx table shorter than numberOfHMetrics");
  m_aAdvanceWidths.SetSize(m_nNumberOfHMetrics);
  for (int i = 0; i < m_nNumberOfHMetrics; ++i)
    m_aAdvanceWidths[i] = hm.U16(4 * static_cast<DWORD>(i)) * 1000 / m_nUnitsPerEm;

  // cmap: pick the subtables, then read them in the fixed order.
  const CFontBytes& c = cmap->second;
  if (!c.Has(0, 4)) return Damaged(strPath, "cmap table too short");
  int nEncodings = c.U16(2);
  if (!c.Has(4, 8ull * nEncodings)) return Damaged(strPath, "cmap encoding records run past the table");
  const DWORD kNone = 0xFFFFFFFF;
  DWORD nSymbol = kNone, nUnicode = kNone, nMac = kNone;
  for (int i = 0; i < nEncodings; ++i) {
    DWORD nRecord = 4 + 8 * static_cast<DWORD>(i);
    int nPlatform = c.U16(nRecord);
    int nEncoding = c.U16(nRecord + 2);
    DWORD nOffset = c.U32(nRecord + 4);
    if (nPlatform == 3 && nEncoding == 0) {
      m_bSymbol = TRUE;
      nSymbol = nOffset;
    } else if (nPlatform == 3 && nEncoding == 1) {
      nUnicode = nOffset;
    } else if (nPlatform == 1 && nEncoding == 0) {
      nMac = nOffset;
    }
  }
  struct Pick {
    DWORD nOffset;
    bool bFormat4Only;
    CTtfGlyphMap* pMap;
  };
  const Pick aPicks[] = {{nMac, false, &m_mapCode}, {nUnicode, true, &m_mapUnicode}, {nSymbol, true, &m_mapCode}};
  for (const Pick& pick : aPicks) {
    if (pick.nOffset == kNone) continue;
    if (!c.Has(pick.nOffset, 2)) return Damaged(strPath, "cmap subtable outside the cmap table");
    const BYTE* pSub = c.p + pick.nOffset;
    DWORD cbSub = c.n - pick.nOffset;
    int nFormat = c.U16(pick.nOffset);
    BOOL bOk = TRUE;
    if (nFormat == 4)
      bOk = ReadCmapFormat4(pSub, cbSub, *pick.pMap);
    else if (nFormat == 0 && !pick.bFormat4Only)
      bOk = ReadCmapFormat0(pSub, cbSub, *pick.pMap);
    else if (nFormat == 6 && !pick.bFormat4Only)
      bOk = ReadCmapFormat6(pSub, cbSub, *pick.pMap);
    if (!bOk) {
      CString strReason;
      strReason.Format("cmap subtable of format %d is damaged", nFormat);
      return Damaged(strPath, strReason);
    }
  }

  // The PDF fields, in thousandths of an em.
  m_nMissingWidth = m_nAvgCharWidth * 1000 / m_nUnitsPerEm;
  m_nAscent = m_nTypoAscender * 1000 / m_nUnitsPerEm;
  m_nDescent = m_nTypoDescender * 1000 / m_nUnitsPerEm;
  m_nCapHeight = m_nCapHeightUnits * 1000 / m_nUnitsPerEm;
  m_rcFontBox.left = m_nXMin * 1000 / m_nUnitsPerEm;
  m_rcFontBox.bottom = m_nYMin * 1000 / m_nUnitsPerEm;
  m_rcFontBox.right = m_nXMax * 1000 / m_nUnitsPerEm;
  m_rcFontBox.top = m_nYMax * 1000 / m_nUnitsPerEm;
  m_nStemV = 80;
  m_nFlags = 0;
  if (m_bFixedPitch) m_nFlags |= FLAG_FIXEDPITCH;
  m_nFlags |= m_bSymbol ? FLAG_SYMBOLIC : FLAG_NONSYMBOLIC;
  if (m_nMacStyle & 2) m_nFlags |= FLAG_ITALIC;
  if (m_nMacStyle & 1) m_nFlags |= FLAG_FORCEBOLD;
  m_nFirstChar = 32;
  m_nLastChar = 255;
  m_aWidths.SetSize(m_nLastChar - m_nFirstChar + 1);
  for (int nCode = m_nFirstChar; nCode <= m_nLastChar; ++nCode) m_aWidths[nCode - m_nFirstChar] = CharToGlyph(nCode);
  m_nEncoding = ENCODING_WINANSI;
  return TRUE;
}

// ---- cmap subtables --------------------------------------------------------------------

BOOL CPdfTtfFont::ReadCmapFormat0(const BYTE* pSubtable, DWORD cbSubtable, CTtfGlyphMap& map) {
  map.RemoveAll();
  const CFontBytes s{pSubtable, cbSubtable};
  if (!s.Has(6, 256)) return FALSE;
  for (int nCode = 0; nCode < 256; ++nCode) {
    TTFGLYPH g;
    g.nGlyph = pSubtable[6 + nCode];
    g.nWidth = GetAdvanceWidth(g.nGlyph);
    map[nCode] = g;
  }
  return TRUE;
}

BOOL CPdfTtfFont::ReadCmapFormat6(const BYTE* pSubtable, DWORD cbSubtable, CTtfGlyphMap& map) {
  map.RemoveAll();
  const CFontBytes s{pSubtable, cbSubtable};
  if (!s.Has(0, 10)) return FALSE;
  int nFirstCode = s.U16(6);
  int nEntries = s.U16(8);
  if (!s.Has(10, 2ull * nEntries)) return FALSE;
  for (int i = 0; i < nEntries; ++i) {
    TTFGLYPH g;
    g.nGlyph = s.U16(10 + 2 * static_cast<DWORD>(i));
    g.nWidth = GetAdvanceWidth(g.nGlyph);
    map[nFirstCode + i] = g;
  }
  return TRUE;
}

BOOL CPdfTtfFont::ReadCmapFormat4(const BYTE* pSubtable, DWORD cbSubtable, CTtfGlyphMap& map) {
  map.RemoveAll();
  const CFontBytes whole{pSubtable, cbSubtable};
  if (!whole.Has(0, 14)) return FALSE;
  // A length field beyond the cmap table is taken as the end of the table.
  DWORD nLength = static_cast<DWORD>(whole.U16(2));
  if (nLength > cbSubtable) nLength = cbSubtable;
  const CFontBytes s{pSubtable, nLength};
  if (!s.Has(0, 14)) return FALSE;
  DWORD nSegments = static_cast<DWORD>(s.U16(6)) / 2;
  if (!s.Has(0, 16ull + 8ull * nSegments)) return FALSE;
  const DWORD nEndCodes = 14, nStartCodes = 16 + 2 * nSegments, nDeltas = 16 + 4 * nSegments,
              nRangeOffsets = 16 + 6 * nSegments, nGlyphArray = 16 + 8 * nSegments;
  long long nGlyphCount = static_cast<long long>(nLength / 2) - 4ll * nSegments - 8;

  // Segments that together cover more than the whole code space overlap
  // without sense; walking them could take billions of steps.
  long long nTotalCodes = 0;
  for (DWORD i = 0; i < nSegments; ++i) {
    int nStart = s.U16(nStartCodes + 2 * i), nEnd = s.U16(nEndCodes + 2 * i);
    if (nEnd >= nStart) nTotalCodes += nEnd - nStart + 1;
  }
  if (nTotalCodes > 0x10000) return FALSE;

  for (DWORD i = 0; i < nSegments; ++i) {
    int nStart = s.U16(nStartCodes + 2 * i);
    int nEnd = s.U16(nEndCodes + 2 * i);
    int nDelta = s.U16(nDeltas + 2 * i);
    int nRangeOffset = s.U16(nRangeOffsets + 2 * i);
    for (int nCode = nStart; nCode <= nEnd; ++nCode) {
      if (nCode == 0xFFFF) break;
      int nGlyph;
      if (nRangeOffset == 0) {
        nGlyph = (nCode + nDelta) & 0xFFFF;
      } else {
        long long nIndex = static_cast<long long>(i) + nRangeOffset / 2 + (nCode - nStart) - nSegments;
        if (nIndex < 0 || nIndex >= nGlyphCount) continue;
        nGlyph = s.U16(nGlyphArray + 2 * static_cast<DWORD>(nIndex));
        if (nGlyph != 0) nGlyph = (nGlyph + nDelta) & 0xFFFF;
      }
      TTFGLYPH g;
      g.nGlyph = nGlyph;
      g.nWidth = GetAdvanceWidth(nGlyph);
      map[m_bSymbol ? (nCode & 0xFF) : nCode] = g;
    }
  }
  return TRUE;
}

// ---- widths ----------------------------------------------------------------------------

int CPdfTtfFont::GetAdvanceWidth(int nGlyph) const {
  INT_PTR nCount = m_aAdvanceWidths.GetSize();
  if (nCount == 0) return 0;
  if (nGlyph >= 0 && nGlyph < nCount) return m_aAdvanceWidths[nGlyph];
  return m_aAdvanceWidths[nCount - 1];
}

int CPdfTtfFont::CharToGlyph(int nCode) const {
  TTFGLYPH g;
  if (!m_mapUnicode.IsEmpty()) {
    char ch = static_cast<char>(nCode);
    WCHAR wc = 0;
    MultiByteToWideChar(GetACP(), MB_USEGLYPHCHARS, &ch, 1, &wc, 1);
    return m_mapUnicode.Lookup(wc, g) ? g.nWidth : 0;
  }
  return m_mapCode.Lookup(nCode & 0xFF, g) ? g.nWidth : 0;
}
