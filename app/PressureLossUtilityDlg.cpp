// PressureLossUtilityDlg.cpp - the pressure-loss calculator: opening with
// the default section (and the selected meter), reading and showing a
// section, the friction, straight-pipe and cone formulas, the loss
// coefficient tables and the list of the run.
//
// In the application (zelapp).
#include "PressureLossUtilityDlg.h"

#include "DialogSupport.h"
#include "DynamicRecordSetSqlite.h"
#include "MemoryDatabase.h"
#include "NumberFormat.h"
#include "ResultData.h"
#include "TraceLog.h"
#include "UnitManager.h"
#include "WinAppEx.h"

#include <cmath>
#include <limits>

IMPLEMENT_DYNAMIC(CPressureLossUtilityDlg, CDialog)

BEGIN_MESSAGE_MAP(CPressureLossUtilityDlg, CDialog)
ON_BN_CLICKED(IDC_STRAIGHT, &CPressureLossUtilityDlg::OnRadioClicked)
ON_BN_CLICKED(IDC_EXPANDER, &CPressureLossUtilityDlg::OnRadioClicked)
ON_BN_CLICKED(IDC_REDUCER, &CPressureLossUtilityDlg::OnRadioClicked)
ON_BN_CLICKED(IDC_LENGTH_FLAG, &CPressureLossUtilityDlg::OnRadioClicked)
ON_BN_CLICKED(IDC_ANGLE_FLAG, &CPressureLossUtilityDlg::OnRadioClicked)
ON_CBN_SELCHANGE(IDC_MATERIAL, &CPressureLossUtilityDlg::OnSelchangeMaterial)
ON_BN_CLICKED(IDC_CALC_PR_LOSS, &CPressureLossUtilityDlg::OnCalcPrLoss)
ON_CBN_SELCHANGE(IDC_PR_LOSS_UNIT, &CPressureLossUtilityDlg::OnSelchangePrLossUnit)
ON_BN_CLICKED(IDC_ADD, &CPressureLossUtilityDlg::OnAdd)
END_MESSAGE_MAP()

namespace {
const double kPi = 3.14159265;
const double kPiQuarter = 0.7853981625;
const double kMetresPerFoot = 0.3048;
const double kDegreesPerRadian = 57.29577957855229;
const double kLitresPerHourPerCubicMetrePerSecond = 3600000.0;
const double kPascalPerBar = 100000.0;
const double kKgPerCubicMetrePerKgPerLitre = 1000.0;
// Above this half-angle (degrees) a cone counts as a sudden change.
const double kSuddenHalfAngle = 60.0;

// The local loss coefficient over the included angle (degrees); single
// precision, as the tables have always been held.
struct CoefficientPoint {
  float x;
  float k;
};
const CoefficientPoint kExpanderTable[] = {{0, 0.6f},   {5, 0.29f},  {22, 0.8f},  {43, 1.08f},
                                           {55, 1.18f}, {73, 1.24f}, {90, 1.21f}, {180, 1.03f}};
const CoefficientPoint kReducerTable[] = {{0, 0.0f}, {30, 0.02f}, {45, 0.04f}, {180, 0.31f}};
const float kSuddenContraction = 0.42f;

// Linear interpolation in a table spanning 0...180; x lies in that span.
template <size_t N>
double Interpolate(const CoefficientPoint (&table)[N], double x) {
  for (size_t i = 0; i + 1 < N; ++i) {
    const double x0 = table[i].x, x1 = table[i + 1].x;
    const double k0 = table[i].k, k1 = table[i + 1].k;
    if (x0 <= x && x <= x1) return k0 + (x - x0) * (k1 - k0) / (x1 - x0);
  }
  return table[N - 1].k;
}

CString ValueWithUnit(double dValue, const CString& strUnit) {
  CString strText;
  strText.Format("%s %s", FormatSignificant(dValue, -1, FALSE).GetString(), strUnit.GetString());
  return strText;
}
}  // namespace

