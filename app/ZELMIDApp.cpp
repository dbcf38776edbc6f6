// ZELMIDApp.cpp - the application object: start-up phases, shut-down,
// language, reset of the case and the command map.
//
// In the application (zelapp). Every phase text is shown on the splash's
// status line before its phase runs; a failing phase logs its reason, shows
// an error box and ends the start-up (ExitInstance still saves the
// settings).
#include "ZELMIDApp.h"

#include "AboutDlg.h"
#include "ApplicationConfiguration.h"
#include "ChemicalResistance.h"
#include "ChemicalResistanceDlg.h"
#include "Conductivity.h"
#include "ConductivityDbDlg.h"
#include "CustomerData.h"
#include "DialogSupport.h"
#include "FluidManager.h"
#include "MemoryDatabase.h"
#include "PhysicalData.h"
#include "PressureLossUtilityDlg.h"
#include "ResultData.h"
#include "SystemMessage.h"
#include "TraceLog.h"
#include "UnitManager.h"
#include "VersionInfo.h"
#include "ZELVORDlg.h"
#include "resource.h"

#include <cstdio>
#include <utility>

#include "win/CodePage.h"

int g_bResultsLoadedFromFile = 0;

const char* const g_aLanguageCodes[3] = {"", "en", "de"};
const char* const g_aLanguageNames[3] = {"Automatic", "English", "Deutsch"};

namespace {
const char kChannel[] = "CZELMIDApp";

// Settings written at start-up where absent, in this order.
struct DefaultSetting {
  const char* section;
  const char* key;
  int value;
};
const DefaultSetting kDefaults[] = {
    {"units", "temperature", UNIT_DB_TEMPERATURE_CELSIUS},
    {"units", "pressure", UNIT_DB_PRESSURE_BAR},
    {"units", "pressure-reference", PRESSURE_REFERENCE_ABSOLUTE},
    {"units", "density", UNIT_DB_DENSITY_KG_L},
    {"units", "viscosity", UNIT_DB_VISCOSITY_MPAS},
    {"units", "flow", UNIT_DB_VOLUME_FLOW_M3_H},
    {"units", "flow-type", FLOW_TYPE_VOLUME},
    {"units", "velocity", UNIT_DB_VELOCITY_M_S},
    {"filter", "size-type", 1},
};
}  // namespace

BEGIN_MESSAGE_MAP(CZELMIDApp, CWinAppEx)
ON_COMMAND(ID_HELP, &CZELMIDApp::OnHelp)
ON_COMMAND(ID_HELP_ABOUT, &CZELMIDApp::OnHelpAbout)
ON_COMMAND(ID_FILE_OPEN, &CZELMIDApp::OnFileOpen)
ON_COMMAND(ID_FILE_SAVE, &CZELMIDApp::OnFileSave)
ON_COMMAND(ID_UTILITIES_PRESSURELOSS_CALCULATOR, &CZELMIDApp::OnUtilitiesPressurelossCalculator)
ON_COMMAND(ID_UTILITIES_CONDUCTIVITY_DATABASE, &CZELMIDApp::OnUtilitiesConductivityDatabase)
ON_COMMAND(ID_CHEMICAL_RESISTANCE, &CZELMIDApp::OnChemicalResistance)
ON_COMMAND(ID_FILE_NEW, &CZELMIDApp::OnFileNew)
ON_COMMAND(ID_FILE_PRINT_SETUP, &CZELMIDApp::OnFilePrintSetup)
ON_COMMAND(ID_FILE_PRINT_MENU, &CZELMIDApp::OnFilePrintMenu)
ON_COMMAND(ID_FILE_PRINT_TOOLBAR, &CZELMIDApp::OnFilePrintToolbar)
ON_COMMAND(ID_FILE_PDF, &CZELMIDApp::OnFilePdf)
ON_COMMAND(ID_FILE_EMAIL, &CZELMIDApp::OnFileEmail)
END_MESSAGE_MAP()

CZELMIDApp::CZELMIDApp()
    : CWinAppEx(), m_log(CTraceLog::GetInstance()->GetLogger(kChannel, TRACELEVEL_PARENT)), m_pMainDlg(nullptr) {}

CZELMIDApp::~CZELMIDApp() = default;

