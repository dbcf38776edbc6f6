// PageFluid.cpp - the fluid-data page: filling the unit combos, reading and
// showing the values, the notification handlers, the fluid search and the
// validation before a sizing run.
//
// In the application (zelapp).
#include "PageFluid.h"

#include "ApplicationConfiguration.h"
#include "CustomerData.h"
#include "DialogSupport.h"
#include "NumberFormat.h"
#include "PhysicalData.h"
#include "SelectFluidDlg.h"
#include "TraceLog.h"
#include "UnitManager.h"
#include "ZELMIDApp.h"
#include "ZELVORDlg.h"
#include "resource.h"

#include <algorithm>
#include <cstring>

IMPLEMENT_DYNAMIC(CPageFluid, qnBaseDialog)

BEGIN_MESSAGE_MAP(CPageFluid, qnBaseDialog)
ON_WM_SIZE()
ON_EN_KILLFOCUS(IDC_DENSITY, &CPageFluid::OnDensityChanged)
ON_CBN_SELCHANGE(IDC_DENSITY_UNIT_COMBO, &CPageFluid::OnDensityChanged)
ON_EN_KILLFOCUS(IDC_VISCOSITY, &CPageFluid::OnViscosityChanged)
ON_CBN_SELCHANGE(IDC_VISCOSITY_UNIT_COMBO, &CPageFluid::OnViscosityChanged)
ON_EN_KILLFOCUS(IDC_TEMPERATURE, &CPageFluid::OnTemperatureChanged)
ON_CBN_SELCHANGE(IDC_TEMPERATURE_UNIT, &CPageFluid::OnTemperatureChanged)
ON_EN_KILLFOCUS(IDC_PRESSURE, &CPageFluid::OnPressureChanged)
ON_CBN_SELCHANGE(IDC_PRESSURE_UNIT, &CPageFluid::OnPressureChanged)
// A reference change is read at once, as a unit change is.
ON_CBN_SELCHANGE(IDC_PRESSURE_REFERENCE, &CPageFluid::OnPressureChanged)
ON_EN_KILLFOCUS(IDC_FLOW_NOM, &CPageFluid::OnFlowChanged)
ON_CBN_SELCHANGE(IDC_FLOW_UNIT, &CPageFluid::OnFlowChanged)
ON_CBN_SELCHANGE(IDC_FLOW_TYPE, &CPageFluid::OnSelchangeFlowType)
ON_EN_KILLFOCUS(IDC_FLUID_NAME, &CPageFluid::OnFluidChanged)
ON_EN_KILLFOCUS(IDC_FLUID_FORMULA, &CPageFluid::OnFluidChanged)
ON_BN_CLICKED(IDC_SEARCH_NAME, &CPageFluid::OnSearchName)
ON_BN_CLICKED(IDC_SEARCH_FORMULA, &CPageFluid::OnSearchFormula)
END_MESSAGE_MAP()

namespace {
const int kDigits = 6;
const char kFile[] = "PageFluid.cpp";

bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// The text, in the window's font, is no wider than the window's client area.
BOOL TextFitsWindow(CWnd& wnd, const CString& strText) {
  CClientDC dc(&wnd);
  CFont* pFont = wnd.GetFont();
  HGDIOBJ hOld = pFont != nullptr ? ::SelectObject(dc.GetSafeHdc(), pFont->m_hObject) : nullptr;
  const int cx = dc.GetTextExtent(strText).cx;
  if (hOld != nullptr) ::SelectObject(dc.GetSafeHdc(), hOld);
  CRect rc;
  wnd.GetClientRect(&rc);
  return cx <= rc.Width();
}
}  // namespace

CPageFluid::CPageFluid(CWnd* pParent)
    : qnBaseDialog(IDD_PAGE_FLUID, pParent, TRUE),
      m_log(CTraceLog::GetInstance()->GetLogger("CPageFluid", TRACELEVEL_PARENT)) {}

CPageFluid::~CPageFluid() = default;

