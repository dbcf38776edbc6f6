// PageConfiguration.cpp - the configuration page: filling the combos,
// selecting the stored settings, writing them back and saving them.
//
// In the application (zelapp).
#include "PageConfiguration.h"

#include "ApplicationConfiguration.h"
#include "TraceLog.h"
#include "UnitManager.h"
#include "WinAppEx.h"
#include "ZELMIDApp.h"
#include "resource.h"

IMPLEMENT_DYNAMIC(CPageConfiguration, qnBaseDialog)

BEGIN_MESSAGE_MAP(CPageConfiguration, qnBaseDialog)
ON_CBN_SELCHANGE(IDC_FLOW_TYPE, &CPageConfiguration::FillFlowUnits)
END_MESSAGE_MAP()

CPageConfiguration::CPageConfiguration(CWnd* pParent)
    : qnBaseDialog(IDD_PAGE_CONFIG, pParent, TRUE),
      m_log(CTraceLog::GetInstance()->GetLogger("CPageConfiguration", TRACELEVEL_PARENT)) {}

CPageConfiguration::~CPageConfiguration() = default;

void CPageConfiguration::DoDataExchange(CDataExchange* pDX) {
  qnBaseDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_LANGUAGE, m_comboLanguage);
  DDX_Control(pDX, IDC_SIZE_TYPE, m_comboSizeType);
  DDX_Control(pDX, IDC_TEMPERATURE_UNIT, m_comboTemperatureUnit);
  DDX_Control(pDX, IDC_PRESSURE_UNIT, m_comboPressureUnit);
  DDX_Control(pDX, IDC_PRESSURE_REFERENCE, m_comboPressureReference);
  DDX_Control(pDX, IDC_DENSITY_UNIT_COMBO, m_comboDensityUnit);
  DDX_Control(pDX, IDC_VISCOSITY_UNIT_COMBO, m_comboViscosityUnit);
  DDX_Control(pDX, IDC_FLOW_TYPE, m_comboFlowType);
  DDX_Control(pDX, IDC_FLOW_UNIT, m_comboFlowUnit);
  DDX_Control(pDX, IDC_VELOCITY_UNIT, m_comboVelocityUnit);
}

BOOL CPageConfiguration::OnInitDialog() {
  qnBaseDialog::OnInitDialog();
  theApp.TranslateDialog(IDD_PAGE_CONFIG, this);
  FillLanguages();
  FillSizeTypes();
  CUnitManager* pUnits = CUnitManager::GetInstance();
  pUnits->FillComboBox(&m_comboTemperatureUnit, UNIT_TYPE_TEMPERATURE, 0, FALSE, FALSE);
  pUnits->FillComboBox(&m_comboPressureUnit, UNIT_TYPE_PRESSURE, 0, FALSE, FALSE);
  CUnitManager::FillPressureReferenceCombo(&m_comboPressureReference);
  pUnits->FillComboBox(&m_comboDensityUnit, UNIT_TYPE_DENSITY, 0, FALSE, FALSE);
  pUnits->FillComboBox(&m_comboViscosityUnit, UNIT_TYPE_VISCOSITY, 0, FALSE, FALSE);
  CUnitManager::FillFlowTypeCombo(&m_comboFlowType);
  FillFlowUnits();
  pUnits->FillComboBox(&m_comboVelocityUnit, UNIT_TYPE_VELOCITY, 0, FALSE, FALSE);
  return TRUE;
}

void CPageConfiguration::Retranslate() {
  theApp.TranslateDialog(IDD_PAGE_CONFIG, this);
  // The languages, size types, pressure references and flow types are
  // translator texts. The flow units stay: the flow type is the same.
  m_comboLanguage.RefillKeepingSelection([this] { FillLanguages(); });
  m_comboSizeType.RefillKeepingSelection([this] { FillSizeTypes(); });
  m_comboPressureReference.RefillKeepingSelection(
      [this] { CUnitManager::FillPressureReferenceCombo(&m_comboPressureReference); });
  m_comboFlowType.RefillKeepingSelection([this] { CUnitManager::FillFlowTypeCombo(&m_comboFlowType); });
}

void CPageConfiguration::FillLanguages() {
  m_comboLanguage.ResetContent();
  for (int i = 0; i < 3; ++i)
    m_comboLanguage.SetItemData(m_comboLanguage.AddString(CWinAppEx::Translate(g_aLanguageNames[i])), i);
}

void CPageConfiguration::FillSizeTypes() {
  m_comboSizeType.ResetContent();
  const char* const names[] = {"All", "DN", "ASME"};
  for (int i = 0; i < 3; ++i) m_comboSizeType.SetItemData(m_comboSizeType.AddString(CWinAppEx::Translate(names[i])), i);
}

void CPageConfiguration::FillFlowUnits() {
  const int nType = m_comboFlowType.GetSelectedData() == FLOW_TYPE_VOLUME ? UNIT_TYPE_VOLUME_FLOW : UNIT_TYPE_MASS_FLOW;
  CUnitManager::GetInstance()->FillComboBox(&m_comboFlowUnit, nType, 0, FALSE, FALSE);
  // A flow type always comes with a unit: left without one, "New" would
  // give the case no flow unit at all (stored as -1, read back every start).
  if (m_comboFlowUnit.GetCount() > 0) m_comboFlowUnit.SetCurSel(0);
}