CPressureLossUtilityDlg::CPressureLossUtilityDlg(CWnd* pParent)
    : CDialog(IDD_PRESSURE_LOSS_UTILITY, pParent),
      m_log(CTraceLog::GetInstance()->GetLogger("CPressureLossUtilityDlg", TRACELEVEL_PARENT)),
      m_mapRoughness(10) {}

void CPressureLossUtilityDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_MATERIAL, m_comboMaterial);
  DDX_Control(pDX, IDC_FRICTION, m_editFriction);
  DDX_Control(pDX, IDC_DENSITY, m_editDensity);
  DDX_Control(pDX, IDC_DENSITY_UNIT2, m_comboDensityUnit);
  DDX_Control(pDX, IDC_VOL_FLOW, m_editVolumeFlow);
  DDX_Control(pDX, IDC_VOL_FLOW_UNIT, m_comboVolumeFlowUnit);
  DDX_Control(pDX, IDC_LARGER_DIA, m_editLargerDiameter);
  DDX_Control(pDX, IDC_LARGER_DIA_UNIT, m_comboLargerDiameterUnit);
  DDX_Control(pDX, IDC_SMALLER_DIA, m_editSmallerDiameter);
  DDX_Control(pDX, IDC_SMALLER_DIA_UNIT, m_comboSmallerDiameterUnit);
  DDX_Control(pDX, IDC_LENGTH, m_editLength);
  DDX_Control(pDX, IDC_LENGTH_UNIT, m_comboLengthUnit);
  DDX_Control(pDX, IDC_ANGLE, m_editAngle);
  DDX_Control(pDX, IDC_ANGLE_UNIT, m_comboAngleUnit);
  DDX_Control(pDX, IDC_PR_LOSS, m_editPressureLoss);
  DDX_Control(pDX, IDC_PR_LOSS_UNIT, m_comboPressureLossUnit);
  DDX_Control(pDX, IDC_LIST, m_listSections);
}

// ---- opening -----------------------------------------------------------------------------

