// TraceLog.cpp - the log manager: channel levels, the log file, the line
// format and the write of one line under the named mutex.
#include "TraceLog.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "win/CodePage.h"
#include "win/DateTime.h"
#include "win/NumberText.h"

#include "win/Version.h"

namespace {
// ---- the singleton and the set of live managers ---------------------------
// Plain static storage with no destructors, so the checks stay valid while
// static objects are destroyed at exit.

const int kMaxLiveManagers = 64;
const CTraceLog* s_liveManagers[kMaxLiveManagers];
int s_nLiveManagers = 0;

void AddLive(const CTraceLog* p) {
  if (s_nLiveManagers < kMaxLiveManagers) s_liveManagers[s_nLiveManagers++] = p;
}
void RemoveLive(const CTraceLog* p) {
  for (int i = 0; i < s_nLiveManagers; ++i)
    if (s_liveManagers[i] == p) {
      s_liveManagers[i] = s_liveManagers[--s_nLiveManagers];
      return;
    }
}

const char kDefaultFormat[] = "$DATE\t$TIME\t[$LEVEL]\t$MESSAGE";
const size_t kMaxLine = CTraceLog::LINE_BUFFER_SIZE - 1;

void AppendBounded(std::string& line, const char* text, size_t len) {
  if (line.size() >= kMaxLine) return;
  size_t room = kMaxLine - line.size();
  line.append(text, len < room ? len : room);
}
void AppendBounded(std::string& line, const char* text) {
  if (text) AppendBounded(line, text, std::strlen(text));
}

// v in decimal, zero-padded to nWidth digits as "%0*u" writes it; returns
// the end of the digits.
char* PutDecimal(char* q, unsigned v, int nWidth) {
  if (nWidth == 2 && v < 100) {  // the clock's fields: exactly the width
    q[0] = static_cast<char>('0' + v / 10);
    q[1] = static_cast<char>('0' + v % 10);
    return q + 2;
  }
  char digits[10];
  int n = 0;
  do {
    digits[n++] = static_cast<char>('0' + v % 10);
    v /= 10;
  } while (v != 0);
  for (int i = n; i < nWidth; ++i) *q++ = '0';
  while (n > 0) *q++ = digits[--n];
  return q;
}

// TRUE when no byte of the text is zero or beyond ASCII: such a text is its
// own UTF-8. Eight bytes at a time.
bool IsPlainAscii(const std::string& text) {
  const uint64_t kHigh = 0x8080808080808080ULL, kOnes = 0x0101010101010101ULL;
  const char* p = text.data();
  size_t n = text.size();
  for (; n >= 8; p += 8, n -= 8) {
    uint64_t v;
    std::memcpy(&v, p, sizeof v);
    if ((v & kHigh) != 0 || ((v - kOnes) & ~v & kHigh) != 0) return false;
  }
  for (; n > 0; ++p, --n)
    if (*p == '\0' || (static_cast<unsigned char>(*p) & 0x80) != 0) return false;
  return true;
}

void ProgramVersion(WORD v[4]) {
  v[0] = v[1] = v[2] = v[3] = 0;
  char path[2048];
  if (!GetModuleFileName(NULL, path, sizeof path)) return;
  DWORD dummy = 0;
  DWORD size = GetFileVersionInfoSize(path, &dummy);
  if (size == 0) return;
  std::vector<BYTE> data(size);
  if (!GetFileVersionInfo(path, 0, size, data.data())) return;
  VS_FIXEDFILEINFO* info = NULL;
  UINT len = 0;
  if (!VerQueryValue(data.data(), "\\", reinterpret_cast<LPVOID*>(&info), &len) || !info ||
      len < sizeof(VS_FIXEDFILEINFO))
    return;
  v[0] = HIWORD(info->dwFileVersionMS);
  v[1] = LOWORD(info->dwFileVersionMS);
  v[2] = HIWORD(info->dwFileVersionLS);
  v[3] = LOWORD(info->dwFileVersionLS);
}

// The current local date and time in the locale's short form.
std::string LocaleDateTime() { return std::string(COleDateTime::GetCurrentTime().Format("%x %X")); }

// The program path up to (not including) the last '.' of its file name; the
// whole path when the file name has no extension.
std::string WithoutExtension(const std::string& path) {
  size_t slash = path.rfind('/');
  size_t dot = path.rfind('.');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return path;
  return path.substr(0, dot);
}
}  // namespace

// ---------------------------------------------------------------------------
// Singleton
// ---------------------------------------------------------------------------