void CPageFluid::DoDataExchange(CDataExchange* pDX) {
  qnBaseDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_CUSTOMER_DETAILS, m_editCustomerDetails);
  DDX_Control(pDX, IDC_VK_NO, m_editVkNo);
  DDX_Control(pDX, IDC_TAG_NO, m_editTagNo);
  DDX_Control(pDX, IDC_FLUID_NAME, m_editFluidName);
  DDX_Control(pDX, IDC_FLUID_FORMULA, m_editFluidFormula);
  DDX_Control(pDX, IDC_TEMPERATURE_UNIT, m_comboTemperatureUnit);
  DDX_Control(pDX, IDC_PRESSURE_UNIT, m_comboPressureUnit);
  DDX_Control(pDX, IDC_PRESSURE_REFERENCE, m_comboPressureReference);
  DDX_Control(pDX, IDC_DENSITY_UNIT_COMBO, m_comboDensityUnit);
  DDX_Control(pDX, IDC_VISCOSITY_UNIT_COMBO, m_comboViscosityUnit);
  DDX_Control(pDX, IDC_FLOW_UNIT, m_comboFlowUnit);
  DDX_Control(pDX, IDC_FLOW_TYPE, m_comboFlowType);
  DDX_Control(pDX, IDC_TEMPERATURE, m_editTemperature);
  DDX_Control(pDX, IDC_PRESSURE, m_editPressure);
  DDX_Control(pDX, IDC_DENSITY, m_editDensity);
  DDX_Control(pDX, IDC_VISCOSITY, m_editViscosity);
  DDX_Control(pDX, IDC_FLOW_NOM, m_editFlow);
}

BOOL CPageFluid::OnInitDialog() {
  qnBaseDialog::OnInitDialog();
  for (UINT id : {IDC_HLINE1, IDC_HLINE2, IDC_HLINE3}) AddAnchor(id, TOP_LEFT, TOP_RIGHT);
  AddAnchor(IDC_VLINE1, TOP_LEFT, BOTTOM_LEFT);
  CRect rcDivider, rcRule;
  GetDlgItem(IDC_VLINE1)->GetWindowRect(&rcDivider);
  GetDlgItem(IDC_HLINE3)->GetWindowRect(&rcRule);
  m_nDividerGap = rcRule.top - rcDivider.bottom;
  theApp.TranslateDialog(IDD_PAGE_FLUID, this);

  m_editCustomerDetails.SetMaxLength(1000);
  m_editVkNo.SetMaxLength(20);
  m_editTagNo.SetMaxLength(20);
  m_editFluidName.SetMaxLength(50);
  m_editFluidFormula.SetMaxLength(20);
  for (CMaskedEdit* pEdit : {&m_editTemperature, &m_editPressure, &m_editDensity, &m_editViscosity, &m_editFlow})
    pEdit->SetNumericMode(TRUE, TRUE);

  FillUnitCombos(TRUE, TRUE);
  return TRUE;
}