BOOL CPressureLossUtilityDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  CenterWindow();
  TranslateDialogById(IDD_PRESSURE_LOSS_UTILITY, this);
  for (CMaskedEdit* pEdit : {&m_editFriction, &m_editDensity, &m_editVolumeFlow, &m_editLargerDiameter,
                             &m_editSmallerDiameter, &m_editLength, &m_editAngle, &m_editPressureLoss})
    pEdit->SetNumericMode(TRUE, TRUE);

  m_listSections.SetExtendedStyle(LVS_EX_FULLROWSELECT);
  m_listSections.InsertColumn(0, CWinAppEx::Translate("Section"), LVCFMT_LEFT, 440);
  m_listSections.InsertColumn(1, CWinAppEx::Translate("Pressure loss"), LVCFMT_RIGHT, 120);

  LoadMaterials();
  CUnitManager* pUnits = CUnitManager::GetInstance();
  pUnits->FillComboBox(&m_comboDensityUnit, UNIT_TYPE_DENSITY, 0, FALSE, TRUE);
  pUnits->FillComboBox(&m_comboDensityUnit, UNIT_TYPE_DENSITY, 2, TRUE, TRUE);
  pUnits->FillComboBox(&m_comboDensityUnit, UNIT_TYPE_DENSITY, 1, TRUE, TRUE);
  pUnits->FillComboBox(&m_comboVolumeFlowUnit, UNIT_TYPE_VOLUME_FLOW, 0, FALSE, FALSE);
  for (CDataComboBox* pCombo : {&m_comboLargerDiameterUnit, &m_comboSmallerDiameterUnit, &m_comboLengthUnit})
    pUnits->FillComboBox(pCombo, UNIT_TYPE_LENGTH, 0, FALSE, FALSE);
  pUnits->FillComboBox(&m_comboAngleUnit, UNIT_TYPE_ANGLE, 0, FALSE, FALSE);
  pUnits->FillComboBox(&m_comboPressureLossUnit, UNIT_TYPE_PRESSURE, 0, FALSE, FALSE);

  // The default section: 1 kg/l and 1000 L/h through 1 m of 50 mm
  // commercial steel.
  m_section.Reset();
  m_section.m_nMaterial = 11;
  m_section.m_nPipeType = PIPE_TYPE_STRAIGHT;
  m_section.m_nMethod = PIPE_METHOD_ANGLE;
  struct DefaultValue {
    CUnitValue* value;
    int dbIndex;
    int type;
    double number;
  } defaults[] = {
      {&m_section.m_density, UNIT_DB_DENSITY_KG_L, UNIT_TYPE_DENSITY, 1.0},
      {&m_section.m_volumeFlow, UNIT_DB_VOLUME_FLOW_L_H, UNIT_TYPE_VOLUME_FLOW, 1000.0},
      {&m_section.m_largerDiameter, UNIT_DB_LENGTH_MM, UNIT_TYPE_LENGTH, 50.0},
      {&m_section.m_smallerDiameter, UNIT_DB_LENGTH_MM, UNIT_TYPE_LENGTH, 0.0},
      {&m_section.m_length, UNIT_DB_LENGTH_M, UNIT_TYPE_LENGTH, 1.0},
      {&m_section.m_angle, UNIT_DB_ANGLE_DEGREE, UNIT_TYPE_ANGLE, 0.0},
      {&m_section.m_pressureLoss, UNIT_DB_PRESSURE_MBAR, UNIT_TYPE_PRESSURE, 0.0},
  };
  for (const DefaultValue& d : defaults) {
    pUnits->GetUnit(*d.value, d.dbIndex, d.type);
    d.value->m_dValue = d.number;
    if (!CUnitManager::ConvertToBase(&d.value->m_dBaseValue, d.number, *d.value, PRESSURE_REFERENCE_NONE))
      LogNotConverted(*d.value, "a default value");
  }
  ShowSection(m_section);

  m_aSections.RemoveAll();
  if (g_ResultData.m_nSelectedItem >= 0 && g_ResultData.m_nSelectedItem < g_ResultData.GetSize()) {
    const CResultItem& item = g_ResultData[g_ResultData.m_nSelectedItem];
    CPipeSection meter;
    meter.m_nPipeType = PIPE_TYPE_METER;
    CUnitValue& loss = meter.m_pressureLoss;
    static_cast<CUnit&>(loss) = item.m_pressureUnit;
    loss.m_dValue = item.m_userValues.m_dPressureLoss;
    loss.m_nReference = PRESSURE_REFERENCE_ABSOLUTE;
    if (!CUnitManager::ConvertToBase(&loss.m_dBaseValue, loss.m_dValue, loss, PRESSURE_REFERENCE_ABSOLUTE))
      LogNotConverted(loss, "the meter's pressure loss");
    m_aSections.Add(meter);
  }
  FillSectionList();
  return TRUE;
}

void CPressureLossUtilityDlg::LoadMaterials() {
  m_comboMaterial.ResetContent();
  m_mapRoughness.RemoveAll();
  CString strLanguage = CWinAppEx::GetCurrentLanguage();
  strLanguage.MakeLower();
  // Only the two known codes name a column.
  if (strLanguage != "de") strLanguage = "en";
  CString strSql;
  strSql.Format("SELECT id, material_%s, epsilon FROM mid_pressure_loss_materials ORDER BY sort_order",
                strLanguage.GetString());
  CDynamicRecordSetSqlite rs;
  if (!rs.Open(CMemoryDatabase::GetInstance()->GetHandle(), strSql)) {
    m_log.SetLocation(__LINE__, __FILE_NAME__);
    m_log.Error("query failed '%s'", strSql.GetString());
    return;
  }
  while (rs.MoveNext()) {
    const int nId = static_cast<int>(rs.GetLong(1));
    const int nItem = m_comboMaterial.AddString(rs.GetString(2));
    m_comboMaterial.SetItemData(nItem, static_cast<DWORD_PTR>(nId));
    m_mapRoughness.SetAt(nId, rs.GetDouble(3));
  }
}

// ---- reading and showing ---------------------------------------------------------------------

double CPressureLossUtilityDlg::Roughness(int nMaterial) const {
  double dRoughness = 0.0;
  if (!m_mapRoughness.Lookup(nMaterial, dRoughness) || !(dRoughness > 0.0)) return 0.0;
  return dRoughness;
}