BOOL CZELMIDApp::InitInstance() {
  InitCommonControls();
  CWinApp::InitInstance();
  Initialize();

  qnVersionInfo::LogVersions(kChannel, TRACELEVEL_DEBUG);
  m_log.Debug("_MSC_VER\t0x%X", 0x51E);
  m_log.Debug("WINVER\t\t0x%X", 0x410);
  m_log.Debug("_WIN32_IE\t0x%X", 0x500);
  m_log.Debug("OLEDBVER\t0x%X", 0x270);

  SetSplashBitmap(IDB_SPLASH);
  SetSplashVersionPos(220, 130);
  SetSplashVersionColor(RGB(64, 64, 255));
  SetSplashTextPos(15, 185);
  SetSplashTextColor(RGB(32, 32, 128));
  SetSplashText(Translate("Starting application..."), 0);
  ShowSplash();

  SetSplashText(Translate("Loading settings..."), 0);
  g_Configuration.Clear();
  const BOOL bSettingsLoaded = g_Configuration.Load();
  const CString strUnwritable = UnwritableFiles();
  if (!bSettingsLoaded) SettingsNotLoaded(strUnwritable);

  EnableTranslator(TRUE);
  LoadTranslatorResource(IDR_TRANSLATOR_XML);
  SetDefaultLanguage("en");
  ApplyLanguage(g_Configuration.GetString("application", "language"));

  // The data resources are the program's own (a null module): a language
  // resource module found at start supplies dialogs, menus and strings only.
  SetSplashText(Translate("Loading database script..."), 0);
  CMemoryDatabase* pDb = CMemoryDatabase::GetInstance();
  {
    // The script's text (over a megabyte) is handed over to the database,
    // which runs it without a copy and frees it when done.
    CString strScript;
    if (!CMemoryDatabase::LoadTextResource(strScript, IDR_DATABASE_SCRIPT, nullptr))
      return StartupFailed(__LINE__, "no SQL loaded", Translate("The database scripts could not be loaded."));

    SetSplashText(Translate("Opening database..."), 0);
    if (!pDb->Open(std::move(strScript))) {
      const CString strError = pDb->GetLastErrorText();
      CString strLine;
      strLine.Format("Failed to open DB [%d] '%s'", pDb->m_nLastError, strError.GetString());
      return StartupFailed(__LINE__, strLine,
                           Translate("The database could not be opened.\nError message: ") + strError);
    }
  }
  m_log.Info("Loaded DB Version %d.%d.%d.%d", pDb->m_nMajor, pDb->m_nMedium, pDb->m_nMinor, pDb->m_nBuild);

  SetSplashText(Translate("Loading units..."), 0);
  if (!CUnitManager::GetInstance()->LoadUnits())
    return StartupFailed(__LINE__, "Failed to load units", Translate("The unit list could not be loaded."));
  for (const DefaultSetting& d : kDefaults) g_Configuration.SetDefaultInt(d.section, d.key, d.value);

  SetSplashText(Translate("Loading fluids..."), 0);
  if (!CFluidManager::GetInstance()->LoadFluids(GetLanguage(), TRUE))
    return StartupFailed(__LINE__, "Failed to load fluids", Translate("The fluid list could not be loaded."));

  SetSplashText(Translate("Loading chemical resistance data..."), 0);
  {
    CString strCsv;
    if (!CMemoryDatabase::LoadTextResource(strCsv, IDR_CHEMICAL_RESISTANCE_CSV, nullptr))
      return StartupFailed(__LINE__, "no CSV loaded", Translate("The chemical resistance data could not be loaded."));
    g_ChemicalResistance.LoadCsv(strCsv);

    SetSplashText(Translate("Loading electrical conductivity data..."), 0);
    if (!CMemoryDatabase::LoadTextResource(strCsv, IDR_CONDUCTIVITY_CSV, nullptr))
      return StartupFailed(__LINE__, "no CSV loaded",
                           Translate("The electrical conductivity data could not be loaded."));
    g_Conductivity.LoadCsv(strCsv);
  }

  m_log.Info("Starting main window...");
  CZELVORDlg dlg(nullptr);
  m_pMainWnd = &dlg;
  m_pMainDlg = &dlg;
  dlg.DoModal();
  m_pMainDlg = nullptr;
  m_pMainWnd = nullptr;
  return FALSE;
}