// Past the holder at exit: a manager that has no file and writes nothing.
CTraceLog* CTraceLog::GetInstance() { return CSingletonSlot<CTraceLog>::GetOrStandIn(); }

BOOL CTraceLog::IsAlive(const CTraceLog* p) {
  for (int i = 0; i < s_nLiveManagers; ++i)
    if (s_liveManagers[i] == p) return TRUE;
  return FALSE;
}

void CTraceLog::SetDestroyer(CSingletonDestroyer<CTraceLog>* pDestroyer) {
  CSingletonSlot<CTraceLog>::SetDestroyer(pDestroyer);
}

CTraceLog::CTraceLog()
    : m_hProcess(NULL),
      m_hFile(INVALID_HANDLE_VALUE),
      m_pszFileName(NULL),
      m_hMutex(NULL),
      m_pszLineFormat(NULL),
      m_bFlushBuffers(FALSE),
      m_bFileNameWithDate(FALSE),
      m_pszLogFolder(NULL),
      m_bAppendToLogFile(FALSE),
      m_bSizeLimit(FALSE),
      m_qwMaxSize(0),
      m_nGlobalLevel(TRACELEVEL_NONE),
      m_bHaveTime(FALSE),
      m_qwFileSize(0),
      m_bFileSizeKnown(FALSE) {
  std::memset(m_szMessage, 0, sizeof m_szMessage);
  std::memset(&m_lineTime, 0, sizeof m_lineTime);
  std::memset(m_szDate, 0, sizeof m_szDate);
  std::memset(m_wDateMade, 0, sizeof m_wDateMade);
  m_line.reserve(LINE_BUFFER_SIZE + 1);
  AddLive(this);
  m_hProcess = OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_DUP_HANDLE, TRUE, GetCurrentProcessId());
  // Every running copy of the same program file shares this mutex.
  std::string path = ProgramPath();
  size_t slash = path.rfind('/');
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  m_hMutex = CreateMutex(NULL, FALSE, name.empty() ? "TraceLog" : name.c_str());
  SetLogFormat(kDefaultFormat);
}

CTraceLog::~CTraceLog() {
  Close();
  if (m_hMutex) CloseHandle(m_hMutex);
  m_hMutex = NULL;
  m_hProcess = NULL;  // the pseudo handle of this process needs no closing
  m_channelLevels.clear();
  RemoveLive(this);
  CSingletonSlot<CTraceLog>::Release(this);
  StoreText(&m_pszFileName, NULL);
  StoreText(&m_pszLogFolder, NULL);
  StoreText(&m_pszLineFormat, NULL);
}

void CTraceLog::StoreText(char** ppsz, LPCSTR psz) {
  std::free(*ppsz);
  *ppsz = NULL;
  if (psz && *psz) {
    size_t n = std::strlen(psz);
    *ppsz = static_cast<char*>(std::malloc(n + 1));
    if (*ppsz) std::memcpy(*ppsz, psz, n + 1);
  }
}

LPCSTR CTraceLog::GetLogFormat() const { return m_pszLineFormat ? m_pszLineFormat : ""; }

void CTraceLog::SetLogFormat(LPCSTR psz) {
  StoreText(&m_pszLineFormat, psz);
  ParseLogFormat();
}

CTraceLog::Token CTraceLog::TokenNamed(const char* pszName, size_t nLength) {
  static const struct {
    const char* pszName;
    Token token;
  } kTokens[] = {{"MESSAGE", Token::Message}, {"LEVEL", Token::Level},   {"LINE", Token::Line},
                 {"FILE", Token::File},       {"DATE", Token::Date},     {"TIME", Token::Time},
                 {"PROCESS", Token::Process}, {"THREAD", Token::Thread}, {"LOGGER", Token::Logger}};
  for (const auto& known : kTokens)
    if (std::strlen(known.pszName) == nLength && std::memcmp(known.pszName, pszName, nLength) == 0) return known.token;
  return Token::Text;
}

void CTraceLog::ParseLogFormat() {
  // A '$' starts a token of capital letters; the character that ends it is
  // copied as it stands (a second '$' too). A token that names nothing
  // stands as its name without the '$'.
  m_formatParts.clear();
  auto addText = [this](const char* p, size_t n) {
    if (n == 0) return;
    if (!m_formatParts.empty() && m_formatParts.back().token == Token::Text)
      m_formatParts.back().text.append(p, n);
    else
      m_formatParts.push_back({Token::Text, std::string(p, n)});
  };
  const char* p = GetLogFormat();
  while (*p) {
    if (*p != '$') {
      addText(p++, 1);
      continue;
    }
    const char* name = ++p;
    while (*p >= 'A' && *p <= 'Z') ++p;
    const size_t length = static_cast<size_t>(p - name);
    const Token token = TokenNamed(name, length);
    if (token == Token::Text)
      addText(name, length);
    else
      m_formatParts.push_back({token, std::string()});
    if (*p) addText(p++, 1);
  }
}

