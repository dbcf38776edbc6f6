// WinAppEx.h - CWinAppEx, the base class of the program's application object.
//
// In the application base class library (Libraries/WinAppEx); the
// application class CZELMIDApp derives from it. It gathers what every window
// of the system reaches through the one application object: the application
// directory, the program's version, temporary files, the user's language
// (through a language resource module or the translator), the translation
// of dialogs, menus and message texts, the splash window, the command line
// and an instance check. The static operations find the running object
// through AfxGetApp, so that reports can translate texts and find the
// application directory without a pointer to it. While it exists the
// object is also the provider of the core's application services
// (ApplicationServices.h: translation, program folder, version), so that
// the data and sizing core reaches it without linking the window layer.
//
// Invariants: the language codes are at most two characters; a language
// resource module, while loaded, is the framework's resource source, and
// releasing it makes the program's own resources the source again; the
// application directory ends in '/' and is worked out once per object.
// The language resource module is a resource pack of our resource compiler
// beside the program ("%s%s_%s.dll": directory, base name, code), read as
// data and never executed.
#pragma once

#include "StdAfx.h"

#include "ApplicationServices.h"
#include "TraceLogger.h"

class CTranslator;
class CSplashScreen;

class CWinAppEx : public CWinApp, public CApplicationServices {
 public:
  // SetLanguage results.
  enum {
    LANGUAGE_OK = 0,
    LANGUAGE_MODULE_NOT_LOADED = 2,     // the program's own resources stay in force
    LANGUAGE_MODULE_WRONG_VERSION = 11  // the module was freed again
  };

  explicit CWinAppEx(LPCTSTR lpszAppName = nullptr);
  ~CWinAppEx() override;

  // ---- start-up and languages ----
  // Called first by the start-up: clears the instance-check flag, takes the
  // program's name as base name, version-check depth 4, the language of the
  // user's locale, and splits the command line. Always TRUE.
  BOOL Initialize();
  // NULL: the program file's name without directory and extension.
  void SetAppBaseName(LPCTSTR lpszName);
  CString GetAppBaseName() const { return m_strAppBaseName; }
  // How many parts of its file version (1 to 4) a language module must share
  // with the program.
  void SetVersionCheckDepth(int nDepth) { m_nVersionCheckDepth = nDepth; }
  // A language code or name of the language table, in any letter case and
  // with blanks around it; NULL for the user's locale; anything else is
  // English. Sets the current code and the C run-time locale; in translator
  // mode also the translator's language (result 0); otherwise loads the
  // language module of the code (0, or 2 when it does not load, or 11 when
  // its version does not match).
  int SetLanguage(LPCTSTR lpszLanguage);
  // In translator mode the translator's fallback language, otherwise the
  // language of the program's own resources.
  void SetDefaultLanguage(LPCTSTR lpszCode);
  CString GetLanguage() const;
  CString GetDefaultLanguage() const;
  // GetLanguage of the running application object; "" without one.
  static CString GetCurrentLanguage();
  void EnableTranslator(BOOL bEnable) { m_bTranslatorMode = bEnable; }
  BOOL IsTranslatorEnabled() const { return m_bTranslatorMode; }
  // The translator's LoadResource; hModule NULL: the program's own module.
  BOOL LoadTranslatorResource(UINT nResourceId, LPCSTR pszMerge = nullptr, HMODULE hModule = nullptr);
  BOOL LoadTranslatorFile(const CString& strPath, LPCSTR pszMerge = nullptr);
  // Destroys the skin manager, releases the language module (the program's
  // own resources become the source again) and forgets the base name.
  void FreeLanguageResources();
  CTranslator* GetTranslator() const { return m_pTranslator; }
  // The module that SetLanguage loaded; NULL while the program's own
  // resources are used.
  HMODULE GetLanguageModule() const { return m_hLanguageModule; }

  // ---- translation (through the translator only in translator mode) ----
  // The translation of a message text; without translator mode the text
  // itself; without application object "". strLanguage empty: the current
  // language.
  static CString Translate(const CString& strText, const CString& strLanguage = CString());
  // The translation of a string number; without translator mode the
  // program's string resource, or "?" when there is none; without
  // application object "".
  static CString TranslateId(UINT nStringId, const CString& strLanguage = CString());
  // Translate for a printf format: the translation only when it takes the
  // same arguments as the English text (FormatConversions.h); otherwise the
  // English text, with a warning in the log.
  static CString TranslateFormat(const CString& strFormat, const CString& strLanguage = CString());
  // The same on this object.
  CString DoTranslate(const CString& strText, const CString& strLanguage = CString()) const;
  CString DoTranslateId(UINT nStringId, const CString& strLanguage = CString()) const;
  // Nothing without translator mode.
  void TranslateDialog(UINT nDialogId, CWnd* pDialog) const;
  void TranslateMenu(UINT nMenuId, CMenu* pMenu) const;
  void TranslateControl(UINT nDialogId, CWnd* pControl) const;