double CPressureLossUtilityDlg::FrictionFromRoughness(const CPipeSection& section, double dRoughness) {
  const double D = section.m_largerDiameter.m_dBaseValue;
  const double d = section.m_smallerDiameter.m_dBaseValue;
  if (section.IsStraight()) return CalcFrictionFactor(dRoughness / (D / kMetresPerFoot));
  return CalcFrictionFactor(dRoughness / (D + d) * kMetresPerFoot * 2.0);
}

BOOL CPressureLossUtilityDlg::ReadSection(CPipeSection& section) {
  section.m_nMaterial = static_cast<int>(m_comboMaterial.GetSelectedData());

  const int nType = GetCheckedRadioButton(IDC_STRAIGHT, IDC_REDUCER);
  section.m_nPipeType = nType == 0 ? PIPE_TYPE_NONE : nType - IDC_STRAIGHT + PIPE_TYPE_STRAIGHT;
  if (nType == 0) {
    m_log.SetLocation(__LINE__, __FILE_NAME__);
    m_log.Error("unknown pipeType %d", nType);
    return FALSE;
  }
  const int nMethod = GetCheckedRadioButton(IDC_LENGTH_FLAG, IDC_ANGLE_FLAG);
  section.m_nMethod = nMethod == 0 ? PIPE_METHOD_NONE : nMethod - IDC_LENGTH_FLAG + PIPE_METHOD_LENGTH;
  if (nMethod == 0 && !section.IsStraight()) {
    m_log.SetLocation(__LINE__, __FILE_NAME__);
    m_log.Error("unknown expanderMethod %d", nMethod);
    return FALSE;
  }

  // needed: the section cannot do without the unit; counts: its loss
  // depends on the number, so a text there that is no number stops the
  // reading (a field the section does not use may hold any text).
  struct Field {
    CUnitValue* value;
    CMaskedEdit* edit;
    CDataComboBox* combo;
    int reference;
    BOOL needed;
    BOOL counts;
  } fields[] = {
      {&section.m_density, &m_editDensity, &m_comboDensityUnit, PRESSURE_REFERENCE_NONE, TRUE, TRUE},
      {&section.m_volumeFlow, &m_editVolumeFlow, &m_comboVolumeFlowUnit, PRESSURE_REFERENCE_NONE, TRUE, TRUE},
      {&section.m_largerDiameter, &m_editLargerDiameter, &m_comboLargerDiameterUnit, PRESSURE_REFERENCE_NONE, TRUE,
       TRUE},
      {&section.m_smallerDiameter, &m_editSmallerDiameter, &m_comboSmallerDiameterUnit, PRESSURE_REFERENCE_NONE, TRUE,
       !section.IsStraight()},
      {&section.m_length, &m_editLength, &m_comboLengthUnit, PRESSURE_REFERENCE_NONE, TRUE, TRUE},
      {&section.m_angle, &m_editAngle, &m_comboAngleUnit, PRESSURE_REFERENCE_NONE, section.IsAngleMethod(),
       section.IsAngleMethod()},
      {&section.m_pressureLoss, &m_editPressureLoss, &m_comboPressureLossUnit, PRESSURE_REFERENCE_ABSOLUTE, TRUE,
       FALSE},
  };
  CUnitManager* pUnits = CUnitManager::GetInstance();
  for (const Field& f : fields) {
    CUnit unit;
    if (!pUnits->GetUnitById(unit, static_cast<int>(f.combo->GetSelectedData()))) {
      if (f.needed) return FALSE;
      continue;
    }
    static_cast<CUnit&>(*f.value) = unit;
    f.value->m_nReference = f.reference;
    if (f.edit == &m_editPressureLoss)
      f.value->m_dValue = ShownPressureLoss();
    else if (!ReadDecimal(*f.edit, &f.value->m_dValue) && f.counts)
      return NoNumberTyped();
    if (!CUnitManager::ConvertToBase(&f.value->m_dBaseValue, f.value->m_dValue, unit, f.reference) && f.counts)
      return NotConverted(unit, "an input");
  }

  const double dRoughness = Roughness(section.m_nMaterial);
  if (dRoughness > 0.0)
    section.m_dFriction = FrictionFromRoughness(section, dRoughness);
  else if (!ReadDecimal(m_editFriction, &section.m_dFriction))
    return NoNumberTyped();
  return TRUE;
}