void CPageFluid::OnSize(UINT nType, int cx, int cy) {
  qnBaseDialog::OnSize(nType, cx, cy);
  // The vertical divider grows with the page (every page is as tall as the
  // tallest), but the rule below it stays where it is: the divider ends
  // above the rule instead of running through it into the note.
  CWnd* pDivider = GetDlgItem(IDC_VLINE1);
  CWnd* pRule = GetDlgItem(IDC_HLINE3);
  if (pDivider == nullptr || pRule == nullptr) return;
  CRect rcDivider, rcRule;
  pDivider->GetWindowRect(&rcDivider);
  pRule->GetWindowRect(&rcRule);
  ScreenToClient(&rcDivider);
  ScreenToClient(&rcRule);
  const int nBottom = rcRule.top - m_nDividerGap;
  if (rcDivider.bottom > nBottom && nBottom > rcDivider.top)
    pDivider->SetWindowPos(nullptr, 0, 0, rcDivider.Width(), nBottom - rcDivider.top,
                           SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CPageFluid::Retranslate() {
  theApp.TranslateDialog(IDD_PAGE_FLUID, this);
  // The pressure references and flow types are translator texts.
  m_comboPressureReference.RefillKeepingSelection(
      [this] { CUnitManager::FillPressureReferenceCombo(&m_comboPressureReference); });
  m_comboFlowType.RefillKeepingSelection([this] { CUnitManager::FillFlowTypeCombo(&m_comboFlowType); });
}

// ---- unit combos --------------------------------------------------------------------------------

void CPageFluid::FillUnitCombos(BOOL bSelectDefaults, BOOL bFlowUnits) {
  CUnitManager* pUnits = CUnitManager::GetInstance();
  struct UnitCombo {
    CDataComboBox* combo;
    int type;
    const char* key;
  };
  const UnitCombo units[] = {{&m_comboTemperatureUnit, UNIT_TYPE_TEMPERATURE, "temperature"},
                             {&m_comboPressureUnit, UNIT_TYPE_PRESSURE, "pressure"},
                             {&m_comboDensityUnit, UNIT_TYPE_DENSITY, "density"},
                             {&m_comboViscosityUnit, UNIT_TYPE_VISCOSITY, "viscosity"}};
  for (const UnitCombo& u : units) {
    pUnits->FillComboBox(u.combo, u.type, 0, FALSE, FALSE);
    if (bSelectDefaults && !SelectUnitInCombo(*u.combo, g_Configuration.GetInt("units", u.key), u.type))
      u.combo->SetCurSel(0);
  }
  CUnitManager::FillPressureReferenceCombo(&m_comboPressureReference);
  CUnitManager::FillFlowTypeCombo(&m_comboFlowType);
  if (bSelectDefaults) {
    if (!m_comboPressureReference.SelectByData(g_Configuration.GetInt("units", "pressure-reference")))
      m_comboPressureReference.SetCurSel(0);
    if (!m_comboFlowType.SelectByData(g_Configuration.GetInt("units", "flow-type"))) m_comboFlowType.SetCurSel(0);
  }
  if (bFlowUnits) OnSelchangeFlowType();
}

BOOL CPageFluid::SelectUnitInCombo(CDataComboBox& combo, int nDbIndex, int nType) {
  CUnit unit;
  if (!CUnitManager::GetInstance()->GetUnit(unit, nDbIndex, nType)) return FALSE;
  return combo.SelectByData(static_cast<DWORD_PTR>(unit.m_nId));
}

void CPageFluid::FillFlowUnits() {
  const int nType = m_comboFlowType.GetSelectedData() == FLOW_TYPE_VOLUME ? UNIT_TYPE_VOLUME_FLOW : UNIT_TYPE_MASS_FLOW;
  CUnitManager::GetInstance()->FillComboBox(&m_comboFlowUnit, nType, 0, FALSE, TRUE);
}

void CPageFluid::OnSelchangeFlowType() {
  FillFlowUnits();
  const int nType = m_comboFlowType.GetSelectedData() == FLOW_TYPE_VOLUME ? UNIT_TYPE_VOLUME_FLOW : UNIT_TYPE_MASS_FLOW;
  if (!SelectUnitInCombo(m_comboFlowUnit, g_Configuration.GetInt("units", "flow"), nType)) m_comboFlowUnit.SetCurSel(0);
  ReadFlow();
  ShowBaseValue(IDC_FLOW_NOM_CALC, g_PhysicalData.m_flow, kDigits);
}

// ---- reading and showing values -------------------------------------------------------------------

BOOL CPageFluid::ReadValue(CMaskedEdit& edit, CDataComboBox& unitCombo, CDataComboBox* pReferenceCombo,
                           CUnitValue& target) {
  double dValue = 0.0;
  if (!ReadShownDecimal(edit, target.m_dValue, kDigits, TRUE, &dValue)) {
    MarkUnreadable(target);
    return FALSE;
  }
  ForgetUnreadable(target);
  const int nId = static_cast<int>(unitCombo.GetSelectedData());
  CUnitValue value;
  if (!CUnitManager::GetInstance()->GetUnitById(value, nId)) {
    m_log.SetLocation(__LINE__, kFile).Warn("could not get unit %d", nId);
    return FALSE;
  }
  value.m_dValue = dValue;
  value.m_nReference = 0;
  if (pReferenceCombo != nullptr) {
    // A reference the combo cannot show (a case from a file with none) has
    // no selection: the value stays as it is until the user picks one, so
    // that leaving the page does not change the case silently.
    const DWORD_PTR ref = pReferenceCombo->GetSelectedData();
    if (ref == static_cast<DWORD_PTR>(-1)) {
      m_log.SetLocation(__LINE__, kFile).Warn("no reference selected for reference %d", target.m_nReference);
      return FALSE;
    }
    value.m_nReference = static_cast<int>(ref);
  }
  // Number, unit and reference as they were: the value stays whole, as it
  // was entered or opened.
  if (SameBits(dValue, target.m_dValue) && value.m_nId == target.m_nId && value.m_nReference == target.m_nReference)
    return TRUE;
  if (!CUnitManager::ConvertToBase(&value.m_dBaseValue, dValue, value, value.m_nReference)) {
    m_log.SetLocation(__LINE__, kFile).Warn("could not convert unit %d", value.m_nDbIndex);
    return FALSE;
  }
  target = value;
  return TRUE;
}

BOOL CPageFluid::ReadTemperature() {
  return ReadValue(m_editTemperature, m_comboTemperatureUnit, nullptr, g_PhysicalData.m_temperature);
}
BOOL CPageFluid::ReadPressure() {
  return ReadValue(m_editPressure, m_comboPressureUnit, &m_comboPressureReference, g_PhysicalData.m_pressure);
}
BOOL CPageFluid::ReadDensity() {
  return ReadValue(m_editDensity, m_comboDensityUnit, nullptr, g_PhysicalData.m_density);
}
BOOL CPageFluid::ReadViscosity() {
  return ReadValue(m_editViscosity, m_comboViscosityUnit, nullptr, g_PhysicalData.m_viscosity);
}

void CPageFluid::ReadFlow() {
  CUnitValue& flow = g_PhysicalData.m_flow;
  double dValue = 0.0;
  if (!ReadShownDecimal(m_editFlow, flow.m_dValue, kDigits, TRUE, &dValue)) {
    MarkUnreadable(flow);
    return;
  }
  ForgetUnreadable(flow);
  const int nId = static_cast<int>(m_comboFlowUnit.GetSelectedData());
  CUnitValue value;
  if (!CUnitManager::GetInstance()->GetUnitById(value, nId)) {
    m_log.SetLocation(__LINE__, kFile).Warn("could not get unit %d", nId);
    return;
  }
  CUnit kgh;
  if (!CUnitManager::GetInstance()->GetUnit(kgh, UNIT_DB_MASS_FLOW_KG_H, UNIT_TYPE_MASS_FLOW)) {
    m_log.SetLocation(__LINE__, kFile).Warn("could not get unit kg/h");
    return;
  }
  value.m_dValue = dValue;
  value.m_nReference = 0;
  ReadDensity();
  if (!CUnitManager::Convert(dValue, &value.m_dBaseValue, value, kgh, g_PhysicalData.m_density.m_dBaseValue)) {
    m_log.SetLocation(__LINE__, kFile).Warn("could not convert flow unit %d", value.m_nDbIndex);
    return;
  }
  // The same flow as before, also in kg/h (the density did not change it):
  // it stays whole, as it was entered or opened.
  if (SameBits(dValue, flow.m_dValue) && value.m_nId == flow.m_nId && value.m_nReference == flow.m_nReference &&
      SameBits(value.m_dBaseValue, flow.m_dBaseValue))
    return;
  flow = value;
}

void CPageFluid::ShowValue(CMaskedEdit& edit, CDataComboBox& unitCombo, CDataComboBox* pReferenceCombo,
                           const CUnitValue& value, int nDigits) {
  edit.SetWindowText(FormatSignificant(value.m_dValue, nDigits, TRUE));
  // A reference the combo lacks leaves it without selection; the unit is
  // still shown, and reading keeps the value's reference (ReadValue).
  if (pReferenceCombo != nullptr) pReferenceCombo->SelectByData(static_cast<DWORD_PTR>(value.m_nReference));
  unitCombo.SelectByData(static_cast<DWORD_PTR>(value.m_nId));
}

void CPageFluid::ShowBaseValue(UINT nStaticId, const CUnitValue& value, int nDigits) {
  CWnd* pStatic = GetDlgItem(nStaticId);
  // An edit that holds no number has no standardised value either, nor has
  // a value whose unit converts nothing (a user unit with conversion flags
  // the units do not support): its base value would be a wrong 0.
  double dBase = 0.0;
  if (IsUnreadable(value) || !CUnitManager::ConvertToBase(&dBase, value.m_dValue, value, value.m_nReference)) {
    pStatic->SetWindowText(CString());
    return;
  }
  CString strText = FormatSignificant(value.m_dBaseValue, nDigits, TRUE);
  // A number too long for its label in fixed form (a huge flow in kg/h) is
  // shown in exponent form, never cut.
  if (!TextFitsWindow(*pStatic, strText)) strText = FormatSignificantExponent(value.m_dBaseValue, nDigits);
  pStatic->SetWindowText(strText);
}

void CPageFluid::MarkUnreadable(const CUnitValue& record) {
  ForgetUnreadable(record);
  m_aUnreadable.push_back({&record, record});
}

void CPageFluid::ForgetUnreadable(const CUnitValue& record) {
  m_aUnreadable.erase(std::remove_if(m_aUnreadable.begin(), m_aUnreadable.end(),
                                     [&](const Unreadable& u) { return u.pRecord == &record; }),
                      m_aUnreadable.end());
}

BOOL CPageFluid::HoldsNoNumber() const {
  for (const Unreadable& u : m_aUnreadable)
    if (IsUnreadable(*u.pRecord)) return TRUE;
  return FALSE;
}

BOOL CPageFluid::IsUnreadable(const CUnitValue& record) const {
  for (const Unreadable& u : m_aUnreadable) {
    if (u.pRecord != &record) continue;
    // A case opened or reset since has replaced the value the edit was read into.
    return u.kept.m_nId == record.m_nId && u.kept.m_nReference == record.m_nReference &&
           SameBits(u.kept.m_dValue, record.m_dValue) && SameBits(u.kept.m_dBaseValue, record.m_dBaseValue);
  }
  return FALSE;
}

// ---- the page operations ------------------------------------------------------------------------------

BOOL CPageFluid::OnEnterPage() {
  m_aUnreadable.clear();  // every value edit is filled from its record again
  m_editCustomerDetails.SetText(g_CustomerData.m_strDetails);
  m_editVkNo.SetText(g_CustomerData.m_strVkNo);
  m_editTagNo.SetText(g_CustomerData.m_strTagNo);
  m_editFluidName.SetText(g_PhysicalData.m_strFluidName);
  m_editFluidFormula.SetText(g_PhysicalData.m_strFluidFormula);

  ShowValue(m_editDensity, m_comboDensityUnit, nullptr, g_PhysicalData.m_density, kDigits);
  ShowBaseValue(IDC_DENSITY_CALC, g_PhysicalData.m_density, kDigits);
  ShowValue(m_editViscosity, m_comboViscosityUnit, nullptr, g_PhysicalData.m_viscosity, kDigits);
  ShowBaseValue(IDC_VISCOSITY_CALC, g_PhysicalData.m_viscosity, kDigits);
  ShowValue(m_editTemperature, m_comboTemperatureUnit, nullptr, g_PhysicalData.m_temperature, kDigits);
  ShowBaseValue(IDC_TEMPERATURE_CALC, g_PhysicalData.m_temperature, kDigits);
  ShowValue(m_editPressure, m_comboPressureUnit, &m_comboPressureReference, g_PhysicalData.m_pressure, kDigits);
  ShowBaseValue(IDC_PRESSURE_CALC, g_PhysicalData.m_pressure, kDigits);

  m_comboFlowType.SelectByData(static_cast<DWORD_PTR>(g_PhysicalData.m_flow.m_nType));
  FillFlowUnits();
  ShowValue(m_editFlow, m_comboFlowUnit, nullptr, g_PhysicalData.m_flow, kDigits);
  ShowBaseValue(IDC_FLOW_NOM_CALC, g_PhysicalData.m_flow, kDigits);
  return TRUE;
}

BOOL CPageFluid::OnLeavePage() {
  m_editCustomerDetails.GetWindowText(g_CustomerData.m_strDetails);
  m_editVkNo.GetWindowText(g_CustomerData.m_strVkNo);
  m_editTagNo.GetWindowText(g_CustomerData.m_strTagNo);
  m_editFluidName.GetWindowText(g_PhysicalData.m_strFluidName);
  m_editFluidFormula.GetWindowText(g_PhysicalData.m_strFluidFormula);
  ReadDensity();
  ReadViscosity();
  ReadTemperature();
  ReadPressure();
  ReadFlow();
  return TRUE;
}

// ---- notifications --------------------------------------------------------------------------------------

void CPageFluid::OnDensityChanged() {
  ReadDensity();
  ShowBaseValue(IDC_DENSITY_CALC, g_PhysicalData.m_density, kDigits);
  if (m_comboFlowType.GetSelectedData() == FLOW_TYPE_VOLUME) {
    ReadFlow();
    ShowBaseValue(IDC_FLOW_NOM_CALC, g_PhysicalData.m_flow, kDigits);
  }
}

void CPageFluid::OnViscosityChanged() {
  ReadViscosity();
  ShowBaseValue(IDC_VISCOSITY_CALC, g_PhysicalData.m_viscosity, kDigits);
}

void CPageFluid::OnTemperatureChanged() {
  ReadTemperature();
  ShowBaseValue(IDC_TEMPERATURE_CALC, g_PhysicalData.m_temperature, kDigits);
}

void CPageFluid::OnPressureChanged() {
  ReadPressure();
  ShowBaseValue(IDC_PRESSURE_CALC, g_PhysicalData.m_pressure, kDigits);
}

void CPageFluid::OnFlowChanged() {
  ReadFlow();
  ShowBaseValue(IDC_FLOW_NOM_CALC, g_PhysicalData.m_flow, kDigits);
}

void CPageFluid::OnFluidChanged() {
  m_editFluidName.GetWindowText(g_PhysicalData.m_strFluidName);
  m_editFluidFormula.GetWindowText(g_PhysicalData.m_strFluidFormula);
}

void CPageFluid::OnSearchName() {
  CString strText;
  m_editFluidName.GetWindowText(strText);
  SelectFluid(strText, FALSE);
}

void CPageFluid::OnSearchFormula() {
  CString strText;
  m_editFluidFormula.GetWindowText(strText);
  SelectFluid(strText, TRUE);
}

void CPageFluid::SelectFluid(CString strSearch, BOOL bByFormula) {
  CSelectFluidDlg dlg(nullptr);
  OnLeavePage();
  if (dlg.DoSelect(strSearch, bByFormula, &g_PhysicalData)) {
    OnEnterPage();
    // The new density changes a volume flow's mass flow, as typing it does.
    OnDensityChanged();
  }
}

// ---- validation -------------------------------------------------------------------------------------------

BOOL CPageFluid::Validate(CString* pErrors, BOOL bReadControls) {
  if (bReadControls && theApp.m_pMainDlg != nullptr && theApp.m_pMainDlg->m_pActivePage == this) OnLeavePage();
  struct Check {
    const CUnitValue& record;
    double value;
    const char* line;
  } checks[] = {
      {g_PhysicalData.m_flow, g_PhysicalData.m_flow.m_dValue, "Please specify a valid nom. flow value."},
      {g_PhysicalData.m_pressure, g_PhysicalData.m_pressure.m_dBaseValue, "Please specify a valid pressure value."},
      {g_PhysicalData.m_density, g_PhysicalData.m_density.m_dBaseValue, "Please specify a valid density value."},
      {g_PhysicalData.m_viscosity, g_PhysicalData.m_viscosity.m_dBaseValue, "Please specify a valid viscosity value."},
      {g_PhysicalData.m_temperature, g_PhysicalData.m_temperature.m_dBaseValue,
       "Please specify a valid temperature value."},
  };
  CString strErrors;
  for (const Check& c : checks) {
    // An edit whose text is no number fails whatever its record still holds,
    // and so does a value that is no finite number as entered or in its
    // base unit (the flow's is in kg/h, through the density).
    if (!(c.value > 0) || !c.record.IsFinite() || IsUnreadable(c.record))
      strErrors += CWinAppEx::Translate(c.line) + "\n";
  }
  if (pErrors != nullptr) *pErrors = strErrors;
  return strErrors.IsEmpty();
}
