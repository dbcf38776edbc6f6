// WinAppEx.cpp - the application base class.
//
// In the application base class library. Sections: language table and
// user locale, construction, languages, translation, files and versions,
// command line, splash forwarding, instance check.
#include "WinAppEx.h"

#include "FormatConversions.h"
#include "SystemMessage.h"
#include "TraceLog.h"
#include "Translator.h"

#include "SkinManager.h"
#include "SplashScreen.h"

#include <cstdlib>
#include <cstring>

// ---- language table and user locale ----------------------------------------------------

namespace {

struct LanguageRow {
  const char* code;
  const char* name;  // also the C run-time locale name
  const char* iso;   // ISO 639 name: the language of the platform's own dialogs
};

// Tested in this order; no match is English.
const LanguageRow kLanguages[] = {
    {"cn", "chinese", "zh"},   {"cz", "czech", "cs"},     {"dk", "danish", "da"},  {"nl", "dutch", "nl"},
    {"fi", "finnish", "fi"},   {"fr", "french", "fr"},    {"de", "german", "de"},  {"gr", "greek", "el"},
    {"hu", "hungarian", "hu"}, {"is", "icelandic", "is"}, {"it", "italian", "it"}, {"jp", "japanese", "ja"},
    {"kr", "korean", "ko"},    {"no", "norwegian", "nb"}, {"pl", "polish", "pl"},  {"pt", "portuguese", "pt"},
    {"ru", "russian", "ru"},   {"sk", "slovak", "sk"},    {"es", "spanish", "es"}, {"se", "swedish", "sv"},
    {"tr", "turkish", "tr"},
};
const LanguageRow kEnglish = {"en", "english", "en"};

const LanguageRow& FindLanguage(const CString& strLanguage) {
  CString key(strLanguage);
  key.Trim();
  key.MakeLower();
  for (const LanguageRow& row : kLanguages)
    if (key == row.code || key == row.name) return row;
  return kEnglish;
}

// The English name of the user's default locale's language ("German"), at
// most 127 characters; "" when it is not known.
CString UserLocaleLanguageName() {
  char name[128];
  if (GetLocaleInfo(LOCALE_USER_DEFAULT, LOCALE_SENGLANGUAGE, name, sizeof name) == 0) return CString();
  return CString(name);
}

// The version parts of a 64-bit version, major first.
WORD VersionPart(ULONGLONG qwVersion, int nIndex) { return static_cast<WORD>((qwVersion >> (16 * nIndex)) & 0xFFFF); }

// The two error lines of a failed temporary-file step, on a channel taken
// for the call (MakeTempFileName is static).
void LogTempFileFailure(const char* pszWhat, DWORD dwError) {
  CTraceLogger log = CTraceLog::GetInstance()->GetLogger("CWinAppEx", TRACELEVEL_PARENT);
  TRACE_LOCATION(log).Error("%s", pszWhat);
  TRACE_LOCATION(log).Error("lastError [%d] '%s'", static_cast<int>(dwError), SystemErrorText(dwError).GetString());
}

}  // namespace

// ---- construction ----------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CWinAppEx, CWinApp)
ON_COMMAND(ID_HELP, &CWinAppEx::OnHelp)
END_MESSAGE_MAP()

CWinAppEx::CWinAppEx(LPCTSTR lpszAppName)
    : CWinApp(lpszAppName),
      m_pLog(new CTraceLogger(CTraceLog::GetInstance()->GetLogger("CWinAppEx", TRACELEVEL_PARENT))),
      m_pSkinLog(new CTraceLogger(CTraceLog::GetInstance()->GetLogger("CSkinManager", TRACELEVEL_PARENT))),
      m_pSplash(nullptr),
      m_bAppDirectoryKnown(FALSE),
      m_nInstanceCheckMessage(0),
      m_bInstanceCheckWithoutDirectory(FALSE),
      m_bTranslatorMode(FALSE),
      m_hLanguageModule(nullptr),
      m_nVersionCheckDepth(0),
      m_pTranslator(new CTranslator) {
  m_pSplash = new CSplashScreen;
  CApplicationServices::Install(this);
}

CWinAppEx::~CWinAppEx() {
  CApplicationServices::Remove(this);
  // The skin channel is taken back before it goes.
  CSkinManager::GetInstance()->SetLogger(nullptr);
  FreeLanguageResources();
  if (m_pSplash->GetSafeHwnd() != nullptr) m_pSplash->DestroyWindow();
  delete m_pSplash;
  m_pSplash = nullptr;
  delete m_pTranslator;
  delete m_pSkinLog;
  delete m_pLog;
}