BOOL CPressureLossUtilityDlg::NoNumberTyped() {
  // No loss is shown for inputs that are no numbers, and none can be added.
  m_editPressureLoss.SetText("");
  GetDlgItem(IDC_ADD)->EnableWindow(FALSE);
  return FALSE;
}

BOOL CPressureLossUtilityDlg::NotConverted(const CUnit& unit, LPCTSTR lpszWhat) {
  LogNotConverted(unit, lpszWhat);
  // A failed conversion gives 0, which would read as a loss.
  return NoNumberTyped();
}

void CPressureLossUtilityDlg::LogNotConverted(const CUnit& unit, LPCTSTR lpszWhat) {
  TRACE_LOCATION(m_log).Error(
      "%s in '%s' cannot be converted (conversion flags %d, factor %g): nothing is shown for it", lpszWhat,
      unit.m_strName.GetString(), unit.m_nFlags, unit.m_dFactor);
}

double CPressureLossUtilityDlg::ShownPressureLoss() const {
  // The result edit holds what ShowPressureLoss wrote: a number, "NaN",
  // "INF", "-INF", or nothing; ParseDouble reads each of them whole.
  CString strText;
  m_editPressureLoss.GetWindowText(strText);
  return ParseDouble(strText, CurrentDecimalSeparator());
}

void CPressureLossUtilityDlg::ShowSection(CPipeSection section) {
  m_comboMaterial.SelectByData(static_cast<DWORD_PTR>(section.m_nMaterial));
  const double dRoughness = Roughness(section.m_nMaterial);
  if (dRoughness > 0.0) section.m_dFriction = FrictionFromRoughness(section, dRoughness);
  m_editFriction.SetText(FormatSignificant(section.m_dFriction, -1, FALSE));

  if (section.m_nPipeType >= PIPE_TYPE_STRAIGHT && section.m_nPipeType <= PIPE_TYPE_REDUCER) {
    CheckRadioButton(IDC_STRAIGHT, IDC_REDUCER, IDC_STRAIGHT + section.m_nPipeType - PIPE_TYPE_STRAIGHT);
  } else {
    CheckRadioButton(IDC_STRAIGHT, IDC_REDUCER, 0);
    m_log.SetLocation(__LINE__, __FILE_NAME__);
    m_log.Error("unknown pipeType %d", section.m_nPipeType);
    return;
  }
  if (section.m_nMethod == PIPE_METHOD_LENGTH || section.m_nMethod == PIPE_METHOD_ANGLE) {
    CheckRadioButton(IDC_LENGTH_FLAG, IDC_ANGLE_FLAG, IDC_LENGTH_FLAG + section.m_nMethod - PIPE_METHOD_LENGTH);
  } else {
    CheckRadioButton(IDC_LENGTH_FLAG, IDC_ANGLE_FLAG, 0);
    if (!section.IsStraight()) {
      m_log.SetLocation(__LINE__, __FILE_NAME__);
      m_log.Error("unknown expanderMethod %d", section.m_nMethod);
      return;
    }
  }

  const struct {
    const CUnitValue* value;
    CMaskedEdit* edit;
    CDataComboBox* combo;
  } fields[] = {
      {&section.m_density, &m_editDensity, &m_comboDensityUnit},
      {&section.m_volumeFlow, &m_editVolumeFlow, &m_comboVolumeFlowUnit},
      {&section.m_largerDiameter, &m_editLargerDiameter, &m_comboLargerDiameterUnit},
      {&section.m_smallerDiameter, &m_editSmallerDiameter, &m_comboSmallerDiameterUnit},
      {&section.m_length, &m_editLength, &m_comboLengthUnit},
      {&section.m_angle, &m_editAngle, &m_comboAngleUnit},
      {&section.m_pressureLoss, &m_editPressureLoss, &m_comboPressureLossUnit},
  };
  for (const auto& f : fields) {
    f.combo->SelectByData(static_cast<DWORD_PTR>(f.value->m_nId));
    f.edit->SetText(FormatSignificant(f.value->m_dValue, -1, FALSE));
  }
  OnRadioClicked();
}