void CTraceLog::SetMaxLogFileSize64(ULONGLONG qwBytes) {
  m_qwMaxSize = qwBytes;
  m_bSizeLimit = qwBytes != 0;
  m_bFileSizeKnown = FALSE;
}

std::string CTraceLog::ProgramPath() const {
  char path[2048];
  DWORD n = GetModuleFileName(NULL, path, sizeof path);
  if (n == 0 || n >= sizeof path) return std::string();
  return std::string(path, n);
}

// ---------------------------------------------------------------------------
// Channel side
// ---------------------------------------------------------------------------

CTraceLogger CTraceLog::GetLogger(LPCSTR pszChannel, int nLevel) {
  if (pszChannel && m_channelLevels.find(pszChannel) == m_channelLevels.end())
    m_channelLevels.emplace(pszChannel, nLevel);
  return CTraceLogger(this, pszChannel);
}

void CTraceLog::SetChannelLevel(int nLevel, LPCSTR pszChannel) {
  if (pszChannel)
    m_channelLevels[pszChannel] = nLevel;
  else
    m_nGlobalLevel = nLevel;
}

int CTraceLog::GetChannelLevel(LPCSTR pszChannel) const {
  if (!pszChannel) return m_nGlobalLevel;
  auto it = m_channelLevels.find(pszChannel);
  return it == m_channelLevels.end() ? TRACELEVEL_NONE : it->second;
}

void CTraceLog::ReleaseLogger(LPCSTR /*pszChannel*/) {}

BOOL CTraceLog::WouldWrite(int nLevel, LPCSTR pszChannel) const {
  int level = GetChannelLevel(pszChannel);
  if (level == TRACELEVEL_PARENT) level = m_nGlobalLevel;
  return level != TRACELEVEL_NONE && nLevel >= level;
}

// ---------------------------------------------------------------------------
// File side
// ---------------------------------------------------------------------------

BOOL CTraceLog::Open(LPCSTR pszFileName, int nLevel) { return Open(pszFileName, FALSE, FALSE, FALSE, NULL, 0, nLevel); }

BOOL CTraceLog::Open(LPCSTR pszFileName, BOOL bFileNameWithDate, BOOL bAppendToLogFile, BOOL bFlushBuffers,
                     LPCSTR pszLogFolder, DWORD dwMaxSize, int nLevel) {
  Close();
  m_bFileNameWithDate = bFileNameWithDate;
  m_bAppendToLogFile = bAppendToLogFile;
  m_bFlushBuffers = bFlushBuffers;
  SetLogFolder(pszLogFolder);
  SetMaxLogFileSize(dwMaxSize);
  m_nGlobalLevel = nLevel;
  ReadConfig(NULL, nLevel);

  std::string name;
  if (pszFileName && *pszFileName) {
    name = pszFileName;
  } else {
    std::string path = ProgramPath();
    std::string base = WithoutExtension(path);
    if (m_pszLogFolder) {
      size_t slash = path.rfind('/');
      std::string dir = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
      std::string file = base.substr(dir.size());  // file name without extension
      name = dir + m_pszLogFolder + "/" + file;
    } else {
      name = base;
    }
    if (m_bFileNameWithDate) {
      SYSTEMTIME st;
      GetLocalTime(&st);
      char stamp[64];
      std::snprintf(stamp, sizeof stamp, " %04u-%02u-%02u %02u-%02u-%02u", st.wYear, st.wMonth, st.wDay, st.wHour,
                    st.wMinute, st.wSecond);
      name += stamp;
    }
    name += ".log";
  }
  SetLogFileName(name.c_str());
  // Opened for appending: every line lands at the end of the file as other
  // processes left it, without a seek of its own.
  m_hFile =
      CreateFile(name.c_str(), GENERIC_READ | GENERIC_WRITE | FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE,
                 NULL, m_bAppendToLogFile ? OPEN_ALWAYS : CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, NULL);
  if (m_hFile == INVALID_HANDLE_VALUE) return FALSE;
  m_bFileSizeKnown = FALSE;
  if (m_bAppendToLogFile) {
    Write(TRACELEVEL_INFO, NULL, "\n--------------------------------------------------", NULL);
  }
  WriteStartLine();
  return TRUE;
}