CWinAppEx* CWinAppEx::Current() { return dynamic_cast<CWinAppEx*>(AfxGetApp()); }

BOOL CWinAppEx::Initialize() {
  m_bInstanceCheckWithoutDirectory = FALSE;
  SetAppBaseName(nullptr);
  SetVersionCheckDepth(4);
  SetLanguage(nullptr);
  SplitCommandLine();
  return TRUE;
}

// ---- languages -------------------------------------------------------------------------

void CWinAppEx::SetAppBaseName(LPCTSTR lpszName) {
  if (lpszName != nullptr) {
    m_strAppBaseName = lpszName;
    return;
  }
  CString name = GetExePath();
  name = name.Mid(name.ReverseFind('/') + 1);
  const int dot = name.ReverseFind('.');
  if (dot > 0) name.Truncate(dot);
  m_strAppBaseName = name;
}

int CWinAppEx::SetLanguage(LPCTSTR lpszLanguage) {
  const CString requested = lpszLanguage != nullptr ? CString(lpszLanguage) : UserLocaleLanguageName();
  const LanguageRow& row = FindLanguage(requested);
  m_strLanguage = row.code;
  _tsetlocale(LC_ALL, row.name);
  // The platform's own dialogs (file, print) follow in the same language.
  const char szUiLanguage[] = {row.iso[0], row.iso[1], '\0', '\0'};
  ::SetThreadPreferredUILanguages(MUI_LANGUAGE_NAME, szUiLanguage, nullptr);

  if (m_bTranslatorMode && m_pTranslator != nullptr) {
    m_pTranslator->SetLanguage(row.code);
    return LANGUAGE_OK;
  }

  CString moduleFile;
  moduleFile.Format("%s%s_%s.dll", GetAppDirectory().GetString(), m_strAppBaseName.GetString(), row.code);
  ReleaseLanguageModule();
  if (m_strLanguage == m_strBuiltinLanguage) return LANGUAGE_OK;

  HMODULE hModule = LoadLibraryEx(moduleFile, nullptr, LOAD_LIBRARY_AS_DATAFILE);
  if (hModule == nullptr) return LANGUAGE_MODULE_NOT_LOADED;
  if (CompareFileVersions(ReadFileVersion(GetExePath()), ReadFileVersion(moduleFile), m_nVersionCheckDepth) != 0) {
    FreeLibrary(hModule);
    return LANGUAGE_MODULE_WRONG_VERSION;
  }
  m_hLanguageModule = hModule;
  AfxSetResourceHandle(hModule);
  return LANGUAGE_OK;
}

void CWinAppEx::ReleaseLanguageModule() {
  if (m_hLanguageModule == nullptr) return;
  AfxSetResourceHandle(AfxGetInstanceHandle());
  FreeLibrary(m_hLanguageModule);
  m_hLanguageModule = nullptr;
}

void CWinAppEx::SetDefaultLanguage(LPCTSTR lpszCode) {
  const CString code = CString(lpszCode).Left(2);
  if (m_bTranslatorMode && m_pTranslator != nullptr)
    m_pTranslator->SetFallbackLanguage(code);
  else
    m_strBuiltinLanguage = code;
}

CString CWinAppEx::GetLanguage() const {
  if (m_bTranslatorMode && m_pTranslator != nullptr) return m_pTranslator->GetLanguage();
  return m_strLanguage;
}

CString CWinAppEx::GetDefaultLanguage() const {
  if (m_bTranslatorMode && m_pTranslator != nullptr) return m_pTranslator->GetFallbackLanguage();
  return m_strBuiltinLanguage;
}

CString CWinAppEx::GetCurrentLanguage() {
  const CWinAppEx* pApp = Current();
  return pApp != nullptr ? pApp->GetLanguage() : CString();
}

BOOL CWinAppEx::LoadTranslatorResource(UINT nResourceId, LPCSTR pszMerge, HMODULE hModule) {
  if (m_pTranslator == nullptr) return FALSE;
  return m_pTranslator->LoadResource(nResourceId, pszMerge, hModule != nullptr ? hModule : AfxGetInstanceHandle());
}

BOOL CWinAppEx::LoadTranslatorFile(const CString& strPath, LPCSTR pszMerge) {
  return m_pTranslator != nullptr && m_pTranslator->LoadFile(strPath, pszMerge);
}