// ---- enabling and buttons ---------------------------------------------------------------------

void CPressureLossUtilityDlg::OnRadioClicked() {
  const BOOL bStraight = IsDlgButtonChecked(IDC_STRAIGHT) == BST_CHECKED;
  const BOOL bAngle = IsDlgButtonChecked(IDC_ANGLE_FLAG) == BST_CHECKED;
  for (int nId : {IDC_LENGTH_FLAG, IDC_ANGLE_FLAG, IDC_SMALLER_DIA, IDC_SMALLER_DIA_UNIT})
    GetDlgItem(nId)->EnableWindow(!bStraight);
  for (int nId : {IDC_LENGTH, IDC_LENGTH_UNIT}) GetDlgItem(nId)->EnableWindow(bStraight || !bAngle);
  for (int nId : {IDC_ANGLE, IDC_ANGLE_UNIT}) GetDlgItem(nId)->EnableWindow(!bStraight && bAngle);
  m_editFriction.SetReadOnly(Roughness(static_cast<int>(m_comboMaterial.GetSelectedData())) > 0.0);
  m_editPressureLoss.SetText("");
  GetDlgItem(IDC_ADD)->EnableWindow(FALSE);
}

void CPressureLossUtilityDlg::OnSelchangeMaterial() {
  if (ReadSection(m_section)) ShowSection(m_section);
}

BOOL CPressureLossUtilityDlg::CalcLoss(CPipeSection* pSection) {
  return pSection->IsStraight() ? CalcStraightLoss(pSection) : CalcConeLoss(pSection);
}

void CPressureLossUtilityDlg::ShowPressureLoss() {
  // Set directly: the numeric filter would drop "NaN", "INF" and "-INF" of a
  // degenerate cone, and the edit is read-only anyway.
  m_editPressureLoss.SetWindowText(FormatSignificant(m_section.m_pressureLoss.m_dValue, 6, FALSE));
}

void CPressureLossUtilityDlg::OnCalcPrLoss() {
  if (!ReadSection(m_section)) return;
  if (!CalcLoss(&m_section)) {
    NotConverted(m_section.m_pressureLoss, "the pressure loss");
    return;
  }
  ShowPressureLoss();
  GetDlgItem(IDC_ADD)->EnableWindow(TRUE);
}

void CPressureLossUtilityDlg::OnSelchangePrLossUnit() {
  const double dBase = m_section.m_pressureLoss.m_dBaseValue;
  if (!ReadSection(m_section)) return;
  CUnitValue& loss = m_section.m_pressureLoss;
  loss.m_dBaseValue = dBase;
  if (CUnitManager::ConvertFromBase(&loss.m_dValue, dBase, loss, PRESSURE_REFERENCE_ABSOLUTE))
    ShowPressureLoss();
  else
    NotConverted(loss, "the pressure loss");
  // The total follows the unit chosen.
  FillSectionList();
}

void CPressureLossUtilityDlg::OnAdd() {
  if (!ReadSection(m_section)) return;
  // The inputs may have been edited since the last calculation: the stored
  // loss is the one of the inputs stored.
  CUnitValue& loss = m_section.m_pressureLoss;
  if (!CalcLoss(&m_section)) {
    NotConverted(loss, "the pressure loss");
    return;
  }
  ShowPressureLoss();
  // The run keeps the loss as the result edit shows it (6 digits).
  loss.m_dValue = ShownPressureLoss();
  if (!CUnitManager::ConvertToBase(&loss.m_dBaseValue, loss.m_dValue, loss, loss.m_nReference)) {
    NotConverted(loss, "the pressure loss");
    return;
  }
  m_aSections.Add(m_section);
  FillSectionList();
}

// ---- the list ----------------------------------------------------------------------------------