void CTraceLog::WriteStartLine() {
  WORD v[4];
  ProgramVersion(v);
  char text[MESSAGE_BUFFER_SIZE];
  std::snprintf(text, sizeof text, "TraceLog START PID=%d '%s' %d.%d.%d.%d TIME %s",
                static_cast<int>(GetCurrentProcessId()), ProgramPath().c_str(), v[0], v[1], v[2], v[3],
                LocaleDateTime().c_str());
  Write(TRACELEVEL_INFO, NULL, text, NULL);
}

void CTraceLog::Close() {
  if (m_hFile == INVALID_HANDLE_VALUE) return;
  WORD v[4];
  ProgramVersion(v);
  char text[MESSAGE_BUFFER_SIZE];
  std::snprintf(text, sizeof text, "TraceLog END PID=%d '%s' %d.%d.%d.%d TIME %s",
                static_cast<int>(GetCurrentProcessId()), ProgramPath().c_str(), v[0], v[1], v[2], v[3],
                LocaleDateTime().c_str());
  Write(TRACELEVEL_INFO, NULL, text, NULL);
  CloseHandle(m_hFile);
  m_hFile = INVALID_HANDLE_VALUE;
}

BOOL CTraceLog::IsOpen() const { return m_hFile != INVALID_HANDLE_VALUE; }

BOOL CTraceLog::GetFileHandle(HANDLE* phFile) const {
  if (phFile) *phFile = m_hFile;
  return TRUE;
}

ULONGLONG CTraceLog::ParseMaxLogFileSize(LPCSTR pszValue) {
  if (!pszValue) return 0;
  std::string text(pszValue);
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  // The decimal number at the start, saturated rather than wrapped.
  const ULONGLONG kMax = ~0ULL;
  ULONGLONG size = 0;
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    unsigned digit = static_cast<unsigned>(text[i] - '0');
    size = size > (kMax - digit) / 10 ? kMax : size * 10 + digit;
  }
  ULONGLONG factor = 1;
  if (text.find("kb") != std::string::npos)
    factor = 1024;
  else if (text.find("mb") != std::string::npos)
    factor = 1048576;
  return size > kMax / factor ? kMax : size * factor;
}

BOOL CTraceLog::ReadConfig(LPCSTR pszConfigFile, int nDefaultLevel) {
  std::string cfg;
  if (pszConfigFile && *pszConfigFile) {
    cfg = pszConfigFile;
  } else {
    // The program path less ".exe" (none here) with ".logcfg".
    std::string path = ProgramPath();
    if (path.size() >= 4 && path.compare(path.size() - 4, 4, ".exe") == 0) path.resize(path.size() - 4);
    cfg = path + ".logcfg";
  }
  // The profile calls report a file they cannot read (a folder, a device,
  // no read right) as missing; such a file counts as absent.
  char probe[2];
  GetPrivateProfileSection("Settings", probe, sizeof probe, cfg.c_str());
  if (GetLastError() == ERROR_FILE_NOT_FOUND) return FALSE;

  std::vector<char> value(CONFIG_VALUE_SIZE);
  LPCSTR file = cfg.c_str();
  auto read = [&](LPCSTR key, LPCSTR def) {
    value[0] = '\0';
    GetPrivateProfileString("Settings", key, def, value.data(), CONFIG_VALUE_SIZE, file);
    return std::string(value.data());
  };
  LPCSTR defName = nDefaultLevel == TRACELEVEL_PARENT ? "none" : GetTraceLevelName(nDefaultLevel);
  m_nGlobalLevel = ParseTraceLevel(read("LogLevel", defName).c_str());
  std::string format = read("LogFormat", "");
  if (!format.empty()) SetLogFormat(format.c_str());
  m_bFlushBuffers = ParseInt(read("FlushBuffers", "0").c_str()) != 0;
  m_bFileNameWithDate = ParseInt(read("FileNameWithDate", "0").c_str()) != 0;
  SetMaxLogFileSize64(ParseMaxLogFileSize(read("MaxLogFileSize", "").c_str()));
  m_bAppendToLogFile = ParseInt(read("AppendToLogFile", "0").c_str()) != 0;

  m_channelLevels.clear();
  value[0] = value[1] = '\0';
  GetPrivateProfileSection("LogLevels", value.data(), CONFIG_VALUE_SIZE, file);
  for (const char* entry = value.data(); *entry; entry += std::strlen(entry) + 1) {
    const char* eq = std::strchr(entry, '=');
    if (!eq || eq == entry) continue;
    m_channelLevels[std::string(entry, static_cast<size_t>(eq - entry))] = ParseTraceLevel(eq + 1);
  }
  return TRUE;
}

