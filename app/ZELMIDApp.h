// ZELMIDApp.h - CZELMIDApp, the program's application object.
//
// In the application (zelapp). The one object, theApp, runs the start-up
// (splash, settings, translator and language, reference database, units,
// fluids, material tables), runs the main dialog modally as the program's
// only loop and shuts down in ExitInstance. The main menu and the toolbar
// send their commands here; the data-file commands live in DataFile.cpp, the
// report commands (print, PDF, e-mail) in ReportOutput.cpp.
//
// Invariant: m_pMainDlg is set only while the main dialog's modal run is
// going on; ApplyLanguage and ResetAllData touch the dialog only through it.
#pragma once

#include "StdAfx.h"

#include "SizedCase.h"
#include "TraceLogger.h"
#include "WinAppEx.h"

class CResultItem;
class CZELMIDReport;
class CZELVORDlg;

class CZELMIDApp : public CWinAppEx {
 public:
  CZELMIDApp();
  ~CZELMIDApp() override;

  // The start-up; always FALSE, so that the framework ends the program after
  // ExitInstance.
  BOOL InitInstance() override;
  // Hides the splash, saves the settings, closes the database.
  int ExitInstance() override;

  // Only "de" and "en" (any case); anything else is English. Translates the
  // running main dialog again.
  void ApplyLanguage(CString strLanguage);
  // A fresh case with the configured units; shows the fluid page.
  void ResetAllData();

  // The data file of the current case; an empty path asks with a file
  // dialog. Saving writes a file beside the target first and renames it, so a
  // failed write keeps the old file; results sized from other data than the
  // case's are left out (the file then holds no result item). Opening reads
  // into copies and changes the case only when the whole file read.
  BOOL SaveDataFile(CString strPath);
  BOOL OpenDataFile(CString strPath);

  // The sizing report (template resource nTemplateId, its graph markers
  // replaced by graphs of the selected result) printed, with the printer
  // dialog unless bNoPrintDialog, or with bPdf exported to strPdfPath (an
  // empty path asks with a file dialog). TRUE when the report was printed
  // or the PDF written; FALSE when the result commands are greyed
  // (CZELVORDlg::ResultCommandsEnabled, also without a main dialog), the
  // user cancelled
  // or a step failed (its box shown). The temporary report file is always
  // deleted.
  BOOL OutputReport(UINT nTemplateId, BOOL bNoPrintDialog, BOOL bPdf, CString strPdfPath);
  // The report of item from the template resource: its markers replaced by
  // graphs (through a temporary file, deleted before the return), loaded and
  // filled. FALSE with the failure's box.
  BOOL LoadReport(UINT nTemplateId, const CResultItem& item, CZELMIDReport& report);
  // The values shown on the fluid page taken into the case, when it is the
  // active page (the result commands run before its edit loses the focus).
  void TakeShownValues();
  // TRUE while the results were sized from the current case and no value
  // edit of the fluid page holds a text that is no number. One term of the
  // result commands' predicate, CZELVORDlg::ResultCommandsEnabled.
  BOOL ResultsFitCase() const;

  CTraceLogger m_log;
  CZELVORDlg* m_pMainDlg;
  // The case the results in g_ResultData were sized from (or read with).
  CSizedCase m_SizedCase;

 protected:
  afx_msg void OnHelpAbout();
  afx_msg void OnFileOpen();
  afx_msg void OnFileSave();
  afx_msg void OnFileNew();
  afx_msg void OnFilePrintMenu();
  afx_msg void OnFilePrintToolbar();
  afx_msg void OnFilePdf();
  // The data file and the PDF report of the selected result, attached to a
  // message handed to the desktop mail client.
  afx_msg void OnFileEmail();
  // The tool dialogs, each run modally without a parent.
  afx_msg void OnUtilitiesPressurelossCalculator();
  afx_msg void OnUtilitiesConductivityDatabase();
  afx_msg void OnChemicalResistance();
  DECLARE_MESSAGE_MAP()

 private:
  // Logs the reason, shows the translated error box; returns FALSE.
  BOOL StartupFailed(int nLine, LPCSTR pszLogLine, const CString& strMessage);
  // The program's settings file could not be read: the first-run notice or,
  // beside a program that may not be written, a log line. A file that is
  // there but unreadable is set aside first and the notice says so; the
  // notice also carries the lines of UnwritableFiles.
  void SettingsNotLoaded(const CString& strUnwritable);
  // Why the log or the settings cannot be kept beside the program, a line
  // each (each also logged and written to stderr); empty when both can.
  CString UnwritableFiles();
  // ERROR_SUCCESS when a new file can be made in the folder of the path,
  // else the system's error code (a probe file is made and removed).
  static DWORD CanCreateFileIn(const CString& strPath);
};

extern CZELMIDApp theApp;

// Set when a data file has been read: the results page lists the loaded
// items instead of running a sizing when it is entered next.
extern int g_bResultsLoadedFromFile;

// The language choices of the configuration page (index = item data).
extern const char* const g_aLanguageCodes[3];
extern const char* const g_aLanguageNames[3];