CString CZELMIDApp::UnwritableFiles() {
  CString strReasons;
  auto add = [&](const CString& strReason) {
    m_log.Error("%s", strReason.GetString());
    std::fprintf(stderr, "%s: %s\n", Cp1252ToUtf8(m_pszExeName).c_str(), Cp1252ToUtf8(strReason).c_str());
    strReasons += "\n" + strReason;
  };
  CTraceLog* pLog = CTraceLog::GetInstance();
  if (!pLog->IsOpen()) {
    CString strLog = pLog->GetLogFileName() != nullptr ? CString(pLog->GetLogFileName()) : GetExePath() + ".log";
    CString strReason;
    strReason.Format("The log file '%s' cannot be written: %s", strLog.GetString(),
                     SystemErrorText(CanCreateFileIn(strLog)).GetString());
    add(strReason);
  }
  const CString strSettings = CApplicationConfiguration::GetDefaultPath();
  const DWORD dwAttributes = ::GetFileAttributes(strSettings);
  DWORD dwError = ERROR_SUCCESS;
  if (dwAttributes == INVALID_FILE_ATTRIBUTES)
    dwError = CanCreateFileIn(GetAppDirectory());
  else if ((dwAttributes & FILE_ATTRIBUTE_READONLY) && !(dwAttributes & FILE_ATTRIBUTE_DIRECTORY))
    dwError = ERROR_ACCESS_DENIED;
  if (dwError != ERROR_SUCCESS) {
    CString strReason;
    strReason.Format("The settings file '%s' cannot be written: %s", strSettings.GetString(),
                     SystemErrorText(dwError).GetString());
    add(strReason);
  }
  return strReasons;
}

DWORD CZELMIDApp::CanCreateFileIn(const CString& strPath) {
  CString strFolder = strPath;
  const int nSlash = strFolder.ReverseFind('/');
  strFolder = nSlash >= 0 ? strFolder.Left(nSlash + 1) : CString("./");
  char szProbe[MAX_PATH * 4];
  if (!::GetTempFileName(strFolder, "zel", 0, szProbe)) return GetLastError();
  ::DeleteFile(szProbe);
  return ERROR_SUCCESS;
}

void CZELMIDApp::SettingsNotLoaded(const CString& strUnwritable) {
  char szPath[1024];
  DWORD n = ::GetModuleFileName(nullptr, szPath, sizeof szPath);
  if (n >= sizeof szPath) n = sizeof szPath - 1;
  szPath[n] = '\0';
  // A settings file that is there but unreadable is set aside before the
  // defaults are saved over it, and the user is told once.
  CString strAside, strNote;
  switch (g_Configuration.SetAsideUnreadableFile(CString(), &strAside)) {
    case CApplicationConfiguration::ASIDE_MOVED:
      strNote.Format("\nThe settings file could not be read; it was kept as '%s'.", strAside.GetString());
      break;
    case CApplicationConfiguration::ASIDE_KEPT:
      strNote.Format("\nThe settings file could not be read and is kept as it was (%s); the settings are not saved.",
                     strAside.GetString());
      break;
    case CApplicationConfiguration::ASIDE_NOTHING: break;
  }
  const DWORD dwAttributes = ::GetFileAttributes(szPath);
  const BOOL bWritable = dwAttributes != INVALID_FILE_ATTRIBUTES && !(dwAttributes & FILE_ATTRIBUTE_READONLY);
  if (!bWritable) m_log.Info("Starting from RO location '%s'", szPath);
  if (bWritable || !strNote.IsEmpty()) {
    ::MessageBox(nullptr,
                 Translate("It seems you a running the software for the first time from this location.\n"
                           "Default application settings are being used.") +
                     strNote + strUnwritable,
                 MessageCaption("Notice"), MB_OK | MB_ICONEXCLAMATION);
  }
}

BOOL CZELMIDApp::StartupFailed(int nLine, LPCSTR pszLogLine, const CString& strMessage) {
  m_log.SetLocation(nLine, "ZELMIDApp.cpp").Error("%s", pszLogLine);
  ::MessageBox(nullptr, strMessage, MessageCaption("Error"), MB_OK | MB_ICONERROR);
  return FALSE;
}

int CZELMIDApp::ExitInstance() {
  HideSplash();
  g_Configuration.Save();
  CMemoryDatabase::GetInstance()->Close();
  return CWinAppEx::ExitInstance();
}