CString CPressureLossUtilityDlg::MaterialName(int nMaterial) const {
  for (int i = 0; i < m_comboMaterial.GetCount(); ++i) {
    if (static_cast<int>(m_comboMaterial.GetItemData(i)) != nMaterial) continue;
    CString strName;
    m_comboMaterial.GetLBText(i, strName);
    return strName;
  }
  return CString();
}

void CPressureLossUtilityDlg::FillSectionList() {
  m_listSections.DeleteAllItems();
  double dTotal = 0.0;
  for (INT_PTR i = 0; i < m_aSections.GetSize(); ++i) {
    const CPipeSection& s = m_aSections[i];
    CString strSection;
    if (s.m_nPipeType == PIPE_TYPE_METER) {
      const int nSelected = g_ResultData.m_nSelectedItem;
      strSection = nSelected >= 0 && nSelected < g_ResultData.GetSize() ? g_ResultData[nSelected].GetDeviceString(TRUE)
                                                                        : CString("?");
    } else {
      switch (s.m_nPipeType) {
        case PIPE_TYPE_STRAIGHT: strSection = CWinAppEx::Translate("Straight"); break;
        case PIPE_TYPE_EXPANDER: strSection = CWinAppEx::Translate("Expander"); break;
        case PIPE_TYPE_REDUCER: strSection = CWinAppEx::Translate("Reducer"); break;
        default: strSection.Format("[%d]", s.m_nPipeType); break;
      }
      strSection += ", " + MaterialName(s.m_nMaterial) + ", ";
      if (s.IsStraight()) {
        strSection += CWinAppEx::Translate("Length") + " " + ValueWithUnit(s.m_length.m_dValue, s.m_length.m_strName) +
                      ", " + CWinAppEx::Translate("Diameter") + " " +
                      ValueWithUnit(s.m_largerDiameter.m_dValue, s.m_largerDiameter.m_strName);
      } else {
        strSection += CWinAppEx::Translate("Diameter") + " " + CWinAppEx::Translate("from") + " " +
                      ValueWithUnit(s.m_largerDiameter.m_dValue, s.m_largerDiameter.m_strName) + " " +
                      CWinAppEx::Translate("to") + " " +
                      ValueWithUnit(s.m_smallerDiameter.m_dValue, s.m_smallerDiameter.m_strName) + ", ";
        if (s.IsAngleMethod())
          strSection += CWinAppEx::Translate("Angle") + " " + ValueWithUnit(s.m_angle.m_dValue, s.m_angle.m_strName);
        else
          strSection += CWinAppEx::Translate("Length") + " " + ValueWithUnit(s.m_length.m_dValue, s.m_length.m_strName);
      }
    }
    const int nRow = m_listSections.InsertItem(static_cast<int>(i), strSection);
    m_listSections.SetItemText(nRow, 1, ValueWithUnit(s.m_pressureLoss.m_dValue, s.m_pressureLoss.m_strName));
    dTotal += s.m_pressureLoss.m_dBaseValue;
  }
  if (m_aSections.GetSize() == 0) return;
  double dTotalValue = 0.0;
  const BOOL bConverted =
      CUnitManager::ConvertFromBase(&dTotalValue, dTotal, m_section.m_pressureLoss, PRESSURE_REFERENCE_ABSOLUTE);
  if (!bConverted) LogNotConverted(m_section.m_pressureLoss, "the total");
  const int nRow = m_listSections.InsertItem(static_cast<int>(m_aSections.GetSize()), CWinAppEx::Translate("Total"));
  if (bConverted) m_listSections.SetItemText(nRow, 1, ValueWithUnit(dTotalValue, m_section.m_pressureLoss.m_strName));
}

// ---- the physics ----------------------------------------------------------------------------------

double CPressureLossUtilityDlg::CalcFrictionFactor(double dRelativeRoughness) {
  const double dRoot = -0.5 / std::log10(dRelativeRoughness / 3.7);
  return dRoot * dRoot;
}