void CPageConfiguration::SelectUnit(CDataComboBox& combo, int nDbIndex, int nType) {
  CUnit unit;
  if (CUnitManager::GetInstance()->GetUnit(unit, nDbIndex, nType))
    combo.SelectByData(static_cast<DWORD_PTR>(unit.m_nId));
  else
    combo.SetCurSel(-1);
}

int CPageConfiguration::GetSelectedUnitDbIndex(CDataComboBox& combo) {
  const DWORD_PTR data = combo.GetSelectedData();
  CUnit unit;
  if (data == static_cast<DWORD_PTR>(-1) || !CUnitManager::GetInstance()->GetUnitById(unit, static_cast<int>(data)))
    return -1;
  return unit.m_nDbIndex;
}

BOOL CPageConfiguration::OnEnterPage() {
  const CString strLanguage = g_Configuration.GetString("application", "language");
  m_comboLanguage.SetCurSel(-1);
  for (int i = 0; i < m_comboLanguage.GetCount(); ++i) {
    if (strLanguage == g_aLanguageCodes[m_comboLanguage.GetItemData(i)]) {
      m_comboLanguage.SetCurSel(i);
      break;
    }
  }
  m_comboSizeType.SetCurSel(-1);
  m_comboSizeType.SelectByData(static_cast<DWORD_PTR>(g_Configuration.GetInt("filter", "size-type")));
  SelectUnit(m_comboTemperatureUnit, g_Configuration.GetInt("units", "temperature"), UNIT_TYPE_TEMPERATURE);
  SelectUnit(m_comboPressureUnit, g_Configuration.GetInt("units", "pressure"), UNIT_TYPE_PRESSURE);
  m_comboPressureReference.SelectByData(static_cast<DWORD_PTR>(g_Configuration.GetInt("units", "pressure-reference")));
  SelectUnit(m_comboDensityUnit, g_Configuration.GetInt("units", "density"), UNIT_TYPE_DENSITY);
  SelectUnit(m_comboViscosityUnit, g_Configuration.GetInt("units", "viscosity"), UNIT_TYPE_VISCOSITY);
  m_comboFlowType.SelectByData(static_cast<DWORD_PTR>(g_Configuration.GetInt("units", "flow-type")));
  FillFlowUnits();
  // A stored unit that is not one of the type (-1 of an older settings
  // file) keeps the first unit the refill selected.
  CUnit flowUnit;
  if (CUnitManager::GetInstance()->GetUnit(flowUnit, g_Configuration.GetInt("units", "flow"),
                                           g_Configuration.GetInt("units", "flow-type")))
    m_comboFlowUnit.SelectByData(static_cast<DWORD_PTR>(flowUnit.m_nId));
  SelectUnit(m_comboVelocityUnit, g_Configuration.GetInt("units", "velocity"), UNIT_TYPE_VELOCITY);
  return TRUE;
}

BOOL CPageConfiguration::OnLeavePage() {
  const CString strCurrent = CWinAppEx::GetCurrentLanguage();
  const DWORD_PTR nLanguage = m_comboLanguage.GetSelectedData();
  const CString strChosen = nLanguage < 3 ? CString(g_aLanguageCodes[nLanguage]) : CString();
  const BOOL bLanguageChanged = strChosen != strCurrent;
  if (bLanguageChanged) g_Configuration.SetString("application", "language", strChosen);

  const DWORD_PTR nSizeType = m_comboSizeType.GetSelectedData();
  if (nSizeType != static_cast<DWORD_PTR>(-1))
    g_Configuration.SetInt("filter", "size-type", static_cast<int>(nSizeType));

  g_Configuration.SetInt("units", "temperature", GetSelectedUnitDbIndex(m_comboTemperatureUnit));
  g_Configuration.SetInt("units", "pressure", GetSelectedUnitDbIndex(m_comboPressureUnit));
  g_Configuration.SetInt("units", "pressure-reference", static_cast<int>(m_comboPressureReference.GetSelectedData()));
  g_Configuration.SetInt("units", "density", GetSelectedUnitDbIndex(m_comboDensityUnit));
  g_Configuration.SetInt("units", "viscosity", GetSelectedUnitDbIndex(m_comboViscosityUnit));
  g_Configuration.SetInt("units", "flow-type", static_cast<int>(m_comboFlowType.GetSelectedData()));
  g_Configuration.SetInt("units", "flow", GetSelectedUnitDbIndex(m_comboFlowUnit));
  g_Configuration.SetInt("units", "velocity", GetSelectedUnitDbIndex(m_comboVelocityUnit));
  g_Configuration.Save();

  // Switched last: the language change translates the main dialog again and
  // rebuilds its toolbar, which may be the window that asked to leave.
  if (bLanguageChanged) theApp.ApplyLanguage(strChosen);
  return TRUE;
}