void CZELMIDApp::ApplyLanguage(CString strLanguage) {
  strLanguage.MakeLower();
  if (strLanguage != "de" && strLanguage != "en") strLanguage = "en";
  SetLanguage(strLanguage);
  // The platform's own messages (printer check, file names) follow the
  // interface language too; it has no translator of its own.
  for (int nText = 0; nText < AFX_PLATFORM_TEXT_COUNT; ++nText)
    AfxSetPlatformText(nText, TranslateFormat(AfxGetPlatformTextEnglish(nText)));
  if (m_pMainDlg != nullptr) m_pMainDlg->Retranslate();
}

void CZELMIDApp::ResetAllData() {
  if (m_pMainDlg != nullptr) m_pMainDlg->SetActivePage(&m_pMainDlg->m_PageFluid);
  g_PhysicalData.Reset();
  const CUnitManager* pUnits = CUnitManager::GetInstance();
  struct ValueUnit {
    CUnitValue* value;
    const char* key;
    int type;
  } rows[] = {
      {&g_PhysicalData.m_temperature, "temperature", UNIT_TYPE_TEMPERATURE},
      {&g_PhysicalData.m_pressure, "pressure", UNIT_TYPE_PRESSURE},
      {&g_PhysicalData.m_density, "density", UNIT_TYPE_DENSITY},
      {&g_PhysicalData.m_viscosity, "viscosity", UNIT_TYPE_VISCOSITY},
      {&g_PhysicalData.m_flow, "flow", g_Configuration.GetInt("units", "flow-type")},
  };
  for (const ValueUnit& r : rows) pUnits->GetUnit(*r.value, g_Configuration.GetInt("units", r.key), r.type);
  g_PhysicalData.m_pressure.m_nReference = g_Configuration.GetInt("units", "pressure-reference");
  // The empty case's values are 0 in their units, and their base values are
  // those 0s converted: 0 degC is 273 K, 0 bar gauge 1.013 bar abs. A flow
  // of 0 is 0 kg/h in any unit.
  for (CUnitValue* pValue : {&g_PhysicalData.m_temperature, &g_PhysicalData.m_pressure, &g_PhysicalData.m_density,
                             &g_PhysicalData.m_viscosity}) {
    // The fluid page shows these base values; a unit that converts nothing
    // (conversion flags the units do not support) leaves it 0.
    if (!CUnitManager::ConvertToBase(&pValue->m_dBaseValue, pValue->m_dValue, *pValue, pValue->m_nReference))
      TRACE_LOCATION(m_log).Error("the empty case's 0 in '%s' cannot be converted (conversion flags %d, factor %g)",
                                  pValue->m_strName.GetString(), pValue->m_nFlags, pValue->m_dFactor);
  }
  g_CustomerData.Reset();
  g_ResultData.Reset();
  m_SizedCase.Remember();
  if (m_pMainDlg != nullptr) {
    m_pMainDlg->OnEnterPage();
    m_pMainDlg->EnableResultCommands(FALSE);
  }
}

void CZELMIDApp::TakeShownValues() {
  // A value typed into the fluid page counts even while its edit still has
  // the focus (a toolbar button or a menu does not take it).
  if (m_pMainDlg != nullptr && m_pMainDlg->m_pActivePage == &m_pMainDlg->m_PageFluid)
    m_pMainDlg->m_PageFluid.OnLeavePage();
}

BOOL CZELMIDApp::ResultsFitCase() const {
  return m_SizedCase.Fits() && (m_pMainDlg == nullptr || !m_pMainDlg->m_PageFluid.HoldsNoNumber());
}

// ---- commands ---------------------------------------------------------------------------------

void CZELMIDApp::OnHelpAbout() {
  CAboutDlg dlg;
  dlg.DoModal();
}

void CZELMIDApp::OnUtilitiesPressurelossCalculator() {
  CPressureLossUtilityDlg dlg;
  dlg.DoModal();
}

void CZELMIDApp::OnUtilitiesConductivityDatabase() {
  CConductivityDbDlg dlg;
  dlg.DoModal();
}

void CZELMIDApp::OnChemicalResistance() {
  CChemicalResistanceDlg dlg;
  dlg.DoModal();
}

void CZELMIDApp::OnFileOpen() { OpenDataFile(CString()); }
void CZELMIDApp::OnFileSave() { SaveDataFile(CString()); }

void CZELMIDApp::OnFileNew() {
  if (::MessageBox(nullptr, Translate("All data will be reset.\nDo you really want to continue?."),
                   MessageCaption("Confirm"), MB_YESNO | MB_ICONQUESTION) == IDYES)
    ResetAllData();
}