BOOL CPressureLossUtilityDlg::CalcStraightLoss(CPipeSection* pSection) {
  const double rho = pSection->m_density.m_dBaseValue;
  const double q = pSection->m_volumeFlow.m_dBaseValue / kLitresPerHourPerCubicMetrePerSecond;
  const double D = pSection->m_largerDiameter.m_dBaseValue;
  const double L = pSection->m_length.m_dBaseValue;
  const double f = pSection->m_dFriction;
  CUnitValue& loss = pSection->m_pressureLoss;
  loss.m_dBaseValue =
      q * q * (rho * kKgPerCubicMetrePerKgPerLitre * 8.0 * f * L) / kPi / kPi / std::pow(D, 5) / kPascalPerBar;
  return CUnitManager::ConvertFromBase(&loss.m_dValue, loss.m_dBaseValue, loss, PRESSURE_REFERENCE_ABSOLUTE);
}

double CPressureLossUtilityDlg::ConeLength(const CPipeSection& section) {
  if (!section.IsAngleMethod()) return section.m_length.m_dBaseValue;
  const double D = section.m_largerDiameter.m_dBaseValue;
  const double d = section.m_smallerDiameter.m_dBaseValue;
  return (D - d) / 2.0 / std::tan(kPi * std::fabs(section.m_angle.m_dBaseValue) / 180.0);
}

BOOL CPressureLossUtilityDlg::CalcConeLoss(CPipeSection* pSection) {
  const double rho = pSection->m_density.m_dBaseValue;
  const double q = pSection->m_volumeFlow.m_dBaseValue / kLitresPerHourPerCubicMetrePerSecond;
  const double D = pSection->m_largerDiameter.m_dBaseValue;
  const double d = pSection->m_smallerDiameter.m_dBaseValue;
  const double L = ConeLength(*pSection);
  const double f = pSection->m_dFriction;
  // A negative angle describes the same cone.
  const double theta = std::fabs(pSection->m_angle.m_dBaseValue);
  const BOOL bAngle = pSection->IsAngleMethod();
  const BOOL bExpander = pSection->m_nPipeType == PIPE_TYPE_EXPANDER;

  // Distance from the cone's apex to its smaller end.
  const double a = bAngle ? (d / 2.0) / std::tan(kPi * theta / 180.0) : L * d / (D - d);
  // Wall friction integrated along the cone (Pa).
  const double dFriction = (1.0 / std::pow(a, 4) - 1.0 / std::pow(a + L, 4)) *
                           (q * q * rho * kKgPerCubicMetrePerKgPerLitre * 2.0 * f) * std::pow(a, 5) / kPi / kPi /
                           std::pow(d, 5);
  // Both coefficients refer to the velocity in the smaller end.
  const double v = q / kPiQuarter / (d * d);
  const double K = GetLossCoefficient(bAngle, bExpander, D, d, a, theta);
  CUnitValue& loss = pSection->m_pressureLoss;
  loss.m_dBaseValue = (K * 0.5 * rho * kKgPerCubicMetrePerKgPerLitre * v * v + dFriction) / kPascalPerBar;
  return CUnitManager::ConvertFromBase(&loss.m_dValue, loss.m_dBaseValue, loss, PRESSURE_REFERENCE_ABSOLUTE);
}

double CPressureLossUtilityDlg::GetLossCoefficient(BOOL bAngleMethod, BOOL bExpander, double dLargerDiameter,
                                                   double dSmallerDiameter, double dApexDistance, double dHalfAngle) {
  double theta = bAngleMethod ? dHalfAngle : std::atan(dSmallerDiameter / (2.0 * dApexDistance)) * kDegreesPerRadian;
  if (std::isnan(theta)) return std::numeric_limits<double>::quiet_NaN();
  // A negative angle (or, in the length method, diameters given the other
  // way round) describes the same cone.
  theta = std::fabs(theta);
  const double r = 1.0 - dSmallerDiameter * dSmallerDiameter / (dLargerDiameter * dLargerDiameter);
  if (theta > kSuddenHalfAngle) return bExpander ? r * r : static_cast<double>(kSuddenContraction) * r;
  const double x = 2.0 * theta;
  if (bExpander) return Interpolate(kExpanderTable, x) * r * r;
  return Interpolate(kReducerTable, x);
}