void CWinAppEx::FreeLanguageResources() {
  CSkinManager::DestroyInstance();
  ReleaseLanguageModule();
  m_strAppBaseName.Empty();
}

// ---- skins ----------------------------------------------------------------------------------

BOOL CWinAppEx::LoadSkinFile(const CString& strSkin, const CString& strXmlPath) {
  CSkinManager* pManager = CSkinManager::GetInstance();
  pManager->SetLogger(m_pSkinLog);
  return pManager->LoadSkinFile(strSkin, strXmlPath);
}

BOOL CWinAppEx::LoadSkinResource(const CString& strSkin, UINT nXmlId, UINT nBitmapId) {
  CSkinManager* pManager = CSkinManager::GetInstance();
  pManager->SetLogger(m_pSkinLog);
  return pManager->LoadSkinResource(strSkin, nXmlId, nBitmapId);
}

void CWinAppEx::UnloadSkin(const CString& strSkin) { CSkinManager::GetInstance()->UnloadSkin(strSkin); }
void CWinAppEx::UnloadAllSkins() { CSkinManager::GetInstance()->UnloadAllSkins(); }

BOOL CWinAppEx::AttachSkin(HWND hWnd, const CString& strSkin, BOOL bPinButtons, BOOL bRollupButton) {
  return CSkinManager::GetInstance()->AttachWindow(hWnd, strSkin, bPinButtons, bRollupButton);
}

BOOL CWinAppEx::DetachSkin(HWND hWnd) { return CSkinManager::GetInstance()->DetachWindow(hWnd); }

// ---- translation -----------------------------------------------------------------------

CString CWinAppEx::DoTranslate(const CString& strText, const CString& strLanguage) const {
  if (!m_bTranslatorMode || m_pTranslator == nullptr) return strText;
  return m_pTranslator->TranslateText(strText, strLanguage);
}

CString CWinAppEx::DoTranslateId(UINT nStringId, const CString& strLanguage) const {
  if (!m_bTranslatorMode || m_pTranslator == nullptr) {
    CString text;
    if (!text.LoadString(nStringId)) text = "?";
    return text;
  }
  return m_pTranslator->TranslateString(nStringId, strLanguage);
}

CString CWinAppEx::Translate(const CString& strText, const CString& strLanguage) {
  const CWinAppEx* pApp = Current();
  return pApp != nullptr ? pApp->DoTranslate(strText, strLanguage) : CString();
}

CString CWinAppEx::TranslateText(const CString& strText, const CString& strLanguage) const {
  return DoTranslate(strText, strLanguage);
}

CString CWinAppEx::TranslateId(UINT nStringId, const CString& strLanguage) {
  const CWinAppEx* pApp = Current();
  return pApp != nullptr ? pApp->DoTranslateId(nStringId, strLanguage) : CString();
}

CString CWinAppEx::TranslateFormat(const CString& strFormat, const CString& strLanguage) {
  const CWinAppEx* pApp = Current();
  if (pApp == nullptr) return CString();
  CString strTranslated = pApp->DoTranslate(strFormat, strLanguage);
  if (HaveSameFormatConversions(strFormat, strTranslated)) return strTranslated;
  pApp->m_pLog->Warn("%s[%d] translated format '%s' does not take the arguments of '%s'; the English text is used",
                     __FILE_NAME__, __LINE__, strTranslated.GetString(), strFormat.GetString());
  return strFormat;
}

void CWinAppEx::TranslateDialog(UINT nDialogId, CWnd* pDialog) const {
  if (m_bTranslatorMode && m_pTranslator != nullptr) m_pTranslator->TranslateDialog(nDialogId, pDialog);
}

void CWinAppEx::TranslateMenu(UINT nMenuId, CMenu* pMenu) const {
  if (m_bTranslatorMode && m_pTranslator != nullptr) m_pTranslator->TranslateMenu(nMenuId, pMenu);
}

void CWinAppEx::TranslateControl(UINT nDialogId, CWnd* pControl) const {
  if (m_bTranslatorMode && m_pTranslator != nullptr) m_pTranslator->TranslateControl(nDialogId, pControl);
}

// ---- files, versions, paths --------------------------------------------------------------

CString CWinAppEx::GetExePath() {
  char path[2048] = "";
  const DWORD n = GetModuleFileName(nullptr, path, sizeof path);
  return CString(path, n < sizeof path ? static_cast<int>(n) : static_cast<int>(sizeof path) - 1);
}