BOOL CTraceLog::Attach(CTraceLog* pOther) {
  if (!pOther) return FALSE;
  m_bFlushBuffers = pOther->m_bFlushBuffers;
  m_bFileNameWithDate = pOther->m_bFileNameWithDate;
  SetLogFolder(pOther->m_pszLogFolder);
  SetLogFormat(pOther->m_pszLineFormat);
  m_bSizeLimit = pOther->m_bSizeLimit;
  m_qwMaxSize = pOther->m_qwMaxSize;
  m_nGlobalLevel = pOther->m_nGlobalLevel;
  m_bAppendToLogFile = pOther->m_bAppendToLogFile;
  m_channelLevels = pOther->m_channelLevels;
  HANDLE hDup = INVALID_HANDLE_VALUE;
  if (!DuplicateHandle(pOther->m_hProcess, pOther->m_hFile, m_hProcess, &hDup, 0, TRUE, DUPLICATE_SAME_ACCESS))
    return FALSE;
  m_hFile = hDup;
  m_bFileSizeKnown = FALSE;
  WriteStartLine();
  return TRUE;
}

// ---------------------------------------------------------------------------
// Writing
// ---------------------------------------------------------------------------

void CTraceLog::Write(int nLevel, LPCSTR pszChannel, LPCSTR pszFormat, va_list* args) {
  Write(nLevel, -1, NULL, pszChannel, pszFormat, args);
}

BOOL CTraceLog::FormatText(char* buf, int nSize, LPCSTR pszFormat, va_list* args) {
  if (!buf || nSize <= 0) return TRUE;
  // Both paths leave a terminated text; zeroing the whole buffer first would
  // cost more than the rest of the line.
  if (!args) {
    size_t n = strnlen(pszFormat, static_cast<size_t>(nSize - 1));
    std::memcpy(buf, pszFormat, n);
    buf[n] = '\0';
    return TRUE;
  }
  // vsnprintf reports an encoding fault with a negative result.
  if (std::vsnprintf(buf, static_cast<size_t>(nSize), pszFormat, *args) < 0) {
    FormatText(buf, nSize, pszFormat, NULL);
    return FALSE;
  }
  return TRUE;
}

void CTraceLog::Write(int nLevel, int nLine, LPCSTR pszFile, LPCSTR pszChannel, LPCSTR pszFormat, va_list* args) {
  if (!pszFormat || !WouldWrite(nLevel, pszChannel)) return;
  if (!FormatText(m_szMessage, MESSAGE_BUFFER_SIZE, pszFormat, args)) {
    // Keep the unformatted text: the two notices below reuse the buffer.
    std::string text(m_szMessage);
    Write(TRACELEVEL_CRITICAL, 0, NULL, NULL, "error in printf parameters", NULL);
    Write(TRACELEVEL_CRITICAL, 0, NULL, NULL, text.c_str(), NULL);
    FormatText(m_szMessage, MESSAGE_BUFFER_SIZE, text.c_str(), NULL);
  }

  std::string& line = m_line;  // reused: no allocation per line
  line.clear();
  m_bHaveTime = FALSE;
  for (const FormatPart& part : m_formatParts) {
    if (part.token == Token::Text)
      AppendBounded(line, part.text.data(), part.text.size());
    else
      ExpandPart(line, part.token, nLevel, nLine, pszFile, pszChannel);
  }
  WriteLine();
}

void CTraceLog::ExpandToken(std::string& line, LPCSTR pszToken, int nLevel, int nLine, LPCSTR pszFile,
                            LPCSTR pszChannel) {
  LPCSTR t = pszToken ? pszToken : "";
  const Token token = TokenNamed(t, std::strlen(t));
  if (token == Token::Text)
    AppendBounded(line, t);
  else
    ExpandPart(line, token, nLevel, nLine, pszFile, pszChannel);
}