  // ---- files, versions, paths ----
  // The program's directory ending in '/', one level up when its last
  // component contains "debug" or "release" (any case); "" without
  // application object.
  static CString GetAppDirectory();
  // The program file's full path (at most 2,047 characters).
  static CString GetExePath();
  // "%d.%d.%d.%d" of the file's version; NULL: the program file; 0.0.0.0
  // without version resource.
  CString GetFileVersionString(LPCTSTR lpszFile = nullptr) const;
  // Major, minor, build and revision as 16-bit parts from the least
  // significant end; 0 for NULL, all parts 0 without version resource.
  static ULONGLONG ReadFileVersion(LPCTSTR lpszFile);
  // The four parts; FALSE (all 0) when the file has no version resource.
  static BOOL GetFileVersion(LPCTSTR lpszFile, WORD* pMajor, WORD* pMinor, WORD* pBuild, WORD* pRevision);
  // Compares the first nDepth parts (major first): 1, -1 or 0; 0 for a
  // depth outside 1 to 4.
  static int CompareFileVersions(ULONGLONG qwVersion1, ULONGLONG qwVersion2, int nDepth);
  // Creates a new empty file in the user's temporary folder, named from the
  // first three characters of the prefix, a hexadecimal number and ".tmp";
  // FALSE (logged) when none can be made. The caller deletes the file.
  static BOOL MakeTempFileName(CString& strResult, const CString& strPrefix);

  // ---- command line ----
  // The arguments that Initialize split from the command line.
  const CStringArray& GetArguments() const { return m_arrArguments; }

  // ---- splash window (forwarded to CSplashScreen) ----
  void ShowSplash();
  void HideSplash();
  void SetSplashVersionPos(int x, int y);
  void SetSplashVersionColor(COLORREF color);
  void SetSplashTextPos(int x, int y);
  void SetSplashText(const CString& strText, int nLine);
  void SetSplashTextColor(COLORREF color);
  void SetSplashBitmap(UINT nBitmapId);
  CSplashScreen* GetSplash() const { return m_pSplash; }

  // ---- skins (forwarded to the CSkinManager singleton) ----
  // Lend the skin channel to the skin manager, then load.
  BOOL LoadSkinFile(const CString& strSkin, const CString& strXmlPath);
  BOOL LoadSkinResource(const CString& strSkin, UINT nXmlId, UINT nBitmapId);
  void UnloadSkin(const CString& strSkin);
  void UnloadAllSkins();
  BOOL AttachSkin(HWND hWnd, const CString& strSkin, BOOL bPinButtons = FALSE, BOOL bRollupButton = FALSE);
  BOOL DetachSkin(HWND hWnd);

  // ---- single instance (process-local; the system never runs it) ----
  // The main window of another instance with the same key, or NULL.
  CWnd* FindOtherInstance(BOOL bWithoutDirectory);
  // Answers the instance check, then the framework's handling.
  BOOL PreTranslateMessage(MSG* pMsg) override;

  // ---- the core's application services ----
  // DoTranslate, GetAppDirectory and GetFileVersionString of the program.
  CString TranslateText(const CString& strText, const CString& strLanguage) const override;
  CString GetProgramDirectory() const override;
  CString GetProgramVersion() const override;

 protected:
  DECLARE_MESSAGE_MAP()

 private:
  CWinAppEx(const CWinAppEx&) = delete;
  CWinAppEx& operator=(const CWinAppEx&) = delete;

  // The running application object when it is a CWinAppEx, else NULL.
  static CWinAppEx* Current();
  // The key another instance looks for: directory (unless left out),
  // executable name, ".exe".
  CString InstanceKey() const;
  void ReleaseLanguageModule();
  void SplitCommandLine();

  CTraceLogger* m_pLog;
  CTraceLogger* m_pSkinLog;
  CSplashScreen* m_pSplash;
  CString m_strAppDirectory;
  BOOL m_bAppDirectoryKnown;
  UINT m_nInstanceCheckMessage;
  BOOL m_bInstanceCheckWithoutDirectory;
  CString m_strSavedMainWindowTitle;
  BOOL m_bTranslatorMode;
  CString m_strBuiltinLanguage;
  CString m_strLanguage;
  HMODULE m_hLanguageModule;
  CString m_strAppBaseName;
  int m_nVersionCheckDepth;
  CTranslator* m_pTranslator;
  CStringArray m_arrArguments;
};

// The application base class library's own revision and its date (MM/DD/YY HH:MM:SS), as
// the version log lists them; the program itself does not call them.
LPCSTR GetWinAppExRevision();
LPCSTR GetWinAppExRevisionDate();