CString CWinAppEx::GetAppDirectory() {
  CWinAppEx* pApp = Current();
  if (pApp == nullptr) return CString();
  if (pApp->m_bAppDirectoryKnown) return pApp->m_strAppDirectory;

  const CString path = GetExePath();
  CString lower(path);
  lower.MakeLower();
  int length = lower.ReverseFind('/');
  CString directory;
  if (length >= 0) {
    // The last component of the directory decides about "debug"/"release".
    const int start = lower.Left(length).ReverseFind('/') + 1;
    const CString last = lower.Mid(start, length - start);
    if (last.Find("debug") >= 0 || last.Find("release") >= 0) length = start;
    directory = path.Left(length);
    if (directory.IsEmpty() || directory[directory.GetLength() - 1] != '/') directory += '/';
  }
  pApp->m_strAppDirectory = directory;
  pApp->m_bAppDirectoryKnown = TRUE;
  return directory;
}

BOOL CWinAppEx::GetFileVersion(LPCTSTR lpszFile, WORD* pMajor, WORD* pMinor, WORD* pBuild, WORD* pRevision) {
  WORD parts[4] = {0, 0, 0, 0};
  BOOL bFound = FALSE;
  DWORD dwSize = lpszFile != nullptr ? GetFileVersionInfoSize(lpszFile, nullptr) : 0;
  if (dwSize > 0) {
    CByteArray block;
    block.SetSize(dwSize);
    VS_FIXEDFILEINFO* pInfo = nullptr;
    UINT uLength = 0;
    if (GetFileVersionInfo(lpszFile, 0, dwSize, block.GetData()) &&
        VerQueryValue(block.GetData(), "\\", reinterpret_cast<LPVOID*>(&pInfo), &uLength) && pInfo != nullptr &&
        uLength >= sizeof(VS_FIXEDFILEINFO)) {
      parts[0] = HIWORD(pInfo->dwFileVersionMS);
      parts[1] = LOWORD(pInfo->dwFileVersionMS);
      parts[2] = HIWORD(pInfo->dwFileVersionLS);
      parts[3] = LOWORD(pInfo->dwFileVersionLS);
      bFound = TRUE;
    }
  }
  if (pMajor) *pMajor = parts[0];
  if (pMinor) *pMinor = parts[1];
  if (pBuild) *pBuild = parts[2];
  if (pRevision) *pRevision = parts[3];
  return bFound;
}

ULONGLONG CWinAppEx::ReadFileVersion(LPCTSTR lpszFile) {
  if (lpszFile == nullptr) return 0;
  WORD major, minor, build, revision;
  GetFileVersion(lpszFile, &major, &minor, &build, &revision);
  return static_cast<ULONGLONG>(major) | (static_cast<ULONGLONG>(minor) << 16) | (static_cast<ULONGLONG>(build) << 32) |
         (static_cast<ULONGLONG>(revision) << 48);
}

CString CWinAppEx::GetFileVersionString(LPCTSTR lpszFile) const {
  const CString file = lpszFile != nullptr ? CString(lpszFile) : GetExePath();
  WORD major, minor, build, revision;
  GetFileVersion(file, &major, &minor, &build, &revision);
  CString text;
  text.Format("%d.%d.%d.%d", major, minor, build, revision);
  return text;
}

CString CWinAppEx::GetProgramDirectory() const { return GetAppDirectory(); }

CString CWinAppEx::GetProgramVersion() const { return GetFileVersionString(nullptr); }

int CWinAppEx::CompareFileVersions(ULONGLONG qwVersion1, ULONGLONG qwVersion2, int nDepth) {
  if (nDepth < 1 || nDepth > 4) return 0;
  for (int i = 0; i < nDepth; ++i) {
    const WORD a = VersionPart(qwVersion1, i);
    const WORD b = VersionPart(qwVersion2, i);
    if (a != b) return a > b ? 1 : -1;
  }
  return 0;
}

BOOL CWinAppEx::MakeTempFileName(CString& strResult, const CString& strPrefix) {
  enum { TEMP_PATH_SIZE = 1024 };
  char folder[TEMP_PATH_SIZE] = "";
  const DWORD n = GetTempPath(TEMP_PATH_SIZE, folder);
  if (n == 0 || n >= TEMP_PATH_SIZE) {
    LogTempFileFailure("GetTempPath failed", GetLastError());
    return FALSE;
  }
  // The temporary-file service writes at most MAX_PATH * 4 characters.
  char name[MAX_PATH * 4 + TEMP_PATH_SIZE] = "";
  if (GetTempFileName(folder, strPrefix, 0, name) == 0) {
    LogTempFileFailure("GetTempFileName failed", GetLastError());
    return FALSE;
  }
  strResult = name;
  return TRUE;
}