void CTraceLog::ExpandPart(std::string& line, Token token, int nLevel, int nLine, LPCSTR pszFile, LPCSTR pszChannel) {
  char buf[64];
  switch (token) {
    case Token::Text: break;
    case Token::Message: AppendBounded(line, m_szMessage); break;
    case Token::Level:
      if (nLevel >= 0) AppendBounded(line, GetTraceLevelName(nLevel));
      break;
    case Token::Line:
      if (nLine >= 0) {
        std::snprintf(buf, sizeof buf, "%d", nLine);
        AppendBounded(line, buf);
      }
      break;
    case Token::File: AppendBounded(line, pszFile); break;
    case Token::Date:
    case Token::Time: {
      // One clock reading serves both tokens of a line.
      if (!m_bHaveTime) {
        GetLocalTime(&m_lineTime);
        m_bHaveTime = TRUE;
      }
      const SYSTEMTIME& st = m_lineTime;
      if (token == Token::Date) {
        // The date text changes once a day: made again only then.
        if (m_wDateMade[0] != st.wYear || m_wDateMade[1] != st.wMonth || m_wDateMade[2] != st.wDay) {
          std::snprintf(m_szDate, sizeof m_szDate, "%04u-%02u-%02u", st.wYear, st.wMonth, st.wDay);
          m_wDateMade[0] = st.wYear;
          m_wDateMade[1] = st.wMonth;
          m_wDateMade[2] = st.wDay;
        }
        AppendBounded(line, m_szDate);
      } else {
        // "%02u:%02u:%02u:%03u" without the cost of a printf call.
        char* q = PutDecimal(buf, st.wHour, 2);
        *q++ = ':';
        q = PutDecimal(q, st.wMinute, 2);
        *q++ = ':';
        q = PutDecimal(q, st.wSecond, 2);
        *q++ = ':';
        q = PutDecimal(q, st.wMilliseconds, 3);
        AppendBounded(line, buf, static_cast<size_t>(q - buf));
      }
      break;
    }
    case Token::Process:
      std::snprintf(buf, sizeof buf, "%u", static_cast<unsigned>(GetCurrentProcessId()));
      AppendBounded(line, buf);
      break;
    case Token::Thread:
      std::snprintf(buf, sizeof buf, "0x%04X", static_cast<unsigned>(GetCurrentThreadId()));
      AppendBounded(line, buf);
      break;
    case Token::Logger: AppendBounded(line, pszChannel); break;
  }
}

void CTraceLog::WriteLine() {
  std::string& line = m_line;
  if (m_hFile == INVALID_HANDLE_VALUE || !m_hMutex) return;
  if (WaitForSingleObject(m_hMutex, MUTEX_WAIT_MS) != WAIT_OBJECT_0) return;
  if (m_bSizeLimit) {
    // The file's size is kept in memory while nobody else can have written
    // to it: it is read again only when the mutex was held elsewhere (another
    // running copy, another manager on the file) since this one last wrote.
    if (!m_bFileSizeKnown || MutexHeldElsewhereBeforeLastWait(m_hMutex)) {
      DWORD high = 0;
      DWORD low = GetFileSize(m_hFile, &high);
      m_bFileSizeKnown = low != INVALID_FILE_SIZE || GetLastError() == ERROR_SUCCESS;
      m_qwFileSize = (static_cast<ULONGLONG>(high) << 32) | low;
    }
    if (m_bFileSizeKnown && m_qwFileSize >= m_qwMaxSize) {
      SetFilePointer(m_hFile, 0, NULL, FILE_BEGIN);
      m_bFileSizeKnown = SetEndOfFile(m_hFile);
      m_qwFileSize = 0;
    }
  }
  // The handle appends (FILE_APPEND_DATA), so the write lands at the end as
  // found now; one write of the line and its line feed, so that readers
  // never see half a line. The file is read with the system's tools, so its
  // text is UTF-8 as every name the program hands the system (a folder
  // "B\xfcro" in the START line reads as the user named it).
  // A line in ASCII (the usual case) is its own UTF-8 and goes out as it
  // stands, its line feed added in the reserved room.
  const bool bAscii = IsPlainAscii(line);
  std::string converted;
  std::string& text = bAscii ? line : converted;
  if (!bAscii) converted = Cp1252ToUtf8(line.c_str());
  text.push_back('\n');
  DWORD written = 0;
  if (!WriteFile(m_hFile, text.data(), static_cast<DWORD>(text.size()), &written, NULL)) m_bFileSizeKnown = FALSE;
  if (bAscii) line.pop_back();
  m_qwFileSize += written;
  if (m_bFlushBuffers) FlushFileBuffers(m_hFile);
  ReleaseMutex(m_hMutex);
}