// ---- command line ------------------------------------------------------------------------

void CWinAppEx::SplitCommandLine() {
  CString text(m_lpCmdLine);
  text.Trim();
  m_arrArguments.RemoveAll();
  while (!text.IsEmpty()) {
    // A quoted argument ends at the next quote, which is removed with one
    // more character (the separating blank); a plain one at the next blank.
    const bool quoted = text[0] == '"';
    if (quoted) text.Delete(0);
    const int end = text.Find(quoted ? '"' : ' ', 1);
    CString argument;
    if (end < 1) {
      argument = text;
      text.Empty();
    } else {
      argument = text.Left(end);
      text.Delete(0, end + (quoted ? 2 : 1));
    }
    m_arrArguments.Add(argument);
  }
}

// ---- splash window ----------------------------------------------------------------------

void CWinAppEx::ShowSplash() { m_pSplash->Show(); }
void CWinAppEx::HideSplash() { m_pSplash->Hide(); }
void CWinAppEx::SetSplashVersionPos(int x, int y) { m_pSplash->SetVersionPos(x, y); }
void CWinAppEx::SetSplashVersionColor(COLORREF color) { m_pSplash->SetVersionColor(color); }
void CWinAppEx::SetSplashTextPos(int x, int y) { m_pSplash->SetTextPos(x, y); }
void CWinAppEx::SetSplashText(const CString& strText, int nLine) { m_pSplash->SetText(strText, nLine); }
void CWinAppEx::SetSplashTextColor(COLORREF color) { m_pSplash->SetTextColor(color); }
void CWinAppEx::SetSplashBitmap(UINT nBitmapId) { m_pSplash->SetBitmap(nBitmapId); }

// ---- instance check -----------------------------------------------------------------------

CString CWinAppEx::InstanceKey() const {
  CString key;
  if (!m_bInstanceCheckWithoutDirectory) key = GetAppDirectory();
  key += m_pszExeName != nullptr ? m_pszExeName : "";
  key += ".exe";
  return key;
}

CWnd* CWinAppEx::FindOtherInstance(BOOL bWithoutDirectory) {
  m_bInstanceCheckWithoutDirectory = bWithoutDirectory;
  const CString key = InstanceKey();
  m_nInstanceCheckMessage = RegisterWindowMessage("IsOtherInstanceRunningCheck");
  if (m_nInstanceCheckMessage == 0) {
    m_pLog->Error("%s[%d] RegisterWindowMessage('IsOtherInstanceRunningCheck')=0", __FILE_NAME__, __LINE__);
    return nullptr;
  }
  // First phase: every answering instance shows its key as its title.
  PostMessage(HWND_BROADCAST, m_nInstanceCheckMessage, 0, reinterpret_cast<LPARAM>(key.GetString()));
  MSG msg;
  while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
  HWND hWnd = ::FindWindow(nullptr, key);
  m_pLog->Trace("%s[%d] ::FindWindow('%s')=0x%08X", __FILE_NAME__, __LINE__, key.GetString(),
                static_cast<unsigned>(reinterpret_cast<UINT_PTR>(hWnd)));
  // Second phase: the answering instances take their titles back.
  PostMessage(HWND_BROADCAST, m_nInstanceCheckMessage, 0, 0);
  return hWnd != nullptr ? CWnd::FromHandle(hWnd) : nullptr;
}

BOOL CWinAppEx::PreTranslateMessage(MSG* pMsg) {
  if (m_nInstanceCheckMessage != 0 && pMsg != nullptr && pMsg->message == m_nInstanceCheckMessage &&
      m_pMainWnd != nullptr && m_pMainWnd->GetSafeHwnd() != nullptr) {
    if (pMsg->lParam != 0) {
      CString title;
      m_pMainWnd->GetWindowText(title);
      m_strSavedMainWindowTitle = title.Left(255);
      m_pMainWnd->SetWindowText(InstanceKey());
    } else {
      if (m_pMainWnd->IsIconic()) m_pMainWnd->ShowWindow(SW_RESTORE);
      m_pMainWnd->SetForegroundWindow();
      m_pMainWnd->SetWindowText(m_strSavedMainWindowTitle);
    }
  }
  return CWinApp::PreTranslateMessage(pMsg);
}
